/*
 * Swaps the gun for the blade on entry, repeats the swap on each update and undoes it on exit. The
 * playback speed is chosen once, on entry, and reset on exit; entry also announces the strike
 * through two events.
 */
#include "game/player/states/MainPlayerStateBH_RUNATTNEAR.h"

#include "core/app/ClientApp.h"
#include "core/data/TuningValues.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/scene/AnimatorHelper.h"
#include "game/player/RoleBodyShellMain.h"

void MainPlayerStateBH_RUNATTNEAR::HoldForwardRunIfAsked() {
    RoleBodyShellMain* shell = kMainPlayerShell.Get();
    if (!shell) {
        return;
    }
    // The weapon swap happens regardless of bCloseZSpeeder, which governs just the forward run.
    shell->ShowGuns(false, true);
    shell->ShowNearWeapons(true);
    if (bCloseZSpeeder) {
        shell->OpenCloseZSpeeder(false, true, -1.0f, -1.0f);
    }
}

void MainPlayerStateBH_RUNATTNEAR::OnStateEnter(engine::Animator& _kAnimator,
                                                const engine::AnimatorStateInfo& _kState, int _iLayer) {
    MainPlayerStateBehaivorBase::OnStateEnter(_kAnimator, _kState, _iLayer);
    HoldForwardRunIfAsked();
    // Bullet time is tested here alone, so if it starts or ends during the strike, this script
    // does not change the speed.
    if (AnimatorHelper* helper = kAnimatorHelper.Get();
        helper && ClientApp::kInstance && ClientApp::kInstance->InBulletTime()) {
        helper->SetAnimatorSpeed(TuningValues().cfSpeedBWhenBulletTimeNearAttack);
    }
    EventManager::Call(EventDefine::E_ShowWeapon(false, true));
    EventManager::Call(EventDefine::E_CloseCombatTriggered(true));
    if (RoleBodyShellMain* current =
            ClientApp::kInstance ? ClientApp::kInstance->kCurrentMainPlayer.Get() : nullptr) {
        current->ShowProtectionShell();
    }
}

void MainPlayerStateBH_RUNATTNEAR::OnStateUpdate(engine::Animator& _kAnimator,
                                                 const engine::AnimatorStateInfo& _kState, int _iLayer) {
    MainPlayerStateBehaivorBase::OnStateUpdate(_kAnimator, _kState, _iLayer);
    HoldForwardRunIfAsked();
}

void MainPlayerStateBH_RUNATTNEAR::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    AnimatorHelper* helper = kAnimatorHelper.Get();
    if (helper) {
        // The source speed is restored even if entry left it alone, so exit need not remember
        // whether bullet time was on.
        helper->SetAnimatorSpeed(helper->AnimatorSrcSpeed());
    }
    if (RoleBodyShellMain* shell = kMainPlayerShell.Get()) {
        shell->ShowGuns(true, true);
        shell->ShowNearWeapons(false);
        shell->OpenForwardIfRunGoesOn();
    }
}
