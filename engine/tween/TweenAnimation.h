// A tween authored on a UI or scene object: what it moves (scale, local position or the canvas group's
// alpha), from where to where, how long and with which curve. Panels play and pause these when they are
// shown and hidden; with autoPlay the tween also starts by itself when the object starts.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenAnimation : public Behaviour {
public:
    enum class Kind { Scale, LocalMove, Fade };

    Kind kind = Kind::Scale;
    bool useFrom = true;  // start from `from`, else from where the value is when the tween starts
    Vec3 from{0, 0, 0};   // Fade reads from.x as the alpha
    Vec3 to{1, 1, 1};     // Fade reads to.x
    float duration = 0.3f;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = true;  // menus keep moving while the game is paused
    bool autoPlay = false;
    SB_COMPONENT(TweenAnimation, kind, useFrom, from, to, duration, delay, ease, loops, loopType, unscaled,
                 autoPlay)

    std::string TypeName() const override { return "TweenAnimation"; }

    // Resumes a paused tween, or starts a fresh one when none is running.
    void Play();
    // Holds the running tween where it is.
    void Pause();
    bool IsPlaying() const { return tween_.IsPlaying(); }
    bool IsActive() const { return tween_.IsActive(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Tween Build();
    Tween tween_;
};

}  // namespace engine
