/*
 * Registers the controller as a component type; it adds no behaviour.
 */
#include "core/data/PCKeypoardControler.h"

#include "engine/content/ComponentRegistry.h"

SB_REGISTER_COMPONENT(PCKeypoardControler);
