// Builds a value tween from a getter, a setter and an end value, and hands it to the scheduler. Shared by
// the generic factories and the transform tweens.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenScheduler.h"

#include <memory>

namespace engine::tween {

// Unclamped blends: overshooting curves (back, elastic) go past the end and come back.
inline float Blend(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Blend(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
inline Color Blend(const Color& a, const Color& b, float t) {
    return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}
inline float Offset(float a, float b) {
    return a + b;
}
inline Vec3 Offset(const Vec3& a, const Vec3& b) {
    return a + b;
}
inline Color Offset(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// Registers a built node: duration, owner binding, scheduler. Empty handle without an engine.
inline Tween Launch(std::shared_ptr<ValueNode> node, float duration, Object* owner) {
    TweenScheduler* scheduler = TweenScheduler::Get();
    if (!scheduler) {
        return {};
    }
    node->duration = std::max(0.0f, duration);
    node->target = Ref<Object>(owner);
    node->bound = owner != nullptr;
    std::weak_ptr<Node> handle = node;
    scheduler->Add(std::move(node));
    return Tween(handle);
}

// get() -> T and set(T) move a value from where it is at the start to `end` (or by `end`, when relative).
template <class T, class Get, class Set>
Tween MakeValueTween(Object* owner, Get get, Set set, T end, float duration) {
    struct Span {
        T from{};
        T to{};
    };
    auto span = std::make_shared<Span>();
    auto node = std::make_shared<ValueNode>();
    node->capture = [span, get, end](bool relative) {
        span->from = get();
        span->to = relative ? Offset(span->from, end) : end;
    };
    node->apply = [span, set](float eased) { set(Blend(span->from, span->to, eased)); };
    return Launch(std::move(node), duration, owner);
}

}  // namespace engine::tween
