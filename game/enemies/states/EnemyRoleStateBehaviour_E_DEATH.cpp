/*
 * Turns the enemy's death kind into a plan and applies it: entry takes down the warnings, starts
 * the effect if the plan has one and sets the animation value. The kind is read once, on entry, so
 * MyDeathKind must be set before the animator gets here. Exit puts away the body and the animator.
 */
#include "game/enemies/states/EnemyRoleStateBehaviour_E_DEATH.h"

#include "core/data/TuningValues.h"
#include "engine/anim/Animator.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"

EnemyRoleStateBehaviour_E_DEATH::Plan EnemyRoleStateBehaviour_E_DEATH::PlanFor(
    ENEMY_DEATH_KIND _kKind) const {
    const PublicConst& tuning = TuningValues();
    switch (_kKind) {
        case ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_RANGE:
            return {tuning.fDeathAniParemeter_RANGE, true, fDeathEffectDelay_RangeAttacked2};
        case ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_NEAR:
            return {tuning.fDeathAniParemeter_NEAR, true, fDeathEffectDelay_NearAttacked2};
        case ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_FALL:
            // The -1 delay is not used here, since entry skips the effect when the plan's flag is
            // false.
            return {tuning.fDeathAniParemeter_FALL, false, -1.0f};
        case ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_BEHIND:
            return {tuning.fDeathAniParemeter_BEHIND, false, -1.0f};
        default:
            // A kind without a case of its own still gets the effect, with the same -1 that the
            // delay fields start with.
            return {tuning.fDeathAniParemeter_default, true, -1.0f};
    }
}

void EnemyRoleStateBehaviour_E_DEATH::OnStateEnter(engine::Animator& _kAnimator,
                                                   const engine::AnimatorStateInfo& _kState, int _iLayer) {
    EnemyRoleStateBehaviourBase::OnStateEnter(_kAnimator, _kState, _iLayer);
    EnemyRoleBase* enemy = Hoster();
    if (!enemy) {
        return;
    }
    enemy->ShowOffAllWarnningShow();
    const Plan plan = PlanFor(enemy->MyDeathKind);
    if (plan.bPlayEffect) {
        enemy->PlayEffectWhenEnterDeath(bUseDelayDeathEffect ? -1.0f : plan.fEffectDelay);
    }
    if (AnimatorHelperEnemyRoleBase* helper = Helper()) {
        helper->SetAnimatorStateParemeter_f(cStrParemeter_DEATH_ANI, plan.fDeathAni);
    }
}

void EnemyRoleStateBehaviour_E_DEATH::OnStateExit(engine::Animator& _kAnimator,
                                                  const engine::AnimatorStateInfo& _kState, int _iLayer) {
    EnemyRoleStateBehaviourBase::OnStateExit(_kAnimator, _kState, _iLayer);
    EnemyRoleBase* enemy = Hoster();
    // Without a bound enemy the animator stays enabled too, as it is switched off only together
    // with the body.
    if (!enemy) {
        return;
    }
    enemy->ShowMeUp(false);
    // The animator helper switches it on again when the enemy is next shown.
    _kAnimator.SetEnabled(false);
}
