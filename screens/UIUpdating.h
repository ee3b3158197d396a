// The update screen of the app's updating state: a bar that runs for SliderTimeLen seconds.
#pragma once

#include "core/foundation/ui/UISystemBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

class UIUpdating : public UISystemBase<UIUpdating> {
public:
    engine::Ref<engine::RectTransform> kRoot;
    engine::Ref<engine::Text> kUpdatingText;
    engine::Ref<engine::Slider> kProgressSlider;
    engine::Ref<engine::Text> kPer;
    float SliderTimeLen = 1.0f;  // set by the updating state before it opens the screen

    SB_COMPONENT_DERIVED(UIUpdating, UISystemBase<UIUpdating>, SliderTimeLen)
    std::string TypeName() const override { return "UIUpdating"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Tween bar_;
};
