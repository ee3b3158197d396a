/*
 * Carries out what happens to owned items: adding, deleting, selling, badges and random gifts. The
 * package inside the save holds the real data, and kEquipmentRunningTimeInfo is a set of views on
 * its equipment, keyed by unique id. Changes go to the package first; when equipment is involved
 * the views are then rebuilt from it, and a save is requested. Until the save has loaded there is
 * no package, and these operations return empty results or failure. Some lookups return a shared
 * list that the next such call overwrites, so callers must copy it to keep it.
 */
#include "meta/items/ItemLogic.h"

#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/foundation/util/UT_Helper.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace EventDefine;

ItemLogic::~ItemLogic() {
    TakeOut();
}

void ItemLogic::Awake() {
    Instance = this;
    UpwardLink<PlayerInventory>::Install(&link_);
    AddRegeistID<E_AddItem>([this](E_AddItem e) { AddItem(e.iIniID, e.iNum); });
    // The rows must be read before the refresh below, because an owned entry whose row is not
    // found gets no view.
    ParseTxtIniData();
    // Recorded as well: a test runs many of these components one after another in one process.
    AddRegeistID<E_LoadDataFinished>(
        [this](E_LoadDataFinished) { RefreshEquipmentRunningDicFromSaveData(); });
    RefreshEquipmentRunningDicFromSaveData();  // made after the save had loaded
}

void ItemLogic::OnDestroy() {
    TakeOut();
    EventIDDestroierAndRecorder::OnDestroy();
}

void ItemLogic::TakeOut() {
    UpwardLink<PlayerInventory>::Uninstall(&link_);
    // A later component may have put itself into Instance during its own Awake; it keeps its place
    // when this one goes.
    if (Instance == this) {
        Instance = nullptr;
    }
}

// The gate to the owned items. The pointer belongs to the save data, so it is fetched anew for
// each operation instead of being stored.
cItemPackage* ItemLogic::Package() {
    const SaveLoadData* save = SaveLoadData::kInstance;
    if (!save || !save->LoadFinished() || !save->MyGameSaveData()) {
        return nullptr;
    }
    return save->MyGameSaveData()->kMyBackPackage.get();
}

void ItemLogic::RequestSave() {
    if (SaveLoadData* save = SaveLoadData::kInstance) {
        save->ActivateNextChanceSave(false, true);
    }
}

// ---- Equipment views ----------------------------------------------------------------------------------

void ItemLogic::RefreshEquipmentRunningDicFromSaveData() {
    // Rebuilds the views from nothing rather than patching them. Without a package the old views
    // stay; with a package that has no item list they are cleared. A ViewPtr taken before a
    // refresh still works as a pointer but is no longer the one in the map, so look it up again by
    // its id.
    cItemPackage* package = Package();
    if (!package) {
        return;
    }
    kEquipmentRunningTimeInfo.clear();
    if (!package->kItemsInPackage) {
        engine::Log::Error("No Items in package");
        return;
    }
    for (const EntryPtr& entry : *package->kItemsInPackage) {
        if (!entry) {
            engine::Log::Error("RefreshEquipmentRunningDicFromSaveData 1");
            continue;
        }
        EquipmentRowPtr row = FindEquipmentIniByIniID(entry->iIniID);
        // Fragments have no equipment row and are passed over without an error.
        if (!row || row->kType != E_ITEM_TYPE::E_ITEM_TYPE_EQUIPMENT) {
            continue;
        }
        auto view = std::make_shared<cEquipmentRunningTimeInfo>(entry, std::move(row));
        if (!view->Inited()) {
            engine::Log::Error("RefreshEquipmentRunningDicFromSaveData 2");
        } else if (kEquipmentRunningTimeInfo.contains(view->ulSID())) {
            engine::Log::Error("RefreshEquipmentRunningDicFromSaveData 3");
        } else {
            // std::move is just a cast here; the pointer is emptied inside emplace, after ulSID()
            // has been read, so the order of the arguments does not matter.
            kEquipmentRunningTimeInfo.emplace(view->ulSID(), std::move(view));
        }
    }
}

ItemLogic::ViewPtr ItemLogic::FindEquipmentRunningInfoBySID(std::uint64_t ulSID) const {
    const auto it = kEquipmentRunningTimeInfo.find(ulSID);
    return it == kEquipmentRunningTimeInfo.end() ? nullptr : it->second;
}

// Fills a shared list with the views of each owned copy. The next call empties it, so do not hold
// the reference across calls.
const std::vector<ItemLogic::ViewPtr>& ItemLogic::FindEquipmentRunningInfoByIniID(std::int32_t iIniID) {
    kListTempForERI.clear();
    for (const auto& [sid, view] : kEquipmentRunningTimeInfo) {
        if (view->Inited() && view->EquipmentIni()->iIniID == iIniID) {
            kListTempForERI.push_back(view);
        }
    }
    return kListTempForERI;
}

// With several copies of the same item, the result is whichever the map yields first; use the
// unique id when a particular copy is meant.
ItemLogic::ViewPtr ItemLogic::FindSingleEquipmentRunningInfoByIniID(std::int32_t iIniID) const {
    for (const auto& [sid, view] : kEquipmentRunningTimeInfo) {
        if (view->Inited() && view->EquipmentIni()->iIniID == iIniID) {
            return view;
        }
    }
    return nullptr;
}

// Builds the contents string of a new piece at level 1. Each value is rounded down, so a roll of
// 12.7 becomes 12. CombineEquipmentString takes attack, hp, defence and level in that order. A
// missing row gives an empty string, which OnCreatedSingleEquipment treats as failure.
std::string ItemLogic::CreateEquipmentRunningInfoByIni(const cEquipmentIniUnit* _kRow) {
    if (!_kRow) {
        return "";
    }
    auto roll = [](const PublicLib::Vector2Int32& _kRange) {
        return static_cast<std::int32_t>(
            std::floor(UT_Helper::GetInRangeValAVEByTimes(_kRange, ciAttributionTimes)));
    };
    const std::int32_t attack = roll(_kRow->kAttackRange);
    const std::int32_t hp = roll(_kRow->kHPRange);
    const std::int32_t defence = roll(_kRow->kDefenceRange);
    return cEquipmentRunningTimeInfo::CombineEquipmentString(attack, hp, defence, 1);
}

// Meant for entries just created: on an existing one it would roll new values and put the level
// back to 1. A caller with several entries passes false and refreshes once at the end.
void ItemLogic::OnCreatedSingleEquipment(const EntryPtr& _kEntry, bool _bRefresh) {
    if (!_kEntry) {
        engine::Log::Error("OnCreatedSingleEquipment 1");
        return;
    }
    _kEntry->kStrContents = CreateEquipmentRunningInfoByIni(FindEquipmentIniByIniID(_kEntry->iIniID).get());
    if (_kEntry->kStrContents.empty()) {
        engine::Log::Error("OnCreatedSingleEquipment 2");
        return;
    }
    if (_bRefresh) {
        RefreshEquipmentRunningDicFromSaveData();
    }
}

// ---- Owned items ----------------------------------------------------------------------------------------

std::int32_t ItemLogic::GetItemNum(std::int32_t iIniID) const {
    const cItemPackage* package = Package();
    return package ? package->GetItemCountsByIniID(iIniID) : 0;
}

ItemLogic::EntryPtr ItemLogic::FindFirstItemUnit(std::int32_t iIniID) const {
    const cItemPackage* package = Package();
    return package ? package->FindFirstItemByIniID(iIniID) : nullptr;
}

ItemLogic::EntryPtr ItemLogic::FindItemSaveDataBySID(std::uint64_t ulSID) const {
    const cItemPackage* package = Package();
    return package ? package->FindItemBySID(ulSID) : nullptr;
}

// Gives 0 for an id that is not a fragment, even if such items are owned.
std::int32_t ItemLogic::GetEquipmentChipNum(std::int32_t iIniID) const {
    return IfItemEquipmentChip(iIniID) ? GetItemNum(iIniID) : 0;
}

bool ItemLogic::IfOwnEquipment(std::int32_t iIniID) const {
    return IfItemEquipment(iIniID) && FindFirstItemUnit(iIniID) != nullptr;
}

// Lists what is owned but not worn, in package order. The result is a shared list, refilled by the
// next call.
const std::vector<ItemLogic::EntryPtr>& ItemLogic::GetAllItemSaveDataInShowPackage() {
    kAllItemSaveDataInShowPackageTemp.clear();
    const cItemPackage* package = Package();
    if (!package || !package->kItemsInPackage) {
        return kAllItemSaveDataInShowPackageTemp;
    }
    const std::vector<ViewPtr>& equipped = GetAllEquipedEquipment();
    for (const EntryPtr& entry : *package->kItemsInPackage) {
        if (!entry) {
            continue;
        }
        bool worn = false;
        for (const ViewPtr& view : equipped) {
            // Compares the pointers, not the ids, so a worn view must refer to the very entry
            // object held by the package.
            worn = worn || view->EquipmentSaveData() == entry;
        }
        if (!worn) {
            kAllItemSaveDataInShowPackageTemp.push_back(entry);
        }
    }
    return kAllItemSaveDataInShowPackageTemp;
}

bool ItemLogic::IfItemWithRedPoint(std::uint64_t ulSID) const {
    const EntryPtr entry = FindItemSaveDataBySID(ulSID);
    return entry && entry->IfContainRedPointEffect();
}

// A save is requested only when the entry exists.
void ItemLogic::EarseItemRedPoint(std::uint64_t ulSID) {
    if (const EntryPtr entry = FindItemSaveDataBySID(ulSID)) {
        entry->ClearRedPointEffect();
        RequestSave();
    }
}

// Adds units and returns the entries the package reports, or an empty list when the row or the
// package is missing. IfOverlapable tells the package whether units may share an entry, which
// holds for fragments and not for equipment.
std::vector<ItemLogic::EntryPtr> ItemLogic::AddItem(std::int32_t iIniID, std::int32_t iNum) {
    cItemPackage* package = Package();
    const RowPtr row = FindItemIniByIniID(iIniID);
    if (!row || !package) {
        return {};
    }
    std::optional<cItemPackage::ItemList> added = package->AddItemNum(iIniID, iNum, row->IfOverlapable());
    if (added && !added->empty() && row->kType == E_ITEM_TYPE::E_ITEM_TYPE_EQUIPMENT) {
        for (const EntryPtr& entry : *added) {
            // The values of the whole batch are rolled before the single refresh below, so the
            // views are built from filled entries and not once per piece.
            OnCreatedSingleEquipment(entry, false);
        }
        RefreshEquipmentRunningDicFromSaveData();
    }
    RequestSave();
    return added ? std::move(*added) : std::vector<EntryPtr>{};
}

// Asks the package for one new entry of a single unit, without the overlap choice that AddItem
// passes on. The entry is returned so that the caller can work with this exact item.
ItemLogic::EntryPtr ItemLogic::AddNewItem(std::int32_t iIniID) {
    const RowPtr row = FindItemIniByIniID(iIniID);
    if (!row) {
        engine::Log::Error("不存在此配置:{}", iIniID);
        return nullptr;
    }
    cItemPackage* package = Package();
    if (!package) {
        return nullptr;
    }
    EntryPtr entry = package->AddSingleNewItem(iIniID, 1);
    if (row->kType == E_ITEM_TYPE::E_ITEM_TYPE_EQUIPMENT) {
        OnCreatedSingleEquipment(entry, true);
    }
    RequestSave();
    return entry;
}

bool ItemLogic::DeleteItem(std::int32_t iIniID, std::int32_t iNum) {
    cItemPackage* package = Package();
    // The package decides whether the amount can be taken; when it refuses, neither a save nor a
    // refresh follows.
    if (!package || !package->SubItemNum(iIniID, iNum)) {
        return false;
    }
    RequestSave();
    if (IfItemEquipment(iIniID)) {
        RefreshEquipmentRunningDicFromSaveData();
    }
    return true;
}

bool ItemLogic::DeleteItemByUSID(std::uint64_t ulSID) {
    cItemPackage* package = Package();
    const EntryPtr entry = package ? package->FindItemBySID(ulSID) : nullptr;
    if (!entry) {
        return false;
    }
    const bool equipment = IfItemEquipment(entry->iIniID);
    if (!package->DeleteSingleItemBySID(ulSID)) {
        return false;
    }
    // An equipment slot that kept this id would point to an item that is no longer in the package.
    ClearSlotsHolding(*package, ulSID);
    RequestSave();
    if (equipment) {
        RefreshEquipmentRunningDicFromSaveData();
    }
    return true;
}

// The units are taken before the gold is paid, so a refused removal pays nothing. The event goes
// out last, when package, slots, views and gold already show the sale.
bool ItemLogic::SellOutItem(std::uint64_t ulSID, std::int32_t iNum, bool _bAnnounceEvent) {
    cItemPackage* package = Package();
    if (iNum <= 0 || !package) {
        return false;
    }
    const EntryPtr entry = package->FindItemBySID(ulSID);
    const RowPtr row = entry ? FindItemIniByIniID(entry->iIniID) : nullptr;
    if (!IfCouldSellOutItem(row.get()) || !package->SubItemNumBySID(ulSID, iNum)) {
        return false;
    }
    // After part of a stack is sold the entry is still found and the slots stay as they are.
    if (!package->FindItemBySID(ulSID)) {
        ClearSlotsHolding(*package, ulSID);  // a sold equipped item leaves its slot empty
    }
    if (row->kType == E_ITEM_TYPE::E_ITEM_TYPE_EQUIPMENT) {
        RefreshEquipmentRunningDicFromSaveData();
    }
    // Multiplied in 64 bits and then capped: 50,000 units at a price of 50,000 make 2,500,000,000,
    // which would overflow 32 bits, so 2,147,483,647 is paid.
    const std::int64_t gold = static_cast<std::int64_t>(iNum) * row->iSellPrice;
    // The save pointers need no test here, since Package() returned a package above and does so
    // only with a loaded save.
    SaveLoadData::kInstance->MyGameSaveData()->PlayerGoldsDataChange(
        static_cast<std::int32_t>(std::min<std::int64_t>(gold, std::numeric_limits<std::int32_t>::max())));
    RequestSave();
    if (_bAnnounceEvent) {
        EventManager::Call(E_SellOutItem(row->iIniID, iNum));
    }
    return true;
}

// ---- Fragments ------------------------------------------------------------------------------------------

bool ItemLogic::AddEquipmentChipNum(std::int32_t iIniID, std::int32_t iNum) {
    // Accepts fragments alone, and a positive amount, before anything is changed.
    const RowPtr row = FindItemIniByIniID(iIniID);
    if (!row || row->kType != E_ITEM_TYPE::E_ITEM_TYPE_CHIP || iNum <= 0) {
        return false;
    }
    const std::vector<EntryPtr> added = AddItem(iIniID, iNum);
    if (added.empty()) {
        return false;
    }
    bool badge = false;
    for (const EntryPtr& entry : added) {
        // Compares the total owned with the need, not the amount just added. With 25 owned and 30
        // needed, adding 5 reaches 30 and opens the badge.
        if (entry && GetItemNum(entry->iIniID) >= GetEquipmentChipCombine2EquipmentNeedsNum(entry->iIniID)) {
            entry->OpenRedPointEffect();
            badge = true;
        }
    }
    if (badge) {
        // Sent once per call, however many entries received a badge.
        EventManager::Call(E_SystemFunRedPiontActive(PublicConstTypes::SYSTEM_FUN_TYPE::SYSTEM_FUN_EQUIP));
    }
    return true;
}

bool ItemLogic::SubEuuipmentChipNum(std::int32_t iIniID, std::int32_t iNum) {
    return IfItemEquipmentChip(iIniID) && DeleteItem(iIniID, iNum);
}

// Owning none already counts as success; otherwise the full count is removed in one step.
bool ItemLogic::DeleteEquipmentChipByIniID(std::int32_t iIniID) {
    const std::int32_t owned = GetItemNum(iIniID);
    return owned <= 0 || DeleteItem(iIniID, owned);
}

// ---- Bulk additions -------------------------------------------------------------------------------------

void ItemLogic::AddSingleTypeItem(E_ITEM_TYPE _kType, std::int32_t iNum) {
    if (_kType == E_ITEM_TYPE::E_ITEM_TYPE_INVALID || iNum <= 0) {
        return;
    }
    const std::vector<RowPtr> rows = GetAllItemIniByType(_kType);  // AddItem may refill the shared list
    for (const RowPtr& row : rows) {
        AddItem(row->iIniID, iNum);
    }
}

void ItemLogic::AddAllTypeItem(std::int32_t iNum) {
    if (iNum > 0) {
        AddSingleTypeItem(E_ITEM_TYPE::E_ITEM_TYPE_EQUIPMENT, iNum);
        AddSingleTypeItem(E_ITEM_TYPE::E_ITEM_TYPE_CHIP, iNum);
    }
}

void ItemLogic::AddRandomItemByType(E_ITEM_TYPE _kType, std::int32_t _iRandomTime, std::int32_t iNum) {
    if (_iRandomTime <= 0 || _kType == E_ITEM_TYPE::E_ITEM_TYPE_INVALID || iNum <= 0) {
        return;
    }
    // A copy, for the same reason as in AddSingleTypeItem: the adds in the loop may refill the
    // shared list.
    const std::vector<RowPtr> rows = GetAllItemIniByType(_kType);
    if (rows.empty()) {
        return;
    }
    const int count = static_cast<int>(rows.size());
    for (std::int32_t i = 0; i < _iRandomTime; ++i) {
        // The upper bound is exclusive, so the pick is a valid index. A single row is taken
        // without using a random number. Draws are independent, so the same row can come up
        // several times.
        const int pick = count == 1 ? 0 : engine::Random::Range(0, count);
        AddItem(rows[static_cast<std::size_t>(pick)]->iIniID, iNum);
    }
}

// The counts multiply: 3 rounds with 2 draws each and an amount of 5 make 6 draws of 5 units. The
// type is drawn anew for each round, and a round count of 0 or less adds nothing.
void ItemLogic::AddRandomItemsByAllType(std::int32_t _iRandomTime, std::int32_t _iRandomTimeInEveryType,
                                        std::int32_t iNum) {
    if (_iRandomTimeInEveryType <= 0 || iNum <= 0) {
        return;
    }
    for (std::int32_t i = 0; i < _iRandomTime; ++i) {
        AddRandomItemByType(GetRandomItem1Type(), _iRandomTimeInEveryType, iNum);
    }
}

E_ITEM_TYPE ItemLogic::GetRandomItem1Type() {
    // Yields 1 or 2, the two item kinds the table parser accepts.
    return static_cast<E_ITEM_TYPE>(engine::Random::Range(1, 3));
}

// Picks one random fragment row of the rank, then adds that fragment and the equipment it combines
// into, so the two belong together. The rank in the equipment's own row is not compared. Nothing
// is added when no fragment has the rank.
void ItemLogic::AddRankedChipAndEquipment(E_EQUIPMENT_RANK kRank, std::int32_t _iChipsNum,
                                          std::int32_t _iEquipmentNum) {
    std::vector<ChipRowPtr> ranked;  // kListTempIni
    for (const RowPtr& row : kMyItemIniOrder_) {
        if (const cEquipmentChip* chip = row->AsChip(); chip && chip->kRank == kRank) {
            // The new pointer shares ownership with the row while pointing at its fragment class,
            // so no cast or copy is needed.
            ranked.emplace_back(row, chip);
        }
    }
    if (ranked.empty()) {
        return;
    }
    const int count = static_cast<int>(ranked.size());
    const ChipRowPtr& pick =
        ranked[static_cast<std::size_t>(count == 1 ? 0 : engine::Random::Range(0, count))];
    AddItem(pick->iIniID, _iChipsNum);
    AddItem(pick->iEquipmentID, _iEquipmentNum);
}
