// The training manager: the unlock rule and pass, affordability by each level's own currency, level-ups
// and their failures, the badges, the save states restored on load and the links it installs.
#include "core/foundation/util/UpwardLink.h"
#include "game/player/PlayerTraining.h"
#include "tests/meta/training/TrainingFixture.h"

#include <gtest/gtest.h>

namespace {

using training_test::TrainingFixture;

// Takes the manager from its table and a loaded save through unlock passes, level-ups and lobby
// frames. A pass compares the items' requirements with the chapter records and gives a newly
// unlocked item its save state; a level-up needs that state, pays the next level's price and adds
// its gains. Tests therefore load, run a pass and then level up. Events and saves are counted from
// a point each test sets, because loading and filling the wallet can cause some of their own.
TEST_F(TrainingFixture, shouldUnlockAFirstChapterItemOfLevelZeroAtTheFirstPassAndAddItsState) {
    Load();
    SetWallet(0, 5);
    ForgetAnnouncements();
    const std::int32_t saves = save_->iSaveTimes();
    training_->TrainingSystemItemUnLockFun(false);
    EXPECT_TRUE(Item(1).ItemUnLock) << "before any level is finished";
    EXPECT_FALSE(Item(2).ItemUnLock);
    // The list holds what this pass unlocked, not all items unlocked so far.
    ASSERT_EQ(training_->TrainingItemUintList.size(), 1u);
    EXPECT_EQ(training_->TrainingItemUintList[0]->TrainingItemId, 1);
    const auto state = Section().GetCurrentTrainingItemByItemId(1);
    ASSERT_TRUE(state);
    // Level 0 of 2: the item is unlocked with nothing bought yet.
    EXPECT_EQ(state->TrainingItemLv, 0);
    EXPECT_EQ(state->TrainingItemMaxLv, 2);
    EXPECT_TRUE(state->NewTrainingItem);
    EXPECT_EQ(announced_, 1);
    EXPECT_EQ(raised_, 1) << "5 VIP cards buy level 1";
    EXPECT_TRUE(training_->TrainingItemCanLevelUp);
    EXPECT_EQ(save_->iSaveTimes(), saves + 1);
    EXPECT_TRUE(log_.Contains("查询是否有新的训练项目解锁"));
}

TEST_F(TrainingFixture, shouldStayQuietOnAFirstUnlockAndRaiseNoBadgeWhenNothingIsAffordable) {
    Load();
    ForgetAnnouncements();
    // True holds back the announcement alone; the item is unlocked all the same.
    training_->TrainingSystemItemUnLockFun(true);
    EXPECT_TRUE(Item(1).ItemUnLock);
    EXPECT_EQ(announced_, 0);
    EXPECT_EQ(raised_, 0) << "no VIP cards";
    EXPECT_FALSE(training_->TrainingItemCanLevelUp);
}

TEST_F(TrainingFixture, shouldOnlyLogWhenAPassFindsNoNewItem) {
    Load();
    // Uses up item 1, the one item that needs no finished level, so the next pass has nothing to
    // find.
    training_->TrainingSystemItemUnLockFun(false);
    ForgetAnnouncements();
    log_.Clear();
    const std::int32_t saves = save_->iSaveTimes();
    training_->TrainingSystemItemUnLockFun(false);
    // The log was cleared after the first pass, so these are the second pass's own lines: the
    // query and its result.
    ASSERT_EQ(log_.Lines().size(), 2u);
    EXPECT_TRUE(log_.Contains("查询是否有新的训练项目解锁"));
    EXPECT_TRUE(log_.Contains("没有新的训练项目解锁"));
    EXPECT_EQ(announced_ + raised_ + cleared_, 0);
    EXPECT_EQ(save_->iSaveTimes(), saves);
}

TEST_F(TrainingFixture, shouldUnlockByTheChapterRecordOnceItsFinishedLevelReachesTheRequirement) {
    Load();
    // Takes item 1 out of the way, so that the list holds item 2 alone after the last pass.
    training_->TrainingSystemItemUnLockFun(false);
    FinishLevel(11, 1);
    training_->TrainingSystemItemUnLockFun(false);
    EXPECT_FALSE(Item(2).ItemUnLock) << "level 1 finished, 2 needed";
    // Reaching the requirement is enough: 2 finished against 2 needed unlocks the item.
    FinishLevel(11, 2);
    training_->TrainingSystemItemUnLockFun(false);
    EXPECT_TRUE(Item(2).ItemUnLock);
    ASSERT_EQ(training_->TrainingItemUintList.size(), 1u);
    EXPECT_EQ(training_->TrainingItemUintList[0]->TrainingItemId, 2);
    EXPECT_TRUE(Section().GetCurrentTrainingItemByItemId(2));
}

TEST_F(TrainingFixture, shouldLeaveItemsLockedWhileTheTrainingSystemIsLocked) {
    Load(training_test::kTwoLevels, false);
    ForgetAnnouncements();
    training_->TrainingSystemItemUnLockFun(false);
    EXPECT_FALSE(Item(1).ItemUnLock) << "unlocked now it would have no save state and could not be trained";
    EXPECT_EQ(announced_, 0);
    training_->UnlockTrainingSystem();
    // The same pass succeeds now, so the one made while the system was locked did not use the item
    // up.
    training_->TrainingSystemItemUnLockFun(false);
    EXPECT_TRUE(Item(1).ItemUnLock);
    EXPECT_TRUE(Section().GetCurrentTrainingItemByItemId(1));
}

TEST_F(TrainingFixture, shouldUnlockEveryItemEachPassWhenAllAreUnlocked) {
    Load();
    // The switch overrides both the chapter requirement and the skipping of unlocked items. The
    // second pass lists items 1 and 2 again, but must not add a second save state for either.
    training_->UnLockAllItem = true;
    training_->TrainingSystemItemUnLockFun(false);
    training_->TrainingSystemItemUnLockFun(false);
    EXPECT_EQ(training_->TrainingItemUintList.size(), 2u) << "already unlocked items count again";
    EXPECT_EQ(Section().TrainingItemSaveDateList->size(), 2u) << "one state each";
}

TEST_F(TrainingFixture, shouldLogWhenThereAreNoItems) {
    Load("");
    training_->TrainingSystemItemUnLockFun(false);
    EXPECT_TRUE(log_.Contains("没有训练项目配置"));
}

// The level decides which price counts: with 0 bought it is 5 cards, with 1 bought 100 gold.
struct WalletCase {
    const char* name;
    std::int32_t level;  // levels bought before the test
    std::int32_t gold;
    std::int32_t cards;
    bool affordable;
};

class TrainingAffordability : public TrainingFixture, public ::testing::WithParamInterface<WalletCase> {};

TEST_P(TrainingAffordability, shouldCompareTheAmountHeldOfTheNextLevelsOwnCurrency) {
    const WalletCase& c = GetParam();
    Load();
    training_->TrainingSystemItemUnLockFun(true);
    // The level is set directly instead of being bought, so no payment disturbs the wallet of the
    // case.
    Item(1).SetTrainingItemLv(c.level);
    SetWallet(c.gold, c.cards);
    EXPECT_EQ(GameTrainingSystemManager::ItemCanLevelUp(Item(1)), c.affordable);
}

// The cases lie on both sides of each price, 4 and 5 cards for level 1, 99 and 100 gold for level
// 2. The other currency is plentiful where the answer is no and zero where it is yes, so comparing
// the wrong one turns the result round. With 2 of 2 levels bought there is no next price.
const WalletCase kWallets[] = {
    {"fourCardsForFive", 0, 100000, 4, false},  {"fiveCards", 0, 0, 5, true},
    {"goldLevelWithCards", 1, 99, 1000, false}, {"goldLevelWithGold", 1, 100, 0, true},
    {"atTheLastLevel", 2, 100000, 1000, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, TrainingAffordability, ::testing::ValuesIn(kWallets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrainingFixture, shouldNeverFindALevelWithoutCostTypeAffordable) {
    // One level with cost type -1 and price 0. The price alone would suit any wallet, but no
    // currency belongs to it, so it can be neither afforded nor paid.
    Load("3\tC\tc\t10\t0\t1\t-1\t0\t1\t1\t0\t0\t2\t0\t$\n");
    training_->TrainingSystemItemUnLockFun(true);
    SetWallet(1000, 1000);
    EXPECT_FALSE(GameTrainingSystemManager::ItemCanLevelUp(Item(3)));
    std::int32_t next = 0;
    EXPECT_FALSE(training_->CurrentTrainingItemLvUp(3, next)) << "its payment always fails";
    EXPECT_EQ(next, -1);
}

TEST_F(TrainingFixture, shouldPayLevelOneInCardsAndLevelTwoInGoldAndAddTheGains) {
    Load();
    training_->TrainingSystemItemUnLockFun(true);
    // Level 1 takes 5 of the 7 cards and leaves 2; level 2 takes 100 of the 150 gold and leaves
    // 50. The gains of both levels add up: attack 3 + 4 = 7, HP 20 + 30 = 50, defence 0 + 1 = 1.
    SetWallet(150, 7);
    std::int32_t next = 0;
    ASSERT_TRUE(training_->CurrentTrainingItemLvUp(1, next));
    EXPECT_EQ(next, 1);
    EXPECT_EQ(Save().PlayerVipCardNum(), 2);
    EXPECT_EQ(Save().PlayerGoldsNum(), 150);
    EXPECT_EQ(training_->PlayerTotalTraingAttack(), 3);
    EXPECT_EQ(training_->PlayerTotalTraingHP(), 20);
    EXPECT_EQ(training_->PlayerTotalTraingDefense(), 0);
    ASSERT_TRUE(training_->CurrentTrainingItemLvUp(1, next));
    EXPECT_EQ(next, 2);
    EXPECT_EQ(Item(1).ItemCurrentLv, 2);
    EXPECT_EQ(Save().PlayerGoldsNum(), 50);
    EXPECT_EQ(Save().PlayerVipCardNum(), 2);
    EXPECT_EQ(training_->PlayerTotalTraingAttack(), 7);
    EXPECT_EQ(training_->PlayerTotalTraingHP(), 50);
    EXPECT_EQ(training_->PlayerTotalTraingDefense(), 1);
    EXPECT_TRUE(log_.Contains("当前训练项目等级已提升：1当前等级：2"));
}

TEST_F(TrainingFixture, shouldFailAtTheMaximumWithAWarningAndNothingPaid) {
    Load();
    training_->TrainingSystemItemUnLockFun(true);
    // Enough for both levels with plenty left: level 2 brings the gold from 1000 to 900, and the
    // refused third attempt must leave it there.
    SetWallet(1000, 10);
    std::int32_t next = 0;
    training_->CurrentTrainingItemLvUp(1, next);
    training_->CurrentTrainingItemLvUp(1, next);
    const std::int32_t saves = save_->iSaveTimes();
    EXPECT_FALSE(training_->CurrentTrainingItemLvUp(1, next));
    // At the maximum the out value is the level already reached; a failed payment or a missing
    // item gives -1 instead.
    EXPECT_EQ(next, 2);
    EXPECT_EQ(Save().PlayerGoldsNum(), 900);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "该项目已达训练上限：1"));
    EXPECT_EQ(save_->iSaveTimes(), saves + 1) << "saved anyway";
}

TEST_F(TrainingFixture, shouldFailWithTooLittleGoldLeavingTheTotalsAndSavingAnyway) {
    Load();
    training_->TrainingSystemItemUnLockFun(true);
    // Exactly the 5 cards of level 1 and one gold short of level 2, so the first level-up passes
    // and the second fails on payment.
    SetWallet(99, 5);
    std::int32_t next = 0;
    ASSERT_TRUE(training_->CurrentTrainingItemLvUp(1, next));
    const std::int32_t saves = save_->iSaveTimes();
    EXPECT_FALSE(training_->CurrentTrainingItemLvUp(1, next));
    EXPECT_EQ(next, -1);
    EXPECT_EQ(training_->PlayerTotalTraingAttack(), 3);
    EXPECT_EQ(training_->PlayerTotalTraingHP(), 20);
    EXPECT_EQ(Item(1).ItemCurrentLv, 1);
    // The item and its save state have to stay at the same level, or the next load would hand out
    // a level that was not paid for.
    EXPECT_EQ(Section().GetCurrentTrainingItemByItemId(1)->TrainingItemLv, 1);
    EXPECT_EQ(Save().PlayerGoldsNum(), 99);
    EXPECT_EQ(save_->iSaveTimes(), saves + 1);
}

TEST_F(TrainingFixture, shouldFailForAnUnknownItemOrOneWithoutSaveState) {
    Load();
    std::int32_t next = 0;
    // Two ways to fail: 99 is not in the table, while item 1 is there but has no save state, as no
    // unlock pass has run. The second is logged as an error.
    EXPECT_FALSE(training_->CurrentTrainingItemLvUp(99, next));
    EXPECT_EQ(next, -1);
    EXPECT_FALSE(training_->CurrentTrainingItemLvUp(1, next));
    EXPECT_EQ(next, -1);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "当前训练项目存储存在异常：存档中没有该项目记录1"));
}

TEST_F(TrainingFixture, shouldRaiseTheTabBadgeOnALobbyFrameOnlyAndClearItWhenGoldRunsShort) {
    Load();
    training_->TrainingSystemItemUnLockFun(true);
    SetWallet(0, 5);
    ForgetAnnouncements();
    // Level 1 is affordable with 5 cards, so the scene alone keeps the badge down on this frame.
    scenes_->CurrentSceneIndex = GameSceneManager::FirstSwitchSceneGameCoreSceneIndex;
    rt_->Step();
    EXPECT_EQ(raised_, 0) << "not in a game scene";
    scenes_->CurrentSceneIndex = GameSceneManager::StartSceneIndex;
    rt_->Step();
    rt_->Step();
    EXPECT_EQ(raised_, 1) << "once while raised";
    std::int32_t next = 0;
    ASSERT_TRUE(training_->CurrentTrainingItemLvUp(1, next));  // level 2 now costs 100 gold
    SetWallet(50, 0);                                          // a gold change runs the clean-up
    EXPECT_EQ(cleared_, 1) << "no item badge shown keeps the tab's";
    EXPECT_FALSE(training_->TrainingItemCanLevelUp);
    EXPECT_TRUE(achieved_.empty()) << "only shown item badges are achieved";
    // Exactly the price of level 2, which makes the item affordable again.
    SetWallet(100, 0);
    rt_->Step();
    EXPECT_EQ(raised_, 2) << "the next lobby frame raises it again";
}

TEST_F(TrainingFixture, shouldRestoreTheSavedStatesOnLoadAndForgetThemForANewSave) {
    Load();
    training_->TrainingSystemItemUnLockFun(true);
    SetWallet(0, 5);
    std::int32_t next = 0;
    ASSERT_TRUE(training_->CurrentTrainingItemLvUp(1, next));
    // Spoils the item in memory but not its saved state, so the load has something to put right:
    // unlocked, level 1.
    Item(1).SetTrainingItemState(false, 0);
    EventManager::Call(EventDefine::E_LoadDataFinished());
    EXPECT_TRUE(Item(1).ItemUnLock);
    EXPECT_EQ(Item(1).ItemCurrentLv, 1);

    Section().TrainingItemSaveDateList->clear();  // as a new save holds it
    // The item still holds level 1 from the load above. Without a saved state it has to fall back
    // to locked and level 0, or progress would leak from one save into another.
    EventManager::Call(EventDefine::E_LoadDataFinished());
    EXPECT_FALSE(Item(1).ItemUnLock) << "no state of an earlier save is kept";
    EXPECT_EQ(Item(1).ItemCurrentLv, 0);
}

TEST_F(TrainingFixture, shouldGiveTheCharacterAndTheSaveItsLinksWhileItLives) {
    Load();
    training_->TrainingSystemItemUnLockFun(true);
    SetWallet(0, 5);
    std::int32_t next = 0;
    ASSERT_TRUE(training_->CurrentTrainingItemLvUp(1, next));
    // The link leads to the manager through an interface, so it reports the totals of the level
    // just bought, attack 3 and HP 20.
    const PlayerTraining* link = UpwardLink<PlayerTraining>::Get();
    ASSERT_TRUE(link);
    EXPECT_EQ(link->PlayerTotalTraingAttack(), 3);
    EXPECT_EQ(link->PlayerTotalTraingHP(), 20);
    ASSERT_TRUE(UpwardLink<TrainingItemSource>::Get());
    // The addresses are equal: the link hands out the manager's own item and not a copy.
    EXPECT_EQ(UpwardLink<TrainingItemSource>::Get()->GetTrainingItemUintById(1), &Item(1));
    // Both links and the instance pointer have to be empty once the manager is gone, or later
    // users would follow them to a destroyed object.
    engine::Destroy(training_->gameObject());
    rt_->Step();
    EXPECT_FALSE(UpwardLink<PlayerTraining>::Get());
    EXPECT_FALSE(UpwardLink<TrainingItemSource>::Get());
    EXPECT_FALSE(GameTrainingSystemManager::KInstance);
}

}  // namespace
