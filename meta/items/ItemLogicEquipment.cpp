// The inventory's equipment rules: making, combining, levelling up, dismantling, and the three slots.
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "engine/core/Log.h"
#include "meta/items/ItemLogic.h"

#include <cmath>

using namespace EventDefine;

namespace {

// Works on three linked things: the item entries in the save, the run-time views found by serial
// id, and the slot fields that hold the serial id of what is worn. Each change tests its
// conditions before it touches anything, and raises its event last, when the caller asks for one.
// After a refresh the views are looked up again by serial id for the event. The stat totals walk
// the slots in this array's order on each call, so a change of equipment shows at once.
constexpr E_EQUIPMENT_TYPE kSlotsInOrder[] = {E_EQUIPMENT_TYPE::E_EQUIPMENT_TYPE_HELMET,
                                              E_EQUIPMENT_TYPE::E_EQUIPMENT_TYPE_CLOTH,
                                              E_EQUIPMENT_TYPE::E_EQUIPMENT_TYPE_NEAR_WEAPON};

// Reads as 0 while there is no save, so a cost above zero is then refused.
std::int32_t Gold() {
    const SaveLoadData* save = SaveLoadData::kInstance;
    return save && save->MyGameSaveData() ? save->MyGameSaveData()->PlayerGoldsNum() : 0;
}

// A negative delta spends. False means there is no save or the save refused the change, so
// spending callers must test it.
bool ChangeGold(std::int32_t _iDelta) {
    const SaveLoadData* save = SaveLoadData::kInstance;
    return save && save->MyGameSaveData() && save->MyGameSaveData()->PlayerGoldsDataChange(_iDelta);
}

}  // namespace

// The one place that ties an equipment type to its save field. The pointer leads into the package
// itself, so writing through it changes the save data. Types without a slot give null.
std::uint64_t* ItemLogic::SlotField(cItemPackage& _kPackage, E_EQUIPMENT_TYPE _kSlot) {
    switch (_kSlot) {
        case E_EQUIPMENT_TYPE::E_EQUIPMENT_TYPE_HELMET:
            return &_kPackage.ulSIDEquipedHelmet;
        case E_EQUIPMENT_TYPE::E_EQUIPMENT_TYPE_CLOTH:
            return &_kPackage.ulSIDEquipedCloth;
        case E_EQUIPMENT_TYPE::E_EQUIPMENT_TYPE_NEAR_WEAPON:
            return &_kPackage.ulSIDEquipedNearWeapon;
        default:
            return nullptr;
    }
}

void ItemLogic::ClearSlotsHolding(cItemPackage& _kPackage, std::uint64_t ulSID) {
    for (E_EQUIPMENT_TYPE slot : kSlotsInOrder) {
        // The field is read without a null test because each type in kSlotsInOrder has a case in
        // SlotField; a slot added to the array needs a case there too.
        if (std::uint64_t* field = SlotField(_kPackage, slot); *field == ulSID) {
            *field = 0;
        }
    }
}

// The view is looked up under the new entry's serial id, so AddNewItem must have registered it by
// the time it returns.
ItemLogic::ViewPtr ItemLogic::AddSingleEquipment(std::int32_t iIniID) {
    const EntryPtr entry = AddNewItem(iIniID);
    if (!entry) {
        return nullptr;
    }
    EventManager::Call(E_SystemFunRedPiontActive(PublicConstTypes::SYSTEM_FUN_TYPE::SYSTEM_FUN_EQUIP));
    return FindEquipmentRunningInfoBySID(entry->ulSID);
}

// Asking for the view first limits this to equipment: the serial id of another kind of item has no
// view and is refused.
bool ItemLogic::DelSingleEquipment(std::uint64_t ulSID) {
    return FindEquipmentRunningInfoBySID(ulSID) && DeleteItemByUSID(ulSID);
}

// The equipment is made before the fragments are spent, because making it is undone by a simple
// delete. With 12 fragments and a need of 10, the equipment is added, 10 are taken and 2 remain.
// On failure _kResult is null.
bool ItemLogic::CombineEquipmentChip2Equipment(std::int32_t _iChipIniID, ViewPtr& _kResult,
                                               bool _bAnnounceEvent) {
    _kResult = nullptr;
    const ChipRowPtr chip = FindEquipmentChipIniByIniID(_iChipIniID);
    if (!chip || !FindEquipmentIniByIniID(chip->iEquipmentID)) {
        engine::Log::Error("CombineEquipmentChip2Equipment 1");
        return false;
    }
    const std::int32_t need = chip->iEquipmentCombineNeedChipNum;
    if (GetItemNum(_iChipIniID) < need) {
        engine::Log::Error("CombineEquipmentChip2Equipment 2");
        return false;
    }
    const std::int32_t equipmentId = chip->iEquipmentID;
    if (equipmentId == -1) {
        engine::Log::Error("CombineEquipmentChip2Equipment 3");
        return false;
    }
    // The earlier lookup goes by AsEquipment and this one by the row's kType, so both must agree
    // before anything is made.
    if (!IfItemEquipment(equipmentId)) {
        engine::Log::Error("CombineEquipmentChip2Equipment 3-1 配置的融合目的道具不是装备:{}", equipmentId);
        return false;
    }
    _kResult = AddSingleEquipment(equipmentId);
    if (!_kResult) {
        engine::Log::Error("CombineEquipmentChip2Equipment 4");
        return false;
    }
    // A need of zero or less takes nothing. If the fragments can't be taken, the new equipment is
    // deleted again, so the player neither gains nor loses.
    if (need > 0 && !SubEuuipmentChipNum(_iChipIniID, need)) {
        DelSingleEquipment(_kResult->ulSID());
        _kResult = nullptr;
        return false;
    }
    RefreshEquipmentRunningDicFromSaveData();
    if (_bAnnounceEvent) {
        EventManager::Call(E_CombineEquipmentByChip(FindEquipmentRunningInfoBySID(_kResult->ulSID()), need));
    }
    return true;
}

// A null or uninitialised view answers false, so false alone does not mean that the equipment can
// level up; GetEquipmentLevelUpCast turns such views away itself.
bool ItemLogic::IfEquipmentMaxLevel(const cEquipmentRunningTimeInfo* _kView) {
    return _kView && _kView->Inited() && _kView->CurrentLevel() >= _kView->EquipmentIni()->iLevelMax;
}

// Gives the price of the step from the current level to the next. Both outputs are 0 when it
// returns false.
bool ItemLogic::GetEquipmentLevelUpCast(const cEquipmentRunningTimeInfo* _kView, std::int32_t& _iCoin,
                                        std::int32_t& _iChip) {
    _iCoin = 0;
    _iChip = 0;
    if (!_kView || !_kView->Inited()) {
        return false;
    }
    const auto& costs = _kView->EquipmentIni()->kLevelUpNeedCoinAndChip;
    // Entry 0 is the step from level 1 to 2. With four entries, levels 1 to 4 have a price and
    // level 5 has none. The 64-bit type keeps the subtraction from overflowing.
    const std::int64_t index = static_cast<std::int64_t>(_kView->CurrentLevel()) - 1;
    if (index < 0 || index >= static_cast<std::int64_t>(costs.size())) {
        return false;
    }
    _iCoin = costs[static_cast<std::size_t>(index)].x;
    _iChip = costs[static_cast<std::size_t>(index)].y;
    return true;
}

bool ItemLogic::LevelUpEquipment(std::uint64_t ulSID, bool _bAnnounceEvent) {
    if (!Package()) {
        return false;
    }
    const ViewPtr view = FindEquipmentRunningInfoBySID(ulSID);
    if (!view) {
        engine::Log::Error("LevelUpEquipment 1:{}", ulSID);
        return false;
    }
    if (IfEquipmentMaxLevel(view.get())) {
        engine::Log::Error("LevelUpEquipment 2:{}", ulSID);
        return false;
    }
    std::int32_t coin = 0;
    std::int32_t chips = 0;
    if (!GetEquipmentLevelUpCast(view.get(), coin, chips)) {
        engine::Log::Error("LevelUpEquipment 3:{}", ulSID);
        return false;
    }
    const std::int32_t chipId = view->EquipmentIni()->iEquipmentChipIniID;
    // Both balances are tested before either is spent. At a price of 100 gold and 5 fragments, a
    // player with 200 gold and 4 fragments is refused here and keeps both.
    if (Gold() < coin || GetItemNum(chipId) < chips) {
        engine::Log::Error("LevelUpEquipment 4:{}", ulSID);
        return false;
    }
    if (coin > 0 && !ChangeGold(-coin)) {
        engine::Log::Error("LevelUpEquipment 5:{}", ulSID);
        return false;
    }
    if (chips > 0 && !SubEuuipmentChipNum(chipId, chips)) {
        engine::Log::Error("LevelUpEquipment 6:{}", ulSID);
        return false;
    }
    view->SetCurrentLevel(view->CurrentLevel() + 1);
    // The new level so far lives in the view alone; it has to be in the save text before the
    // refresh below works from the save data.
    if (!view->WriteCurrentRunningData2DstSaveString()) {
        engine::Log::Error("LevelUpEquipment 7:{}", ulSID);
        return false;
    }
    RefreshEquipmentRunningDicFromSaveData();
    if (_bAnnounceEvent) {
        EventManager::Call(E_EquipmentLevelUp(FindEquipmentRunningInfoBySID(ulSID), coin, chips));
    }
    return true;
}

// Serial id 0 takes off what the slot holds; another id replaces it directly, with no need to
// empty the slot first. If the helmet slot holds 7, passing 7 returns false, while passing 0
// empties it and returns true.
bool ItemLogic::ChangeEquipmentEquiped(E_EQUIPMENT_TYPE _kDstType, std::uint64_t _kNew,
                                       bool _bAnnounceEvent) {
    cItemPackage* package = Package();
    if (!package) {
        return false;
    }
    if (_kNew != 0) {
        const ViewPtr view = FindEquipmentRunningInfoBySID(_kNew);
        if (!view) {
            engine::Log::Error("不存在装备：{}", _kNew);
            return false;
        }
        if (!view->Inited()) {
            engine::Log::Error("装备动态数据有问题：{}", _kNew);
            return false;
        }
        if (view->EquipmentIni()->kEquipmentChildType != _kDstType) {
            engine::Log::Error("装备位置与装备对应的位置不匹配：{}", _kNew);
            return false;
        }
    }
    std::uint64_t* field = SlotField(*package, _kDstType);
    // Taking off skips the type check above, so the null test is what stops a type without a slot.
    // An unchanged slot also ends here, with no save and no event.
    if (!field || *field == _kNew) {
        return false;
    }
    *field = _kNew;
    RequestSave();
    if (_bAnnounceEvent) {
        EventManager::Call(E_EquipmentPutOnOrPutOff());
    }
    return true;
}

// Null covers four cases alike: no loaded save, a type without a slot, an empty slot, and a serial
// id that has no view.
ItemLogic::ViewPtr ItemLogic::GetCurrentEquipedRunningTimeInfo(E_EQUIPMENT_TYPE _kSlot) const {
    cItemPackage* package = Package();
    const std::uint64_t* field = package ? SlotField(*package, _kSlot) : nullptr;
    return field && *field != 0 ? FindEquipmentRunningInfoBySID(*field) : nullptr;
}

const std::vector<ItemLogic::ViewPtr>& ItemLogic::GetAllEquipedEquipment() {
    kAllEquipedCacheTemp.clear();
    for (E_EQUIPMENT_TYPE slot : kSlotsInOrder) {
        if (ViewPtr view = GetCurrentEquipedRunningTimeInfo(slot)) {
            kAllEquipedCacheTemp.push_back(std::move(view));
        }
    }
    return kAllEquipedCacheTemp;
}

namespace {

// Stat is a pointer to a member function of the view, which lets the three totals share one walk.
// Empty slots and uninitialised views add nothing: 10 on the helmet, no cloth and 25 on the weapon
// give 35.
template <class Stat>
std::int32_t SumOfEquipped(const ItemLogic& _kLogic, Stat _kStat) {
    std::int32_t sum = 0;
    for (E_EQUIPMENT_TYPE slot : kSlotsInOrder) {
        if (const auto view = _kLogic.GetCurrentEquipedRunningTimeInfo(slot); view && view->Inited()) {
            sum += (view.get()->*_kStat)();
        }
    }
    return sum;
}

}  // namespace

std::int32_t ItemLogic::TotalEquipedAttack() const {
    return SumOfEquipped(*this, &cEquipmentRunningTimeInfo::AttackTotal);
}

std::int32_t ItemLogic::TotalEquipedDefence() const {
    return SumOfEquipped(*this, &cEquipmentRunningTimeInfo::DefenceTotal);
}

std::int32_t ItemLogic::TotalEquipedHP() const {
    return SumOfEquipped(*this, &cEquipmentRunningTimeInfo::HPTotal);
}

// Adds up what a piece of this level stands for: the row's iEquipmentChipNum plus each level-up
// paid so far. With 10 fragments and costs of (100, 5) and (200, 8), level 3 gives (300, 23) and
// level 1 gives (0, 10). Level 4 would need a third cost, so it gives (-1, -1), the mark for no
// answer.
PublicLib::Vector2Int32 ItemLogic::GetEquipmentCastChipsTotalUp2ThisLevel(const cEquipmentIniUnit* _kRow,
                                                                          std::int32_t _iLevel) {
    // The second arm is a temporary, so the choice yields a temporary too, and the reference keeps
    // it alive until the function ends.
    const auto& costs = _kRow ? _kRow->kLevelUpNeedCoinAndChip : std::vector<PublicLib::Vector2Int32>{};
    if (!_kRow || static_cast<std::int64_t>(costs.size()) < static_cast<std::int64_t>(_iLevel) - 1) {
        return {-1, -1};
    }
    if (_iLevel <= 1) {
        return {0, _kRow->iEquipmentChipNum};
    }
    // Summed in 64 bits but narrowed on return, so the totals have to fit in 32 bits.
    std::int64_t gold = 0;
    std::int64_t chips = _kRow->iEquipmentChipNum;
    for (std::int32_t k = 0; k <= _iLevel - 2; ++k) {
        gold += costs[static_cast<std::size_t>(k)].x;
        chips += costs[static_cast<std::size_t>(k)].y;
    }
    return {static_cast<std::int32_t>(gold), static_cast<std::int32_t>(chips)};
}

PublicLib::Vector2Int32 ItemLogic::GetEquipmentCastChipsTotalUp2ThisLevel(
    const cEquipmentRunningTimeInfo* _kView) {
    if (!_kView) {
        return {-1, -1};
    }
    // A view without a row passes null on and gets (-1, -1) from the overload above.
    return GetEquipmentCastChipsTotalUp2ThisLevel(_kView->EquipmentIni().get(), _kView->CurrentLevel());
}

PublicLib::Vector2Int32 ItemLogic::GetEquipmentCastChipsTotalUp2ThisLevel(std::uint64_t ulSID) const {
    return GetEquipmentCastChipsTotalUp2ThisLevel(FindEquipmentRunningInfoBySID(ulSID).get());
}

// Gold and fragments are scaled and rounded up separately: at a share of 0.5, (300, 23) becomes
// (150, 12). When it returns false, _kResult holds the unscaled totals with their -1 mark and must
// not be paid out.
bool ItemLogic::GetEquipmentDismantleChipNum(std::uint64_t ulSID, PublicLib::Vector2Int32& _kResult) const {
    _kResult = GetEquipmentCastChipsTotalUp2ThisLevel(ulSID);
    if (_kResult.x == -1 || _kResult.y == -1) {
        return false;
    }
    _kResult = {
        static_cast<std::int32_t>(std::ceil(fEquipmentDismantleNumPer * static_cast<float>(_kResult.x))),
        static_cast<std::int32_t>(std::ceil(fEquipmentDismantleNumPer * static_cast<float>(_kResult.y)))};
    return true;
}

bool ItemLogic::DismantleEquipment(std::uint64_t ulSID, bool _bAnnounceEvent) {
    // Everything is checked before the item goes, so a refusal never loses it.
    const ViewPtr view = FindEquipmentRunningInfoBySID(ulSID);
    PublicLib::Vector2Int32 refund;
    if (!view || !GetEquipmentDismantleChipNum(ulSID, refund)) {
        return false;
    }
    // The local view pointer keeps the view alive after its item is deleted, so the row can still
    // be read for the refund and the event.
    const EquipmentRowPtr& row = view->EquipmentIni();
    if (!row || row->iIniID == -1 || row->iEquipmentChipIniID == -1) {
        return false;
    }
    // Fragments can only be paid into a fragment row, so a wrong id has to be caught while the
    // item still exists. A refund without fragments doesn't need the row.
    if (refund.y > 0 && !IfItemEquipmentChip(row->iEquipmentChipIniID)) {
        return false;
    }
    // Deleting comes before paying, so an item that can't be removed never yields a refund.
    if (!DelSingleEquipment(ulSID)) {
        return false;
    }
    // A refund of no fragments is skipped; the gold is paid all the same.
    if (refund.y > 0) {
        AddEquipmentChipNum(row->iEquipmentChipIniID, refund.y);
    }
    if (refund.x > 0) {
        ChangeGold(refund.x);
    }
    RequestSave();
    if (_bAnnounceEvent) {
        // Carries ids and amounts instead of a view, since the item is gone by now.
        EventManager::Call(
            E_DismantleEquipment(row->iIniID, row->iEquipmentChipIniID, glm::ivec2(refund.x, refund.y)));
    }
    return true;
}
