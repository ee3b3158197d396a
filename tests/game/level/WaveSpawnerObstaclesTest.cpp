// The wave spawner's obstacle waves in chapter 0: enemy and obstacle units of one wait value form one
// group with the enemies first, the obstacle level's last wave counts toward the level's waves, the
// obstacle wave's checkpoint offset wins when it reaches further, an obstacle destroyed moves the HUD
// and the level is not cleared while one stands; and the marker counts live obstacles.
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/obstacles/SceneStuffManager.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"
#include "tests/game/level/WaveSpawnerFixture.h"

#include <algorithm>

namespace wave_spawner_test {
namespace {

using engine::LogLevel;

// Ties the tables to the template: an obstacle unit with this id matches the crate that
// AddTheObstacleManager sets up.
constexpr std::int32_t kCrateId = 1;

// Builds one obstacle wave from the same Unit triples of id, cell and wait that the enemy waves
// use, so a test can set both side by side. The offset is 0 unless given.
ObstacleWavesUnit ObstacleWave(std::int32_t _iNumber, std::vector<Unit> _kUnits, float _fOffset = 0.0f) {
    ObstacleWavesUnit wave;
    wave.levelObstacleWaves = _iNumber;
    wave.theWavesCheckPiontOffsetDistance = _fOffset;
    // This offset competes with the enemy wave's own when the marker is placed.
    wave.obstacleUints.emplace();
    // The optional list was created just above, so an empty _kUnits gives an empty list and not a
    // missing one. Each unit gets a growth object of its own, so changing one unit's 10 hit points
    // does not touch another's.
    for (const Unit& u : _kUnits) {
        ObstacleUint unit;
        unit.obstacleId = u.id;
        unit.obstacleBornSpot = GroundCell(u.cell);
        unit.waitTimeLen = u.wait;
        unit.obstacleGrowthUint = std::make_shared<ObstacleGrowthUint>();
        unit.obstacleGrowthUint->fObstacleGrowth_Hp = 10.0f;
        wave.obstacleUints->push_back(unit);
    }
    return wave;
}

// The index pairs this entry with the enemy level of the same index; the tests here give both as
// 0.
CLevelObstacleUint ObstacleLevel(std::int32_t _iIndex, std::vector<ObstacleWavesUnit> _kWaves) {
    CLevelObstacleUint level;
    level.iIndex = _iIndex;
    level.ObstacleIndexUnits = std::move(_kWaves);
    return level;
}

class WaveSpawnerObstacles : public WaveSpawnerScenario {
protected:
    // Replaces the chapter's obstacle levels as a whole. The tests call it after Tables and before
    // StartTheLevel, so the machine finds both tables filled when it counts the level's units.
    void Obstacles(std::vector<CLevelObstacleUint> _kLevels) {
        chapter->kObstacleLevelUint = std::move(_kLevels);
    }

    // An obstacle manager in the chapter with one crate template (id 1), started at the next frame.
    void AddTheObstacleManager() {
        engine::GameObject* holder = engine::GameObject::Create("StuffTemplates");
        // Switched off before the crate is put under it, so the template serves for cloning and
        // does not come up as a crate of its own.
        holder->SetActive(false);
        engine::GameObject* crate = engine::GameObject::Create("Crate", holder->transform());
        crate->SetLayer(engine::LayerMask::NameToLayer("SceneStuff"));
        crate->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
        crate->AddComponent<SceneStuffObjBase>()->iStuffIniID = kCrateId;
        // Holds activation back until the function returns, so the manager does not start before
        // its pool settings, template list and parent section below are filled in.
        engine::Engine::DeferActivation defer;
        engine::GameObject* go = engine::GameObject::Create("SceneStuffManager");
        stuffs = go->AddComponent<SceneStuffManager>();
        stuffs->bUsePoolObject = true;
        stuffs->iCap = 3;
        stuffs->iEverySrcObjCloneSafeCap = 1;
        stuffs->kSrcGameObjects = {engine::Ref<engine::GameObject>(crate)};
        stuffs->kSceneStuffGBFatherSection = go->transform();
    }

    // Stays null until AddTheObstacleManager runs; tests without a manager must not use it.
    SceneStuffManager* stuffs = nullptr;
};

TEST_F(WaveSpawnerObstacles, shouldSpawnEnemiesBeforeObstaclesOfTheSameWait) {
    // Neither id has a template, so each action logs as it runs, in the group's order.
    Tables({Level(0, {Wave(1, {{424242, 0, 0.5f}})})});
    // The later wait is listed first on purpose. Sorted by wait, the obstacle at 0.0 goes first;
    // at 0.5 the enemy and the other obstacle share a group, in which the enemy leads.
    Obstacles({ObstacleLevel(0, {ObstacleWave(1, {{535353, 1, 0.5f}, {535353, 2, 0.0f}})})});
    engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    // One enemy and two obstacles: the level's total counts both kinds.
    EXPECT_EQ(running->GetCurrentLevelGrenteTotalNum(), 3);
    ASSERT_TRUE(StepUntil(
        2.0, [this] { return running->grenteComplete && running->iCurrentLevelGeneratedTotalTimes == 1; }));
    std::vector<std::string> order;
    // Keeps the two failure messages by exact text and ignores the rest, so other log lines cannot
    // disturb the order.
    for (const engine::LogLine& l : log.Lines()) {
        if (l.text == "发生未知错误~！dfs风dsf暴9u" || l.text == "生成障碍物出现错误！！asdfghjk") {
            order.push_back(l.text == "生成障碍物出现错误！！asdfghjk" ? "obstacle" : "enemy");
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"obstacle", "enemy", "obstacle"}))
        << "the obstacle waiting 0 first, then the group of 0.5 with its enemy ahead";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "成功添加了一波障碍物,当前关:1当前波次:1生成数量2"));
}

TEST_F(WaveSpawnerObstacles, shouldCountTheObstacleLevelsLastWaveTowardTheLevelsWaves) {
    // Enemy waves end at 2 and obstacle waves at 4, so the level has 4 waves. The waits of 9
    // seconds keep units from spawning before the numbers are read.
    Tables({Level(0, {Wave(1, {{kShooterId, 0, 9.0f}}), Wave(2, {{kShooterId, 0, 9.0f}})})});
    Obstacles(
        {ObstacleLevel(0, {ObstacleWave(1, {{kCrateId, 1, 9.0f}}), ObstacleWave(4, {{kCrateId, 1, 9.0f}})})});
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    EXPECT_EQ(running->CurrentLevelMaxWaves, 4);
    // One crate in wave 1 and one in wave 4, added up over the whole level.
    EXPECT_EQ(running->CurrentLevelObstacleTotalNum, 2);
}

TEST_F(WaveSpawnerObstacles, shouldClearTheLevelOnlyOnceItsObstaclesAreDestroyed) {
    AddTheObstacleManager();
    // A second level is needed because the chapter's last level reports no pass, and the pass
    // event is how this test sees the clearing.
    Tables(
        {Level(0, {Wave(1, {{kShooterId, 0, 0.0f}}, 5.0f)}), Level(1, {Wave(1, {{kShooterId, 1, 0.0f}})})});
    Obstacles({ObstacleLevel(0, {ObstacleWave(1, {{kCrateId, 2, 0.0f}}, -12.0f)})});
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    ASSERT_TRUE(
        StepUntil(1.0, [this] { return running->grenteComplete && !running->currentObstacleList.empty(); }));
    SceneStuffObjBase* crate = running->currentObstacleList.front().Get();
    ASSERT_NE(crate, nullptr);
    // The obstacle wave's offset reaches further: the marker stands 12 before the nearest.
    const float nearest = std::min(WaveEnemies()[0]->MyLogicPos().z, crate->transform()->Position().z);
    EXPECT_NEAR(LevelFightFinishCheckManager::KInstance->transform()->Position().z, nearest - 12.0f, 1e-3f);
    KillTheWave();
    // As long as the wait for the pass after the crate is destroyed, so a level cleared too early
    // would show here.
    StepFor(0.5);
    EXPECT_EQ(Count("pass"), 0) << "the crate still stands";
    EXPECT_EQ(Count("hud"), 1);
    crate->KillMySelf(true);
    ASSERT_TRUE(StepUntil(0.5, [this] { return Count("pass") == 1; }));
    EXPECT_EQ(Count("hud"), 2) << "the level's obstacle moves the HUD";
    EXPECT_TRUE(running->currentObstacleList.empty());
}

TEST_F(WaveSpawnerObstacles, shouldPlaceTheMarkerAmongLiveEnemiesAndObstacles) {
    AddTheObstacleManager();
    // The manager's start was held back while it was set up; one frame lets it start before crates
    // are asked of it.
    Step();
    LevelFightFinishCheckManager* marker = LevelFightFinishCheckManager::KInstance;
    enemies->CreateSingleEnemyByPrefabName(engine::Vec3(0.0f, 1.0f, 130.0f), "Enemy_RangedShooter");
    enemies->CreateSingleEnemyByPrefabName(engine::Vec3(-1.0f, 1.0f, 120.0f), "Enemy_RangedShooter");
    ASSERT_NE(stuffs->GenerateSceneStuffObj("Crate", engine::Vec3(2.0f, 1.0f, 125.0f), nullptr, -1.0f),
              nullptr);
    ASSERT_NE(stuffs->GenerateSceneStuffObj("Crate", engine::Vec3(2.0f, 1.0f, 120.0f), nullptr, -1.0f),
              nullptr);
    // Live units stand at z 130 and 120 (enemies) and 125 and 120 (crates). The nearest z is 120
    // for both kinds; the x of -1 instead of 2 shows that the enemy was taken.
    EXPECT_EQ(marker->CountFristGrentePos(), engine::Vec3(-1.0f, 1.0f, 120.0f)) << "the enemy on a tie";
    // With the flag off, the marker is measured from the farthest unit instead of the nearest: 130
    // + 5 = 135.
    marker->checkPiontBeUsedFowardOrAfter = false;
    marker->SetCheckPiontPos(5.0f);
    EXPECT_FLOAT_EQ(marker->transform()->Position().z, 135.0f);
    // A crate beyond the farthest enemy moves the far end from 130 to 140, so obstacles count at
    // both ends.
    ASSERT_NE(stuffs->GenerateSceneStuffObj("Crate", engine::Vec3(2.0f, 1.0f, 140.0f), nullptr, -1.0f),
              nullptr);
    EXPECT_EQ(marker->CountFinalGrentePos(), engine::Vec3(2.0f, 1.0f, 140.0f));
}

}  // namespace
}  // namespace wave_spawner_test
