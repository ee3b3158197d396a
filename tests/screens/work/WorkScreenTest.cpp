// The work screen through the real lobby: a finished job collected through the confirmation panel (paid,
// the popup of received items, restarted), the collect button's cool-down and an early collection that
// pays nothing, and a job list longer than the rows.
#include "core/data/save/WorkSaveLoadData.h"
#include "meta/items/ItemLogic.h"
#include "screens/work/UIWorkItemDataShow.h"
#include "tests/screens/work/WorkBoot.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using work_screen_test::At;
using work_screen_test::kBrick;
using work_screen_test::RowPath;
using work_screen_test::WorkScreen;

// The walk goes from a running job to a finished one and on to its next run. The reward draw is
// random, so the test reads what was drawn and checks the payment against that rather than against
// fixed items.
TEST_F(WorkScreen, shouldPayAFinishedJobThroughThePanelAndRestartIt) {
    ASSERT_NO_FATAL_FAILURE(BootUnlocked());
    ASSERT_NO_FATAL_FAILURE(OpenTheWorkScreen());
    EXPECT_EQ(TextOf(RowPath(0, "Name")), "搬砖");
    EXPECT_EQ(TextOf(RowPath(0, "WorkTime")), "打工时长:<color=red>0秒</color>/10分0秒");
    EXPECT_FALSE(Interactable(RowPath(0, "GetPaid"))) << "running below its highest level";
    EXPECT_EQ(TextOf(RowPath(0, "Rewards/Cell0/Count")), "x100");

    // Copied by value before the collection: pressing Receive restarts the job, and the checks
    // after it must still compare with what this run had drawn.
    ASSERT_EQ(Unit(kBrick).workItemRewards->size(), 1u);
    const WorkItemReward drawn = *Unit(kBrick).workItemRewards->front();
    // One second past the 600 s the job takes. The row must then show 10分0秒, the elapsed time
    // stopped at the job's length, not 10分1秒.
    clock_.Advance(601);
    rt_->RunFor(1.2);  // a row update
    EXPECT_EQ(TextOf(RowPath(0, "WorkTime")), "打工时长:<color=red>10分0秒</color>/10分0秒");
    EXPECT_TRUE(Interactable(RowPath(0, "GetPaid")));
    EXPECT_NE(std::find(placed_.begin(), placed_.end(), kBrick), placed_.end()) << "the job's badge";

    ASSERT_NO_FATAL_FAILURE(Press(RowPath(0, "GetPaid").c_str()));
    ASSERT_TRUE(Shown(At("RewardDefinePanel")));
    EXPECT_EQ(TextOf(At("RewardDefinePanel/Box/Rows/Row0/Name")), "金币");
    EXPECT_EQ(TextOf(At("RewardDefinePanel/Box/Rows/Row0/Num")), "x100");
    EXPECT_TRUE(Shown(At("RewardDefinePanel/Box/Rows/Row1"))) << "the drawn reward";

    // The baseline has to be read before Receive is pressed, since the chip check below is on the
    // difference.
    const std::int32_t chips = ItemLogic::Instance->GetEquipmentChipNum(drawn.rewardId);
    ASSERT_NO_FATAL_FAILURE(Press(At("RewardDefinePanel/Box/Receive").c_str()));
    EXPECT_FALSE(Shown(At("RewardDefinePanel")));
    // A draw is either VIP cards, counted in the save, or chips of an equipment piece, counted by
    // ItemLogic. The card count is checked both ways, so a chip draw must leave it at 0.
    const bool vip = drawn.workRewardType == WORK_ITEM_REWARD_TYPE::ITEM_REWARD_VIP;
    EXPECT_EQ(Save().PlayerGoldsNum(), 100);
    EXPECT_EQ(Save().PlayerVipCardNum(), vip ? drawn.rewardNum : 0);
    if (!vip) {
        EXPECT_EQ(ItemLogic::Instance->GetEquipmentChipNum(drawn.rewardId), chips + drawn.rewardNum);
    }
    EXPECT_EQ(TextOf("UIRoot/UILobby/UITopArea/CoinCLBac/NumTxt"), "100");
    ASSERT_TRUE(Shown("UIRoot/UIGetPopup"));
    EXPECT_EQ(TextOf("UIRoot/UIGetPopup/Bg/Title"), "获得报酬");
    EXPECT_EQ(TextOf("UIRoot/UIGetPopup/Gets/Row0/Name"), "金币");
    EXPECT_EQ(Unit(kBrick).workItemLv, 1) << "finished on its start day";
    // The clock is not advanced between the press and this check, so the new run must be stamped
    // with the moment of collection. At level 1 the job takes 20 minutes instead of 10.
    EXPECT_EQ(Unit(kBrick).startTime, clock_.Now().Ticks());
    EXPECT_NE(std::find(achieved_.begin(), achieved_.end(), kBrick), achieved_.end());
    EXPECT_EQ(TextOf(RowPath(0, "WorkTime")), "打工时长:<color=red>0秒</color>/20分0秒") << "the new run";
    EXPECT_FALSE(Interactable(RowPath(0, "GetPaid")));
}

TEST_F(WorkScreen, shouldIgnorePressesWithinTheCoolDownAndPayNothingBelowOneOfAnything) {
    ASSERT_NO_FATAL_FAILURE(BootUnlocked());
    // Levels count from 0, so 4 is the last of the five. Unit returns a reference into the
    // manager's own data, and the level is set before the screen opens so that the row is first
    // shown with it.
    Unit(kBrick).workItemLv = 4;  // its highest level: collectable early
    ASSERT_NO_FATAL_FAILURE(OpenTheWorkScreen());
    ASSERT_TRUE(Interactable(RowPath(0, "GetPaid")));
    const std::int64_t start = Unit(kBrick).startTime;
    // 30 / 3600 is about 0.83 %, so 100 gold scales to 0.83 and is cut to 0. From 36 s on, a whole
    // gold piece would be reached and the checks below would no longer hold.
    clock_.Advance(30);  // under 1 % of 3600 s: every scaled count, 100 gold too, is 0

    ASSERT_NO_FATAL_FAILURE(Press(RowPath(0, "GetPaid").c_str()));
    ASSERT_TRUE(Shown(At("RewardDefinePanel")));
    EXPECT_FALSE(Shown(At("RewardDefinePanel/Box/Rows/Row0"))) << "nothing to list";
    ASSERT_NO_FATAL_FAILURE(Press(At("RewardDefinePanel/Box/Receive").c_str()));
    EXPECT_FALSE(Shown(At("RewardDefinePanel")));
    EXPECT_FALSE(Shown("UIRoot/UIGetPopup")) << "no popup for nothing";
    EXPECT_EQ(Unit(kBrick).startTime, start) << "not restarted";
    EXPECT_EQ(Save().PlayerGoldsNum(), 0);

    ASSERT_NO_FATAL_FAILURE(Press(RowPath(0, "GetPaid").c_str()));
    EXPECT_FALSE(Shown(At("RewardDefinePanel"))) << "within 5 s of the last accepted press";
    // Frames are run here to let the cool-down pass.
    rt_->RunFor(5.0);
    ASSERT_NO_FATAL_FAILURE(Press(RowPath(0, "GetPaid").c_str()));
    EXPECT_TRUE(Shown(At("RewardDefinePanel")));
    ASSERT_NO_FATAL_FAILURE(Press(At("RewardDefinePanel/Box/Close").c_str()));
    EXPECT_FALSE(Shown(At("RewardDefinePanel")));
}

TEST_F(WorkScreen, shouldListEveryKindACollectionPaysInThePopup) {
    constexpr std::int32_t kWarehouse = 2003;  // the third row: 1800 s, gold and a VIP card, two draws
    ASSERT_NO_FATAL_FAILURE(BootUnlocked());
    // Advanced before the screen opens, so the third row is already collectable when first shown
    // and no row update has to be awaited.
    clock_.Advance(1801);
    ASSERT_NO_FATAL_FAILURE(OpenTheWorkScreen());
    ASSERT_EQ(TextOf(RowPath(2, "Name")), "看守仓库");
    // Asked before collecting, while the finished run still stands. The four entries are gold, the
    // VIP card and the two draws, and each must get its own popup row.
    const auto paid = GameWorkManager::KInstance->GetCurrentWorkItemReward(kWarehouse);
    ASSERT_TRUE(paid);
    ASSERT_EQ(paid->size(), 4u);
    ASSERT_NO_FATAL_FAILURE(Press(RowPath(2, "GetPaid").c_str()));
    ASSERT_NO_FATAL_FAILURE(Press(At("RewardDefinePanel/Box/Receive").c_str()));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Shown("UIRoot/UIGetPopup/Gets/Row" + std::to_string(i))) << i;
    }
    EXPECT_EQ(Save().PlayerGoldsNum(), 300);
}

TEST_F(WorkScreen, shouldShowAsManyJobsAsThereAreRows) {
    ASSERT_NO_FATAL_FAILURE(BootUnlocked());
    GameWorkManager& work = *GameWorkManager::KInstance;
    // Taken before the extra jobs go in, as the lower bound for the row count.
    const std::size_t shipped = work.workUnitBases.size();
    for (std::int32_t i = 0; i < 3; ++i) {
        auto extra = std::make_shared<WorkUnitBase>(*work.workUnitBases.front());
        extra->workItemId = 2900 + i;
        extra->workItemPriority = 100 + i;
        extra->workItemName = "加班" + std::to_string(i);
        // The copy would otherwise point at the first job's save data, and two jobs would share
        // one state.
        extra->WorkSaveData = nullptr;
        work.workUnitBases.push_back(extra);
    }
    ASSERT_NO_FATAL_FAILURE(OpenTheWorkScreen());
    const auto& rows =
        Find(work_screen_test::kScreen)->gameObject()->GetComponent<WorkInrerface>()->workItemDataShows;
    // Together the two bounds put the row count from shipped to shipped + 2. The strict one
    // ensures that some job is left without a row, and keeps the index into workUnitBases below in
    // range.
    ASSERT_LT(rows.size(), work.workUnitBases.size());
    ASSERT_GE(rows.size(), shipped) << "every shipped job has a row";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(rows[i]->gameObject()->ActiveSelf()) << i;
        EXPECT_EQ(rows[i]->WorkItemData, work.workUnitBases[i]) << "row " << i << " shows job " << i;
    }
}

}  // namespace
