// The state script of a role's animation state: the name of the state it stands for, under which the
// role's AnimatorHelper files it, and whether the state moves the role by its animation's own motion,
// which it switches on the animator and on the role's body locks when the state is entered.
#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Fields.h"

#include <string>

class AnimatorHelper;

class RoleStateBehaviourBase : public engine::StateMachineBehaviour {
public:
    // ---- Set in the controller asset ---------------------------------------------------------------
    std::string kMyStateName;        // the state's name; empty files the script under no name
    bool bApplyStateMotion = false;  // the state moves the role by its animation's own motion

    // ---- Bound on the first entry ------------------------------------------------------------------
    // The animator helper of the animated object; bound again should it have gone.
    engine::Ref<AnimatorHelper> kAnimatorHelper;

    // The animator of kAnimatorHelper; none while it is unbound or has none.
    engine::Animator* MyAnimator() const;

    void OnStateEnter(engine::Animator& _kAnimator, const engine::AnimatorStateInfo& _kState,
                      int _iLayer) override;

    SB_RECORD(RoleStateBehaviourBase, kMyStateName, bApplyStateMotion)
};
