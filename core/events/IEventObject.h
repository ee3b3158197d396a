// Interface of an object that registers, fires and drops its own events. Declared beside the bus;
// nothing implements it yet.
#pragma once

#include "core/events/IEvent.h"

class IEventObject {
public:
    virtual ~IEventObject() = default;
    virtual void Register(const IEvent& e) = 0;
    virtual void Call(const IEvent& e) = 0;
    virtual void UnRegEvents() = 0;
};
