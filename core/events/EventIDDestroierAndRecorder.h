// The common base of most of the game's scene components: the event recorder with nothing added.
#pragma once

#include "core/events/EventRegeisterWrapMono.h"

class EventIDDestroierAndRecorder : public EventRegeisterWrapMono<EventIDDestroierAndRecorder> {
protected:
    EventIDDestroierAndRecorder() = default;
};
