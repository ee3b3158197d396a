// The main road of the game, headless through the real frame loop and the real screens, pressed by path
// as a player would: a fresh save's lobby enters the first chapter by itself (no stamina spent), the
// default gun starts the run, the chapter's levels are played by taps at the enemies ahead, each level-up's
// skill is pressed on the skill panel, the blind box pays out, the settlement records the best level and
// its return button goes back to the lobby, whose top bar shows the gold won; the lobby's enter button
// enters the chapter again for its stamina, once the first-pass panel and the unlock pages are read. A second
// start of the game on the same data directory, later by the fake wall clock, shows the same gold and best
// level and the stamina regained meanwhile.
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "engine/core/DateTime.h"
#include "engine/platform/Preferences.h"
#include "game/combat/drops/LevelItemDropsManager.h"
#include "game/level/LevelSettingManager.h"
#include "game/player/GameInsideWeaponManager.h"
#include "meta/economy/GamePhy_PowerSystem.h"
#include "meta/firstpass/GameFristPassManager.h"
#include "screens/UILobby.h"
#include "screens/inlevel/UIGameFinishSettlemetPanal.h"
#include "screens/inlevel/UIGameInsideManager.h"
#include "tests/game/level/FirstChapterRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;

constexpr const char* kTopGold = "UIRoot/UILobby/UITopArea/CoinCLBac/NumTxt";
constexpr const char* kTopStamina = "UIRoot/UILobby/UITopArea/CoinBunsBac/NumTxt";
constexpr const char* kEnter = "UIRoot/UILobby/VariableInterface/PlayInterface/ButtonEnter";
constexpr const char* kSettlementReturn = "UIGameInside/UIGameFinish/Panel/ReturnButton";
constexpr const char* kFirstPassOk = "UIRoot/UIFristRewardPanel/BlackBG/OkButton";
constexpr const char* kUnlockPageOk = "UIRoot/UISystemFunUnLockPanel/BlackBG/SystemPanel/OkButton";
constexpr const char* kUnlockItemsOk = "UIRoot/UISystemFunUnLockPanel/BlackBG/ItemPanel/OkButton";
constexpr double kChapterBound = 240.0;  // seconds of frames the chapter may take before it counts as stalled
constexpr std::int32_t kStaminaLimit = 20;
constexpr std::int32_t kEntryCost = 2;      // the first chapter's enterChapterUsedPower
constexpr double kStaminaInterval = 400.0;  // seconds per stamina point regained

class MainRoad : public first_chapter_test::FirstChapterRun {
protected:
    void SetUp() override {
        FirstChapterRun::SetUp();
        On<E_PlayerPhy_PowerChange>([this](E_PlayerPhy_PowerChange e) {
            if (!e.AddOrCut) {
                spent.push_back(e.PowerNum);
            }
        });
        On<E_MainRoleSkillChooseEvent>([this](E_MainRoleSkillChooseEvent) { ++skillsTaken; });
        On<E_MainPlayerStartSelectWeapon>(
            [this](E_MainPlayerStartSelectWeapon e) { gunPicks.push_back(e.iWeaponIniID); });
        // Registered before the scene's screens, so this runs before the blind box opens and pays.
        On<E_GameFinishDisplayEvent>([this](E_GameFinishDisplayEvent e) {
            finishes.push_back(e.isSucorFail);
            goldBeforeThePayout = SavedGold();
            runGold = RunGold();
        });
    }
    void TearDown() override {
        for (const std::uint64_t id : ids_) {
            EventManager::Remove(id);
        }
        FirstChapterRun::TearDown();
    }

    static std::string TextAt(const char* _kPath) {
        const engine::GameObject* label = engine::GameObject::Find(_kPath);
        const engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : std::string("<none>");
    }
    static bool Shown(const char* _kPath) {
        const engine::GameObject* g = engine::GameObject::Find(_kPath);
        return g && g->ActiveInHierarchy();
    }
    // The gold the chapter's first-pass rewards pay up to that level, as configured.
    static std::int32_t FirstPassGold(std::int32_t _iChapterId, std::int32_t _iReached) {
        std::int32_t total = 0;
        for (const CChapterRewardUnit& chapter :
             *GameFristPassManager::KInstancs->kChaptearFristRewardUnits) {
            for (const CChapterLevelFristRewardUnit& level : *chapter.kChapterLevelFristRewardUnits) {
                for (const FristRewardUnit& unit : *level.fristPassRewardUnits) {
                    const bool due = chapter.chapterId == _iChapterId && level.levelIndex <= _iReached;
                    const bool gold =
                        unit.fristRewardType == PublicConstTypes::FRIST_REWARD_TYPE::REWARD_TYPE_GOLD;
                    total += due && gold ? unit.rewardNum : 0;
                }
            }
        }
        return total;
    }
    static std::int32_t SavedGold() { return SaveLoadData::kInstance->MyGameSaveData()->PlayerGoldsNum(); }
    static std::int32_t SavedStamina() { return GamePhy_PowerSystem::KInstance->CurrentPhy_Power(); }
    static std::int32_t BestLevel() { return CChapterUnit::SavedChapterRecord(0)->iFinishedLevel; }
    // The gold picked up in the run (the blind box may add gold prizes of its own).
    static std::int32_t RunGold() {
        const LevelItemDropsManager* drops = LevelItemDropsManager::KInstance;
        return drops && drops->EnemyDropBase_Gold ? drops->EnemyDropBase_Gold->dropItemNum : 0;
    }
    // The lobby open in a lobby scene, the loading screen gone from over it.
    static bool LobbyShown() {
        return UILobby::Instance() && UILobby::Instance()->SelfActived() && GameSceneManager::kInstance &&
               GameSceneManager::kInstance->CurrentInLobbyScene() && UILoading::Instance() &&
               !UILoading::Instance()->SelfActived();
    }
    static bool InTheChapter() {
        return GameSceneManager::kInstance && GameSceneManager::kInstance->CurrentInGameScene() &&
               UIGameInsideManager::kInstance;
    }

    engine::FakeWallClock clock{engine::DateTime::FromCivil({2026, 12, 28, 10, 0, 0, 0})};
    std::vector<std::int32_t> spent;
    std::vector<std::int32_t> gunPicks;
    std::vector<bool> finishes;
    std::int32_t skillsTaken = 0;
    std::int32_t goldBeforeThePayout = -1;
    std::int32_t runGold = -1;

private:
    template <class E, class F>
    void On(F _kHandler) {
        ids_.push_back(EventManager::Register<E>(std::move(_kHandler)));
    }
    std::vector<std::uint64_t> ids_;
};

TEST_F(MainRoad, shouldPlayTheFirstChapterFromAFreshSaveToTheLobbyAndCarryItsGainsIntoTheNextStart) {
    engine::LogCapture log(false);
    // A fresh save: the lobby enters the first chapter by itself, free of stamina.
    ASSERT_NO_FATAL_FAILURE(StandOnTheFirstMap());
    EXPECT_EQ(GameSceneManager::kInstance->CurrentSceneIndex,
              GameSceneManager::FirstSwitchSceneGameCoreSceneIndex);
    ASSERT_TRUE(PlayUntil(3.0, [this] { return !gunPicks.empty(); }));
    EXPECT_EQ(gunPicks,
              std::vector<std::int32_t>{GameInsideWeaponManager::KInstance->bDefaultSelectEnterGunId})
        << "the default gun";
    const std::int32_t levels = LevelSettingManager::KInstance->GetCurrentChapterLevelCount();
    ASSERT_GT(levels, 1);

    // The chapter played through, every level-up's skill pressed on the skill panel.
    ASSERT_NO_FATAL_FAILURE(StartTheRun());
    ASSERT_TRUE(PlayUntil(kChapterBound, [this] { return !finishes.empty(); })) << SpawnerState();
    EXPECT_EQ(finishes, std::vector<bool>{true}) << "the chapter passed: " << SpawnerState();
    EXPECT_GE(screens.skillsPicked, 1) << "a level-up came and its skill was pressed on the panel";
    EXPECT_EQ(skillsTaken, screens.skillsPicked) << "each press took its skill";
    EXPECT_FALSE(CurrentCharacter()->BUsingSkillTypeDic.empty());

    // The blind box pays the run's gold into the save, then hands over to the settlement.
    ASSERT_TRUE(PlayUntil(10.0, [] {
        const UIGameFinishSettlemetPanal* settlement = UIGameFinishSettlemetPanal::Instance();
        return settlement && settlement->SelfActived();
    })) << "the settlement after the blind box";
    ASSERT_GT(runGold, 0) << "the run picked up gold";
    const std::int32_t gold = SavedGold();
    EXPECT_GE(gold, goldBeforeThePayout + runGold) << "the blind box paid the run's gold";
    EXPECT_EQ(BestLevel(), levels) << "the settlement records the best level";
    EXPECT_EQ(TextAt("UIGameInside/UIGameFinish/Panel/LevelText"), "第" + std::to_string(levels) + "关");
    EXPECT_TRUE(spent.empty()) << "the automatic first entry costs no stamina";

    // Back to the lobby, whose top bar shows what the save holds.
    ASSERT_TRUE(engine::UiSystem::Get().Click(kSettlementReturn));
    ASSERT_TRUE(StepUntil(*rt, 6.0, [] { return LobbyShown(); })) << "the lobby after the settlement";
    // The first pass of the chapter pays its rewards; its panel and the unlock pages are read first.
    ASSERT_TRUE(StepUntil(*rt, 3.0, [] { return Shown(kFirstPassOk); })) << "the first-pass panel";
    ASSERT_TRUE(engine::UiSystem::Get().Click(kFirstPassOk));
    while (StepUntil(*rt, 1.5, [] { return Shown(kUnlockPageOk); })) {
        ASSERT_TRUE(engine::UiSystem::Get().Click(kUnlockPageOk));
        rt->RunFor(0.1);
    }
    if (StepUntil(*rt, 0.7, [] { return Shown(kUnlockItemsOk); })) {
        ASSERT_TRUE(engine::UiSystem::Get().Click(kUnlockItemsOk));
    }
    rt->RunFor(0.2);
    const std::int32_t firstPassGold = FirstPassGold(0, BestLevel());
    EXPECT_GT(firstPassGold, 0);
    EXPECT_EQ(SavedGold(), gold + firstPassGold);
    EXPECT_EQ(TextAt(kTopGold), std::to_string(gold + firstPassGold));
    EXPECT_EQ(TextAt(kTopStamina), std::to_string(kStaminaLimit) + "/" + std::to_string(kStaminaLimit));

    // The enter button enters the chapter again, for its stamina.
    ASSERT_TRUE(engine::UiSystem::Get().Click(kEnter));
    ASSERT_TRUE(StepUntil(*rt, 4.0, [] { return InTheChapter(); })) << "the chapter entered again";
    EXPECT_EQ(spent, std::vector<std::int32_t>{kEntryCost});
    EXPECT_EQ(SavedStamina(), kStaminaLimit - kEntryCost);
    for (const engine::LogLine& l : log.Lines()) {
        EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    }

    // A second start on the same data directory, one stamina interval later.
    rt->GetEngine().Shutdown();
    rt.reset();
    engine::Preferences::Reload();
    clock.Advance(kStaminaInterval + 1.0);
    rt = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
    ASSERT_TRUE(GameBoot::Prepare(rt->GetEngine(), false));
    ASSERT_TRUE(StepUntil(*rt, 6.0, [] {
        return SaveLoadData::kInstance && SaveLoadData::kInstance->LoadFinished() && LobbyShown();
    })) << "a returning player's start stays in the lobby";
    rt->RunFor(0.2);
    EXPECT_FALSE(SaveLoadData::kInstance->LoadFinishedFirstCreateSaveData());
    EXPECT_EQ(GameSceneManager::kInstance->CurrentSceneIndex, GameSceneManager::StartSceneIndex);
    EXPECT_EQ(SavedGold(), gold + firstPassGold);
    EXPECT_EQ(TextAt(kTopGold), std::to_string(gold + firstPassGold));
    EXPECT_EQ(BestLevel(), levels);
    EXPECT_EQ(SavedStamina(), kStaminaLimit - kEntryCost + 1) << "one point regained over the interval";
    EXPECT_EQ(TextAt(kTopStamina),
              std::to_string(kStaminaLimit - kEntryCost + 1) + "/" + std::to_string(kStaminaLimit));
}

}  // namespace
