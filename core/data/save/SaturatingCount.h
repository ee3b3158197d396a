// Counters kept in the save (and the preferences) count up to the largest value and stay there: a file
// may hold any value, and a signed overflow is undefined behaviour.
#pragma once

#include <cstdint>
#include <limits>

inline void SaturatingIncrement(std::int32_t& _iCounter) {
    if (_iCounter < std::numeric_limits<std::int32_t>::max()) {
        ++_iCounter;
    }
}
