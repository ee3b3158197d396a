/*
 * Moves a slider between two values over time, with a negative duration marking a glide at rest.
 */
#include "game/hpbars/HpSliderGlide.h"

#include "engine/ui/Selectable.h"

void HpSliderGlide::Start(const engine::Slider& slider, float to, float duration) {
    fFrom_ = slider.Value();
    fTo_ = to;
    fElapsed_ = 0.0f;
    fDuration_ = duration;
}

void HpSliderGlide::Step(engine::Slider& slider, float dt) {
    if (!Running()) {
        return;
    }
    fElapsed_ += dt;
    // A zero duration arrives at once instead of dividing by zero; 0.05 of 0.1 seconds gives 0.5.
    const float t = fDuration_ > 0.0f ? fElapsed_ / fDuration_ : 1.0f;
    if (t >= 1.0f) {
        slider.SetValue(fTo_);
        Stop();
        return;
    }
    slider.SetValue(fFrom_ + (fTo_ - fFrom_) * engine::Evaluate(engine::Ease::InOutSine, t));
}
