// Base of the developer tuning panels: the value labels, written when the panel is shown and after
// every step, and the usual pair of step messages ("ValueAdd", "ValueCut") carrying the number's index.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "screens/dev/TuningPanelParts.h"

#include <cstdint>
#include <string>
#include <vector>

class UITuningPanelBase : public EventIDDestroierAndRecorder {
public:
    std::vector<engine::Ref<engine::Text>> kValueTexts;  // one label per number, in the panel's order

    SB_COMPONENT(UITuningPanelBase, kValueTexts)

    void WriteValueText();

protected:
    void OnEnable() override;
    // Registers "ValueAdd" and "ValueCut" to the panel's own steps (panels with other step names
    // register their own).
    template <class Panel>
    static void RegisterValueSteps(Panel* _kPanel) {
        tuning_panel::RegisterSteps(
            _kPanel, "ValueAdd", "ValueCut", [_kPanel](std::int32_t i) { _kPanel->ValueAdd(i); },
            [_kPanel](std::int32_t i) { _kPanel->ValueCut(i); });
    }
    // The numbers as the labels show them, in label order.
    virtual std::vector<std::string> ValueTexts() const = 0;
};
