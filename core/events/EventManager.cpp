#include "core/events/EventManager.h"

#include "engine/core/DateTime.h"

std::unordered_map<std::uint64_t, EventManager::EventGroup*>& EventManager::mEvent_id() {
    // Made on first use, so a registration from any static initialiser finds it.
    static std::unordered_map<std::uint64_t, EventGroup*> table;
    return table;
}

EventManager::EventGroup* EventManager::AddGroup(std::unique_ptr<EventGroup> group) {
    mEvents.push_back(std::move(group));
    return mEvents.back().get();
}

void EventManager::EnterId(std::uint64_t id, EventGroup* group) {
    mEvent_id().emplace(id, group);
}

void EventManager::Remove(std::uint64_t id) {
    auto& ids = mEvent_id();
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
    return mEvent_id().contains(id);
}

std::uint64_t EventManager::GetFreeId() {
    const auto& ids = mEvent_id();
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
