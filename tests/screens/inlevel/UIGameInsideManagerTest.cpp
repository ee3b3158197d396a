// The in-level screen manager in chapter 0 through the real frame loop: the level's map announced once
// from the tables, the default gun on a fresh save whatever the flag says and the flag on later map
// loads, nothing opened while a lobby scene is current, open panels not refilled, and every panel closed
// by a load started from a game scene (none by one started from a lobby scene).
#include "core/app/GameSceneManager.h"
#include "engine/core/Component.h"
#include "game/level/LevelSettingManager.h"
#include "screens/inlevel/UIWeaponsSelectPanel.h"
#include "tests/screens/inlevel/InLevelScreensFixture.h"

#include <array>

namespace {

using namespace EventDefine;

// Counts how often its object was shown.
class ShowCounter final : public engine::Behaviour {
public:
    // Goes up once per OnEnable, starting when the counter is attached. A test that attaches it to
    // a closed panel can therefore read 1 as "opened once and never enabled again".
    int shows = 0;

protected:
    void OnEnable() override { ++shows; }
};

// These names are passed to Panel and Shown. The list is walked twice: after boot to check that
// each panel exists, and at the start of a scene load to collect those still showing.
constexpr std::array<const char*, 8> kPanels{
    "UIGameFinish", "UISkillSelect",     "UIWeaponsSelect",    "UIHUD",
    "UIOnPause",    "UICheckStartLevel", "UIGameOpenBlindBox", "UIPairWeaponsSelect"};

struct FlagCase {
    const char* name;
    // Both values must give the same result at the first map load of a fresh save. They part only
    // at the second map load.
    bool bDefaultSelectEnterGameGun;
};

class InLevelManagerFlag : public InLevelScreens, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(InLevelManagerFlag, shouldTakeTheDefaultGunAtTheFirstMapLoadOfAFreshSaveAndFollowTheFlagLater) {
    const bool flag = GetParam().bDefaultSelectEnterGameGun;
    // The flag is written from a callback handed to Boot, so it is already in place when the test
    // steps on to the first map load.
    ASSERT_NO_FATAL_FAILURE(
        Boot([flag] { GameInsideWeaponManager::KInstance->bDefaultSelectEnterGameGun = flag; }));
    for (const char* name : kPanels) {
        EXPECT_NE(Panel(name), nullptr) << name;
    }
    ASSERT_TRUE(StepUntilTheMapIsLoaded());
    // The expected map name is read from the level tables instead of being written out here, so a
    // change of the chapter's first map does not break the test.
    const std::string firstMap =
        LevelSettingManager::KInstance->GetCurrentMapPattern(0)->kMapPatternPrefabName;
    EXPECT_EQ(announcedMaps, std::vector<std::string>{firstMap}) << "the tables' first map, once";
    EXPECT_TRUE(Shown("UIHUD"));
    EXPECT_TRUE(gunPicks.empty()) << "the gun comes a second after the map";

    // The gun is due one second after the map, so 1.1 seconds passes that moment with a tenth to
    // spare. The empty gunPicks just before shows that the pick really came from the delay.
    StepFor(1.1);
    const std::int32_t defaultGun = GameInsideWeaponManager::KInstance->bDefaultSelectEnterGunId;
    EXPECT_EQ(gunPicks, std::vector<std::int32_t>{defaultGun}) << "a fresh save takes the default gun";
    EXPECT_EQ(WeaponsInUse(), std::vector<std::int32_t>{defaultGun});
    EXPECT_EQ(startKeys, 1) << "the default gun starts the run";
    EXPECT_TRUE(CurrentCharacter()->RunStarted);
    EXPECT_EQ(levelStarts, std::vector<std::int32_t>{0});
    EXPECT_FALSE(Shown("UIWeaponsSelect"));
    EXPECT_FALSE(manager->GamingRogueUIOpen());

    // A later map load follows the flag.
    EventManager::Call(
        E_AnnounceLevelMapResBeforeFight("PatternCollections/MAP_C_01", "MapBGSection", 400.0f));
    // Again longer than the one-second delay, counted this time from the map announced by hand
    // above.
    StepFor(1.3);
    // gunPicks keeps growing over the whole test. With the flag on, a second default gun is added
    // to it. With the flag off it stays at one entry, and the selection panel opens to wait for
    // the player's choice.
    if (flag) {
        EXPECT_EQ(gunPicks, (std::vector<std::int32_t>{defaultGun, defaultGun}));
        EXPECT_FALSE(Shown("UIWeaponsSelect"));
    } else {
        EXPECT_EQ(gunPicks, std::vector<std::int32_t>{defaultGun});
        EXPECT_TRUE(Shown("UIWeaponsSelect"));
        EXPECT_TRUE(manager->MainGunSelectionPanOpen());
        EXPECT_TRUE(manager->GamingRogueUIOpen());
        EXPECT_TRUE(manager->ChoicePanelOpeningOrOpen());
    }
    EXPECT_FALSE(log->Contains(engine::LogLevel::Error, "重复通知~！"));
}

INSTANTIATE_TEST_SUITE_P(Cases, InLevelManagerFlag,
                         ::testing::Values(FlagCase{"defaultGunOn", true}, FlagCase{"defaultGunOff", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts each test inside the first level, with a game scene current, because the manager's answer
// to an event depends on the current scene.
class InLevelManager : public InLevelScreens {
protected:
    void SetUp() override {
        InLevelScreens::SetUp();
        ASSERT_NO_FATAL_FAILURE(Boot());
        ASSERT_NO_FATAL_FAILURE(PlayIntoTheFirstLevel());
    }
    // The scene manager believes a lobby scene is current while `_kWhile` runs.
    static void AsIfInTheLobby(const std::function<void()>& _kWhile) {
        GameSceneManager* scenes = GameSceneManager::kInstance;
        // Only the index changes and no scene is loaded. It is put back as soon as the callback
        // returns, so the pretence covers just what runs inside the callback; anything left for a
        // later frame sees the game scene again.
        const std::int32_t current = scenes->CurrentSceneIndex;
        scenes->CurrentSceneIndex = GameSceneManager::StartSceneIndex;
        _kWhile();
        scenes->CurrentSceneIndex = current;
    }
};

TEST_F(InLevelManager, shouldOpenNothingForTheLevelEventsWhileALobbySceneIsCurrent) {
    AsIfInTheLobby([] {
        EventManager::Call(E_LevelUpInStage(0, 2));
        EventManager::Call(E_PairWeaponSelectEvent());
        EventManager::Call(E_UIGameFinishSettmentDisplayEvent());
        EventManager::Call(E_GameFinishDisplayEvent(true));
    });
    // The index is already restored here, so a panel whose opening had merely been put off to the
    // next frame would show up in the checks below.
    rt->Step();
    for (const char* name : {"UISkillSelect", "UIPairWeaponsSelect", "UIGameFinish", "UIGameOpenBlindBox"}) {
        EXPECT_FALSE(Shown(name)) << name;
    }

    // The counterpart to the first half: the same kinds of event do open their panels once the
    // game scene is current, which shows that the scene index held them back. The pair weapons
    // panel is opened in the last test instead.
    EventManager::Call(E_LevelUpInStage(0, 2));
    EventManager::Call(E_UIGameFinishSettmentDisplayEvent());
    EventManager::Call(E_GameFinishDisplayEvent(false));
    rt->Step();
    for (const char* name : {"UISkillSelect", "UIGameFinish", "UIGameOpenBlindBox"}) {
        EXPECT_TRUE(Shown(name)) << name << " opens in the game scene";
    }
}

TEST_F(InLevelManager, shouldNotShowAnOpenPanelAgain) {
    // Both counters are attached before the first event is sent, so the one opening each panel is
    // allowed is counted too.
    auto* pause = Panel("UIOnPause")->AddComponent<ShowCounter>();
    auto* skills = Panel("UISkillSelect")->AddComponent<ShowCounter>();
    AsIfInTheLobby([] { EventManager::Call(E_UIOnPauseShowEvent(true)); });
    EXPECT_TRUE(Shown("UIOnPause")) << "the pause panel opens in any scene";
    EventManager::Call(E_UIOnPauseShowEvent(true));
    // The two level-ups name different levels, 2 and 3, yet the second one must not enable the
    // skill panel again while it is open.
    EventManager::Call(E_LevelUpInStage(0, 2));
    EventManager::Call(E_LevelUpInStage(0, 3));
    rt->Step();
    EXPECT_EQ(pause->shows, 1);
    EXPECT_EQ(skills->shows, 1);
}

TEST_F(InLevelManager, shouldCloseEveryPanelWhenAGameSceneIsLeftAndNoneWhenALobbySceneIs) {
    EventManager::Call(E_UIOnPauseShowEvent(true));
    EventManager::Call(E_PairWeaponSelectEvent());
    rt->Step();
    ASSERT_TRUE(Shown("UIHUD"));
    ASSERT_TRUE(Shown("UIOnPause"));
    ASSERT_TRUE(Shown("UIPairWeaponsSelect"));
    EXPECT_TRUE(manager->PairMainGunSelectionPanOpen());
    // The lobby half has to come first, since the load from the game scene further down closes the
    // panels that this half expects to find open. Here the event is sent by hand and no load
    // begins.
    AsIfInTheLobby([] {
        EventManager::Call(E_BeforeCallLoadGameLevel(GameSceneManager::FirstSwitchSceneGameCoreSceneIndex));
    });
    EXPECT_TRUE(Shown("UIHUD"));
    EXPECT_TRUE(Shown("UIOnPause"));
    EXPECT_TRUE(Shown("UIPairWeaponsSelect"));

    std::vector<std::string> openAtTheLoad;
    // Looks at the panels at the moment the load is announced as started, so closing them later
    // during the load would be too late. The callback writes to a local vector and must be removed
    // before that vector goes away.
    const auto hook =
        EventManager::Register<E_StartedLoadGameLevel>([&openAtTheLoad](E_StartedLoadGameLevel) {
            for (const char* name : kPanels) {
                if (Shown(name)) {
                    openAtTheLoad.emplace_back(name);
                }
            }
        });
    GameSceneManager::kInstance->LoadDstSceneAsync(GameSceneManager::MiddleSceneIndex);
    EventManager::Remove(hook);
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(openAtTheLoad.empty()) << openAtTheLoad.front();
    EXPECT_FALSE(manager->GamingRogueUIOpen()) << "a hidden choice panel reads closed";
}

}  // namespace
