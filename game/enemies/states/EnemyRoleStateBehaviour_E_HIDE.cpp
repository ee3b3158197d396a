/*
 * Does the shared entry work first, then has the bound enemy, if there is one, put away everything
 * it shows.
 */
#include "game/enemies/states/EnemyRoleStateBehaviour_E_HIDE.h"

#include "game/enemies/EnemyRoleBase.h"

void EnemyRoleStateBehaviour_E_HIDE::OnStateEnter(engine::Animator& _kAnimator,
                                                  const engine::AnimatorStateInfo& _kState, int _iLayer) {
    EnemyRoleStateBehaviourBase::OnStateEnter(_kAnimator, _kState, _iLayer);
    if (EnemyRoleBase* enemy = Hoster()) {
        enemy->ShowMeOffAllThings();
    }
}
