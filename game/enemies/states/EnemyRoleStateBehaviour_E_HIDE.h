// The hidden state: entering it switches off the enemy's body, weapons, warnings, state effects and HP bar.
#pragma once

#include "game/enemies/states/EnemyRoleStateBehaviourBase.h"

class EnemyRoleStateBehaviour_E_HIDE : public EnemyRoleStateBehaviourBase {
public:
    void OnStateEnter(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                      int _iLayer) override;
};
