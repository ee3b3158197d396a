// The training screen in the real lobby: its rows (locked, level 0, in progress, finished), training by
// the row's button and its failures, the header, the badges, and the scroll to the first new item.
#include "core/foundation/ui/UITipsBubblePanel.h"
#include "meta/redpoint/RedPointSystem.h"
#include "screens/lobby/UITopArea.h"
#include "tests/screens/training/TrainingBoot.h"

#include <gtest/gtest.h>

namespace {

using lobby_test::Tip;
using training_screen_test::Row;
using training_screen_test::TrainingScreen;

// Each test writes a save, boots the game on it, opens the training screen through its tab and
// then reads labels, sprites and visibility by path. Rows are numbered from 0 in item order, so
// row 0 is item 1001 and row 5 is item 1006. Purchases go through the row's button, and their
// effect is checked on the screen as well as in the save. Changes to the save or the item list
// have to come before the screen is opened, since the rows are filled from them then.
TEST_F(TrainingScreen, shouldShowEachRowByItsItemsState) {
    ASSERT_NO_FATAL_FAILURE(BootOnTheTrainingSave());
    ASSERT_NO_FATAL_FAILURE(OpenTheTrainingScreen());
    // 1001 at level 0: nothing bought yet, level 1 costs one VIP card and gives HP 20.
    EXPECT_TRUE(Shown(Row(0)));
    EXPECT_EQ(TextOf(Row(0, "TrainingName")), "基础体能");
    EXPECT_EQ(TextOf(Row(0, "Lv/Text")), "0/4");
    EXPECT_EQ(TextOf(Row(0, "Chapter")), "初始解锁");
    // A total of zero is shown as a placeholder text in all three groups, including the two that
    // are hidden because the next level adds nothing to them.
    for (const char* sum : {"AHDMGR/ATK/ATKUPSUM", "AHDMGR/HP/HPUPSUM", "AHDMGR/DEF/DEFUPSUM"}) {
        EXPECT_EQ(TextOf(Row(0, sum)), "待激活") << sum;
    }
    EXPECT_EQ(TextOf(Row(0, "AHDMGR/HP/HPUP")), "(↑+20)");
    EXPECT_TRUE(Shown(Row(0, "AHDMGR/HP")));
    EXPECT_FALSE(Shown(Row(0, "AHDMGR/ATK"))) << "a zero gain hides its group";
    EXPECT_FALSE(Shown(Row(0, "AHDMGR/DEF")));
    EXPECT_EQ(TextOf(Row(0, "TrainingNeed/TrainingNeedNumber")), "1");
    EXPECT_EQ(SpriteOf(Row(0, "TrainingNeed")), "Public_Icon_Card");
    EXPECT_EQ(SpriteOf(Row(0, "TrainingButton")), "Public_Button_Unlock");
    EXPECT_TRUE(Shown(Row(0, "TrainingButton")));
    EXPECT_FALSE(Shown(Row(0, "Lock")));
    EXPECT_FALSE(Shown(Row(0, "FinishImage")));
    EXPECT_EQ(SpriteOf(Row(0, "TrainingImage")), "Training_Icon_Body");
    // 1002 at its last level: finished, nothing to pay.
    EXPECT_EQ(TextOf(Row(1, "Lv/Text")), "4/4");
    // The row adds up the gains of every level bought: 3 + 4 + 5 + 6 = 18. With no next level, the
    // gain text is empty.
    EXPECT_EQ(TextOf(Row(1, "AHDMGR/ATK/ATKUPSUM")), "18");
    EXPECT_EQ(TextOf(Row(1, "AHDMGR/ATK/ATKUP")), "");
    // The cost text is still written although its group is hidden, so text and visibility are
    // checked separately.
    EXPECT_EQ(TextOf(Row(1, "TrainingNeed/TrainingNeedNumber")), "∞");
    EXPECT_FALSE(Shown(Row(1, "TrainingNeed")));
    EXPECT_FALSE(Shown(Row(1, "TrainingButton")));
    EXPECT_TRUE(Shown(Row(1, "FinishImage")));
    // 1003 at level 1: level 2 costs 300 gold.
    EXPECT_EQ(TextOf(Row(2, "Lv/Text")), "1/3");
    EXPECT_EQ(TextOf(Row(2, "AHDMGR/DEF/DEFUPSUM")), "1");
    EXPECT_EQ(TextOf(Row(2, "AHDMGR/DEF/DEFUP")), "(↑+1)");
    // Only 100 gold is held, yet the row shows its price and exercise button as usual; a shortage
    // is reported when the button is pressed.
    EXPECT_EQ(TextOf(Row(2, "TrainingNeed/TrainingNeedNumber")), "300");
    EXPECT_EQ(SpriteOf(Row(2, "TrainingNeed")), "DropItem_Icon_Coin");
    EXPECT_EQ(SpriteOf(Row(2, "TrainingButton")), "Public_Button_Exercise");
    // 1006 has no save state: locked, with nothing to pay or press.
    EXPECT_TRUE(Shown(Row(5, "Lock")));
    EXPECT_FALSE(Shown(Row(5, "TrainingButton")));
    EXPECT_FALSE(Shown(Row(5, "TrainingNeed")));
    EXPECT_EQ(TextOf(Row(5, "Chapter")), "通关第2章第2关解锁");
    // Every item has a row; the header shows the totals and the VIP cards.
    EXPECT_TRUE(Shown(Row(11)));
    // The header takes the totals stored in the save, 18 attack and 1 defence, and writes a zero
    // total as +0 where a row would use the placeholder.
    EXPECT_EQ(TextOf("UpImage/Value/TraingAttack/TraingAttackNumber"), "+18");
    EXPECT_EQ(TextOf("UpImage/Value/TraingHP/TraingHPNumber"), "+0");
    EXPECT_EQ(TextOf("UpImage/Value/TraingDefense/TraingDefenseNumber"), "+1");
    EXPECT_EQ(TextOf("BlackBar/VIP/VIPText"), "3");
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

TEST_F(TrainingScreen, shouldBuyTheNextLevelWithTheRowsButtonAndRefreshTheRowAndHeader) {
    ASSERT_NO_FATAL_FAILURE(BootOnTheTrainingSave());
    ASSERT_NO_FATAL_FAILURE(OpenTheTrainingScreen());
    ASSERT_NO_FATAL_FAILURE(PressTrain(0));
    // Level 1 of item 1001 is paid with one VIP card, 3 - 1 = 2. Level 2 costs gold instead, so
    // the price, its icon and the button sprite all have to change with the level.
    EXPECT_EQ(Save().PlayerVipCardNum(), 2);
    EXPECT_EQ(TextOf(Row(0, "Lv/Text")), "1/4");
    EXPECT_EQ(TextOf(Row(0, "AHDMGR/HP/HPUPSUM")), "20");
    EXPECT_EQ(TextOf(Row(0, "AHDMGR/HP/HPUP")), "(↑+30)");
    EXPECT_EQ(TextOf(Row(0, "TrainingNeed/TrainingNeedNumber")), "300");
    EXPECT_EQ(SpriteOf(Row(0, "TrainingNeed")), "DropItem_Icon_Coin");
    EXPECT_EQ(SpriteOf(Row(0, "TrainingButton")), "Public_Button_Exercise");
    EXPECT_EQ(TextOf("UpImage/Value/TraingHP/TraingHPNumber"), "+20");
    EXPECT_EQ(TextOf("BlackBar/VIP/VIPText"), "2");
    ASSERT_NE(UITopArea::KInstance, nullptr);
    // The purchase was paid in cards, so the gold in the lobby's top bar must not move.
    EXPECT_EQ(UITopArea::KInstance->goldtext->GetText(), "100");
    EXPECT_EQ(Save().kTrainingItemSaveLoadData->totalHP_Up, 20);
    EXPECT_TRUE(tips_.empty());
}

// The card count serves as both the starting amount and the amount expected afterwards, because a
// failed purchase takes nothing.
struct FailureCase {
    const char* name;
    int row;
    std::int32_t cards;
    TIPS_BUBBLE_TYPE tip;
    const char* level;
};

class TrainingScreenFailure : public TrainingScreen, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TrainingScreenFailure, shouldShowTheShortageTipAndLeaveTheRowUnchanged) {
    const FailureCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(BootOnTheTrainingSave(100, c.cards));
    ASSERT_NO_FATAL_FAILURE(OpenTheTrainingScreen());
    ASSERT_NO_FATAL_FAILURE(PressTrain(c.row));
    // Comparing the whole list requires exactly one tip, with no extra text.
    EXPECT_EQ(tips_, (std::vector<Tip>{{c.tip, ""}}));
    EXPECT_EQ(TextOf(Row(c.row, "Lv/Text")), c.level);
    EXPECT_EQ(Save().PlayerGoldsNum(), 100);
    EXPECT_EQ(Save().PlayerVipCardNum(), c.cards);
    EXPECT_TRUE(log_.Contains("升级失败"));
}

// Row 2 asks 300 gold with 100 held; row 0 asks one VIP card with none held. Each case is short
// only of the currency its row needs.
const FailureCase kFailures[] = {
    {"tooLittleGold", 2, 3, TIPS_BUBBLE_TYPE::TIPS_TYPE_GOLD_SHORT, "1/3"},
    {"noVipCards", 0, 0, TIPS_BUBBLE_TYPE::TIPS_TYPE_VIP_SHORT, "0/4"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TrainingScreenFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrainingScreen, shouldBadgeAffordableRowsAndClearTheBadgeOnceTheRowIsNoLongerAffordable) {
    ASSERT_NO_FATAL_FAILURE(BootOnTheTrainingSave());
    ASSERT_NO_FATAL_FAILURE(OpenTheTrainingScreen());
    ASSERT_NE(RedPointSystem::Instance, nullptr);
    // A badge uses the item's own id as its red point id.
    EXPECT_TRUE(RedPointSystem::Instance->IfExistActivatedRedPoint(1001)) << "one VIP card buys level 1";
    EXPECT_TRUE(RedPointSystem::Instance->IfExistActivatedRedPoint(1004));
    EXPECT_FALSE(RedPointSystem::Instance->IfExistActivatedRedPoint(1003))
        << "300 gold, " << Save().PlayerGoldsNum() << " held";
    EXPECT_TRUE(GameTrainingSystemManager::KInstance->TrainingItemCanLevelUp);
    // Two cards remain, but the next level of 1001 wants 300 gold and only 100 is held, so its
    // badge goes out. The manager's overall flag stays up as long as another item, here 1004, can
    // still be bought.
    ASSERT_NO_FATAL_FAILURE(PressTrain(0));  // its level 2 costs 300 gold
    EXPECT_FALSE(RedPointSystem::Instance->IfExistActivatedRedPoint(1001));
    EXPECT_TRUE(RedPointSystem::Instance->IfExistActivatedRedPoint(1004)) << "still affordable";
    EXPECT_TRUE(GameTrainingSystemManager::KInstance->TrainingItemCanLevelUp);
}

TEST_F(TrainingScreen, shouldScrollToTheFirstItemUnlockedSinceTheLastVisitAndKeepTheIndexAfterwards) {
    ASSERT_NO_FATAL_FAILURE(BootOnTheTrainingSave(100, 3, true));
    ASSERT_NO_FATAL_FAILURE(OpenTheTrainingScreen());
    UITrainingInterface& screen = *UITrainingInterface::KInstance;
    // Items 1004 and 1005 are both new, at positions 3 and 4; the first one decides the index.
    EXPECT_EQ(screen.Index, 3);
    // Opening the screen marks every item as seen, which is why the second visit below finds no
    // new one.
    for (const auto& state : *Save().kTrainingItemSaveLoadData->TrainingItemSaveDateList) {
        EXPECT_FALSE(state->NewTrainingItem) << state->TrainingItemId;
    }
    // A row height of zero would make the expected position meaningless, so it is ruled out first.
    ASSERT_GT(screen.TrainingHeight, 0.0f);
    // Three rows lie above the target, so the group moves by three row heights, less half the
    // height of the group's rectangle.
    const float expected = screen.TrainingHeight * 3 - 0.5f * screen.GroupRectTransform->Rect().height;
    EXPECT_FLOAT_EQ(screen.Group->LocalPosition().y, expected);

    // Moved back to the top so that the second visit has to scroll by itself; otherwise the old
    // position would pass the last check.
    screen.Group->SetLocalPosition(engine::Vec3(0.0f, 0.0f, 0.0f));
    ASSERT_NO_FATAL_FAILURE(Press("UIRoot/UILobby/UIUnder/Tab2/ButtonSrc"));
    rt_->RunFor(2.0);
    ASSERT_NO_FATAL_FAILURE(OpenTheTrainingScreen());
    EXPECT_EQ(screen.Index, 3) << "no new item: the index stays";
    EXPECT_FLOAT_EQ(screen.Group->LocalPosition().y, expected);
}

TEST_F(TrainingScreen, shouldShowOnlyAsManyItemsAsThereAreRows) {
    ASSERT_NO_FATAL_FAILURE(BootOnTheTrainingSave());
    GameTrainingSystemManager& training = *GameTrainingSystemManager::KInstance;
    // A copy of the last item, so changing its id leaves the original as it was. It is added
    // before the screen opens, and the rows then run out before the items do.
    auto extra = std::make_shared<TrainingItemUintBase>(*training.trainingItemUintBases.back());
    extra->TrainingItemId = 1999;
    training.trainingItemUintBases.push_back(extra);
    ASSERT_NO_FATAL_FAILURE(OpenTheTrainingScreen());
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "训练项目已经超出最大值"));
    EXPECT_EQ(UITrainingInterface::KInstance->trainingDataShows.size(), 12u);
    EXPECT_TRUE(Shown(Row(11)));
    // Takes the extra item out of the manager's list again, leaving it as the boot filled it.
    training.trainingItemUintBases.pop_back();
}

}  // namespace
