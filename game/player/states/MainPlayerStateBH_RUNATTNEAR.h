// The melee strike while running: the gun goes away and the blade comes out, the forward run holds where the
// asset asks for it, a strike begun in bullet time plays at its own speed, and on leaving the speed and the
// run come back with the gun.
#pragma once

#include "game/player/states/MainPlayerStateBehaivorBase.h"

class MainPlayerStateBH_RUNATTNEAR : public MainPlayerStateBehaivorBase {
public:
    bool bCloseZSpeeder = false;  // hold the forward run during the strike; set in the asset

    void OnStateEnter(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                      int _iLayer) override;
    void OnStateUpdate(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                       int _iLayer) override;
    // The forward run opens again only while the run goes on, so a strike cut short by a stop or by
    // death does not carry the character on.
    void OnStateExit(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                     int _iLayer) override;

    SB_RECORD_DERIVED(MainPlayerStateBH_RUNATTNEAR, MainPlayerStateBehaivorBase, bCloseZSpeeder)

private:
    // The blade out and the gun away, every frame of the strike, and the forward run held if asked.
    void HoldForwardRunIfAsked();
};
