// The enemy's controller component: the shared controller base with its animator helper read as the
// enemy's kind.
#pragma once

#include "core/foundation/scene/RoleAnimatorControllerBase.h"
#include "engine/core/Ref.h"

class AnimatorHelperEnemyRoleBase;

class EnemyRoleAnimatorControllerBase : public RoleAnimatorControllerBase {
public:
    // The cached animator helper when it is the enemy's kind, else none.
    AnimatorHelperEnemyRoleBase* MyEnemyAnimatorHelper() const;

    SB_COMPONENT_EMPTY(EnemyRoleAnimatorControllerBase)

protected:
    void Awake() override;

private:
    engine::Ref<AnimatorHelperEnemyRoleBase> MyEnemyAnimatorHelper_;
};
