// The slash roll: the sideways roll move it started ends with the state.
#pragma once

#include "game/player/states/MainPlayerStateBehaivorBase.h"

class MainPlayerStateBH_SLASHROLL : public MainPlayerStateBehaivorBase {
public:
    void OnStateExit(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                     int _iLayer) override;
};
