// Developer panel: the follow camera's height, distance, look height and field of view, stepped by
// buttons and handed to the camera rig, the camera and the save (once it has loaded). The field of
// view stays within [1, 179] and the distance positive, so the camera always shows the scene.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "screens/dev/UITuningPanelBase.h"

#include <cstdint>
#include <string>
#include <vector>

class UICameraParamAdjustment : public UITuningPanelBase {
public:
    float hight = 0.0f;
    float distance = 0.0f;
    float fLookAtHeightOfPlayer = 0.0f;
    float fov = 60.0f;

    SB_COMPONENT_DERIVED_EMPTY(UICameraParamAdjustment, UITuningPanelBase)
    std::string TypeName() const override { return "UICameraParamAdjustment"; }

    void ValueAdd(std::int32_t _iIndex);
    void ValueCut(std::int32_t _iIndex);

protected:
    void Awake() override;
    std::vector<std::string> ValueTexts() const override;

private:
    void Step(std::int32_t _iIndex, float _fSign);
};
