// Developer panel: the main character's forward and sideways preset speeds, stepped by buttons and
// handed to its speed controllers.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "screens/dev/UITuningPanelBase.h"

#include <cstdint>
#include <string>
#include <vector>

class UIMainRoleMoveSpeedAdjust : public UITuningPanelBase {
public:
    float zSpeed = 0.0f;
    float xSpeed = 0.0f;

    SB_COMPONENT_DERIVED_EMPTY(UIMainRoleMoveSpeedAdjust, UITuningPanelBase)
    std::string TypeName() const override { return "UIMainRoleMoveSpeedAdjust"; }

    void ValueAdd(std::int32_t _iIndex);
    void ValueCut(std::int32_t _iIndex);

protected:
    void Awake() override;
    std::vector<std::string> ValueTexts() const override;

private:
    void Announce();
};
