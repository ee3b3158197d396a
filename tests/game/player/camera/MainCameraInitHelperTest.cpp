// The main camera's stack check: the lobby character camera, then the UI camera as an overlay (or the
// UI camera taken out and made a base camera again), looked at no more than twice a second, with each
// missing piece logged.
#include "core/foundation/scene/CameraCharacterSpecial.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRenderData.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/player/camera/MainCameraInitHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LogLevel;

// Checks how the helper on the main camera repairs that camera's stack. Build makes the pieces a
// test asks for and leaves the main camera inactive, so a test can set flags before Wake lets the
// helper start. Tests then disturb the stack by hand, step the runtime and read the result through
// Stack and the captured log. The log counts also show how many checks ran.
class CameraStack : public ::testing::Test {
protected:
    // The UI root with its camera and service, the lobby character camera, and the main camera whose
    // helper wakes last (inactive until `Wake`).
    void Build(bool withUi = true, bool withCharacterCamera = true, bool mainRenderData = true) {
        // The service is handed no reference to the camera; both merely sit under the same root.
        if (withUi) {
            engine::GameObject* root = engine::GameObject::Create("UIRoot");
            engine::GameObject* ui = engine::GameObject::Create("UICamera", root->transform());
            uiCamera = ui->AddComponent<engine::Camera>();
            uiData = ui->AddComponent<engine::CameraRenderData>();
            engine::GameObject::Create("UIFunctionManager", root->transform())
                ->AddComponent<UIFunctionManager>();
        }
        if (withCharacterCamera) {
            engine::GameObject* special = engine::GameObject::Create("CharacterCamera");
            characterCamera = special->AddComponent<engine::Camera>();
            special->AddComponent<CameraCharacterSpecial>();
        }
        main = engine::GameObject::Create("MainCamera");
        // Switched off before any component is added, so the helper does not wake inside
        // AddComponent but when Wake is called.
        main->SetActive(false);
        mainCamera = main->AddComponent<engine::Camera>();
        // Without render data mainData stays null, and Stack must not be called in such a test.
        if (mainRenderData) {
            mainData = main->AddComponent<engine::CameraRenderData>();
        }
        helper = main->AddComponent<MainCameraInitHelper>();
    }
    void Wake() { main->SetActive(true); }
    // Turns the stack's references into plain pointers, so that content and order can be compared
    // with one expected vector.
    std::vector<engine::Camera*> Stack() const {
        std::vector<engine::Camera*> out;
        for (const auto& c : mainData->CameraStack()) {
            out.push_back(c.Get());
        }
        return out;
    }
    // Matches by substring, so a short text also counts longer lines that contain it.
    std::size_t Lines(LogLevel level, const std::string& text) const {
        std::size_t n = 0;
        for (const auto& line : log.Lines()) {
            n += line.level == level && line.text.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    engine::HeadlessRuntime rt{1.0 / 60.0};
    // A member, so it records from before Build and also catches what is logged while objects
    // wake.
    engine::LogCapture log{false};
    engine::Camera* uiCamera = nullptr;
    engine::CameraRenderData* uiData = nullptr;
    engine::Camera* characterCamera = nullptr;
    engine::GameObject* main = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::CameraRenderData* mainData = nullptr;
    MainCameraInitHelper* helper = nullptr;
};

TEST_F(CameraStack, shouldStackTheLobbyCharacterCameraThenTheUiCameraAsAnOverlay) {
    Build();
    Wake();
    mainData->CameraStack().push_back(uiCamera);  // as authored: only the UI camera
    EXPECT_EQ(helper->kMyCamera.Get(), mainCamera);
    rt.Step();
    // Order matters as well as content: the UI camera was there first, yet it must end up behind
    // the character camera.
    EXPECT_EQ(Stack(), (std::vector<engine::Camera*>{characterCamera, uiCamera}));
    EXPECT_EQ(uiData->RenderType(), engine::CameraRenderType::Overlay);
    EXPECT_EQ(helper->kMyCameraStackData.Get(), mainData);
    EXPECT_EQ(Lines(LogLevel::Info, "Fix Camera finished~!"), 1u);

    // A stack of the right size is left alone; a wrong one waits for the next check half a second on.
    mainData->CameraStack().pop_back();
    // The first check ran in the step above, so at 0.3 seconds the next one is not due and the
    // stack stays short. The second 0.3 passes the half-second mark, and the UI camera is back.
    rt.RunFor(0.3);
    EXPECT_EQ(Stack().size(), 1u);
    rt.RunFor(0.3);
    EXPECT_EQ(Stack(), (std::vector<engine::Camera*>{characterCamera, uiCamera}));
    // Two repairs and two messages: the early part of the wait added none.
    EXPECT_EQ(Lines(LogLevel::Info, "Fix Camera finished~!"), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(CameraStack, shouldTakeTheUiCameraOutAndMakeItABaseCameraWhenItIsNotToBeStacked) {
    Build();
    // Set while the helper is still asleep, so its first check already sees it.
    helper->bAddUICamera2CameraStack = false;
    // Starts as an overlay so that the change back to a base camera can be observed.
    uiData->SetRenderType(engine::CameraRenderType::Overlay);
    Wake();
    // Two entries are one too many here, because with the flag off the character camera alone
    // makes up the full stack.
    mainData->CameraStack().push_back(uiCamera);
    mainData->CameraStack().push_back(characterCamera);
    rt.Step();
    EXPECT_EQ(Stack(), (std::vector<engine::Camera*>{characterCamera}));
    EXPECT_EQ(uiData->RenderType(), engine::CameraRenderType::Base);
}

TEST_F(CameraStack, shouldLogEachMissingPieceAndSkipIt) {
    Build(false, false);
    Wake();
    rt.Step();
    // Nothing could be added, yet the check runs to its end: both pieces are reported once and the
    // finishing message still appears.
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(Lines(LogLevel::Error, "找不到大厅角色相机"), 1u);
    EXPECT_EQ(Lines(LogLevel::Error, "找不到UIFunctionManager"), 1u);
    EXPECT_EQ(Lines(LogLevel::Info, "Fix Camera finished~!"), 1u);
}

TEST_F(CameraStack, shouldLogAMissingCameraOrRenderSettingsAtEveryCheckTwiceASecond) {
    Build(true, true, false);
    Wake();
    rt.RunFor(1.2);
    // The checks come at 0, 0.5 and 1 second; the fourth, at 1.5, lies beyond the 1.2 seconds run.
    EXPECT_EQ(Lines(LogLevel::Error, "OnDoAwake 找不到STACK数据"), 3u) << "at 0, 0.5 and 1 s";

    engine::GameObject* bare = engine::GameObject::Create("NoCamera");
    // This object is active from the start, so the helper wakes and logs within AddComponent.
    bare->AddComponent<MainCameraInitHelper>();
    // Counted before the next step on purpose: the text is also the beginning of the message
    // expected below and would then match that line too.
    EXPECT_EQ(Lines(LogLevel::Error, "OnDoAwake 找不到相机"), 1u);
    rt.Step();
    EXPECT_EQ(Lines(LogLevel::Error, "OnDoAwake 找不到相机1"), 1u);
}

}  // namespace
