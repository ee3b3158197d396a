// The state-behaviour script of a role's animation state: the name of the state it stands for, under
// which the role's AnimatorHelper files it.
#pragma once

#include "engine/anim/StateMachineBehaviour.h"

#include <string>

class RoleStateBehaviourBase : public engine::StateMachineBehaviour {
public:
    // Set in the controller asset.
    std::string kMyStateName;
};
