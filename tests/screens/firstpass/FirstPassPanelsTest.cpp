// The first-pass reward panel and the system unlock panel in the booted lobby: the delays, the tiles, the
// pages in order, and the chain from the reward panel's OK to the training-item page.
#include "core/data/save/TrainingItemUintBase.h"
#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/ui/Graphic.h"
#include "meta/training/GameTrainingSystemManager.h"
#include "screens/firstpass/UIFristRewardPanel.h"
#include "screens/firstpass/UISystemFunUnLockPanel.h"
#include "tests/meta/firstpass/FirstPassBoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace first_pass_test;

// The cases boot the lobby and then raise the panels by one of two routes. Either chapters are
// configured, levels marked as passed and a lobby load step run, so that the payment itself opens
// the reward panel, or an unlock event goes straight onto the bus. Results are read back from the
// scene by object path while simulated time is moved on in small steps. Since the cases write to
// the save and the manager singletons directly, Boot has to come first in each of them.
constexpr const char* kReward = "UIRoot/UIFristRewardPanel";
constexpr const char* kRewardOk = "UIRoot/UIFristRewardPanel/BlackBG/OkButton";

class FirstPassPanels : public FirstPassBoot {
protected:
    // Reads the count labels in tile order and skips hidden tiles, so the list's length is the
    // number of tiles on show.
    static std::vector<std::string> RewardTiles() {
        std::vector<std::string> out;
        for (int i = 0; i < 8; ++i) {
            const std::string tile = std::string(kReward) + "/BlackBG/ItemsBG/Item" + std::to_string(i);
            if (Shown(tile)) {
                out.push_back(TextOf(tile + "/Num"));
            }
        }
        return out;
    }
    static int TrainingTilesShown() {
        int n = 0;
        for (int i = 0; i < 6; ++i) {
            n += Shown(std::string(kItemPage) + "/ItemBg/Item" + std::to_string(i)) ? 1 : 0;
        }
        return n;
    }
    // A panel that was never created counts as closed, so the EXPECT_FALSE checks hold for that
    // case too.
    static bool UnlockPanelOpen() {
        return UISystemFunUnLockPanel::Instance() && UISystemFunUnLockPanel::Instance()->SelfActived();
    }
    static std::string SkeletonOn(const std::string& path) {
        const engine::GameObject* g = engine::GameObject::Find(path);
        const auto* s = g ? g->GetComponent<engine::SkeletalAnimation2D>() : nullptr;
        return s ? s->CurrentAnimation(0) : "<none>";
    }
    // Swaps in a new training record and initialises it. It has to run before the lobby load step,
    // so that the unlock pass meets the fresh record.
    static void LockTraining() {
        Save().kTrainingItemSaveLoadData = std::make_shared<TrainingItemSaveLoadData>();
        Save().kTrainingItemSaveLoadData->OnInitTrainingItemSaveLoadData();
    }
    // Puts the list on the bus without any level progress behind it; the order of the types is the
    // order in which their pages are due.
    static void Announce(std::vector<SYSTEM_FUN_TYPE> types) {
        EventManager::Call(EventDefine::E_NewSystemFunUnLock(
            std::make_shared<std::vector<SYSTEM_FUN_TYPE>>(std::move(types))));
    }
    // Dereferenced without a null check, so it is usable only after Boot.
    static GameTrainingSystemManager& Training() { return *GameTrainingSystemManager::KInstance; }
    // The pages' names in the order they open, each OK pressed once its page shows.
    std::vector<std::string> PressThroughSystemPages() {
        std::vector<std::string> names;
        // The loop ends once 1.5 s pass without a page, which is longer than the one-second gap
        // between pages. That last wait also outlasts the half second before the training-item
        // page, so callers may check at once whether the panel closed. It relies on OK hiding the
        // page, or the same page would be found again.
        while (StepUntil(*rt_, 1.5, [] { return Shown(kSystemPage); })) {
            names.push_back(TextOf(kSystemName));
            Press(kSystemOk);
        }
        return names;
    }
};

TEST_F(FirstPassPanels, shouldShowThePaidRewardsOneSecondLaterWithSoundAndAnimation) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    Configure({Chapter(0, {Level(0, {Reward(FRIST_REWARD_TYPE::REWARD_TYPE_GOLD, 100),
                                     Reward(FRIST_REWARD_TYPE::REWARD_TYPE_VIPCARD, 5)})})});
    Progress(0, 0, {0});
    // Drops the sounds of the boot, so the search below can only match one played after the
    // payment.
    sounds_.clear();
    LobbyLoadStep();
    // 0.9 s and then 0.2 s more bracket the delay: still hidden at 0.9 s, shown by 1.1 s.
    rt_->RunFor(0.9);
    EXPECT_FALSE(Shown(kReward));
    rt_->RunFor(0.2);
    ASSERT_TRUE(Shown(kReward));
    EXPECT_EQ(RewardTiles(), (std::vector<std::string>{"x100", "x5"}));
    EXPECT_NE(std::find(sounds_.begin(), sounds_.end(), "ui_first_reward"), sounds_.end());
    EXPECT_EQ(SkeletonOn(std::string(kReward) + "/BlackBG/Ribbon"), "Idle");
    const engine::GameObject* icon =
        engine::GameObject::Find(std::string(kReward) + "/BlackBG/ItemsBG/Item0/Icon");
    EXPECT_EQ(icon->GetComponent<engine::Image>()->Sprite(), "Icon_Gold");
}

TEST_F(FirstPassPanels, shouldRunOneTileIndexOverEveryChapterOfAPayment) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    Configure({Chapter(0, {Level(0, {Reward(FRIST_REWARD_TYPE::REWARD_TYPE_GOLD, 1),
                                     Reward(FRIST_REWARD_TYPE::REWARD_TYPE_GOLD, 2)})}),
               Chapter(1, {Level(0, {Reward(FRIST_REWARD_TYPE::REWARD_TYPE_GOLD, 3),
                                     Reward(FRIST_REWARD_TYPE::REWARD_TYPE_GOLD, 4)})})});
    Progress(0, 0, {0});
    Progress(1, 0, {0});
    LobbyLoadStep();
    // Both chapters arrive in a single payment. If the tile index restarted for chapter 1, its x3
    // and x4 would overwrite x1 and x2 and only two tiles would show.
    ASSERT_EQ(paid_, (std::vector<std::vector<std::int32_t>>{{0, 1}}));
    rt_->RunFor(1.1);
    EXPECT_EQ(RewardTiles(), (std::vector<std::string>{"x1", "x2", "x3", "x4"}));
}

TEST_F(FirstPassPanels, shouldShowAPaymentEvenWhenAnotherLobbyStepRunsBeforeThePanelOpens) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    Configure({Chapter(0, {Level(0, {Reward(FRIST_REWARD_TYPE::REWARD_TYPE_GOLD, 100)})})});
    Progress(0, 0, {0});
    LobbyLoadStep();
    LobbyLoadStep();  // finds nothing due: the manager's last scan is empty now
    // With nothing left in the manager for chapter 0, the x100 tile below can only come from what
    // the panel kept from the payment.
    EXPECT_FALSE(Manager()->GetFristRewardUnitDicByChapterId(0).has_value());
    rt_->RunFor(1.1);
    ASSERT_TRUE(Shown(kReward));
    EXPECT_EQ(RewardTiles(), std::vector<std::string>{"x100"});
}

TEST_F(FirstPassPanels, shouldStayHiddenWhenTheRewardsOutnumberTheTiles) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    // Nine rewards are one more than the eight tiles, Item0 to Item7.
    std::vector<FristRewardUnit> nine(9, Reward(FRIST_REWARD_TYPE::REWARD_TYPE_GOLD, 1));
    Configure({Chapter(0, {Level(0, nine)})});
    Progress(0, 0, {0});
    LobbyLoadStep();
    // Runs past the one-second delay, so a hidden panel means it refused to open and is not merely
    // still waiting.
    rt_->RunFor(1.2);
    EXPECT_FALSE(Shown(kReward));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "超出了放置的显示数量"));
    ASSERT_NE(UIFristRewardPanel::Instance(), nullptr);
    for (const auto& tile : UIFristRewardPanel::Instance()->UIFristRewardItems) {
        // ActiveSelf reads the tile's own flag; a check through the hierarchy would pass simply
        // because the panel above is hidden.
        EXPECT_FALSE(tile->gameObject()->ActiveSelf()) << "no tile is left filled";
    }
}

TEST_F(FirstPassPanels, shouldChainTheRewardOkToThreeSystemPagesAndTheTrainingItemPage) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    Configure({Chapter(0, {Level(0, {Reward(FRIST_REWARD_TYPE::REWARD_TYPE_GOLD, 100)})})});
    Progress(0, 0, {0});
    LockTraining();
    UnlockSecondChapter();
    Training().UnLockAllItem = true;  // the pass after the unlocks finds every item new
    LobbyLoadStep();
    ASSERT_TRUE(StepUntil(*rt_, 1.5, [] { return Shown(kReward); }));
    EXPECT_TRUE(unlocked_.empty()) << "systems wait for the reward panel's OK";
    // Cleared before OK, so the counts of 3 and then 4 below cover the unlock pages alone.
    sounds_.clear();
    Press(kRewardOk);
    EXPECT_FALSE(Shown(kReward));
    // One announcement carries all the systems; the three pages below are worked through from it.
    ASSERT_EQ(unlocked_.size(), 1u);

    // Each page 1 s after the announcement or the previous OK, with its ribbon and sound.
    std::vector<std::string> pages;
    for (int page = 0; page < 3; ++page) {
        // No page may show after 0.8 s, and one must within the next 0.4 s, so each has to open
        // between 0.8 and 1.2 s.
        rt_->RunFor(0.8);
        EXPECT_FALSE(Shown(kSystemPage)) << "page " << page << " waits its second";
        ASSERT_TRUE(StepUntil(*rt_, 0.4, [] { return Shown(kSystemPage); })) << "page " << page;
        pages.push_back(TextOf(kSystemName));
        EXPECT_EQ(SkeletonOn(std::string(kSystemPage) + "/Ribbon"), "Piaodai");
        ASSERT_NO_FATAL_FAILURE(Press(kSystemOk));
    }
    // The titles read training, equipment and work, in that order.
    EXPECT_EQ(pages, (std::vector<std::string>{"训练", "装备", "打工"}));
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), "ui_system_unlock"), 3);

    // With an empty list the panel would close after the last page and the item page would never
    // come.
    ASSERT_FALSE(Training().TrainingItemUintList.empty());
    rt_->RunFor(0.3);
    EXPECT_FALSE(Shown(kItemPage));
    rt_->RunFor(0.2);
    ASSERT_TRUE(Shown(kItemPage));
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), "ui_system_unlock"), 4);
    // The page has six tiles: ten new items would show 6, four would show 4.
    EXPECT_EQ(TrainingTilesShown(),
              std::min<int>(6, static_cast<int>(Training().TrainingItemUintList.size())));
    Press(kItemOk);
    EXPECT_FALSE(UnlockPanelOpen());
    EXPECT_EQ(TrainingTilesShown(), 0);
}

TEST_F(FirstPassPanels, shouldShowNothingWhenTheFirstSystemHasNoPage) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    // The first entry decides: although training has a page, it is not reached from behind an
    // entry without one.
    Announce({SYSTEM_FUN_TYPE::SYSTEM_FUN_DEFFULTE, SYSTEM_FUN_TYPE::SYSTEM_FUN_TRAINING});
    rt_->RunFor(2.5);
    EXPECT_FALSE(UnlockPanelOpen());
    EXPECT_FALSE(Shown(kSystemPage));
}

TEST_F(FirstPassPanels, shouldEndThePagesRatherThanHangWhenALaterSystemHasNoPage) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    Training().TrainingItemUintList.clear();
    // The entry without a page sits in the middle, so work, which does have a page, is never
    // reached and only the training title is collected.
    Announce({SYSTEM_FUN_TYPE::SYSTEM_FUN_TRAINING, SYSTEM_FUN_TYPE::SYSTEM_FUN_DEFFULTE,
              SYSTEM_FUN_TYPE::SYSTEM_FUN_WORK});
    EXPECT_EQ(PressThroughSystemPages(), std::vector<std::string>{"训练"});
    EXPECT_FALSE(UnlockPanelOpen()) << "no new training item: the panel closes instead of staying blank";
}

TEST_F(FirstPassPanels, shouldCloseAtOnceAfterTheLastPageWhenNoTrainingItemIsNew) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    Training().TrainingItemUintList.clear();
    Announce({SYSTEM_FUN_TYPE::SYSTEM_FUN_WORK});
    EXPECT_EQ(PressThroughSystemPages(), std::vector<std::string>{"打工"});
    EXPECT_FALSE(UnlockPanelOpen());
}

TEST_F(FirstPassPanels, shouldShowTheNewTrainingItemsOnTheirOwnHalfASecondAfterTheAnnouncement) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    // Guards the two index reads below.
    ASSERT_GE(Training().trainingItemUintBases.size(), 2u);
    Training().TrainingItemUintList = {Training().trainingItemUintBases[0],
                                       Training().trainingItemUintBases[1]};
    EventManager::Call(EventDefine::E_NewTrainingItemUnLock());
    // Hidden at 0.4 s and shown by 0.6 s brackets the half-second delay.
    rt_->RunFor(0.4);
    EXPECT_FALSE(Shown(kItemPage));
    rt_->RunFor(0.2);
    ASSERT_TRUE(Shown(kItemPage));
    EXPECT_EQ(TrainingTilesShown(), 2);
    EXPECT_EQ(TextOf(std::string(kItemPage) + "/ItemBg/Item1/Name"),
              Training().trainingItemUintBases[1]->TrainingItemName);

    // Ignored while the panel is shown.
    Training().TrainingItemUintList = {Training().trainingItemUintBases[0]};
    EventManager::Call(EventDefine::E_NewTrainingItemUnLock());
    // Longer than the half-second delay, so an accepted second event would by now have cut the
    // tiles from 2 to 1.
    rt_->RunFor(0.6);
    EXPECT_EQ(TrainingTilesShown(), 2);
}

}  // namespace
