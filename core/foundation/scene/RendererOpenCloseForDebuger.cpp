/*
 * Registers the otherwise empty component with the engine's component registry.
 */
#include "core/foundation/scene/RendererOpenCloseForDebuger.h"

SB_REGISTER_COMPONENT(RendererOpenCloseForDebuger);
