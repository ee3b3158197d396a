// Developer panel: the main character's forward and sideways preset speeds, stepped by buttons and
// handed to its speed controllers.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <vector>

class UIMainRoleMoveSpeedAdjust : public EventIDDestroierAndRecorder {
public:
    std::vector<engine::Ref<engine::Text>> kValueTexts;  // forward, sideways (indices 0, 1)
    float zSpeed = 0.0f;
    float xSpeed = 0.0f;

    SB_COMPONENT(UIMainRoleMoveSpeedAdjust, kValueTexts)
    std::string TypeName() const override { return "UIMainRoleMoveSpeedAdjust"; }

    void ValueAdd(std::int32_t _iIndex);
    void ValueCut(std::int32_t _iIndex);
    void WriteValueText();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Announce();
};
