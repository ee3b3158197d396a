/*
 * Finds shake presets by linear scan; the pointer handed out points into shakeDatas and lasts only
 * while that vector is unchanged.
 */
#include "game/player/camera/CameraShake.h"

void CameraShake::Awake() {
    if (!sInstance) {
        sInstance = engine::Ref<CameraShake>(this);
    }
}

const ShakeData* CameraShake::GetShakeData(PublicConstTypes::CAMERA_SHAKE_TYPE _eType) const {
    for (const ShakeData& data : shakeDatas) {
        if (data.nAME == _eType) {
            return &data;
        }
    }
    return nullptr;
}
