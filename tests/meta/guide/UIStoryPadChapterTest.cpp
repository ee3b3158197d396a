// The story pad in chapter 0 through the real frame loop (1/60 s frames, fake clock): a level start asks
// for the swipe story as the level guide does (the story, then the character's stop), the player reads
// it line by line with the continue button pressed by its path, and the character runs again half a
// second after the dialog's end.
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UiSystem.h"
#include "game/player/MainRoleSpeedControlerZ.h"
#include "meta/guide/UIStoryPad.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Starts a level in chapter zero and follows one story from the request to the character's
// release. SetUp registers two event hooks that note the time of the dialog's end and of each
// release, then boots, starts the run and fetches the pad. The test sends the story request and
// the stop, compares the pad's text, name and head with the configured line before each press of
// the button, and at the end compares the two noted times. Time moves only when the test steps the
// runtime, so each check sees a known frame.
constexpr const char* kContinue = "UIRoot/UIStoryPad/Root/DialogButtonSure";

class StoryPadInChapter : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        // The base goes first, so that the boot below works on the fixture's own save directory.
        SaveDirFixture::SetUp();
        rt = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
        // Both hooks are in place before the boot, so a stray end or release during loading would
        // be counted too and break the exact sizes checked in the test.
        hooks.push_back(EventManager::Register<EventDefine::E_ChangeDialogShowFinish>(
            [this](EventDefine::E_ChangeDialogShowFinish) { finishedAt.push_back(Now()); }));
        hooks.push_back(EventManager::Register<EventDefine::E_MainPlayerStopOrResume>(
            [this](EventDefine::E_MainPlayerStopOrResume e) {
                // Only releases are noted; the stop that the test sends passes through here
                // without a mark.
                if (!e.bStop) {
                    resumedAt.push_back(Now());
                }
            }));
        ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(*rt));
        ASSERT_TRUE(StepUntilOnTheFirstCourse(*rt, 2.0));
        hero = CurrentCharacter();
        ASSERT_NO_FATAL_FAILURE(PressTheStartKey(*rt, *hero));
        pad = UIStoryPad::Instance();
        ASSERT_NE(pad, nullptr) << "the pad is kept under the UI root";
    }
    void TearDown() override {
        // GoogleTest runs TearDown after a failed SetUp too, so rt is tested first. The engine
        // goes down while the hooks and the save directory still exist.
        if (rt) {
            rt->GetEngine().Shutdown();
        }
        // The handlers hold this and are registered outside the fixture, so one left behind would
        // write into a destroyed object during a later test.
        for (const std::uint64_t id : hooks) {
            EventManager::Remove(id);
        }
        SaveDirFixture::TearDown();
    }

    static float Now() { return engine::Time::RealtimeSinceStartup(); }
    // A character without a speed controller counts as not moving.
    bool Moving() const {
        return hero->MySpeedControlerZ() && hero->MySpeedControlerZ()->ControlerActivated();
    }
    bool ButtonShown() const {
        const engine::GameObject* button = engine::GameObject::Find(kContinue);
        return button && button->ActiveInHierarchy();
    }
    // A new save may have no record list or no entry for the story; both count as 0.
    std::int32_t Showings(std::int32_t _iStory) const {
        const auto& stories = SaveLoadData::kInstance->MyGameSaveData()->kShowedStoryPadContents;
        const auto record = stories ? stories->ExistStoryPad(_iStory) : nullptr;
        return record ? record->iNum : 0;
    }

    std::unique_ptr<engine::HeadlessRuntime> rt;
    std::vector<std::uint64_t> hooks;
    // Neither this nor pad is owned here: both belong to the engine and must not be used after its
    // shutdown.
    RoleBodyShellMain* hero = nullptr;
    UIStoryPad* pad = nullptr;
    std::vector<float> finishedAt;
    std::vector<float> resumedAt;
};

TEST_F(StoryPadInChapter, shouldTellTheSwipeStoryLineByLineAndReleaseTheCharacterHalfASecondAfter) {
    ASSERT_FALSE(UIStoryPad::IfShowedStoryNumByID(UIStoryPad::ciStoryMainSlashRoll)) << "a new save";
    // As the level guide asks at a level start.
    EventManager::Call(EventDefine::E_ChangeDialogShowByIniID(UIStoryPad::ciStoryMainSlashRoll));
    // No frame runs between the two calls and the checks below, so the handlers must have done
    // their work inside the calls.
    EventManager::Call(EventDefine::E_MainPlayerStopOrResume(true));
    EXPECT_TRUE(pad->SelfActived());
    EXPECT_FALSE(Moving()) << "the character waits for the dialog";
    EXPECT_EQ(Showings(UIStoryPad::ciStoryMainSlashRoll), 1) << "counted when it starts";
    EXPECT_TRUE(UIStoryPad::IfShowedStoryNumByID(UIStoryPad::ciStoryMainSlashRoll));

    const cGuidIniUnit* story = nullptr;
    for (const cGuidIniUnit& s : pad->kGuidContents) {
        // The loop does not stop at a match, so the last entry with the id wins.
        story = s.iStoryIniID == UIStoryPad::ciStoryMainSlashRoll ? &s : story;
    }
    // At least two lines are needed, or the move from one line to the next would not be tested.
    ASSERT_TRUE(story && story->kUnits && story->kUnits->size() >= 2);
    for (std::size_t i = 0; i < story->kUnits->size(); ++i) {
        const cGuidTalkShowUnit& line = (*story->kUnits)[i];
        SCOPED_TRACE(line.kContents);
        // From the second line on, this also checks that the press two frames earlier has hidden
        // the button again.
        ASSERT_FALSE(ButtonShown()) << "the button waits for the typing";
        rt->RunFor(0.5);
        const std::string typing = pad->kDialog->GetText();
        EXPECT_FALSE(typing.empty()) << "typing has begun";
        // The sizes are bytes, which still works for letters of several bytes each: a part of the
        // line is shorter than the whole.
        EXPECT_LT(typing.size(), line.kContents.size()) << "letter by letter";
        ASSERT_TRUE(StepUntil(*rt, 3.0, [this] { return ButtonShown(); }));
        EXPECT_EQ(pad->kDialog->GetText(), line.kContents);
        EXPECT_EQ(pad->kDialogNPCName->GetText(), line.kNPCName);
        EXPECT_EQ(pad->kDialogNPC->Sprite(), line.kNPCHeadICON) << "the head is a listed picture";
        EXPECT_FLOAT_EQ(pad->kDialogNPC->Alpha(), 1.0f);
        // Holds for the last line as well: a fully typed line does not end the dialog, its press
        // does.
        EXPECT_TRUE(finishedAt.empty());
        // Down on this frame, up (the click) on the next.
        ASSERT_TRUE(engine::UiSystem::Get().Click(kContinue));
        rt->Step(2);
    }
    ASSERT_EQ(finishedAt.size(), 1u) << "the last press ends the dialog";
    // The button still shows while the pad shrinks away; pressing it again ends nothing more.
    ASSERT_TRUE(pad->SelfActived() && ButtonShown());
    ASSERT_TRUE(engine::UiSystem::Get().Click(kContinue));
    rt->Step(2);
    EXPECT_EQ(finishedAt.size(), 1u) << "the end is announced once";
    EXPECT_TRUE(StepUntil(*rt, 0.3, [this] { return !pad->SelfActived(); })) << "shrunk and closed";
    EXPECT_EQ(pad->iCurrentGuidUnitID(), -1);
    EXPECT_FALSE(Moving()) << "still held just after the end";
    ASSERT_TRUE(StepUntil(*rt, 1.0, [this] { return Moving(); })) << "the character runs again";
    ASSERT_EQ(resumedAt.size(), 1u);
    // Measured between the moments the hooks saw, not when the test noticed them. One and a half
    // frames, 0.025 s, cover a timer that fires on the first frame past its time.
    EXPECT_NEAR(resumedAt[0] - finishedAt[0], UIStoryPad::cfResumePlayerDelay, 1.5f / 60.0f);
    EXPECT_EQ(Showings(UIStoryPad::ciStoryMainSlashRoll), 1) << "one showing, however many lines";
}

}  // namespace
