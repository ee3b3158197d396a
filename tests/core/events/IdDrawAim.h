// Makes the bus hand out a chosen listener id next: a fake wall clock on a Sunday at a whole second
// (the day of the week and the millisecond then add nothing) and the generator's seed set to match.
#pragma once

#include "core/events/EventManager.h"
#include "engine/core/DateTime.h"

#include <cstdint>

class IdDrawAim {
public:
    // The next draw in the id range gives `id` (from the bottom of the range to one below its top).
    void AimNextDrawAt(std::uint64_t id) {
        EventManager::slRandomSeedUsed = static_cast<std::int64_t>(id) - EventManager::ciEventIDMin - 2;
    }
    const engine::FakeWallClock& Clock() const { return clock_; }

private:
    engine::FakeWallClock clock_{engine::DateTime::FromCivil({2026, 1, 4, 10, 0, 0, 0})};
};
