// The look of a red-point badge.
#pragma once

#include <cstdint>

enum class RED_POINT_TYPE : std::int32_t {
    RED_POINT_DEFFULTE = 1,
    RED_POINT_RED = 2,
    RED_POINT_GREEND_UP = 3,
};
