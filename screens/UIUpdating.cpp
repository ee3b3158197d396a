/*
 * Runs a progress bar for a set time and shows its value as a percentage: Awake finds the parts,
 * OnEnable restarts the bar, and Update copies the slider's value into the label each frame.
 */
#include "screens/UIUpdating.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "screens/PanelParts.h"

#include <string>

namespace {
constexpr float kBarStart = 0.03f;

}  // namespace

void UIUpdating::Awake() {
    bSingletonThis = true;
    UISystemBase::Awake();
    kRoot = panel_parts::ChildComponent<engine::RectTransform>(transform(), "Root");
    if (!kRoot) {
        engine::Log::Error("UIUpdating ROOT ERROR~!");
        return;
    }
    engine::Transform* root = kRoot->transform();
    kUpdatingText = panel_parts::ChildComponent<engine::Text>(root, "UpdatingText");
    // Stopping here leaves the slider and the percent label unset, so Update then does nothing.
    if (!kUpdatingText) {
        engine::Log::Error("UIUpdating UpdatingText ERROR~!");
        return;
    }
    kProgressSlider = panel_parts::ChildComponent<engine::Slider>(root, "Progress");
    kPer = panel_parts::ChildComponent<engine::Text>(root, "PerTxt");
}

void UIUpdating::OnEnable() {
    UISystemBase::OnEnable();
    // The earlier run is ended first, so that two runs never drive the same slider when the screen
    // is shown again. SliderTimeLen is read here, so a later change waits for the next showing.
    bar_.Kill(false);
    bar_ = panel_parts::RunBar(kProgressSlider.Get(), kBarStart, SliderTimeLen);
    if (engine::Text* per = kPer.Get()) {
        per->SetText(panel_parts::PercentText(0.0f));
    }
}

void UIUpdating::Update() {
    if (engine::Slider* bar = kProgressSlider.Get()) {
        if (engine::Text* per = kPer.Get()) {
            per->SetText(panel_parts::PercentText(bar->Value()));
        }
    }
}
