// A state of an enemy's move sub-machine: entering it publishes its weapon entry ("INDEX_FROM_SUB"),
// which a proofread move state then follows.
#pragma once

#include "game/enemies/states/EnemyRoleStateBehaviouSubMachineBase.h"

class EnemyRoleStateBehaviouSM_MOVE : public EnemyRoleStateBehaviouSubMachineBase {
public:
    int iIndexOfWeaponChange = 0;

    void OnStateEnter(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                      int _iLayer) override;

    SB_RECORD_DERIVED(EnemyRoleStateBehaviouSM_MOVE, EnemyRoleStateBehaviouSubMachineBase,
                      iIndexOfWeaponChange)
};
