/*
 * Tests the section that records running jobs: starting a run, collecting it and copying the
 * section. Collecting replaces the stored run with a new one, whose level and rewards depend on
 * whether the fake manager calls the old run finished and whether the day has changed. The fixture
 * controls all the inputs, namely the clock, the reward draw, the finished answer and the chapter,
 * so each test can set up one combination.
 */
#include <gtest/gtest.h>

#include "core/data/save/WorkItemReward.h"
#include "core/data/save/WorkSaveLoadData.h"
#include "core/foundation/serialize/SaveTestRecords.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "tests/core/data/save/FakeUpperLinks.h"

namespace {

using engine::DateTime;

WorkItemReward Reward(WORK_ITEM_REWARD_TYPE type, std::int32_t id, std::int32_t num) {
    WorkItemReward r;
    r.workRewardType = type;
    r.rewardId = id;
    r.rewardNum = num;
    return r;
}

// An unlocked work section, a work manager that draws one gold reward per call and calls a run finished
// when `finished_` says so, and the furthest unlocked chapter 1002.
class WorkSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        work_rules_ = std::make_unique<save_file_test::FakeWorkRules>();
        // Each draw returns its own running number as the reward amount, so a test can tell from
        // rewardNum which draw a run holds: 1 for the first, 2 for the second.
        work_rules_->reward = [this](std::int32_t) {
            ++draws_;
            return std::optional<std::vector<WorkItemReward>>(
                std::vector{Reward(WORK_ITEM_REWARD_TYPE::ITEM_REWARD_GOLD, 0, draws_)});
        };
        // Reads finished_ when called, so a test can change the answer after SetUp.
        work_rules_->finished = [this](const WorkSaveDataUnit&) { return finished_; };
        chapters_.chapter = [] { return 1002; };
        work_.OnInitWorkSaveLoadData();
        work_.UnLockWorkingSystem();
    }
    void TearDown() override { work_rules_.reset(); }

    // Ten minutes before midnight, so a short advance decides whether a collection falls on the
    // same day or the next.
    engine::FakeWallClock clock_{DateTime::FromCivil({2026, 12, 27, 23, 50, 0, 0})};
    WorkSaveLoadData work_;
    int draws_ = 0;
    std::unique_ptr<save_file_test::FakeWorkRules> work_rules_;
    save_file_test::FakeChapterTable chapters_;
    bool finished_ = true;
};

TEST_F(WorkSaveTest, shouldRefuseEverythingWhileLocked) {
    // A separate section that was initialised but not unlocked. Each call has to give its refusal
    // value, and the elapsed time uses -1 because 0 would be a valid answer.
    WorkSaveLoadData locked;
    locked.OnInitWorkSaveLoadData();
    engine::LogCapture log(false);
    EXPECT_FALSE(locked.AddNewWorkSaveDataUnit(1));
    EXPECT_FALSE(locked.GetAllWorkSaveDataUnit());
    EXPECT_EQ(locked.Get2DatesSenconds(1), -1);
    EXPECT_FALSE(locked.IfGetWorkingAward(1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "打工未解锁"));

    locked.UnLockWorkingSystem();
    // Unlocked now, but without a list to add to, which is logged as a different error from the
    // locked case.
    locked.workSaveDataUnits.reset();
    EXPECT_FALSE(locked.AddNewWorkSaveDataUnit(1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有打工存档"));
}

TEST_F(WorkSaveTest, shouldStartOneRunPerJobWithItsChapterAndRandomDraw) {
    const auto unit = work_.AddNewWorkSaveDataUnit(7);
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->workItemLv, 0);
    EXPECT_EQ(unit->startTime, clock_.Now().Ticks());
    EXPECT_EQ(unit->startChapterLv, 1002);
    ASSERT_EQ(unit->workItemRewards->size(), 1u);
    // A job that already has a run is refused, so there is at most one unit per id.
    EXPECT_FALSE(work_.AddNewWorkSaveDataUnit(7));

    // Elapsed time is cut to whole seconds, not rounded: 125.9 gives 125.
    clock_.Advance(125.9);
    EXPECT_EQ(work_.Get2DatesSenconds(7), 125);
    work_.DeleteWorkSaveDataUnit(7);
    EXPECT_FALSE(work_.GetWorkSaveDataUnitById(7));
}

TEST_F(WorkSaveTest, shouldRestartAFinishedRunOneLevelUpWithANewDrawOnTheSameDay) {
    // The returned unit is the stored one, so setting its level here changes the section itself.
    work_.AddNewWorkSaveDataUnit(7)->workItemLv = 2;
    // 9 x 60 = 540 seconds lead to 23:59 on the same day, so the finished run goes from level 2 to
    // 3 and gets a new draw.
    clock_.Advance(9 * 60);  // 23:59
    const auto next = work_.IfGetWorkingAward(7);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->workItemLv, 3);
    EXPECT_EQ(next->workItemRewards->at(0)->rewardNum, 2);  // the second draw
    EXPECT_EQ(next->startTime, clock_.Now().Ticks());
    // The new run takes the place of the old one instead of being added beside it.
    EXPECT_EQ(work_.GetAllWorkSaveDataUnit()->value().size(), 1u);
}

TEST_F(WorkSaveTest, shouldRestartAtLevelZeroOnAnotherDay) {
    work_.AddNewWorkSaveDataUnit(7)->workItemLv = 2;
    // 20 x 60 = 1200 seconds cross midnight, and the level starts again at 0 although the run was
    // finished.
    clock_.Advance(20 * 60);  // 00:10 the next day
    EXPECT_EQ(work_.IfGetWorkingAward(7)->workItemLv, 0);
}

TEST_F(WorkSaveTest, shouldKeepLevelAndRewardsWhenCollectedEarly) {
    // Collected before the run is finished, so neither the level nor the rewards may change. The
    // draw count staying at 1 shows that no new draw was even asked for.
    finished_ = false;
    work_.AddNewWorkSaveDataUnit(7)->workItemLv = 2;
    const auto next = work_.IfGetWorkingAward(7);
    EXPECT_EQ(next->workItemLv, 2);
    EXPECT_EQ(next->workItemRewards->at(0)->rewardNum, 1);
    EXPECT_EQ(draws_, 1);
}

TEST_F(WorkSaveTest, shouldReplaceNothingWithoutAWorkManager) {
    work_.AddNewWorkSaveDataUnit(7);
    const auto before = work_.GetWorkSaveDataUnitById(7);
    // Nobody can judge the run now. The call must fail without touching the stored unit, which is
    // checked by comparing pointers before and after.
    work_rules_.reset();
    EXPECT_FALSE(work_.IfGetWorkingAward(7));
    EXPECT_EQ(work_.GetWorkSaveDataUnitById(7), before);
}

TEST_F(WorkSaveTest, shouldCopyUnitsAndTheirRewardsDeeply) {
    work_.AddNewWorkSaveDataUnit(7);
    const auto copy = work_.InstanceOnSelf();
    ASSERT_TRUE(save_test::DeepEqual(work_, *copy));
    // Changes the innermost object of the copy. A copy that shared the units or their rewards
    // would show 99 in the source too.
    copy->workSaveDataUnits->at(0)->workItemRewards->at(0)->rewardNum = 99;
    EXPECT_EQ(work_.workSaveDataUnits->at(0)->workItemRewards->at(0)->rewardNum, 1);
}

}  // namespace
