// The wave spawner's waves in chapter 0: the level waits for the gun, timed groups spawn in ascending
// wait order on the born grid on the game clock and hold while a guide dialog shows, the last listed
// wave number is the level's wave count, a missing wave number is skipped with an error, and the next
// wave follows a cleared wave or a passed checkpoint.
#include "core/app/SystemTimeScaleUnit.h"
#include "meta/guide/UIStoryPad.h"
#include "tests/game/level/WaveSpawnerFixture.h"

#include <cmath>

namespace wave_spawner_test {
namespace {

using engine::LogLevel;

// Adds a timed wait and a position check to the scenario; the wave count suite below builds on it
// too.
class WaveSpawnerWaves : public WaveSpawnerScenario {
protected:
    // Steps until the wave's list holds n enemies; the game time it came at, or -1.
    double StepUntilListed(std::size_t _n, double _fSeconds = 8.0) {
        // Waits for at least _n, so a test that needs an exact number checks the size afterwards.
        // Callers tell a timeout by the negative result and stop with ASSERT_GE against 0.
        return StepUntil(_fSeconds, [&] { return running->curentMainEnemyList.size() >= _n; }) ? gameTime
                                                                                               : -1.0;
    }
    // Compares with the spot the born manager gives for the cell, not with fixed numbers, so the
    // tests do not depend on where the grid lies. Height is left out of the comparison.
    static void ExpectAt(const EnemyRoleBase* _kEnemy, std::int32_t _iCell) {
        const engine::Vec3 want = EnemyBornManager::KInstance->FindOneBornPointPos(GroundCell(_iCell));
        const engine::Vec3 at = _kEnemy->MyLogicPos();
        EXPECT_NEAR(at.x, want.x, 1e-3f) << "cell " << _iCell;
        EXPECT_NEAR(at.z, want.z, 1e-3f) << "cell " << _iCell;
    }
};

TEST_F(WaveSpawnerWaves, shouldStartTheFirstLevelOnlyOnceTheGunIsChosen) {
    Tables({Level(0, {Wave(1, {{kShooterId, 0, 0.0f}})})});
    // Twice as long as a start may take once the gun is chosen, so a start that did not need the
    // gun would show.
    StepFor(1.0);
    EXPECT_TRUE(InWaitting());
    EXPECT_EQ(Count("start"), 0) << "entering the scene starts nothing";
    ChooseTheGun();
    ASSERT_TRUE(StepUntil(0.5, [this] { return InRunning(); }));
    EXPECT_EQ(Values("start"), std::vector<std::int32_t>{0});
    EXPECT_EQ(Values("enter"), std::vector<std::int32_t>{1}) << "the analytics count levels from 1";
    EXPECT_EQ(running->GetCurrentLevelGrenteTotalNum(), 1) << "the level's units, none queued yet";
    EXPECT_EQ(running->CurrentLevelMaxWaves, 1);
}

TEST_F(WaveSpawnerWaves, shouldSpawnTimedGroupsInAscendingWaitOrderOnTheBornGridByGameTime) {
    // Listed out of order: the groups go by their wait values, a group's units in list order.
    Tables({Level(
        0,
        {Wave(1,
              {{kShooterId, 3, 3.0f}, {kShooterId, 0, 0.0f}, {kRusherId, 2, 1.5f}, {kRusherId, 1, 0.0f}})})});
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    const double first = StepUntilListed(1);
    ASSERT_GE(first, 0.0);
    // The wait asked for one enemy and two are there, so both came in the same frame.
    ASSERT_EQ(running->curentMainEnemyList.size(), 2u) << "the two units waiting 0 come in one frame";
    // A snapshot of the first group. Later checks call WaveEnemies again, since this vector does
    // not grow with the wave.
    std::vector<EnemyRoleBase*> wave = WaveEnemies();
    ExpectAt(wave[0], 0);
    ExpectAt(wave[1], 1);
    const double second = StepUntilListed(3);
    ASSERT_GE(second, 0.0);
    ExpectAt(WaveEnemies()[2], 2);
    const double third = StepUntilListed(4);
    ASSERT_GE(third, 0.0);
    ExpectAt(WaveEnemies()[3], 3);
    const double frame = 1.0 / 60.0;
    // The groups wait 0, 1.5 and 3 seconds, so both gaps are 1.5. The middle value and tolerance
    // allow from 1.5 up to 1.5 plus three frames, about 1.55: a group may come slightly late but
    // not early.
    EXPECT_NEAR(second - first, 1.5 + 1.5 * frame, 1.5 * frame);
    EXPECT_NEAR(third - second, 1.5 + 1.5 * frame, 1.5 * frame);
    // Nothing is left in the queue once the last group is out.
    EXPECT_EQ(running->CurrentlevelEnemyTotalNum, 0);
    EXPECT_TRUE(running->grenteComplete);
}

TEST_F(WaveSpawnerWaves, shouldCountTheGroupsDownOnTheGameClockWhenTimeIsSlowed) {
    Tables({Level(0, {Wave(1, {{kShooterId, 0, 0.0f}, {kShooterId, 1, 1.5f}})})});
    ClientApp::kInstance->AddTimeScale<cSystemTimeScaleByUnit>(0.5f, 1000.0f);
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    ASSERT_GE(StepUntilListed(1), 0.0);
    const double startGame = gameTime;
    int frames = 0;
    // Stops after 1200 frames, so a wave that never comes fails the check below instead of hanging
    // the test.
    while (running->curentMainEnemyList.size() < 2 && frames < 60 * 20) {
        Step();
        ++frames;
    }
    ASSERT_EQ(running->curentMainEnemyList.size(), 2u);
    EXPECT_NEAR(gameTime - startGame, 1.5, 3.0 / 60.0) << "game time, not frames";
    // One frame of game time is the unscaled step x 0.5 x 0.5 here: four times the frames.
    EXPECT_GT(frames, 4 * 90 - 4);
}

TEST_F(WaveSpawnerWaves, shouldHoldTheWaveWhileAGuideDialogShowsAndGoOnWhenItCloses) {
    Tables({Level(0, {Wave(1, {{kShooterId, 0, 0.0f}, {kShooterId, 1, 1.0f}})})});
    UIStoryPad* pad = UIStoryPad::Instance();
    ASSERT_NE(pad, nullptr);
    constexpr std::int32_t kStory = 201;
    // The player's last press: the pad goes and the dialog's end is announced.
    auto endTheDialog = [pad] {
        // The pad is closed first and the end announced after it; the spawner goes on once both
        // are done.
        pad->CloseStoryPan(true);
        EventManager::Call(EventDefine::E_ChangeDialogShowFinish());
    };
    // Shown before the level starts, so that even the unit waiting 0 is held.
    EventManager::Call(EventDefine::E_ChangeDialogShowByIniID(kStory));
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    StepFor(2.0);
    EXPECT_TRUE(running->curentMainEnemyList.empty()) << "the dialog at the level's start holds the wave";
    endTheDialog();
    ASSERT_GE(StepUntilListed(1, 0.2), 0.0);
    EventManager::Call(EventDefine::E_ChangeDialogShowByIniID(kStory));
    // Twice the second unit's wait of 1 second. A countdown running behind the dialog would have
    // spawned it by now.
    StepFor(2.0);
    EXPECT_EQ(running->curentMainEnemyList.size(), 1u) << "the group countdown stands still";
    endTheDialog();
    const double resumed = gameTime;
    ASSERT_GE(StepUntilListed(2, 2.0), 0.0);
    // The dialog opened as soon as the first unit appeared, so nearly the whole second was still
    // to run. It is counted from the closing, with three frames allowed.
    EXPECT_NEAR(gameTime - resumed, 1.0, 3.0 / 60.0);
}

// A list of wave numbers in table order and the wave count the level should take from it.
struct MaxWavesCase {
    const char* name;
    std::vector<std::int32_t> waves;
    std::int32_t max;
};

class WaveSpawnerMaxWaves : public WaveSpawnerWaves, public ::testing::WithParamInterface<MaxWavesCase> {};

TEST_P(WaveSpawnerMaxWaves, shouldTakeTheLastListedWaveNumberAsTheLevelsWaveCount) {
    std::vector<EnemyWavesUnit> waves;
    for (const std::int32_t n : GetParam().waves) {
        // The wait of 5 seconds keeps the enemies away while the count is read.
        waves.push_back(Wave(n, {{kShooterId, 0, 5.0f}}));
    }
    Tables({Level(0, waves)});
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    EXPECT_EQ(running->CurrentLevelMaxWaves, GetParam().max);
}

// The list 2, 1 gives 1, not 2: the position in the list decides, not the highest number. An empty
// list gives 0 and the level can still be started.
INSTANTIATE_TEST_SUITE_P(Lists, WaveSpawnerMaxWaves,
                         ::testing::Values(MaxWavesCase{"Ascending", {1, 2, 3}, 3},
                                           MaxWavesCase{"LastListedWins", {2, 1}, 1},
                                           MaxWavesCase{"One", {1}, 1}, MaxWavesCase{"None", {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaveSpawnerWaves, shouldLogAMissingWaveNumberAndGoOnWithTheNext) {
    // Wave 3 uses cell 4 and wave 1 cell 0, so the spot of the next enemy tells which wave it
    // belongs to.
    Tables({Level(0, {Wave(1, {{kShooterId, 0, 0.0f}}), Wave(3, {{kShooterId, 4, 0.0f}})})});
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    ASSERT_GE(StepUntilListed(1), 0.0);
    engine::LogCapture log(false);
    KillTheWave();
    // The counter goes from 1 past the missing 2 to 3 without another kill, so the gap uses up its
    // number but does not stop the level.
    ASSERT_TRUE(StepUntil(0.5, [this] { return running->iCurrentLevelGeneratedTotalTimes == 3; }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "生成配置波数断裂！！打死天亮"));
    ASSERT_GE(StepUntilListed(1), 0.0);
    ExpectAt(WaveEnemies()[0], 4);
}

TEST_F(WaveSpawnerWaves, shouldQueueTheNextWaveOnceTheWaveIsCleared) {
    Tables({Level(
        0, {Wave(1, {{kShooterId, 0, 0.0f}, {kShooterId, 1, 0.0f}}), Wave(2, {{kRusherId, 2, 0.0f}})})});
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    ASSERT_GE(StepUntilListed(2), 0.0);
    EXPECT_EQ(running->iCurrentLevelGeneratedTotalTimes, 1);
    // Kills one of two. The wave must not be followed while the other lives, although the HUD
    // already moves for this death.
    WaveEnemies()[0]->KillSelf(EnemyRoleBase::ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_RANGE);
    StepFor(0.5);
    EXPECT_EQ(running->iCurrentLevelGeneratedTotalTimes, 1) << "one of the wave still lives";
    EXPECT_EQ(Count("hud"), 1);
    KillTheWave();
    ASSERT_TRUE(StepUntil(0.5, [this] { return running->iCurrentLevelGeneratedTotalTimes == 2; }));
    ASSERT_GE(StepUntilListed(1), 0.0);
    ExpectAt(WaveEnemies()[0], 2);
    // One kill by hand and one by KillTheWave; the count carries over into the new wave.
    EXPECT_EQ(running->KilledCount, 2);
}

TEST_F(WaveSpawnerWaves, shouldQueueTheNextWaveAtTheCheckpointWhileTheWaveStillLives) {
    // Two more waves follow the first, so this checkpoint is not the level's last and does not
    // kill the living. The second level keeps level 0 from being the chapter's last.
    Tables({Level(0, {Wave(1, {{kShooterId, 0, 0.0f}}, 5.0f), Wave(2, {{kShooterId, 2, 0.0f}}),
                      Wave(3, {{kShooterId, 4, 0.0f}})}),
            Level(1, {Wave(1, {{kShooterId, 0, 0.0f}})})});
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    ASSERT_GE(StepUntilListed(1), 0.0);
    // Kept because the next wave takes over the list, after which the survivor can no longer be
    // found there.
    EnemyRoleBase* survivor = WaveEnemies()[0];
    ASSERT_NO_FATAL_FAILURE(ReachTheMarker());
    EXPECT_EQ(running->ArriveCheckPiontCount, 1);
    EXPECT_EQ(Count("arrive"), 1);
    ASSERT_TRUE(StepUntil(0.5, [this] { return running->iCurrentLevelGeneratedTotalTimes == 2; }));
    // The size is tested before the element is read, as the list may be empty between the two
    // waves. One enemy that is not the survivor means that the list was replaced, not added to.
    ASSERT_TRUE(StepUntil(0.5, [&] { return WaveEnemies().size() == 1u && WaveEnemies()[0] != survivor; }))
        << "the survivor of wave 1 leaves the wave's list";
    ASSERT_FALSE(survivor->Dead());
    // Read just before the kill, so earlier HUD events do not matter and the survivor's death
    // alone is judged.
    const std::int32_t hud = Count("hud");
    survivor->KillSelf(EnemyRoleBase::ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_RANGE);
    EXPECT_EQ(running->KilledCount, 0) << "its death no longer counts";
    EXPECT_EQ(Count("hud"), hud);
    // The late death does not pass for a cleared wave 2 either, so wave 3 is not queued by it.
    EXPECT_EQ(running->iCurrentLevelGeneratedTotalTimes, 2);
}

}  // namespace
}  // namespace wave_spawner_test
