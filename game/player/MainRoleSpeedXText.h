// Developer tool, the pointer-follow test mode: with TestKey set in the scene, a held pointer that slid far
// enough drags its object's X toward the pointer, and the class-wide TestManager switches tell the run
// state, joystick and camera that the mode is on. Steering is blocked while the level waits (level-up
// choices, stops, the end, death, bullet time) and allowed again when it goes on.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
}  // namespace engine

class MainRoleSpeedXText : public EventIDDestroierAndRecorder {
public:
    bool TestKey = false;            // the mode is on
    float minSlide = 50.0f;          // pixels the pointer must slide from its press before X follows
    float followSensitivity = 6.0f;  // share of the way to the pointer per second
    float maxFollowDistance = 5.0f;  // the pointer's world x is clamped to ±this

    bool PlayerXOpenKey() const { return playerXOpenKey; }
    bool BulletTimeEnter() const { return bBulletTimeEnter; }
    float BulletTimeCounter() const { return fBulletTimeCounter; }
    // The pointer's world point of the last follow.
    const engine::Vec3& PointerPoint() const { return vPointerPoint; }

    SB_COMPONENT(MainRoleSpeedXText, TestKey, minSlide, followSensitivity, maxFollowDistance)

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // The mode goes with its scene: the switches are cleared.
    void OnDestroy() override;

private:
    void OnLoopFollowPointer();
    void OnLoopBulletTimeCounter();

    engine::Ref<engine::Camera> kMainCamera;  // found at start
    engine::Vec3 vPointerPoint{0.0f};
    float fPressX = 0.0f;         // pointer x at the press
    bool bSlidFarEnough = false;  // the pointer moved past minSlide since the press
    bool playerXOpenKey = false;  // steering allowed
    float fBulletTimeCounter = 0.0f;
    bool bBulletTimeEnter = false;
};
