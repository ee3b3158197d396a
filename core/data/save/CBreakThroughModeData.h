// Chapter progress kept in the save: per chapter the best level reached in one run and the first-pass
// reward flags of its levels.
#pragma once

#include "core/data/save/SaveList.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <memory>
#include <vector>

class CChapterPlayingRecord_FirstPassReward {
public:
    std::int32_t iLevelIndex = 0;  // level that pays the reward
    bool beReceived = false;

    bool CanReceivedNewPassReward(std::int32_t _levelIndex) const {
        return _levelIndex >= iLevelIndex && !beReceived;
    }
    void ReceivedNewFirstPassReward() { beReceived = true; }
    std::shared_ptr<CChapterPlayingRecord_FirstPassReward> InstanceFromSelf() const;

    SB_RECORD(CChapterPlayingRecord_FirstPassReward, iLevelIndex, beReceived)
};

class CChapterPlayingRecord {
public:
    using RewardList = std::vector<std::shared_ptr<CChapterPlayingRecord_FirstPassReward>>;

    std::int32_t iChapterID = 0;
    std::int32_t iFinishedLevel = -1;  // -1: never played to a result
    SaveList<CChapterPlayingRecord_FirstPassReward> iFirstPassRewardList =
        EmptySaveList<CChapterPlayingRecord_FirstPassReward>();

    // Records a new best level; a result without a passed level counts as level 0.
    bool IsThisChapterNewRecord(std::int32_t _levelIndex);
    // The unpaid flags up to that level, in list order; none when nothing matches.
    std::optional<RewardList> CanReceivedNewFirstPassReward(std::int32_t _levelIndex) const;
    // Marks the given flags paid and answers their level indices.
    static std::optional<std::vector<std::int32_t>> ReceivedNewFirstPassRewardFinish(
        const std::optional<RewardList>& _FirstPassRewards);
    std::shared_ptr<CChapterPlayingRecord> InstanceFromSelf() const;

    SB_RECORD(CChapterPlayingRecord, iChapterID, iFinishedLevel, iFirstPassRewardList)
};

class CBreakThroughModeData {
public:
    SaveList<CChapterPlayingRecord> kAllBreakThroughChapterPlayingRecord =
        EmptySaveList<CChapterPlayingRecord>();

    // Appends one record per chapter id, with a reward flag per level the first-pass reward source names.
    void InitBreakThroughModeData(const std::vector<std::int32_t>& _ChapterIDList);
    std::shared_ptr<CChapterPlayingRecord> GetChapterPlayingRecordByChapterID(std::int32_t _id) const;
    std::shared_ptr<CBreakThroughModeData> InstanceFromSelf() const;

    SB_RECORD(CBreakThroughModeData, kAllBreakThroughChapterPlayingRecord)
};
