// Base of plain objects (not scene components) that handle events: records their listener ids and
// removes those listeners on request or, at the latest, when the object is destroyed.
#pragma once

#include "core/events/EventIdRecorder.h"

class EventRegeisterWrapNonMono : public EventIdRecorder {
public:
    // Both empty the record, so a later removal cannot hit an id given to someone else since.
    void RemoveAllREgeistID() { RemoveAllRecorded(); }
    void RemoveAllRegeists() { RemoveAllRecorded(); }

protected:
    EventRegeisterWrapNonMono() = default;
};
