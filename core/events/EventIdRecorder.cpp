/*
 * Keeps a list of listener ids without repeats and takes those listeners off the event bus, singly
 * or all together. Both removal paths drop the ids from the record before they call the bus.
 */
#include "core/events/EventIdRecorder.h"

#include "engine/core/Log.h"

#include <algorithm>

bool EventIdRecorder::AddMyRegeistID(std::uint64_t id) {
    if (std::find(kMyRegeistSceneID.begin(), kMyRegeistSceneID.end(), id) != kMyRegeistSceneID.end()) {
        engine::Log::Error(DuplicateIdText());
        return false;
    }
    kMyRegeistSceneID.push_back(id);
    return true;
}

void EventIdRecorder::RemoveSingleRegeist(std::uint64_t id) {
    auto it = std::find(kMyRegeistSceneID.begin(), kMyRegeistSceneID.end(), id);
    if (it == kMyRegeistSceneID.end()) {
        return;
    }
    kMyRegeistSceneID.erase(it);
    EventManager::Remove(id);
}

void EventIdRecorder::RemoveAllRecorded() {
    // Emptied first: whatever runs while the listeners go finds nothing left to remove twice.
    std::vector<std::uint64_t> ids = std::move(kMyRegeistSceneID);
    // A moved-from vector is valid but its content is unspecified; clearing it guarantees the
    // empty record.
    kMyRegeistSceneID.clear();
    EventManager::Remove(ids);
}
