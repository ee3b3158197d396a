/*
 * Turns linear progress into eased progress. Many families are written once, as an in curve; the
 * out form is that curve turned about the centre point, and the in-out form joins half-size copies
 * of both. The curves share no state, and both end points are settled before any formula runs.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;  // the usual overshoot of the back curves
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas, the later ones shifted and raised so that they meet: at t = 1/2.75 the first
// gives 1, and the second, with t now -0.5/2.75, gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from an in curve: the in curve on the first half, its mirror on the second.
template <class F>
float InOut(float t, F in) {
    // At t = 0.75 the mirror reads in(0.5), so a square curve gives 1 - 0.25 * 0.5 = 0.875.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are fixed here because not every formula hits them: elasticIn(0) would be about
    // -0.0005. Past 1, circIn would take the root of a negative number.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    auto powIn = [](float p) { return [p](float x) { return std::pow(x, p); }; };
    auto expoIn = [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * x - 10.0f); };
    auto circIn = [](float x) { return 1.0f - std::sqrt(1.0f - x * x); };
    auto sineIn = [](float x) { return 1.0f - std::cos(x * kPi * 0.5f); };
    auto elasticIn = [](float x) {
        return -std::pow(2.0f, 10.0f * x - 10.0f) * std::sin((10.0f * x - 10.75f) * (2.0f * kPi / 3.0f));
    };
    auto backIn = [](float c) { return [c](float x) { return (c + 1.0f) * x * x * x - c * x * x; }; };
    auto bounceIn = [](float x) { return 1.0f - OutBounce(1.0f - x); };
    // Takes the in curve itself, not its result: OutQuad at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    auto out = [t](auto in) { return 1.0f - in(1.0f - t); };

    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return sineIn(t);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return powIn(2)(t);
        case Ease::OutQuad:
            return out(powIn(2));
        case Ease::InOutQuad:
            return InOut(t, powIn(2));
        case Ease::InCubic:
            return powIn(3)(t);
        case Ease::OutCubic:
            return out(powIn(3));
        case Ease::InOutCubic:
            return InOut(t, powIn(3));
        case Ease::InQuart:
            return powIn(4)(t);
        case Ease::OutQuart:
            return out(powIn(4));
        case Ease::InOutQuart:
            return InOut(t, powIn(4));
        case Ease::InQuint:
            return powIn(5)(t);
        case Ease::OutQuint:
            return out(powIn(5));
        case Ease::InOutQuint:
            return InOut(t, powIn(5));
        case Ease::InExpo:
            return expoIn(t);
        case Ease::OutExpo:
            return out(expoIn);
        case Ease::InOutExpo:
            return InOut(t, expoIn);
        case Ease::InCirc:
            return circIn(t);
        case Ease::OutCirc:
            return out(circIn);
        case Ease::InOutCirc:
            return InOut(t, circIn);
        case Ease::InElastic:
            return elasticIn(t);
        case Ease::OutElastic:
            return out(elasticIn);
        case Ease::InOutElastic: {
            // Its own curve: the halves of the in curve stretched would ring at a different rate.
            constexpr float c5 = 2.0f * kPi / 4.5f;
            // At t = 0.5 the angle is a quarter turn back, so s is -1 and both branches below give
            // 0.5.
            float s = std::sin((20.0f * t - 11.125f) * c5);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) * 0.5f
                            : std::pow(2.0f, -20.0f * t + 10.0f) * s * 0.5f + 1.0f;
        }
        case Ease::InBack:
            return backIn(kBack)(t);
        case Ease::OutBack:
            return out(backIn(kBack));
        case Ease::InOutBack:
            // InOut halves the dip below zero, so the larger factor is needed: kBack dips to about
            // -0.1, kBackInOut to about -0.2, which is halved to -0.1 again.
            return InOut(t, backIn(kBackInOut));
        case Ease::InBounce:
            return bounceIn(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, bounceIn);
    }
    // Reached only by a value that has no case above; it runs linearly.
    return t;
}

}  // namespace engine
