// Boots the game on the test's own data directory and runs until a new save has entered chapter 0.
#pragma once

#include "app/GameBoot.h"
#include "core/app/GameSceneManager.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

// Fails the calling test (wrap it in ASSERT_NO_FATAL_FAILURE) when the game does not get there.
inline void BootIntoChapterZero(engine::HeadlessRuntime& _kRuntime) {
    ASSERT_TRUE(GameBoot::Prepare(_kRuntime.GetEngine(), false));
    _kRuntime.RunFor(5.0);
    ASSERT_NE(GameSceneManager::kInstance, nullptr);
    ASSERT_EQ(GameSceneManager::kInstance->CurrentSceneIndex,
              GameSceneManager::FirstSwitchSceneGameCoreSceneIndex);
}
