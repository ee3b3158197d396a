// The first-pass road, headless through the real frame loop and screens, pressed by path: a fresh save
// plays the first chapter through; back in the lobby the first-pass panel shows what was paid, its OK
// opens the unlock pages, pressed through; then a training level bought on the training screen raises
// the character's value in the next level, and a job's reward is collected once the wall clock has moved.
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Graphic.h"
#include "game/level/LevelSettingManager.h"
#include "meta/firstpass/GameFristPassManager.h"
#include "meta/items/ItemLogic.h"
#include "meta/training/GameTrainingSystemManager.h"
#include "screens/UILobby.h"
#include "screens/firstpass/UIFristRewardPanel.h"
#include "screens/firstpass/UISystemFunUnLockPanel.h"
#include "screens/inlevel/UIGameFinishSettlemetPanal.h"
#include "tests/game/level/FirstChapterRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;
using FRIST_REWARD_TYPE = PublicConstTypes::FRIST_REWARD_TYPE;

// A single scenario runs the real chapter and lobby scenes, clicking objects by path and reading
// the save, the managers and the screens after each step. The fixture listens for the finish and
// payment events and keeps figures from the first run, namely maximum HP, equipment HP, gold and
// payment count, for later stages to compare against. Expected rewards are worked out from the
// loaded configuration, not written as fixed numbers. Each stage starts from the state the one
// before it left, so their order matters and a fatal failure ends the scenario.
constexpr const char* kSettlementReturn = "UIGameInside/UIGameFinish/Panel/ReturnButton";
constexpr const char* kReward = "UIRoot/UIFristRewardPanel";
constexpr const char* kRewardOk = "UIRoot/UIFristRewardPanel/BlackBG/OkButton";
constexpr const char* kSystemPage = "UIRoot/UISystemFunUnLockPanel/BlackBG/SystemPanel";
constexpr const char* kSystemName = "UIRoot/UISystemFunUnLockPanel/BlackBG/SystemPanel/Name";
constexpr const char* kSystemOk = "UIRoot/UISystemFunUnLockPanel/BlackBG/SystemPanel/OkButton";
constexpr const char* kItemPage = "UIRoot/UISystemFunUnLockPanel/BlackBG/ItemPanel";
constexpr const char* kItemOk = "UIRoot/UISystemFunUnLockPanel/BlackBG/ItemPanel/OkButton";
constexpr const char* kTrainingTab = "UIRoot/UILobby/UIUnder/Tab1/ButtonSrc";
constexpr const char* kFirstTrainingButton =
    "UIRoot/UILobby/VariableInterface/TrainingInterface/TrainingInterfaceSlidingCenter/Group/Row0/"
    "TrainingButton";
constexpr const char* kWorkTab = "UIRoot/UILobby/UIUnder/Tab0/ButtonSrc";
constexpr const char* kFirstJobCollect = "UIRoot/UILobby/VariableInterface/WorkInterface/List/Row0/GetPaid";
constexpr const char* kJobReceive =
    "UIRoot/UILobby/VariableInterface/WorkInterface/RewardDefinePanel/Box/Receive";
constexpr const char* kReceivedClose = "UIRoot/UIGetPopup/Close";
constexpr const char* kPlayTab = "UIRoot/UILobby/UIUnder/Tab2/ButtonSrc";
constexpr const char* kEnter = "UIRoot/UILobby/VariableInterface/PlayInterface/ButtonEnter";
constexpr double kFirstJobSeconds = 601.0;  // the first job's run at its first level, and a second
constexpr double kChapterBound = 240.0;

class FirstPassRoad : public first_chapter_test::FirstChapterRun {
protected:
    // The handlers capture this fixture, so their ids are kept for TearDown to remove them before
    // the fixture is destroyed.
    void SetUp() override {
        FirstChapterRun::SetUp();
        ids_.push_back(EventManager::Register<E_GameFinishDisplayEvent>(
            [this](E_GameFinishDisplayEvent e) { finishes.push_back(e.isSucorFail); }));
        ids_.push_back(EventManager::Register<E_PlayerStartReceiveFristReward>(
            [this](E_PlayerStartReceiveFristReward) { ++payments; }));
    }
    void TearDown() override {
        for (const std::uint64_t id : ids_) {
            EventManager::Remove(id);
        }
        FirstChapterRun::TearDown();
    }

    // True only if the object exists and it and its parents are active, so a button on a hidden
    // panel counts as not shown.
    static bool Shown(const std::string& path) {
        const engine::GameObject* g = engine::GameObject::Find(path);
        return g && g->ActiveInHierarchy();
    }
    static std::string TextAt(const std::string& path) {
        const engine::GameObject* g = engine::GameObject::Find(path);
        const engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    // Zero while there is no item logic, which leaves the HP comparison without an equipment
    // share.
    static float EquippedHP() {
        return ItemLogic::Instance ? static_cast<float>(ItemLogic::Instance->TotalEquipedHP()) : 0.0f;
    }
    static cGameSaveData& Save() { return *SaveLoadData::kInstance->MyGameSaveData(); }
    // The lobby screen being active is not enough: the scene must have switched and the loading
    // screen must exist and be gone. Null instances give false, so this can be polled throughout a
    // scene change.
    static bool LobbyShown() {
        return UILobby::Instance() && UILobby::Instance()->SelfActived() && GameSceneManager::kInstance &&
               GameSceneManager::kInstance->CurrentInLobbyScene() && UILoading::Instance() &&
               !UILoading::Instance()->SelfActived();
    }
    // A fatal assertion returns from this method only, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The 0.1 s that follows lets the click take
    // effect, and it counts towards any panel delay already running.
    void Press(const std::string& path) {
        ASSERT_TRUE(engine::UiSystem::Get().Click(path)) << path;
        rt->RunFor(0.1);
    }
    // The tiles' counts as the first chapter's configuration pays them, in configuration order.
    static std::vector<std::string> ConfiguredTiles(std::int32_t chapterId, std::int32_t reached) {
        std::vector<std::string> out;
        for (const CChapterRewardUnit& chapter :
             *GameFristPassManager::KInstancs->kChaptearFristRewardUnits) {
            if (chapter.chapterId != chapterId) {
                continue;
            }
            for (const auto& level : *chapter.kChapterLevelFristRewardUnits) {
                // Levels up to and including `reached` pay: with 1, those at index 0 and 1. Later
                // levels give an empty list. Because one branch is a temporary, the expression
                // yields a copy of the vector, which the range-for keeps alive for the whole loop.
                for (const FristRewardUnit& u : level.levelIndex <= reached
                                                    ? *level.fristPassRewardUnits
                                                    : std::vector<FristRewardUnit>{}) {
                    out.push_back("x" + std::to_string(u.rewardNum));
                }
            }
        }
        return out;
    }
    static std::int32_t ConfiguredGold(std::int32_t chapterId, std::int32_t reached) {
        std::int32_t gold = 0;
        for (const CChapterRewardUnit& chapter :
             *GameFristPassManager::KInstancs->kChaptearFristRewardUnits) {
            for (const auto& level : *chapter.kChapterLevelFristRewardUnits) {
                for (const FristRewardUnit& u : *level.fristPassRewardUnits) {
                    const bool due = chapter.chapterId == chapterId && level.levelIndex <= reached;
                    // The condition is "due and gold", so a due level with 100 gold and 5 VIP
                    // cards adds 100. The level test must stay the same as in ConfiguredTiles, or
                    // the tiles and the gold would describe different payments.
                    gold += due && u.fristRewardType == FRIST_REWARD_TYPE::REWARD_TYPE_GOLD ? u.rewardNum : 0;
                }
            }
        }
        return gold;
    }
    static std::vector<std::string> ShownRewardTiles() {
        std::vector<std::string> out;
        // Only eight tiles exist, while ConfiguredTiles has no upper limit, so the two lists can
        // match only as long as the configuration pays at most eight rewards.
        for (int i = 0; i < 8; ++i) {
            const std::string tile = std::string(kReward) + "/BlackBG/ItemsBG/Item" + std::to_string(i);
            if (Shown(tile)) {
                out.push_back(TextAt(tile + "/Num"));
            }
        }
        return out;
    }

    // Plays the first chapter through and returns to the lobby (wrap it in ASSERT_NO_FATAL_FAILURE).
    void PlayTheFirstChapterBackToTheLobby() {
        ASSERT_NO_FATAL_FAILURE(StandOnTheFirstMap());
        // Both values are read on the map before the run starts, so nothing gained during the run
        // gets into the baseline. The equipment share is kept apart because the reward may change
        // what is worn.
        firstRunMaxHP = CurrentCharacter()->MCHP();
        firstRunEquippedHP = EquippedHP();
        ASSERT_NO_FATAL_FAILURE(StartTheRun());
        ASSERT_TRUE(PlayUntil(kChapterBound, [this] { return !finishes.empty(); })) << SpawnerState();
        // Compares the whole list: one finish event, and a successful one. A failed run or a
        // second event fails here.
        ASSERT_EQ(finishes, std::vector<bool>{true});
        ASSERT_TRUE(PlayUntil(10.0, [] {
            const UIGameFinishSettlemetPanal* settlement = UIGameFinishSettlemetPanal::Instance();
            return settlement && settlement->SelfActived();
        }));
        // Gold and payments are noted before Return is clicked, because the first-pass reward is
        // paid by the lobby load that follows. Read any later, the gold could already include it.
        goldAtTheSettlement = Save().PlayerGoldsNum();
        paymentsAtTheSettlement = payments;
        ASSERT_TRUE(engine::UiSystem::Get().Click(kSettlementReturn));
        ASSERT_TRUE(StepUntil(*rt, 6.0, [] { return LobbyShown(); })) << "the lobby after the settlement";
    }

    // A fixed starting time keeps the job timer independent of the machine's clock. As a member it
    // is constructed before SetUp runs.
    engine::FakeWallClock clock{engine::DateTime::FromCivil({2026, 12, 28, 10, 0, 0, 0})};
    std::vector<bool> finishes;
    float firstRunMaxHP = 0;
    float firstRunEquippedHP = 0;
    int payments = 0;
    std::int32_t goldAtTheSettlement = 0;
    // Starts at -1 so that a settlement that was never reached cannot pass for one with zero
    // payments.
    int paymentsAtTheSettlement = -1;
    std::vector<std::uint64_t> ids_;
};

TEST_F(FirstPassRoad, shouldCelebrateTheFirstPassUnlockTheSystemsAndCarryThemIntoTheGame) {
    // Created before the chapter is played, so the error check at the end covers the run, the
    // lobby and the second entry.
    engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstChapterBackToTheLobby());
    EXPECT_EQ(paymentsAtTheSettlement, 0) << "nothing is paid before the lobby after the run";
    // The highest level the save records for chapter 0 sets the limit for both the expected tiles
    // and the expected gold.
    const std::int32_t reached = CChapterUnit::SavedChapterRecord(0)->iFinishedLevel;

    // The first-pass panel shows what the lobby load paid.
    ASSERT_TRUE(StepUntil(*rt, 3.0, [] { return Shown(kReward); })) << "the first-pass panel";
    // One payment covers all the levels passed in the run, not one for each level.
    EXPECT_EQ(payments, 1);
    EXPECT_EQ(ShownRewardTiles(), ConfiguredTiles(0, reached));
    EXPECT_GT(ConfiguredGold(0, reached), 0);
    // An exact sum, so no other gold may come in between the settlement and this point.
    EXPECT_EQ(Save().PlayerGoldsNum(), goldAtTheSettlement + ConfiguredGold(0, reached));

    // Its OK opens the unlock pages, one after the other, then the new training items.
    ASSERT_NO_FATAL_FAILURE(Press(kRewardOk));
    EXPECT_FALSE(Shown(kReward));
    std::vector<std::string> pages;
    // Ends when no system page appears for 1.5 s, more than the second each page waits.
    while (StepUntil(*rt, 1.5, [] { return Shown(kSystemPage); })) {
        pages.push_back(TextAt(kSystemName));
        ASSERT_NO_FATAL_FAILURE(Press(kSystemOk));
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"训练", "装备", "打工"}));
    // Optional, since the panel closes by itself when no training item is new. In both cases it
    // must be closed afterwards.
    if (StepUntil(*rt, 1.0, [] { return Shown(kItemPage); })) {
        ASSERT_NO_FATAL_FAILURE(Press(kItemOk));
    }
    EXPECT_FALSE(UISystemFunUnLockPanel::Instance()->SelfActived());
    EXPECT_TRUE(Save().TrainingSystemUnLock());
    EXPECT_TRUE(Save().equipSysTemUnLock);
    EXPECT_TRUE(Save().kWorkSaveLoadData->workSystemUnLock);

    // A training level bought on the training screen.
    GameTrainingSystemManager* training = GameTrainingSystemManager::KInstance;
    ASSERT_NE(training, nullptr);
    // Taken before the purchase: the gain in the next level is measured from this value, and the
    // card count shows that something was paid.
    const std::int32_t trainedHP = training->PlayerTotalTraingHP();
    const std::int32_t cards = Save().PlayerVipCardNum();
    ASSERT_NO_FATAL_FAILURE(Press(kTrainingTab));
    rt->RunFor(1.0);  // the screen switch
    ASSERT_TRUE(Shown(kFirstTrainingButton));
    ASSERT_NO_FATAL_FAILURE(Press(kFirstTrainingButton));
    EXPECT_LT(Save().PlayerVipCardNum(), cards) << "paid in the first-pass VIP cards";
    EXPECT_GT(training->PlayerTotalTraingHP(), trainedHP);

    // A job's reward collected once the wall clock has moved on.
    ASSERT_NO_FATAL_FAILURE(Press(kWorkTab));
    rt->RunFor(1.0);
    // The job runs on the wall clock, not on frame time, so 600 s and one more pass in a single
    // jump without simulating them. The frames run next let the row notice.
    clock.Advance(kFirstJobSeconds);
    rt->RunFor(1.2);  // a row update
    // Read after the jump and before the first click, so the rise below comes from collecting the
    // job.
    const std::int32_t goldBeforeTheJob = Save().PlayerGoldsNum();
    ASSERT_NO_FATAL_FAILURE(Press(kFirstJobCollect));
    ASSERT_TRUE(Shown(kJobReceive)) << "the confirmation panel";
    ASSERT_NO_FATAL_FAILURE(Press(kJobReceive));
    EXPECT_GT(Save().PlayerGoldsNum(), goldBeforeTheJob) << "the job paid its gold";
    ASSERT_TRUE(Shown(kReceivedClose)) << "the received-items popup";
    // The popup is closed before moving on to the play tab.
    ASSERT_NO_FATAL_FAILURE(Press(kReceivedClose));

    // The next level carries the training.
    ASSERT_NO_FATAL_FAILURE(Press(kPlayTab));
    rt->RunFor(1.0);
    ASSERT_NO_FATAL_FAILURE(Press(kEnter));
    // Waits for the character to have started on the map and for the loading screen to go, since
    // the maximum HP is read straight afterwards.
    ASSERT_TRUE(StepUntil(*rt, 6.0, [] {
        return CurrentCharacter() && CurrentCharacter()->MainPlayerReallyStarted && UILoading::Instance() &&
               !UILoading::Instance()->SelfActived();
    })) << "the character in the chapter again";
    // Equipment from the first-pass reward may be worn too: compare without it.
    const float gained = static_cast<float>(training->PlayerTotalTraingHP() - trainedHP);
    // Equipment is taken off both sides. For example, with 120 HP in the first run, 20 of it from
    // equipment, and 15 gained by training, the right side is 115; if equipment now gives 50, the
    // character must have 165.
    EXPECT_FLOAT_EQ(CurrentCharacter()->MCHP() - EquippedHP(), firstRunMaxHP - firstRunEquippedHP + gained);
    // One error line logged at any point since the capture began fails the test, with its text as
    // the message.
    for (const engine::LogLine& l : log.Lines()) {
        EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    }
}

}  // namespace
