// The main character's keyboard controller, registered for content; it has no behaviour.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/reflect/Fields.h"

class PCKeypoardControler : public EventIDDestroierAndRecorder {
public:
    SB_RECORD_EMPTY(PCKeypoardControler)
};
