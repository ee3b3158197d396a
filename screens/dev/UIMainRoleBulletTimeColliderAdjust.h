// Developer panel: the size of the main character's bullet-time check box, stepped by buttons and
// handed to the character.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <vector>

class UIMainRoleBulletTimeColliderAdjust : public EventIDDestroierAndRecorder {
public:
    std::vector<engine::Ref<engine::Text>> kValueTexts;  // x, y, z (indices 0..2)
    float colliderX = 1.0f;
    float colliderY = 1.0f;
    float colliderZ = 1.0f;

    SB_COMPONENT(UIMainRoleBulletTimeColliderAdjust, kValueTexts)
    std::string TypeName() const override { return "UIMainRoleBulletTimeColliderAdjust"; }

    void ValueAdd(std::int32_t _iIndex);
    void ValueCut(std::int32_t _iIndex);
    void WriteValueText();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Announce();
    float* Number(std::int32_t _iIndex);
};
