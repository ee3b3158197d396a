// The fixture of the first chapter's run tests: a fresh data directory and a headless run whose new save
// enters chapter 0 as shipped, with the stand-in in-level screens (the level's map, the gun, the picks),
// the player's joystick taps at enemies close ahead and presses on a level dialog's continue button,
// stepped frame by frame.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UiSystem.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/level/SceneGenEnemyStateRunningBase.h"
#include "screens/UILoading.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"
#include "tests/game/level/InLevelScreensStandIn.h"
#include "tests/game/player/ChapterStick.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace first_chapter_test {

inline constexpr const char* kChapterStartPattern = "MAP_S_01";
inline constexpr float kTapReach = 8.0f;  // an enemy this close ahead draws a tap
inline constexpr int kTapEvery = 20;      // frames between taps
inline constexpr int kTapFrames = 5;      // a tap's press, hold and release
// The story pad's continue button: a level's dialog is read on, line by line, as the player does.
inline constexpr const char* kDialogContinue = "UIRoot/UIStoryPad/Root/DialogButtonSure";

class FirstChapterRun : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        SaveDirFixture::SetUp();
        rt = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
    }
    void TearDown() override {
        if (rt) {
            rt->GetEngine().Shutdown();
        }
        SaveDirFixture::TearDown();
    }

    // Boots into the chapter and plays until the character stands on the level's map with the loading
    // panel gone (wrap it in ASSERT_NO_FATAL_FAILURE). The in-level screens lay the tables' map and, unless
    // the level start is held, choose the gun and start the run and the level by themselves.
    void StandOnTheFirstMap(bool _bHoldTheLevelStart = false) {
        const std::uint64_t hold =
            _bHoldTheLevelStart ? EventManager::Register<EventDefine::E_MainPlayerEnterSceneLoaded>(
                                      [](EventDefine::E_MainPlayerEnterSceneLoaded) { HoldTheLevelStart(); })
                                : 0;
        BootIntoChapterZero(*rt, {.bTestCourseHeld = false});
        EventManager::Remove(hold);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(PlayUntil(4.0, [] {
            return CurrentCharacter() && CurrentCharacter()->MainPlayerReallyStarted &&
                   UILoading::Instance() && !UILoading::Instance()->SelfActived();
        })) << "the character stands on the level's map";
    }

    // The start key unless the run has started already, then the player's taps from the next frame on
    // (wrap it in ASSERT_NO_FATAL_FAILURE).
    void StartTheRun() {
        if (!CurrentCharacter()->RunStarted) {
            ASSERT_NO_FATAL_FAILURE(PressTheStartKey(*rt, *CurrentCharacter()));
        }
        stick = std::make_unique<ChapterStick>();
    }

    // One frame of play: the screens' choices, the player's taps and dialog presses, then the frame.
    void Frame() {
        screens.Tick();
        if (const engine::GameObject* button = engine::GameObject::Find(kDialogContinue);
            button && button->ActiveInHierarchy() && engine::UiSystem::Get().Click(kDialogContinue)) {
            ++dialogLinesRead;
        }
        if (stick && frame_ % kTapEvery == 0 && AnEnemyCloseAhead()) {
            stick->Tap(*rt);
            frame_ += kTapFrames;
            return;
        }
        rt->Step();
        ++frame_;
    }
    // Plays until `done` holds, at most `seconds` of 60 Hz frames; true when it came.
    bool PlayUntil(double _fSeconds, const std::function<bool()>& _kDone) {
        const std::int64_t until = frame_ + static_cast<std::int64_t>(_fSeconds * 60.0);
        while (frame_ < until) {
            if (_kDone()) {
                return true;
            }
            Frame();
        }
        return _kDone();
    }

    static bool AnEnemyCloseAhead() {
        const RoleBodyShellMain* hero = CurrentCharacter();
        EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
        if (!hero || !enemies) {
            return false;
        }
        const float z = hero->MyLogicPostion().z;
        for (const auto& ref : enemies->kMyUsingObject) {
            const EnemyRoleBase* e = ref.Get();
            if (e && e->fHPCurrent > 0 && e->MyLogicPos().z > z - 1.0f && e->MyLogicPos().z < z + kTapReach) {
                return true;
            }
        }
        return false;
    }

    // What the spawner and the character are doing, for a stall's message.
    static std::string SpawnerState() {
        const SceneGenEnemyStateRunningBase* running = SceneGenEnemyStateRunningBase::Instance();
        const RoleBodyShellMain* hero = CurrentCharacter();
        EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
        std::string s;
        if (running) {
            s += "level " + std::to_string(running->iCurrentIndex) + ", waves queued " +
                 std::to_string(running->iCurrentLevelGeneratedTotalTimes) + " of " +
                 std::to_string(running->CurrentLevelMaxWaves) + ", wave enemies " +
                 std::to_string(running->curentMainEnemyList.size()) + ", obstacles " +
                 std::to_string(running->currentObstacleList.size());
        }
        if (enemies) {
            s += ", live enemies " + std::to_string(enemies->ExistAliveEnemyNum());
        }
        if (hero) {
            s += ", character z " + std::to_string(hero->MyLogicPostion().z) + " hp " +
                 std::to_string(hero->fCurrentHP) + (hero->RunStarted ? " running" : " standing");
        }
        return s;
    }

    std::unique_ptr<engine::HeadlessRuntime> rt;
    InLevelScreensStandIn screens;
    std::unique_ptr<ChapterStick> stick;
    std::int32_t dialogLinesRead = 0;

private:
    std::int64_t frame_ = 0;
};

}  // namespace first_chapter_test
