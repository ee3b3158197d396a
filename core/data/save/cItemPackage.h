// The backpack save section: every owned item entry (one per equipment, stacks of fragments) with its
// serial id and new-item badge, and the serial ids of the three equipped items.
#pragma once

#include "core/data/save/SaveList.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cSingleItemUnit {
public:
    static constexpr const char* cStrRp = "[RP]";  // marks the new-item badge as on

    std::int32_t iIniID = 0;
    std::uint64_t ulSID = 0;  // unique within the backpack
    std::int32_t iOverlapNum = 0;
    std::string kStrContents;        // equipment: its running stats text; fragments: ""
    std::string kRedPointTimeStamp;  // "[RP]" + UTC ticks while the badge is on, the ticks alone after

    // A new entry; an empty badge text starts the badge on.
    static std::shared_ptr<cSingleItemUnit> GenerateSingleItemUnit(std::int32_t iIniID, std::uint64_t ulSID,
                                                                   std::int32_t iOverlapNum,
                                                                   std::string kContents,
                                                                   std::string _kRPData);
    std::shared_ptr<cSingleItemUnit> CopySelf() const;
    bool IfContainRedPointEffect() const;
    void ClearRedPointEffect();
    void OpenRedPointEffect();

    SB_RECORD(cSingleItemUnit, iIniID, ulSID, iOverlapNum, kStrContents, kRedPointTimeStamp)
};

class cItemPackage {
public:
    using ItemList = std::vector<std::shared_ptr<cSingleItemUnit>>;

    SaveList<cSingleItemUnit> kItemsInPackage = EmptySaveList<cSingleItemUnit>();
    std::int64_t kCreateTime = -1;             // local ticks of the save's first creation
    std::uint64_t ulSIDEquipedNearWeapon = 0;  // 0: slot empty
    std::uint64_t ulSIDEquipedHelmet = 0;
    std::uint64_t ulSIDEquipedCloth = 0;

    // Deep copy for the save snapshot; empty slots are left out.
    std::shared_ptr<cItemPackage> CopySelf() const;
    void FixMyList();
    void RefreshCreateTime();
    std::shared_ptr<cSingleItemUnit> FindItemBySID(std::uint64_t ulSID) const;
    std::shared_ptr<cSingleItemUnit> FindFirstItemByIniID(std::int32_t iIniID) const;
    std::int32_t GetItemCountsByIniID(std::int32_t iIniID) const;
    bool DelSingleItem(const std::shared_ptr<cSingleItemUnit>& _kItem);
    bool DeleteSingleItemBySID(std::uint64_t ulSID);
    bool SubItemNum(std::int32_t iIniID, std::int32_t iNum);
    bool SubItemNumBySID(std::uint64_t ulSID, std::int32_t iNum);
    std::shared_ptr<cSingleItemUnit> AddSingleNewItem(std::int32_t iIniID, std::int32_t iOverlapNum);
    // A serial id no held entry has, never 0 (an empty slot).
    std::uint64_t GenerateULSID() const;
    std::optional<ItemList> AddItemNum(std::int32_t iIniID, std::int32_t _iNumAdd, bool _bAdd2Overlap);
    void ClearMyPackage();

    SB_RECORD(cItemPackage, kItemsInPackage, kCreateTime, ulSIDEquipedNearWeapon, ulSIDEquipedHelmet,
              ulSIDEquipedCloth)
};
