// Base of scene components that handle events: records the ids of the listeners the component
// registers and removes them when the component is destroyed. T is the deriving class.
#pragma once

#include "core/events/EventIdRecorder.h"
#include "engine/core/Component.h"

#include <string>

template <class T>
class EventRegeisterWrapMono : public engine::Behaviour, public EventIdRecorder {
public:
    void RemoveAllRegeists() { RemoveAllRecorded(); }

protected:
    EventRegeisterWrapMono() = default;

    // Subclasses that add their own step call this first. Should one not, or should the component be
    // freed without this hook (never awoken), the record still removes the listeners when it goes.
    void OnDestroy() override { RemoveAllRegeists(); }

    std::string DuplicateIdText() const override { return "_uLID重复~:" + Name(); }
};
