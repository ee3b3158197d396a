// The idle state: the enemy holds its weapon and waits a drawn while of game time, then sets
// "IDLE_2_MOVE" for the controller to move on.
#pragma once

#include "game/enemies/states/EnemyRoleStateBehaviourBase.h"

#include <string>

class EnemyRoleStateBehaviour_E_IDLE : public EnemyRoleStateBehaviourBase {
public:
    static constexpr float cfWaitDone = 9999.0f;  // the wait once it has ended

    float fMaxIDLETimeLen = 3.0f;
    float fMinIDLETimeLen = 0.5f;
    std::string cStrParemeter_IDLE_2_MOVE = "IDLE_2_MOVE";
    int iIndexOfWeapon = 0;                        // weapon shown while idle
    float fWaitIDLETimeLenCaculated = cfWaitDone;  // game time left to wait

    void OnStateEnter(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                      int _iLayer) override;
    void OnStateUpdate(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                       int _iLayer) override;

    SB_RECORD_DERIVED(EnemyRoleStateBehaviour_E_IDLE, EnemyRoleStateBehaviourBase, fMaxIDLETimeLen,
                      fMinIDLETimeLen, cStrParemeter_IDLE_2_MOVE, iIndexOfWeapon)
};
