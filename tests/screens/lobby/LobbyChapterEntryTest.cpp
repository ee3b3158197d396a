// Entering a chapter from the lobby through its real enter button, the frame loop and the save: the
// stamina cost, the entry counters and their analytics event, the refusals with their tips, and the
// new save's automatic first entry that costs nothing.
#include "core/data/save/CBreakThroughModeData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "tests/screens/lobby/LobbyBoot.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using lobby_test::kEnterPath;
using lobby_test::LobbyBoot;
using lobby_test::Tip;

// BootIntoTheLobby credits 20 stamina and clears the recorders for tips, spending, choices and
// sounds, but not entries_, so the single entry event expected below covers the boot as well as
// the press.
TEST_F(LobbyBoot, shouldSpendTheChaptersStaminaCountTheEntryAndLoadItsSceneWhenTheEnterButtonIsPressed) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    const std::int32_t cost = ChapterAt(0).enterChapterUsedPower;
    // A free chapter would make the stamina checks below pass without anything being spent.
    ASSERT_GT(cost, 0);
    ASSERT_EQ(UILobby::Instance()->levelIndex, 0);

    ASSERT_NO_FATAL_FAILURE(Press(kEnterPath));
    ASSERT_TRUE(StepUntilScene(GameSceneManager::LoadSwitchSceneGameCoreSceneIndex(0)));
    EXPECT_EQ(Stamina(), 20 - cost);
    // The recorder keeps only changes with AddOrCut false, so one element means one deduction of
    // the full cost.
    EXPECT_EQ(spent_, std::vector<std::int32_t>{cost});
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "消耗体力：" + std::to_string(cost)));
    EXPECT_EQ(Counts().iTotalChapterEnterCounts, 1);
    EXPECT_EQ(Counts().iiTotalChapter_1_EnterCounts, 1);
    EXPECT_EQ(Counts().iiTotalChapter_2_EnterCounts, 0);
    EXPECT_EQ(Tables().ChapterIndex(), 0) << "the chapter is current in the tables";
    EXPECT_FALSE(UILobby::Instance()->SelfActived()) << "the lobby closes";
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), "ui_click"), 1) << "a pressed entry clicks";
    EXPECT_TRUE(tips_.empty());

    ASSERT_EQ(entries_.size(), 1u);
    const auto& entry = entries_.front();
    EXPECT_EQ(entry.iTotalTimesNow, 1);
    EXPECT_EQ(entry.i01, 1);
    // The event carries one counter per chapter; a zero sum shows that only the first chapter's
    // counter moved.
    EXPECT_EQ(entry.i02 + entry.i03 + entry.i04 + entry.i05, 0);
    ASSERT_NE(entry.PublicAttribute, nullptr);
    EXPECT_EQ(entry.PublicAttribute->Strength, 20 - cost) << "stamina after the entry";
    EXPECT_EQ(entry.PublicAttribute->Coins, 0);
    EXPECT_EQ(entry.PublicAttribute->ATK + entry.PublicAttribute->DEF + entry.PublicAttribute->MaxHP, 0)
        << "no equipment or training yet";
    EXPECT_EQ(entry.PublicAttribute->MaxChapter, Tables().GetCurrentUnLockMaxChapterIndex());
}

TEST_F(LobbyBoot, shouldRefuseAnEntryWithoutEnoughStaminaAndTellWhy) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    const std::int32_t cost = ChapterAt(0).enterChapterUsedPower;
    // One below the cost is the highest stamina that must still be refused: a cost of 2 leaves 1.
    // Writing the field directly raises no change event, so spent_ stays empty unless the entry
    // itself spends.
    Save().kPhy_PowerUnitData->CurrentPhy_Power = cost - 1;

    ASSERT_NO_FATAL_FAILURE(Press(kEnterPath));
    // Half a second of frames lets a wrongly started load show itself and gives the bubble time to
    // open.
    rt_->RunFor(0.5);
    EXPECT_EQ(GameSceneManager::kInstance->CurrentSceneIndex, GameSceneManager::StartSceneIndex);
    EXPECT_EQ(GameSceneManager::kInstance->UnderLoadingSceneIndex, -1) << "no load was asked for";
    EXPECT_TRUE(UILobby::Instance()->SelfActived());
    EXPECT_EQ(Stamina(), cost - 1);
    EXPECT_TRUE(spent_.empty());
    EXPECT_EQ(Counts().iTotalChapterEnterCounts, 0);
    EXPECT_TRUE(entries_.empty());
    // The tip travels as a type with an empty detail, yet the bubble checked below shows a text,
    // so the wording is chosen on the receiving side.
    EXPECT_EQ(tips_, (std::vector<Tip>{{TIPS_BUBBLE_TYPE::TIPE_TYPE_PHY_POWER_SHORT, ""}}));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "体力不足无法进入"));
    engine::GameObject* tip = engine::GameObject::Find(lobby_test::kTipTextPath);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->ActiveInHierarchy()) << "the bubble is up";
    EXPECT_EQ(tip->GetComponent<engine::Text>()->GetText(), "体力不足");
}

// Only Start is called, with no save written first, so the game has to create one. Nothing clears
// the recorders on this path, so the empty spent_ and the missing click hold for the whole boot.
TEST_F(LobbyBoot, shouldEnterANewSavesFirstChapterByItselfWithoutSpendingStamina) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(StepUntilScene(GameSceneManager::FirstSwitchSceneGameCoreSceneIndex, 6.0));
    ASSERT_TRUE(SaveLoadData::kInstance->LoadFinishedFirstCreateSaveData());
    // The limit comes from the stamina system because the 20 used elsewhere belongs to WriteSave,
    // which does not run here.
    EXPECT_EQ(Stamina(), GamePhy_PowerSystem::KInstance->Phy_PowerUPLimit) << "a new save starts full";
    EXPECT_TRUE(spent_.empty());
    EXPECT_EQ(Counts().iTotalChapterEnterCounts, 1);
    EXPECT_EQ(Counts().iiTotalChapter_1_EnterCounts, 1);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), "ui_click"), 0)
        << "the automatic entry does not click";
    ASSERT_EQ(entries_.size(), 1u);
    // Strength is the stamina after the entry, which here equals the full amount since nothing was
    // deducted.
    EXPECT_EQ(entries_.front().PublicAttribute->Strength, Stamina());
    EXPECT_FALSE(UILobby::Instance()->bNeedExcuteAutoStartGameAfterStart);
}

}  // namespace
