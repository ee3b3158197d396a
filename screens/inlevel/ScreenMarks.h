// Screen marks over the scene (the lock icon, the reticle, the bullet-time circles): a mark is kept as a
// screen point, and its rectangle is placed so that its pivot sits there, whatever the canvas's scale.
#pragma once

#include "engine/math/Math.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

namespace screen_marks {

// The screen point of the mark's pivot.
engine::Vec2 ScreenPointOf(const engine::RectTransform* _kMark);
// Moves the mark so that its pivot lands on the screen point; nothing without a parent rectangle.
void PlaceAt(engine::RectTransform* _kMark, const engine::Vec2& _kScreen);
// The camera's screen point of a world point (depth dropped); the screen centre, in whole pixels,
// without a camera.
engine::Vec2 WorldToScreen(const engine::Camera* _kCamera, const engine::Vec3& _kWorld);
// The scene's main camera as the app knows it; null outside a scene with one.
engine::Camera* SceneCamera();

}  // namespace screen_marks
