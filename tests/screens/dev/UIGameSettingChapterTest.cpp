// The cheat panel and the message bar of a development run in chapter 0: the HP lock holds the
// character's HP under damage until unlocked and is gone after a restart, heal and kill reach the
// character, and a slash gesture writes its line in the log.
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "screens/dev/UIDebugWindowInfo.h"
#include "screens/dev/UIGameSetting.h"
#include "tests/screens/dev/DevToolsPaths.h"
#include "tests/screens/lobby/LobbyBoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace dev_tools_test;

class DevToolsInChapterZero : public lobby_test::LobbyBoot {
protected:
    void SetUp() override {
        LobbyBoot::SetUp();
        developmentRun_ = true;
    }
    // From the lobby of a development run on the written save, into chapter 0 on the test course.
    void EnterChapterZero() {
        const std::uint64_t hook = LayTheTestCourseOnEntry();
        ASSERT_NO_FATAL_FAILURE(Press(lobby_test::kEnterPath));
        const bool entered = StepUntilScene(GameSceneManager::LoadSwitchSceneGameCoreSceneIndex(0), 6.0);
        EventManager::Remove(hook);
        ASSERT_TRUE(entered);
        ASSERT_TRUE(StepUntilOnTheFirstCourse(*rt_, 5.0));
    }
    void BootDevelopmentRun() {
        ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
        ASSERT_NO_FATAL_FAILURE(EnterChapterZero());
    }
    // The game stopped and started again on the save it left.
    void Restart() {
        rt_->GetEngine().Shutdown();
        rt_.reset();
        engine::Preferences::Reload();
        ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
        ASSERT_NO_FATAL_FAILURE(EnterChapterZero());
    }
    void OpenTheCheatPanel() {
        ASSERT_NO_FATAL_FAILURE(Press(kGMButtonPath));
        ASSERT_NO_FATAL_FAILURE(Press(kCheatEntryPath));
    }
    static void Hurt(RoleBodyShellMain& _kHero) { _kHero.ChangeHP(-2.0f * _kHero.fMaxHP, false, true); }
};

TEST_F(DevToolsInChapterZero, shouldKeepTheLockedCharacterAliveUnderDamageAndForgetTheLockOnARestart) {
    ASSERT_NO_FATAL_FAILURE(BootDevelopmentRun());
    ASSERT_NO_FATAL_FAILURE(OpenTheCheatPanel());
    ASSERT_NO_FATAL_FAILURE(Press(kLockHPPath));
    EXPECT_EQ(LabelAt(kLockHPLabelPath), UIGameSetting::kUnlockHPText);
    RoleBodyShellMain* hero = CurrentCharacter();
    ASSERT_NE(hero, nullptr);
    const float before = hero->fCurrentHP;
    Hurt(*hero);
    ASSERT_NO_FATAL_FAILURE(Press(kKillPath));
    EXPECT_FALSE(hero->Dead());
    EXPECT_FLOAT_EQ(hero->fCurrentHP, before);

    // Unlocked again, the same blow counts.
    ASSERT_NO_FATAL_FAILURE(Press(kLockHPPath));
    EXPECT_EQ(LabelAt(kLockHPLabelPath), UIGameSetting::kLockHPText);
    hero->ChangeHP(-1.0f, false, true);
    EXPECT_FLOAT_EQ(hero->fCurrentHP, before - 1.0f);

    // Locked when the game stops: the next run starts unlocked.
    ASSERT_NO_FATAL_FAILURE(Press(kLockHPPath));
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(OpenTheCheatPanel());
    EXPECT_EQ(LabelAt(kLockHPLabelPath), UIGameSetting::kLockHPText);
    RoleBodyShellMain* next = CurrentCharacter();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->bHPLocked);
    Hurt(*next);
    EXPECT_TRUE(next->Dead());
}

TEST_F(DevToolsInChapterZero, shouldHealAWoundedCharacterAndKillIt) {
    ASSERT_NO_FATAL_FAILURE(BootDevelopmentRun());
    ASSERT_NO_FATAL_FAILURE(OpenTheCheatPanel());
    RoleBodyShellMain* hero = CurrentCharacter();
    ASSERT_NE(hero, nullptr);
    hero->ChangeHP(-0.5f * hero->fMaxHP, false, true);
    ASSERT_LT(hero->fCurrentHP, hero->fMaxHP);
    ASSERT_NO_FATAL_FAILURE(Press(kResetHPPath));
    EXPECT_FLOAT_EQ(hero->fCurrentHP, hero->fMaxHP);
    ASSERT_NO_FATAL_FAILURE(Press(kKillPath));
    EXPECT_TRUE(hero->Dead());
}

TEST_F(DevToolsInChapterZero, shouldWriteASlashGesturesLineInTheMessageBar) {
    ASSERT_NO_FATAL_FAILURE(BootDevelopmentRun());
    RoleBodyShellMain* hero = CurrentCharacter();
    ASSERT_NE(hero, nullptr);
    ASSERT_NO_FATAL_FAILURE(PressTheStartKey(*rt_, *hero));
    // The slash the joystick's controller announces (no shipped scene holds that controller yet).
    EventManager::Call(EventDefine::E_JoySlashScreen(engine::Vec2{0.0f, 300.0f}));
    rt_->RunFor(0.1);

    ASSERT_NO_FATAL_FAILURE(Press(kGMButtonPath));
    ASSERT_NO_FATAL_FAILURE(Press(kMessageEntryPath));
    engine::GameObject* bar = engine::GameObject::Find(kMessageBarPath);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->ActiveInHierarchy());
    EXPECT_NE(LabelAt(kLogTextPath).find("<color=#00ff00>触发Slash:E_JoySlashScreen;</color>\n"),
              std::string::npos)
        << LabelAt(kLogTextPath);
    // The way in left its lines too: the chapter's stamina and the character entering the scene.
    EXPECT_NE(LabelAt(kLogTextPath).find("<color=red>消耗体力："), std::string::npos);
    EXPECT_NE(
        LabelAt(kLogTextPath).find("<color=red>触发玩家进入场景E_MainPlayerEnterSceneLoaded;</color>\n"),
        std::string::npos);
}

}  // namespace
