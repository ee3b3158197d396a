#include "game/enemies/states/EnemyRoleAnimatorControllerBase.h"

#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"

void EnemyRoleAnimatorControllerBase::Awake() {
    RoleAnimatorControllerBase::Awake();
    // Looked up once: the helper's kind does not change.
    MyEnemyAnimatorHelper_ = dynamic_cast<AnimatorHelperEnemyRoleBase*>(MyAnimatorHelper());
}

AnimatorHelperEnemyRoleBase* EnemyRoleAnimatorControllerBase::MyEnemyAnimatorHelper() const {
    return MyEnemyAnimatorHelper_.Get();
}
