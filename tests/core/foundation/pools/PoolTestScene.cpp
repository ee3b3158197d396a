/*
 * Registers TestActor with the engine as a component type.
 */
#include "PoolTestScene.h"

SB_REGISTER_COMPONENT(pooltest::TestActor);
