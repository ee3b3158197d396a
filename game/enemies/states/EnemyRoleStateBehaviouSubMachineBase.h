// The base of the scripts on the states of an enemy's move sub-machine: the name of the move state the
// sub-machine belongs to, and the parameter through which its states tell that move state which
// weapon entry to follow.
#pragma once

#include "core/foundation/scene/RoleStateBehaviourBase.h"

#include <string>

class EnemyRoleStateBehaviouSubMachineBase : public RoleStateBehaviourBase {
public:
    static constexpr const char* skEnemySubStateMoveWeaponAnimatorParemeter = "INDEX_FROM_SUB";

    std::string kFatherStateName;  // the move state of the sub-machine

    SB_RECORD_DERIVED(EnemyRoleStateBehaviouSubMachineBase, RoleStateBehaviourBase, kFatherStateName)
};
