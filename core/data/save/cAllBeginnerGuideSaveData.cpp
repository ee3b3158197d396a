/*
 * Records which beginner guides are finished and answers whether a given id is among them.
 * DoNessaryInit fills in the creation stamp and list when absent, and additions go through the
 * lookup so that an id is stored once.
 */
#include "core/data/save/cAllBeginnerGuideSaveData.h"

#include "core/foundation/util/TimeSystemHelper.h"

void cAllBeginnerGuideSaveData::DoNessaryInit() {
    if (kCreatedTimeStamp == 0) {
        kCreatedTimeStamp = TimeSystemHelper::GetCurrentNowDateTime().Ticks();
    }
    if (!kAllFinishedGuidData) {
        kAllFinishedGuidData.emplace();
    }
}

bool cAllBeginnerGuideSaveData::IfExistPointedGuideUnit(std::int32_t iIniID) const {
    if (!kAllFinishedGuidData) {
        return false;
    }
    for (const auto& unit : *kAllFinishedGuidData) {
        if (unit && unit->iIniID == iIniID) {
            return true;
        }
    }
    return false;
}

void cAllBeginnerGuideSaveData::AddExistPointedGuideUnit(const std::shared_ptr<cBeginnerGuideUnit>& _kUnit) {
    // A repeated id is ignored, so the first entry and its place in the order stay.
    if (!_kUnit || IfExistPointedGuideUnit(_kUnit->iIniID)) {
        return;
    }
    if (!kAllFinishedGuidData) {
        kAllFinishedGuidData.emplace();
    }
    kAllFinishedGuidData->push_back(_kUnit);
}

std::shared_ptr<cSaveDataBase> cAllBeginnerGuideSaveData::CloneSection() const {
    auto copy = std::make_shared<cAllBeginnerGuideSaveData>();
    copy->kCreatedTimeStamp = kCreatedTimeStamp;
    // Copies the list but shares its entries with the original.
    copy->kAllFinishedGuidData = kAllFinishedGuidData;
    return copy;
}
