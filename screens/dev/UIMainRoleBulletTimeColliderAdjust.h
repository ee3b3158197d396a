// Developer panel: the size of the main character's bullet-time check box, stepped by buttons and
// handed to the character.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "screens/dev/UITuningPanelBase.h"

#include <cstdint>
#include <string>
#include <vector>

class UIMainRoleBulletTimeColliderAdjust : public UITuningPanelBase {
public:
    float colliderX = 1.0f;
    float colliderY = 1.0f;
    float colliderZ = 1.0f;

    SB_COMPONENT_DERIVED_EMPTY(UIMainRoleBulletTimeColliderAdjust, UITuningPanelBase)
    std::string TypeName() const override { return "UIMainRoleBulletTimeColliderAdjust"; }

    void ValueAdd(std::int32_t _iIndex);
    void ValueCut(std::int32_t _iIndex);

protected:
    void Awake() override;
    std::vector<std::string> ValueTexts() const override;

private:
    void Announce();
    float* Number(std::int32_t _iIndex);
};
