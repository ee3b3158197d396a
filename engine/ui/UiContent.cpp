/*
 * Makes the UI components known to the component registry and gives the enums used in their
 * content a text form. The name tables come first because a template specialization must be
 * declared before anything that would instantiate it, and the Register calls may do so.
 */
#include "engine/ui/UiContent.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

template <>
struct engine::JsonEnumNames<engine::RenderMode> {
    // These strings are the spelling used in content, so renaming one breaks templates already
    // written with it; the enumerator itself can be renamed freely.
    static constexpr std::pair<engine::RenderMode, std::string_view> kNames[] = {
        {engine::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
        {engine::RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
        {engine::RenderMode::WorldSpace, "WorldSpace"},
    };
};

template <>
struct engine::JsonEnumNames<engine::Message::Arg> {
    // A new argument kind needs an entry here to have a name in content.
    static constexpr std::pair<engine::Message::Arg, std::string_view> kNames[] = {
        {engine::Message::Arg::None, "None"},   {engine::Message::Arg::Int, "Int"},
        {engine::Message::Arg::Float, "Float"}, {engine::Message::Arg::String, "String"},
        {engine::Message::Arg::Bool, "Bool"},
    };
};

template <>
struct engine::JsonEnumNames<engine::TweenAnimation::Kind> {
    static constexpr std::pair<engine::TweenAnimation::Kind, std::string_view> kNames[] = {
        {engine::TweenAnimation::Kind::Scale, "Scale"},
        {engine::TweenAnimation::Kind::LocalMove, "LocalMove"},
        {engine::TweenAnimation::Kind::Fade, "Fade"},
    };
};

namespace engine {

void RegisterUiComponents() {
    // The static's initializer runs once, even with several threads calling, so repeated calls
    // register nothing twice. Selectable is not listed: its field arrives through Button, Toggle
    // and Slider.
    static const bool done = [] {
        ComponentRegistry::Register<RectTransform>();
        ComponentRegistry::Register<Canvas>();
        ComponentRegistry::Register<CanvasScaler>();
        ComponentRegistry::Register<CanvasGroup>();
        ComponentRegistry::Register<Image>();
        ComponentRegistry::Register<Text>();
        ComponentRegistry::Register<Mask>();
        ComponentRegistry::Register<Button>();
        ComponentRegistry::Register<Toggle>();
        ComponentRegistry::Register<EventTrigger>();
        ComponentRegistry::Register<Slider>();
        ComponentRegistry::Register<ScrollRect>();
        ComponentRegistry::Register<HorizontalLayoutGroup>();
        ComponentRegistry::Register<TweenAnimation>();
        return true;
    }();
    (void)done;
}

}  // namespace engine
