/*
 * Edits three groups of joystick numbers: the sideways thresholds (indices 1 and 2), the slash
 * limits (3 to 8) and the dynamic speed, mask and width, which have their own index schemes. Awake
 * fills them from the tuning values and then lets the loaded save replace the dynamic group. Each
 * button changes the panel's copy, and the group's announcing method rewrites the texts and sends
 * that group in one event. The limits are applied in the step methods, before anything is sent.
 */
#include "screens/dev/UIJoystickParamAdjust.h"

#include "core/data/SaveLoadData.h"
#include "core/data/TuningLimits.h"
#include "core/data/TuningValues.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Messages.h"
#include "screens/dev/TuningPanelParts.h"

#include <algorithm>

using namespace EventDefine;

void UIJoystickParamAdjust::Awake() {
    // The tuning values come first as a full set of defaults, because the save supplies only the
    // dynamic group and perhaps no width.
    const PublicConst& tuning = TuningValues();
    fMoveXStartLeft = tuning.cfMoveXStartLeft;
    fMoveXStartRight = tuning.cfMoveXStartRight;
    fSlashHoldTimeLenMax = tuning.cfSlashHoldTimeLenMax;
    fSlashHoldTimeLenMin = tuning.cfSlashHoldTimeLenMin;
    fSlashAbsDistancePixMin = tuning.cfSlashAbsDistancePixMin;
    fHoldSlashCountTimeSingleDrag = tuning.cfHoldSlashCountTimeSingleDrag;
    fSlashAbsDistancePixMinForHoldScreenCheck = tuning.cfSlashAbsDistancePixMinForHoldScreenCheck;
    fSlashAbsAngleForHoldSlash = tuning.cfSlashAbsAngleForHoldSlash;
    bUseDynamicJoySpeed = tuning.bJoyUseDynamicalSpeedRule;
    fUseDynamicJoySpeedA = tuning.fJoySpeedControler_A;
    fUseDynamicJoySpeedB = tuning.fJoySpeedControler_B;
    fUseDynamicJoySpeedC = tuning.fJoySpeedControler_C;
    bUseDynamicJoyMask = tuning.bUseJoyControlerMask;
    fUseDynamicJoyWidth = tuning.fUseDynamicJoyWidth;
    // Opened after the load (it is made when first shown): the save's values are already there.
    if (const SaveLoadData* save = SaveLoadData::kInstance; save && save->LoadFinished()) {
        ReadSavedDynamicValues();
    }
    // Covers a panel made before the load has finished. The texts must be rewritten here, since no
    // button press follows to do it.
    AddRegeistID<E_LoadDataFinished>([this](E_LoadDataFinished) {
        ReadSavedDynamicValues();
        WriteValueText();
    });
    using tuning_panel::RegisterSteps;
    RegisterSteps(
        this, "ValueAdd_Move", "ValueCut_Move", [this](std::int32_t i) { ValueAdd_Move(i); },
        [this](std::int32_t i) { ValueCut_Move(i); });
    RegisterSteps(
        this, "ValueAdd_Handle", "ValueCut_Handle", [this](std::int32_t i) { ValueAdd_Handle(i); },
        [this](std::int32_t i) { ValueCut_Handle(i); });
    // Registers a message that has a single method instead of an add and cut pair. The method
    // pointer is captured by value, so it remains valid after Awake returns.
    const auto one = [this](const char* name, void (UIJoystickParamAdjust::*step)(std::int32_t)) {
        engine::Messages::Register(this, name,
                                   [this, step](const engine::Message& m) { (this->*step)(m.intParameter); });
    };
    one("Dynamacal_JoySpeed_ABC", &UIJoystickParamAdjust::Dynamacal_JoySpeed_ABC);
    one("Dynamacial_JoyWidth", &UIJoystickParamAdjust::Dynamacial_JoyWidth);
    one("Dynamacal_JoySpeedUse", &UIJoystickParamAdjust::Dynamacal_JoySpeedUse);
}

// Without a save record it leaves the values as they are, so those from the tuning values stay in
// use.
void UIJoystickParamAdjust::ReadSavedDynamicValues() {
    const SaveLoadData* save = SaveLoadData::kInstance;
    if (!save || !save->MyGameSaveData()) {
        return;
    }
    const cGameSaveData& s = *save->MyGameSaveData();
    bUseDynamicJoySpeed = s.bJoyUseDynamicalSpeedRule;
    fUseDynamicJoySpeedA = s.fJoySpeedControler_A;
    fUseDynamicJoySpeedB = s.fJoySpeedControler_B;
    fUseDynamicJoySpeedC = s.fJoySpeedControler_C;
    bUseDynamicJoyMask = s.bUseJoyControlerMask;
    // A width of zero or less counts as not saved: a stored 0 keeps the width already taken from
    // the tuning values.
    if (s.fUseDynamicJoyWidth > 0.0f) {
        fUseDynamicJoyWidth = s.fUseDynamicJoyWidth;
    }
}

// The first eight entries follow step indices 1 to 8, and the dynamic group comes after them. The
// texts carry no names, so a value moved in this list would appear in another one's place.
std::vector<std::string> UIJoystickParamAdjust::ValueTexts() const {
    using tuning_panel::NumberText;
    return {NumberText(fMoveXStartLeft),
            NumberText(fMoveXStartRight),
            NumberText(fSlashHoldTimeLenMax),
            NumberText(fSlashHoldTimeLenMin),
            NumberText(fSlashAbsDistancePixMin),
            NumberText(fHoldSlashCountTimeSingleDrag),
            NumberText(fSlashAbsDistancePixMinForHoldScreenCheck),
            NumberText(fSlashAbsAngleForHoldSlash),
            NumberText(bUseDynamicJoySpeed),
            NumberText(fUseDynamicJoySpeedA),
            NumberText(fUseDynamicJoySpeedB),
            NumberText(fUseDynamicJoySpeedC),
            NumberText(bUseDynamicJoyMask),
            NumberText(fUseDynamicJoyWidth)};
}

// Neither threshold has a bound here, so repeated presses can carry one through zero. An unknown
// index still announces the unchanged pair.
void UIJoystickParamAdjust::ValueAdd_Move(std::int32_t _iIndex) {
    if (_iIndex == 1) {
        fMoveXStartLeft += 0.05f;
    } else if (_iIndex == 2) {
        fMoveXStartRight += 0.05f;
    }
    AnnounceMove();
}

void UIJoystickParamAdjust::ValueCut_Move(std::int32_t _iIndex) {
    if (_iIndex == 1) {
        fMoveXStartLeft -= 0.05f;
    } else if (_iIndex == 2) {
        fMoveXStartRight -= 0.05f;
    }
    AnnounceMove();
}

// Indices continue after the two of the move group, so 1 and 2 fall to the default here. The
// upward steps have no ceiling except the shortest hold.
void UIJoystickParamAdjust::ValueAdd_Handle(std::int32_t _iIndex) {
    switch (_iIndex) {
        case 3:
            fSlashHoldTimeLenMax += 0.01f;
            break;
        case 4:
            // The shortest hold may reach the longest but not pass it: 0.1995 with a longest of
            // 0.2 gives 0.2, not 0.2005.
            fSlashHoldTimeLenMin = std::min(fSlashHoldTimeLenMin + 0.001f, fSlashHoldTimeLenMax);
            break;
        case 5:
            fSlashAbsDistancePixMin += 10.0f;
            break;
        case 6:
            fHoldSlashCountTimeSingleDrag += 0.01f;
            break;
        case 7:
            fSlashAbsDistancePixMinForHoldScreenCheck += 10.0f;
            break;
        // The tuning value behind this angle also caps the click distance in
        // UIClickHoldParaterAdjust.
        case 8:
            fSlashAbsAngleForHoldSlash += 1.0f;
            break;
        default:
            break;
    }
    AnnounceSlash();
}

void UIJoystickParamAdjust::ValueCut_Handle(std::int32_t _iIndex) {
    switch (_iIndex) {
        case 3:
            // The mirror of the cap in ValueAdd_Handle: the longest hold stops at the shortest, so
            // 0.205 with a shortest of 0.2 becomes 0.2.
            fSlashHoldTimeLenMax = std::max(fSlashHoldTimeLenMax - 0.01f, fSlashHoldTimeLenMin);
            break;
        case 4:
            fSlashHoldTimeLenMin = std::max(fSlashHoldTimeLenMin - 0.001f, 0.0f);
            break;
        case 5:
            // Distances end at zero rather than going negative: 5 minus 10 gives 0.
            fSlashAbsDistancePixMin = std::max(fSlashAbsDistancePixMin - 10.0f, 0.0f);
            break;
        case 6:
            // Unlike the distances, this time stays positive, with one step as its floor: 0.015
            // goes to 0.01 instead of 0.005.
            fHoldSlashCountTimeSingleDrag = std::max(fHoldSlashCountTimeSingleDrag - 0.01f, 0.01f);
            break;
        case 7:
            fSlashAbsDistancePixMinForHoldScreenCheck =
                std::max(fSlashAbsDistancePixMinForHoldScreenCheck - 10.0f, 0.0f);
            break;
        case 8:
            fSlashAbsAngleForHoldSlash -= 1.0f;
            break;
        default:
            break;
    }
    AnnounceSlash();
}

void UIJoystickParamAdjust::Dynamacal_JoySpeed_ABC(std::int32_t _iIndex) {
    // The parity gives the direction and the pair gives the value: index 3 is odd, so B rises by
    // 0.05, and index 4 is even, so C falls by 0.05. For an index outside 0 to 5 the step is
    // computed but not used.
    const float step = _iIndex % 2 == 0 ? -0.05f : 0.05f;
    switch (_iIndex) {
        case 0:
        case 1:
            fUseDynamicJoySpeedA += step;
            break;
        case 2:
        case 3:
            fUseDynamicJoySpeedB += step;
            break;
        case 4:
        case 5:
            fUseDynamicJoySpeedC += step;
            break;
        default:
            break;
    }
    EventCallJoyDynamicalChange();
}

void UIJoystickParamAdjust::Dynamacial_JoyWidth(std::int32_t _iIndex) {
    if (_iIndex == 0) {
        fUseDynamicJoyWidth -= 5.0f;
    } else if (_iIndex == 1) {
        fUseDynamicJoyWidth += 5.0f;
    }
    // The limit is applied after either step and even for an unknown index, so a width that came
    // in too small is corrected by the first press. At the minimum, pressing narrower leaves the
    // width where it was.
    fUseDynamicJoyWidth = tuning_limits::JoyWidth(fUseDynamicJoyWidth);
    EventCallJoyDynamicalChange();
}

// Switching off the dynamic speed keeps A, B and C, which are still shown and sent, so switching
// it on again brings back the same numbers.
void UIJoystickParamAdjust::Dynamacal_JoySpeedUse(std::int32_t _iIndex) {
    if (_iIndex == 0) {
        bUseDynamicJoySpeed = !bUseDynamicJoySpeed;
    } else if (_iIndex == 1) {
        bUseDynamicJoyMask = !bUseDynamicJoyMask;
    }
    EventCallJoyDynamicalChange();
}

// Sends both thresholds even when one changed, so a receiver gets a complete pair.
void UIJoystickParamAdjust::AnnounceMove() {
    WriteValueText();
    EventManager::Call(E_MainPlayerXJoyAddjustment(fMoveXStartLeft, fMoveXStartRight));
}

// The six arguments are all floats matched by position, so the compiler would accept two in the
// wrong order. Keep them in step with the event's constructor.
void UIJoystickParamAdjust::AnnounceSlash() {
    WriteValueText();
    EventManager::Call(E_SlashScreenParemeterAddjustment(
        fSlashHoldTimeLenMax, fSlashHoldTimeLenMin, fSlashAbsDistancePixMin, fHoldSlashCountTimeSingleDrag,
        fSlashAbsDistancePixMinForHoldScreenCheck, fSlashAbsAngleForHoldSlash));
}

// Shared by the speed, width and switch buttons, so each press sends all six dynamic values. The
// arguments mix bool and float, which convert to each other silently, so the order needs the same
// care as in AnnounceSlash.
void UIJoystickParamAdjust::EventCallJoyDynamicalChange() {
    WriteValueText();
    EventManager::Call(E_JoyDynamicalSpeedDebug(bUseDynamicJoySpeed, fUseDynamicJoySpeedA,
                                                fUseDynamicJoySpeedB, fUseDynamicJoySpeedC,
                                                bUseDynamicJoyMask, fUseDynamicJoyWidth));
}
