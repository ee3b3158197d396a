// Developer panel: the tap-and-hold limits of the touch input (longest and shortest hold, farthest
// drift of a tap), stepped by buttons and handed to the global tuning values.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "screens/dev/UITuningPanelBase.h"

#include <cstdint>
#include <string>
#include <vector>

class UIClickHoldParaterAdjust : public UITuningPanelBase {
public:
    float fClickHoldTimeLenMax = 0.0f;
    float fClickHoldTimeLenMin = 0.0f;
    float fAbsClickDistanceMax = 0.0f;

    SB_COMPONENT_DERIVED_EMPTY(UIClickHoldParaterAdjust, UITuningPanelBase)
    std::string TypeName() const override { return "UIClickHoldParaterAdjust"; }

    void ValueAdd(std::int32_t _iIndex);
    void ValueCut(std::int32_t _iIndex);

protected:
    void Awake() override;
    std::vector<std::string> ValueTexts() const override;

private:
    void Announce();
};
