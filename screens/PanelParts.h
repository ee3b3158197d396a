// Small helpers the screens share: a percentage label text and a running bar (the child lookup is
// core/foundation/ui/PanelChildren.h, which every layer's panels use).
#pragma once

#include "core/foundation/ui/PanelChildren.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace panel_parts {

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
