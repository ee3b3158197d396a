// The run along a side wall: the character does not steer while on the wall; a push on the joystick
// away from the wall, past fLeaveInputHVal, lets it steer off from the next frame.
#pragma once

#include "game/player/states/MainPlayerStateBehaivorBase.h"

class MainPlayerStateBH_RUNINWALL : public MainPlayerStateBehaivorBase {
public:
    static constexpr float fLeaveInputHVal = 0.4f;  // the sideways push that leaves the wall

    bool bCurrentOnLeft = true;  // the wall is on the character's left

    void OnStateEnter(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                      int _iLayer) override;
    void OnStateUpdate(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                       int _iLayer) override;
};
