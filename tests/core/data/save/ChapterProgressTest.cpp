/*
 * Exercises saved chapter progress and story-pad counts: raising a best level, handing out
 * first-pass rewards, building records from chapter ids, and copying. Records hold their reward
 * flags through shared pointers, so a flag offered by a record is the very object later marked as
 * paid. Chapter records come from InitBreakThroughModeData, which also fills in reward levels when
 * a rewards manager exists at that moment.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/data/save/CBreakThroughModeData.h"
#include "core/data/save/CTotalStoryPadContentUnit.h"
#include "core/foundation/serialize/SaveTestRecords.h"
#include "engine/core/Log.h"
#include "tests/core/data/save/FakeUpperLinks.h"

namespace {

std::shared_ptr<CChapterPlayingRecord_FirstPassReward> Flag(std::int32_t level, bool received) {
    auto flag = std::make_shared<CChapterPlayingRecord_FirstPassReward>();
    flag->iLevelIndex = level;
    flag->beReceived = received;
    return flag;
}

TEST(ChapterPlayingRecord, shouldOnlyRaiseTheBestLevel) {
    CChapterPlayingRecord r;
    struct Step {
        std::int32_t level;
        bool isNew;
        std::int32_t best;
    };
    // The steps share one record, so the best carries over: after 3, the levels 2, 3 and -1 change
    // nothing, and 4 raises it. Equalling the best is not a new record.
    const Step steps[] = {{0, false, 0}, {3, true, 3},   {2, false, 3},
                          {3, false, 3}, {-1, false, 3}, {4, true, 4}};
    for (const Step& s : steps) {
        EXPECT_EQ(r.IsThisChapterNewRecord(s.level), s.isNew) << s.level;
        EXPECT_EQ(r.iFinishedLevel, s.best) << s.level;
    }
}

TEST(ChapterPlayingRecord, shouldOfferOnlyUnpaidRewardsUpToTheLevelAndMarkThemPaid) {
    CChapterPlayingRecord r;
    r.iFirstPassRewardList = std::vector{Flag(1, true), Flag(2, false), Flag(4, false)};
    // The limit is inclusive: level 1 is already paid, 2 is offered, and 4 lies above the limit.
    const auto offered = r.CanReceivedNewFirstPassReward(2);
    ASSERT_TRUE(offered);
    ASSERT_EQ(offered->size(), 1u);
    EXPECT_EQ(offered->at(0), r.iFirstPassRewardList->at(1));  // the flag itself, not a copy

    // This static call never sees r; it reaches the record's flag only through the shared pointers
    // in the offered list.
    const auto levels = CChapterPlayingRecord::ReceivedNewFirstPassRewardFinish(offered);
    EXPECT_EQ(levels, std::vector<std::int32_t>{2});
    EXPECT_TRUE(r.iFirstPassRewardList->at(1)->beReceived);
    // Level 2 is now paid and 4 is still above 3, so the result is empty rather than a list of
    // size zero.
    EXPECT_FALSE(r.CanReceivedNewFirstPassReward(3));
    EXPECT_FALSE(CChapterPlayingRecord::ReceivedNewFirstPassRewardFinish(std::nullopt));

    r.iFirstPassRewardList.reset();
    EXPECT_FALSE(r.CanReceivedNewFirstPassReward(10));
}

TEST(BreakThroughModeData, shouldLogWhenTheChapterListIsEmptyOrHasNoRecordForTheChapter) {
    CBreakThroughModeData d;
    engine::LogCapture log(false);
    EXPECT_FALSE(d.GetChapterPlayingRecordByChapterID(1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "存档中没有章节记录"));
    d.kAllBreakThroughChapterPlayingRecord.reset();
    EXPECT_FALSE(d.GetChapterPlayingRecordByChapterID(1));
    // The count runs over both lookups: one error for the empty list and one for the absent list.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);

    d.InitBreakThroughModeData({10, 20});
    EXPECT_EQ(d.GetChapterPlayingRecordByChapterID(20)->iChapterID, 20);
    // Once records exist, an unknown chapter is reported as a warning that ends with the requested
    // id, not as an error.
    EXPECT_FALSE(d.GetChapterPlayingRecordByChapterID(30));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "当前章节的存档数据没有找到：30"));
}

TEST(BreakThroughModeData, shouldMakeOneRecordPerChapterWithTheFirstPassManagersLevels) {
    CBreakThroughModeData withoutManager;
    withoutManager.InitBreakThroughModeData({1});
    EXPECT_TRUE(withoutManager.kAllBreakThroughChapterPlayingRecord->at(0)->iFirstPassRewardList->empty());

    // The fake is never passed to d, so it has to be alive while InitBreakThroughModeData runs.
    auto rewards = std::make_unique<save_file_test::FakeFirstPassRewards>();
    // Chapter 2 has no levels and must still get a record, with an empty reward list. The others
    // return 4 before 1 to show that the order is kept, not sorted.
    rewards->units = [](std::int32_t id) -> std::optional<std::vector<std::int32_t>> {
        if (id == 2) {
            return std::nullopt;
        }
        return std::vector<std::int32_t>{4, 1};
    };
    CBreakThroughModeData d;
    d.InitBreakThroughModeData({1, 2, 1});
    // Destroying the manager before the checks shows that the records keep their own levels.
    rewards.reset();

    const auto& records = *d.kAllBreakThroughChapterPlayingRecord;
    ASSERT_EQ(records.size(), 3u);  // records already there are not looked at
    EXPECT_EQ(records[0]->iFinishedLevel, -1);
    ASSERT_EQ(records[0]->iFirstPassRewardList->size(), 2u);
    EXPECT_EQ(records[0]->iFirstPassRewardList->at(0)->iLevelIndex, 4);
    EXPECT_EQ(records[0]->iFirstPassRewardList->at(1)->iLevelIndex, 1);
    EXPECT_FALSE(records[0]->iFirstPassRewardList->at(1)->beReceived);
    EXPECT_TRUE(records[1]->iFirstPassRewardList->empty());
}

TEST(BreakThroughModeData, shouldCopyDeeply) {
    CBreakThroughModeData d;
    d.InitBreakThroughModeData({1, 2});
    // Without a manager the reward lists start empty, so a flag is added by hand to give the copy
    // something nested to duplicate.
    d.kAllBreakThroughChapterPlayingRecord->at(0)->iFirstPassRewardList = std::vector{Flag(3, false)};
    const auto copy = d.InstanceFromSelf();
    ASSERT_TRUE(save_test::DeepEqual(d, *copy));
    // Changes the innermost object of the copy; had only the pointers been copied, d would show
    // the reward as received too.
    copy->kAllBreakThroughChapterPlayingRecord->at(0)
        ->iFirstPassRewardList->at(0)
        ->ReceivedNewFirstPassReward();
    EXPECT_FALSE(d.kAllBreakThroughChapterPlayingRecord->at(0)->iFirstPassRewardList->at(0)->beReceived);
}

TEST(StoryPadContents, shouldCountEachStoryOnceAndSkipEmptySlots) {
    CTotalStoryPadContentUnit s;
    // The null slot stays in the list, so two distinct stories bring the size to 3, and lookups
    // must step over it.
    s.kAll->push_back(nullptr);
    s.AddSooryPad(7);
    s.AddSooryPad(7);
    s.AddSooryPad(8);
    ASSERT_EQ(s.kAll->size(), 3u);
    EXPECT_EQ(s.ExistStoryPad(7)->iNum, 2);
    EXPECT_EQ(s.ExistStoryPad(8)->iNum, 1);
    EXPECT_FALSE(s.ExistStoryPad(9));

    // Copying drops the null slot, which leaves the two real entries.
    const auto copy = s.CopySelf();
    ASSERT_EQ(copy->kAll->size(), 2u);
    copy->ExistStoryPad(7)->AddNum();
    EXPECT_EQ(s.ExistStoryPad(7)->iNum, 2);
}

// Adding to an absent list does not create one.
TEST(StoryPadContents, shouldDoNothingWithoutAList) {
    CTotalStoryPadContentUnit s;
    s.kAll.reset();
    s.AddSooryPad(7);
    EXPECT_FALSE(s.kAll);
    EXPECT_FALSE(s.ExistStoryPad(7));
}

}  // namespace
