/*
 * Registers the component type in this one translation unit.
 */
#include "core/foundation/input/PCKeypoardControler.h"

#include "engine/content/ComponentRegistry.h"

SB_REGISTER_COMPONENT(PCKeypoardControler);
