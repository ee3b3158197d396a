/*
 * Fixes the wall's side on entry, then on each update records whether the horizontal input pushes
 * away from that wall, for the base to act on in the next update.
 */
#include "game/player/states/MainPlayerStateBH_RUNINWALL.h"

#include "core/foundation/scene/AnimatorHelper.h"
#include "game/player/InputControlerMain.h"
#include "game/player/RoleBodyShellMain.h"

void MainPlayerStateBH_RUNINWALL::OnStateEnter(engine::Animator& _kAnimator,
                                               const engine::AnimatorStateInfo& _kState, int _iLayer) {
    bNeedChargeXMovePos = false;
    MainPlayerStateBehaivorBase::OnStateEnter(_kAnimator, _kState, _iLayer);
    const AnimatorHelper* helper = kAnimatorHelper.Get();
    // The parameter is 0 for a left wall and 1 for a right one, so 0.5 separates them; without a
    // helper the side counts as left.
    bCurrentOnLeft = !helper || helper->GetAnimatorStateParemeter_f(
                                    PublicConst::cStrParemeterInAnimator_fRunInWallBlend) < 0.5f;
}

void MainPlayerStateBH_RUNINWALL::OnStateUpdate(engine::Animator& _kAnimator,
                                                const engine::AnimatorStateInfo& _kState, int _iLayer) {
    // The check asked for by the previous frame runs first.
    MainPlayerStateBehaivorBase::OnStateUpdate(_kAnimator, _kState, _iLayer);
    const RoleBodyShellMain* shell = kMainPlayerShell.Get();
    const InputControlerMain* joystick = shell ? shell->MyJoyStickControler() : nullptr;
    if (!joystick || !joystick->IfXWork()) {
        bNeedChargeXMovePos = false;
        return;
    }
    const float x = joystick->GetXInput();
    // Away is above the threshold on a left wall and below its negative on a right one; input
    // exactly at it does not count.
    bNeedChargeXMovePos = bCurrentOnLeft ? x > fLeaveInputHVal : x < -fLeaveInputHVal;
}
