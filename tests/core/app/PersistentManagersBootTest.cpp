// What the kept managers hold once the game has started as the executable starts it, on a fresh data
// directory, through the real frame loop.
#include "app/GameBoot.h"
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/data/GameIniUnitManager.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "core/foundation/scene/CameraCharacterSpecial.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRenderData.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/player/CharacterRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using engine::LogLevel;

// Boots the whole game for each test and leaves the frames to the test body, which decides with
// RunFor how far into the start-up it looks.
class BootedGame : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        SaveDirFixture::SetUp();
        // Comes after the base set-up, so the preferences are read again once the test's own
        // directory is in place and values held from an earlier test do not carry over.
        engine::Preferences::Reload();
        rt_ = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
        // Registered before the boot so that an early event cannot be missed. The callback
        // captures this, so it must be removed before the fixture goes.
        updateListener_ = EventManager::Register<EventDefine::E_UpdateGameFinished>(
            [this](EventDefine::E_UpdateGameFinished) { ++updatesFinished_; });
        // A failed boot ends the set-up here and the test body is skipped, but TearDown still
        // runs, so it has to cope with a game that was only partly prepared.
        ASSERT_TRUE(GameBoot::Prepare(rt_->GetEngine(), false));
    }
    void TearDown() override {
        // The engine shuts down and the runtime goes while the listener and the save directory
        // still exist; the directory is given up last, after everything that could use it.
        rt_->GetEngine().Shutdown();
        rt_.reset();
        EventManager::Remove(updateListener_);
        SaveDirFixture::TearDown();
    }
    // Level and whole text must both match, so a message logged twice gives 2 and fails a check
    // for exactly one.
    std::size_t LinesWith(LogLevel level, const std::string& text) const {
        return static_cast<std::size_t>(
            std::count_if(log_.Lines().begin(), log_.Lines().end(),
                          [&](const auto& l) { return l.level == level && l.text == text; }));
    }
    // The scene is asked of the root object, so a component on a nested child counts as kept when
    // its topmost parent lives in the persistent scene.
    static bool Kept(const engine::Component* c) {
        const engine::GameObject* root = c->transform()->Root()->gameObject();
        return root->GetScene() == &engine::Engine::Current().Scenes().PersistentScene();
    }

    // Declared before the runtime: it captures from before the boot begins and is destroyed after
    // the runtime.
    engine::LogCapture log_{false};
    std::unique_ptr<engine::HeadlessRuntime> rt_;
    std::uint64_t updateListener_ = 0;
    int updatesFinished_ = 0;
};

TEST_F(BootedGame, shouldLoadTheEnemyRecordsInTheKeptManagerWhenTheUpdatingStateEnds) {
    // One second is enough for the lobby to exist but ends before the save is asked for, which
    // leaves the manager made but unread.
    rt_->RunFor(1.0);
    GameIniUnitManager* manager = GameIniUnitManager::kInstance;
    ASSERT_NE(manager, nullptr) << "made with the lobby scene";
    EXPECT_TRUE(Kept(manager));
    EXPECT_FALSE(manager->Inited) << "nothing is read before the updating state ends";
    EXPECT_EQ(updatesFinished_, 0);

    rt_->RunFor(4.0);  // the save loads, updating ends, and a new save enters chapter 0
    ASSERT_EQ(updatesFinished_, 1);
    ASSERT_NE(GameSceneManager::kInstance, nullptr);
    EXPECT_EQ(GameSceneManager::kInstance->CurrentSceneIndex, 3);
    // Comparing with the pointer taken earlier catches a manager that was destroyed and made anew
    // by the scene load, which a null check would miss.
    ASSERT_EQ(GameIniUnitManager::kInstance, manager) << "kept across the scene load";
    // Inited tells that reading has ended, not that records were found: it is true here although
    // the list is empty.
    EXPECT_TRUE(manager->Inited);
    ASSERT_NE(manager->MyEnemyIni, nullptr);
    EXPECT_TRUE(manager->MyEnemyIni->ContentsAllList.empty()) << "the shipped holder's list is empty";
    EXPECT_EQ(LinesWith(LogLevel::Info, "加载 LoadEnemyIniUnitsFromResources 完成 :0"), 1u);
    EXPECT_EQ(LinesWith(LogLevel::Info, "GameIniUnitManager ini finished~!"), 1u);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

TEST_F(BootedGame, shouldGiveTheUiServiceTheUiCameraAsAnOverlayOfTheMainCamera) {
    rt_->RunFor(1.0);
    UIFunctionManager* ui = UIFunctionManager::kInstance();
    ASSERT_NE(ui, nullptr);
    engine::Camera* uiCamera = ui->kUICamera.Get();
    engine::CameraRenderData* settings = ui->UICameraAdditionalData.Get();
    ASSERT_NE(uiCamera, nullptr);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings, uiCamera->RenderData());
    // The two render types go together: the main camera is the base, and the overlay UI camera is
    // drawn through the base camera's stack.
    EXPECT_EQ(settings->RenderType(), engine::CameraRenderType::Overlay);
    engine::Camera* main = engine::Camera::Main();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->RenderData(), nullptr);
    EXPECT_EQ(main->RenderData()->RenderType(), engine::CameraRenderType::Base);
    // The lobby character camera first, the UI camera drawn over everything.
    ASSERT_EQ(main->RenderData()->CameraStack().size(), 2u);
    ASSERT_NE(CameraCharacterSpecial::kInstance(), nullptr);
    // The order in the stack matters, so each slot is checked by index; swapping the two cameras
    // would keep the size at 2 but fail here.
    EXPECT_EQ(main->RenderData()->CameraStack()[0].Get(),
              CameraCharacterSpecial::kInstance()->MyCamera.Get());
    EXPECT_EQ(main->RenderData()->CameraStack()[1].Get(), uiCamera);
    EXPECT_EQ(ClientApp::kInstance->kSceneMainCamera.Get(), main);
}

TEST_F(BootedGame, shouldLetTheShellReadTheStartedCharactersPosition) {
    rt_->RunFor(1.0);
    ASSERT_NE(ClientApp::kInstance, nullptr);
    // No value, rather than 0, stands for having no character, so a character really standing at z
    // = 0 can be told apart.
    EXPECT_EQ(ClientApp::kInstance->MainPlayerLogicPostionZ(), std::nullopt);
    character_rig::Rig rig = character_rig::Build({0, 0, 42});
    // The frame lets the new character start; the shell is asked for its body and position only
    // after that.
    rt_->Step();
    EXPECT_EQ(ClientApp::kInstance->kCurrentMainPlayer.Get(), rig.body);
    EXPECT_EQ(ClientApp::kInstance->MainPlayerLogicPostionZ(), 42.0f);
}

}  // namespace
