// The finished-guide save section: one entry per beginner guide the player has finished, in finishing order.
#pragma once

#include "core/data/save/SaveList.h"
#include "core/data/save/cSaveDataBase.h"
#include "core/data/types/GuideRecords.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <memory>

class cAllBeginnerGuideSaveData : public cSaveDataBase {
public:
    static constexpr std::int32_t ciMyBornVer = 2031;

    std::int64_t kCreatedTimeStamp = 0;  // local ticks of the first initialisation
    // Entries are never changed once added, so a snapshot may share them.
    SaveList<cBeginnerGuideUnit> kAllFinishedGuidData = EmptySaveList<cBeginnerGuideUnit>();

    std::int32_t MyBornVer() const override { return ciMyBornVer; }
    void DoNessaryInit() override;
    bool IfExistPointedGuideUnit(std::int32_t iIniID) const;
    void AddExistPointedGuideUnit(const std::shared_ptr<cBeginnerGuideUnit>& _kUnit);

    SB_RECORD_DERIVED(cAllBeginnerGuideSaveData, cSaveDataBase, kCreatedTimeStamp, kAllFinishedGuidData)

protected:
    // A new list holding the same entries.
    std::shared_ptr<cSaveDataBase> CloneSection() const override;
};
