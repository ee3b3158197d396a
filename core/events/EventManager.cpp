#include "core/events/EventManager.h"

#include "engine/core/DateTime.h"

#include <unordered_map>

struct EventManager::Registry {
    std::vector<std::unique_ptr<EventGroup>> mEvents;  // one group per payload type that has had a listener
    // Live listener id -> the group that holds it: exactly the ids of the live listeners.
    std::unordered_map<std::uint64_t, EventGroup*> mEvent_id;
};

EventManager::Registry& EventManager::State() {
    // Made on first use, so it outlives every owner of listeners that registered after it was made.
    static Registry registry;
    return registry;
}

EventManager::EventGroup* EventManager::AddGroup(std::unique_ptr<EventGroup> group) {
    auto& groups = State().mEvents;
    groups.push_back(std::move(group));
    return groups.back().get();
}

void EventManager::EnterId(std::uint64_t id, EventGroup* group) {
    State().mEvent_id.emplace(id, group);
}

void EventManager::Remove(std::uint64_t id) {
    auto& ids = State().mEvent_id;
    auto it = ids.find(id);
    if (it == ids.end()) {
        return;
    }
    EventGroup* group = it->second;
    ids.erase(it);
    group->Remove(id);
}

void EventManager::Remove(std::span<const std::uint64_t> ids) {
    for (std::uint64_t id : ids) {
        Remove(id);
    }
}

bool EventManager::IsLive(std::uint64_t id) {
    return State().mEvent_id.contains(id);
}

std::uint64_t EventManager::GetFreeId() {
    const auto& ids = State().mEvent_id;
    auto k = static_cast<std::uint64_t>(SRandRangeUseSystemRandom(ciEventIDMin, ciEventIDMax));
    // Ends only at a free id; a full range is out of reach.
    while (ids.contains(k)) {
        k = k + 1 > static_cast<std::uint64_t>(ciEventIDMax) ? static_cast<std::uint64_t>(ciEventIDMin)
                                                             : k + 1;
    }
    return k;
}

std::int32_t EventManager::SRandRangeUseSystemRandom(std::int32_t iMin, std::int32_t iMax) {
    const std::int64_t d = static_cast<std::int64_t>(iMax) - iMin;
    if (d <= 0) {
        return iMax;
    }
    const engine::WallClock& clock = engine::WallClock::Current();
    std::int64_t seed;
    if (slRandomSeedUsed == 0) {
        seed = clock.Now().Ticks();
    } else {
        // Three readings of the clock, in this order.
        seed = slRandomSeedUsed + (clock.Now().Millisecond() + 1);
        const std::int64_t second = clock.Now().Second();
        seed = seed - second * clock.Now().DayOfWeek();
    }
    slRandomSeedUsed = seed + 1;
    const std::int64_t r = slRandomSeedUsed % d + iMin;
    if (r == static_cast<std::int64_t>(iMax) - 1 && slRandomSeedUsed % 3 == 0) {
        return iMax;
    }
    return static_cast<std::int32_t>(r);
}
