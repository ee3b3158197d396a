/*
 * Creates, finds, counts, merges and removes backpack entries, and switches their new-item badges.
 * Entries are shared pointers in an optional list, and the finders return the live entry, so a
 * change made through the result changes the backpack. New entries are made by AddSingleNewItem,
 * which first makes sure that the list exists and draws a free serial id. Single removals end in
 * DelSingleItem, while ClearMyPackage empties the list at once. Searches are linear scans that
 * skip null slots.
 */
#include "core/data/save/cItemPackage.h"

#include "core/foundation/util/RandomEx.h"
#include "core/foundation/util/TimeSystemHelper.h"
#include "engine/core/DateTime.h"

#include <algorithm>

namespace {

// The ticks are UTC, while the package's kCreateTime holds local ticks, so the two cannot be
// compared directly.
std::string BadgeOnNow() {
    return std::string(cSingleItemUnit::cStrRp) +
           std::to_string(engine::WallClock::Current().UtcNow().Ticks());
}

}  // namespace

std::shared_ptr<cSingleItemUnit> cSingleItemUnit::GenerateSingleItemUnit(std::int32_t iIniID,
                                                                         std::uint64_t ulSID,
                                                                         std::int32_t iOverlapNum,
                                                                         std::string kContents,
                                                                         std::string _kRPData) {
    auto unit = std::make_shared<cSingleItemUnit>();
    unit->iIniID = iIniID;
    unit->ulSID = ulSID;
    unit->iOverlapNum = iOverlapNum;
    unit->kStrContents = std::move(kContents);
    // Only an empty text switches the badge on. Ticks without the marker are kept as they are, so
    // an entry whose badge was cleared stays cleared when it is rebuilt.
    unit->kRedPointTimeStamp = _kRPData.empty() ? BadgeOnNow() : std::move(_kRPData);
    return unit;
}

// The copy keeps the serial id, so the equipped ids of a copied package still match its entries.
std::shared_ptr<cSingleItemUnit> cSingleItemUnit::CopySelf() const {
    return GenerateSingleItemUnit(iIniID, ulSID, iOverlapNum, kStrContents, kRedPointTimeStamp);
}

// The marker counts wherever it stands in the text, not just at the front.
bool cSingleItemUnit::IfContainRedPointEffect() const {
    return !kRedPointTimeStamp.empty() && kRedPointTimeStamp.find(cStrRp) != std::string::npos;
}

// Leaves the ticks in place: "[RP]123" becomes "123".
void cSingleItemUnit::ClearRedPointEffect() {
    if (!IfContainRedPointEffect()) {
        return;
    }
    const std::string marker(cStrRp);
    // Each search starts again from the front, because an erase can join the text around it into a
    // new marker: "[R[RP]P]" becomes "[RP]" and then "". Every pass shortens the text, so the loop
    // ends.
    for (auto at = kRedPointTimeStamp.find(marker); at != std::string::npos;
         at = kRedPointTimeStamp.find(marker)) {
        kRedPointTimeStamp.erase(at, marker.size());
    }
}

// Replaces the whole text, so an entry whose badge is already on gets a new time.
void cSingleItemUnit::OpenRedPointEffect() {
    kRedPointTimeStamp = BadgeOnNow();
}

// Entries are cloned one by one, so later count or badge changes in the live package do not reach
// the copy. A list that is none becomes an empty list here, since a new package starts with one.
std::shared_ptr<cItemPackage> cItemPackage::CopySelf() const {
    auto copy = std::make_shared<cItemPackage>();
    if (kItemsInPackage) {
        for (const auto& item : *kItemsInPackage) {
            if (item) {
                copy->kItemsInPackage->push_back(item->CopySelf());
            }
        }
    }
    copy->kCreateTime = kCreateTime;
    copy->ulSIDEquipedNearWeapon = ulSIDEquipedNearWeapon;
    copy->ulSIDEquipedHelmet = ulSIDEquipedHelmet;
    copy->ulSIDEquipedCloth = ulSIDEquipedCloth;
    return copy;
}

// Turns none into an empty list and leaves an existing list alone; needed before anything is
// appended.
void cItemPackage::FixMyList() {
    if (!kItemsInPackage) {
        kItemsInPackage.emplace();
    }
}

void cItemPackage::RefreshCreateTime() {
    kCreateTime = TimeSystemHelper::GetCurrentNowDateTime().Ticks();
}

std::shared_ptr<cSingleItemUnit> cItemPackage::FindItemBySID(std::uint64_t ulSID) const {
    if (!kItemsInPackage) {
        return nullptr;
    }
    for (const auto& item : *kItemsInPackage) {
        if (item && item->ulSID == ulSID) {
            return item;
        }
    }
    return nullptr;
}

// New entries are appended, so the first match is the one that has been in the list longest.
std::shared_ptr<cSingleItemUnit> cItemPackage::FindFirstItemByIniID(std::int32_t iIniID) const {
    if (!kItemsInPackage) {
        return nullptr;
    }
    for (const auto& item : *kItemsInPackage) {
        if (item && item->iIniID == iIniID) {
            return item;
        }
    }
    return nullptr;
}

std::int32_t cItemPackage::GetItemCountsByIniID(std::int32_t iIniID) const {
    // Summed in 64 bits and then clamped: two stacks of 2,000,000,000 give 2,147,483,647 instead
    // of overflowing.
    std::int64_t total = 0;
    if (kItemsInPackage) {
        for (const auto& item : *kItemsInPackage) {
            if (item && item->iIniID == iIniID) {
                total += item->iOverlapNum;
            }
        }
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

bool cItemPackage::DelSingleItem(const std::shared_ptr<cSingleItemUnit>& _kItem) {
    if (!_kItem || !kItemsInPackage) {
        return false;
    }
    // Compares pointers, not ids, so a CopySelf result is not found even though its serial id is
    // the same.
    const auto it = std::find(kItemsInPackage->begin(), kItemsInPackage->end(), _kItem);
    if (it == kItemsInPackage->end()) {
        return false;
    }
    kItemsInPackage->erase(it);
    return true;
}

bool cItemPackage::DeleteSingleItemBySID(std::uint64_t ulSID) {
    // An unknown id yields null, which DelSingleItem answers with false.
    return DelSingleItem(FindItemBySID(ulSID));
}

// All or nothing: the total is checked before any entry changes. Taking 6 from stacks of 3 and 5
// empties and removes the first and leaves 2 in the second.
bool cItemPackage::SubItemNum(std::int32_t iIniID, std::int32_t iNum) {
    if (iNum <= 0 || GetItemCountsByIniID(iIniID) < iNum) {
        return false;
    }
    std::int32_t left = iNum;
    // Removal waits until the loop is over, because erasing from the vector while iterating would
    // invalidate the loop's iterators.
    ItemList emptied;
    // The list must exist here, since a count of at least 1 was found above.
    for (const auto& item : *kItemsInPackage) {
        if (left <= 0) {
            break;
        }
        if (!item || item->iIniID != iIniID) {
            continue;
        }
        const std::int32_t take = std::min(left, item->iOverlapNum);
        item->iOverlapNum -= take;
        left -= take;
        if (item->iOverlapNum == 0) {
            emptied.push_back(item);
        }
    }
    for (const auto& item : emptied) {
        DelSingleItem(item);
    }
    return true;
}

// Works on one entry only. From an entry of 5, taking 3 leaves 2, taking 5 removes the entry, and
// taking 6 fails without changing it.
bool cItemPackage::SubItemNumBySID(std::uint64_t ulSID, std::int32_t iNum) {
    const auto item = FindItemBySID(ulSID);
    if (iNum < 0 || !item) {
        return false;
    }
    if (iNum < item->iOverlapNum) {
        item->iOverlapNum -= iNum;
        return true;
    }
    if (iNum == item->iOverlapNum) {
        return DelSingleItem(item);
    }
    return false;
}

std::shared_ptr<cSingleItemUnit> cItemPackage::AddSingleNewItem(std::int32_t iIniID,
                                                                std::int32_t iOverlapNum) {
    FixMyList();
    // The empty last argument starts the new entry with its badge on.
    auto item = cSingleItemUnit::GenerateSingleItemUnit(iIniID, GenerateULSID(), iOverlapNum, "", "");
    kItemsInPackage->push_back(item);
    return item;
}

std::uint64_t cItemPackage::GenerateULSID() const {
    for (;;) {
        // A negative draw becomes a large unsigned id, so the whole 64-bit range is used; a zero
        // or an id already held is simply drawn again.
        const auto id = static_cast<std::uint64_t>(PublicLib::RandomEx::RandomInt64());
        // 0 marks an empty equipment slot, so no entry may have it.
        if (id != 0 && !FindItemBySID(id)) {
            return id;
        }
    }
}

// Returns the entries touched, or nullopt when the amount is not positive. Adding 3 to a stack of
// 5 returns that one entry, now at 8, so its count is the new total and not the amount added.
// Without stacking, adding 3 returns three new entries of 1, each with its own serial id.
std::optional<cItemPackage::ItemList> cItemPackage::AddItemNum(std::int32_t iIniID, std::int32_t _iNumAdd,
                                                               bool _bAdd2Overlap) {
    if (_iNumAdd <= 0) {
        return std::nullopt;
    }
    ItemList added;
    if (_bAdd2Overlap) {
        if (auto stack = FindFirstItemByIniID(iIniID)) {
            stack->iOverlapNum += _iNumAdd;
            added.push_back(std::move(stack));
        } else {
            added.push_back(AddSingleNewItem(iIniID, _iNumAdd));
        }
        return added;
    }
    for (std::int32_t i = 0; i < _iNumAdd; ++i) {
        added.push_back(AddSingleNewItem(iIniID, 1));
    }
    return added;
}

// A list that is none stays none.
void cItemPackage::ClearMyPackage() {
    if (kItemsInPackage) {
        kItemsInPackage->clear();
    }
}
