// Developer panel: the main character's gun numbers (shot speed, bullet speed, count, interval, hurt
// range), stepped by buttons and announced; nothing takes them over yet.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "screens/dev/UITuningPanelBase.h"

#include <cstdint>
#include <string>
#include <vector>

class UIMainRoleBulletParameterAdjust : public UITuningPanelBase {
public:
    float bulletShootSpeed = 0.2f;
    float bulletRealSpeed = 40.0f;
    std::int32_t bulletCreateNum = 1;
    float bulletInterval = 0.2f;
    float bulletHurtMin = 10.0f;
    float bulletHurtMax = 20.0f;

    SB_COMPONENT_DERIVED(UIMainRoleBulletParameterAdjust, UITuningPanelBase, bulletShootSpeed,
                         bulletRealSpeed, bulletCreateNum, bulletInterval, bulletHurtMin, bulletHurtMax)
    std::string TypeName() const override { return "UIMainRoleBulletParameterAdjust"; }

    void ValueAdd(std::int32_t _iIndex);
    void ValueCut(std::int32_t _iIndex);

protected:
    void Awake() override;
    std::vector<std::string> ValueTexts() const override;

private:
    void Announce();
};
