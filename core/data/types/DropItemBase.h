// What a dropped item is: its kind, its look on the ground, and the record a pickup carries.
#pragma once

#include "engine/reflect/Fields.h"

#include <cstdint>
#include <string>

// The kind of a dropped item.
enum class MAIN_BASE_PROP : std::int32_t {
    GOLD = 0,
    BLINDBOX = 1,
    HPHEALTH = 2,
    SPHEALTH = 3,
    GOLDCOLA = 4,
};

// The look of an item on the ground.
enum class EM_DROP_ITEM_SHOW_TYPE : std::int32_t {
    EM_DROP_ITEM_TYPE_SHOW_BOX = 0,
    EM_DROP_ITEM_TYPE_SHOW_CAP_SMALL = 1,
    EM_DROP_ITEM_TYPE_SHOW_CAP_BIG = 2,
    EM_DROP_ITEM_TYPE_SHOW_HP = 3,
    EM_DROP_ITEM_TYPE_SHOW_GOLDCOLA = 4,
};

class DropItemBase {
public:
    virtual ~DropItemBase() = default;

    std::int32_t dropItemId = 0;   // configuration id (the blind-box id for a blind box)
    std::int32_t dropItemNum = 0;  // items spawned; for gold also the gold multiplier
    std::string dropItemIconName;
    MAIN_BASE_PROP dropItemType = MAIN_BASE_PROP::GOLD;
    float fAdditionalAttractedDistance = 0.0f;  // extra distance at which the character attracts it

    SB_RECORD(DropItemBase, dropItemId, dropItemNum, dropItemIconName, dropItemType,
              fAdditionalAttractedDistance)
};
