// The rows of the item tables: the common fields every item has, and the equipment and fragment rows
// with their own fields. Rows are parsed once and never changed afterwards.
#pragma once

#include "core/foundation/util/VectorInt32.h"
#include "meta/items/ItemTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class cEquipmentIniUnit;
class cEquipmentChip;

class cItemIniUnit {
public:
    static constexpr int ciMyContentNum_cItemIniUnit = 6;

    std::int32_t iIniID = 0;  // unique over both tables
    E_ITEM_TYPE kType = E_ITEM_TYPE::E_ITEM_TYPE_INVALID;
    std::string kICONName;
    std::string kItemName;
    std::string kDescription;
    std::int32_t iSellPrice = 0;  // per unit; 0 or less: not for sale

    virtual ~cItemIniUnit() = default;

    // Fills the common fields; the rest of the row (everything after the sixth TAB), or nothing on failure.
    std::optional<std::string_view> ParsePublicContentAndReturnLeft(std::string_view kSrc);
    // Fills the row class's own fields from the rest of a row.
    virtual bool ParseMyContent2Self(std::string_view _kContentsSrc) = 0;
    bool IfOverlapable() const { return kType == E_ITEM_TYPE::E_ITEM_TYPE_CHIP; }

    // The row's class, without a cast: the table it came from.
    virtual const cEquipmentIniUnit* AsEquipment() const { return nullptr; }
    virtual const cEquipmentChip* AsChip() const { return nullptr; }
};

class cEquipmentIniUnit final : public cItemIniUnit {
public:
    static constexpr int ciMyContentNum_cEquipmentIniUnit = 13;
    static constexpr int TotalUnitsNum = ciMyContentNum_cItemIniUnit + ciMyContentNum_cEquipmentIniUnit;

    std::int32_t iEquipmentChipIniID = 0;  // consumed by level-ups, returned by dismantling
    std::int32_t iEquipmentChipNum = 0;    // worth in fragments at level 1
    E_EQUIPMENT_TYPE kEquipmentChildType = E_EQUIPMENT_TYPE::E_EQUIPMENT_TYPE_INVALID;
    PublicLib::Vector2Int32 kAttackRange;  // x min, y max of the level-1 roll
    PublicLib::Vector2Int32 kDefenceRange;
    PublicLib::Vector2Int32 kHPRange;
    std::int32_t iLevelMax = 0;
    std::int32_t iLevelUpAddAttack = 0;  // per level above 1
    std::int32_t iLevelUpAddDefence = 0;
    std::int32_t iLevelUpAddHP = 0;
    // Entry k: x gold, y fragments from level k + 1 to k + 2.
    std::vector<PublicLib::Vector2Int32> kLevelUpNeedCoinAndChip;
    std::string kSpecialAttribution;  // kept as written
    E_EQUIPMENT_RANK kRank = E_EQUIPMENT_RANK::E_EQUIPMENT_RANK_INVALID;

    bool ParseMyContent2Self(std::string_view _kContentsSrc) override;
    const cEquipmentIniUnit* AsEquipment() const override { return this; }
};

class cEquipmentChip final : public cItemIniUnit {
public:
    static constexpr int ciMyContentNum_cEquipmentChip = 3;
    static constexpr int TotalUnitsNum = ciMyContentNum_cItemIniUnit + ciMyContentNum_cEquipmentChip;

    std::int32_t iEquipmentID = 0;  // what the fragments combine into
    std::int32_t iEquipmentCombineNeedChipNum = 0;
    E_EQUIPMENT_RANK kRank = E_EQUIPMENT_RANK::E_EQUIPMENT_RANK_INVALID;

    bool ParseMyContent2Self(std::string_view _kContentsSrc) override;
    const cEquipmentChip* AsChip() const override { return this; }
};
