/*
 * Carries the drawn pause from the animator into a field on entry, counts it down in each update
 * and writes it back for the controller to test. The parameter must have been set before this
 * state is entered.
 */
#include "game/enemies/states/EnemyRoleStateBehaviour_E_ATTACK_PAUSE.h"

#include "core/app/ClientApp.h"
#include "engine/core/Time.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"

void EnemyRoleStateBehaviour_E_ATTACK_PAUSE::OnStateEnter(engine::Animator& _kAnimator,
                                                          const engine::AnimatorStateInfo& _kState,
                                                          int _iLayer) {
    EnemyRoleStateBehaviourBase::OnStateEnter(_kAnimator, _kState, _iLayer);
    if (AnimatorHelperEnemyRoleBase* helper = Helper()) {
        fCurrentAttackPause = helper->GetAnimatorStateParemeter_f(cStrParemeter_ATTACK_PAUSE);
    }
}

void EnemyRoleStateBehaviour_E_ATTACK_PAUSE::OnStateUpdate(engine::Animator& _kAnimator,
                                                           const engine::AnimatorStateInfo& _kState,
                                                           int _iLayer) {
    EnemyRoleStateBehaviourBase::OnStateUpdate(_kAnimator, _kState, _iLayer);
    // Scaled by the game's time scale: at 0.5 a pause of 0.4 takes about 0.8 seconds of DeltaTime.
    // The value is not stopped at zero.
    fCurrentAttackPause -= ClientApp::CurrentTimeScall() * engine::Time::DeltaTime();
    if (AnimatorHelperEnemyRoleBase* helper = Helper()) {
        helper->SetAnimatorStateParemeter_f(cStrParemeter_ATTACK_PAUSE, fCurrentAttackPause);
    }
    OnLateStateUpdate2Call();
}
