// The in-level experience: gold pick-ups against the chapter's thresholds, the one pending level-up,
// the top level, starts at a later checkpoint, the chapter's table found through the level tables, and
// the reset when a game scene is left.
#include "core/app/GameSceneManager.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/level/LevelSettingManager.h"
#include "game/player/growth/MainRoleGradeUpInsideManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;
using engine::LogLevel;
using Thresholds = std::vector<float>;

// Exercises the growth manager mainly through events, the way the game reaches it. The fixture
// listens for bar updates and level-up requests before any manager exists, then Make or
// WithThresholds builds one and Gold feeds it pick-ups. A level gained stays pending until a
// power-up is selected, and that pending state links the tests: it holds the level back, and it
// decides whether a skill choice is requested. The later tests load thresholds by chapter and drop
// them again on leaving a game scene.
const Thresholds kTable{0, 5, 12, 20};

// Builds one row of the chapter table: a chapter id with the thresholds that belong to it.
std::shared_ptr<MainRoleLVUpUnit> Chapter(std::int32_t id, Thresholds exp) {
    auto unit = std::make_shared<MainRoleLVUpUnit>();
    unit->chapterId = id;
    unit->McLvExp = std::move(exp);
    return unit;
}

class GrowthFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps every bar value in order, so a test can look at the last one or see that none was
        // sent.
        listeners_.push_back(EventManager::Register<E_UIHUDNoticeExpEvent>(
            [this](E_UIHUDNoticeExpEvent e) { bars.push_back(e.lExpPer); }));
        listeners_.push_back(
            EventManager::Register<E_LevelUpInStage>([this](E_LevelUpInStage e) { levelUps.push_back(e); }));
    }
    void TearDown() override {
        // The callbacks hold a pointer to this fixture and would outlive it on the static event
        // bus if they were not removed.
        for (std::uint64_t id : listeners_) {
            EventManager::Remove(id);
        }
    }
    // The manager with its chapter table in place when it is created, holding the given thresholds.
    MainRoleGradeUpInsideManager* Make(std::vector<std::shared_ptr<MainRoleLVUpUnit>> chapters = {}) {
        auto* object = engine::GameObject::Create("MainRoleGradeUpInsideManager");
        // Inactive while the table is filled in; switching the object on afterwards wakes the
        // manager with its data already there.
        object->SetActive(false);
        auto* manager = object->AddComponent<MainRoleGradeUpInsideManager>();
        manager->McLvExpForChapter = std::move(chapters);
        object->SetActive(true);
        return manager;
    }
    MainRoleGradeUpInsideManager* WithThresholds(const Thresholds& exp) {
        MainRoleGradeUpInsideManager* manager = Make({Chapter(0, exp)});
        // Written directly, so these tests need neither level tables nor a scene-loaded event.
        manager->McLvExp = exp;
        return manager;
    }
    // The event's argument is not the experience: 5 calls with 9 bring the experience to 5, one
    // point per pick-up. With takeEachLevelUp a power-up is selected after every pick-up, whether
    // or not a level-up is pending.
    static void Gold(int times, bool takeEachLevelUp = false) {
        for (int i = 0; i < times; ++i) {
            EventManager::Call(E_EnemyDropItemGold(9));
            if (takeEachLevelUp) {
                EventManager::Call(E_SelectPowerUp(0));
            }
        }
    }

    engine::HeadlessRuntime rt{0.02};
    std::vector<float> bars;
    std::vector<E_LevelUpInStage> levelUps;
    std::vector<std::uint64_t> listeners_;
};

// ---- Experience against the thresholds --------------------------------------------------------------

struct ExpCase {
    std::string name;
    // Entry n - 1 is the experience at which level n begins. In the common table level 2 begins at
    // 5, level 3 at 12 and level 4 at 20.
    Thresholds thresholds;
    int pickUps;
    bool takeEachLevelUp;  // the player takes every level-up at once
    std::int32_t level;
    bool pending;
    // Top means the level has reached the number of thresholds; an empty list has no top level.
    bool top;
    float exp;
    std::optional<float> lastBar;  // none: no bar event at all
};

void PrintTo(const ExpCase& c, std::ostream* os) {
    *os << c.name;
}

class GrowthExp : public GrowthFixture, public ::testing::WithParamInterface<ExpCase> {};

TEST_P(GrowthExp, shouldRaiseTheLevelByTheThresholdsOneLevelUpAtATime) {
    const ExpCase& c = GetParam();
    MainRoleGradeUpInsideManager* manager = WithThresholds(c.thresholds);
    // Opened after the manager is built, so it holds what the pick-ups cause.
    engine::LogCapture log(false);
    Gold(c.pickUps, c.takeEachLevelUp);
    EXPECT_EQ(manager->McLv, c.level);
    EXPECT_EQ(manager->McLevelUp(), c.pending);
    EXPECT_EQ(manager->LvMax(), c.top);
    EXPECT_FLOAT_EQ(manager->mcExp, c.exp);
    // Fatal, because reading the last bar of an empty list would be undefined.
    ASSERT_EQ(bars.empty(), !c.lastBar.has_value());
    if (c.lastBar) {
        EXPECT_FLOAT_EQ(bars.back(), *c.lastBar);
    }
    // The error about the absent list must appear exactly when there are no thresholds.
    EXPECT_EQ(log.Contains(LogLevel::Error, "没有经验值列表"), c.thresholds.empty());
}

// The bar is (experience - start of this level) / (start of the next - start of this one). At 5
// that is 0 / 7; at 17, still on level 2, it is 12 / 7 and so above 1. With every level-up taken,
// levels come at 5, 12 and 20, and the remaining 20 of the 40 pick-ups add nothing. In the row
// with equal thresholds level 3 would also begin at 5, but the pending level-up holds the level at
// 2.
const std::vector<ExpCase> kExpCases = {
    {"fivePickUpsReachLevelTwoWithAnEmptyBar", kTable, 5, false, 2, true, false, 5, 0.0f},
    // Experience grows on while the level-up waits; the bar passes nothing but its own level's span.
    {"aPendingLevelUpHoldsTheLevel", kTable, 17, false, 2, true, false, 17, 12.0f / 7.0f},
    {"levelFourIsTheTopOfFourThresholds", kTable, 40, true, 4, false, true, 20, 1.0f},
    // Fewer than two thresholds: level 1 is already the top, and no experience is taken.
    {"oneThresholdIsTheTopLevelAtOnce", Thresholds{0}, 3, false, 1, false, true, 0, 1.0f},
    {"noThresholdsGiveNothing", Thresholds{}, 3, false, 1, false, false, 0, std::nullopt},
    // Two equal thresholds would divide by zero: the level's bar reads full.
    {"equalThresholdsFillTheBar", Thresholds{0, 5, 5, 9}, 5, false, 2, true, false, 5, 1.0f},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Thresholds, GrowthExp, ::testing::ValuesIn(kExpCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(GrowthFixture, shouldGiveTheNextLevelWithTheFirstPickUpAfterTheLevelUpWasTaken) {
    MainRoleGradeUpInsideManager* manager = WithThresholds(kTable);
    // 17 is past the start of level 3, but the untaken level-up keeps the level at 2.
    Gold(17);
    EXPECT_EQ(manager->McLv, 2);
    // Taking the level-up does not raise the level by itself; the thresholds are looked at again
    // with the next pick-up.
    EventManager::Call(E_SelectPowerUp(0));
    EXPECT_FALSE(manager->McLevelUp());
    Gold(1);
    EXPECT_EQ(manager->McLv, 3) << "18 is past 12 already";
    EXPECT_TRUE(manager->McLevelUp());
    // Level 3 runs from 12 to 20, so 18 fills 6 / 8 = 0.75 of the bar.
    EXPECT_FLOAT_EQ(bars.back(), (18.0f - 12.0f) / (20.0f - 12.0f));
}

// ---- The level-up is released when the level ends -----------------------------------------------------

TEST_F(GrowthFixture, shouldAskForTheSkillChoiceOnlyForAPendingLevelUpAndKeepItUntilTaken) {
    MainRoleGradeUpInsideManager* manager = WithThresholds(kTable);
    // Called with no experience gained, so it has to return without sending a request.
    manager->OnStartLevelUP();
    EXPECT_TRUE(levelUps.empty()) << "nothing pending";
    // The fifth pick-up reaches level 2 and the sixth only adds experience, which is why the
    // request reports 6 and not the threshold 5.
    Gold(6);
    engine::LogCapture log(false);
    manager->OnStartLevelUP();
    ASSERT_EQ(levelUps.size(), 1u);
    EXPECT_EQ(levelUps[0].lExpCurrent, 6);
    EXPECT_EQ(levelUps[0].iCurrentLevel, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "进行角色升级"));
    EXPECT_TRUE(manager->McLevelUp()) << "pending until the power-up is chosen";
    // Selecting the power-up is what ends the pending state; the request alone leaves it standing.
    EventManager::Call(E_SelectPowerUp(0));
    EXPECT_FALSE(manager->McLevelUp());
}

// ---- A start at a later checkpoint ----------------------------------------------------------------------

struct CheckpointCase {
    std::string name;
    Thresholds thresholds;
    std::int32_t level;  // the checkpoint's character level
    std::int32_t expectLevel;
    // The threshold at index level - 1 after the level was limited, so level 3 starts with 12.
    float expectExp;
    const char* error;  // the error logged, or null
};

void PrintTo(const CheckpointCase& c, std::ostream* os) {
    *os << c.name;
}

class GrowthCheckpoint : public GrowthFixture, public ::testing::WithParamInterface<CheckpointCase> {};

TEST_P(GrowthCheckpoint, shouldStartAtTheCheckpointsLevelWithTheExperienceItBeginsAt) {
    const CheckpointCase& c = GetParam();
    MainRoleGradeUpInsideManager* manager = WithThresholds(c.thresholds);
    // Begun just before the event, so only the checkpoint's own messages are judged.
    engine::LogCapture log(false);
    EventManager::Call(E_ChoiceStartCheckLevel(2, c.level));
    EXPECT_EQ(manager->McLv, c.expectLevel);
    EXPECT_FLOAT_EQ(manager->mcExp, c.expectExp);
    if (c.error) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    } else {
        EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    }
}

// A level below 1 becomes 1 without an error. The upper limit is the list's last index, 3 for four
// thresholds, so level 4 becomes 3, starts with 12 and is reported. With one threshold that index
// is 0, the level ends up at 1 all the same, the error is logged and the experience is 7. With no
// thresholds the requested 3 is ignored and the level stays 1.
const std::vector<CheckpointCase> kCheckpointCases = {
    {"levelThreeBeginsAtTwelve", kTable, 3, 3, 12, nullptr},
    {"levelZeroIsHeldToOne", kTable, 0, 1, 0, nullptr},
    {"aNegativeLevelIsHeldToOne", kTable, -2, 1, 0, nullptr},
    {"aLevelPastTheTableIsHeldToItsLastIndex", kTable, 4, 3, 12,
     "跳关角色等级设置错误，超出经验值列表上限：4"},
    {"oneThresholdStartsAtLevelOne", Thresholds{7}, 1, 1, 7, "跳关角色等级设置错误，超出经验值列表上限：1"},
    // Before the chapter's thresholds there is no experience to start from.
    {"noThresholdsYetLeaveTheLevelAlone", Thresholds{}, 3, 1, 0, "没有经验值列表"},
};

// As above, the names label the single tests.
INSTANTIATE_TEST_SUITE_P(Checkpoints, GrowthCheckpoint, ::testing::ValuesIn(kCheckpointCases),
                         [](const auto& info) { return info.param.name; });

// ---- The chapter's table and the reset
// ----------------------------------------------------------------------

TEST_F(GrowthFixture, shouldLoadTheThresholdsOfTheChapterTheLevelTablesPlay) {
    auto* scenes = engine::GameObject::Create("Scenes")->AddComponent<GameSceneManager>();
    // The empty first entry has to be passed over in the search, and chapter 9 is listed twice to
    // show that the first match wins.
    MainRoleGradeUpInsideManager* manager =
        Make({nullptr, Chapter(7, {0, 1}), Chapter(9, {0, 3, 6}), Chapter(9, {0, 100}), Chapter(11, {0, 2})});
    {
        // The capture lives in its own block, so it ends before the level tables are created.
        engine::LogCapture log(false);
        EventManager::Call(E_MainPlayerEnterSceneLoaded());
        EXPECT_TRUE(manager->McLvExp.empty());
        EXPECT_TRUE(log.Contains(LogLevel::Info, MainRoleGradeUpInsideManager::kNoLevelTablesText));
        EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "no level tables: no chapter, no fault";
    }
    auto* tables = engine::GameObject::Create("LevelTables")->AddComponent<LevelSettingManager>();
    // The position in this list is what SetCurrentChapter takes: 0, 1 and 2 stand for the ids 7, 9
    // and 11.
    for (const std::int32_t id : {7, 9, 11}) {
        auto chapter = std::make_shared<CChapterUnit>();
        chapter->kChapterId = id;
        tables->kChapterUnitList->push_back(chapter);
    }
    EXPECT_EQ(MainRoleGradeUpInsideManager::CurrentChapterId(), std::nullopt) << "no chapter started yet";
    // Position 1 selects id 9. A lookup that confused position and id would find no row in the
    // manager's table.
    tables->SetCurrentChapter(1);
    scenes->CurrentSceneIndex = GameSceneManager::FirstSwitchSceneGameCoreSceneIndex + 1;
    EXPECT_EQ(MainRoleGradeUpInsideManager::CurrentChapterId(), 9);
    EventManager::Call(E_MainPlayerEnterSceneLoaded());
    EXPECT_EQ(manager->McLvExp, (Thresholds{0, 3, 6})) << "the first row of the chapter";

    // Leaving a lobby scene keeps the growth; leaving a game scene forgets it.
    Gold(3);
    EXPECT_EQ(manager->McLv, 2);
    scenes->CurrentSceneIndex = GameSceneManager::MiddleSceneIndex;
    EventManager::Call(E_BeforeCallLoadGameLevel(3));
    EXPECT_EQ(manager->McLv, 2);
    // The lowest index that counts as a game scene, so this also checks the edge of the range.
    scenes->CurrentSceneIndex = GameSceneManager::FirstSwitchSceneGameCoreSceneIndex;
    EventManager::Call(E_BeforeCallLoadGameLevel(1));
    // Level, pending level-up, experience and thresholds all go together; a pending level-up left
    // behind would hold back the first level of the next run.
    EXPECT_EQ(manager->McLv, 1);
    EXPECT_FALSE(manager->McLevelUp());
    EXPECT_FLOAT_EQ(manager->mcExp, 0.0f);
    EXPECT_TRUE(manager->McLvExp.empty());

    // Chapter 7 is played now, whose row is there; a chapter id without a row is not.
    tables->SetCurrentChapter(0);
    EventManager::Call(E_MainPlayerEnterSceneLoaded());
    EXPECT_EQ(manager->McLvExp, (Thresholds{0, 1}));
    // Removes the row of chapter 11, the last one, while the level tables still list that chapter
    // at position 2.
    manager->McLvExpForChapter->pop_back();
    tables->SetCurrentChapter(2);
    engine::LogCapture log(false);
    EventManager::Call(E_MainPlayerEnterSceneLoaded());
    // The thresholds of chapter 7 loaded just before must be dropped too; otherwise chapter 11
    // would be played with them.
    EXPECT_TRUE(manager->McLvExp.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没找到当前章节的经验配置列表"));
}

TEST_F(GrowthFixture, shouldClearItsInstanceWhenItGoes) {
    MainRoleGradeUpInsideManager* manager = Make();
    EXPECT_EQ(MainRoleGradeUpInsideManager::KInstance, manager);
    engine::Destroy(manager->gameObject());
    // The object goes with the next frame, so the instance is looked at after a step.
    rt.Step();
    EXPECT_EQ(MainRoleGradeUpInsideManager::KInstance, nullptr);
    Gold(1);  // nobody listens any more
}

}  // namespace
