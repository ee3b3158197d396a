/*
 * Tracks each badge as active or finished through two time stamps and keeps the badges in one list
 * searched by id. Activating and finishing each clear the other stamp, so a badge can go round the
 * cycle repeatedly.
 */
#include "core/data/save/cAllRedPointSaveData.h"

#include "core/foundation/util/TimeSystemHelper.h"

void cRedPointSaveDataUnit::ActivateSelf() {
    // Activating an active badge keeps its first stamp.
    if (lActivateTimeStamp != 0) {
        return;
    }
    lActivateTimeStamp = TimeSystemHelper::GetCurrentNowDateTime().Ticks();
    lFinisedTimeStamp = 0;
}

void cRedPointSaveDataUnit::FinishSelf() {
    // Likewise, finishing twice keeps the first finish time.
    if (lFinisedTimeStamp != 0) {
        return;
    }
    lActivateTimeStamp = 0;
    lFinisedTimeStamp = TimeSystemHelper::GetCurrentNowDateTime().Ticks();
}

void cAllRedPointSaveData::DoNessaryInit() {
    if (lMyCreateTime == 0) {
        lMyCreateTime = TimeSystemHelper::GetCurrentNowDateTime().Ticks();
    }
    if (!kMyAllRedPoints) {
        kMyAllRedPoints.emplace();
    }
}

std::shared_ptr<cRedPointSaveDataUnit> cAllRedPointSaveData::FindSingleRedPointData(
    std::int32_t iIniID) const {
    if (!kMyAllRedPoints) {
        return nullptr;
    }
    for (const auto& unit : *kMyAllRedPoints) {
        if (unit && unit->iID == iIniID) {
            return unit;
        }
    }
    return nullptr;
}

void cAllRedPointSaveData::ResetAllRedPoints(
    const std::optional<std::vector<std::shared_ptr<cRedPointSaveDataUnit>>>& kSrc) {
    // No source list becomes an empty one. The units are shared with the source, not copied.
    kMyAllRedPoints = kSrc.value_or(std::vector<std::shared_ptr<cRedPointSaveDataUnit>>{});
}

std::shared_ptr<cSaveDataBase> cAllRedPointSaveData::CloneSection() const {
    auto copy = std::make_shared<cAllRedPointSaveData>();
    copy->lMyCreateTime = lMyCreateTime;
    // A new section starts with an empty list, so a missing one must be reset explicitly to stay
    // missing.
    if (!kMyAllRedPoints) {
        copy->kMyAllRedPoints.reset();
        return copy;
    }
    for (const auto& unit : *kMyAllRedPoints) {
        // Null entries are dropped from the copy.
        if (unit) {
            copy->kMyAllRedPoints->push_back(unit->CopySelf());
        }
    }
    return copy;
}
