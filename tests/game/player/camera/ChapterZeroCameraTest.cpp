// Chapter 0 through the real frame loop on a fresh data directory: the chapter's camera rig takes the
// new save's offsets, its main camera becomes the scene's with the lobby character and UI cameras on its
// stack, and while the character runs the course the camera stays behind and above it, between the
// side walls, with the character in view.
#include "core/app/ClientApp.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/scene/CameraCharacterSpecial.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRenderData.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UiSystem.h"
#include "game/player/camera/CameraFollowControler.h"
#include "game/player/camera/CameraFollowingCenter.h"
#include "screens/UILoading.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Boots the real chapter once per test and then checks the camera against the running character
// frame by frame. The fixture prepares the save directory before the engine starts and shuts the
// engine down before the directory is given up. The test first waits for the character and the
// loading screen, then presses the start key, checks how the cameras are stacked, and finally
// steps the run while comparing camera and feet.
class ChapterZeroCamera : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        SaveDirFixture::SetUp();
        rt = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
        // A fatal assertion in a helper returns from the helper alone; this wrapper makes a failed
        // boot end SetUp too.
        ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(*rt));
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp failed, so the runtime may not exist yet.
        if (rt) {
            // The member itself would live until the fixture is destroyed, which is after the base
            // TearDown. Shutting down here stops the engine while its save directory is still in
            // place.
            rt->GetEngine().Shutdown();
        }
        SaveDirFixture::TearDown();
    }

    // Held by pointer because it has to be created after the base SetUp; a plain member would
    // start with the fixture's constructor.
    std::unique_ptr<engine::HeadlessRuntime> rt;
};

TEST_F(ChapterZeroCamera, shouldKeepTheCameraBehindAndAboveTheRunningCharacter) {
    CameraFollowingCenter* rig = CameraFollowingCenter::kInstance();
    ASSERT_NE(rig, nullptr);
    EXPECT_FLOAT_EQ(rig->hight, 4.5f) << "the new save's offsets, read although the save loaded earlier";
    EXPECT_FLOAT_EQ(rig->distance, 8.5f);
    EXPECT_FLOAT_EQ(rig->fLookAtHeightOfPlayer, 2.6f);

    // Having no character yet counts as not ready, so this wait also guarantees that the pointer
    // read below is not null.
    ASSERT_TRUE(StepUntil(*rt, 2.0,
                          [] { return CurrentCharacter() && CurrentCharacter()->MainPlayerReallyStarted; }));
    // The loading screen must exist and be switched off again before the start key is pressed.
    ASSERT_TRUE(
        StepUntil(*rt, 2.0, [] { return UILoading::Instance() && !UILoading::Instance()->SelfActived(); }));
    RoleBodyShellMain* hero = CurrentCharacter();
    ASSERT_NO_FATAL_FAILURE(PressTheStartKey(*rt, *hero));

    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->transform()->Parent(), rig->transform()) << "the chapter's own main camera";
    EXPECT_EQ(ClientApp::kInstance->kSceneMainCamera.Get(), camera);
    ASSERT_NE(camera->RenderData(), nullptr);
    const auto& stack = camera->RenderData()->CameraStack();
    // Fatal, since the next lines index both entries.
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0].Get(), CameraCharacterSpecial::kInstance()->MyCamera.Get());
    EXPECT_EQ(stack[1].Get(), UIFunctionManager::kInstance()->kUICamera.Get());
    // Being on the stack and being active are separate: the lobby camera keeps its entry while its
    // object is switched off.
    EXPECT_FALSE(CameraCharacterSpecial::kInstance()->gameObject()->ActiveSelf()) << "lobby only";

    const float startZ = hero->transform()->Position().z;
    // 90 frames are 1.5 seconds of running. The offsets are checked in each of them, so a single
    // late frame fails with its number.
    for (int f = 0; f < 90; ++f) {
        rt->Step();
        const engine::Vec3 feet = hero->transform()->Position();
        const engine::Vec3 at = camera->transform()->Position();
        ASSERT_NEAR(at.z, feet.z - 8.5f, 1e-3f) << "frame " << f;
        ASSERT_NEAR(at.y, feet.y + 4.5f, 1e-3f) << "frame " << f;
        ASSERT_NEAR(at.x, 0.0f, 1e-3f) << "frame " << f << ": midway between the walls in reach";
        // The point is 0.9 above the feet, on the character's body. A positive z means it lies in
        // front of the camera; x and y are shares of the view, so the bounds keep the character
        // away from the screen edges and out of the top of the picture.
        const engine::Vec3 view = camera->WorldToViewportPoint(feet + engine::Vec3{0, 0.9f, 0});
        ASSERT_GT(view.z, 0.0f) << "frame " << f;
        ASSERT_TRUE(view.x > 0.2f && view.x < 0.8f && view.y > 0.1f && view.y < 0.7f) << "frame " << f;
    }
    // Guards the loop above, which a character standing still would also pass: more than 10 units
    // in 1.5 seconds needs real running.
    EXPECT_GT(hero->transform()->Position().z, startZ + 10.0f) << "the character ran on";
}

}  // namespace
