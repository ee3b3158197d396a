// Reading the work table: jobs and their chapter rows, later records of a job that disagree with its
// first, and records that do not read, each logged and skipped without costing the rest.
#include "engine/core/Log.h"
#include "meta/work/WorkItemTable.h"
#include "tests/meta/work/WorkFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using work_test::Record;

using Entry = std::tuple<WORK_ITEM_REWARD_TYPE, std::int32_t, std::int32_t>;

// Parses small work tables and checks the jobs, chapter rows and messages that result. One case
// reads a well-formed table field by field, one group lets a later record of a job disagree with
// its first, and another puts a malformed record ahead of a good one. Tables are mostly built with
// Record, which joins the nine fields and closes them with '$'. Entries turns a reward list into
// tuples, so that a whole list, its order included, compares in one expectation.
std::vector<Entry> Entries(const std::vector<WorkItemReward>& list) {
    std::vector<Entry> entries;
    for (const auto& r : list) {
        entries.emplace_back(r.workRewardType, r.rewardId, r.rewardNum);
    }
    return entries;
}

TEST(WorkItemTableTest, shouldReadJobsWithTheirChapterRowsInTableOrder) {
    engine::LogCapture log(false);
    // Record ends with a line break after the '$', so each later record begins with one, and it
    // must not spoil the id. The tail after the last '$' is no record.
    const auto jobs = WorkItemTable::Parse(work_test::JobTable() + "\n  ignored tail");
    ASSERT_EQ(jobs.size(), 2u);
    const WorkUnitBase& brick = *jobs[0];
    EXPECT_EQ(brick.workItemId, 2001);
    EXPECT_EQ(brick.workItemPriority, 5);
    // The second record of 2001 leaves its durations empty, so these three come from the first
    // alone and the empty field counts as no difference.
    EXPECT_EQ(brick.workItemMaxTimeLen, (std::vector<std::int64_t>{600, 1200, 1800}));
    EXPECT_EQ(brick.workItemName, "搬砖");
    EXPECT_EQ(brick.workItemIconName, "Work_Icon_Brick");
    ASSERT_EQ(brick.workItemRewardByChapters.size(), 2u);
    const auto& first = brick.workItemRewardByChapters[0];
    EXPECT_EQ(first.chapterId, 0);
    EXPECT_EQ(first.randomCount, 2);
    using T = WORK_ITEM_REWARD_TYPE;
    // Each entry is written as type, id and amount: "2:201:3" becomes three fragments of 201. The
    // list keeps the order of the text.
    EXPECT_EQ(Entries(first.workItemBaseRewardList), (std::vector<Entry>{{T::ITEM_REWARD_GOLD, 0, 100},
                                                                         {T::ITEM_REWARD_VIP, 0, 2},
                                                                         {T::ITEM_REWARD_EQ_TETTER, 201, 3},
                                                                         {T::ITEM_REWARD_EQUIP, 103, 1}}));
    EXPECT_EQ(Entries(first.workItemRandomRewardList),
              (std::vector<Entry>{{T::ITEM_REWARD_EQ_TETTER, 201, 1}}));
    EXPECT_EQ(brick.workItemRewardByChapters[1].chapterId, 1);
    EXPECT_EQ(jobs[1]->workItemId, 2002);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << "a clean table logs nothing";
}

struct MismatchCase {
    const char* name;
    std::string second;
    // Without the record index, which the test appends.
    const char* message;
};

class WorkTableMismatch : public ::testing::TestWithParam<MismatchCase> {};

TEST_P(WorkTableMismatch, shouldLogTheFirstDifferenceWithTheRecordIndexAndAddNoRow) {
    const MismatchCase& c = GetParam();
    engine::LogCapture log(false);
    // Job 8 stands between the two records of job 7, so the later one must be matched by id and
    // not by its neighbour. It is record 2, counted from 0.
    const auto jobs =
        WorkItemTable::Parse(Record("7", "1", "60", "工作", "Icon", "0", "1", "0:0:1", "0:0:1") +
                             Record("8", "1", "60", "别的", "Icon", "0", "1", "0:0:1", "0:0:1") + c.second);
    ASSERT_EQ(jobs.size(), 2u);
    // The rejected record names chapter 1, which job 7 does not have yet, so an accepted row would
    // make this 2.
    EXPECT_EQ(jobs[0]->workItemRewardByChapters.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string(c.message) + "2"));
}

// The cases show the order of the checks. The first differs in priority, name and icon and expects
// the message about priority; the second differs in name and icon and expects the name; the third
// differs only in the icon.
const MismatchCase kMismatchCases[] = {
    {"priority", Record("7", "2", "60", "另一个", "Other", "1", "1", "0:0:1", "0:0:1"),
     "打工排序优先级与id不对应"},
    {"name", Record("7", "1", "60", "另一个", "Other", "1", "1", "0:0:1", "0:0:1"), "打工名称与id不对应"},
    {"icon", Record("7", "1", "60", "工作", "Other", "1", "1", "0:0:1", "0:0:1"), "打工图片名称与id不对应"},
};

INSTANTIATE_TEST_SUITE_P(Cases, WorkTableMismatch, ::testing::ValuesIn(kMismatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadRecordCase {
    const char* name;
    std::string record;
};

class WorkTableBadRecord : public ::testing::TestWithParam<BadRecordCase> {};

TEST_P(WorkTableBadRecord, shouldLogAndSkipTheRecordAndKeepTheOthers) {
    engine::LogCapture log(false);
    // The bad record comes first, so its index in the message is 0, and job 8 can only load if
    // reading goes on after it.
    const auto jobs = WorkItemTable::Parse(
        GetParam().record + Record("8", "1", "60", "别的", "Icon", "0", "1", "0:0:1", "0:0:1"));
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0]->workItemId, 8);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "打工表第0条记录无法读取，已跳过"));
}

// One bad part costs the whole record: "60,abc" is refused despite its good first duration, and
// the comma at the end of "0:0:1," leaves an empty entry. A draw count of -1 is refused, whereas
// the job table uses 0. Two cases are written out by hand, because Record always joins nine
// fields.
const BadRecordCase kBadRecords[] = {
    {"fewerFields", "7\t1\t60\t工作\tIcon\t0\t1\t0:0:1$"},
    {"moreFields", Record("7", "1", "60", "工作", "Icon", "0", "1", "0:0:1", "0:0:1\t9")},
    {"idNotANumber", Record("七", "1", "60", "工作", "Icon", "0", "1", "0:0:1", "0:0:1")},
    {"priorityNotANumber", Record("7", "x", "60", "工作", "Icon", "0", "1", "0:0:1", "0:0:1")},
    {"durationNotANumber", Record("7", "1", "60,abc", "工作", "Icon", "0", "1", "0:0:1", "0:0:1")},
    {"durationZero", Record("7", "1", "0", "工作", "Icon", "0", "1", "0:0:1", "0:0:1")},
    {"noDuration", Record("7", "1", "", "工作", "Icon", "0", "1", "0:0:1", "0:0:1")},
    {"negativeDrawCount", Record("7", "1", "60", "工作", "Icon", "0", "-1", "0:0:1", "0:0:1")},
    {"emptyBaseList", Record("7", "1", "60", "工作", "Icon", "0", "1", "", "0:0:1")},
    {"emptyPoolEntry", Record("7", "1", "60", "工作", "Icon", "0", "1", "0:0:1", "0:0:1,")},
    {"entryOfTwoParts", Record("7", "1", "60", "工作", "Icon", "0", "1", "0:1", "0:0:1")},
    {"negativeCount", Record("7", "1", "60", "工作", "Icon", "0", "1", "0:0:-5", "0:0:1")},
    {"emptyRecord", "$"},
};

INSTANTIATE_TEST_SUITE_P(Cases, WorkTableBadRecord, ::testing::ValuesIn(kBadRecords),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WorkItemTableTest, shouldReadNothingFromAnEmptyTextOrOneWithoutASeparator) {
    engine::LogCapture log(false);
    EXPECT_TRUE(WorkItemTable::Parse("").empty());
    // Nine good fields, but a record only counts once a '$' closes it.
    EXPECT_TRUE(WorkItemTable::Parse("7\t1\t60\t工作\tIcon\t0\t1\t0:0:1\t0:0:1").empty());
}

}  // namespace
