/*
 * Registers RendererOpenCloseForDebuger with the engine's component registry, under that name.
 */
#include "core/foundation/RendererOpenCloseForDebuger.h"

SB_REGISTER_COMPONENT(RendererOpenCloseForDebuger);
