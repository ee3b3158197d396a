// The base of every state script of the main character: on entry it records the state as the one
// entered last, on every frame (also while the state fades in or out) as the one whose frame ran last,
// and where the asset asks for it, it steers the character sideways from the joystick.
#pragma once

#include "core/data/PublicConst.h"
#include "core/foundation/scene/RoleStateBehaviourBase.h"
#include "engine/core/Ref.h"

class AnimatorHelperMainPlayer;
class RoleBodyShellMain;

class MainPlayerStateBehaivorBase : public RoleStateBehaviourBase {
public:
    using MAIN_ROLE_ANI_STATE = PublicConst::MAIN_ROLE_ANI_STATE;

    // ---- Set in the controller asset ---------------------------------------------------------------
    MAIN_ROLE_ANI_STATE kMyState = MAIN_ROLE_ANI_STATE::MAIN_ROLE_ANI_STATE_CLIMB;  // the state it stands for
    bool bNeedChargeXMovePos = false;  // run the sideways check every frame
    // Invincibility seconds added every frame in this state when above 0, and whether the character's
    // invincibility is cleared every frame in it.
    float fOpenInvincibleTimeLen = -1.0f;
    bool ClearAllInvincibleTimeLenFromPlayer = false;

    // ---- The last sideways check ---------------------------------------------------------------------
    bool bCurrentWorxX = false;       // the joystick was past a start threshold
    bool bCurrentWorxX2Left = false;  // ... to the left

    // ---- Bound on the first entry ------------------------------------------------------------------
    engine::Ref<RoleBodyShellMain> kMainPlayerShell;

    // The animator helper as the character's kind; none for another kind. Looked up once per helper.
    AnimatorHelperMainPlayer* MainPlayerAHelper();
    // The joystick's start thresholds, held within -1 and 1.
    static float cfMoveXStartLeft();
    static float cfMoveXStartRight();

    // The sideways check: with the test pointer steering or the character held ("fPauseXMove") the
    // sideways controller closes; otherwise it opens towards a joystick past a start threshold and
    // closes for one inside them.
    void ChargeXMove();
    // The frame's invincibility steps: one entry of fOpenInvincibleTimeLen, or every entry cleared.
    virtual void OnStateEnter2AddInvincibleTimeLen();
    virtual void OnStateEnter2ClearAllInvincibleTimeLenFromPlayer();

    void OnStateEnter(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                      int _iLayer) override;
    void OnStateUpdate(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                       int _iLayer) override;

    SB_RECORD_DERIVED(MainPlayerStateBehaivorBase, RoleStateBehaviourBase, kMyState, bNeedChargeXMovePos,
                      fOpenInvincibleTimeLen, ClearAllInvincibleTimeLenFromPlayer)

private:
    engine::Ref<AnimatorHelperMainPlayer> kMyMainPlayerAnimatorHelper;
    engine::InstanceId kMainPlayerAnimatorHelperOf = 0;  // the helper the cached form was looked up for
};
