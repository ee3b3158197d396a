/*
 * Checks how a save buys training levels: an item's level table gives the price and the gains, the
 * save holds the currencies and the item's state, and a fake manager resolves item ids. A state
 * has to be added before a level can be bought, and that needs the section unlocked and the item
 * known to the manager. A purchase then pays the cost, raises the level and adds the gains to the
 * section's totals, while a refused one leaves the currencies as they were.
 */
#include <gtest/gtest.h>

#include "core/data/PublicConst.h"
#include "core/data/save/TrainingItemUintBase.h"
#include "core/data/save/cGameSaveData.h"
#include "engine/core/Log.h"
#include "tests/core/data/save/FakeUpperLinks.h"

namespace {

using Expend = PublicConst::TRAINGIN_ITEM_EXPEND_TYPE;
using Gain = PublicConst::TRAINING_ITEM_TYPE;

// Builds one row of an item's level table: what reaching lv costs, in which currency, and the
// attack, HP and defence it adds.
TrainingItemAttributes Level(std::int32_t lv, Expend type, std::int32_t cost, std::int32_t attack,
                             std::int32_t hp, std::int32_t defence) {
    TrainingItemAttributes a;
    a.TrainingItemLV = lv;
    a.trainingItemExType = type;
    a.TrainingItem_Expend = cost;
    a.trainingItemType_ValueList = {{Gain::TRAINING_TYPE_ATTACK_UP, attack},
                                    {Gain::TRAINING_TYPE_HP_UP, hp},
                                    {Gain::TRAINING_TYPE_DEFENSE_UP, defence}};
    return a;
}

// A save with gold and VIP cards, training unlocked, and a training manager that knows item 1 (two levels).
class TrainingSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        item_.TrainingItemId = 1;
        item_.trainingItemAttributeList = {Level(1, Expend::T_ITEM_EX_TYPE_VIPCARD, 5, 3, 20, 0),
                                           Level(2, Expend::T_ITEM_EX_TYPE_GOLD, 100, 4, 30, 1)};
        training_ = std::make_unique<save_file_test::FakeTrainingItems>();
        // Hands out a pointer to the fixture's own item_, so a test that edits item_ changes what
        // the manager reports. Other ids give null, meaning unknown.
        training_->item = [this](std::int32_t id) -> const TrainingItemUintBase* {
            return id == item_.TrainingItemId ? &item_ : nullptr;
        };
        // The currency and training sections start out null in a new save, so they are created
        // before anything is unlocked, paid in or bought.
        save_.InitPlayerGoldsData();
        save_.InitPlayerVipCardUnitData();
        save_.OnInitTrainingItemSaveLoadData();
        save_.UnLockTrainingSystem();
    }
    void TearDown() override { training_.reset(); }

    TrainingItemUintBase item_;
    std::unique_ptr<save_file_test::FakeTrainingItems> training_;
    cGameSaveData save_;
};

TEST_F(TrainingSaveTest, shouldAddAStateOnlyWhenUnlockedKnownAndNew) {
    // The second call repeats the id and must not add a second state, so the list ends with one
    // entry after three calls.
    save_.AddNewTrainingSystemItem(1);
    save_.AddNewTrainingSystemItem(1);
    save_.AddNewTrainingSystemItem(2);  // the manager has no such item
    const auto& states = *save_.kTrainingItemSaveLoadData->TrainingItemSaveDateList;
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]->TrainingItemLv, 0);
    // The maximum matches the two rows of the item's level table.
    EXPECT_EQ(states[0]->TrainingItemMaxLv, 2);
    EXPECT_TRUE(states[0]->NewTrainingItem);

    // The manager still knows item 1 here, so the missing unlock is what keeps the count at 0.
    TrainingItemSaveLoadData locked;
    locked.OnInitTrainingItemSaveLoadData();
    locked.AddTrainingItem(1);
    EXPECT_EQ(locked.UnLockItemMax(), 0);

    // The reverse case: the section is unlocked, but nobody can resolve the id.
    training_.reset();  // no training manager
    TrainingItemSaveLoadData noManager;
    noManager.UnLockTrainingSystem();
    noManager.AddTrainingItem(1);
    EXPECT_EQ(noManager.UnLockItemMax(), 0);
}

TEST_F(TrainingSaveTest, shouldBuyLevelsPayingTheirCostsAndAddingTheirGains) {
    save_.AddNewTrainingSystemItem(1);
    // Exactly enough cards for level 1 (5 - 5 = 0) and more than enough gold for level 2 (150 -
    // 100 = 50). The totals add up both rows: attack 3 + 4 = 7, HP 20 + 30 = 50, defence 0 + 1 =
    // 1.
    save_.PlayerVipCardDataChange(5);
    save_.PlayerGoldsDataChange(150);
    std::int32_t next = 0;
    ASSERT_TRUE(save_.TrainingItemLevelUp(&item_, next));
    EXPECT_EQ(next, 1);
    EXPECT_EQ(save_.PlayerVipCardNum(), 0);
    ASSERT_TRUE(save_.TrainingItemLevelUp(&item_, next));
    EXPECT_EQ(next, 2);
    EXPECT_EQ(item_.ItemCurrentLv, 2);
    EXPECT_EQ(save_.PlayerGoldsNum(), 50);
    const auto& t = *save_.kTrainingItemSaveLoadData;
    EXPECT_EQ(t.totalAttack_Up, 7);
    EXPECT_EQ(t.totalHP_Up, 50);
    EXPECT_EQ(t.totalDefense_Up, 1);

    engine::LogCapture log(false);
    // At the maximum the call fails but still reports the current level 2 in next, unlike the
    // refusals that report -1. The 1 that ends the expected message matches the item id, not the
    // level.
    EXPECT_FALSE(save_.TrainingItemLevelUp(&item_, next));  // at the maximum
    EXPECT_EQ(next, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "该项目已达训练上限：1"));
    EXPECT_EQ(save_.PlayerGoldsNum(), 50);
}

TEST_F(TrainingSaveTest, shouldRefuseLevelUpsItCannotPayOrFind) {
    std::int32_t next = 0;
    EXPECT_FALSE(save_.TrainingItemLevelUp(nullptr, next));
    EXPECT_EQ(next, -1);

    engine::LogCapture log(false);
    // Set back to 0 so that the -1 below must have been written by this call and is not left over
    // from the previous one.
    next = 0;
    EXPECT_FALSE(save_.TrainingItemLevelUp(&item_, next));  // no saved state
    EXPECT_EQ(next, -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "当前训练项目存储存在异常：存档中没有该项目记录1"));

    save_.AddNewTrainingSystemItem(1);
    save_.PlayerVipCardDataChange(4);  // first level costs 5
    EXPECT_FALSE(save_.TrainingItemLevelUp(&item_, next));
    EXPECT_EQ(next, -1);
    // A refused payment takes nothing: all 4 cards remain, and no gain is added to the totals.
    EXPECT_EQ(save_.PlayerVipCardNum(), 4);
    EXPECT_EQ(save_.kTrainingItemSaveLoadData->totalHP_Up, 0);

    item_.trainingItemAttributeList.clear();  // no record for the next level
    EXPECT_FALSE(save_.TrainingItemLevelUp(&item_, next));
    // With no row to buy from, the result is the current level 0 rather than -1, so callers can
    // tell this refusal from the one for lack of cards.
    EXPECT_EQ(next, 0);
}

TEST(TrainingItemSaveLoadState, shouldStopAtItsMaximumAndReportNewOnce) {
    // Used without a save or manager. The level goes from 0 to 1, then -1 reports that the maximum
    // is reached. Reading the new-item state clears it, so only the first read returns true.
    TrainingItemSaveLoadState s;
    s.TrainingItemMaxLv = 1;
    EXPECT_EQ(s.TrainingItemLevelUp(), 1);
    EXPECT_EQ(s.TrainingItemLevelUp(), -1);
    EXPECT_TRUE(s.GetTrainingItemState());
    EXPECT_FALSE(s.GetTrainingItemState());
}

}  // namespace
