// The training table: levels of one id grouped into one item, the text after the last '$' ignored,
// repeated records that do not fit their item and malformed records logged and skipped.
#include "engine/core/Log.h"
#include "meta/training/TrainingItemTable.h"
#include "tests/meta/training/TrainingFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Type = PublicConstTypes::TRAINING_ITEM_TYPE;
using ExType = PublicConstTypes::TRAINGIN_ITEM_EXPEND_TYPE;

// Feeds hand-written tables to TrainingItemTable::Parse and checks the items, the levels and the
// log messages that result. The parsing cases start from the fixture's two records of id 1 and add
// a tail or a third record; the totals cases then add up the levels of the parsed item. A log
// capture is opened before each parse so that its messages can be counted or searched. Gains
// flattens the typed gain list of one level into three numbers, so that a whole level compares in
// one expectation.
struct Gains {
    std::int32_t attack, hp, defence;
    bool operator==(const Gains&) const = default;
};

// Adds up the gains by type, so a type listed twice counts twice and a missing one stays 0.
// Whatever is neither attack nor HP lands in defence, so an unexpected type shows as a wrong
// defence number.
Gains GainsOf(const TrainingItemAttributes& level) {
    Gains g{0, 0, 0};
    for (const auto& gain : level.trainingItemType_ValueList) {
        (gain.TrainingItemType == Type::TRAINING_TYPE_ATTACK_UP ? g.attack
         : gain.TrainingItemType == Type::TRAINING_TYPE_HP_UP   ? g.hp
                                                                : g.defence) += gain.TrainingItem_LvUp_Value;
    }
    return g;
}

TEST(TrainingItemTable, shouldGroupTheTwoRecordsOfAnIdIntoOneItemOfTwoLevels) {
    engine::LogCapture log(false);
    // The tail stands after the last '$', so it must be dropped silently; the error count of 0 at
    // the end shows that it is not taken for a malformed record.
    const auto items = TrainingItemTable::Parse(training_test::kTwoLevels + "\tnot a record");
    ASSERT_EQ(items.size(), 1u);
    const TrainingItemUintBase& item = *items[0];
    EXPECT_EQ(item.TrainingItemId, 1);
    EXPECT_EQ(item.TrainingItemName, "A");
    EXPECT_EQ(item.TrainingItemIconName, "a");
    EXPECT_EQ(item.ItemUnlockRequirement.pass_CharpterId, 10);
    EXPECT_EQ(item.ItemUnlockRequirement.pass_level, 0);
    EXPECT_EQ(item.ItemUnlockRequirement.TrainingItemUnlockDesribe, "先练起来");
    EXPECT_FALSE(item.ItemUnLock);
    EXPECT_EQ(item.ItemCurrentLv, 0);
    ASSERT_EQ(item.TrainingItemMaxLV(), 2);
    const TrainingItemAttributes& first = item.trainingItemAttributeList[0];
    const TrainingItemAttributes& second = item.trainingItemAttributeList[1];
    EXPECT_EQ(first.TrainingItemLV, 1);
    EXPECT_EQ(first.trainingItemExType, ExType::T_ITEM_EX_TYPE_VIPCARD);
    EXPECT_EQ(first.TrainingItem_Expend, 5);
    EXPECT_EQ(GainsOf(first), (Gains{3, 20, 0}));
    EXPECT_EQ(second.TrainingItemLV, 2);
    EXPECT_EQ(second.trainingItemExType, ExType::T_ITEM_EX_TYPE_GOLD);
    EXPECT_EQ(second.TrainingItem_Expend, 100);
    EXPECT_EQ(GainsOf(second), (Gains{4, 30, 1}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The record is written without its closing '$', because the test appends it.
struct BadRecord {
    const char* name;
    std::string record;  // a third record of id 1
    // Ends in the zero-based index of the record: the two records of kTwoLevels are 0 and 1, so
    // the third is 2.
    const char* message;
};

class TrainingTableBadRecord : public ::testing::TestWithParam<BadRecord> {};

TEST_P(TrainingTableBadRecord, shouldLogTheRecordAndKeepTheItemAtItsEarlierLevels) {
    engine::LogCapture log(false);
    // A good record of another id follows the bad one, so a parser that stopped at the first error
    // would give one item instead of two.
    const auto items = TrainingItemTable::Parse(training_test::kTwoLevels + GetParam().record + "$\n" +
                                                training_test::kSecondChapterItem);
    ASSERT_EQ(items.size(), 2u) << "the records after it still load";
    EXPECT_EQ(items[0]->TrainingItemMaxLV(), 2);
    EXPECT_EQ(items[1]->TrainingItemId, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().message)) << GetParam().message;
}

// The first four cases each change one field that must repeat the item's first record: name, icon,
// chapter or level. The others do not read at all: too few fields, letters in place of a number,
// and 99999999999, which is all digits but does not fit in 32 bits.
const BadRecord kBadRecords[] = {
    {"otherName", "1\tX\ta\t10\t0\t3\t0\t200\t1\t5\t0\t40\t2\t1\t", "训练名称与id不对应2"},
    {"otherIcon", "1\tA\tx\t10\t0\t3\t0\t200\t1\t5\t0\t40\t2\t1\t", "训练图片与id不对应2"},
    {"otherChapter", "1\tA\ta\t11\t0\t3\t0\t200\t1\t5\t0\t40\t2\t1\t", "训练解锁章节id与id不对应2"},
    {"otherLevel", "1\tA\ta\t10\t1\t3\t0\t200\t1\t5\t0\t40\t2\t1\t", "训练解锁关卡与id不对应2"},
    {"tooFewFields", "1\tA\ta\t10\t0\t3\t0\t200", "训练配置字段不足2"},
    {"notANumber", "1\tA\ta\t10\t0\t3\t0\tlots\t1\t5\t0\t40\t2\t1\t", "训练配置数值错误2"},
    {"numberTooLarge", "1\tA\ta\t10\t0\t3\t0\t99999999999\t1\t5\t0\t40\t2\t1\t", "训练配置数值错误2"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TrainingTableBadRecord, ::testing::ValuesIn(kBadRecords),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrainingItemTable, shouldGiveNoItemsForAnEmptyTableOrOneWithoutSeparator) {
    engine::LogCapture log(false);
    EXPECT_TRUE(TrainingItemTable::Parse("").empty());
    // All the fields are there, but without a '$' the whole text counts as the ignored tail.
    EXPECT_TRUE(TrainingItemTable::Parse("1\tA\ta\t10\t0\t1\t1\t5\t1\t3\t0\t20\t2\t0\t").empty());
}

TEST(TrainingItemTotals, shouldSumTheFirstLevelsCappedAtTheLevelCount) {
    engine::LogCapture log(false);
    const auto items = TrainingItemTable::Parse(training_test::kTwoLevels);
    const TrainingItemUintBase& item = *items[0];
    // A level of 0 or below gives no total at all, which is different from a total of zeros.
    EXPECT_FALSE(item.GetCurrentItemTotalAttributes(0));
    EXPECT_FALSE(item.GetCurrentItemTotalAttributes(-1));
    EXPECT_EQ(item.GetCurrentItemTotalAttributes(1), (std::array<std::int32_t, 3>{3, 20, 0}));
    // Both levels summed as attack, HP, defence: 3+4=7, 20+30=50, 0+1=1.
    EXPECT_EQ(item.GetCurrentItemTotalAttributes(2), (std::array<std::int32_t, 3>{7, 50, 1}));
    EXPECT_EQ(item.GetCurrentItemTotalAttributes(3), (std::array<std::int32_t, 3>{7, 50, 1}))
        << "level 3 of 2: both levels";
    // An item without levels caps the request for 2 levels at none, yet the request itself is
    // positive, so the answer is a present total of zeros.
    EXPECT_EQ(TrainingItemUintBase{}.GetCurrentItemTotalAttributes(2),
              (std::array<std::int32_t, 3>{0, 0, 0}));
}

}  // namespace
