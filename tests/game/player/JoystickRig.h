// A joystick as the HUD authors it, built in code for the input tests: a full-screen touch area
// "JoyStickDetail" with a 700 x 700 background in the middle of a 1080 x 1920 screen and a knob.
#pragma once

#include "core/foundation/ui/Joystick.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace joystick_test {

struct JoystickRig {
    engine::GameObject* canvas = nullptr;
    FixedJoystick* joystick = nullptr;
    engine::RectTransform* background = nullptr;
    engine::RectTransform* handle = nullptr;

    static engine::RectTransform* Rect(engine::GameObject* g, engine::Vec2 size) {
        auto* r = g->AddComponent<engine::RectTransform>();
        r->SetSizeDelta(size);
        g->AddComponent<engine::Image>();
        return r;
    }

    // Under `parent` (the UI root) when given, inside a canvas "UIJoy".
    static JoystickRig Make(engine::Transform* parent = nullptr) {
        JoystickRig rig;
        rig.canvas =
            parent ? engine::GameObject::Create("UIJoy", parent) : engine::GameObject::Create("UIJoy");
        rig.canvas->AddComponent<engine::RectTransform>();
        rig.canvas->AddComponent<engine::Canvas>()->SetMode(engine::RenderMode::ScreenSpaceOverlay);
        engine::GameObject* area = engine::GameObject::Create("JoyStickDetail", rig.canvas->transform());
        Rect(area, {1080, 1920});
        rig.joystick = area->AddComponent<FixedJoystick>();
        engine::GameObject* bg = engine::GameObject::Create("Background", area->transform());
        rig.background = Rect(bg, {700, 700});
        engine::GameObject* knob = engine::GameObject::Create("Handle", bg->transform());
        rig.handle = Rect(knob, {100, 100});
        rig.joystick->background = engine::Ref<engine::RectTransform>(rig.background);
        rig.joystick->handle = engine::Ref<engine::RectTransform>(rig.handle);
        return rig;
    }
};

// The background's centre on a 1080 x 1920 screen.
inline constexpr engine::Vec2 kCentre{540, 960};

}  // namespace joystick_test
