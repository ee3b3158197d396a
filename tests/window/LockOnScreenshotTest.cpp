// The energy row and the lock icon in the game's window: chapter 0 on a fresh data directory on the
// hand-built course, a shooter made ahead, the run started until the guns lock on to it, one block spent,
// and a frame saved. The icon's red lies over the locked enemy, the charging bar shows its dark back and
// the full bar its light look.
#include "PanelPixels.h"
#include "Picture.h"
#include "XvfbDisplay.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/window/Window.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/RoleBodyShellMain.h"
#include "meta/guide/BeginnerGuideSystem.h"
#include "screens/inlevel/ScreenMarks.h"
#include "screens/inlevel/UILockTarget.h"

#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace EventDefine;

constexpr const char* kPicture = "lock_on.png";  // left in the build root, where the tests run
constexpr const char* kRow = "UIGameInside/UIMainRoleSp/MCSPList/";

class LockOnPicture : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        if (!display.Ready()) {
            GTEST_SKIP() << "no display for the lock-on picture: " << display.Why();
        }
        SaveDirFixture::SetUp();
        rt = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
        ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(*rt));
        ASSERT_TRUE(StepUntilOnTheFirstCourse(*rt, 4.0));
    }
    void TearDown() override {
        if (rt) {
            rt->GetEngine().Shutdown();
            SaveDirFixture::TearDown();
        }
    }

    windowtest::XvfbDisplay display;
    std::unique_ptr<engine::HeadlessRuntime> rt;
};

TEST_F(LockOnPicture, shouldShowTheLockIconOverTheLockedShooterAndTheEnergyRow) {
    engine::Window window;
    engine::WindowOptions wo;
    wo.hidden = true;
    if (!window.Open(wo)) {
        GTEST_SKIP() << "the display has no OpenGL 3.3 for the window";
    }
    RoleBodyShellMain* hero = CurrentCharacter();
    ASSERT_NE(hero, nullptr);
    EmptyTheChapterLevels();
    EventManager::Call(E_MainPlayerStartSelectWeapon(1011000));
    EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
    ASSERT_NE(enemies, nullptr);
    EnemyRoleBase* shooter = enemies->CreateSingleEnemyByPrefabName(
        hero->MyLogicPostion() + engine::Vec3{0, 0, 66}, "Enemy_RangedShooter");
    ASSERT_NE(shooter, nullptr);
    rt->RunFor(0.6);
    MarkTheLevelHintsSeen();
    ASSERT_NO_FATAL_FAILURE(PressTheStartKey(*rt, *hero));
    // The start key also starts the first level's beginner hints; they would cover the icon.
    ASSERT_NE(BeginnerGuideSystem::Instance, nullptr);
    BeginnerGuideSystem::Instance->ClearCurrentGoingGuid(true);
    const UILockTarget* lock = engine::GameObject::Find("UIRoot/UILockTarget")->GetComponent<UILockTarget>();
    ASSERT_TRUE(
        StepUntil(*rt, 1.5, [&] { return hero->LockEnemyForAutoAim.Get() == shooter && lock->IconShown(); }));
    hero->CurrentSP = 50.0f;
    EventManager::Call(E_UIMainRoleEnergyChangeEvent(50.0f, true, false));
    rt->RunFor(0.4);  // the icon has glided over the shooter
    ASSERT_TRUE(lock->IconShown());
    const fs::path shot = fs::current_path() / kPicture;
    ASSERT_TRUE(window.SaveScreenshot(rt->GetEngine(), shot.string()));

    const windowtest::Picture picture(shot.string());
    ASSERT_TRUE(picture.Loaded());
    EXPECT_GT(picture.DistinctColours(7), 8u) << "the picture is not blank";
    const unsigned char* icon = windowtest::PixelOf(picture, "UIRoot/UILockTarget/Locked", {0.5f, 0.5f});
    EXPECT_TRUE(icon[0] > 150 && icon[1] < 140 && icon[2] < 140) << "the lock icon's red";
    const unsigned char* full = windowtest::PixelOf(picture, std::string(kRow) + "Sp1", {0.5f, 0.5f});
    EXPECT_TRUE(full[1] > 180 && full[2] > 180) << "the first bar full";
    const unsigned char* charging = windowtest::PixelOf(picture, std::string(kRow) + "Sp1_1", {0.9f, 0.5f});
    EXPECT_TRUE(charging[0] < 90 && charging[1] < 90) << "the charging bar's dark back";
}

}  // namespace
