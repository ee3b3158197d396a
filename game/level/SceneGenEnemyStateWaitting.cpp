/*
 * Starts levels along two paths: directly on entry when CouldStartNextLevelOnEnter agrees, or from
 * one of three events sent once a choice has been made. Both end in StartLevel, which sets the
 * trigger. The entry check reads the running state's GameFinish and the growth manager's level_up,
 * so both must be up to date before the machine enters this state.
 */
#include "game/level/SceneGenEnemyStateWaitting.h"

#include "core/app/GameSceneManager.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventDefineProgress.h"
#include "game/level/LevelSettingManager.h"
#include "game/level/SceneGenEnemyStateRunningBase.h"
#include "game/player/growth/MainRoleGradeUpInsideManager.h"

void SceneGenEnemyStateWaitting::OnStateEnter(engine::Animator& _kAnimator,
                                              const engine::AnimatorStateInfo& _kState, int _iLayer) {
    ASSHEventIDHelperBase::OnStateEnter(_kAnimator, _kState, _iLayer);
    const bool first = !bEnteredBefore_;
    bEnteredBefore_ = true;
    // At the scene's start the first level waits for the main gun to be chosen.
    if (!first && CouldStartNextLevelOnEnter()) {
        StartLevel();
    }
}

bool SceneGenEnemyStateWaitting::CouldStartNextLevelOnEnter() const {
    const GameSceneManager* scenes = GameSceneManager::kInstance;
    if (!scenes || !scenes->CurrentInGameScene()) {
        return false;
    }
    const SceneGenEnemyStateRunningBase* running = SceneGenEnemyStateRunningBase::Instance();
    // A running state that does not exist yet counts as not finished.
    if (running && running->GameFinish) {
        return false;
    }
    const MainRoleGradeUpInsideManager* growth = MainRoleGradeUpInsideManager::KInstance;
    return !(growth && growth->level_up);
}

void SceneGenEnemyStateWaitting::InitThisStateMachine() {
    ASSHEventIDHelperBase::InitThisStateMachine();
    if (!RegeistIDs().empty()) {
        return;
    }
    using namespace EventDefine;
    AddRegeistID<E_MainPlayerStartSelectWeapon>([this](E_MainPlayerStartSelectWeapon) {
        const LevelSettingManager* tables = LevelSettingManager::KInstance;
        // While a start level is still being chosen the gun alone must not start the run;
        // E_ChoiceStartCheckLevelFinish does it afterwards.
        if (!(tables && tables->ChoiseStartCheckLeveling)) {
            StartLevel();
        }
    });
    AddRegeistID<E_SelectPowerUp>([this](E_SelectPowerUp) { StartLevel(); });
    AddRegeistID<E_ChoiceStartCheckLevelFinish>([this](E_ChoiceStartCheckLevelFinish) { StartLevel(); });
}
