// The kinds, equipment slots and qualities the item tables and the inventory speak of.
#pragma once

#include <cstdint>

enum class E_ITEM_TYPE : std::int32_t {
    E_ITEM_TYPE_INVALID = 0,
    E_ITEM_TYPE_EQUIPMENT = 1,
    E_ITEM_TYPE_CHIP = 2,  // fragment
    E_ITEM_TYPE_END = 3,
};

enum class E_EQUIPMENT_TYPE : std::int32_t {
    E_EQUIPMENT_TYPE_INVALID = 0,
    E_EQUIPMENT_TYPE_HELMET = 1,
    E_EQUIPMENT_TYPE_CLOTH = 2,
    E_EQUIPMENT_TYPE_NEAR_WEAPON = 3,
    E_EQUIPMENT_TYPE_END = 4,
};

// Higher is better; the screens sort by it.
enum class E_EQUIPMENT_RANK : std::int32_t {
    E_EQUIPMENT_RANK_INVALID = 0,
    E_EQUIPMENT_RANK_WHITE = 1,
    E_EQUIPMENT_RANK_GREEN = 2,
    E_EQUIPMENT_RANK_BLUE = 3,
    E_EQUIPMENT_RANK_PURPLE = 4,
    E_EQUIPMENT_RANK_PINK = 5,
    E_EQUIPMENT_RANK_RED = 6,
    E_EQUIPMENT_RANK_ORANGE = 7,
    E_EQUIPMENT_RANK_YELLOW = 8,
    E_EQUIPMENT_RANK_COLORFUL = 9,
    E_EQUIPMENT_RANK_END = 10,
};
