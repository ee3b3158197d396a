/*
 * Extends the shared state entry by looking up the enemy and its animator helper on the animator's
 * object; a reference already set is kept, and an empty one is tried again at the next entry.
 */
#include "game/enemies/states/EnemyRoleStateBase.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"

void EnemyRoleStateBase::OnStateEnter(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                                      int _iLayer) {
    RoleStateBehaviourBase::OnStateEnter(_kAnimator, _kState, _iLayer);
    if (!kEnemyAnimatorHelper) {
        kEnemyAnimatorHelper = _kAnimator.GetComponent<AnimatorHelperEnemyRoleBase>();
    }
    if (!kEnemyHoster) {
        kEnemyHoster = _kAnimator.GetComponent<EnemyRoleBase>();
    }
}
