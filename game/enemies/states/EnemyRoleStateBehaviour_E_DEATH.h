// The death state: by the way the enemy died it picks the death animation ("DEATH_ANI") and plays the
// death effect, with no effect for a fall or for being left behind; leaving it hides the body and
// switches the animator off until the enemy is shown again.
#pragma once

#include "game/enemies/states/EnemyRoleStateBehaviourBase.h"

#include <string>

class EnemyRoleStateBehaviour_E_DEATH : public EnemyRoleStateBehaviourBase {
public:
    using ENEMY_DEATH_KIND = PublicConst::ENEMY_DEATH_KIND;

    std::string cStrParemeter_DEATH_ANI = "DEATH_ANI";
    float fDeathEffectDelay_RangeAttacked2 = -1.0f;
    float fDeathEffectDelay_NearAttacked2 = -1.0f;
    float fDeathEffectDelay_FallAttacked2 = -1.0f;
    float fDeathEffectDelay_BehindAttacked2 = -1.0f;
    bool bUseDelayDeathEffect = false;

    // What entering the state does for a kind of death: the "DEATH_ANI" value, and whether and after
    // what delay the death effect plays.
    struct Plan {
        float fDeathAni;
        bool bPlayEffect;
        float fEffectDelay;
    };
    Plan PlanFor(ENEMY_DEATH_KIND _kKind) const;

    void OnStateEnter(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                      int _iLayer) override;
    void OnStateExit(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                     int _iLayer) override;

    SB_RECORD_DERIVED(EnemyRoleStateBehaviour_E_DEATH, EnemyRoleStateBehaviourBase, cStrParemeter_DEATH_ANI,
                      fDeathEffectDelay_RangeAttacked2, fDeathEffectDelay_NearAttacked2,
                      fDeathEffectDelay_FallAttacked2, fDeathEffectDelay_BehindAttacked2,
                      bUseDelayDeathEffect)
};
