// Developer panel: the tap-and-hold limits of the touch input (longest and shortest hold, farthest
// drift of a tap), stepped by buttons and handed to the global tuning values.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <vector>

class UIClickHoldParaterAdjust : public EventIDDestroierAndRecorder {
public:
    std::vector<engine::Ref<engine::Text>> kValueTexts;  // one label per number, in index order 1..3
    float fClickHoldTimeLenMax = 0.0f;
    float fClickHoldTimeLenMin = 0.0f;
    float fAbsClickDistanceMax = 0.0f;

    SB_COMPONENT(UIClickHoldParaterAdjust, kValueTexts)
    std::string TypeName() const override { return "UIClickHoldParaterAdjust"; }

    void ValueAdd(std::int32_t _iIndex);
    void ValueCut(std::int32_t _iIndex);
    void WriteValueText();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Announce();
};
