// The joystick area on the UI root through the real boot: the saved mask switch and width applied once
// the save has loaded (and again in the next run), the joystick tuning event changing both at once, and
// the joystick hidden at a level's and at the chapter's end.
#include "core/data/SaveLoadData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "screens/inlevel/UIJoyPart.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace EventDefine;

class JoystickArea : public save_file_test::SaveDirFixture {
protected:
    void TearDown() override {
        if (rt) {
            rt->GetEngine().Shutdown();
        }
        SaveDirFixture::TearDown();
    }
    // A run booted until the save has loaded and the game has entered chapter 0.
    UIJoyPart* Boot() {
        rt = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
        if (!GameBoot::Prepare(rt->GetEngine(), false)) {
            return nullptr;
        }
        StepUntil(*rt, 5.0,
                  [] { return SaveLoadData::kInstance && SaveLoadData::kInstance->LoadFinished(); });
        rt->Step();
        const engine::GameObject* obj = engine::GameObject::Find("UIRoot/UIJoy");
        return obj ? obj->GetComponent<UIJoyPart>() : nullptr;
    }
    static float WidthOf(const UIJoyPart& _kJoy) { return _kJoy.BackGround()->Size().x; }

    std::unique_ptr<engine::HeadlessRuntime> rt;
};

TEST_F(JoystickArea, shouldApplyTheSavedMaskAndWidthAfterLoadAndTakeTheTuningsChange) {
    UIJoyPart* joy = Boot();
    ASSERT_NE(joy, nullptr);
    ASSERT_NE(joy->MyJoy(), nullptr);
    ASSERT_NE(joy->MyJoyMask(), nullptr);
    EXPECT_FALSE(joy->MyJoyMask()->Enabled()) << "a new save keeps the mask off";
    EXPECT_FLOAT_EQ(WidthOf(*joy), 700.0f);
    const float height = joy->BackGround()->Size().y;

    EventManager::Call(E_JoyDynamicalSpeedDebug(true, 0.0f, 24.0f, 2.0f, true, 520.0f));
    EXPECT_TRUE(joy->MyJoyMask()->Enabled()) << "the tuning switches it at once";
    EXPECT_FLOAT_EQ(WidthOf(*joy), 520.0f);
    EXPECT_FLOAT_EQ(joy->BackGround()->Size().y, height) << "the height stays";
    SaveLoadData::kInstance->SaveGameSaveData(true);
    rt->RunFor(0.5);
    rt->GetEngine().Shutdown();
    rt.reset();
    engine::Preferences::Reload();

    joy = Boot();
    ASSERT_NE(joy, nullptr);
    EXPECT_TRUE(joy->MyJoyMask()->Enabled()) << "the next run's save brings the mask back";
    EXPECT_FLOAT_EQ(WidthOf(*joy), 520.0f);
}

TEST_F(JoystickArea, shouldHideTheJoystickAtALevelsAndAtTheChaptersEnd) {
    UIJoyPart* joy = Boot();
    ASSERT_NE(joy, nullptr);
    engine::GameObject* stick = joy->MyJoy()->gameObject();
    stick->SetActive(true);
    EventManager::Call(E_GameFinishDisplayEvent(true));
    EXPECT_FALSE(stick->ActiveSelf());
    stick->SetActive(true);
    EventManager::Call(E_ChapterFinish());
    EXPECT_FALSE(stick->ActiveSelf());
}

}  // namespace
