/*
 * Keeps the best level of each chapter and pays its first-pass rewards in two steps: one call
 * collects the flags that are due, another marks those same flags paid. The flags are passed
 * around as shared pointers, so marking them changes the chapter record itself. Deep copies detach
 * a record from the live one, and they keep absent lists and null entries as they are.
 */
#include "core/data/save/CBreakThroughModeData.h"

#include "core/data/save/MetaRules.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/core/Log.h"

std::shared_ptr<CChapterPlayingRecord_FirstPassReward>
CChapterPlayingRecord_FirstPassReward::InstanceFromSelf() const {
    return std::make_shared<CChapterPlayingRecord_FirstPassReward>(*this);
}

// Starting from -1, a result of 0 stores 0 and answers false, 3 then stores 3 and answers true,
// and a second 3 answers false. The stored level never goes down.
bool CChapterPlayingRecord::IsThisChapterNewRecord(std::int32_t _levelIndex) {
    if (_levelIndex <= 0) {
        if (iFinishedLevel < 0) {
            iFinishedLevel = 0;
        }
        return false;
    }
    if (_levelIndex > iFinishedLevel) {
        iFinishedLevel = _levelIndex;
        return true;
    }
    return false;
}

// With unpaid flags at levels 5, 10 and 15, level 12 yields those at 5 and 10. Flags left unpaid
// from earlier results are therefore collected too. Nothing is marked here.
std::optional<CChapterPlayingRecord::RewardList> CChapterPlayingRecord::CanReceivedNewFirstPassReward(
    std::int32_t _levelIndex) const {
    if (!iFirstPassRewardList || iFirstPassRewardList->empty()) {
        return std::nullopt;
    }
    RewardList found;
    for (const auto& flag : *iFirstPassRewardList) {
        if (flag && flag->CanReceivedNewPassReward(_levelIndex)) {
            found.push_back(flag);
        }
    }
    if (found.empty()) {
        return std::nullopt;
    }
    return found;
}

std::optional<std::vector<std::int32_t>> CChapterPlayingRecord::ReceivedNewFirstPassRewardFinish(
    const std::optional<RewardList>& _FirstPassRewards) {
    // An absent list stays absent in the answer, whereas a list holding only null entries gives an
    // empty vector.
    if (!_FirstPassRewards) {
        return std::nullopt;
    }
    std::vector<std::int32_t> levels;
    for (const auto& flag : *_FirstPassRewards) {
        if (flag) {
            flag->ReceivedNewFirstPassReward();
            levels.push_back(flag->iLevelIndex);
        }
    }
    return levels;
}

std::shared_ptr<CChapterPlayingRecord> CChapterPlayingRecord::InstanceFromSelf() const {
    auto copy = std::make_shared<CChapterPlayingRecord>();
    copy->iChapterID = iChapterID;
    copy->iFinishedLevel = iFinishedLevel;
    // A new record starts with a list of its own, so an absent source list has to be cleared
    // explicitly in the copy.
    if (!iFirstPassRewardList) {
        copy->iFirstPassRewardList.reset();
        return copy;
    }
    for (const auto& flag : *iFirstPassRewardList) {
        copy->iFirstPassRewardList->push_back(flag ? flag->InstanceFromSelf() : nullptr);
    }
    return copy;
}

// Ids already in the list are not checked for, so a repeated call appends further records, and the
// lookup by id keeps finding the first one.
void CBreakThroughModeData::InitBreakThroughModeData(const std::vector<std::int32_t>& _ChapterIDList) {
    if (!kAllBreakThroughChapterPlayingRecord) {
        kAllBreakThroughChapterPlayingRecord.emplace();
    }
    for (std::int32_t id : _ChapterIDList) {
        auto record = std::make_shared<CChapterPlayingRecord>();
        record->iChapterID = id;
        // Without an installed reward source, or when it has no levels for the chapter, the record
        // is still added, with an empty flag list.
        if (const auto* rewards = UpwardLink<FirstPassRewardSource>::Get()) {
            const auto levels = rewards->GetChapterFristRewardUnitsByCharpterId(id);
            for (std::int32_t level : levels.value_or(std::vector<std::int32_t>{})) {
                auto flag = std::make_shared<CChapterPlayingRecord_FirstPassReward>();
                flag->iLevelIndex = level;
                record->iFirstPassRewardList->push_back(std::move(flag));
            }
        }
        kAllBreakThroughChapterPlayingRecord->push_back(std::move(record));
    }
}

// Answers the live record, not a copy, so changes made through it land in the save data. Callers
// must handle null.
std::shared_ptr<CChapterPlayingRecord> CBreakThroughModeData::GetChapterPlayingRecordByChapterID(
    std::int32_t _id) const {
    if (!kAllBreakThroughChapterPlayingRecord || kAllBreakThroughChapterPlayingRecord->empty()) {
        engine::Log::Error("存档中没有章节记录");
        return nullptr;
    }
    for (const auto& record : *kAllBreakThroughChapterPlayingRecord) {
        if (record && record->iChapterID == _id) {
            return record;
        }
    }
    engine::Log::Warning("当前章节的存档数据没有找到：{}", _id);
    return nullptr;
}

std::shared_ptr<CBreakThroughModeData> CBreakThroughModeData::InstanceFromSelf() const {
    auto copy = std::make_shared<CBreakThroughModeData>();
    if (!kAllBreakThroughChapterPlayingRecord) {
        copy->kAllBreakThroughChapterPlayingRecord.reset();
        return copy;
    }
    for (const auto& record : *kAllBreakThroughChapterPlayingRecord) {
        copy->kAllBreakThroughChapterPlayingRecord->push_back(record ? record->InstanceFromSelf() : nullptr);
    }
    return copy;
}
