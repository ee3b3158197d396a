/*
 * Drives the UI function manager through its life: what it looks up and hides when it wakes, how
 * it answers game events, and what it gives back when destroyed. Build sets up a small UI tree and
 * wakes the manager last, because its lookups happen at that moment. Tests then send events
 * through the static EventManager or call the manager directly, and watch the joystick, the log
 * and the events it sends on.
 */
#include "core/app/GameSceneManager.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventManager.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRenderData.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "tests/game/player/JoystickRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LogLevel;

class UIFunctionManagerTest : public ::testing::Test {
protected:
    // The UI root with its camera, the joystick at "UIJoy/JoyStickDetail" and the manager; the manager's
    // object starts inactive so a test can set it up before it wakes.
    void Build(bool withCamera = true, std::vector<std::string> icons = {}) {
        root_ = engine::GameObject::Create("UIRoot");
        if (withCamera) {
            camera_ =
                engine::GameObject::Create("UICamera", root_->transform())->AddComponent<engine::Camera>();
            // Read here, so a test has to set the flag before it calls Build.
            if (withRenderData_) {
                camera_->gameObject()->AddComponent<engine::CameraRenderData>();
            }
        }
        rig_ = joystick_test::JoystickRig::Make(root_->transform());
        engine::GameObject* holder = engine::GameObject::Create("UIFunction", root_->transform());
        holder->SetActive(false);
        manager_ = holder->AddComponent<UIFunctionManager>();
        // Must be set while the object is inactive: the icon table is filled from this list on
        // waking.
        manager_->kAllTexICON = std::move(icons);
        holder->SetActive(true);
    }
    bool JoystickShown() const { return rig_.joystick->gameObject()->ActiveSelf(); }

    bool withRenderData_ = false;  // the UI camera carries its render settings
    // Declared before the pointers and the rig, so the runtime exists before any object is made.
    engine::HeadlessRuntime rt_;
    engine::GameObject* root_ = nullptr;
    engine::Camera* camera_ = nullptr;
    joystick_test::JoystickRig rig_;
    UIFunctionManager* manager_ = nullptr;
};

TEST_F(UIFunctionManagerTest, shouldFindPrimeAndHideTheJoystickAndTheUiCamera) {
    Build();
    EXPECT_EQ(UIFunctionManager::kInstance(), manager_);
    EXPECT_EQ(manager_->UISectionRoot(), root_->transform());
    EXPECT_EQ(manager_->kMyJoyStick.Get(), rig_.joystick);
    EXPECT_EQ(manager_->kUICamera.Get(), camera_);
    EXPECT_FALSE(JoystickShown());
    // The canvas is already found although the joystick is hidden, so it was set up before being
    // switched off.
    EXPECT_EQ(rig_.joystick->canvas.Get(), rig_.canvas->GetComponent<engine::Canvas>()) << "primed";
    EXPECT_EQ(rig_.joystick->Direction(), engine::Vec2(0, 0));
}

TEST_F(UIFunctionManagerTest, shouldTakeTheRenderSettingsOfTheUiCameraWhenItHasThem) {
    withRenderData_ = true;
    Build();
    ASSERT_NE(camera_->RenderData(), nullptr);
    EXPECT_EQ(manager_->UICameraAdditionalData.Get(), camera_->RenderData());
    engine::Destroy(camera_->gameObject());
    // The destroy takes effect during the step; after it the reference reads as null and does not
    // dangle.
    rt_.Step();
    EXPECT_EQ(manager_->UICameraAdditionalData.Get(), nullptr) << "gone with its camera";
}

TEST_F(UIFunctionManagerTest, shouldLeaveTheRenderSettingsEmptyForACameraWithoutThem) {
    Build();
    EXPECT_NE(manager_->kUICamera.Get(), nullptr);
    EXPECT_EQ(manager_->UICameraAdditionalData.Get(), nullptr);
}

TEST_F(UIFunctionManagerTest, shouldShowTheJoystickAndStartTheRunWhenTheStartIsChosen) {
    Build();
    int starts = 0;
    // The handler holds a reference to the local counter, so it has to be removed before the test
    // returns.
    auto id = EventManager::Register<EventDefine::E_StartKeyTriggered>([&](auto) { ++starts; });
    EventManager::Call(EventDefine::E_ChoiceStartCheckLevelFinish{});
    EXPECT_TRUE(JoystickShown());
    EXPECT_EQ(starts, 1);
    EventManager::Remove(id);
}

// A missing camera is logged and costs the manager this one handler. It still registers four
// others, and the joystick stays hidden because the start event reaches nobody.
TEST_F(UIFunctionManagerTest, shouldNotListenForTheStartChoiceWithoutAUiCamera) {
    engine::LogCapture log(false);
    Build(false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "找不到UI相机~！"));
    EventManager::Call(EventDefine::E_ChoiceStartCheckLevelFinish{});
    EXPECT_FALSE(JoystickShown());
    EXPECT_EQ(manager_->RegeistIDs().size(), 4u);
}

// Here the camera object exists but lacks the component, which gives a different message from a
// missing object. The manager is added to an active object and so wakes inside AddComponent; the
// log capture has to exist by then.
TEST_F(UIFunctionManagerTest, shouldLogAUiCameraObjectWithoutACamera) {
    root_ = engine::GameObject::Create("UIRoot");
    engine::GameObject::Create("UICamera", root_->transform());
    engine::LogCapture log(false);
    manager_ =
        engine::GameObject::Create("UIFunction", root_->transform())->AddComponent<UIFunctionManager>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "找不到UI相机~11！"));
    EXPECT_EQ(manager_->kUICamera.Get(), nullptr);
}

// Of the names given, icon_gold and icon_gem end up in the table; the repeated icon_gold is logged
// and adds no second entry.
TEST_F(UIFunctionManagerTest, shouldKeepTheFirstIconOfOneName) {
    engine::LogCapture log(false);
    Build(true, {"icon_gold", "", "icon_gem", "icon_gold"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "贴图资源重名:icon_gold"));
    EXPECT_EQ(manager_->MyAllTexICON.size(), 2u);
    EXPECT_EQ(manager_->GetTexICON("icon_gem"), "icon_gem");
    EXPECT_EQ(manager_->GetTexICON("icon_none"), "");
    EXPECT_EQ(manager_->GetTexICON(""), "");
}

TEST_F(UIFunctionManagerTest, shouldTurnSoundNamesIntoSoundRequests) {
    Build();
    std::vector<EventDefine::E_PlaySingleSoundEffect> got;
    auto id = EventManager::Register<EventDefine::E_PlaySingleSoundEffect>([&](auto e) { got.push_back(e); });
    manager_->PlayPointedSoundEffect("");
    EXPECT_TRUE(got.empty()) << "an empty name fires nothing";
    manager_->PlayButtonClickDefaultSoundEffect();
    manager_->PlayButtonClickSpecialSoundEffect();
    UIFunctionManager::GenPlayPointedSoundEffectEvent("boom", {1, 2, 3}, 0.5f, 2);
    // Three requests, in call order: two button clicks and one direct call. The clicks carry the
    // origin as position and -1 for volume and length, while the direct call passes on its own
    // values.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].kName, "ui_click");
    EXPECT_EQ(got[0].kWorldDstPostion, engine::Vec3(0, 0, 0));
    EXPECT_EQ(got[0].fPointedVolume, -1.0f);
    EXPECT_EQ(got[0].fLength2Delete, -1.0f);
    EXPECT_EQ(got[1].kName, "ui_upclick");
    EXPECT_EQ(got[2].kWorldDstPostion, engine::Vec3(1, 2, 3));
    EXPECT_EQ(got[2].fPointedVolume, 0.5f);
    EXPECT_EQ(got[2].fLength2Delete, 2.0f);
    EventManager::Remove(id);
}

TEST_F(UIFunctionManagerTest, shouldShowTheWaitingObjectsOnceTheSaveIsLoaded) {
    Build();
    engine::GameObject* waiting = engine::GameObject::Create("Waiting");
    waiting->SetActive(false);
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    // One of the two references is dead by the time the event arrives, so the handler has to pass
    // over it and still show the other.
    manager_->kNeedOpedAfterLoadGBFinished = {engine::Ref<engine::GameObject>(waiting),
                                              engine::Ref<engine::GameObject>(gone)};
    engine::Destroy(gone);
    rt_.Step();
    EventManager::Call(EventDefine::E_LoadDataFinished{});
    EXPECT_TRUE(waiting->ActiveSelf());
}

TEST_F(UIFunctionManagerTest, shouldHideTheJoystickWhenALobbySceneLoads) {
    Build();
    auto* scenes = engine::GameObject::Create("Scenes")->AddComponent<GameSceneManager>();
    // Waking hid the joystick, so it has to be shown first; otherwise the later hiding could not
    // be observed.
    manager_->OnClickStart();
    ASSERT_TRUE(JoystickShown());

    engine::LogCapture log(false);
    // The scene manager's index and the event carry the same number, as they would after a real
    // load. Scene 4 keeps the joystick and scene 2 hides it.
    scenes->CurrentSceneIndex = 4;
    EventManager::Call(EventDefine::E_LoadedGameLevelSuccessful(4));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "UIFunctionManager 收到场景加载事件:4"));
    EXPECT_TRUE(JoystickShown()) << "a game scene keeps it";

    scenes->CurrentSceneIndex = 2;
    EventManager::Call(EventDefine::E_LoadedGameLevelSuccessful(2));
    EXPECT_FALSE(JoystickShown());
    EventManager::Call(EventDefine::E_UnLoadedGameLevelSuccessful(4));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "UIFunctionManager 收到场景卸载事件:4"));
}

// Sends the method's name as a message and expects the same result as a direct call: the joystick
// appears and the start event fires once.
TEST_F(UIFunctionManagerTest, shouldAnswerTheStartKeyByNameAsItsStartClick) {
    Build();
    int started = 0;
    auto id = EventManager::Register<EventDefine::E_StartKeyTriggered>([&](auto) { ++started; });
    engine::Message press;
    press.name = "OnClickStart";
    EXPECT_TRUE(engine::Messages::Send(manager_->gameObject(), press));
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(JoystickShown());
    EventManager::Remove(id);
}

// No GameSceneManager is created here, so the manager has nothing to judge the scene by and leaves
// the joystick as it is.
TEST_F(UIFunctionManagerTest, shouldKeepTheJoystickWithoutASceneManager) {
    Build();
    manager_->OnClickStart();
    EventManager::Call(EventDefine::E_LoadedGameLevelSuccessful(1));
    EXPECT_TRUE(JoystickShown());
}

TEST_F(UIFunctionManagerTest, shouldRemoveItsHandlersAndInstanceWhenItGoes) {
    Build();
    engine::Destroy(manager_->gameObject());
    // Destruction is carried out in this step. Handlers left behind in the static EventManager
    // would later be called on an object that is gone, so the listener counts must be back to
    // zero.
    rt_.Step();
    EXPECT_EQ(UIFunctionManager::kInstance(), nullptr);
    EXPECT_EQ(EventManager::ListenerCount<EventDefine::E_ChoiceStartCheckLevelFinish>(), 0u);
    EXPECT_EQ(EventManager::ListenerCount<EventDefine::E_LoadDataFinished>(), 0u);
}

}  // namespace
