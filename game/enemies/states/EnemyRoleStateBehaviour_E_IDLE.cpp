/*
 * Draws a wait on entry and counts it down in scaled time, then raises the move flag. Clearing
 * that flag on entry is also what lets the countdown run, since update counts only while it is
 * false.
 */
#include "game/enemies/states/EnemyRoleStateBehaviour_E_IDLE.h"

#include "core/app/ClientApp.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"

void EnemyRoleStateBehaviour_E_IDLE::OnStateEnter(engine::Animator& _kAnimator,
                                                  const engine::AnimatorStateInfo& _kState, int _iLayer) {
    EnemyRoleStateBehaviourBase::OnStateEnter(_kAnimator, _kState, _iLayer);
    if (AnimatorHelperEnemyRoleBase* helper = Helper()) {
        helper->SetAnimatorStateParemeter_b(cStrParemeter_IDLE_2_MOVE, false);
    }
    if (EnemyRoleBase* enemy = Hoster()) {
        // All weapons go first, so that one shown by an earlier state does not stay beside the
        // idle one.
        enemy->HideAllWeapon();
        enemy->ShowMyWeapon(iIndexOfWeapon);
    }
    fWaitIDLETimeLenCaculated = engine::Random::Range(fMinIDLETimeLen, fMaxIDLETimeLen);
}

void EnemyRoleStateBehaviour_E_IDLE::OnStateUpdate(engine::Animator& _kAnimator,
                                                   const engine::AnimatorStateInfo& _kState, int _iLayer) {
    EnemyRoleStateBehaviourBase::OnStateUpdate(_kAnimator, _kState, _iLayer);
    AnimatorHelperEnemyRoleBase* helper = Helper();
    if (helper && helper->MyAnimator() && !helper->GetAnimatorStateParemeter_b(cStrParemeter_IDLE_2_MOVE)) {
        fWaitIDLETimeLenCaculated -= engine::Time::DeltaTime() * ClientApp::CurrentTimeScall();
        if (fWaitIDLETimeLenCaculated < 0.0f) {
            // Parked far above zero, so a flag cleared elsewhere while the state runs is not
            // raised again on the next update.
            fWaitIDLETimeLenCaculated = cfWaitDone;
            helper->SetAnimatorStateParemeter_b(cStrParemeter_IDLE_2_MOVE, true);
        }
    }
    OnLoopMyZProtection();
}
