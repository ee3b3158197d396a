/*
 * Steps a working copy of four camera values and broadcasts all of them after each step. Awake
 * reads them from two separate camera objects; if one is missing, its values keep their initial
 * state.
 */
#include "screens/dev/UICameraParamAdjustment.h"

#include "core/data/TuningLimits.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "game/player/camera/CameraFollowControler.h"
#include "game/player/camera/CameraFollowingCenter.h"
#include "screens/dev/TuningPanelParts.h"

void UICameraParamAdjustment::Awake() {
    if (const CameraFollowingCenter* rig = CameraFollowingCenter::kInstance()) {
        hight = rig->hight;
        distance = rig->distance;
        fLookAtHeightOfPlayer = rig->fLookAtHeightOfPlayer;
    }
    if (const CameraFollowControler* camera = CameraFollowControler::kInstance()) {
        fov = camera->fov;
    }
    RegisterValueSteps(this);
}

// The order has to match the indices in Step.
std::vector<std::string> UICameraParamAdjustment::ValueTexts() const {
    using tuning_panel::NumberText;
    return {NumberText(hight), NumberText(distance), NumberText(fLookAtHeightOfPlayer), NumberText(fov)};
}

void UICameraParamAdjustment::ValueAdd(std::int32_t _iIndex) {
    Step(_iIndex, 1.0f);
}

void UICameraParamAdjustment::ValueCut(std::int32_t _iIndex) {
    Step(_iIndex, -1.0f);
}

// The sign scales each value's own increment, so one step down at index 2 subtracts 0.02.
void UICameraParamAdjustment::Step(std::int32_t _iIndex, float _fSign) {
    switch (_iIndex) {
        case 0:
            hight += 0.1f * _fSign;
            break;
        case 1:
            // The limited result is stored back, so the label, the event and the next step all
            // start from it.
            distance = tuning_limits::CameraDistance(distance + 0.1f * _fSign);
            break;
        case 2:
            fLookAtHeightOfPlayer += 0.02f * _fSign;
            break;
        case 3:
            fov = tuning_limits::CameraFov(fov + _fSign);
            break;
        default:
            break;
    }
    WriteValueText();
    // An unknown index changes nothing but still sends the current values.
    EventManager::Call(EventDefine::E_CameraAdjustment(hight, distance, fLookAtHeightOfPlayer, fov));
}
