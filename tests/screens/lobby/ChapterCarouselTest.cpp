// The lobby's chapter carousel in the booted game, steered by its arrows: the chapter each card
// announces, the masks and progress of locked and unlocked chapters, the refusal of a locked chapter
// and of a card past the chapter list, and the unlock once the previous chapter has been finished.
#include "core/data/save/CBreakThroughModeData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "screens/lobby/UIPassSlidingCenter.h"
#include "tests/screens/lobby/LobbyBoot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using lobby_test::kEnterPath;
using lobby_test::kLeftPath;
using lobby_test::kRightPath;
using lobby_test::Tip;

class Carousel : public lobby_test::LobbyBoot {
protected:
    void SetUp() override {
        LobbyBoot::SetUp();
        ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
        // The locks need a second chapter; the shipped list may hold only the first.
        if (ChapterCount() < 2) {
            auto second = std::make_shared<CChapterUnit>();
            second->kChapterId = 1;
            second->enterChapterUsedPower = 3;
            Tables().kChapterUnitList->push_back(second);
            Tables().SetChapterUnLockState();
            ReopenTheLobby();
        }
        ASSERT_FALSE(ChapterAt(1).UnLock) << "a save without progress opens the first chapter only";
    }
    // Closes and opens the lobby, as a return from a chapter does: the carousel shows the chapters anew.
    void ReopenTheLobby() {
        UILobby::Instance()->CloseSelf();
        rt_->Step();
        UILobby::Instance()->OpenSelf();
        rt_->RunFor(0.1);
    }
    static engine::GameObject* Card(std::size_t index) {
        return engine::GameObject::Find(std::string(lobby_test::kCardsPath) + "/Card" +
                                        std::to_string(index));
    }
    static bool Masked(std::size_t index) {
        engine::Transform* mask = Card(index)->transform()->Find(UIPassSlidingCenter::kMaskName);
        return mask && mask->gameObject()->ActiveSelf();
    }
    static std::string Progress(std::size_t index) {
        return Card(index)
            ->transform()
            ->Find(UIPassSlidingCenter::kProgressName)
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->GetText();
    }
    // The enter button's stamina badge (its text is hidden while the badge pops in).
    static std::string Cost() {
        return engine::GameObject::
            Find("UIRoot/UILobby/VariableInterface/PlayInterface/ButtonEnter/ButtonEnterImage/PhysicalPower")
                ->transform()
                ->Find("Text")
                ->gameObject()
                ->GetComponent<engine::Text>()
                ->GetText();
    }
};

TEST_F(Carousel, shouldRefuseALockedChapterAndEnterItOnceThePreviousOneIsFinished) {
    EXPECT_FALSE(Masked(0));
    EXPECT_TRUE(Masked(1));
    const std::int32_t firstLevels = Tables().GetChapterLevelMaxCountById(ChapterAt(0).kChapterId);
    EXPECT_EQ(Progress(0), UIPassSlidingCenter::ProgressText(0, firstLevels));

    ASSERT_NO_FATAL_FAILURE(Press(kRightPath));
    EXPECT_EQ(UIPassSlidingCenter::Chapter, 1);
    EXPECT_EQ(UILobby::Instance()->levelIndex, 1);
    EXPECT_EQ(choices_, std::vector<std::int32_t>{1});
    EXPECT_EQ(Cost(), "-" + std::to_string(ChapterAt(1).enterChapterUsedPower));

    ASSERT_NO_FATAL_FAILURE(Press(kEnterPath));
    rt_->RunFor(0.3);
    EXPECT_EQ(tips_, (std::vector<Tip>{{TIPS_BUBBLE_TYPE::TIPS_TYPE_CHAPTER_LOCK, "章节未解锁"}}));
    EXPECT_TRUE(
        log_.Contains(engine::LogLevel::Warning, "该章节未解锁：" + std::to_string(ChapterAt(1).kChapterId)));
    EXPECT_EQ(GameSceneManager::kInstance->CurrentSceneIndex, GameSceneManager::StartSceneIndex);
    EXPECT_EQ(Stamina(), 20);
    EXPECT_TRUE(entries_.empty());

    // The first chapter played to its end, as the settlement records it and renews the locks.
    Save()
        .cBreakThroughModeData->GetChapterPlayingRecordByChapterID(ChapterAt(0).kChapterId)
        ->iFinishedLevel = firstLevels;
    Tables().SetChapterUnLockState();
    ReopenTheLobby();
    EXPECT_FALSE(Masked(1));
    EXPECT_EQ(Progress(0), UIPassSlidingCenter::ProgressText(firstLevels, firstLevels));

    ASSERT_NO_FATAL_FAILURE(Press(kEnterPath));
    ASSERT_TRUE(StepUntilScene(GameSceneManager::LoadSwitchSceneGameCoreSceneIndex(1)));
    EXPECT_EQ(Stamina(), 20 - ChapterAt(1).enterChapterUsedPower);
    EXPECT_EQ(Counts().iiTotalChapter_2_EnterCounts, 1);
    EXPECT_EQ(Counts().iiTotalChapter_1_EnterCounts, 0);
}

TEST_F(Carousel, shouldStopAtTheEndsOfTheRowAndAnnounceOnlyChanges) {
    const std::size_t cards = Card(0)->transform()->Parent()->Children().size();
    ASSERT_GE(cards, 2u);
    ASSERT_NO_FATAL_FAILURE(Press(kLeftPath));
    EXPECT_EQ(UIPassSlidingCenter::Chapter, 0);
    EXPECT_TRUE(choices_.empty()) << "already at the first card";
    for (std::size_t i = 0; i < cards + 1; ++i) {
        ASSERT_NO_FATAL_FAILURE(Press(kRightPath));
    }
    EXPECT_EQ(UIPassSlidingCenter::Chapter, static_cast<std::int32_t>(cards) - 1);
    EXPECT_EQ(choices_.size(), cards - 1) << "one announcement per card reached";
    EXPECT_EQ(UILobby::Instance()->levelIndex, static_cast<std::int32_t>(cards) - 1);
    rt_->RunFor(2.0);
    const engine::Vec3 centre =
        engine::GameObject::Find("UIRoot/UILobby/VariableInterface/PlayInterface/PassSlidingCenter")
            ->transform()
            ->Position();
    EXPECT_NEAR(Card(cards - 1)->transform()->Position().x, centre.x, 0.5f) << "the row eases to the card";
    EXPECT_NEAR(Card(cards - 1)->transform()->LocalPosition().y, 6.0f, 0.1f) << "raised in focus";
    EXPECT_NEAR(Card(cards - 1)->transform()->LocalScale().x, 1.0f, 0.01f);
    EXPECT_NEAR(Card(0)->transform()->LocalScale().x, 0.8f, 0.01f);
}

TEST_F(Carousel, shouldTellACardPastTheChapterListIsStillToComeAndSpendNothing) {
    Tables().kChapterUnitList->resize(1);  // fewer chapters than cards
    ASSERT_NO_FATAL_FAILURE(Press(kRightPath));
    const std::string costBefore = Cost();
    ASSERT_NO_FATAL_FAILURE(Press(kEnterPath));
    EXPECT_EQ(tips_, (std::vector<Tip>{{TIPS_BUBBLE_TYPE::TIPS_TYPE_CUSTOMIZE, "内容更新中。。。"}}));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "章节序号大于章节数量"));
    EXPECT_EQ(Stamina(), 20);
    EXPECT_EQ(Cost(), costBefore) << "a card past the list leaves the cost as it was";
    EXPECT_EQ(GameSceneManager::kInstance->CurrentSceneIndex, GameSceneManager::StartSceneIndex);
}

}  // namespace
