// The beginner guide in the running lobby: the authored lobby guide started by the carousel arrows, its
// story read on through the pad's button and its pointer step closed by the pointer's own button, saved as
// finished and never run again after a restart; and the runner's step rules on guides the test sets up
// from the shipped pointer templates.
#include "core/data/save/cGameSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "meta/guide/BeginnerGuideSystem.h"
#include "meta/guide/BeginnerStepFinishHelper.h"
#include "meta/guide/UIStoryPad.h"
#include "tests/screens/lobby/LobbyBoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lobby_test::kRightPath;

// Boots the lobby and drives the guide runner, first through the authored guide by pressing its
// buttons, then through short guides that Configure puts in its place. The runner holds one
// current guide id and step index. A pointer step puts up an object whose finisher reports back
// after its time or when the object is closed; the runner then opens the next step or, after the
// last, records the guide in the save. The tests run the frame loop between these events, because
// reports and the removal of objects come some frames later.
constexpr const char* kPadContinue = "UIRoot/UIStoryPad/Root/DialogButtonSure";
constexpr std::int32_t kLobbyGuide = lobby_test::kLobbyGuideId;
constexpr std::int32_t kLobbyGuideStory = 301;

class BeginnerGuideTest : public lobby_test::LobbyBoot {
protected:
    static BeginnerGuideSystem& Runner() { return *BeginnerGuideSystem::Instance; }
    // The live guide objects made from the template, under the UI root.
    static BeginnerStepFinishHelper* Finisher(const std::string& templateName) {
        // Only the first match is used. With no live object the answer is null, which the caller
        // has to test.
        auto found = GuideObjects(templateName);
        return found.empty() ? nullptr : found.front()->GetComponent<BeginnerStepFinishHelper>();
    }
    static cGuidStepDetail Pointer(const char* templateName, float wait) {
        cGuidStepDetail s;
        s.kType = E_GUID_STEP_TYPES::E_GUID_STEP_TYPES_POINTED_SinglePrefab;
        s.kPrefabName = templateName;
        // The step ends by itself after this many seconds. Tests that end a step another way pass
        // 60, far beyond the time they run, so the timer cannot be what ended it.
        s.fMaxWaitTimeLen = wait;
        return s;
    }
    // Replaces the authored guides with one of the given steps under id `id`.
    static void Configure(std::vector<std::pair<std::int32_t, std::vector<cGuidStepDetail>>> guides) {
        // The authored guides go first, so ids 7 and 8 can only mean the guides given here.
        Runner().kAllGuideIni.clear();
        for (auto& [id, steps] : guides) {
            cBeginnerGuideIniData g;
            g.iIniID = id;
            // The list was taken by value, which lets the steps be moved out of it.
            g.kSteps = std::move(steps);
            Runner().kAllGuideIni.push_back(std::move(g));
        }
    }
};

TEST_F(BeginnerGuideTest, shouldRunTheLobbyGuideThroughItsStoryAndPointerAndNeverAgainAfterARestart) {
    // Has to be set before the boot: the guide must count as unseen for the arrow press to start
    // it.
    lobbyGuideSeen_ = false;
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    ASSERT_NO_FATAL_FAILURE(Press(kRightPath));
    EXPECT_EQ(Runner().CurrentGuidIniID, kLobbyGuide);
    ASSERT_TRUE(UIStoryPad::Instance()->SelfActived());
    EXPECT_EQ(UIStoryPad::Instance()->iCurrentGuidUnitID(), kLobbyGuideStory);
    // The story is read on line by line; its end opens the pointer step.
    for (int i = 0; i < 100 && GuideObjects("GuideEnterButton").empty(); ++i) {
        // The button is pressed only while it shows; otherwise 0.1 s passes for the typing. The
        // 100 rounds bound the loop, so a story that never ends fails at the check after it
        // instead of hanging.
        if (const engine::GameObject* b = engine::GameObject::Find(kPadContinue);
            b && b->ActiveInHierarchy()) {
            ASSERT_NO_FATAL_FAILURE(Press(kPadContinue));
        } else {
            rt_->RunFor(0.1);
        }
    }
    ASSERT_FALSE(GuideObjects("GuideEnterButton").empty()) << "the story's end opens the pointer step";
    EXPECT_EQ(Runner().CurrentGuidStepIndex, 1);
    // The live object's own name goes into the path for the press below, so the clone suffix must
    // be gone from it.
    const std::string pointer = GuideObjects("GuideEnterButton").front()->Name();
    EXPECT_EQ(pointer.find("(Clone)"), std::string::npos);
    EXPECT_FALSE(GuideFinished(kLobbyGuide));
    ASSERT_NO_FATAL_FAILURE(Press(("UIRoot/" + pointer + "/ButtonGotIt").c_str()));
    ASSERT_TRUE(StepUntil(
        *rt_, 1.0, [] { return GuideFinished(kLobbyGuide) && GuideObjects("GuideEnterButton").empty(); }));
    EXPECT_GT(Save().kMyBeginnerGuideData->kAllFinishedGuidData->back()->kActivatedTimeStamp, 0);

    // The engine is shut down and the runtime destroyed before Start makes a new one, so the
    // finished mark below has to survive a full restart.
    rt_->GetEngine().Shutdown();
    rt_.reset();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(
        StepUntil(*rt_, 6.0, [] { return UILobby::Instance() && UILobby::Instance()->SelfActived(); }));
    ASSERT_TRUE(GuideFinished(kLobbyGuide));
    ASSERT_NO_FATAL_FAILURE(Press(kRightPath));
    EXPECT_EQ(Runner().CurrentGuidIniID, -1);
    EXPECT_FALSE(UIStoryPad::Instance()->SelfActived());
}

TEST_F(BeginnerGuideTest, shouldFinishATimedStepOnTheFirstFrameAfterItsTimeAndReportItShortlyAfter) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    Configure({{7, {Pointer("GuideSteer", 5.0f), Pointer("GuideSlash", 5.0f)}}});
    Runner().StartNewBegginerGuide(7);
    BeginnerStepFinishHelper* finisher = Finisher("GuideSteer");
    ASSERT_NE(finisher, nullptr);
    EXPECT_EQ(finisher->MyIniID, 7);
    EXPECT_EQ(finisher->MyStepIndex, 0);
    const float began = finisher->fStartTime;
    // The finisher is read on each frame through a raw pointer. That holds because its object
    // outlives the flag: it goes only after the delayed report.
    ASSERT_TRUE(StepUntil(*rt_, 6.0, [finisher] { return finisher->FinishedCalled; }));
    EXPECT_GT(engine::Time::RealtimeSinceStartup() - began, 5.0f);
    // Two frames of 1/60 s are allowed on top, so the finish must fall between 5 and about 5.033 s
    // after the start.
    EXPECT_LT(engine::Time::RealtimeSinceStartup() - began, 5.0f + 2.0f / 60.0f);
    EXPECT_EQ(Runner().CurrentGuidStepIndex, 0) << "the report waits its delay";
    rt_->RunFor(0.1);
    EXPECT_EQ(Runner().CurrentGuidStepIndex, 1);
    rt_->RunFor(0.2);
    EXPECT_TRUE(GuideObjects("GuideSteer").empty()) << "a finished step's object goes";
    EXPECT_EQ(GuideObjects("GuideSlash").size(), 1u);
}

TEST_F(BeginnerGuideTest, shouldFinishAStepWhenItsObjectIsClosedAndRecordAThreeStepGuideOnce) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    // The third step uses the first one's template again, so finding exactly one object at step 2
    // also shows that step 0's object did not linger beside it.
    Configure(
        {{7, {Pointer("GuideSteer", 60.0f), Pointer("GuideSlash", 60.0f), Pointer("GuideSteer", 60.0f)}}});
    Runner().StartNewBegginerGuide(7);
    for (std::int32_t step = 0; step < 3; ++step) {
        ASSERT_EQ(Runner().CurrentGuidStepIndex, step);
        const char* name = step == 1 ? "GuideSlash" : "GuideSteer";
        ASSERT_EQ(GuideObjects(name).size(), 1u) << step;
        // With 60 s on the timer, closing the object is what ends the step within the 0.1 s given;
        // its finisher reports and the runner moves on by one.
        GuideObjects(name).front()->SetActive(false);
        rt_->RunFor(0.1);
    }
    const auto& finished = *Save().kMyBeginnerGuideData->kAllFinishedGuidData;
    // Counted by id and not by the list's size, since the save may hold other finished guides.
    // Three finished steps must leave one record.
    EXPECT_EQ(std::count_if(finished.begin(), finished.end(), [](const auto& u) { return u->iIniID == 7; }),
              1);
    // The runner is emptied first, so the refusal below comes from the record in the save and not
    // from a guide still running.
    Runner().ClearCurrentGoingGuid(false);
    Runner().StartNewBegginerGuide(7);
    EXPECT_EQ(Runner().CurrentGuidIniID, -1) << "a finished guide never starts again";
}

TEST_F(BeginnerGuideTest, shouldCancelTheRunningGuidesFinishersWithoutAReportWhenAnotherStarts) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    // Guide 7 has a second step of the same template, so a cancelled finisher that still moved it
    // on would leave a GuideSteer object to be found below.
    Configure({{7, {Pointer("GuideSteer", 60.0f), Pointer("GuideSteer", 60.0f)}},
               {8, {Pointer("GuideSlash", 60.0f)}}});
    Runner().StartNewBegginerGuide(7);
    ASSERT_EQ(GuideObjects("GuideSteer").size(), 1u);
    log_.Clear();
    Runner().StartNewBegginerGuide(8);
    // The report delay passes within 0.1 s in the timed test, so after 0.3 s a late report would
    // have arrived and logged its mismatch.
    rt_->RunFor(0.3);
    EXPECT_TRUE(GuideObjects("GuideSteer").empty());
    EXPECT_EQ(Runner().CurrentGuidIniID, 8);
    EXPECT_EQ(Runner().CurrentGuidStepIndex, 0);
    EXPECT_FALSE(log_.Contains("StepFinish error:"));
}

TEST_F(BeginnerGuideTest, shouldEndTheRunningGuideOnAReportOfAnotherStep) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    Configure({{7, {Pointer("GuideSteer", 60.0f), Pointer("GuideSlash", 60.0f)}}});
    Runner().StartNewBegginerGuide(7);
    // Step 1 is reported while step 0 runs. The error line gives the reported guide and step, then
    // the running ones: 7 1 against 7 0. The mismatch ends the guide instead of moving it on, and
    // leaves it unrecorded.
    Runner().StepFinish(7, 1);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "StepFinish error:7 1 7 0"));
    EXPECT_EQ(Runner().CurrentGuidIniID, -1);
    rt_->RunFor(0.1);
    EXPECT_TRUE(GuideObjects("GuideSteer").empty()) << "its finisher was cancelled";
    EXPECT_FALSE(GuideFinished(7));
}

TEST_F(BeginnerGuideTest, shouldRefuseAStepTemplateNameThatLeavesTheGuideFolder) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    log_.Clear();
    // This name would climb two folders up from where the templates lie. A refusal is a null
    // result, with at least one error logged over the two calls.
    EXPECT_EQ(Runner().OpenPointedSinglePrefab("../../Scenes/Lobby"), nullptr);
    EXPECT_EQ(Runner().OpenPointedSinglePrefab(""), nullptr);
    EXPECT_GE(log_.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
