/*
 * Looks up the animator helper and the animator once, in Awake, and serves both through accessors.
 * They give null before Awake or when the object lacks the component.
 */
#include "core/foundation/scene/RoleAnimatorControllerBase.h"

#include "core/foundation/scene/AnimatorHelper.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void RoleAnimatorControllerBase::Awake() {
    MyAnimatorHelper_ = GetComponent<AnimatorHelper>();
    MyAnimator_ = GetComponent<engine::Animator>();
}

AnimatorHelper* RoleAnimatorControllerBase::MyAnimatorHelper() const {
    return MyAnimatorHelper_.Get();
}

engine::Animator* RoleAnimatorControllerBase::MyAnimator() const {
    return MyAnimator_.Get();
}
