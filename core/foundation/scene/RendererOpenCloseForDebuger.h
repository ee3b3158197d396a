// An empty component that scenes carry on some objects; it has no behaviour of its own.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"

#include <string>

class RendererOpenCloseForDebuger : public EventIDDestroierAndRecorder {
public:
    SB_COMPONENT_EMPTY(RendererOpenCloseForDebuger)
};
