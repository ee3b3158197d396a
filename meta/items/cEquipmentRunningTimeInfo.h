// The run-time view of one owned equipment: its backpack entry, its table row and the stats and level
// read from the entry's running text ("attack$HP$defence$level"). Views are rebuilt from the save after
// every change; one held from before still reads the same entry and row.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class cSingleItemUnit;
class cEquipmentIniUnit;

class cEquipmentRunningTimeInfo {
public:
    static constexpr int ParemetersNum = 4;

    // Reads the entry's running text; a missing entry or row leaves the view not inited (logged).
    cEquipmentRunningTimeInfo(std::shared_ptr<cSingleItemUnit> _kEntry,
                              std::shared_ptr<const cEquipmentIniUnit> _kRow);

    std::uint64_t ulSID() const { return ulSID_; }
    const std::shared_ptr<cSingleItemUnit>& EquipmentSaveData() const { return entry_; }
    const std::shared_ptr<const cEquipmentIniUnit>& EquipmentIni() const { return row_; }
    bool Inited() const { return bInited_; }

    std::int32_t CurrentLevel() const { return iCurrentLevel; }
    void SetCurrentLevel(std::int32_t _iLevel) { iCurrentLevel = _iLevel; }
    std::int32_t Attack() const { return iAttack; }
    std::int32_t HP() const { return iHP; }
    std::int32_t Defence() const { return iDefence; }
    std::int32_t LevelAddAttack() const;
    std::int32_t LevelAddDefence() const;
    std::int32_t LevelAddHP() const;
    std::int32_t AttackTotal() const { return iAttack + LevelAddAttack(); }
    std::int32_t HPTotal() const { return iHP + LevelAddHP(); }
    std::int32_t DefenceTotal() const { return iDefence + LevelAddDefence(); }

    bool RefreshRunningInfoBySrcTxt();
    // Writes the stats and level back to the entry; false while not inited.
    bool WriteCurrentRunningData2DstSaveString();

    static std::string CombineEquipmentString(std::int32_t iAttack, std::int32_t iHP, std::int32_t iDefence,
                                              std::int32_t _iLevel);
    static bool ParseEquipmentStringRunningInfo(std::string_view _kIn, std::int32_t& iAttack,
                                                std::int32_t& iHP, std::int32_t& iDefence,
                                                std::int32_t& _iLevel);

    std::int32_t iAttack = 0;  // rolled at level 1
    std::int32_t iHP = 0;
    std::int32_t iDefence = 0;
    std::int32_t iCurrentLevel = 0;

private:
    std::int32_t PerLevel(std::int32_t _iAdd) const;

    std::uint64_t ulSID_ = 0;
    std::shared_ptr<cSingleItemUnit> entry_;
    std::shared_ptr<const cEquipmentIniUnit> row_;
    bool bInited_ = false;
};
