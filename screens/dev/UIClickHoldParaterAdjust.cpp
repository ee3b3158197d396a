/*
 * Copies three touch limits out of the global tuning values in Awake, then lets buttons with
 * indices 1 to 3 step the panel's own copies up or down. The bounds are applied inside each step.
 * Both step methods end in Announce, which rewrites the texts and then sends all three numbers in
 * one event, so the tuning values are read here but not written directly.
 */
#include "screens/dev/UIClickHoldParaterAdjust.h"

#include "core/data/TuningValues.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "screens/dev/TuningPanelParts.h"

#include <algorithm>

void UIClickHoldParaterAdjust::Awake() {
    const PublicConst& tuning = TuningValues();
    fClickHoldTimeLenMax = tuning.fClickHoldTimeLenMax;
    fClickHoldTimeLenMin = tuning.fClickHoldTimeLenMin;
    fAbsClickDistanceMax = tuning.fAbsClickDistanceMax;
    RegisterValueSteps(this);
}

// The order matches step indices 1 to 3, so a new value needs the same place in both.
std::vector<std::string> UIClickHoldParaterAdjust::ValueTexts() const {
    using tuning_panel::NumberText;
    return {NumberText(fClickHoldTimeLenMax), NumberText(fClickHoldTimeLenMin),
            NumberText(fAbsClickDistanceMax)};
}

void UIClickHoldParaterAdjust::ValueAdd(std::int32_t _iIndex) {
    switch (_iIndex) {
        case 1:
            fClickHoldTimeLenMax += 0.01f;
            break;
        case 2:
            fClickHoldTimeLenMin += 0.005f;
            break;
        case 3:
            // The cap is read from the tuning values at each press, so a changed hold-slash angle
            // applies at once.
            fAbsClickDistanceMax =
                std::min(fAbsClickDistanceMax + 1.0f, TuningValues().cfSlashAbsAngleForHoldSlash);
            break;
        default:
            break;
    }
    Announce();
}

void UIClickHoldParaterAdjust::ValueCut(std::int32_t _iIndex) {
    switch (_iIndex) {
        case 1:
            // The longest hold stops at the shortest one: with 0.205 and 0.2, a press gives 0.2
            // rather than 0.195.
            fClickHoldTimeLenMax = std::max(fClickHoldTimeLenMax - 0.01f, fClickHoldTimeLenMin);
            break;
        case 2:
            fClickHoldTimeLenMin -= 0.005f;
            // Zero is refused, so the smallest hold left is one step: 0.005 minus 0.005 goes back
            // to 0.005.
            if (fClickHoldTimeLenMin <= 0.0f) {
                fClickHoldTimeLenMin = 0.005f;
            }
            break;
        case 3:
            fAbsClickDistanceMax -= 1.0f;
            if (fAbsClickDistanceMax <= 0.0f) {
                fAbsClickDistanceMax = 1.0f;
            }
            break;
        default:
            break;
    }
    Announce();
}

void UIClickHoldParaterAdjust::Announce() {
    WriteValueText();
    EventManager::Call(EventDefine::E_ClickHoldParamterAdjustEvent(fClickHoldTimeLenMax, fClickHoldTimeLenMin,
                                                                   fAbsClickDistanceMax));
}
