/*
 * Keeps the character's shell and animator helper in step with the running state. Entry binds the
 * shell that the invincibility and steering steps of later frames act on, so without an entry
 * those steps have nothing to work on. The frame update applies invincibility first, then records
 * the state, then steers through ChargeXMove.
 */
#include "game/player/states/MainPlayerStateBehaivorBase.h"

#include "core/data/TuningValues.h"
#include "core/foundation/scene/AnimatorHelper.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/player/InputControlerMain.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/TestManager.h"
#include "game/player/states/AnimatorHelperMainPlayer.h"

#include <algorithm>

AnimatorHelperMainPlayer* MainPlayerStateBehaivorBase::MainPlayerAHelper() {
    // The cast is repeated only when the helper's id changes. A failed cast is remembered too, so
    // a helper of another kind is not looked up again every frame.
    if (kAnimatorHelper.Id() != kMainPlayerAnimatorHelperOf) {
        kMainPlayerAnimatorHelperOf = kAnimatorHelper.Id();
        kMyMainPlayerAnimatorHelper = kAnimatorHelper.As<AnimatorHelperMainPlayer>();
    }
    return kMyMainPlayerAnimatorHelper.Get();
}

// Only the lower end is bounded: a tuning value of -1.5 becomes -1, while -0.3 stays as it is.
float MainPlayerStateBehaivorBase::cfMoveXStartLeft() {
    return std::max(TuningValues().cfMoveXStartLeft, -1.0f);
}

float MainPlayerStateBehaivorBase::cfMoveXStartRight() {
    return std::min(TuningValues().cfMoveXStartRight, 1.0f);
}

void MainPlayerStateBehaivorBase::OnStateEnter(engine::Animator& _kAnimator,
                                               const engine::AnimatorStateInfo& _kState, int _iLayer) {
    RoleStateBehaviourBase::OnStateEnter(_kAnimator, _kState, _iLayer);
    // Looked up only while the reference is empty, so later entries reuse the shell already found.
    if (!kMainPlayerShell) {
        kMainPlayerShell = _kAnimator.GetComponent<RoleBodyShellMain>();
    }
    if (AnimatorHelperMainPlayer* helper = MainPlayerAHelper()) {
        helper->MyCurrentMRAS = kMyState;
    }
}

void MainPlayerStateBehaivorBase::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    // Added every frame, so the character stays invincible through the state and that long after it.
    if (fOpenInvincibleTimeLen > 0.0f) {
        OnStateEnter2AddInvincibleTimeLen();
    }
    // Runs after the step above, so with both options set the clearing has the last word in the
    // frame.
    if (ClearAllInvincibleTimeLenFromPlayer) {
        OnStateEnter2ClearAllInvincibleTimeLenFromPlayer();
    }
    if (AnimatorHelperMainPlayer* helper = MainPlayerAHelper()) {
        helper->MyLastMRAS = kMyState;
    }
    if (bNeedChargeXMovePos) {
        ChargeXMove();
    }
}

void MainPlayerStateBehaivorBase::ChargeXMove() {
    // OnStateUpdate tests this as well; the check here covers code that calls the public method
    // directly.
    if (!bNeedChargeXMovePos) {
        return;
    }
    RoleBodyShellMain* shell = kMainPlayerShell.Get();
    const AnimatorHelper* helper = kAnimatorHelper.Get();
    const bool held = helper && helper->GetAnimatorStateParemeter_b(PublicConst::cStrParemeterfPauseXMove);
    if (TestManager::TESTKEY || held) {
        // The test pointer steers on its own; a held character does not steer at all.
        if (shell) {
            shell->OpenCloseXSpeeder(false, true, -1.0f, -1.0f);
        }
        return;
    }
    // Cleared before the input is read, because the code below sets them only for a push past a
    // threshold.
    bCurrentWorxX = false;
    bCurrentWorxX2Left = false;
    if (!shell) {
        return;
    }
    if (const InputControlerMain* joystick = shell->MyJoyStickControler(); joystick && joystick->IfXWork()) {
        const float x = joystick->GetXInput();
        // Both comparisons are strict, so a push exactly on a threshold does not count. With
        // thresholds of -0.2 and 0.2, an x of -0.3 steers left and 0.2 closes the controller.
        if (x < cfMoveXStartLeft() || x > cfMoveXStartRight()) {
            bCurrentWorxX = true;
            if (x < 0.0f) {
                shell->OpenCloseXSpeeder(true, true, -1.0f, -1.0f);
                bCurrentWorxX2Left = true;
            } else if (x > 0.0f) {
                shell->OpenCloseXSpeeder(true, false, -1.0f, -1.0f);
            }
            // Without this return the closing call at the end would undo the opening just made.
            return;
        }
    }
    shell->OpenCloseXSpeeder(false, false, -1.0f, -1.0f);
}

void MainPlayerStateBehaivorBase::OnStateEnter2AddInvincibleTimeLen() {
    if (RoleBodyShellMain* shell = kMainPlayerShell.Get()) {
        shell->AddInvincibleTimeLeft(fOpenInvincibleTimeLen);
    }
}

void MainPlayerStateBehaivorBase::OnStateEnter2ClearAllInvincibleTimeLenFromPlayer() {
    if (RoleBodyShellMain* shell = kMainPlayerShell.Get()) {
        shell->ClearInvincibleTimeleft();
    }
}
