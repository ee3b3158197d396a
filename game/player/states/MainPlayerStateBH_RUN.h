// The run: the base's work, then every frame the run blend eases toward the side the character steers
// to (or toward the middle), so the body leans into the turn.
#pragma once

#include "game/player/states/MainPlayerStateBehaivorBase.h"

class MainPlayerStateBH_RUN : public MainPlayerStateBehaivorBase {
public:
    static constexpr const char* cStrRunPosStringPar = PublicConst::cStrParemeterInAnimator_fRunBlend;
    static constexpr float kBlendEaseBy = 0.7f;       // share of the way to the target per frame
    static constexpr float kTestMoveDeadBand = 0.1f;  // the test pointer's lean starts past this

    // The blend the run eases to: -1 left, 1 right, 0 straight on.
    float RunBlendTarget() const;

    void OnStateUpdate(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                       int _iLayer) override;
};
