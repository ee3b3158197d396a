// Small lookups the screens share: a component on a child found by path, and a percentage label text.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace panel_parts {

template <class C>
engine::Ref<C> ChildComponent(const engine::Transform* parent, const char* path) {
    engine::Transform* t = parent ? parent->Find(path) : nullptr;
    return engine::Ref<C>(t ? t->gameObject()->GetComponent<C>() : nullptr);
}

// A bar value shown as a whole percentage, truncated: 0.999 reads "99%".
inline std::string PercentText(float value) {
    return std::to_string(static_cast<int>(value * 100.0f)) + "%";
}

// Sets the bar to `from` and tweens it to 1 over `seconds`; none without a bar.
inline engine::Tween RunBar(engine::Slider* bar, float from, float seconds) {
    if (!bar) {
        return {};
    }
    bar->SetValue(from);
    const engine::Ref<engine::Slider> ref(bar);
    return engine::Tweens::To(
        bar, [ref] { return ref ? ref->Value() : 1.0f; },
        [ref](float v) {
            if (ref) {
                ref->SetValue(v);
            }
        },
        1.0f, seconds);
}

}  // namespace panel_parts
