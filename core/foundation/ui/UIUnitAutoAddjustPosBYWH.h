// Diagnostic: reports, when created, where a widget would move under the screen's aspect ratio. It moves
// nothing; the report is logged as errors so it stands out.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasScaler;
}

class UIUnitAutoAddjustPosBYWH : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasScaler> kMyRootCanvasScaler;
    SB_COMPONENT(UIUnitAutoAddjustPosBYWH, kMyRootCanvasScaler)

    std::string TypeName() const override { return "UIUnitAutoAddjustPosBYWH"; }

protected:
    void Awake() override;
};
