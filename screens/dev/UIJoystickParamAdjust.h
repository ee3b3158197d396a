// Developer panel: the joystick's sideways start thresholds, the slash gesture limits and the dynamic
// joystick speed and mask, stepped by buttons and handed to the global tuning values, the joystick and
// the save (which keeps them once it has loaded).
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "screens/dev/UITuningPanelBase.h"

#include <cstdint>
#include <string>
#include <vector>

class UIJoystickParamAdjust : public UITuningPanelBase {
public:
    float fMoveXStartLeft = 0.0f;
    float fMoveXStartRight = 0.0f;
    float fSlashHoldTimeLenMax = 0.0f;
    float fSlashHoldTimeLenMin = 0.0f;
    float fSlashAbsDistancePixMin = 0.0f;
    float fHoldSlashCountTimeSingleDrag = 0.0f;
    float fSlashAbsDistancePixMinForHoldScreenCheck = 0.0f;
    float fSlashAbsAngleForHoldSlash = 0.0f;
    bool bUseDynamicJoySpeed = false;
    float fUseDynamicJoySpeedA = 0.0f;
    float fUseDynamicJoySpeedB = 0.0f;
    float fUseDynamicJoySpeedC = 0.0f;
    bool bUseDynamicJoyMask = false;
    float fUseDynamicJoyWidth = 0.0f;

    SB_COMPONENT_DERIVED_EMPTY(UIJoystickParamAdjust, UITuningPanelBase)
    std::string TypeName() const override { return "UIJoystickParamAdjust"; }

    void ValueAdd_Move(std::int32_t _iIndex);
    void ValueCut_Move(std::int32_t _iIndex);
    void ValueAdd_Handle(std::int32_t _iIndex);
    void ValueCut_Handle(std::int32_t _iIndex);
    // Even: A, B or C down; odd: up (0/1 A, 2/3 B, 4/5 C).
    void Dynamacal_JoySpeed_ABC(std::int32_t _iIndex);
    // 0: narrower, 1: wider; never below tuning_limits::kMinJoyWidth.
    void Dynamacial_JoyWidth(std::int32_t _iIndex);
    // 0: the dynamic speed switch, 1: the mask switch.
    void Dynamacal_JoySpeedUse(std::int32_t _iIndex);

protected:
    void Awake() override;
    std::vector<std::string> ValueTexts() const override;

private:
    // The dynamic values of the loaded save (the width only when the save holds one).
    void ReadSavedDynamicValues();
    void AnnounceMove();
    void AnnounceSlash();
    void EventCallJoyDynamicalChange();
};
