// Factories of tweens that reach their values through a getter and a setter bound to an owner object
// (slider values, colours, alpha, text), sequences and delayed actions, and the kill-all operations.
// Transform tweens are in TransformTweens.h.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Tweens {
public:
    // The owner may be null; when given, the tween dies with it and the setter is never called after.
    static Tween To(Object* owner, std::function<float()> get, std::function<void(float)> set, float end,
                    float duration);
    static Tween To(Object* owner, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                    const Vec3& end, float duration);
    static Tween To(Object* owner, std::function<Color()> get, std::function<void(const Color&)> set,
                    const Color& end, float duration);
    // Moves the alpha of a colour only; the other channels are read afresh each step.
    static Tween Fade(Object* owner, std::function<Color()> get, std::function<void(const Color&)> set,
                      float alpha, float duration);
    // Types the rich text out letter by letter, tags kept whole, from empty to the whole text.
    static Tween Text(Object* owner, std::function<void(const std::string&)> set, std::string text,
                      float duration);

    // An empty sequence, started by the next tick.
    static Sequence NewSequence();
    // The action after `delay` seconds: a sequence of an interval and a callback.
    static Sequence DelayedCall(float delay, std::function<void()> action, Object* owner = nullptr);

    static int KillAll(bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
};

// Kills every tween bound to the target (a transform's tweens are bound to the transform).
int DOKill(Object* target, bool complete = false);

}  // namespace engine
