/*
 * Makes value, fade, text and sequence tweens from plain functions, and offers kills by id, by
 * target or for all. Bad accessors are logged and give back an empty handle, on which later
 * setters do nothing. Value tweens go through MakeValueTween(), the text tween fills a ValueNode
 * itself, and sequences are added to the scheduler directly.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/tween/RichTextPrefix.h"
#include "engine/tween/SequenceNode.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/tween/ValueTween.h"

#include <cmath>

namespace engine {

namespace {
template <class Get, class Set>
bool HasAccessors(const Get& get, const Set& set) {
    if (!get || !set) {
        Log::Error("a tween needs a getter and a setter");
        return false;
    }
    return true;
}
}  // namespace

Tween Tweens::To(Object* owner, std::function<float()> get, std::function<void(float)> set, float end,
                 float duration) {
    if (!HasAccessors(get, set)) {
        return {};
    }
    return tween::MakeValueTween<float>(owner, std::move(get), std::move(set), end, duration);
}

Tween Tweens::To(Object* owner, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                 const Vec3& end, float duration) {
    if (!HasAccessors(get, set)) {
        return {};
    }
    return tween::MakeValueTween<Vec3>(owner, std::move(get), std::move(set), end, duration);
}

Tween Tweens::To(Object* owner, std::function<Color()> get, std::function<void(const Color&)> set,
                 const Color& end, float duration) {
    if (!HasAccessors(get, set)) {
        return {};
    }
    return tween::MakeValueTween<Color>(owner, std::move(get), std::move(set), end, duration);
}

Tween Tweens::Fade(Object* owner, std::function<Color()> get, std::function<void(const Color&)> set,
                   float alpha, float duration) {
    if (!HasAccessors(get, set)) {
        return {};
    }
    auto alphaGet = [get] { return get().a; };
    auto alphaSet = [get, set](float a) {
        // The colour is read afresh at each step, so changes made to red, green or blue while the
        // fade runs are kept.
        Color c = get();
        c.a = a;
        set(c);
    };
    return tween::MakeValueTween<float>(owner, alphaGet, alphaSet, alpha, duration);
}

Tween Tweens::Text(Object* owner, std::function<void(const std::string&)> set, std::string text,
                   float duration) {
    if (!set) {
        Log::Error("a text tween needs a setter");
        return {};
    }
    struct Typing {
        std::string text;
        int letters = 0;
        // Starts at -1 so that the first step writes even when it shows 0 letters.
        int shown = -1;  // letters last written
    };
    // Shared because std::function may copy the lambda, and the copies must agree on what was last
    // shown.
    auto typing = std::make_shared<Typing>();
    // Counted before the text is moved away on the next line.
    typing->letters = RichTextPrefix::VisibleLength(text);
    typing->text = std::move(text);
    auto node = std::make_shared<tween::ValueNode>();
    node->ease = Ease::Linear;  // letters come at an even pace unless asked otherwise
    node->apply = [typing, set](float eased) {
        // The small addition saves a letter from rounding: 10 letters at 0.999995 give 9.99995,
        // which would floor to 9 but now gives 10. The clamp holds eases that overshoot, so 1.1
        // still gives 10 and -0.1 gives 0.
        int n = std::clamp(static_cast<int>(std::floor(eased * typing->letters + 1e-4f)), 0, typing->letters);
        if (n != typing->shown) {
            typing->shown = n;
            set(RichTextPrefix::Prefix(typing->text, n));
        }
    };
    return tween::Launch(std::move(node), duration, owner);
}

Sequence Tweens::NewSequence() {
    TweenScheduler* scheduler = TweenScheduler::Get();
    if (!scheduler) {
        return {};
    }
    auto node = std::make_shared<tween::SequenceNode>();
    // Taken before the node is moved into the scheduler, which then holds the only strong
    // reference; the handle alone would not keep it alive.
    std::weak_ptr<tween::Node> handle = node;
    scheduler->Add(std::move(node));
    return Sequence(handle);
}

Sequence Tweens::DelayedCall(float delay, std::function<void()> action, Object* owner) {
    Sequence seq = NewSequence();
    // Without an engine the sequence is empty and this chain does nothing. A null owner leaves the
    // call unbound, so no object's end cancels it.
    seq.AppendInterval(delay).AppendCallback(std::move(action)).SetTarget(owner);
    return seq;
}

int Tweens::KillAll(bool complete) {
    TweenScheduler* s = TweenScheduler::Get();
    return s ? s->KillAll(complete) : 0;
}

int Tweens::Kill(std::string_view id, bool complete) {
    TweenScheduler* s = TweenScheduler::Get();
    return s ? s->KillId(id, complete) : 0;
}

int DOKill(Object* target, bool complete) {
    TweenScheduler* s = TweenScheduler::Get();
    // A null target kills nothing and returns 0.
    return s ? s->KillTarget(target, complete) : 0;
}

}  // namespace engine
