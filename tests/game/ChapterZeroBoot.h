// Boots the game on the test's own data directory and runs until a new save has entered chapter 0;
// the frame stepping and the character lookup that the chapter's scenario tests share.
#pragma once

#include "app/GameBoot.h"
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/player/RoleBodyShellMain.h"

#include <gtest/gtest.h>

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
