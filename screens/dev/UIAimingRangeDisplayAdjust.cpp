/*
 * Keeps a working copy of the main character's auto-aim values, changes it by steps and sends the
 * whole set out in one event. Awake takes the starting values from the character, or leaves the
 * header's defaults when there is none. The toggle and the steps both end in Announce; nothing
 * here writes to the character directly.
 */
#include "screens/dev/UIAimingRangeDisplayAdjust.h"

#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Messages.h"
#include "game/player/RoleBodyShellMain.h"
#include "screens/dev/TuningPanelParts.h"

#include <algorithm>

void UIAimingRangeDisplayAdjust::Awake() {
    if (const RoleBodyShellMain* character = tuning_panel::MainCharacter()) {
        bRenderAimRange = character->bRenderAimRange;
        fRLongForAutoAim_2 = character->fRLongForAutoAim_2;
        fRShortForAutoAim_2 = character->fRShortForAutoAim_2;
        fEureAngleHalfOfXZ = character->fEureAngleHalfOfXZ;
        fEureAngleHalfOfYZ = character->fEureAngleHalfOfYZ;
        fZDltForAimCheckAdd2PlayerPostion = character->fZDltForAimCheckAdd2PlayerPostion;
    }
    RegisterValueSteps(this);
    // The toggle's authored call carries no state: the toggle is read.
    engine::Messages::Register(this, "OpenAimingRange", [this](const engine::Message&) {
        OpenAimingRange(kShowToggle && kShowToggle->IsOn());
    });
}

// The order has to match the indices in Step: the fourth text, for example, belongs to case 3.
std::vector<std::string> UIAimingRangeDisplayAdjust::ValueTexts() const {
    using tuning_panel::NumberText;
    return {NumberText(fRLongForAutoAim_2), NumberText(fRShortForAutoAim_2), NumberText(fEureAngleHalfOfXZ),
            NumberText(fEureAngleHalfOfYZ), NumberText(fZDltForAimCheckAdd2PlayerPostion)};
}

// Switching off is announced as well, so listeners also receive the false state.
void UIAimingRangeDisplayAdjust::OpenAimingRange(bool _bShow) {
    bRenderAimRange = _bShow;
    Announce();
}

void UIAimingRangeDisplayAdjust::ValueAdd(std::int32_t _iIndex) {
    Step(_iIndex, 1.0f);
}

void UIAimingRangeDisplayAdjust::ValueCut(std::int32_t _iIndex) {
    Step(_iIndex, -1.0f);
}

void UIAimingRangeDisplayAdjust::Step(std::int32_t _iIndex, float _fStep) {
    // While the display is off, a step neither changes a value nor sends an event.
    if (!bRenderAimRange) {
        return;
    }
    switch (_iIndex) {
        case 0:
            fRLongForAutoAim_2 += _fStep;
            break;
        case 1:
            fRShortForAutoAim_2 += _fStep;
            break;
        case 2:
            fEureAngleHalfOfXZ += _fStep;
            break;
        case 3:
            fEureAngleHalfOfYZ += _fStep;
            break;
        case 4:
            fZDltForAimCheckAdd2PlayerPostion += _fStep;
            // Upward steps stop at zero: -0.5 plus 1 would be 0.5 and becomes 0. Downward steps
            // have no limit here.
            if (_fStep > 0.0f) {
                fZDltForAimCheckAdd2PlayerPostion = std::min(fZDltForAimCheckAdd2PlayerPostion, 0.0f);
            }
            break;
        default:
            break;
    }
    Announce();
}

void UIAimingRangeDisplayAdjust::Announce() {
    WriteValueText();
    // All values go out together, whichever one changed.
    EventManager::Call(EventDefine::E_MainRoleAimScallAdjustEvent(
        bRenderAimRange, fRLongForAutoAim_2, fRShortForAutoAim_2, fEureAngleHalfOfXZ, fEureAngleHalfOfYZ,
        fZDltForAimCheckAdd2PlayerPostion));
}
