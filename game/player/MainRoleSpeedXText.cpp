/*
 * Lets a held pointer drag the object along X for testing. Bus events open and close
 * playerXOpenKey; while it is open, Update follows the pointer and publishes the remaining offset
 * in TestManager's static switches. Bullet time closes the key, and a counter run from Update
 * opens it again shortly before the end.
 */
#include "game/player/MainRoleSpeedXText.h"

#include "core/data/TuningValues.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventDefineProgress.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/player/TestManager.h"

#include <cmath>

namespace {
// Steering returns this long before the bullet time's end.
constexpr float kBulletTimeEarlyOpen = 0.02f;
}  // namespace

void MainRoleSpeedXText::Awake() {
    using namespace EventDefine;
    // The level's checkpoint-start choice does not block this opening yet: the level-table manager that
    // knows of it is not in the game.
    AddRegeistID<E_MainPlayerStartSelectWeapon>(
        [this](E_MainPlayerStartSelectWeapon) { playerXOpenKey = true; });
    AddRegeistID<E_SelectPowerUp>([this](E_SelectPowerUp) { playerXOpenKey = true; });
    AddRegeistID<E_ChoiceStartCheckLevelFinish>(
        [this](E_ChoiceStartCheckLevelFinish) { playerXOpenKey = true; });
    AddRegeistID<E_LevelUpInStage>([this](E_LevelUpInStage) { playerXOpenKey = false; });
    AddRegeistID<E_GameFinishDisplayEvent>([this](E_GameFinishDisplayEvent) { playerXOpenKey = false; });
    AddRegeistID<E_MainPlayerDie>([this](E_MainPlayerDie) { playerXOpenKey = false; });
    AddRegeistID<E_ChapterFinish>([this](E_ChapterFinish) { playerXOpenKey = false; });
    AddRegeistID<E_MainPlayerStopOrResume>([this](E_MainPlayerStopOrResume e) { playerXOpenKey = !e.bStop; });
    AddRegeistID<E_BulletTimeTriggered>([this](E_BulletTimeTriggered e) {
        fBulletTimeCounter = 0.0f;
        bBulletTimeEnter = e.bEnter;
        if (e.bEnter) {
            playerXOpenKey = false;
            // Following stops while the key is closed, so the last offset would otherwise stay
            // published all through bullet time.
            TestManager::TEST_MOVE_FOR_MC = 0.0f;
        }
    });
}

void MainRoleSpeedXText::Start() {
    kMainCamera = engine::Camera::Main();
}

void MainRoleSpeedXText::OnDestroy() {
    EventIDDestroierAndRecorder::OnDestroy();
    // These are statics that outlive the object; left set, they would carry the mode into the next
    // scene.
    TestManager::TESTKEY = false;
    TestManager::TEST_MOVE_FOR_MC = 0.0f;
}

void MainRoleSpeedXText::Update() {
    // Copied every frame, before the early return, so switching TestKey off is published too.
    TestManager::TESTKEY = TestKey;
    if (!TestKey) {
        return;
    }
    if (playerXOpenKey) {
        OnLoopFollowPointer();
    }
    OnLoopBulletTimeCounter();
}

void MainRoleSpeedXText::OnLoopFollowPointer() {
    const engine::UiSystem& ui = engine::UiSystem::Get();
    const engine::Vec2 pointer = ui.PointerPosition();
    if (ui.PointerWentDownThisFrame()) {
        fPressX = pointer.x;
        bSlidFarEnough = false;
    }
    if (!ui.PointerIsDown()) {
        TestManager::TEST_MOVE_FOR_MC = 0.0f;
        return;
    }
    // Once set, the flag holds until the next press, so sliding back does not stop the follow.
    // From a press at 100 with minSlide 50, 150 is not enough and 151 is.
    if (std::fabs(pointer.x - fPressX) > minSlide) {
        bSlidFarEnough = true;
    }
    if (!kMainCamera) {
        kMainCamera = engine::Camera::Main();
    }
    const engine::Camera* camera = kMainCamera.Get();
    if (!bSlidFarEnough || !camera) {
        TestManager::TEST_MOVE_FOR_MC = 0.0f;
        return;
    }
    engine::Transform* t = transform();
    engine::Vec3 position = t->Position();
    // The pointer at the object's depth in front of the camera.
    const float depth = camera->WorldToScreenPoint(position).z;
    vPointerPoint = camera->ScreenToWorldPoint({pointer.x, pointer.y, depth});
    const float targetX = engine::math::Clamp(vPointerPoint.x, -maxFollowDistance, maxFollowDistance);
    // The share grows with the frame time: at sensitivity 6 and a frame of 0.02 it is 0.12, so
    // from x 0 toward 3 the object moves to 0.36.
    position.x = engine::math::Lerp(position.x, targetX, followSensitivity * engine::Time::DeltaTime());
    t->SetPosition(position);
    // What is left after this frame's move, negative while the target lies at larger x: 0.36 - 3
    // gives -2.64.
    TestManager::TEST_MOVE_FOR_MC = position.x - targetX;
}

void MainRoleSpeedXText::OnLoopBulletTimeCounter() {
    // Counting ends as soon as steering is open, whether this counter or another event opened it.
    if (!bBulletTimeEnter || playerXOpenKey) {
        return;
    }
    fBulletTimeCounter += engine::Time::DeltaTime();
    // With a bullet time of 1.0, steering returns on the first frame past 0.98.
    if (fBulletTimeCounter > TuningValues().cfBulletTimeLen - kBulletTimeEarlyOpen) {
        playerXOpenKey = true;
    }
}
