/*
 * Moves the enemy through a mover that the enemy hands out and this state knows only by ID, until
 * a time or distance test raises the flag toward the attack. Each update advances the weapon list,
 * replaces a missing mover or corrects its direction, then tests for the end. The preset kind and
 * kMoveDir are shared: weapon entries can rewrite both, the obstacle turn rewrites the direction,
 * and a present mover is then given the new one. Once the flag is up, only the base update and the
 * weapon list go on.
 */
#include "game/enemies/states/EnemyRoleStateBehaviour_E_MOVE.h"

#include "core/app/ClientApp.h"
#include "core/foundation/motion/SpeedChargerUnit.h"
#include "core/foundation/motion/SpeedPluginsChargerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"
#include "game/enemies/states/EnemyRoleStateBehaviouSubMachineBase.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
using PRESET = PublicConst::ENEMY_MOVE_TYPE_DIR_PRE_SET_T;
}  // namespace

// The mover is looked up afresh on each call and not kept, so one that its manager has let go
// shows up as null and gets replaced. ID 0 means none has been given.
std::shared_ptr<SpeedChargerUnitBase> EnemyRoleStateBehaviour_E_MOVE::CurrentMoveCharger() const {
    const EnemyRoleBase* enemy = Hoster();
    const SpeedPluginsChargerManager* chargers = enemy ? enemy->MySpeedPluginsChargerManager() : nullptr;
    if (!chargers || iCurrentMoveCharger == 0) {
        return nullptr;
    }
    return chargers->GetSpeedChargerUnitByID(iCurrentMoveCharger);
}

// Minus one in both fields makes CurrentMoveWeaponIndexValid false, so a list that runs by its own
// time starts again at entry 0.
void EnemyRoleStateBehaviour_E_MOVE::ClearMoveWeapon() {
    fCurrentTimeLenOfStateMove = -1.0f;
    iCurrentStateMoveWeaponIndex = -1;
}

bool EnemyRoleStateBehaviour_E_MOVE::CurrentMoveWeaponIndexValid() const {
    return fCurrentTimeLenOfStateMove >= 0.0f && iCurrentStateMoveWeaponIndex >= 0;
}

bool EnemyRoleStateBehaviour_E_MOVE::OpenSubStateMacheinepProofread() const {
    return bUseSubStateMachine && bOpenSubStateMacheinepProofread;
}

bool EnemyRoleStateBehaviour_E_MOVE::InAddjustGetCloseDir2PlayerColdTime() const {
    return fAddjustGetCloseDir2PlayerColdTimeLen > 0.0f;
}

// True starts a full pause before the next change of direction; false ends the pause, so the next
// GET_CLOSE_X update takes a new direction at once.
void EnemyRoleStateBehaviour_E_MOVE::ResetAddjustGetCloseDir2PlayerColdTimeLen(bool _bSet) {
    fAddjustGetCloseDir2PlayerColdTimeLen = _bSet ? fAujustMoveXDir2GetClosePlayerPauseLen : -1.0f;
}

// Weapon entries rule this out even for a LOOP_X move, so the blend does not follow the direction
// while such a list is in use.
bool EnemyRoleStateBehaviour_E_MOVE::IfCurrentMoveTypePreSetLoopX() const {
    return kMoveType == ENEMY_MOVE_TYPE::ENEMY_MOVE_TYPE_DIR_PRE_SET &&
           kMoveChildType_1 == PRESET::ENEMY_MOVE_TYPE_DIR_PRE_SET_T_LOOP_X &&
           kEnemyStateMoveWeaponChangeInfo.empty();
}

void EnemyRoleStateBehaviour_E_MOVE::ChargePreSetAndLoopXAniChange() {
    if (bNeedChangeAniWhen_LOOP_X && IfCurrentMoveTypePreSetLoopX()) {
        // kChangeAniBlendType needs two values here: index 1 for a positive x, index 0 for a
        // negative or zero one.
        Change2AniBlend(kMoveDir.x > 0.0f ? 1 : 0);
    }
}

void EnemyRoleStateBehaviour_E_MOVE::Change2AniBlend(int _iIndex) {
    if (_iIndex < 0 || _iIndex >= static_cast<int>(kChangeAniBlendType.size())) {
        const EnemyRoleBase* enemy = Hoster();
        engine::Log::Error((enemy ? enemy->gameObject()->Name() : std::string()) +
                           "Change2AniBlend :" + std::to_string(_iIndex));
        return;
    }
    if (AnimatorHelperEnemyRoleBase* helper = Helper()) {
        helper->SetAnimatorStateParemeter_f(cStrParemeter_MOVE_ANI_CHANGE,
                                            kChangeAniBlendType[static_cast<std::size_t>(_iIndex)]);
    }
}

void EnemyRoleStateBehaviour_E_MOVE::AskForMover() {
    if (EnemyRoleBase* enemy = Hoster()) {
        iCurrentMoveCharger = enemy->DoMoveFromStateBehaviourBase(this);
        ChargePreSetAndLoopXAniChange();
    }
}

void EnemyRoleStateBehaviour_E_MOVE::OnStateEnter(engine::Animator& _kAnimator,
                                                  const engine::AnimatorStateInfo& _kState, int _iLayer) {
    EnemyRoleStateBehaviourBase::OnStateEnter(_kAnimator, _kState, _iLayer);
    // Forgets the mover of the last run, so that its ID is not looked up if no new one is given.
    iCurrentMoveCharger = 0;
    if (AnimatorHelperEnemyRoleBase* helper = Helper()) {
        helper->SetAnimatorStateParemeter_b(cStrParemeter_MOVE_2_ATTACK, false);
    }
    fTimeMoveShouldUse = engine::Random::Range(fMoveTimeLenConditionMin, fMoveTimeLenConditionMax);
    fDistanceMoveShouldLimit = engine::Random::Range(fMoveDistanceConditionMin, fMoveDistanceConditionMax);
    AskForMover();
    // A pause of zero or less would make GET_CLOSE_X take a new direction on every update, so it
    // is raised to the constant minimum.
    fAujustMoveXDir2GetClosePlayerPauseLen =
        std::max(fAujustMoveXDir2GetClosePlayerPauseLen, cfConstMinAujustMoveXDir2GetClosePlayerPause);
    ClearMoveWeapon();
}

// Returns false only when the game is paused during the GET_CLOSE_X cold time, which makes the
// update skip the stop test and the z hold.
bool EnemyRoleStateBehaviour_E_MOVE::OnUpdatePreSetDir() {
    EnemyRoleBase* enemy = Hoster();
    const std::shared_ptr<SpeedChargerUnitBase> mover = CurrentMoveCharger();
    if (kMoveType != ENEMY_MOVE_TYPE::ENEMY_MOVE_TYPE_DIR_PRE_SET || !enemy || !mover) {
        return true;
    }
    if (kMoveChildType_1 == PRESET::ENEMY_MOVE_TYPE_DIR_PRE_SET_T_GET_CLOSE_X) {
        if (fAddjustGetCloseDir2PlayerColdTimeLen > 0.0f) {
            if (ClientApp::kInstance && ClientApp::kInstance->Paused()) {
                return false;
            }
            fAddjustGetCloseDir2PlayerColdTimeLen -=
                ClientApp::CurrentTimeScall() * engine::Time::DeltaTime();
        }
        if (fAddjustGetCloseDir2PlayerColdTimeLen <= 0.0f) {
            ResetAddjustGetCloseDir2PlayerColdTimeLen(true);
            mover->MySetDir =
                enemy->GetPresetMoveTypeMoveDir(PRESET::ENEMY_MOVE_TYPE_DIR_PRE_SET_T_GET_CLOSE_X, kMoveDir);
        }
    } else if (kMoveChildType_1 == PRESET::ENEMY_MOVE_TYPE_DIR_PRE_SET_T_LOOP_X) {
        // Only the sign of x counts: -0.3 gives (-1, 0, 0), and an x of 0 gives a zero vector.
        const engine::Vec3 side{kMoveDir.x == 0.0f ? 0.0f : std::copysign(1.0f, kMoveDir.x), 0.0f, 0.0f};
        if (enemy->IfWillCollid2Obstacle(side)) {
            // The turned direction is kept in the state: (-1, 0, 0.5) becomes (1, 0, 0.5), and the
            // next test looks to the other side.
            kMoveDir = {-kMoveDir.x, 0.0f, kMoveDir.z};
            ChargePreSetAndLoopXAniChange();
            mover->MySetDir = enemy->GetPresetMoveTypeMoveDir(kMoveChildType_1, kMoveDir);
        }
    }
    return true;
}

// Takes the frame's time off the timer as it tests, so it must run no more than once per update.
bool EnemyRoleStateBehaviour_E_MOVE::MoveIsOver() {
    bool timeUp = false;
    if (bUseMoveTimeLenCondition) {
        fTimeMoveShouldUse -= engine::Time::DeltaTime() * ClientApp::CurrentTimeScall();
        timeUp = fTimeMoveShouldUse < 0.0f;
    }
    const AnimatorHelperEnemyRoleBase* helper = Helper();
    const bool near =
        bUseMoveDistanceCondition && helper &&
        helper->GetAnimatorStateParemeter_f(cStrParemeter_DISTANCE_FROM_PLAYER) < fDistanceMoveShouldLimit;
    // A condition that is switched off counts as not met, so with the And flag both must be in use
    // for the move to end here.
    return bUseMoveStopConditionAnd ? timeUp && near : timeUp || near;
}

void EnemyRoleStateBehaviour_E_MOVE::OnStateUpdate(engine::Animator& _kAnimator,
                                                   const engine::AnimatorStateInfo& _kState, int _iLayer) {
    EnemyRoleStateBehaviourBase::OnStateUpdate(_kAnimator, _kState, _iLayer);
    OnUpdateMoveWeaponChange();
    AnimatorHelperEnemyRoleBase* helper = Helper();
    if (!Hoster() || !helper || helper->GetAnimatorStateParemeter_b(cStrParemeter_MOVE_2_ATTACK)) {
        return;
    }
    // A new mover is asked for and the stop test still runs: an enemy that cannot move loses its
    // mover every frame and would otherwise never leave the state.
    if (!CurrentMoveCharger()) {
        AskForMover();
    } else if (!OnUpdatePreSetDir()) {
        return;
    }
    if (MoveIsOver()) {
        helper->SetAnimatorStateParemeter_b(cStrParemeter_MOVE_2_ATTACK, true);
    }
    OnLoopMyZProtection();
}

void EnemyRoleStateBehaviour_E_MOVE::OnStateExit(engine::Animator& _kAnimator,
                                                 const engine::AnimatorStateInfo& _kState, int _iLayer) {
    EnemyRoleStateBehaviourBase::OnStateExit(_kAnimator, _kState, _iLayer);
    if (EnemyRoleBase* enemy = Hoster()) {
        enemy->StopAllMoveFromStateBehaviourBase();
    }
    ClearMoveWeapon();
}

void EnemyRoleStateBehaviour_E_MOVE::OnUpdateMoveWeaponChange() {
    AnimatorHelperEnemyRoleBase* helper = Helper();
    if (kEnemyStateMoveWeaponChangeInfo.empty() || !helper) {
        return;
    }
    const int count = static_cast<int>(kEnemyStateMoveWeaponChangeInfo.size());
    const bool running = CurrentMoveWeaponIndexValid();
    int next = 0;
    if (OpenSubStateMacheinepProofread()) {
        const int w = helper->GetAnimatorStateParemeter_i(
            EnemyRoleStateBehaviouSubMachineBase::skEnemySubStateMoveWeaponAnimatorParemeter);
        if (w < 0) {
            return;
        }
        // The same entry just runs on; once its time falls below zero it no longer counts as
        // running and is applied again.
        if (running && w == iCurrentStateMoveWeaponIndex) {
            fCurrentTimeLenOfStateMove -= ClientApp::TimeDltByTimeScall();
            return;
        }
        next = w % count;
    } else if (running) {
        fCurrentTimeLenOfStateMove -= ClientApp::TimeDltByTimeScall();
        if (fCurrentTimeLenOfStateMove > 0.0f) {
            return;
        }
        // Entries follow in a ring: with three of them, 2 is followed by 0.
        next = (iCurrentStateMoveWeaponIndex + 1) % count;
    }
    SetMoveWeaponIndex2(next);
}

void EnemyRoleStateBehaviour_E_MOVE::SetMoveWeaponIndex2(int _iIndex) {
    EnemyRoleBase* enemy = Hoster();
    if (!enemy || _iIndex < 0 || _iIndex >= static_cast<int>(kEnemyStateMoveWeaponChangeInfo.size())) {
        return;
    }
    const cEnemyStateMoveWeaponChange2AttackUnit& entry =
        kEnemyStateMoveWeaponChangeInfo[static_cast<std::size_t>(_iIndex)];
    // The index and the time are taken over only after the enemy accepts the weapon, so a refusal
    // changes nothing in this state.
    if (!enemy->ChangeMyCurrentUsingWeapon(entry.iIndexOfWeapon)) {
        return;  // tried again next frame
    }
    iCurrentStateMoveWeaponIndex = _iIndex;
    // A negative time would read as no entry running, so the length is used without its sign.
    fCurrentTimeLenOfStateMove = std::fabs(entry.fLen);
    if (entry.b2ChangeStateParemeter && !bUseSubStateMachine) {
        if (AnimatorHelperEnemyRoleBase* helper = Helper()) {
            helper->SetAnimatorStateParemeter_f(kEnemyStateMoveWeaponAnimatorParemeter,
                                                entry.fStateParemeterVal);
        }
    }
    const std::shared_ptr<SpeedChargerUnitBase> mover = CurrentMoveCharger();
    // An entry with the preset already in use leaves kMoveDir as it is. A different one is stored
    // in the state even when there is no mover.
    if (entry.bAddjustForENEMY_MOVE_TYPE_DIR_PRE_SET && entry.kDstNewPreSetT != kMoveChildType_1) {
        kMoveChildType_1 = entry.kDstNewPreSetT;
        kMoveDir = entry.kMoveDir;
        if (mover) {
            mover->MySetDir = enemy->GetPresetMoveTypeMoveDir(kMoveChildType_1, kMoveDir);
        }
    }
    if (entry.bAddjustSpeederSpeedAbs && mover) {
        fA = entry.fNewSpeedA;
        fB = entry.fNewSpeedB;
        fC = entry.fNewSpeedC;
        mover->ChangeSpeedParemeterABC(fA, fB, fC);
    }
}
