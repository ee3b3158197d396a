// The attack state: entered once per attack of a series. The first entry draws the length of the
// series into "ATTACK_COUNTER", every entry counts it down and draws the pause before the next attack
// into "ATTACK_PAUSE", and the last one sets "ATTACK_2_IDLE" and ends the series (-999). The shots and
// hits themselves are events of the attack clips.
#pragma once

#include "game/enemies/states/EnemyRoleStateBehaviourBase.h"

#include <string>

class EnemyRoleStateBehaviour_E_ATTACK : public EnemyRoleStateBehaviourBase {
public:
    static constexpr int ciInvalidCounterNumber = -999;  // no series running

    std::string cStrParemeter_ATTACK_COUNTER = "ATTACK_COUNTER";
    std::string cStrParemeter_ATTACK_PAUSE = "ATTACK_PAUSE";
    std::string cStrParemeter_ATTACK_2_IDLE = "ATTACK_2_IDLE";
    std::string cStrParemeter_OMIT_ATTACK = "OMIT_ATTACK";
    std::string cStrParemeter_OMIT_ATTACK_FROM_PAUSE = "OMIT_ATTACK_FROM_PAUSE";
    int iAttackCounterMax = 3;
    int iAttackCounterMin = 1;
    float fAttackPauseMax = 1.0f;
    float iAttackPauseMin = 0.3f;
    int iAttackID = 0;  // the attack whose warning is shown on entry
    bool bPlayAttackWarnningEffect = false;

    // The counter after one entry: a new series of a drawn length when none runs, then one less; the
    // series ends (ciInvalidCounterNumber, true) at 0.
    struct Step {
        int iCounter;
        bool bSeriesEnds;
    };
    Step NextCounter(int _iCounter) const;

    void OnStateEnter(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                      int _iLayer) override;
    void OnStateUpdate(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                       int _iLayer) override;
    void OnStateExit(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                     int _iLayer) override;

    SB_RECORD_DERIVED(EnemyRoleStateBehaviour_E_ATTACK, EnemyRoleStateBehaviourBase,
                      cStrParemeter_ATTACK_COUNTER, cStrParemeter_ATTACK_PAUSE, cStrParemeter_ATTACK_2_IDLE,
                      cStrParemeter_OMIT_ATTACK, cStrParemeter_OMIT_ATTACK_FROM_PAUSE, iAttackCounterMax,
                      iAttackCounterMin, fAttackPauseMax, iAttackPauseMin, iAttackID,
                      bPlayAttackWarnningEffect)
};
