// The enemy state scripts that do only the common work of their base: a type of its own per state kind,
// so a controller names each state's script by it.
#pragma once

#include "game/enemies/states/EnemyRoleStateBehaviourBase.h"

// The pause before an enemy shows up.
class EnemyRoleStateBehaviour_E_SHOW_WAIT : public EnemyRoleStateBehaviourBase {};
