// Base of per-state scripts of an animation state machine that handle events: records their listener
// ids and removes those listeners on request or when the script is destroyed with its state machine.
#pragma once

#include "core/events/EventIdRecorder.h"
#include "engine/anim/StateMachineBehaviour.h"

class EventRegeisterWrapStateMachineScript : public engine::StateMachineBehaviour, public EventIdRecorder {
public:
    void RemoveAllREgeistID() { RemoveAllRecorded(); }

protected:
    EventRegeisterWrapStateMachineScript() = default;
};
