// The wave spawner's levels in chapter 0: how a level finishes (by clearing; by the last checkpoint
// only for an ordinary level that is not the chapter's last; the fallback when the kill-all clears
// nothing), E_FinishSingleLevel per level in order with the next level held for a pending level-up,
// the chapter's finish with its delays, the end of a failed run, the checkpoint-start jump and the
// kills that count.
#include "core/data/TuningValues.h"
#include "game/player/growth/MainRoleGradeUpInsideManager.h"
#include "tests/game/level/WaveSpawnerFixture.h"

namespace wave_spawner_test {
namespace {

using engine::LogLevel;
using Kind = EnemyRoleBase::ENEMY_DEATH_KIND;

// Shared ground for the level tests and for the parameterised suites derived from it. With one
// shooter to a wave and one wave to a level, a single kill clears a level, and its last checkpoint
// is also its first.
class WaveSpawnerLevels : public WaveSpawnerScenario {
protected:
    // Three levels of one wave of one shooter each; the middle one a boss level when asked.
    void ThreeLevels(bool _bMiddleBoss = false) {
        // The cell number follows the level index, and wave numbers start again at 1 in each
        // level. Level 1 takes the boss flag because it is neither the first nor the last, so the
        // flag is the one thing that sets it apart from an ordinary level.
        Tables({Level(0, {Wave(1, {{kShooterId, 0, 0.0f}})}),
                Level(1, {Wave(1, {{kShooterId, 1, 0.0f}})}, _bMiddleBoss),
                Level(2, {Wave(1, {{kShooterId, 2, 0.0f}})})});
    }
    // Waits for two things at once: an enemy on the list and generation reported complete. The
    // ASSERT leaves just this helper when it fails, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void StepUntilTheWaveIsOut() {
        ASSERT_TRUE(StepUntil(
            3.0, [this] { return !running->curentMainEnemyList.empty() && running->grenteComplete; }));
    }
    // Kills the level's wave and steps until the machine waits again.
    void ClearTheLevel() {
        ASSERT_NO_FATAL_FAILURE(StepUntilTheWaveIsOut());
        KillTheWave();
        // The machine goes back to waiting after the finish delay, so the 3 seconds have to stay
        // longer than eSingleLevelDelay. Raising that tuning value past the limit would fail this
        // helper and the finish waits below.
        ASSERT_TRUE(StepUntil(3.0, [this] { return InWaitting(); }));
    }
};

// Plays levels 0 and 1 to the end. The first finish runs straight on into the next level; before
// the second, a level-up is made pending, which must hold level 2 back until the pick is
// announced.
TEST_F(WaveSpawnerLevels, shouldFinishEachLevelInOrderAndHoldTheNextForAPendingLevelUp) {
    ThreeLevels();
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    ASSERT_NO_FATAL_FAILURE(StepUntilTheWaveIsOut());
    KillTheWave();
    // Taken right after the kill and before the test steps on, so both delays below are measured
    // from the clearing itself.
    const double cleared = gameTime;
    ASSERT_TRUE(StepUntil(3.0, [this] { return Count("finish") == 1; }));
    // The level played has index 0, yet pass, clear and finish all carry 1. For finish that is the
    // index of the next level, which is why a later finish of level 1 carries 2.
    EXPECT_EQ(Values("pass"), std::vector<std::int32_t>{1});
    EXPECT_EQ(Values("clear"), std::vector<std::int32_t>{1});
    // Delays end on a frame, not at an exact time, so two frames of 1/60 s, about 0.033 s, are
    // allowed either way.
    EXPECT_NEAR(First("clear")->at - cleared, TuningValues().eClearComplateShowDelay, 2.0 / 60.0);
    EXPECT_NEAR(First("finish")->at - cleared, TuningValues().eSingleLevelDelay, 2.0 / 60.0);
    EXPECT_EQ(Values("finish"), std::vector<std::int32_t>{1}) << "the finish names the level that follows";
    // Nothing to choose: the next level starts as soon as the machine is back in waiting.
    ASSERT_TRUE(StepUntil(0.5, [this] { return Count("start") == 2; }));
    EXPECT_EQ(Values("start"), (std::vector<std::int32_t>{0, 1}));

    // A level-up waits: level 2 starts only when the skill is picked.
    MainRoleGradeUpInsideManager* growth = MainRoleGradeUpInsideManager::KInstance;
    ASSERT_NE(growth, nullptr);
    ASSERT_FALSE(growth->McLvExp.empty());
    // Adds one more than the table's last entry, a large enough gain to leave a level-up pending.
    // This has to come before the level is cleared, because the hold is tested at the change to
    // the next level.
    growth->AddMcExp(growth->McLvExp.back() + 1.0f);
    ASSERT_TRUE(growth->level_up);
    ASSERT_NO_FATAL_FAILURE(ClearTheLevel());
    // The ordinary start above had to come within 0.5 s. Waiting twice that long shows that the
    // third start is held back and not merely late.
    StepFor(1.0);
    EXPECT_TRUE(InWaitting());
    EXPECT_EQ(Count("start"), 2);
    EventManager::Call(EventDefine::E_SelectPowerUp(0));  // the skill panel's pick
    ASSERT_TRUE(StepUntil(0.5, [this] { return Count("start") == 3; }));
    EXPECT_EQ(Values("start"), (std::vector<std::int32_t>{0, 1, 2}));
    // The finish with value 2 was sent while level 2 was still held: a pending level-up delays the
    // start, not the finish before it.
    EXPECT_EQ(Values("finish"), (std::vector<std::int32_t>{1, 2}));
}

// Clearing the last level takes a different path from clearing an ordinary one: the run ends at
// once, the chapter and gamefinish events follow after their own delays, and the pass and finish
// events of a single level stay out.
TEST_F(WaveSpawnerLevels, shouldFinishTheChapterByClearingTheLastLevelWithItsDelays) {
    ThreeLevels();
    // Set before the start so that the machine begins at index 2, the last of three levels,
    // without playing the first two.
    running->iCurrentIndex = 2;
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    ASSERT_NO_FATAL_FAILURE(StepUntilTheWaveIsOut());
    KillTheWave();
    const double cleared = gameTime;
    // Checked before the wait for the delayed events: the run is already marked finished, its
    // result recorded and the index back at 0 by the time the display events arrive.
    EXPECT_TRUE(running->GameFinish);
    EXPECT_EQ(running->RecordedLevelIndex, 3) << "the chapter's level count";
    EXPECT_EQ(running->iCurrentIndex, 0);
    ASSERT_TRUE(StepUntil(3.0, [this] { return Count("gamefinish") == 1; }));
    // The wait above proves that gamefinish came but says nothing about chapter, so the pointer is
    // checked before it is used.
    ASSERT_NE(First("chapter"), nullptr);
    EXPECT_NEAR(First("chapter")->at - cleared, TuningValues().eChapterFinishDelay, 2.0 / 60.0);
    EXPECT_NEAR(First("gamefinish")->at - cleared, TuningValues().eGameFinishDelay, 2.0 / 60.0);
    EXPECT_EQ(Values("gamefinish"), std::vector<std::int32_t>{1});
    EXPECT_EQ(Count("pass"), 0) << "the chapter's last level reports no level pass";
    EXPECT_EQ(Count("finish"), 0);
    EXPECT_TRUE(InWaitting());
    StepFor(1.0);
    EXPECT_EQ(Count("start"), 1) << "a finished run does not start again by itself";
}

// Reaching the last checkpoint kills the wave, and those kills clear the level. Two ways to finish
// therefore meet here, and the test makes sure that one finish comes out of them.
TEST_F(WaveSpawnerLevels, shouldPassAnOrdinaryLevelAtItsLastCheckpointByKillingEverything) {
    ThreeLevels();
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    ASSERT_NO_FATAL_FAILURE(StepUntilTheWaveIsOut());
    // Fetched before the marker is reached, because the kill-all clears the wave and the list
    // cannot be relied on to hold the enemy afterwards.
    EnemyRoleBase* enemy = WaveEnemies()[0];
    ASSERT_NO_FATAL_FAILURE(ReachTheMarker());
    EXPECT_EQ(Count("killall"), 1);
    EXPECT_EQ(Count("killstuff"), 1);
    EXPECT_TRUE(enemy->Dead());
    EXPECT_EQ(Values("pass"), std::vector<std::int32_t>{1}) << "the kills pass the level by clearing";
    EXPECT_FALSE(running->levelFinishAction) << "which drops the pending checkpoint finish";
    const double reached = gameTime;
    ASSERT_TRUE(StepUntil(3.0, [this] { return Count("finish") == 1; }));
    EXPECT_NEAR(First("finish")->at - reached, TuningValues().eSingleLevelDelay, 2.0 / 60.0);
    EXPECT_EQ(Values("finish"), std::vector<std::int32_t>{1});
    // A checkpoint finish that had not been dropped would add a second finish event within this
    // time, so both counts are read again after it.
    StepFor(2.5);
    EXPECT_EQ(Count("finish"), 1);
    EXPECT_EQ(Count("pass"), 1);
}

// One level that its last checkpoint must not finish: the index to start at, whether level 1 is a
// boss level, and the info message that tells which rule kept the level open. The name becomes
// part of the test's name, so it must be unique and free of spaces.
struct OnlyByClearingCase {
    const char* name;
    std::int32_t level;
    bool middleBoss;
    const char* log;
};

// The fixture comes from the first base and GetParam from the second, which lets the TEST_P below
// use the three-level helpers.
class WaveSpawnerOnlyByClearing : public WaveSpawnerLevels,
                                  public ::testing::WithParamInterface<OnlyByClearingCase> {};

TEST_P(WaveSpawnerOnlyByClearing, shouldChangeNothingButTheCountAtTheLastCheckpoint) {
    ThreeLevels(GetParam().middleBoss);
    running->iCurrentIndex = GetParam().level;
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    ASSERT_NO_FATAL_FAILURE(StepUntilTheWaveIsOut());
    // Capturing starts after the wave is out, so a matching message must come from reaching the
    // marker and not from the level's start.
    engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(ReachTheMarker());
    EXPECT_EQ(running->ArriveCheckPiontCount, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, GetParam().log));
    // Three seconds is as long as the other tests give a finish to arrive. The enemy still being
    // listed and the machine still running then show that no finish was merely delayed.
    StepFor(3.0);
    EXPECT_EQ(Count("killall"), 0);
    EXPECT_EQ(Count("finish"), 0);
    EXPECT_FALSE(running->LevelFinish);
    EXPECT_FALSE(WaveEnemies().empty());
    EXPECT_TRUE(InRunning());
}

// Each case meets one rule alone. Boss uses level 1, which is not the last of the three; Last uses
// level 2, which has no boss flag. Were both true of one level, the message could not show which
// rule applied.
INSTANTIATE_TEST_SUITE_P(Levels, WaveSpawnerOnlyByClearing,
                         ::testing::Values(OnlyByClearingCase{"Boss", 1, true, "当前关卡存在boss！！"},
                                           OnlyByClearingCase{"Last", 2, false,
                                                              "已经达到当前章节最后关卡！！！"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaveSpawnerLevels, shouldFinishByTheFallbackWithTheNewLevelIndexWhenTheKillsClearNothing) {
    // The wave's only unit has no template: nothing spawns, so the kill-all at the checkpoint clears
    // nothing and the level can end only by the fallback.
    constexpr std::int32_t kNoSuchEnemy = 424242;
    // The second level is needed: without it level 0 would be the chapter's last, and its
    // checkpoint would not finish it.
    Tables({Level(0, {Wave(1, {{kNoSuchEnemy, 0, 0.0f}})}), Level(1, {Wave(1, {{kShooterId, 1, 0.0f}})})});
    engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    // The enemy list never fills here, so StepUntilTheWaveIsOut would time out. The wave still
    // counts as generated, and the test waits on that counter instead.
    ASSERT_TRUE(StepUntil(
        1.0, [this] { return running->iCurrentLevelGeneratedTotalTimes == 1 && running->grenteComplete; }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "查找敌人名称失败，没有对应ID的敌人424242"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "发生未知错误~！dfs风dsf暴9u"));
    ASSERT_NO_FATAL_FAILURE(ReachTheMarker());
    const double reached = gameTime;
    // The opposite of the ordinary checkpoint case, where the kills clear the level and drop the
    // action: with nobody to kill, the action stays set and later brings the finish.
    EXPECT_TRUE(running->LevelFinish);
    EXPECT_TRUE(running->levelFinishAction);
    ASSERT_TRUE(StepUntil(3.0, [this] { return Count("finish") == 1; }));
    EXPECT_NEAR(First("finish")->at - reached, TuningValues().eSingleLevelDelay, 2.0 / 60.0);
    EXPECT_EQ(Values("finish"), std::vector<std::int32_t>{1}) << "the real new level index, not 0";
    EXPECT_EQ(Count("bullets"), 1);
    EXPECT_EQ(Count("pass"), 0) << "no analytics on this path";
    EXPECT_EQ(Count("clear"), 0);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "讲道理正常逻辑不应该执行到这里来，我能怎么办，我也很绝望！！！"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "True  0  0  1"));
    // After the fallback the run goes on as after a clearing, and level 1 starts by itself.
    ASSERT_TRUE(StepUntil(0.5, [this] { return Count("start") == 2; }));
    EXPECT_EQ(Values("start"), (std::vector<std::int32_t>{0, 1}));
}

TEST_F(WaveSpawnerLevels, shouldKeepTheFailedLevelAndIgnoreASecondGameFinish) {
    ThreeLevels();
    // Starting at index 1 keeps the recorded value apart from 0, the reset index, and from 3,
    // which a cleared chapter records.
    running->iCurrentIndex = 1;
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    ASSERT_NO_FATAL_FAILURE(StepUntilTheWaveIsOut());
    EventManager::Call(EventDefine::E_GameFinishDisplayEvent(false));  // as the character's death sends
    EXPECT_TRUE(running->GameFinish);
    EXPECT_EQ(running->RecordedLevelIndex, 1);
    EXPECT_EQ(running->iCurrentIndex, 0);
    EXPECT_TRUE(running->curentMainEnemyList.empty());
    ASSERT_TRUE(StepUntil(0.5, [this] { return InWaitting(); }));
    // Index 2 is planted as a marker. Had the second event been handled like the first, it would
    // have recorded 2 and put the index back to 0; instead the record stays 1 and the index stays
    // 2.
    running->iCurrentIndex = 2;
    EventManager::Call(EventDefine::E_GameFinishDisplayEvent(false));
    EXPECT_EQ(running->RecordedLevelIndex, 1);
    EXPECT_EQ(running->iCurrentIndex, 2);
    StepFor(1.0);
    EXPECT_TRUE(InWaitting());
}

// A checkpoint start needs two things, the gun and the end of the choice. The choice moves the
// index at once, but the start waits for both.
TEST_F(WaveSpawnerLevels, shouldStartAtTheChosenCheckpointLevelOnceTheChoiceIsOver) {
    ThreeLevels();
    EventManager::Call(EventDefine::E_ChoiceStartCheckLevel(2, 3));
    ASSERT_TRUE(LevelSettingManager::KInstance->ChoiseStartCheckLeveling);
    EXPECT_EQ(running->iCurrentIndex, 2);
    ChooseTheGun();
    StepFor(0.5);
    EXPECT_TRUE(InWaitting()) << "the gun alone does not start a checkpoint start";
    EventManager::Call(EventDefine::E_ChoiceStartCheckLevelFinish());
    ASSERT_TRUE(StepUntil(0.5, [this] { return InRunning(); }));
    EXPECT_EQ(Values("start"), std::vector<std::int32_t>{2});
    // The entered level is reported counted from 1, so index 2 appears as 3.
    EXPECT_EQ(Values("enter"), std::vector<std::int32_t>{3});
}

// The parameter is the level index asked for, one that the three-level chapter does not have.
class WaveSpawnerRefusedCheckpoint : public WaveSpawnerLevels,
                                     public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(WaveSpawnerRefusedCheckpoint, shouldRefuseALevelTheChapterLacksAndStartAtTheFirst) {
    ThreeLevels();
    // Index 1 is set first so that a start at 0 proves the refusal resets the index. If it stayed
    // at 0 from the beginning, leaving it untouched would look the same.
    running->iCurrentIndex = 1;
    engine::LogCapture log(false);
    EventManager::Call(EventDefine::E_ChoiceStartCheckLevel(GetParam(), 1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "跳转指定关卡错误"));
    ChooseTheGun();
    EventManager::Call(EventDefine::E_ChoiceStartCheckLevelFinish());
    ASSERT_TRUE(StepUntil(0.5, [this] { return InRunning(); }));
    EXPECT_EQ(Values("start"), std::vector<std::int32_t>{0});
}

// Valid indices are 0 to 2. The values -1 and 3 lie just outside at either end, 4 lies further
// out, and INT32_MIN is the lowest value the type can hold.
INSTANTIATE_TEST_SUITE_P(Indices, WaveSpawnerRefusedCheckpoint, ::testing::Values(-1, 3, 4, INT32_MIN));

// A way of dying and the KilledCount expected after one such death, either 1 or 0.
struct KillCase {
    const char* name;
    Kind kind;
    std::int32_t counted;
};

class WaveSpawnerKilledCount : public WaveSpawnerLevels, public ::testing::WithParamInterface<KillCase> {};

TEST_P(WaveSpawnerKilledCount, shouldCountOnlyRangedAndNearKills) {
    // Two shooters, so one death leaves the wave uncleared and the count is read while the level
    // is still running.
    Tables({Level(0, {Wave(1, {{kShooterId, 0, 0.0f}, {kShooterId, 1, 0.0f}})}),
            Level(1, {Wave(1, {{kShooterId, 1, 0.0f}})})});
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    ASSERT_NO_FATAL_FAILURE(StepUntilTheWaveIsOut());
    WaveEnemies()[0]->KillSelf(GetParam().kind);
    EXPECT_EQ(running->KilledCount, GetParam().counted);
    EXPECT_EQ(Count("hud"), 1) << "every death of the wave moves the HUD";
}

// A shot or close kill raises the count. Falling, being left behind and self-bombing leave it at
// 0, though they move the HUD just the same.
INSTANTIATE_TEST_SUITE_P(Kinds, WaveSpawnerKilledCount,
                         ::testing::Values(KillCase{"Range", Kind::ENEMY_DEATH_KIND_RANGE, 1},
                                           KillCase{"Near", Kind::ENEMY_DEATH_KIND_NEAR, 1},
                                           KillCase{"Fall", Kind::ENEMY_DEATH_KIND_FALL, 0},
                                           KillCase{"Behind", Kind::ENEMY_DEATH_KIND_BEHIND, 0},
                                           KillCase{"SelfBombed", Kind::ENEMY_DEATH_KIND_SELF_BOMBED, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaveSpawnerLevels, shouldRunThePendingCheckpointFinishDuringADialog) {
    // The kill-all finds nothing, so only the fallback's countdown ends the level; a dialog does
    // not hold it.
    Tables({Level(0, {Wave(1, {{424242, 0, 0.0f}})}), Level(1, {Wave(1, {{kShooterId, 1, 0.0f}})})});
    engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    ASSERT_TRUE(StepUntil(
        1.0, [this] { return running->grenteComplete && running->iCurrentLevelGeneratedTotalTimes == 1; }));
    ASSERT_NO_FATAL_FAILURE(ReachTheMarker());
    // The dialog opens after the marker is reached, while the finish is still counting down.
    // Opened earlier, it could hold the wave itself and the test would never get this far.
    EventManager::Call(EventDefine::E_ChangeDialogShowByIniID(987654));
    ASSERT_TRUE(StepUntil(3.0, [this] { return Count("finish") == 1; }));
    EventManager::Call(EventDefine::E_ChangeDialogShowFinish());
}

}  // namespace
}  // namespace wave_spawner_test
