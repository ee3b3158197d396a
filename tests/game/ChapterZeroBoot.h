// Boots the game on the test's own data directory and runs until a new save has entered chapter 0,
// by default on the hand-built course with the level start held; the frame stepping and the character
// lookup that the chapter's scenario tests share.
#pragma once

#include "app/GameBoot.h"
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/data/PublicConst.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/cAllBeginnerGuideSaveData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelSettingManager.h"
#include "game/player/RoleBodyShellMain.h"
#include "screens/UILoading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Steps until `done` holds, at most `seconds` of 60 Hz frames; true when it came.
inline bool StepUntil(engine::HeadlessRuntime& _kRuntime, double _fSeconds,
                      const std::function<bool()>& _kDone) {
    for (int f = 0; f < static_cast<int>(_fSeconds * 60.0); ++f) {
        if (_kDone()) {
            return true;
        }
        _kRuntime.Step();
    }
    return _kDone();
}

// The main character of the running scene, or null.
inline RoleBodyShellMain* CurrentCharacter() {
    return ClientApp::kInstance ? ClientApp::kInstance->kCurrentMainPlayer.Get() : nullptr;
}

// Empties the current chapter's level tables, so that the gun starts a level without waves and the
// scene holds only the enemies the test makes.
inline void EmptyTheChapterLevels() {
    LevelSettingManager* tables = LevelSettingManager::KInstance;
    if (const LevelSettingManager::ChapterPtr chapter = tables ? tables->CurrentChapter() : nullptr) {
        chapter->kTotalLevelUnit = EmptyIniList<CLevelUnit>();
        chapter->kObstacleLevelUint = EmptyIniList<CLevelObstacleUint>();
    }
}

// The hand-built course the character and terrain tests run on, and its background.
inline constexpr const char* kTestCourse = "TestArena_Course";
inline constexpr const char* kTestCourseBackground = "MapBGSection";

// Makes the course the first level's map of the chapter being played: the in-level screens announce
// that level's map from the level tables when the character enters the scene.
inline void LayTheTestCourseOnTheFirstLevel() {
    LevelSettingManager* tables = LevelSettingManager::KInstance;
    const LevelSettingManager::ChapterPtr chapter = tables ? tables->CurrentChapter() : nullptr;
    if (!chapter) {
        return;
    }
    auto course = std::make_shared<ClevelMapPattern>();
    course->kMapPatternPrefabName = kTestCourse;
    course->kMapBGPrefabName = kTestCourseBackground;
    std::vector<CChapterMapPattern> rows =
        chapter->kChapterMapPatterns.value_or(std::vector<CChapterMapPattern>{});
    if (rows.empty()) {
        rows.emplace_back();
    }
    rows.front().levelIndex = 0;
    rows.front().clevelMapPattern = course;
    chapter->kChapterMapPatterns = rows;
}

// Keeps the level from starting by itself: the in-level screens choose the main gun (and so start the
// run and the waves) `eWeaponsChooseDelay` after the map has loaded; pushed out of the test's reach,
// the test starts the run and the level itself.
inline void HoldTheLevelStart() {
    if (PublicConst* tuning = PublicConst::kInstance) {
        tuning->eWeaponsChooseDelay = 1.0e6f;
    }
}

// When the character enters the scene, before the in-level screens answer (handlers run in
// registration order, and this one is registered before the scene is made): lays the test course as
// the first level's map and, with `_bHoldTheLevelStart`, holds the level start. The listener's id, for
// the test to remove.
inline std::uint64_t LayTheTestCourseOnEntry(bool _bHoldTheLevelStart = true) {
    return EventManager::Register<EventDefine::E_MainPlayerEnterSceneLoaded>(
        [_bHoldTheLevelStart](EventDefine::E_MainPlayerEnterSceneLoaded) {
            LayTheTestCourseOnTheFirstLevel();
            if (_bHoldTheLevelStart) {
                HoldTheLevelStart();
            }
        });
}

// How chapter 0 is entered: by default as the chapter tests have it, on the hand-built course with the
// level start held (see LayTheTestCourseOnEntry); otherwise on the tables' first map, the in-level
// screens choosing the gun and starting the level as in the game.
struct ChapterZeroEntry {
    bool bTestCourseHeld = true;
    bool bDevelopmentRun = false;  // booted as `swiftblade --dev` is
};

// Fails the calling test (wrap it in ASSERT_NO_FATAL_FAILURE) when the game does not get there.
inline void BootIntoChapterZero(engine::HeadlessRuntime& _kRuntime, ChapterZeroEntry _kEntry = {}) {
    const std::uint64_t hook = _kEntry.bTestCourseHeld ? LayTheTestCourseOnEntry() : 0;
    ASSERT_TRUE(GameBoot::Prepare(_kRuntime.GetEngine(), _kEntry.bDevelopmentRun));
    _kRuntime.RunFor(5.0);
    EventManager::Remove(hook);
    ASSERT_NE(GameSceneManager::kInstance, nullptr);
    ASSERT_EQ(GameSceneManager::kInstance->CurrentSceneIndex,
              GameSceneManager::FirstSwitchSceneGameCoreSceneIndex);
}

// Steps until the character stands on the announced course and the loading screen has gone.
inline bool StepUntilOnTheFirstCourse(engine::HeadlessRuntime& _kRuntime, double _fSeconds) {
    return StepUntil(_kRuntime, _fSeconds, [] {
        return CurrentCharacter() && CurrentCharacter()->MainPlayerReallyStarted && UILoading::Instance() &&
               !UILoading::Instance()->SelfActived();
    });
}

inline constexpr const char* kStartKeyPath = "UIRoot/UIJoy/StartKey";

// The first level's beginner guide (steering and slashing hints, started by the first touch of the
// joystick).
inline constexpr std::int32_t kLevelGuideId = 2;

// Records the first level's hints as seen in the loaded save, so that a picture of a level shows the
// fight and not the hints over it.
inline void MarkTheLevelHintsSeen() {
    SaveLoadData::kInstance->MyGameSaveData()->AddBeginnerGuideSaveDataUnit(
        std::make_shared<cBeginnerGuideUnit>(kLevelGuideId, 1, 1));
}

// Presses the start key, as the player does, and steps until the character runs (wrap the call in
// ASSERT_NO_FATAL_FAILURE).
inline void PressTheStartKey(engine::HeadlessRuntime& _kRuntime, const RoleBodyShellMain& _kHero) {
    ASSERT_TRUE(engine::UiSystem::Get().Click(kStartKeyPath));
    ASSERT_TRUE(StepUntil(_kRuntime, 0.5, [&_kHero] { return _kHero.RunStarted; }));
}
