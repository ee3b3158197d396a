// In-level growth thresholds, gold drop ranges and first-pass rewards per chapter.
#pragma once

#include "core/data/PublicConst.h"
#include "core/data/types/IniList.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <string>

class MainRoleLVUpUnit {
public:
    std::int32_t chapterId = 0;
    IniList<float> McLvExp = EmptyIniList<float>();  // experience needed for each in-level level

    SB_RECORD(MainRoleLVUpUnit, chapterId, McLvExp)
};

class ChapterDropGoldFloatInit {
public:
    std::int32_t chapterId = 0;
    std::int32_t dropItem_GoldFloatMin = 8;   // smallest gold of one drop
    std::int32_t dropItem_GoldFloatMax = 10;  // upper bound, exclusive

    SB_RECORD(ChapterDropGoldFloatInit, chapterId, dropItem_GoldFloatMin, dropItem_GoldFloatMax)
};

class FristRewardUnit {
public:
    PublicConst::FRIST_REWARD_TYPE fristRewardType = PublicConst::FRIST_REWARD_TYPE::REWARD_TYPE_DEFFULTE;
    std::int32_t propId = 0;  // item id of an item reward
    std::string rewardName;
    std::string rewardIconName;
    std::int32_t rewardNum = 0;

    SB_RECORD(FristRewardUnit, fristRewardType, propId, rewardName, rewardIconName, rewardNum)
};

class CChapterLevelFristRewardUnit {
public:
    std::int32_t levelIndex = 0;  // level whose first pass pays the rewards
    IniList<FristRewardUnit> fristPassRewardUnits = EmptyIniList<FristRewardUnit>();

    SB_RECORD(CChapterLevelFristRewardUnit, levelIndex, fristPassRewardUnits)
};

class CChapterRewardUnit {
public:
    std::int32_t chapterId = 0;
    IniList<CChapterLevelFristRewardUnit> kChapterLevelFristRewardUnits =
        EmptyIniList<CChapterLevelFristRewardUnit>();

    SB_RECORD(CChapterRewardUnit, chapterId, kChapterLevelFristRewardUnits)
};
