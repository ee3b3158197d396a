/*
 * Runs the duties that enemy states share, switched on or off by each script's own settings. Entry
 * binds the enemy and its helper, brings the state tables up to date and notes the state's kind.
 * Updates then publish distance and health as animator parameters, turn the enemy towards the
 * player, choose between the near and ranged controllers and test for the self-bomb. Exit can
 * clear movement and stops the state's effect. Distance and controller checks are spaced out in
 * real time, while turning and the z correction follow the game speed.
 */
#include "game/enemies/states/EnemyRoleStateBehaviourBase.h"

#include "core/app/ClientApp.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"
#include "game/player/RoleBodyShellMain.h"

#include <algorithm>

namespace {

using KIND = PublicConst::ENEMY_STATE_TYPE;
using AC = PublicConst::ENEMY_ANIMATORCONTROLLER_TYPE;

// Real time, so slowed game speed does not stretch the pauses between checks.
float Now() {
    return engine::Time::RealtimeSinceStartup();
}

}  // namespace

EnemyRoleBase* EnemyRoleStateBehaviourBase::Hoster() const {
    return EnemyHoster.Get();
}

AnimatorHelperEnemyRoleBase* EnemyRoleStateBehaviourBase::Helper() const {
    return kEnemyAnimatorHelper.Get();
}

// The helper has to be found first, because the enemy is taken from the helper's object. What
// stays empty is tried again at the next entry.
void EnemyRoleStateBehaviourBase::BindEnemy(engine::Animator& _kAnimator) {
    if (!kEnemyAnimatorHelper) {
        kEnemyAnimatorHelper = _kAnimator.GetComponent<AnimatorHelperEnemyRoleBase>();
    }
    if (!EnemyHoster) {
        if (AnimatorHelperEnemyRoleBase* helper = kEnemyAnimatorHelper.Get()) {
            EnemyHoster = helper->GetComponent<EnemyRoleBase>();
        }
    }
}

void EnemyRoleStateBehaviourBase::OnStateEnter(engine::Animator& _kAnimator,
                                               const engine::AnimatorStateInfo& _kState, int _iLayer) {
    RoleStateBehaviourBase::OnStateEnter(_kAnimator, _kState, _iLayer);
    // Bound before the duties below, so the first entry clears movement as every later one does.
    BindEnemy(_kAnimator);
    EnemyRoleBase* enemy = Hoster();
    AnimatorHelperEnemyRoleBase* helper = Helper();
    if (bNeedClearMovementWhenEnter && enemy) {
        enemy->ClearAllEnemySpeedPlugins();
    }
    if (helper) {
        // The first state of a controller just switched to: the tables follow it before it is noted.
        helper->RefreshStateTablesIfControllerChanged();
        if (bHandleCaculateDistanceFromPlayer) {
            // Overwrites the distance left by an earlier state, so the animator does not go on
            // reading that value until the next measurement.
            helper->SetAnimatorStateParemeter_f(cStrParemeter_DISTANCE_FROM_PLAYER, cfParemeterUnknown);
        }
        if (bHandleSetParemeterOfHP) {
            helper->SetAnimatorStateParemeter_i(cStrParemeter_MY_HP, static_cast<int>(cfParemeterUnknown));
        }
        helper->MyCurrentS = kMyState;
    }
    // Reloaded on each entry, so a re-entered state gets its full turning time again.
    fFace2MainPlayerTimerCounter = fFaceLerpTimeLen > 0.0f ? fFaceLerpTimeLen : cfParemeterUnknown;
    if (iIndexOfStateParEffect >= 0) {
        OnEnterState2PlayPointEffect();
    }
}

void EnemyRoleStateBehaviourBase::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    AnimatorHelperEnemyRoleBase* helper = Helper();
    EnemyRoleBase* enemy = Hoster();
    if (helper) {
        // Entry sets MyCurrentS and update sets MyLastS, so the two can differ between entering a
        // state and its first update.
        helper->MyLastS = kMyState;
    }
    // Runs before the self-bomb test below, which reads the distance back from the animator
    // parameter and so sees a value measured in this same update.
    OnUpdateDistanceFromPlayer();
    if (bHandleSetParemeterOfHP && helper && enemy) {
        helper->SetAnimatorStateParemeter_i(cStrParemeter_MY_HP, enemy->HPCurrent());
    }
    if (bNeedSetFace2MainPlayer) {
        OnUpdateFace2MainPlayer();
    }
    OnUpdateSwitchNearOrRangeController();
    if (bUseSelfBombAtt && helper && enemy &&
        helper->GetAnimatorStateParemeter_f(cStrParemeter_DISTANCE_FROM_PLAYER) <
            fSelfBombDistanceFromPlayer) {
        enemy->TriggerMyBomber();
    }
}

void EnemyRoleStateBehaviourBase::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    // Without this flag the exit leaves the enemy's movers running into the next state.
    if (bNeedClearMovementWhenExit) {
        if (EnemyRoleBase* enemy = Hoster()) {
            enemy->ClearAllEnemySpeedPlugins();
        }
    }
    if (iIndexOfStateParEffect >= 0) {
        OnExitState2StopPlayPointEffect();
    }
}

void EnemyRoleStateBehaviourBase::OnUpdateDistanceFromPlayer() {
    if (!bHandleCaculateDistanceFromPlayer) {
        return;
    }
    const float now = Now();
    // A negative time means no check has been made yet, so the first call goes straight through.
    // With a pause of 0.2, a check at 10.0 turns calls away until 10.2.
    if (fLastTimeHandleCaculateDistanceFromPlayerTime >= 0.0f &&
        now - fLastTimeHandleCaculateDistanceFromPlayerTime < fHandleCaculateDistanceFromPlayerTimePause) {
        return;
    }
    // Stamped before the checks below, so a missing enemy or player also waits out a full pause
    // before the next try.
    fLastTimeHandleCaculateDistanceFromPlayerTime = now;
    const EnemyRoleBase* enemy = Hoster();
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    AnimatorHelperEnemyRoleBase* helper = Helper();
    if (!enemy || !hero || !helper || !helper->MyAnimator()) {
        return;
    }
    helper->SetAnimatorStateParemeter_f(cStrParemeter_DISTANCE_FROM_PLAYER,
                                        glm::length(enemy->CurrentPos() - hero->MyLogicPostion()));
}

void EnemyRoleStateBehaviourBase::OnUpdateFace2MainPlayer() {
    // Counts game time: a frame of 0.02 at game speed 0.5 takes off 0.01. Once the counter is
    // below 0 the enemy keeps its facing until the state is entered again.
    fFace2MainPlayerTimerCounter -= ClientApp::CurrentTimeScall() * engine::Time::DeltaTime();
    EnemyRoleBase* enemy = Hoster();
    if (fFace2MainPlayerTimerCounter < 0.0f || !enemy) {
        return;
    }
    const engine::Vec3 forward = enemy->CurrentFace2();
    // Closes a fixed share of the remaining gap per update, and the clamp prevents overshooting.
    // The result is not normalised here: from (0,0,1) towards (1,0,0) with 0.5, SetFace2 receives
    // (0.5,0,0.5), about 0.71 long.
    enemy->SetFace2(forward +
                    (enemy->Face2MainPlayerDirOmitY() - forward) * std::clamp(fChangeFace2Lerp, 0.0f, 1.0f));
}

void EnemyRoleStateBehaviourBase::OnUpdateSwitchNearOrRangeController() {
    const float now = Now();
    if (fLastTimeHandleSwitchNearOrRangeController >= 0.0f &&
        now - fLastTimeHandleSwitchNearOrRangeController < cfSwitchControllerTestPause) {
        return;
    }
    fLastTimeHandleSwitchNearOrRangeController = now;
    EnemyRoleBase* enemy = Hoster();
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    if (!IfSelfSupportSwitchAnimatorController() || !enemy || enemy->Dead() || !hero) {
        return;
    }
    // A distance equal to the limit counts as ranged: with a limit of 5, 4.9 asks for near and 5
    // for ranged. Comparing with the script's own controller type avoids switching to the
    // controller it already belongs to.
    if (glm::length(enemy->CurrentPos() - hero->MyLogicPostion()) < fSwitchAnimatorDistance) {
        if (kMyAnimatorControllerType != AC::ENEMY_ANIMATORCONTROLLER_TYPE_Near) {
            enemy->Change2Near();
        }
    } else if (kMyAnimatorControllerType != AC::ENEMY_ANIMATORCONTROLLER_TYPE_Ranged) {
        enemy->Change2Range();
    }
}

bool EnemyRoleStateBehaviourBase::IfSelfInSwitchAnimatorSupportState() const {
    return kMyState == KIND::ENEMY_STATE_TYPE_E_IDLE || kMyState == KIND::ENEMY_STATE_TYPE_E_MOVE;
}

bool EnemyRoleStateBehaviourBase::IfSelfInSwitchAnimatorSupportControllerType() const {
    return kMyAnimatorControllerType == AC::ENEMY_ANIMATORCONTROLLER_TYPE_Near ||
           kMyAnimatorControllerType == AC::ENEMY_ANIMATORCONTROLLER_TYPE_Ranged;
}

// All three conditions must hold, so idle and move scripts of the show-time or angry controllers
// never switch from here.
bool EnemyRoleStateBehaviourBase::IfSelfSupportSwitchAnimatorController() const {
    return bCouldSwitchAnimatorController && IfSelfInSwitchAnimatorSupportState() &&
           IfSelfInSwitchAnimatorSupportControllerType();
}

void EnemyRoleStateBehaviourBase::OnLateStateUpdate2Call() {
    OnLoopMyZProtection();
}

void EnemyRoleStateBehaviourBase::OnEnterState2PlayPointEffect() {
    // Index 0 is a valid effect; a negative index means the state has none.
    if (EnemyRoleBase* enemy = Hoster(); enemy && iIndexOfStateParEffect >= 0) {
        enemy->ActivateStateEffectShow(iIndexOfStateParEffect);
    }
}

void EnemyRoleStateBehaviourBase::OnExitState2StopPlayPointEffect() {
    if (EnemyRoleBase* enemy = Hoster(); enemy && iIndexOfStateParEffect >= 0) {
        enemy->InactivateStateEffectShow(iIndexOfStateParEffect);
    }
}

void EnemyRoleStateBehaviourBase::OnLoopMyZProtection() {
    EnemyRoleBase* enemy = Hoster();
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    // Either protection flag on the enemy suspends this correction, as does a missing player.
    if (!bZProtection || !enemy || !hero || enemy->bZPostionProtection || enemy->bZPostionProtectionForBoss) {
        return;
    }
    engine::Vec3 p = enemy->CurrentPos();
    const float target = hero->MyLogicPostion().z + fZDistanceFromMainPlayer;
    // Moves z by a share of the gap per call. With the player at z 10, a distance of 5 and the
    // enemy at 11, the target is 15; a speed of 0.25 at game speed 1 gives 12, and at game speed
    // 0.5 gives 11.5. A game speed of 0 leaves z alone, and the clamp stops it from passing the
    // target.
    p.z += (target - p.z) * std::clamp(ClientApp::CurrentTimeScall() * fZDistanceProtectionSpeed, 0.0f, 1.0f);
    enemy->transform()->SetPosition(p);
}
