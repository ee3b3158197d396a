// The fixture of chapter 0's scenario tests: a fresh data directory, a headless run whose new save
// enters chapter 0 by itself, the hand-built course laid as the first level's map and the level start held,
// and the character placed on the born point with the loading panel gone (not yet running).
#pragma once

#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/states/AnimatorHelperMainPlayer.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

class ChapterZeroScenario : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        SaveDirFixture::SetUp();
        rt = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
        ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(*rt));
        ASSERT_TRUE(StepUntilOnTheFirstCourse(*rt, 4.0));
        hero = CurrentCharacter();
    }
    void TearDown() override {
        if (rt) {
            rt->GetEngine().Shutdown();
        }
        SaveDirFixture::TearDown();
    }

    // The run begins as the start key begins it.
    void StartTheRun() { PressTheStartKey(*rt, *hero); }

    // The state the character entered last; INVALID before there is one.
    PublicConst::MAIN_ROLE_ANI_STATE State() const {
        const AnimatorHelperMainPlayer* s = hero ? hero->MyAnimatorHelperMain() : nullptr;
        return s ? s->MyCurrentMRAS : PublicConst::MAIN_ROLE_ANI_STATE::MAIN_ROLE_ANI_STATE_INVALID;
    }

    std::unique_ptr<engine::HeadlessRuntime> rt;
    RoleBodyShellMain* hero = nullptr;
};
