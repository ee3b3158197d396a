/*
 * Writes the state's weapon index to the animator on entry, after the base entry has run; with no
 * animator helper bound, nothing is written.
 */
#include "game/enemies/states/EnemyRoleStateBehaviouSM_MOVE.h"

#include "core/foundation/scene/AnimatorHelper.h"

void EnemyRoleStateBehaviouSM_MOVE::OnStateEnter(engine::Animator& _kAnimator,
                                                 const engine::AnimatorStateInfo& _kState, int _iLayer) {
    RoleStateBehaviourBase::OnStateEnter(_kAnimator, _kState, _iLayer);
    if (AnimatorHelper* helper = kAnimatorHelper.Get()) {
        helper->SetAnimatorStateParemeter_i(skEnemySubStateMoveWeaponAnimatorParemeter, iIndexOfWeaponChange);
    }
}
