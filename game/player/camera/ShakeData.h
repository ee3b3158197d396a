// One camera shake preset, authored in the list of CameraShake: which shake it is, whether it shakes
// the camera's position or its rotation, and how (duration, strength per axis, vibrato, randomness,
// snapping, fade-out, easing).
#pragma once

#include "core/data/types/PublicConstTypes.h"
#include "engine/math/Math.h"
#include "engine/reflect/Fields.h"
#include "engine/tween/Ease.h"

#include <cstdint>

class ShakeData {
public:
    PublicConstTypes::CAMERA_SHAKE_TYPE nAME = PublicConstTypes::CAMERA_SHAKE_TYPE::PLAYER_CLOSE_COMBAT_ONE;
    PublicConstTypes::SHAKE_TYPE tYPE = PublicConstTypes::SHAKE_TYPE::SHAKE_NONE;
    float shakeTime = 10.0f;           // seconds
    engine::Vec3 shakeTra{0, 0, 0};    // strength per axis (units, or degrees for a rotation shake)
    std::int32_t shakeFrequency = 10;  // vibrato
    float randomness = 90.0f;          // degrees
    bool snapping = false;             // whole units only
    bool fadeOut = true;
    engine::Ease easeType = engine::Ease::OutQuad;

    SB_RECORD(ShakeData, nAME, tYPE, shakeTime, shakeTra, shakeFrequency, randomness, snapping, fadeOut,
              easeType)
};
