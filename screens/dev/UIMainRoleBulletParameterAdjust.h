// Developer panel: the main character's gun numbers (shot speed, bullet speed, count, interval, hurt
// range), stepped by buttons and announced; nothing takes them over yet.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <vector>

class UIMainRoleBulletParameterAdjust : public EventIDDestroierAndRecorder {
public:
    std::vector<engine::Ref<engine::Text>> kValueTexts;  // one label per number, indices 0..5
    float bulletShootSpeed = 0.2f;
    float bulletRealSpeed = 40.0f;
    std::int32_t bulletCreateNum = 1;
    float bulletInterval = 0.2f;
    float bulletHurtMin = 10.0f;
    float bulletHurtMax = 20.0f;

    SB_COMPONENT(UIMainRoleBulletParameterAdjust, kValueTexts, bulletShootSpeed, bulletRealSpeed,
                 bulletCreateNum, bulletInterval, bulletHurtMin, bulletHurtMax)
    std::string TypeName() const override { return "UIMainRoleBulletParameterAdjust"; }

    void ValueAdd(std::int32_t _iIndex);
    void ValueCut(std::int32_t _iIndex);
    void WriteValueText();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Announce();
};
