// Boots the game on the test's own data directory and runs until a new save has entered chapter 0;
// the frame stepping and the character lookup that the chapter's scenario tests share.
#pragma once

#include "app/GameBoot.h"
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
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

// Fails the calling test (wrap it in ASSERT_NO_FATAL_FAILURE) when the game does not get there.
inline void BootIntoChapterZero(engine::HeadlessRuntime& _kRuntime) {
    ASSERT_TRUE(GameBoot::Prepare(_kRuntime.GetEngine(), false));
    _kRuntime.RunFor(5.0);
    ASSERT_NE(GameSceneManager::kInstance, nullptr);
    ASSERT_EQ(GameSceneManager::kInstance->CurrentSceneIndex,
              GameSceneManager::FirstSwitchSceneGameCoreSceneIndex);
}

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

// Empties the current chapter's level tables, so that picking the gun starts a level without waves and
// the scene holds only the enemies the test makes.
inline void EmptyTheChapterLevels() {
    LevelSettingManager* tables = LevelSettingManager::KInstance;
    if (const LevelSettingManager::ChapterPtr chapter = tables ? tables->CurrentChapter() : nullptr) {
        chapter->kTotalLevelUnit = EmptyIniList<CLevelUnit>();
        chapter->kObstacleLevelUint = EmptyIniList<CLevelObstacleUint>();
    }
}

// As the in-level screens announce a level's map once the character is in the scene, announces the
// hand-built test arena (every terrain feature on one course); the listener's id, for the test to remove.
inline std::uint64_t AnnounceTheFirstMapOnEntry() {
    return EventManager::Register<EventDefine::E_MainPlayerEnterSceneLoaded>(
        [](EventDefine::E_MainPlayerEnterSceneLoaded) {
            EventManager::Call(
                EventDefine::E_AnnounceLevelMapResBeforeFight("TestArena_Course", "MapBGSection", 0.0f));
        });
}

// Steps until the character stands on the announced course and the loading screen has gone.
inline bool StepUntilOnTheFirstCourse(engine::HeadlessRuntime& _kRuntime, double _fSeconds) {
    return StepUntil(_kRuntime, _fSeconds, [] {
        return CurrentCharacter() && CurrentCharacter()->MainPlayerReallyStarted && UILoading::Instance() &&
               !UILoading::Instance()->SelfActived();
    });
}

inline constexpr const char* kStartKeyPath = "UIRoot/UIJoy/StartKey";

// Presses the start key, as the player does, and steps until the character runs (wrap the call in
// ASSERT_NO_FATAL_FAILURE).
inline void PressTheStartKey(engine::HeadlessRuntime& _kRuntime, const RoleBodyShellMain& _kHero) {
    ASSERT_TRUE(engine::UiSystem::Get().Click(kStartKeyPath));
    ASSERT_TRUE(StepUntil(_kRuntime, 0.5, [&_kHero] { return _kHero.RunStarted; }));
}
