// A short-lived information box: it shows at the touch point with a title and a body, fades in, stays a
// moment and fades out by itself (an item's name and description, say).
#pragma once

#include "core/foundation/ui/UISystemBase.h"

#include <string>

class UIPromptWindow : public UISystemBase<UIPromptWindow> {
public:
    engine::Ref<engine::Text> topText;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::RectTransform> Image;  // the window's box
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    SB_COMPONENT_DERIVED(UIPromptWindow, UISystemBase<UIPromptWindow>, topText, text, Image, CanvasGroup)

    std::string TypeName() const override { return "UIPromptWindow"; }

    static constexpr float kFadeTime = 0.5f;
    static constexpr float kStayTime = 1.0f;

    void Open(const std::string& _kTitle, const std::string& _kBody);

private:
    void SetAlpha(float alpha);
    float Alpha() const;
};
