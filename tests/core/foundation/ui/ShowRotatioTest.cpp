/*
 * Checks that dragging on the lobby model turns it, and that drags starting elsewhere do not. The
 * fixture places a camera before a collider carrying UIShowRotatio and finds the model's screen
 * position. Drag then queues pointer input for coming frames, and the tests read the resulting yaw
 * and the last hit.
 */
#include "core/foundation/scene/CameraCharacterSpecial.h"
#include "core/foundation/ui/UIShowRotatio.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::PointerAction;
using engine::Vec2;

// The lobby's display: its camera five units in front of the model, looking at it.
class ShowRotatioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* cam = engine::GameObject::Create("CharacterCamera");
        cam->transform()->SetPosition({0, 0, -5});
        camera_ = cam->AddComponent<engine::Camera>();
        cam->AddComponent<CameraCharacterSpecial>();
        model_ = engine::GameObject::Create(UIShowRotatio::kModelColliderName);
        model_->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
        // Starts turned by 30 degrees so that the first test can see the rotation being reset.
        model_->transform()->SetLocalEulerAngles({0, 30, 0});
        turn_ = model_->AddComponent<UIShowRotatio>();
        rt_.Step(2);
        onModel_ = Vec2(camera_->WorldToScreenPoint({0, 0, 0}));
    }
    // Press at `at`, move sideways by `dx` pixels in one frame, hold a frame, release.
    void Drag(Vec2 at, float dx) {
        // The last argument is the number of frames to wait, so the events fall on frames 0, 1 and
        // 3 and five steps play them all.
        auto& ui = engine::UiSystem::Get();
        ui.QueuePointer(PointerAction::Down, at, 0);
        ui.QueuePointer(PointerAction::Move, at + Vec2{dx, 0}, 1);
        ui.QueuePointer(PointerAction::Up, at + Vec2{dx, 0}, 3);
        rt_.Step(5);
    }
    // Folds the angle into the range around zero, so a turn reads as -100 and not as 260.
    float Yaw() const { return engine::math::DeltaAngle(0, model_->transform()->EulerAngles().y); }

    engine::HeadlessRuntime rt_;
    engine::Camera* camera_ = nullptr;
    engine::GameObject* model_ = nullptr;
    UIShowRotatio* turn_ = nullptr;
    Vec2 onModel_{0, 0};
};

TEST_F(ShowRotatioTest, shouldStartFromAnUnturnedModelWithTheDisplayCamera) {
    EXPECT_EQ(turn_->characterSpecialCamera.Get(), camera_);
    EXPECT_NEAR(Yaw(), 0, 1e-3f) << "shown with its rotation reset";
    EXPECT_NEAR(turn_->x, 0, 1e-3f);
}

TEST_F(ShowRotatioTest, shouldTurnTheModelAgainstTheDragWhenThePressHitsIt) {
    Drag(onModel_, 10);
    EXPECT_EQ(turn_->hit.gameObject(), model_);
    // Ten pixels give -100 degrees, so one pixel is ten degrees the other way. The next drag of -5
    // pixels adds 50 to reach -50: turns accumulate.
    EXPECT_NEAR(Yaw(), -100, 1e-2f);
    Drag(onModel_, -5);
    EXPECT_NEAR(Yaw(), -50, 1e-2f);
}

TEST_F(ShowRotatioTest, shouldNotTurnForAPressThatMissesTheModel) {
    Drag({10, 10}, 40);
    EXPECT_EQ(turn_->hit.gameObject(), nullptr);
    EXPECT_NEAR(Yaw(), 0, 1e-3f);
}

TEST_F(ShowRotatioTest, shouldNotTurnForAnotherCollider) {
    // The ray still hits the same object, so hit is set, but the new name no longer matches and
    // nothing turns.
    model_->SetName("Pedestal");
    Drag(onModel_, 10);
    EXPECT_EQ(turn_->hit.gameObject(), model_);
    EXPECT_NEAR(Yaw(), 0, 1e-3f);
}

}  // namespace
