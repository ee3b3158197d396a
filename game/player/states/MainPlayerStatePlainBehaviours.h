// The state scripts of the main character's states that do only the common work of their base: one
// class per state, so the controller names each state's script by a type of its own.
#pragma once

#include "game/player/states/MainPlayerStateBehaivorBase.h"

class MainPlayerStateBH_IDLE : public MainPlayerStateBehaivorBase {};
class MainPlayerStateBH_JUMP : public MainPlayerStateBehaivorBase {};
class MainPlayerStateBH_FALL : public MainPlayerStateBehaivorBase {};
class MainPlayerStateBH_CLIMB : public MainPlayerStateBehaivorBase {};
// The climb's second phase, which the first reaches by itself: it stands for the climb as well, so the
// character counts as climbing all through.
class MainPlayerStateBH_CLIMB2ND : public MainPlayerStateBehaivorBase {};
class MainPlayerStateBH_DEATH : public MainPlayerStateBehaivorBase {};
class MainPlayerStateBH_BELOWSLIDE : public MainPlayerStateBehaivorBase {};
class MainPlayerStateBH_UPSLIDE : public MainPlayerStateBehaivorBase {};
class MainPlayerStateBH_RUNATTFAR : public MainPlayerStateBehaivorBase {};
