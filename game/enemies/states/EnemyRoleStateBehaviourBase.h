// The base of every enemy state script. Each state of an enemy controller names the kind of state it
// stands for; on entry the script records that kind on the enemy's animator helper, and while the state
// runs it keeps the distance to the character and the enemy's HP in the animator's parameters, turns the
// enemy toward the character for a while, switches between the near and the ranged controller by that
// distance, self-bombs when close, and holds the enemy ahead of the character where the state asks.
#pragma once

#include "core/data/PublicConst.h"
#include "core/foundation/scene/RoleStateBehaviourBase.h"
#include "engine/core/Ref.h"

#include <string>

class AnimatorHelperEnemyRoleBase;
class EnemyRoleBase;

class EnemyRoleStateBehaviourBase : public RoleStateBehaviourBase {
public:
    using ENEMY_STATE_TYPE = PublicConst::ENEMY_STATE_TYPE;
    using ENEMY_ANIMATORCONTROLLER_TYPE = PublicConst::ENEMY_ANIMATORCONTROLLER_TYPE;

    static constexpr float cfSwitchControllerTestPause = 0.1333f;  // real seconds between switch tests
    static constexpr float fZDistanceProtectionSpeed = 0.222f;     // blend speed of the state's z hold
    static constexpr float cfParemeterUnknown = 99999.0f;          // distance and HP right after entry

    // ---- Set in the controller asset ---------------------------------------------------------------
    ENEMY_STATE_TYPE kMyState = ENEMY_STATE_TYPE::ENEMY_STATE_TYPE_E_IDLE_INVALID;
    ENEMY_ANIMATORCONTROLLER_TYPE kMyAnimatorControllerType =
        ENEMY_ANIMATORCONTROLLER_TYPE::ENEMY_ANIMATORCONTROLLER_TYPE_Invalid;  // the controller it is in
    bool bHandleCaculateDistanceFromPlayer = true;
    float fHandleCaculateDistanceFromPlayerTimePause = 0.03f;  // real seconds between two updates
    std::string cStrParemeter_DISTANCE_FROM_PLAYER = "DISTANCE_FROM_PLAYER";
    bool bHandleSetParemeterOfHP = true;
    std::string cStrParemeter_MY_HP = "MY_HP";
    bool bNeedSetFace2MainPlayer = false;
    float fChangeFace2Lerp = 0.15f;  // share of the turn per frame
    float fFaceLerpTimeLen = -1.0f;  // seconds of turning after entry; <= 0 the whole state
    bool bNeedClearMovementWhenEnter = false;
    bool bNeedClearMovementWhenExit = false;
    bool bCouldSwitchAnimatorController = false;
    float fSwitchAnimatorDistance = 20.0f;  // nearer than this the near controller is wanted
    int iIndexOfStateParEffect = -1;        // state effect group shown while the state runs
    bool bUseSelfBombAtt = false;
    float fSelfBombDistanceFromPlayer = 2.0f;
    bool bZProtection = false;
    float fZDistanceFromMainPlayer = 12.0f;  // lead the state's z hold keeps

    // ---- Run time ------------------------------------------------------------------------------------
    float fLastTimeHandleCaculateDistanceFromPlayerTime = -1.0f;
    float fFace2MainPlayerTimerCounter = -1.0f;  // turning time left
    float fLastTimeHandleSwitchNearOrRangeController = -1.0f;

    // ---- Bound on the first entry ------------------------------------------------------------------
    engine::Ref<EnemyRoleBase> EnemyHoster;
    engine::Ref<AnimatorHelperEnemyRoleBase> kEnemyAnimatorHelper;

    void OnStateEnter(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                      int _iLayer) override;
    void OnStateUpdate(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                       int _iLayer) override;
    void OnStateExit(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                     int _iLayer) override;

    // Run at the end of the updates of the states that hold the enemy ahead of the character.
    virtual void OnLateStateUpdate2Call();
    virtual void OnEnterState2PlayPointEffect();
    virtual void OnExitState2StopPlayPointEffect();
    // The state's own z hold: toward the character's z + fZDistanceFromMainPlayer, for an enemy
    // without a z protection of its own.
    void OnLoopMyZProtection();

    bool IfSelfInSwitchAnimatorSupportState() const;
    bool IfSelfInSwitchAnimatorSupportControllerType() const;
    bool IfSelfSupportSwitchAnimatorController() const;

    SB_RECORD_DERIVED(EnemyRoleStateBehaviourBase, RoleStateBehaviourBase, kMyState,
                      kMyAnimatorControllerType, bHandleCaculateDistanceFromPlayer,
                      fHandleCaculateDistanceFromPlayerTimePause, cStrParemeter_DISTANCE_FROM_PLAYER,
                      bHandleSetParemeterOfHP, cStrParemeter_MY_HP, bNeedSetFace2MainPlayer, fChangeFace2Lerp,
                      fFaceLerpTimeLen, bNeedClearMovementWhenEnter, bNeedClearMovementWhenExit,
                      bCouldSwitchAnimatorController, fSwitchAnimatorDistance, iIndexOfStateParEffect,
                      bUseSelfBombAtt, fSelfBombDistanceFromPlayer, bZProtection, fZDistanceFromMainPlayer)

protected:
    EnemyRoleBase* Hoster() const;
    AnimatorHelperEnemyRoleBase* Helper() const;

private:
    void BindEnemy(engine::Animator& _kAnimator);
    void OnUpdateDistanceFromPlayer();
    void OnUpdateFace2MainPlayer();
    void OnUpdateSwitchNearOrRangeController();
};
