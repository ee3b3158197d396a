// One reward of a work job: gold, VIP cards, equipment fragments or equipment, with its count.
#pragma once

#include "engine/reflect/Fields.h"

#include <cstdint>

enum class WORK_ITEM_REWARD_TYPE : std::int32_t {
    ITEM_REWARD_DEFFULTE = -1,
    ITEM_REWARD_GOLD = 0,
    ITEM_REWARD_VIP = 1,
    ITEM_REWARD_EQ_TETTER = 2,  // equipment fragments; id = fragment record id
    ITEM_REWARD_EQUIP = 3,      // pieces of equipment; id = equipment record id
};
SB_ENUM(WORK_ITEM_REWARD_TYPE)

class WorkItemReward {
public:
    WORK_ITEM_REWARD_TYPE workRewardType = WORK_ITEM_REWARD_TYPE::ITEM_REWARD_DEFFULTE;
    std::int32_t rewardId = 0;  // unused for gold and VIP cards
    std::int32_t rewardNum = 0;

    SB_RECORD(WorkItemReward, workRewardType, rewardId, rewardNum)
};
