/*
 * Takes UI components from JSON text to working objects, and checks the tween component on its
 * own. The first test registers the component types, builds a template from the panel, resolves
 * its references and instantiates it; the checks then run on the copy, so a field lost in reading
 * or in copying shows up the same way. The second test drives a fade through play, pause, resume
 * and replay by stepping the runtime.
 */
#include "engine/content/DocumentReader.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiContent.h"

#include <gtest/gtest.h>

namespace {

// One panel that exercises many component types. References are strings of a path and a component
// type, such as "Icon:Image", and paths start at the panel's root whichever object holds them:
// "Label:RectTransform" is written on List, which is Label's sibling, and "." on the Ok button
// means the panel itself. Enums come as names (renderMode) or as numbers (imageType, alignment). A
// test that needs another field can add it here and check it on the copy.
constexpr const char* kPanel = R"({"object": {
  "name": "Panel",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1],
     "anchoredPosition": [5, 6], "sizeDelta": [-10, -20]},
    {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 3},
    {"type": "CanvasScaler", "referenceResolution": [720, 1280], "matchWidthOrHeight": 1},
    {"type": "CanvasGroup", "alpha": 0.25, "interactable": false}
  ],
  "children": [
    {"name": "Icon", "components": [{"type": "RectTransform"},
      {"type": "Image", "sprite": "gold", "color": [1, 0, 0, 0.5], "raycastTarget": false, "imageType": 2,
       "fillAmount": 0.3}]},
    {"name": "Label", "components": [{"type": "RectTransform"},
      {"type": "Text", "text": "<b>金币</b>", "fontSize": 40, "alignment": 3}, {"type": "Mask", "showMaskGraphic": false}]},
    {"name": "Ok", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "Button", "interactable": false, "onClick": {"persistentCalls": [
        {"target": ".", "message": {"name": "OnOk", "arg": "String", "stringParameter": "yes"}}]}}]},
    {"name": "Sound", "components": [{"type": "RectTransform"}, {"type": "Toggle", "isOn": true, "graphic": "Icon:Image"}]},
    {"name": "Volume", "components": [{"type": "RectTransform"},
      {"type": "Slider", "minValue": 1, "maxValue": 5, "value": 2, "wholeNumbers": true, "handleRect": "Icon:RectTransform"}]},
    {"name": "List", "components": [{"type": "RectTransform"}, {"type": "ScrollRect", "content": "Label:RectTransform",
      "horizontal": false}, {"type": "HorizontalLayoutGroup", "spacing": 4, "padding": {"left": 2},
      "childForceExpandWidth": true}, {"type": "TweenAnimation", "kind": "Fade", "to": [0, 0, 0], "duration": 2}]}
  ]}})";

TEST(UiContent, shouldReadAndCopyEveryUiComponentWithItsPrivateState) {
    // Has to come before reading, so that the type names in the JSON can be matched to component
    // classes.
    engine::RegisterUiComponents();
    engine::HeadlessRuntime rt;
    engine::LogCapture log(false);
    engine::DocumentReader reader("panel.json");
    engine::GameObject* tpl = reader.BuildTemplate(nlohmann::json::parse(kPanel), nullptr, "Panel");
    // References may point anywhere in the panel, so they are resolved once the whole tree has
    // been built, and before the copy is made from it.
    reader.ResolveReferences();
    // Stops the test here on failure, since everything below depends on the template.
    ASSERT_NE(tpl, nullptr);
    // The panel must read without a single warning, while building as well as while resolving
    // references.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    // The copy must carry everything the template read, references pointed into the copy.
    engine::GameObject* g = engine::Instantiate(tpl);
    auto* rect = g->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->AnchorMax(), engine::Vec2(1, 1));
    EXPECT_EQ(rect->Pivot(), engine::Vec2(0, 1));
    EXPECT_EQ(rect->AnchoredPosition(), engine::Vec2(5, 6));
    EXPECT_EQ(rect->SizeDelta(), engine::Vec2(-10, -20));
    EXPECT_EQ(g->GetComponent<engine::Canvas>()->Mode(), engine::RenderMode::WorldSpace);
    EXPECT_EQ(g->GetComponent<engine::Canvas>()->SortingOrder(), 3);
    EXPECT_EQ(g->GetComponent<engine::CanvasScaler>()->ReferenceResolution(), engine::Vec2(720, 1280));
    EXPECT_FLOAT_EQ(g->GetComponent<engine::CanvasGroup>()->Alpha(), 0.25f);
    EXPECT_FALSE(g->GetComponent<engine::CanvasGroup>()->Interactable());

    auto* icon = g->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>();
    EXPECT_EQ(icon->Sprite(), "gold");
    EXPECT_EQ(icon->GetColor(), (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(icon->RaycastTarget());
    EXPECT_EQ(icon->ImageType(), engine::Image::Type::Filled);
    EXPECT_FLOAT_EQ(icon->FillAmount(), 0.3f);
    engine::GameObject* label = g->transform()->Find("Label")->gameObject();
    // The source text is wrapped in bold tags; the visible text is what remains without them.
    EXPECT_EQ(label->GetComponent<engine::Text>()->VisibleText(), "金币");
    // The panel gives the alignment as the number 3, so this also pins which enumerator that
    // number is read as. The same goes for the image type 2 above.
    EXPECT_EQ(label->GetComponent<engine::Text>()->Alignment(), engine::TextAnchor::MiddleLeft);
    EXPECT_FALSE(label->GetComponent<engine::Mask>()->ShowMaskGraphic());

    auto* ok = g->transform()->Find("Ok")->gameObject()->GetComponent<engine::Button>();
    EXPECT_FALSE(ok->Interactable());
    // Asserted rather than expected, because the next line indexes the first call.
    ASSERT_EQ(ok->OnClick().PersistentCalls().size(), 1u);
    const engine::PersistentCall& call = ok->OnClick().PersistentCalls()[0];
    // The target must be the copy, not the template. Otherwise a click on an instance would send
    // its message to the template's object.
    EXPECT_EQ(call.target.Get(), g);
    EXPECT_EQ(call.message.name, "OnOk");
    EXPECT_EQ(call.message.arg, engine::Message::Arg::String);
    EXPECT_EQ(call.message.stringParameter, "yes");

    EXPECT_TRUE(g->transform()->Find("Sound")->gameObject()->GetComponent<engine::Toggle>()->IsOn());
    auto* slider = g->transform()->Find("Volume")->gameObject()->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->MinValue(), 1);
    // The value 2 is whole and lies between 1 and 5, so neither rounding nor clamping has a reason
    // to change it, whatever order the fields are applied in.
    EXPECT_FLOAT_EQ(slider->Value(), 2);
    EXPECT_TRUE(slider->WholeNumbers());
    engine::GameObject* list = g->transform()->Find("List")->gameObject();
    // Compares pointers: the content must be the Label inside this copy, so a reference left on
    // the template's Label would fail here.
    EXPECT_EQ(list->GetComponent<engine::ScrollRect>()->Content(),
              label->GetComponent<engine::RectTransform>());
    EXPECT_FALSE(list->GetComponent<engine::ScrollRect>()->Horizontal());
    EXPECT_FLOAT_EQ(list->GetComponent<engine::HorizontalLayoutGroup>()->Spacing(), 4);
    EXPECT_FLOAT_EQ(list->GetComponent<engine::HorizontalLayoutGroup>()->GetPadding().left, 2);
    EXPECT_TRUE(list->GetComponent<engine::HorizontalLayoutGroup>()->ChildForceExpandWidth());
    EXPECT_EQ(list->GetComponent<engine::TweenAnimation>()->kind, engine::TweenAnimation::Kind::Fade);
}

TEST(TweenAnimation, shouldFadeItsCanvasGroupAndResumeWhereItWasPaused) {
    engine::RegisterUiComponents();
    engine::HeadlessRuntime rt(0.1);
    engine::GameObject* g = engine::GameObject::Create("Fader");
    auto* group = g->AddComponent<engine::CanvasGroup>();
    // It is given no target. The fade has to find the CanvasGroup on its own object.
    auto* fade = g->AddComponent<engine::TweenAnimation>();
    fade->kind = engine::TweenAnimation::Kind::Fade;
    // A fade uses only the first number as the alpha, here from 1 down to 0; the other two are
    // left at 0.
    fade->from = {1, 0, 0};
    fade->to = {0, 0, 0};
    fade->duration = 1;
    fade->ease = engine::Ease::Linear;
    fade->Play();
    rt.Step(5);
    // One frame changes the alpha by 0.1, so the tolerance allows the tween to be one frame ahead
    // or behind after five steps.
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.11f);
    fade->Pause();
    // The pause is checked against the value actually reached, not against 0.5, because of that
    // one-frame freedom.
    const float held = group->Alpha();
    rt.Step(5);
    EXPECT_FLOAT_EQ(group->Alpha(), held);
    fade->Play();
    // About half a second of the fade is left, so ten steps end it with frames to spare.
    rt.Step(10);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(fade->IsActive());
    fade->Play();  // a finished tween plays again from the start
    // No step comes between Play and this check, so Play itself must write the starting alpha.
    // Waiting for the next tick would leave the group at 0 for the moment.
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
}

}  // namespace
