// The work jobs over the wall clock: runs started at the unlock, their durations by level, the share
// collected, the random draw, the restart rules by calendar day, a clock set back, and the work badge.
#include "engine/core/Random.h"
#include "tests/meta/work/WorkFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using work_test::kJob;
using work_test::kOtherJob;
using work_test::Record;
using work_test::WorkFixture;

// Runs jobs on the fixture's fake clock, moving it by hand and reading what the manager, the job
// and its save unit then report. The usual path is UnlockWith, which makes the manager from a
// table, loads the save and unlocks work so that the jobs start their runs; then the clock moves,
// and the job is asked for its share or collected. Cases that look at the state before or without
// an unlock make the manager themselves. Unit looks up the saved level, start time and draw of a
// run, which the collecting cases compare before and after.
struct LevelCase {
    std::int32_t level;
    std::int64_t duration;
    bool max;
};

// WorkFixture already brings the gtest Test base, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WorkDurationByLevel : public WorkFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(WorkDurationByLevel, shouldRunTheDurationOfItsLevelAndTheLastOneBeyond) {
    // A failed ASSERT inside UnlockWith only leaves that helper. The wrapper ends the test as
    // well, before it uses a job that was never started.
    ASSERT_NO_FATAL_FAILURE(UnlockWith(work_test::JobTable()));
    // Written straight into the save unit the job is bound to, so no earlier runs have to be
    // played through.
    Unit(kJob).workItemLv = GetParam().level;
    EXPECT_EQ(Job(kJob).GetMaxWorkTimeById(), GetParam().duration);
    EXPECT_EQ(Job(kJob).IsMaxWorkTime(), GetParam().max);
}

// The job lists 600, 1200 and 1800 seconds for levels 0 to 2. Level 5 is held to the last entry
// and counts as the highest, and -3 is held to the first.
const LevelCase kLevels[] = {
    {0, 600, false}, {1, 1200, false}, {2, 1800, true}, {5, 1800, true}, {-3, 600, false}};

INSTANTIATE_TEST_SUITE_P(Cases, WorkDurationByLevel, ::testing::ValuesIn(kLevels), [](const auto& info) {
    // A test name cannot hold a minus sign, so -3 becomes 100 + 3, "level103", which stays
    // distinct from the other levels.
    return "level" + std::to_string(info.param.level < 0 ? 100 - info.param.level : info.param.level);
});

TEST_F(WorkFixture, shouldStartEveryJobAtTheUnlockOnTheFurthestChapterWithItsDraw) {
    chapter_ = 0;
    // Not made through UnlockWith, because the checks below need the moment when the save is
    // loaded but work is still locked.
    work_ = MakeManager(work_test::JobTable());
    save_->LoadGameSaveData();
    EXPECT_FALSE(work_->WorkSystemUnLock());
    EXPECT_FALSE(work_->GetWorkSaveDataUnitById(kJob));
    work_->UnLockWorkingSystem();
    EXPECT_TRUE(work_->WorkSystemUnLock());
    for (std::int32_t id : {kJob, kOtherJob}) {
        const WorkSaveDataUnit& unit = Unit(id);
        EXPECT_EQ(unit.workItemLv, 0);
        EXPECT_EQ(unit.startTime, NowTicks());
        EXPECT_EQ(unit.startChapterLv, 0);
        EXPECT_EQ(Job(id).WorkSaveData.get(), &unit) << "bound at the unlock";
    }
    ASSERT_EQ(Unit(kJob).workItemRewards->size(), 2u) << "two draws from the pool";
    EXPECT_TRUE(Unit(kOtherJob).workItemRewards->empty()) << "a count of 0 draws nothing";
    // Base list then the saved draws.
    EXPECT_EQ(work_->GetCurrentWorkItemReward(kJob)->size(), 6u);
    EXPECT_EQ(Job(kJob).GetCurrentWorkItemReward()->size(), 6u);
}

TEST_F(WorkFixture, shouldCallARunFinishedOnlyOnceItsElapsedTimeIsPastTheDuration) {
    ASSERT_NO_FATAL_FAILURE(UnlockWith(work_test::JobTable()));
    // Exactly the 600 seconds of level 0: the share is already full, but the run is finished only
    // from second 601. There the share stays at 1, although 601/600 is about 1.0017.
    clock_.Advance(600);
    EXPECT_EQ(Job(kJob).Get2DatesSenconds(), 600);
    EXPECT_FALSE(Job(kJob).IsFinishWork()) << "equal is not past";
    EXPECT_FALSE(work_->IsFinishWork(kJob));
    EXPECT_FLOAT_EQ(Job(kJob).GetNumProportion(), 1.0f);
    clock_.Advance(1);
    EXPECT_TRUE(Job(kJob).IsFinishWork());
    EXPECT_TRUE(work_->IsFinishWork(kJob));
    EXPECT_FLOAT_EQ(work_->GetNumProportion(kJob), 1.0f);
}

TEST_F(WorkFixture, shouldScaleEachEntryByTheShareTruncatedAndLeaveOutThoseUnderOne) {
    ASSERT_NO_FATAL_FAILURE(
        UnlockWith(Record("9", "1", "1000", "测试", "Icon", "0", "1", "0:0:100,1:0:2", "0:0:1")));
    // 333 of 1000 seconds is a share of 0.333: 100 gold gives 33, and 2 cards give 0.666, cut to 0
    // and left out. The single draw of 1 gold falls away in the same manner, so one entry remains.
    clock_.Advance(333);
    EXPECT_FLOAT_EQ(work_->GetNumProportion(9), 0.333f);
    auto award = Job(9).NowCanGetAward();
    ASSERT_EQ(award.size(), 1u) << "2 VIP cards at 0.333 are none";
    EXPECT_EQ(award[0].workRewardType, WORK_ITEM_REWARD_TYPE::ITEM_REWARD_GOLD);
    EXPECT_EQ(award[0].rewardNum, 33);
    clock_.Advance(67);  // 0.4
    award = Job(9).NowCanGetAward();
    ASSERT_EQ(award.size(), 1u) << "2 x 0.4 truncates to 0";
    EXPECT_EQ(award[0].rewardNum, 40);
}

TEST_F(WorkFixture, shouldDrawTheCountWithRepeatsFromThePoolOrLogWhyNot) {
    // A fixed seed makes the draws repeat from run to run; the checks below do not depend on which
    // entries come up.
    engine::Random::InitState(11);
    // Opened before the unlock, because the unlock already draws for job 10, whose count of 0
    // causes the message checked below.
    engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(
        UnlockWith(Record("9", "1", "60", "测试", "Icon", "0", "5", "0:0:1", "2:201:1,2:202:2,3:103:1") +
                   Record("10", "1", "60", "零次", "Icon", "0", "0", "0:0:1", "0:0:1")));
    // Five draws from a pool of three entries must repeat at least one of them. The argument is
    // the chapter.
    const auto drawn = Job(9).GetWorkItemRandomRewardList(0);
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->size(), 5u);
    for (const auto& r : *drawn) {
        // Each id must keep the amount it has in the pool, so 202 comes only with 2.
        EXPECT_TRUE((r.rewardId == 201 && r.rewardNum == 1) || (r.rewardId == 202 && r.rewardNum == 2) ||
                    (r.rewardId == 103 && r.rewardNum == 1));
    }
    EXPECT_FALSE(Job(9).GetWorkItemRandomRewardList(3)) << "no row for that chapter";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "随机数量为0"));
    EXPECT_TRUE(Unit(10).workItemRewards->empty());
    EXPECT_FALSE(work_->GetCurrentWorkItemRandomReward(404)) << "an unknown job";
}

TEST_F(WorkFixture, shouldPayAFinishedRunAndRestartItOneLevelUpWithANewDrawOnTheSameDay) {
    ASSERT_NO_FATAL_FAILURE(UnlockWith(work_test::JobTable()));
    // The two saved draws are fragments of helmet 201 as well and would raise the 3 fragments
    // expected below to 5.
    Unit(kJob).workItemRewards->clear();  // only the base list is paid
    clock_.Advance(601);
    const auto paid = Job(kJob).ReceiveAward();
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->size(), 4u);
    EXPECT_EQ(Gold(), 100);
    EXPECT_EQ(VipCards(), 2);
    EXPECT_EQ(items_->GetEquipmentChipNum(201), 3);
    EXPECT_TRUE(items_->IfOwnEquipment(103));
    // Looked up after the collection, so that it is the record of the new run.
    const WorkSaveDataUnit& next = Unit(kJob);
    EXPECT_EQ(next.workItemLv, 1);
    EXPECT_EQ(next.startTime, NowTicks());
    EXPECT_EQ(next.workItemRewards->size(), 2u) << "a new draw";
    EXPECT_EQ(Job(kJob).WorkSaveData.get(), &next) << "bound to the new run";
    EXPECT_EQ(Job(kJob).GetMaxWorkTimeById(), 1200);
}

TEST_F(WorkFixture, shouldRestartAtLevelZeroWhenCollectedOnAnotherDayThanItsStart) {
    clock_.SetLocalNow(engine::DateTime::FromCivil({2026, 12, 28, 23, 50, 0, 0}));
    // Two durations are needed, since with a single one there would be no level 1 to rise to.
    ASSERT_NO_FATAL_FAILURE(
        UnlockWith(Record("9", "1", "300,600", "测试", "Icon", "0", "1", "0:0:10", "0:0:1")));
    // Nine minutes after the start, past the 300 seconds of level 0 and still on the same date.
    clock_.SetLocalNow(engine::DateTime::FromCivil({2026, 12, 28, 23, 59, 0, 0}));
    ASSERT_TRUE(Job(9).ReceiveAward());
    EXPECT_EQ(Unit(9).workItemLv, 1) << "same day";
    // The second run began at 23:59. From level 0 a collection on the same day would raise it to
    // 1, so a level that stays 0 shows that the change of date counted, though only 11 minutes
    // passed.
    Unit(9).workItemLv = 0;
    clock_.SetLocalNow(engine::DateTime::FromCivil({2026, 12, 29, 0, 10, 0, 0}));
    ASSERT_TRUE(Job(9).ReceiveAward());
    EXPECT_EQ(Unit(9).workItemLv, 0) << "the next day";
}

TEST_F(WorkFixture, shouldKeepTheLevelAndTheDrawWhenCollectedEarlyAtTheHighestLevel) {
    ASSERT_NO_FATAL_FAILURE(UnlockWith(work_test::JobTable()));
    Unit(kJob).workItemLv = 2;
    Job(kJob).OnInitWorkUnitRunningData();
    // A copy of the list, so the last check compares with the draw as it was before the
    // collection.
    const auto draw = *Unit(kJob).workItemRewards;
    // A share of 0.5 pays 50 of the 100 gold and 1 of the 2 VIP cards. The highest level may be
    // collected before its time is up, unlike the lower ones.
    clock_.Advance(900);  // half of 1800
    ASSERT_TRUE(Job(kJob).ReceiveAward());
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(VipCards(), 1);
    EXPECT_EQ(Unit(kJob).workItemLv, 2);
    EXPECT_EQ(Unit(kJob).startTime, NowTicks()) << "the new run starts now";
    EXPECT_EQ(*Unit(kJob).workItemRewards, draw) << "the same draw objects are kept";
}

TEST_F(WorkFixture, shouldRefuseToCollectARunningJobBelowItsHighestLevel) {
    ASSERT_NO_FATAL_FAILURE(UnlockWith(work_test::JobTable()));
    const std::int64_t start = Unit(kJob).startTime;
    // Half of the 600 seconds at level 0. The refusal must leave the start time alone, or the
    // player would lose the time already worked.
    clock_.Advance(300);
    engine::LogCapture log(false);
    EXPECT_FALSE(Job(kJob).ReceiveAward());
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(Unit(kJob).startTime, start) << "not restarted";
}

TEST_F(WorkFixture, shouldCountAClockSetBackAsNoWorkDone) {
    ASSERT_NO_FATAL_FAILURE(UnlockWith(work_test::JobTable()));
    // The elapsed time must stop at 0. Taken as a plain distance, 3600 seconds would exceed the
    // 600 of the job and finish it.
    clock_.Advance(-3600);
    EXPECT_EQ(Job(kJob).Get2DatesSenconds(), 0);
    EXPECT_EQ(work_->Get2DatesSenconds(kJob), 0);
    EXPECT_FALSE(Job(kJob).IsFinishWork()) << "an hour back is not an hour worked";
    EXPECT_FLOAT_EQ(Job(kJob).GetNumProportion(), 0.0f);
    EXPECT_TRUE(Job(kJob).NowCanGetAward().empty());
}

TEST_F(WorkFixture, shouldRaiseTheWorkBadgeOnceInLobbyScenesAndClearItFromTheScreen) {
    ASSERT_NO_FATAL_FAILURE(UnlockWith(work_test::JobTable()));
    rt_->RunFor(1.5);
    EXPECT_EQ(badges_, 0) << "nothing finished";
    // Finishes only kOtherJob; kJob needs more than 600 seconds. The jobs follow this clock, while
    // RunFor gives the manager time to notice.
    clock_.Advance(301);  // the 300 s job
    scenes_->CurrentSceneIndex = GameSceneManager::FirstSwitchSceneGameCoreSceneIndex;
    rt_->RunFor(1.5);
    EXPECT_EQ(badges_, 0) << "not in a game scene";
    // The job finished while a game scene was current, so the badge must still come once the lobby
    // is back.
    scenes_->CurrentSceneIndex = GameSceneManager::StartSceneIndex;
    rt_->RunFor(1.5);
    EXPECT_EQ(badges_, 1);
    EXPECT_TRUE(work_->WorkRewardCanRecive);
    rt_->RunFor(3.0);
    EXPECT_EQ(badges_, 1) << "raised once";
    // With true no clear-up is announced; with false it is, and the flag for a waiting reward is
    // dropped.
    work_->ClearUpRedPiont(true);
    EXPECT_EQ(clearUps_, 0);
    work_->ClearUpRedPiont(false);
    EXPECT_EQ(clearUps_, 1);
    EXPECT_FALSE(work_->WorkRewardCanRecive);
}

TEST_F(WorkFixture, shouldSortByPriorityAndFindChatterById) {
    work_ = MakeManager(work_test::JobTable(), {WorkItemTrashTalk{kJob, {"一", "二"}}});
    const auto& jobs = work_->GetWorkUnitBases();
    ASSERT_EQ(jobs.size(), 2u);
    // The table lists kJob first, with priority 5. The job with priority 1 must move ahead of it,
    // so the lower number comes first.
    EXPECT_EQ(jobs[0]->workItemId, kOtherJob);
    ASSERT_TRUE(work_->GetWorkItemTrashTalkById(kJob));
    engine::LogCapture log(false);
    EXPECT_FALSE(work_->GetWorkItemTrashTalkById(kOtherJob));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有对应id的垃圾话"));
}

TEST_F(WorkFixture, shouldAnswerEmptyWithoutASaveAndRefuseWhileLocked) {
    engine::LogCapture log(false);
    work_ = MakeManager("not a table at all");
    EXPECT_TRUE(work_->workUnitBases.empty());
    EXPECT_FALSE(work_->WorkSystemUnLock());
    EXPECT_FALSE(work_->AddNewWorkSaveDataUnit(kJob));
    // With no save to read, the answer is -1, which a caller can tell from the 0 of a run that has
    // just begun.
    EXPECT_EQ(work_->Get2DatesSenconds(kJob), -1);
    EXPECT_EQ(work_->GetNumProportion(kJob), -1.0f);
    // From here a save exists but work is still locked, so the refusal has to come from the lock.
    save_->LoadGameSaveData();
    EXPECT_FALSE(work_->IfGetWorkingAward(kJob));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "打工未解锁"));
}

TEST_F(WorkFixture, shouldBindOnLoadAndStartARunForAJobTheSaveDoesNotHaveYet) {
    ASSERT_NO_FATAL_FAILURE(UnlockWith(work_test::JobTable()));
    work_->DeleteWorkSaveDataUnit(kOtherJob);  // as a save made before the job was added to the table
    // Raised by hand, so the manager handles a finished load again on the save in memory, which
    // now lacks the unit.
    EventManager::Call(EventDefine::E_LoadDataFinished());
    ASSERT_TRUE(work_->GetWorkSaveDataUnitById(kOtherJob));
    // The job must be bound to the very unit the manager finds in the save.
    EXPECT_EQ(Job(kOtherJob).WorkSaveData, work_->GetWorkSaveDataUnitById(kOtherJob));
}

}  // namespace
