// The pause between two attacks of a series: it counts "ATTACK_PAUSE" down in game time, and the
// controller goes back to the attack when it runs out.
#pragma once

#include "game/enemies/states/EnemyRoleStateBehaviourBase.h"

#include <string>

class EnemyRoleStateBehaviour_E_ATTACK_PAUSE : public EnemyRoleStateBehaviourBase {
public:
    std::string cStrParemeter_ATTACK_PAUSE = "ATTACK_PAUSE";
    float fCurrentAttackPause = -1.0f;  // game time left

    void OnStateEnter(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                      int _iLayer) override;
    void OnStateUpdate(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                       int _iLayer) override;

    SB_RECORD_DERIVED(EnemyRoleStateBehaviour_E_ATTACK_PAUSE, EnemyRoleStateBehaviourBase,
                      cStrParemeter_ATTACK_PAUSE)
};
