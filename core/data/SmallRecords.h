// Small records of the configuration family.
#pragma once

#include "engine/reflect/Fields.h"

#include <cstdint>

// Four integers (a map unit's usable reborn directions).
class cVector4Int {
public:
    cVector4Int() = default;
    cVector4Int(std::int32_t _a, std::int32_t _b, std::int32_t _c, std::int32_t _d)
        : a(_a), b(_b), c(_c), d(_d) {}

    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    std::int32_t d = 0;

    SB_RECORD(cVector4Int, a, b, c, d)
};

// Answered as "no type" by the type queries of weapons and scene objects.
class cTypeInvalidClass {};

// Nothing in the game uses it.
class PropUnitBase {
public:
    std::int32_t uId = 0;

    SB_RECORD(PropUnitBase, uId)
};
