// What the recorder bases share: the ids of the listeners an owner registered, in registration order.
// The record owns those listeners: they are removed when it is emptied or destroyed, so they never
// outlive the owner, and an id leaves the record when its listener goes, so none is removed twice.
#pragma once

#include "core/events/EventManager.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class EventIdRecorder {
public:
    virtual ~EventIdRecorder() { RemoveAllRecorded(); }
    EventIdRecorder(const EventIdRecorder&) = delete;
    EventIdRecorder& operator=(const EventIdRecorder&) = delete;

    // Registers on the bus and records the id; 0 when the id was recorded already (the listener
    // stays registered and the one entry stands for it).
    template <EventPayload T2>
    std::uint64_t AddRegeistID(std::function<void(T2)> handler) {
        const std::uint64_t id = EventManager::Register<T2>(std::move(handler));
        return AddMyRegeistID(id) ? id : 0;
    }
    // Records an id got from EventManager::Register; false, with an error logged, for a duplicate.
    bool AddMyRegeistID(std::uint64_t id);
    // Removes one recorded listener and drops its id; an id not recorded does nothing.
    void RemoveSingleRegeist(std::uint64_t id);

    const std::vector<std::uint64_t>& RegeistIDs() const { return kMyRegeistSceneID; }

protected:
    EventIdRecorder() = default;

    // Removes every recorded listener in record order and empties the record.
    void RemoveAllRecorded();
    // The error line for a duplicate id.
    virtual std::string DuplicateIdText() const { return "_uLID重复~"; }

private:
    std::vector<std::uint64_t> kMyRegeistSceneID;
};
