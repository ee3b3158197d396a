// The badge save section: one record per persistent red-point badge with its activation and finish stamps.
#pragma once

#include "core/data/save/SaveList.h"
#include "core/data/save/cSaveDataBase.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <memory>
#include <vector>

// State of one badge. With both stamps 0 it is neither active nor finished; ActivateSelf and
// FinishSelf each set one stamp and zero the other, so going through them never leaves both set.
// Code that writes the fields directly must keep that rule.
class cRedPointSaveDataUnit {
public:
    cRedPointSaveDataUnit() = default;
    explicit cRedPointSaveDataUnit(std::int32_t _iID) : iID(_iID) {}

    std::int32_t iID = 0;
    std::int64_t lActivateTimeStamp = 0;  // local ticks; 0 = not active
    std::int64_t lFinisedTimeStamp = 0;   // local ticks; 0 = not achieved

    bool Activated() const { return lActivateTimeStamp != 0; }
    bool Finished() const { return lFinisedTimeStamp != 0; }
    void ActivateSelf();
    void FinishSelf();
    // All fields are plain values, so the copy shares nothing with the original.
    std::shared_ptr<cRedPointSaveDataUnit> CopySelf() const {
        return std::make_shared<cRedPointSaveDataUnit>(*this);
    }

    SB_RECORD(cRedPointSaveDataUnit, iID, lActivateTimeStamp, lFinisedTimeStamp)
};

class cAllRedPointSaveData : public cSaveDataBase {
public:
    // cGameSaveData::FixSelf compares this with the save's version: a save at 2030 gets a new,
    // empty section, while one at 2031 keeps what it has.
    static constexpr std::int32_t ciMyBornVer = 2031;

    std::int64_t lMyCreateTime = 0;  // local ticks of the first initialisation
    SaveList<cRedPointSaveDataUnit> kMyAllRedPoints = EmptySaveList<cRedPointSaveDataUnit>();

    std::int32_t MyBornVer() const override { return ciMyBornVer; }
    void DoNessaryInit() override;
    std::shared_ptr<cRedPointSaveDataUnit> FindSingleRedPointData(std::int32_t iIniID) const;
    void ResetAllRedPoints(const std::optional<std::vector<std::shared_ptr<cRedPointSaveDataUnit>>>& kSrc);

    SB_RECORD_DERIVED(cAllRedPointSaveData, cSaveDataBase, lMyCreateTime, kMyAllRedPoints)

protected:
    // Copies each unit as well as the list, because ActivateSelf and FinishSelf change units in
    // place.
    std::shared_ptr<cSaveDataBase> CloneSection() const override;
};
