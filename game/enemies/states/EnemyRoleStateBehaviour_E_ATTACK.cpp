/*
 * Steps a series of attacks through the animator's parameters, which hold the series between
 * entries because the state is left and entered again for each attack. Entry runs the counter
 * through NextCounter, stores the result and, while the series goes on, draws the pause that the
 * pause state later reads. Update and exit take the warnings down again. A set omit flag skips the
 * rest of the entry and leaves the counter as it was.
 */
#include "game/enemies/states/EnemyRoleStateBehaviour_E_ATTACK.h"

#include "core/app/ClientApp.h"
#include "engine/core/Random.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"
#include "game/player/RoleBodyShellMain.h"

#include <algorithm>

EnemyRoleStateBehaviour_E_ATTACK::Step EnemyRoleStateBehaviour_E_ATTACK::NextCounter(int _iCounter) const {
    int c = _iCounter;
    if (c == ciInvalidCounterNumber) {
        // The upper bound of the integer Range is exclusive, hence the + 1; min and max let the
        // two limits be set in either order.
        const int n = iAttackCounterMin == iAttackCounterMax
                          ? iAttackCounterMax
                          : engine::Random::Range(std::min(iAttackCounterMin, iAttackCounterMax),
                                                  std::max(iAttackCounterMin, iAttackCounterMax) + 1);
        // The extra 1 is taken off again below, so the first entry stores the draw itself: a draw
        // of 3 gives 3, 2, 1 and then the end on the fourth entry, and a draw of 0 or less ends at
        // once.
        c = std::max(n, 0) + 1;
    }
    c -= 1;
    if (c <= 0) {
        return {ciInvalidCounterNumber, true};
    }
    return {c, false};
}

void EnemyRoleStateBehaviour_E_ATTACK::OnStateEnter(engine::Animator& _kAnimator,
                                                    const engine::AnimatorStateInfo& _kState, int _iLayer) {
    EnemyRoleStateBehaviourBase::OnStateEnter(_kAnimator, _kState, _iLayer);
    AnimatorHelperEnemyRoleBase* helper = Helper();
    if (!helper || !helper->MyAnimator() || helper->GetAnimatorStateParemeter_b(cStrParemeter_OMIT_ATTACK)) {
        return;
    }
    helper->SetAnimatorStateParemeter_b(cStrParemeter_ATTACK_2_IDLE, false);
    // Minus one stands until a pause is drawn, so an entry that ends the series leaves no old
    // pause behind.
    helper->SetAnimatorStateParemeter_f(cStrParemeter_ATTACK_PAUSE, -1.0f);
    const Step step = NextCounter(helper->GetAnimatorStateParemeter_i(cStrParemeter_ATTACK_COUNTER));
    if (step.bSeriesEnds) {
        helper->SetAnimatorStateParemeter_b(cStrParemeter_ATTACK_2_IDLE, true);
    }
    EnemyRoleBase* enemy = Hoster();
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    if (bPlayAttackWarnningEffect && iAttackID != 0 && enemy && hero && !enemy->InChange2HideShowColdTime() &&
        enemy->CurrentPos().z > hero->MyLogicPostion().z) {
        enemy->ShowPointedWarnningShow(iAttackID);
    }
    helper->SetAnimatorStateParemeter_i(cStrParemeter_ATTACK_COUNTER, step.iCounter);
    if (step.iCounter > 0) {
        helper->SetAnimatorStateParemeter_f(cStrParemeter_ATTACK_PAUSE,
                                            engine::Random::Range(iAttackPauseMin, fAttackPauseMax));
    }
}

void EnemyRoleStateBehaviour_E_ATTACK::OnStateUpdate(engine::Animator& _kAnimator,
                                                     const engine::AnimatorStateInfo& _kState, int _iLayer) {
    EnemyRoleStateBehaviourBase::OnStateUpdate(_kAnimator, _kState, _iLayer);
    EnemyRoleBase* enemy = Hoster();
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    if (enemy && hero &&
        (enemy->CurrentPos().z < hero->MyLogicPostion().z || !enemy->InChange2HideShowColdTime())) {
        enemy->ShowOffAllWarnningShow();
    }
    OnLateStateUpdate2Call();
}

void EnemyRoleStateBehaviour_E_ATTACK::OnStateExit(engine::Animator& _kAnimator,
                                                   const engine::AnimatorStateInfo& _kState, int _iLayer) {
    EnemyRoleStateBehaviourBase::OnStateExit(_kAnimator, _kState, _iLayer);
    if (EnemyRoleBase* enemy = Hoster()) {
        enemy->ShowOffAllWarnningShow();
    }
}
