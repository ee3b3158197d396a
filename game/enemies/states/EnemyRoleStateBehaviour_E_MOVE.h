// The move state: on entry it draws how long (and, when asked, how close to the character) the move
// goes and asks the enemy for a mover; while it runs it keeps a mover going, re-aims it for the
// "toward the character's x" and "back and forth between obstacles" presets, blends the walk by
// direction, switches the enemy's weapon by timed entries or by the index a move sub-machine publishes,
// and sets "MOVE_2_ATTACK" once the move is over.
#pragma once

#include "game/enemies/states/EnemyRoleStateBehaviourBase.h"
#include "game/enemies/states/cEnemyStateMoveWeaponChange2AttackUnit.h"

#include <memory>
#include <string>
#include <vector>

class SpeedChargerUnitBase;

class EnemyRoleStateBehaviour_E_MOVE : public EnemyRoleStateBehaviourBase {
public:
    using ENEMY_MOVE_TYPE = PublicConst::ENEMY_MOVE_TYPE;
    using ENEMY_MOVE_TYPE_DIR_PRE_SET_T = PublicConst::ENEMY_MOVE_TYPE_DIR_PRE_SET_T;

    static constexpr float cfConstMinAujustMoveXDir2GetClosePlayerPause = 0.02f;
    static constexpr float cfConstDefaultAujustMoveXDir2GetClosePlayerPause = 0.5f;

    // ---- Set in the controller asset ---------------------------------------------------------------
    ENEMY_MOVE_TYPE kMoveType = ENEMY_MOVE_TYPE::ENEMY_MOVE_TYPE_DIR_PRE_SET;
    engine::Vec3 kMoveDir{0.0f};  // preset direction, whole numbers
    ENEMY_MOVE_TYPE_DIR_PRE_SET_T kMoveChildType_1 =
        ENEMY_MOVE_TYPE_DIR_PRE_SET_T::ENEMY_MOVE_TYPE_DIR_PRE_SET_T_NOT_CHANGE;
    float fA = 0.0f;
    float fB = 0.0f;
    float fC = 0.0f;
    float fSpeedByMin = 1.0f;
    float fSpeedByMax = 3.0f;
    bool bUseMoveTimeLenCondition = true;
    float fMoveTimeLenConditionMin = 1.0f;  // also the mover's life
    float fMoveTimeLenConditionMax = 3.0f;
    bool bUseMoveDistanceCondition = false;
    float fMoveDistanceConditionMin = 7.0f;
    float fMoveDistanceConditionMax = 40.0f;
    bool bUseMoveStopConditionAnd = false;  // both conditions instead of either
    std::string cStrParemeter_MOVE_2_ATTACK = "MOVE_2_ATTACK";
    std::string cStrParemeter_MOVE_ANI_CHANGE = "MOVE_ANI_CHANGE";
    bool bNeedChangeAniWhen_LOOP_X = false;
    std::vector<float> kChangeAniBlendType;  // 0 for -x, 1 for +x
    float fAujustMoveXDir2GetClosePlayerPauseLen = cfConstDefaultAujustMoveXDir2GetClosePlayerPause;
    std::vector<cEnemyStateMoveWeaponChange2AttackUnit> kEnemyStateMoveWeaponChangeInfo;
    std::string kEnemyStateMoveWeaponAnimatorParemeter = "MOVE_ANI";
    bool bUseSubStateMachine = false;
    bool bOpenSubStateMacheinepProofread = false;

    // ---- Run time ------------------------------------------------------------------------------------
    float fAddjustGetCloseDir2PlayerColdTimeLen = -1.0f;  // game time to the next re-aim
    float fTimeMoveShouldUse = -1.0f;
    float fDistanceMoveShouldLimit = 99999.0f;
    int iCurrentMoveCharger = 0;  // id of the running mover, 0 none
    float fCurrentTimeLenOfStateMove = -1.0f;
    int iCurrentStateMoveWeaponIndex = -1;

    std::shared_ptr<SpeedChargerUnitBase> CurrentMoveCharger() const;
    void ClearMoveWeapon();
    bool CurrentMoveWeaponIndexValid() const;
    bool OpenSubStateMacheinepProofread() const;
    bool InAddjustGetCloseDir2PlayerColdTime() const;
    void ResetAddjustGetCloseDir2PlayerColdTimeLen(bool _bSet);
    bool IfCurrentMoveTypePreSetLoopX() const;
    void ChargePreSetAndLoopXAniChange();
    void Change2AniBlend(int _iIndex);
    // The frame's weapon change: the next timed entry, or the entry the sub-machine names.
    void OnUpdateMoveWeaponChange();
    void SetMoveWeaponIndex2(int _iIndex);

    void OnStateEnter(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                      int _iLayer) override;
    void OnStateUpdate(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                       int _iLayer) override;
    void OnStateExit(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                     int _iLayer) override;

    SB_RECORD_DERIVED(EnemyRoleStateBehaviour_E_MOVE, EnemyRoleStateBehaviourBase, kMoveType, kMoveDir,
                      kMoveChildType_1, fA, fB, fC, fSpeedByMin, fSpeedByMax, bUseMoveTimeLenCondition,
                      fMoveTimeLenConditionMin, fMoveTimeLenConditionMax, bUseMoveDistanceCondition,
                      fMoveDistanceConditionMin, fMoveDistanceConditionMax, bUseMoveStopConditionAnd,
                      cStrParemeter_MOVE_2_ATTACK, cStrParemeter_MOVE_ANI_CHANGE, bNeedChangeAniWhen_LOOP_X,
                      kChangeAniBlendType, fAujustMoveXDir2GetClosePlayerPauseLen,
                      kEnemyStateMoveWeaponChangeInfo, kEnemyStateMoveWeaponAnimatorParemeter,
                      bUseSubStateMachine, bOpenSubStateMacheinepProofread)

private:
    void AskForMover();
    // The preset re-aims; false when the update must stop here (the game is paused).
    bool OnUpdatePreSetDir();
    bool MoveIsOver();
};
