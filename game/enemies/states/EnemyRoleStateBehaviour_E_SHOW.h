// The show-up state of the show-time controller: it shows the enemy's body with its first weapon and
// plays its born effect; leaving it switches the enemy to its fighting controller.
#pragma once

#include "game/enemies/states/EnemyRoleStateBehaviourBase.h"

class EnemyRoleStateBehaviour_E_SHOW : public EnemyRoleStateBehaviourBase {
public:
    // The controller taken when the state is left; Invalid keeps the one in use.
    ENEMY_ANIMATORCONTROLLER_TYPE kDstRuntimeAnimatorType =
        ENEMY_ANIMATORCONTROLLER_TYPE::ENEMY_ANIMATORCONTROLLER_TYPE_Ranged;

    void OnStateEnter(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                      int _iLayer) override;
    void OnStateExit(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                     int _iLayer) override;

    SB_RECORD_DERIVED(EnemyRoleStateBehaviour_E_SHOW, EnemyRoleStateBehaviourBase, kDstRuntimeAnimatorType)
};
