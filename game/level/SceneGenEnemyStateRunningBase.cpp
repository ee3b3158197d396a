// The running state's level start, its three steps per frame and the spawning of the waves.
#include "game/level/SceneGenEnemyStateRunningBase.h"

#include "core/app/ClientApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventManager.h"
#include "engine/core/Log.h"
#include "game/combat/obstacles/SceneStuffManager.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/level/EnemyBornManager.h"
#include "game/level/LevelFightFinishCheckManager.h"
#include "game/level/LevelSettingManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The born grid's position of a cell when the action runs; the origin without a grid.
engine::Vec3 CellPosition(std::int32_t _iCell) {
    // The grid is looked up each time the function runs, so a spawn action gets the position at
    // spawn time, not at queuing time.
    const EnemyBornManager* grid = EnemyBornManager::KInstance;
    return grid ? grid->FindOneBornPointPos(_iCell) : engine::Vec3(0.0f);
}

// Reads the wave number of the last list entry instead of searching for the highest, so the level
// tables must list waves in ascending order. A null or empty list gives 0. The member pointer lets
// one template serve both the enemy and the obstacle records.
template <class Wave>
std::int32_t LastWaveNumber(const IniList<Wave>& _kWaves, std::int32_t Wave::*_kNumber) {
    return _kWaves && !_kWaves->empty() ? _kWaves->back().*_kNumber : 0;
}

}  // namespace

// ---- Queries --------------------------------------------------------------------------------------------

bool SceneGenEnemyStateRunningBase::CurrentLevelExistBoss() const {
    // A level without an enemy record counts as having no boss.
    return CurrentEnemyLevelInfor && CurrentEnemyLevelInfor->LevelExistBoss == 1;
}

// Not a plain query: once both lists are found empty the answer is kept in currentWavesComplate
// and stays true until the next wave is queued. Asking while groups still wait to spawn could
// therefore record a wave as cleared before its units exist.
bool SceneGenEnemyStateRunningBase::CurrentLevelTheWavesComplate() {
    if (currentWavesComplate) {
        return true;
    }
    if (TheWaveEnemyClearComplte() && TheWaveObstacleClearComplte()) {
        currentWavesComplate = true;
        return true;
    }
    return false;
}

bool SceneGenEnemyStateRunningBase::NextLevelInfoExist() const {
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    return tables && iCurrentIndex < tables->GetCurrentChapterLevelMaxCount();
}

// ---- Entering and stepping ------------------------------------------------------------------------------

void SceneGenEnemyStateRunningBase::OnStateEnter(engine::Animator& _kAnimator,
                                                 const engine::AnimatorStateInfo& _kState, int _iLayer) {
    ASSHEventIDHelperBase::OnStateEnter(_kAnimator, _kState, _iLayer);
    GameFinish = false;
    LevelFinish = false;
    ArriveCheckPiontCount = 0;
    // Dropping the countdown and the action together keeps a finish still pending from the
    // previous level from firing in this one.
    StartNextLevelDelay = -1.0f;
    levelFinishAction = nullptr;
    // Without this the guard in OnUpdateSceneEnemyGeneration would hold back the first wave.
    grenteComplete = true;
    FindEnemyLevelInfor();
    FindObstacleLevelInfor();
    // Must follow both lookups, since it reads the two level records they fill.
    LevelMaxWavesCount();
    EventManager::Call(EventDefine::E_LevelStartEvent(iCurrentIndex));
    FireLevelEnterAnalytics();
}

void SceneGenEnemyStateRunningBase::OnStateUpdate(engine::Animator& _kAnimator,
                                                  const engine::AnimatorStateInfo& _kState, int _iLayer) {
    ASSHEventIDHelperBase::OnStateUpdate(_kAnimator, _kState, _iLayer);
    // Queuing comes before spawning, so a wave whose first group has a wait of 0 spawns that group
    // in the same frame it is queued.
    OnUpdateSceneEnemyGeneration();
    OnLoopMainEenmyCreateQuane();
    OnLoopArriveLevelCheckPiont();
}

// Copies the record whose iIndex equals iCurrentIndex; the position in the list does not matter
// and the first match wins. Record and total are reset first, so a level without an entry ends
// with no record and 0 units instead of the previous level's values.
void SceneGenEnemyStateRunningBase::FindEnemyLevelInfor() {
    CurrentEnemyLevelInfor.reset();
    CurrentlevelEnemyTotalNum = 0;
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    const LevelSettingManager::ChapterPtr chapter = tables ? tables->CurrentChapter() : nullptr;
    if (!chapter || !chapter->kTotalLevelUnit) {
        return;
    }
    for (const CLevelUnit& level : *chapter->kTotalLevelUnit) {
        if (level.iIndex == iCurrentIndex) {
            CurrentEnemyLevelInfor = level;
            break;
        }
    }
    if (CurrentEnemyLevelInfor && CurrentEnemyLevelInfor->enemyIndexUnits) {
        for (const EnemyWavesUnit& wave : *CurrentEnemyLevelInfor->enemyIndexUnits) {
            CurrentlevelEnemyTotalNum += wave.INumCreateEnemyTheWave();
        }
    }
}

// Works like FindEnemyLevelInfor but on its own list, so a level may have only enemies, only
// obstacles or both.
void SceneGenEnemyStateRunningBase::FindObstacleLevelInfor() {
    CurrentObstacleLevelInfor.reset();
    CurrentLevelObstacleTotalNum = 0;
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    const LevelSettingManager::ChapterPtr chapter = tables ? tables->CurrentChapter() : nullptr;
    if (!chapter || !chapter->kObstacleLevelUint) {
        return;
    }
    for (const CLevelObstacleUint& level : *chapter->kObstacleLevelUint) {
        if (level.iIndex == iCurrentIndex) {
            CurrentObstacleLevelInfor = level;
            break;
        }
    }
    if (CurrentObstacleLevelInfor && CurrentObstacleLevelInfor->ObstacleIndexUnits) {
        for (const ObstacleWavesUnit& wave : *CurrentObstacleLevelInfor->ObstacleIndexUnits) {
            CurrentLevelObstacleTotalNum += wave.INumCreateObstacleTheWave();
        }
    }
}

// Takes the higher of the two last wave numbers, because enemy and obstacle waves share one
// numbering. With enemy waves up to 3 and obstacle waves up to 5 the level has 5 waves.
void SceneGenEnemyStateRunningBase::LevelMaxWavesCount() {
    const std::int32_t enemy =
        CurrentEnemyLevelInfor
            ? LastWaveNumber(CurrentEnemyLevelInfor->enemyIndexUnits, &EnemyWavesUnit::levelEnemyWaves)
            : 0;
    const std::int32_t obstacle = CurrentObstacleLevelInfor
                                      ? LastWaveNumber(CurrentObstacleLevelInfor->ObstacleIndexUnits,
                                                       &ObstacleWavesUnit::levelObstacleWaves)
                                      : 0;
    CurrentLevelMaxWaves = std::max(enemy, obstacle);
}

// Step 1: the next wave, once the current one may be followed.
void SceneGenEnemyStateRunningBase::OnUpdateSceneEnemyGeneration() {
    // grenteComplete is false while groups of the current wave still wait, so waves never overlap
    // in the queue. The test with the side effect comes after this guard, when every group has
    // been spawned.
    if (GameFinish || LevelFinish || LevelGuiding || !grenteComplete || !CurrentLevelExistNotGenerated()) {
        return;
    }
    if (!CurrentLevelTheWavesComplate()) {
        return;
    }
    // The counter is raised only after the call, because the callee works out its wave number as
    // the counter plus 1.
    CreateGrenteTaskIntoGrenteQuen();
    ++iCurrentLevelGeneratedTotalTimes;
}

void SceneGenEnemyStateRunningBase::CreateGrenteTaskIntoGrenteQuen() {
    // Wave numbers in the tables start at 1: with 0 waves queued so far this looks for wave 1.
    const std::int32_t wave = iCurrentLevelGeneratedTotalTimes + 1;
    grenteComplete = false;
    currentWavesComplate = false;
    // Reset even if no enemy wave matches, since CreateLevelCheckPiont later reads the offset from
    // this record.
    CurrentWaveEnemyInfor.reset();
    if (CurrentEnemyLevelInfor && CurrentEnemyLevelInfor->enemyIndexUnits) {
        for (const EnemyWavesUnit& w : *CurrentEnemyLevelInfor->enemyIndexUnits) {
            if (w.levelEnemyWaves == wave) {
                CurrentWaveEnemyInfor = w;
                break;
            }
        }
    }
    if (CurrentWaveEnemyInfor && CurrentWaveEnemyInfor->INumCreateEnemyTheWave() > 0) {
        curentMainEnemyList.clear();
        for (const EnemyUnit& unit : *CurrentWaveEnemyInfor->enemyUnits) {
            const std::string name = GetCurrentBornEnemyName(unit.enemyId);
            // The action holds its own shared pointer to the growth data and copies of name and
            // cell, so they stay valid until the group's wait is over, whatever happens to the
            // wave record.
            std::shared_ptr<EnemyGrowthUpUnit> growth = unit.enemyGrowthUpUnit;
            const std::int32_t cell = unit.enemyBornSpot;
            mainGrenteDic[unit.waitTimeLen].push_back(
                [this, name, growth, cell] { MainEnemyBornAction(name, growth.get(), cell); });
        }
        const std::int32_t count = CurrentWaveEnemyInfor->INumCreateEnemyTheWave();
        // Units leave the total when queued, not when spawned. A level of 10 enemies in waves of 4
        // and 6 goes from 10 to 6 to 0, and at 0 no further wave is asked for although the last
        // one may still be spawning.
        CurrentlevelEnemyTotalNum -= count;
        engine::Log::Info("成功添加了一波敌人,当前关:" + std::to_string(CurrentEnemyLevelInfor->iIndex + 1) +
                          "当前波次:" + std::to_string(wave) + "生成数量" + std::to_string(count));
    }
    CurrentWaveObstacleInfor.reset();
    if (CurrentObstacleLevelInfor && CurrentObstacleLevelInfor->ObstacleIndexUnits) {
        for (const ObstacleWavesUnit& w : *CurrentObstacleLevelInfor->ObstacleIndexUnits) {
            if (w.levelObstacleWaves == wave) {
                CurrentWaveObstacleInfor = w;
                break;
            }
        }
    }
    if (CurrentObstacleLevelInfor && CurrentObstacleLevelInfor->iIndex == iCurrentIndex &&
        CurrentWaveObstacleInfor && CurrentWaveObstacleInfor->INumCreateObstacleTheWave() > 0) {
        for (const ObstacleUint& unit : *CurrentWaveObstacleInfor->obstacleUints) {
            const std::string name = GetCurrentBornObstacleName(unit.obstacleId);
            std::shared_ptr<ObstacleGrowthUint> growth = unit.obstacleGrowthUint;
            const std::int32_t cell = unit.obstacleBornSpot;
            // Goes into the same map as the enemies, so an enemy and an obstacle with the same
            // wait of 2 end up in one group and spawn together.
            mainGrenteDic[unit.waitTimeLen].push_back(
                [this, name, growth, cell] { ObstacleBornAction(name, growth.get(), cell); });
        }
        const std::int32_t count = CurrentWaveObstacleInfor->INumCreateObstacleTheWave();
        CurrentLevelObstacleTotalNum -= count;
        engine::Log::Info(
            "成功添加了一波障碍物,当前关:" + std::to_string(CurrentObstacleLevelInfor->iIndex + 1) +
            "当前波次:" + std::to_string(wave) + "生成数量" + std::to_string(count));
    }
    // The map keeps the groups in ascending wait order, the enemies of a group before its obstacles.
    mainGrenteQuence.clear();
    // The actions are copied, so the map still holds them afterwards; it is emptied once the last
    // group has spawned.
    for (auto& [wait, actions] : mainGrenteDic) {
        MainEnemyGrenCreate group;
        group.NextcreateDelayLen = wait;
        group.createActionList = actions;
        mainGrenteQuence.push_back(std::move(group));
    }
    // The first group leaves the queue at once and its full wait becomes the countdown.
    // lastCreateTime remembers that wait, because later waits are also measured from the start of
    // the wave.
    if (!mainGrenteQuence.empty()) {
        nextCreateTimeLen = mainGrenteQuence.front().NextcreateDelayLen;
        currentWaveNeedCreateAction = std::move(mainGrenteQuence.front());
        mainGrenteQuence.pop_front();
        lastCreateTime = currentWaveNeedCreateAction->NextcreateDelayLen;
    } else if (iCurrentLevelGeneratedTotalTimes < CurrentLevelMaxWaves) {
        // The wave number has no units in either table, but later numbers exist. Both flags are
        // set so that the next frame moves on: with waves 1 and 3 listed, the search for 2 lands
        // here, the caller raises the counter to 2, and wave 3 is queued next.
        engine::Log::Error("生成配置波数断裂！！打死天亮");
        grenteComplete = true;
        currentWavesComplate = true;
    }
}

// Step 2: the wave's timed groups on the game-time countdown.
void SceneGenEnemyStateRunningBase::OnLoopMainEenmyCreateQuane() {
    if (LevelGuiding) {
        return;
    }
    // The frame that brings the countdown to zero or below still returns, so the group spawns on
    // the following call.
    if (nextCreateTimeLen > 0.0f) {
        nextCreateTimeLen -= ClientApp::TimeDltByTimeScall();
        return;
    }
    // Also the idle case between waves: with no group waiting, the queue counts as fully spawned.
    if (!currentWaveNeedCreateAction) {
        grenteComplete = true;
        return;
    }
    // Moving out of an optional leaves it engaged, hence the explicit reset. The slot is already
    // empty while the group's actions run.
    const MainEnemyGrenCreate group = std::move(*currentWaveNeedCreateAction);
    currentWaveNeedCreateAction.reset();
    group.OnCreate();
    if (!mainGrenteQuence.empty()) {
        currentWaveNeedCreateAction = std::move(mainGrenteQuence.front());
        mainGrenteQuence.pop_front();
        // Waits count from the start of the wave, so the countdown is the difference to the
        // previous group: waits of 0, 2 and 5 give countdowns of 0, 2 and 3.
        nextCreateTimeLen = currentWaveNeedCreateAction->NextcreateDelayLen - lastCreateTime;
        lastCreateTime = currentWaveNeedCreateAction->NextcreateDelayLen;
        return;
    }
    engine::Log::Info("这一波生成完成:第" + std::to_string(iCurrentIndex + 1) + "关，第" +
                      std::to_string(iCurrentLevelGeneratedTotalTimes) + "波");
    grenteComplete = true;
    // Must be emptied before the next wave is queued, otherwise its units would be added to the
    // old groups and the old ones would spawn again.
    mainGrenteDic.clear();
    CreateLevelCheckPiont();
}

// Step 3: the pending checkpoint finish, counted on while a dialog shows.
void SceneGenEnemyStateRunningBase::OnLoopArriveLevelCheckPiont() {
    // Zero or a negative value means nothing is pending, so the rest runs only in the frame in
    // which the countdown runs out.
    if (StartNextLevelDelay > 0.0f) {
        StartNextLevelDelay -= ClientApp::TimeDltByTimeScall();
        if (StartNextLevelDelay > 0.0f) {
            return;
        }
    } else {
        return;
    }
    // The finish goes ahead only if at least as many checkpoints were passed as the level has
    // waves; otherwise just the countdown goes back to idle.
    if (levelFinishAction && ArriveCheckPiontCount >= CurrentLevelMaxWaves) {
        // The member is emptied before the call, so the action runs once and a new one set during
        // the call is not wiped afterwards. The arguments are the values at this moment, not those
        // from when the countdown began.
        const auto action = std::move(levelFinishAction);
        levelFinishAction = nullptr;
        action(LevelFinish, iLasetLevelindex, iCurrentIndex);
    }
    StartNextLevelDelay = -1.0f;
}

// Uses the records of the wave just spawned, so it has to run before the next wave replaces them.
// With neither record the offset is 0.
void SceneGenEnemyStateRunningBase::CreateLevelCheckPiont() const {
    LevelFightFinishCheckManager* check = LevelFightFinishCheckManager::KInstance;
    if (!check) {
        return;
    }
    float offset = CurrentWaveEnemyInfor ? CurrentWaveEnemyInfor->theWavesCheckPiontOffsetDistance : 0.0f;
    // The obstacle wave's offset wins when it reaches further either way.
    if (CurrentWaveObstacleInfor) {
        const float obstacle = CurrentWaveObstacleInfor->theWavesCheckPiontOffsetDistance;
        // Compares distances without their sign: enemy 5 and obstacle -8 give -8, enemy 5 and
        // obstacle 3 give 5. With 5 and -5 the enemy offset stays.
        if (obstacle != offset && std::fabs(obstacle) > std::fabs(offset)) {
            offset = obstacle;
        }
    }
    check->SetCheckPiontPos(offset);
}

// ---- Spawn actions --------------------------------------------------------------------------------------

std::string SceneGenEnemyStateRunningBase::GetCurrentBornEnemyName(std::int32_t _iEnemyId) {
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    const std::shared_ptr<cEnemyIniUnit> ini = tables ? tables->GetEnemyIniByID(_iEnemyId) : nullptr;
    if (!ini) {
        engine::Log::Error("查找敌人名称失败，没有对应ID的敌人" + std::to_string(_iEnemyId));
        return {};
    }
    return ini->kPrefabName;
}

void SceneGenEnemyStateRunningBase::MainEnemyBornAction(const std::string& _kName,
                                                        const EnemyGrowthUpUnit* _kGrowth,
                                                        std::int32_t _iCell) {
    EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
    EnemyRoleBase* enemy =
        enemies ? enemies->CreateSingleEnemyByPrefabName(CellPosition(_iCell), _kName, _kGrowth) : nullptr;
    // A missing manager and a failed creation end the same way. The enemy is not listed, so it
    // cannot hold back the next wave.
    if (!enemy) {
        engine::Log::Error("发生未知错误~！dfs风dsf暴9u");
        return;
    }
    // The next wave normally waits until this list is empty, so each entry has to be removed when
    // its enemy is gone.
    curentMainEnemyList.emplace_back(enemy);
}

// Returns a copy of the name, so the queued action does not depend on the manager's own string.
std::string SceneGenEnemyStateRunningBase::GetCurrentBornObstacleName(std::int32_t _iObstacleId) {
    const SceneStuffManager* stuff = SceneStuffManager::MyInstance();
    if (!stuff) {
        return {};
    }
    const std::string* name = stuff->GetSceneStuffNameById(_iObstacleId);
    if (!name) {
        engine::Log::Error("查找障碍物名称失败，没有对应ID的障碍物" + std::to_string(_iObstacleId));
        return {};
    }
    return *name;
}

void SceneGenEnemyStateRunningBase::ObstacleBornAction(const std::string& _kName,
                                                       const ObstacleGrowthUint* _kGrowth,
                                                       std::int32_t _iCell) {
    SceneStuffManager* stuff = SceneStuffManager::MyInstance();
    SceneStuffObjBase* obstacle =
        stuff ? stuff->GenerateSceneStuffObj(_kName, CellPosition(_iCell), _kGrowth, -1.0f) : nullptr;
    if (!obstacle) {
        engine::Log::Error("生成障碍物出现错误！！asdfghjk");
        return;
    }
    // Unlike the enemy list, this one is not cleared when a wave is queued, so an obstacle left
    // from an earlier wave still counts in the clearing test of later ones.
    currentObstacleList.emplace_back(obstacle);
}
