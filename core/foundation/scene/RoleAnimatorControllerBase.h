// The base of a role's animation controller component: it binds the animator helper and the animator
// of its own object when it is created, for the role kinds that drive their states from a component of
// their own (the enemies).
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"

class AnimatorHelper;
namespace engine {
class Animator;
}  // namespace engine

class RoleAnimatorControllerBase : public EventIDDestroierAndRecorder {
public:
    AnimatorHelper* MyAnimatorHelper() const;
    engine::Animator* MyAnimator() const;

    SB_COMPONENT_EMPTY(RoleAnimatorControllerBase)

protected:
    // A derived controller runs this first.
    void Awake() override;

private:
    engine::Ref<AnimatorHelper> MyAnimatorHelper_;
    engine::Ref<engine::Animator> MyAnimator_;
};
