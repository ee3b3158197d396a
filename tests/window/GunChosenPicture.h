// The start of a panel's picture test in the game's window: chapter 0 on a fresh data directory, entered
// by itself, stepped until its default gun has been chosen; skipped without a display.
#pragma once

#include "XvfbDisplay.h"
#include "app/GameBoot.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace windowtest {

class GunChosenPicture : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        if (!display.Ready()) {
            GTEST_SKIP() << "no display for the picture: " << display.Why();
        }
        SaveDirFixture::SetUp();
        rt = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
        hook = EventManager::Register<EventDefine::E_MainPlayerStartSelectWeapon>(
            [this](EventDefine::E_MainPlayerStartSelectWeapon) { gunChosen = true; });
        ASSERT_TRUE(GameBoot::Prepare(rt->GetEngine(), false));
        ASSERT_TRUE(StepUntil(*rt, 10.0, [this] { return gunChosen; }))
            << "a new save enters chapter 0 by itself";
        rt->Step();
    }
    void TearDown() override {
        if (rt) {
            rt->GetEngine().Shutdown();
            EventManager::Remove(hook);
            SaveDirFixture::TearDown();
        }
    }

    XvfbDisplay display;
    std::unique_ptr<engine::HeadlessRuntime> rt;
    std::uint64_t hook = 0;
    bool gunChosen = false;
};

}  // namespace windowtest
