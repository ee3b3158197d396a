// Developer panel: the main character's auto-aim ranges and angles, shown as its aim-range display
// while the show toggle is on; the steps change nothing while it is off.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "screens/dev/UITuningPanelBase.h"

#include <cstdint>
#include <string>
#include <vector>

class UIAimingRangeDisplayAdjust : public UITuningPanelBase {
public:
    engine::Ref<engine::Toggle> kShowToggle;  // shows the aim range
    bool bRenderAimRange = false;
    float fRLongForAutoAim_2 = 0.0f;
    float fRShortForAutoAim_2 = 0.0f;
    float fEureAngleHalfOfXZ = 0.0f;
    float fEureAngleHalfOfYZ = 0.0f;
    float fZDltForAimCheckAdd2PlayerPostion = 0.0f;

    SB_COMPONENT_DERIVED(UIAimingRangeDisplayAdjust, UITuningPanelBase, kShowToggle)
    std::string TypeName() const override { return "UIAimingRangeDisplayAdjust"; }

    void ValueAdd(std::int32_t _iIndex);
    void ValueCut(std::int32_t _iIndex);
    // The toggle's call: takes its state and announces.
    void OpenAimingRange(bool _bShow);

protected:
    void Awake() override;
    std::vector<std::string> ValueTexts() const override;

private:
    void Step(std::int32_t _iIndex, float _fStep);
    void Announce();
};
