// The short glide of a world HP bar's slider toward the owner's HP. The bar refreshes it every tenth of a
// second with a glide of the same length; the bar steps it itself each frame, so a crowd of bars makes no
// tween (and no allocation) per refresh.
#pragma once

#include "engine/tween/Ease.h"

namespace engine {
class Slider;
}

class HpSliderGlide {
public:
    // From the slider's value now to `to` in `duration` seconds, easing in-out sine.
    void Start(const engine::Slider& slider, float to, float duration);
    // Moves the slider along by the scaled frame step; nothing once the glide has arrived.
    void Step(engine::Slider& slider, float dt);
    void Stop() { fDuration_ = -1.0f; }
    bool Running() const { return fDuration_ >= 0.0f; }

private:
    float fFrom_ = 0.0f;
    float fTo_ = 0.0f;
    float fElapsed_ = 0.0f;
    float fDuration_ = -1.0f;  // -1: not gliding
};
