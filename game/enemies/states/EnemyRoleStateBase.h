// A light base for enemy state scripts that need only the enemy and its animator helper, bound on the
// first entry.
#pragma once

#include "core/foundation/scene/RoleStateBehaviourBase.h"
#include "engine/core/Ref.h"

class AnimatorHelperEnemyRoleBase;
class EnemyRoleBase;

class EnemyRoleStateBase : public RoleStateBehaviourBase {
public:
    engine::Ref<EnemyRoleBase> kEnemyHoster;
    engine::Ref<AnimatorHelperEnemyRoleBase> kEnemyAnimatorHelper;

    void OnStateEnter(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                      int _iLayer) override;
};
