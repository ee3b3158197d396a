// The running state of the wave spawner's state machine: one level of the chapter run. It queues the
// level's waves from the level tables, spawns each wave's units in timed groups on the born grid,
// arms the checkpoint after each wave, and decides when the level is passed (by clearing, or by the
// last checkpoint of an ordinary level) and when the chapter is over, announcing all of it on the bus.
// Between levels the machine goes back to the waiting state.
//
// Its handlers are registered once (InitThisStateMachine, asked by the enemies manager when it first
// starts) and act in either state; they go with the state machine.
#pragma once

#include "core/data/LevelRecords.h"
#include "core/events/ASSHEventIDHelperBase.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Fields.h"
#include "game/level/MainEnemyGrenCreate.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EnemyRoleBase;
class SceneStuffObjBase;

class SceneGenEnemyStateRunningBase : public ASSHEventIDHelperBase<SceneGenEnemyStateRunningBase> {
public:
    using SpawnAction = MainEnemyGrenCreate::SpawnAction;

    std::string Running2Waitting = "Running2Waitting";                        // trigger name
    std::function<void(bool, std::int32_t, std::int32_t)> levelFinishAction;  // pending checkpoint finish
    std::int32_t iCurrentIndex = 0;                           // 0-based level being played in the chapter
    std::int32_t iLasetLevelindex = -1;                       // the level whose finish is pending
    std::int32_t iCurrentLevelGeneratedTotalTimes = 0;        // waves queued so far; the next is this + 1
    std::int32_t CurrentlevelEnemyTotalNum = 0;               // enemy units of the level not yet queued
    std::int32_t CurrentLevelObstacleTotalNum = 0;            // obstacle units of the level not yet queued
    bool GameFinish = false;                                  // the chapter run is over
    bool LevelFinish = false;                                 // the current level is finished
    bool LevelGuiding = false;                                // a guide dialog shows: spawning pauses
    std::int32_t RecordedLevelIndex = 0;                      // the level index kept by ClearSelfInfo
    std::int32_t CurrentLevelMaxWaves = 0;                    // wave number of the level's last listed wave
    bool currentWavesComplate = true;                         // the current wave may be followed by the next
    std::int32_t ArriveCheckPiontCount = 0;                   // checkpoints passed in this level
    std::int32_t KilledCount = 0;                             // ranged and near kills since the last clearing
    std::deque<MainEnemyGrenCreate> mainGrenteQuence;         // the wave's groups, ascending wait order
    std::map<float, std::vector<SpawnAction>> mainGrenteDic;  // groups under construction by wait
    bool grenteComplete = true;                               // the wave's queue is fully spawned
    float nextCreateTimeLen = 0.0f;                           // game-time countdown to the next group
    float lastCreateTime = 0.0f;                              // wait key of the group last taken
    std::optional<MainEnemyGrenCreate> currentWaveNeedCreateAction;   // the group the countdown waits for
    std::vector<engine::Ref<EnemyRoleBase>> curentMainEnemyList;      // the wave's enemies still alive
    std::optional<CLevelUnit> CurrentEnemyLevelInfor;                 // the level's enemy record
    std::optional<EnemyWavesUnit> CurrentWaveEnemyInfor;              // the enemy wave being queued
    std::optional<CLevelObstacleUint> CurrentObstacleLevelInfor;      // the level's obstacle record
    std::optional<ObstacleWavesUnit> CurrentWaveObstacleInfor;        // the obstacle wave being queued
    std::vector<engine::Ref<SceneStuffObjBase>> currentObstacleList;  // the level's obstacles still there
    float StartNextLevelDelay = -1.0f;  // game-time countdown of a pending checkpoint finish; -1 idle

    SB_RECORD(SceneGenEnemyStateRunningBase, kMyStateName, bSingleton)

    // ---- Queries ---------------------------------------------------------------------------------------
    // Units of the level not yet queued: at the level's start, all it will spawn.
    std::int32_t GetCurrentLevelGrenteTotalNum() const {
        return CurrentlevelEnemyTotalNum + CurrentLevelObstacleTotalNum;
    }
    bool CurrentLevelExistBoss() const;
    bool CurrentLevelExistNotGenerated() const {
        return CurrentlevelEnemyTotalNum > 0 || CurrentLevelObstacleTotalNum > 0;
    }
    // The current wave may be followed: set, or its enemies and the level's obstacles are all gone.
    bool CurrentLevelTheWavesComplate();
    bool TheWaveEnemyClearComplte() const { return curentMainEnemyList.empty(); }
    bool TheWaveObstacleClearComplte() const { return currentObstacleList.empty(); }
    // A level follows the current one in the chapter.
    bool NextLevelInfoExist() const;

    // ---- State callbacks and set-up ---------------------------------------------------------------------
    void OnStateEnter(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                      int _iLayer) override;
    void OnStateUpdate(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                       int _iLayer) override;
    // Becomes the Instance (with the singleton flag) and registers the handlers, once.
    void InitThisStateMachine() override;
    // Forgets the run: keeps the level index in RecordedLevelIndex and starts over at level 0.
    virtual void ClearSelfInfo();

    // ---- Steps (public for the level flow's tests) ------------------------------------------------------
    void FindEnemyLevelInfor();
    void FindObstacleLevelInfor();
    void LevelMaxWavesCount();
    void OnUpdateSceneEnemyGeneration();
    void CreateGrenteTaskIntoGrenteQuen();
    void OnLoopMainEenmyCreateQuane();
    void OnLoopArriveLevelCheckPiont();
    void CreateLevelCheckPiont() const;
    // The template name of an enemy id; empty (logged) when the tables have none.
    static std::string GetCurrentBornEnemyName(std::int32_t _iEnemyId);
    void MainEnemyBornAction(const std::string& _kName, const EnemyGrowthUpUnit* _kGrowth,
                             std::int32_t _iCell);
    // The template name of an obstacle id; empty without an obstacle manager (silently) or a template
    // (logged).
    static std::string GetCurrentBornObstacleName(std::int32_t _iObstacleId);
    void ObstacleBornAction(const std::string& _kName, const ObstacleGrowthUint* _kGrowth,
                            std::int32_t _iCell);

    // ---- Level flow (SceneGenEnemyStateRunningBaseFlow.cpp) ----------------------------------------------
    void OnEnemyKilled(const engine::Ref<EnemyRoleBase>& _kEnemy);
    void OnStuffObjDestroied(const engine::Ref<SceneStuffObjBase>& _kStuff);
    void OnMainPlayerArriveCheckPoint();
    void OnGameFinish();
    // The checkpoint-start jump: the index the running state starts at when next entered.
    void SetLoopCreateEnemyParemeters(std::int32_t _iLevelIndex);
    void LevelFinshed();
    // The fallback of a checkpoint finish that no clearing followed within the delay.
    void LevelFinishAction(bool _levelFinish, std::int32_t _lastIndex, std::int32_t _currenIndex);
    void ClearLevelInfo();

private:
    void RegisterHandlers();
    // The clearing test after a death (its own list already found empty): every unit queued and
    // spawned, no live enemy or obstacle left in the scene.
    void CheckLevelCleared();
    // A delayed action that runs only while a game scene is current; it goes with the state machine.
    void DelayedInGameScene(std::function<void()> _kAction, float _fDelay);
    void SetRunning2Waitting() { SetTriggerWrap(Running2Waitting); }
    void FireLevelEnterAnalytics() const;
    void FireLevelPassAnalytics() const;
};
