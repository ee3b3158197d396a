// The lobby play screen's entrance: each time the screen is shown its carousel arrows slide in, its row
// of buttons pops in and the enter button with its stamina badge bounces in; the enter button also gives
// press feedback ("ButtonEnterDownDoTween", bound to its press and release in the scene).
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <vector>

class UILobbyDoTweenAnimation : public engine::Behaviour {
public:
    // Found under the screen when the component is created.
    engine::Ref<engine::Transform> arrows;
    std::vector<engine::Ref<engine::Transform>> arrowsChild;
    std::vector<engine::Ref<engine::Image>> arrowsImage;
    engine::Ref<engine::Transform> buttons;
    std::vector<engine::Ref<engine::Transform>> buttonsChild;
    std::vector<engine::Ref<engine::Image>> buttonsImage;
    engine::Ref<engine::Transform> buttonEnter;
    engine::Ref<engine::Image> buttonEnterImage;
    engine::Ref<engine::Image> PhysicalPower;
    engine::Ref<engine::Transform> PhysicalPowerText;

    SB_COMPONENT_EMPTY(UILobbyDoTweenAnimation)

    static constexpr const char* kArrowsPath = "arrows";
    static constexpr const char* kButtonsPath = "Background/Buttons";
    static constexpr const char* kButtonEnterPath = "ButtonEnter/ButtonEnterImage";
    static constexpr const char* kPhysicalPowerName = "PhysicalPower";
    static constexpr const char* kPhysicalPowerTextName = "Text";

    // 0 pressed, 1 released, 2 the pressed colour only; anything else does nothing.
    void ButtonEnterDownDoTween(std::int32_t num);

    void ArrowsAnimation();
    void ButtonsAnimation();
    void ButtonEnterAnimation();
    void PhysicalPowerAnimation();

protected:
    void Awake() override;
    void OnEnable() override;
};
