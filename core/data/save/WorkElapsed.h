// Whole seconds a work run has been worked, one rule for the save section and the work manager: a
// clock set back before the run's start counts as none, so moving the clock can never finish a run.
#pragma once

#include "engine/core/DateTime.h"

#include <algorithm>
#include <cstdint>

inline std::int64_t WorkElapsedSeconds(std::int64_t _lNowTicks, std::int64_t _lStartTicks) {
    return std::max<std::int64_t>(_lNowTicks - _lStartTicks, 0) / engine::DateTime::kTicksPerSecond;
}
