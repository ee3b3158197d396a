// Tweens and shakes of a transform's position, rotation and scale. Each is bound to the transform: it
// dies with its object, and DOKill(transform) kills it.
#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class RotateMode {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // through the euler angles, so a turn may go past 360 degrees
};

// snapping rounds every written coordinate to a whole number.
Tween DOMove(Transform* t, const Vec3& to, float duration, bool snapping = false);
Tween DOMoveX(Transform* t, float to, float duration, bool snapping = false);
Tween DOMoveY(Transform* t, float to, float duration, bool snapping = false);
Tween DOMoveZ(Transform* t, float to, float duration, bool snapping = false);
Tween DOLocalMove(Transform* t, const Vec3& to, float duration, bool snapping = false);
Tween DOLocalMoveX(Transform* t, float to, float duration, bool snapping = false);
Tween DOLocalMoveY(Transform* t, float to, float duration, bool snapping = false);
Tween DOLocalMoveZ(Transform* t, float to, float duration, bool snapping = false);
// Euler degrees; relative tweens turn by the angles given, through the euler angles.
Tween DORotate(Transform* t, const Vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, const Vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
// Local scale.
Tween DOScale(Transform* t, const Vec3& to, float duration);
Tween DOScale(Transform* t, float to, float duration);

// Shakes about where the transform is when they start, and end there. Position and scale shakes act on
// local values; rotation shakes turn the local rotation by euler offsets in degrees.
Tween DOShakePosition(Transform* t, float duration, const Vec3& strength, int vibrato = 10,
                      float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween DOShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, const Vec3& strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, const Vec3& strength, int vibrato = 10,
                   float randomness = 90, bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);

}  // namespace engine
