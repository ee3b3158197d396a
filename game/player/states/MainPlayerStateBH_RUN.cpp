/*
 * Chooses a blend target from the steering flags, or from the test pointer when TESTKEY is set,
 * and moves the run blend toward it after the base's update.
 */
#include "game/player/states/MainPlayerStateBH_RUN.h"

#include "core/foundation/scene/AnimatorHelper.h"
#include "engine/math/Math.h"
#include "game/player/TestManager.h"

float MainPlayerStateBH_RUN::RunBlendTarget() const {
    if (TestManager::TESTKEY) {
        // The character trails the pointer: a pointer to its right leaves it at a negative offset.
        if (TestManager::TEST_MOVE_FOR_MC < -kTestMoveDeadBand) {
            return 1.0f;
        }
        return TestManager::TEST_MOVE_FOR_MC > kTestMoveDeadBand ? -1.0f : 0.0f;
    }
    // Without steering, the left flag is ignored and the target is 0.
    if (!bCurrentWorxX) {
        return 0.0f;
    }
    return bCurrentWorxX2Left ? -1.0f : 1.0f;
}

void MainPlayerStateBH_RUN::OnStateUpdate(engine::Animator& _kAnimator,
                                          const engine::AnimatorStateInfo& _kState, int _iLayer) {
    MainPlayerStateBehaivorBase::OnStateUpdate(_kAnimator, _kState, _iLayer);
    AnimatorHelper* helper = kAnimatorHelper.Get();
    if (!helper) {
        return;
    }
    // Each update covers 0.7 of the remaining distance: from 0 toward 1 the blend goes 0.7, 0.91,
    // 0.973.
    const float current = helper->GetAnimatorStateParemeter_f(cStrRunPosStringPar);
    helper->SetAnimatorStateParemeter_f(cStrRunPosStringPar,
                                        engine::math::Lerp(current, RunBlendTarget(), kBlendEaseBy));
}
