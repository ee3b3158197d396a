/*
 * Entering the animation state caches the object's AnimatorHelper on first use, then reaches both
 * the animator and the role's body locks through that helper. The two are set from the same flag
 * in one call, so they agree for the state entered last.
 */
#include "core/foundation/scene/RoleStateBehaviourBase.h"

#include "core/foundation/scene/AnimatorHelper.h"
#include "core/foundation/scene/RolePositionLocks.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

engine::Animator* RoleStateBehaviourBase::MyAnimator() const {
    const AnimatorHelper* helper = kAnimatorHelper.Get();
    return helper ? helper->MyAnimator() : nullptr;
}

void RoleStateBehaviourBase::OnStateEnter(engine::Animator& _kAnimator, const engine::AnimatorStateInfo&,
                                          int) {
    if (!kAnimatorHelper) {
        kAnimatorHelper = _kAnimator.GetComponent<AnimatorHelper>();
    }
    const AnimatorHelper* helper = kAnimatorHelper.Get();
    engine::Animator* animator = MyAnimator();
    // An animator can only come from a bound helper, so past this check helper is not null either.
    if (!animator) {
        return;
    }
    animator->SetApplyRootMotion(bApplyStateMotion);
    if (RolePositionLocks* locks = helper->MyPhyHelper().Get()) {
        if (bApplyStateMotion) {
            locks->OpenXYZPostionConstraintsSrc();
        } else {
            locks->Reset2MySrcConstraintsSrc();
        }
    }
}
