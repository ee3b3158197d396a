// Device tiers; a weaker tier lowers the screen resolution.
#pragma once

#include <cstdint>
#include <string>

enum class PHONE_lEVEL_TYPE : std::int32_t {
    HIGH = 0,
    MIDDLE = 1,
    LOW = 2,
    LJ = 3,
};

std::string PhoneLevelName(PHONE_lEVEL_TYPE level);
