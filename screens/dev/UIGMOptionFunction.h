// The developer GM button and its menu: the button opens the GM panel, whose entries open one option
// panel at a time and toggle the message bar. Only shows and hides scene objects.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

class UIGMOptionFunction : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> GMPanel;
    engine::Ref<engine::GameObject> GMButton;
    bool isOpenGmpanel = false;
    engine::Ref<engine::GameObject> OptionGroup;
    bool isOpenOptionGroup = false;
    engine::Ref<engine::GameObject> currentPanel;

    SB_COMPONENT(UIGMOptionFunction, GMPanel, GMButton, OptionGroup)
    std::string TypeName() const override { return "UIGMOptionFunction"; }

    void GMOptionOnClick();
    void GMPanelAction(bool isOn);
    void OptionGroupAction();
    void ChoiceOption(std::int32_t num);
    void ClossCurrentPanel();
    void OpenMessageBar(engine::GameObject* messageBar);

protected:
    void Awake() override;
};
