/*
 * Brackets the time an enemy takes to appear: entry makes the body, weapon 0 and the born effect
 * visible, and exit hands the enemy to the controller chosen in kDstRuntimeAnimatorType. Both run
 * the base's step first and do nothing more when Hoster() gives no enemy.
 */
#include "game/enemies/states/EnemyRoleStateBehaviour_E_SHOW.h"

#include "game/enemies/EnemyRoleBase.h"

void EnemyRoleStateBehaviour_E_SHOW::OnStateEnter(engine::Animator& _kAnimator,
                                                  const engine::AnimatorStateInfo& _kState, int _iLayer) {
    EnemyRoleStateBehaviourBase::OnStateEnter(_kAnimator, _kState, _iLayer);
    if (EnemyRoleBase* enemy = Hoster()) {
        enemy->ShowMeUp(true);
        // Hiding comes first; after ShowMyWeapon(0) it would take weapon 0 away again.
        enemy->HideAllWeapon();
        enemy->ShowMyWeapon(0);
        enemy->PlayEffectWhenBorn();
    }
}

void EnemyRoleStateBehaviour_E_SHOW::OnStateExit(engine::Animator& _kAnimator,
                                                 const engine::AnimatorStateInfo& _kState, int _iLayer) {
    EnemyRoleStateBehaviourBase::OnStateExit(_kAnimator, _kState, _iLayer);
    EnemyRoleBase* enemy = Hoster();
    if (enemy &&
        kDstRuntimeAnimatorType != ENEMY_ANIMATORCONTROLLER_TYPE::ENEMY_ANIMATORCONTROLLER_TYPE_Invalid) {
        // Safe from inside the step: the animator takes the new controller at its next step.
        enemy->ChangeMyRuntimeController(static_cast<int>(kDstRuntimeAnimatorType));
    }
}
