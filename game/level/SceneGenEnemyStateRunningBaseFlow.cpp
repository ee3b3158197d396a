// The running state's level flow: its handlers, deaths and the clearing test, the checkpoints, the
// level and chapter finish, the game's end and the checkpoint-start jump.
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/data/SaveLoadData.h"
#include "core/data/TuningValues.h"
#include "core/data/save/cAssistantRecordData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/combat/obstacles/SceneStuffManager.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/level/LevelSettingManager.h"
#include "game/level/SceneGenEnemyStateRunningBase.h"
#include "game/player/RoleBodyShellMain.h"

#include <algorithm>
#include <string>

namespace {

bool InGameScene() {
    const GameSceneManager* scenes = GameSceneManager::kInstance;
    return scenes && scenes->CurrentInGameScene();
}

RoleBodyShellMain* Hero() {
    return ClientApp::kInstance ? ClientApp::kInstance->kCurrentMainPlayer.Get() : nullptr;
}

// The analytics strength record; an empty one without a character.
std::shared_ptr<PublicAttributeForUploadTapTap> Attribute() {
    const RoleBodyShellMain* hero = Hero();
    return hero ? hero->UploadAttribute() : std::make_shared<PublicAttributeForUploadTapTap>();
}

std::int32_t HeroHp() {
    const RoleBodyShellMain* hero = Hero();
    return hero ? RoleBodyShellMain::TruncatedInt(hero->fCurrentHP) : 0;
}

}  // namespace

// ---- Set-up ---------------------------------------------------------------------------------------------

void SceneGenEnemyStateRunningBase::InitThisStateMachine() {
    ASSHEventIDHelperBase::InitThisStateMachine();
    if (RegeistIDs().empty()) {
        RegisterHandlers();
    }
}

void SceneGenEnemyStateRunningBase::RegisterHandlers() {
    using namespace EventDefine;
    AddRegeistID<E_OnClearSceneEnemyGenInfoAnnounced>(
        [this](E_OnClearSceneEnemyGenInfoAnnounced) { ClearSelfInfo(); });
    AddRegeistID<E_GameFinishDisplayEvent>([this](E_GameFinishDisplayEvent) { OnGameFinish(); });
    AddRegeistID<E_ChoiceStartCheckLevel>(
        [this](E_ChoiceStartCheckLevel e) { SetLoopCreateEnemyParemeters(e.currentLevelIndex); });
    // Only enemies and obstacles found in this state's own lists are removed and reported to the
    // HUD, but the clearing test runs for each death event, tracked or not.
    AddRegeistID<E_EnemyEnter2Death>([this](const E_EnemyEnter2Death& e) { OnEnemyKilled(e.kThisEnemy); });
    AddRegeistID<E_StuffObjDestroied>([this](const E_StuffObjDestroied& e) { OnStuffObjDestroied(e.kSrc); });
    AddRegeistID<E_MainRoleArriveLevelFinishEvent>(
        [this](E_MainRoleArriveLevelFinishEvent) { OnMainPlayerArriveCheckPoint(); });
    // The dialogue events' contents are ignored, and LevelGuiding is a flag rather than a count,
    // so one finish event lowers it however many dialogues were announced before.
    AddRegeistID<E_ChangeDialogShowByIniID>([this](E_ChangeDialogShowByIniID) { LevelGuiding = true; });
    AddRegeistID<E_ChangeDialogShowFinish>([this](E_ChangeDialogShowFinish) { LevelGuiding = false; });
}

// The scene is checked when the delay runs out, not when the action is queued, so an action that
// outlives its game scene is dropped instead of firing in the next one.
void SceneGenEnemyStateRunningBase::DelayedInGameScene(std::function<void()> _kAction, float _fDelay) {
    UT_Helper::SequenceSingleOP(
        [action = std::move(_kAction)] {
            if (InGameScene()) {
                action();
            }
        },
        _fDelay, MyAnimator.Get());
}

// ---- Analytics ------------------------------------------------------------------------------------------

void SceneGenEnemyStateRunningBase::FireLevelEnterAnalytics() const {
    // The index counts from 0 and the report from 1, so entering level index 2 sends 3.
    EventManager::Call(EventDefine::E_UserEventForUploadTapTap_level_enter(
        iCurrentIndex + 1, RoleBodyShellMain::ReportedChapterIndex(), HeroHp(), Attribute()));
}

// Must run after LevelFinshed has raised iCurrentIndex and before it resets KilledCount. That is
// why nothing is added here: passing level index 2 has already made the index 3, the same number
// the enter event sent.
void SceneGenEnemyStateRunningBase::FireLevelPassAnalytics() const {
    EventManager::Call(EventDefine::E_UserEventForUploadTapTap_level_pass(
        iCurrentIndex, RoleBodyShellMain::ReportedChapterIndex(), HeroHp(), KilledCount, Attribute()));
}

// ---- Deaths and clearing --------------------------------------------------------------------------------

void SceneGenEnemyStateRunningBase::OnEnemyKilled(const engine::Ref<EnemyRoleBase>& _kEnemy) {
    const auto it = std::find(curentMainEnemyList.begin(), curentMainEnemyList.end(), _kEnemy);
    if (it != curentMainEnemyList.end()) {
        if (const EnemyRoleBase* enemy = _kEnemy.Get()) {
            using Kind = EnemyRoleBase::ENEMY_DEATH_KIND;
            // Only these two death kinds count as kills for the report; an enemy that dies any
            // other way still leaves the list.
            if (enemy->MyDeathKind == Kind::ENEMY_DEATH_KIND_RANGE ||
                enemy->MyDeathKind == Kind::ENEMY_DEATH_KIND_NEAR) {
                ++KilledCount;
            }
        }
        // Removed before the HUD event goes out, so a listener that looks at the list no longer
        // finds this enemy.
        curentMainEnemyList.erase(it);
        EventManager::Call(EventDefine::E_UIHUDMainEmeyOnDeath());
    }
    if (TheWaveEnemyClearComplte()) {
        CheckLevelCleared();
    }
}

void SceneGenEnemyStateRunningBase::OnStuffObjDestroied(const engine::Ref<SceneStuffObjBase>& _kStuff) {
    const auto it = std::find(currentObstacleList.begin(), currentObstacleList.end(), _kStuff);
    if (it != currentObstacleList.end()) {
        currentObstacleList.erase(it);
        EventManager::Call(EventDefine::E_UIHUDMainEmeyOnDeath());
    }
    if (TheWaveObstacleClearComplte()) {
        CheckLevelCleared();
    }
}

// Passes the level only when generation is complete, neither total is above zero and neither
// manager knows of anything alive. It is asked again on later deaths, so returning early just
// leaves the level open until the next one.
void SceneGenEnemyStateRunningBase::CheckLevelCleared() {
    if (!grenteComplete || CurrentlevelEnemyTotalNum > 0 || CurrentLevelObstacleTotalNum > 0) {
        return;
    }
    const EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
    // A manager that does not exist counts as having nothing alive and cannot hold the level open.
    if (enemies && enemies->ExistAliveEnemy()) {
        return;
    }
    const SceneStuffManager* stuff = SceneStuffManager::MyInstance();
    if (stuff && stuff->ExistAliveStuff()) {
        return;
    }
    LevelFinshed();
}

// Has three outcomes: more waves are due, the level is passed and the next one is prepared, or the
// chapter ends. GameFinish blocks it from then on, so deaths that arrive after the chapter's end
// cannot finish it twice.
void SceneGenEnemyStateRunningBase::LevelFinshed() {
    if (GameFinish) {
        return;
    }
    // With 2 of 3 waves generated this is true, and a level that has a successor only marks the
    // current wave as complete; with 3 of 3 the level itself is passed.
    const bool moreWaves = iCurrentLevelGeneratedTotalTimes < CurrentLevelMaxWaves;
    if (NextLevelInfoExist()) {
        if (moreWaves) {
            currentWavesComplate = true;
            return;
        }
        // The level is passed by clearing.
        iLasetLevelindex = iCurrentIndex;
        iCurrentLevelGeneratedTotalTimes = 0;
        ++iCurrentIndex;
        const SaveLoadData* save = SaveLoadData::kInstance;
        if (save && save->LoadFinishedFirstCreateSaveData() && save->MyGameSaveData()) {
            cGameSaveData& data = *save->MyGameSaveData();
            data.SetEnterGuideEnterLevelIndex(iCurrentIndex);
            // The guide event reports the index read back from the save record, which may differ
            // from the one just handed in; without a record the current index stands in.
            const std::int32_t stored =
                data.kAssistantRecordData ? data.kAssistantRecordData->iEnteredLevel_Guid : iCurrentIndex;
            EventManager::Call(EventDefine::E_UserEventForUploadTapTap_guide_chapter_enter(stored));
        }
        FireLevelPassAnalytics();
        // Drops a finish the checkpoint may have left pending, as this level has now been passed
        // by clearing.
        levelFinishAction = nullptr;
        KilledCount = 0;
        engine::Log::Info("清除当前关卡检测通关事件：" + std::to_string(iCurrentIndex));
        LevelFinish = true;
        const PublicConst& tuning = TuningValues();
        // Both delayed actions read iCurrentIndex when they run, not now, so a reset in between
        // changes the index their events carry.
        DelayedInGameScene(
            [this] {
                EventManager::Call(EventDefine::E_EnemyClearComplteEvent(iCurrentIndex));
                EventManager::Call(EventDefine::E_RemoveAllUsingBullets(0.0f));
            },
            tuning.eClearComplateShowDelay);
        DelayedInGameScene(
            [this] {
                engine::Log::Warning("关卡通关了~!!" + std::to_string(iCurrentIndex) + ",清除全部敌人通关");
                EventManager::Call(EventDefine::E_FinishSingleLevel(iCurrentIndex));
                // Goes to the waiting state only after the finish event has been sent, so its
                // listeners run before the entry check there decides whether the next level may
                // start.
                SetRunning2Waitting();
            },
            tuning.eSingleLevelDelay);
        return;
    }
    if (moreWaves) {
        return;  // the chapter's last level: its next wave follows once the wave lists are empty
    }
    // The chapter is cleared.
    ++iCurrentIndex;
    engine::Log::Warning("章节通关了~!!" + std::to_string(iCurrentIndex));
    // Set before the switch to waiting, because the waiting state's entry check reads it and would
    // otherwise start a level of a chapter that has ended.
    GameFinish = true;
    ClearSelfInfo();
    SetRunning2Waitting();
    const PublicConst& tuning = TuningValues();
    DelayedInGameScene([] { EventManager::Call(EventDefine::E_ChapterFinish()); },
                       tuning.eChapterFinishDelay);
    // This event also comes back to OnGameFinish here, which finds GameFinish already set and
    // leaves the recorded index alone.
    DelayedInGameScene([] { EventManager::Call(EventDefine::E_GameFinishDisplayEvent(true)); },
                       tuning.eGameFinishDelay);
}

// ---- Checkpoints ----------------------------------------------------------------------------------------

void SceneGenEnemyStateRunningBase::OnMainPlayerArriveCheckPoint() {
    if (!InGameScene()) {
        return;
    }
    ++ArriveCheckPiontCount;
    engine::Log::Info("到达检测点:" + std::to_string(ArriveCheckPiontCount) +
                      ",当前关卡:" + std::to_string(iCurrentIndex + 1) + ",最大波数：" +
                      std::to_string(CurrentLevelMaxWaves));
    // With 3 waves the first and second arrivals each complete the current wave, and the third
    // goes on to finish the level.
    if (ArriveCheckPiontCount < CurrentLevelMaxWaves) {
        currentWavesComplate = true;
        return;
    }
    // The chapter's last level cannot be finished by reaching a checkpoint, nor can a level with a
    // boss; both have to be cleared.
    if (!NextLevelInfoExist()) {
        engine::Log::Info("已经达到当前章节最后关卡！！！");
        return;
    }
    if (CurrentLevelExistBoss()) {
        engine::Log::Info("当前关卡存在boss！！");
        return;
    }
    // The checkpoint finish: set before the kills, whose deaths usually pass the level by clearing
    // before this handler returns, which drops the pending finish.
    LevelFinish = true;
    // Remembers which level the pending finish belongs to; LevelFinishAction compares it with the
    // current index later.
    iLasetLevelindex = iCurrentIndex;
    // Only stored here, not run. The indices arrive as arguments, so they are judged at the time
    // of the call rather than at the checkpoint.
    levelFinishAction = [this](bool _levelFinish, std::int32_t _lastIndex, std::int32_t _currenIndex) {
        LevelFinishAction(_levelFinish, _lastIndex, _currenIndex);
    };
    StartNextLevelDelay = TuningValues().eSingleLevelDelay;
    // The deaths come back through OnEnemyKilled and OnStuffObjDestroied, so everything the finish
    // needs has to be in place before these two events.
    EventManager::Call(EventDefine::E_KillAllEnemies());
    EventManager::Call(EventDefine::E_KillAllStuff());
    engine::Log::Info("清除场上敌人和障碍物");
}

void SceneGenEnemyStateRunningBase::LevelFinishAction(bool _levelFinish, std::int32_t _lastIndex,
                                                      std::int32_t _currenIndex) {
    // Equal indices mean the level has not moved on since the checkpoint. If clearing has already
    // taken it from 2 to 3, the comparison is 2 against 3 and the finish is ignored, which
    // prevents skipping a level.
    if (!InGameScene() || !_levelFinish || _lastIndex != _currenIndex) {
        return;
    }
    iCurrentLevelGeneratedTotalTimes = 0;
    ++iCurrentIndex;
    // Empties the wave data of the level just left but keeps the index raised above.
    ClearLevelInfo();
    engine::Log::Warning("关卡通关了~!!" + std::to_string(iCurrentIndex) + ",到达通关检测点通关");
    EventManager::Call(EventDefine::E_RemoveAllUsingBullets(0.0f));
    // The finish names the level that follows, as a finish by clearing does.
    EventManager::Call(EventDefine::E_FinishSingleLevel(iCurrentIndex));
    LevelFinish = true;
    SetRunning2Waitting();
    engine::Log::Warning(std::string(_levelFinish ? "True" : "False") + "  " + std::to_string(_lastIndex) +
                         "  " + std::to_string(_currenIndex) + "  " + std::to_string(ArriveCheckPiontCount));
    engine::Log::Error("讲道理正常逻辑不应该执行到这里来，我能怎么办，我也很绝望！！！");
}

// ---- The run's end and the checkpoint-start jump --------------------------------------------------------

void SceneGenEnemyStateRunningBase::OnGameFinish() {
    // After a cleared chapter the clean-up has already been done. Repeating it would copy the
    // index, by then 0, into RecordedLevelIndex and lose the level that was reached.
    if (!GameFinish) {
        ClearSelfInfo();
        SetRunning2Waitting();
    }
    GameFinish = true;
}

void SceneGenEnemyStateRunningBase::ClearSelfInfo() {
    // Has to come before the reset below, as this is where the reached level survives.
    RecordedLevelIndex = iCurrentIndex;
    iCurrentIndex = 0;
    nextCreateTimeLen = 0.0f;
    ClearLevelInfo();
    levelFinishAction = nullptr;
    StartNextLevelDelay = -1.0f;
}

// Resets only what belongs to one level. The level index, the kill count and the checkpoint count
// are left alone, so callers that need those changed do it themselves.
void SceneGenEnemyStateRunningBase::ClearLevelInfo() {
    // With nothing queued and both totals at 0, generation counts as complete until a new level
    // fills these again.
    grenteComplete = true;
    iCurrentLevelGeneratedTotalTimes = 0;
    mainGrenteDic.clear();
    mainGrenteQuence.clear();
    currentWaveNeedCreateAction.reset();
    // An enemy that dies after this is no longer found in the list, so it adds no kill and sends
    // no HUD event.
    curentMainEnemyList.clear();
    currentObstacleList.clear();
    CurrentlevelEnemyTotalNum = 0;
    CurrentLevelObstacleTotalNum = 0;
}

void SceneGenEnemyStateRunningBase::SetLoopCreateEnemyParemeters(std::int32_t _iLevelIndex) {
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    // Without the level tables the count is 0, so each requested index is refused and the run
    // starts at the first level.
    const std::int32_t count = tables ? tables->GetCurrentChapterLevelCount() : 0;
    iCurrentLevelGeneratedTotalTimes = 0;
    // A level the chapter does not have would spawn nothing and never end: the run starts at the first.
    if (_iLevelIndex < 0 || _iLevelIndex >= count) {
        engine::Log::Error("跳转指定关卡错误: " + std::to_string(_iLevelIndex) + "，从第一关开始");
        iCurrentIndex = 0;
        return;
    }
    iCurrentIndex = _iLevelIndex;
}
