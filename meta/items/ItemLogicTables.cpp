// The item catalogue of the inventory: parsing the two tables and the lookups by id.
#include "core/foundation/util/StringSplitHelper.h"
#include "engine/core/Log.h"
#include "meta/items/ItemLogic.h"

#include <limits>

namespace {

// Turns the two text tables into one catalogue and answers lookups by id from it. Both tables run
// through ParseTable, which strips line breaks, cuts the text at each '$' and lets a row object
// parse its own piece; a bad piece is logged and skipped while the rest still load. Accepted rows
// go into a map for lookup and a list that keeps their order. The typed lookups build on
// FindItemIniByIniID and answer an unknown id with null, false or a marker value. This struct
// holds the log texts that differ between the tables.
struct TableTexts {
    const char* missing;
    const char* empty;
    const char* emptyPiece;
    const char* common;
    const char* own;
    const char* duplicate;
};

// Filled by position, so the order must match the struct. The last three end in a colon because
// the offending piece is logged right after them.
constexpr TableTexts kEquipmentTexts{
    "ParseEquipmentTxt 空~！", "ParseEquipmentTxt 0",  "ParseEquipmentTxt 2",
    "ParseEquipmentTxt 3:",    "ParseEquipmentTxt 4:", "ParseEquipmentTxt 5:"};
constexpr TableTexts kChipTexts{
    "ParseEquipmentChipTxt 空~！", "ParseEquipmentChipTxt 0",  "ParseEquipmentChipTxt 2 空行",
    "ParseEquipmentChipTxt 3:",    "ParseEquipmentChipTxt 4:", "ParseEquipmentChipTxt 5:"};

}  // namespace

std::string ItemLogic::FlitSrcTxt(std::string_view _strSrc) {
    static const std::vector<std::string> kLineBreaks{"\r\n", "\n", "\r"};
    return PublicLib::StringSplitHelper::FliterString(_strSrc, &kLineBreaks);
}

// Map and list are cleared together so that they keep holding the same rows. Equipment is parsed
// first, which puts it first in the list and lets it win when both tables use the same id.
void ItemLogic::ParseTxtIniData() {
    MyItemIni.clear();
    kMyItemIniOrder_.clear();
    ParseEquipmentTxt();
    ParseEquipmentChipTxt();
}

void ItemLogic::ParseEquipmentTxt() {
    ParseTable(kMyEquipmentIniTxt.Get(), true);
}

void ItemLogic::ParseEquipmentChipTxt() {
    ParseTable(kMyEquipmentChipIniTxt.Get(), false);
}

void ItemLogic::ParseTable(const engine::TextAsset* _kText, bool _bEquipment) {
    const TableTexts& texts = _bEquipment ? kEquipmentTexts : kChipTexts;
    if (!_kText) {
        engine::Log::Error(texts.missing);
        return;
    }
    // With line breaks gone, only '$' ends a row, so a row may run over several lines: "a\nb$c"
    // becomes "ab$c" and gives the rows "ab" and "c".
    const std::string text = FlitSrcTxt(_kText->Text());
    if (text.empty()) {
        engine::Log::Error(texts.empty);
        return;
    }
    for (std::string_view piece : PublicLib::StringSplitHelper::SplitKeepingEmpty(text, '$')) {
        // Two '$' in a row, or one at the very end, leave an empty piece; it costs a warning, not
        // the table.
        if (piece.empty()) {
            engine::Log::Warning(texts.emptyPiece);
            continue;
        }
        std::shared_ptr<cItemIniUnit> row;
        if (_bEquipment) {
            row = std::make_shared<cEquipmentIniUnit>();
        } else {
            row = std::make_shared<cEquipmentChip>();
        }
        // The shared columns come first because this call hands back the remainder that the row's
        // own parser needs.
        const std::optional<std::string_view> rest = row->ParsePublicContentAndReturnLeft(piece);
        if (!rest) {
            engine::Log::Error("{}{}", texts.common, piece);
            continue;
        }
        if (!row->ParseMyContent2Self(*rest)) {
            engine::Log::Error("{}{}", texts.own, piece);
            continue;
        }
        // The first row with an id stays and later ones are dropped, across both tables, since
        // they share one map.
        if (MyItemIni.contains(row->iIniID)) {
            engine::Log::Error("{}{}", texts.duplicate, piece);
            continue;
        }
        AddRow(std::move(row));
    }
}

// Does not check for duplicates: a known id would leave the map as it is but still grow the list,
// so the caller tests first. The map takes its copy before the pointer is moved into the list.
void ItemLogic::AddRow(RowPtr _kRow) {
    MyItemIni.emplace(_kRow->iIniID, _kRow);
    kMyItemIniOrder_.push_back(std::move(_kRow));
}

ItemLogic::RowPtr ItemLogic::FindItemIniByIniID(std::int32_t iIniID) const {
    const auto it = MyItemIni.find(iIniID);
    return it == MyItemIni.end() ? nullptr : it->second;
}

ItemLogic::EquipmentRowPtr ItemLogic::FindEquipmentIniByIniID(std::int32_t iIniID) const {
    RowPtr row = FindItemIniByIniID(iIniID);
    // Builds a typed pointer that shares ownership with the catalogue row, so the row stays alive
    // while the caller holds it, even if the catalogue is parsed again.
    return row && row->AsEquipment() ? EquipmentRowPtr(row, row->AsEquipment()) : nullptr;
}

ItemLogic::ChipRowPtr ItemLogic::FindEquipmentChipIniByIniID(std::int32_t iIniID) const {
    RowPtr row = FindItemIniByIniID(iIniID);
    return row && row->AsChip() ? ChipRowPtr(row, row->AsChip()) : nullptr;
}

bool ItemLogic::IfItemOverlapable(std::int32_t iIniID) const {
    const RowPtr row = FindItemIniByIniID(iIniID);
    return row && row->IfOverlapable();
}

bool ItemLogic::IfItemEquipment(std::int32_t iIniID) const {
    const RowPtr row = FindItemIniByIniID(iIniID);
    // Goes by the row's kType, whereas FindEquipmentIniByIniID goes by AsEquipment.
    return row && row->kType == E_ITEM_TYPE::E_ITEM_TYPE_EQUIPMENT;
}

bool ItemLogic::IfItemEquipmentChip(std::int32_t iIniID) const {
    const RowPtr row = FindItemIniByIniID(iIniID);
    return row && row->kType == E_ITEM_TYPE::E_ITEM_TYPE_CHIP;
}

const std::vector<ItemLogic::RowPtr>& ItemLogic::GetAllItemIniByType(E_ITEM_TYPE _kTypeIn) {
    kDstCache.clear();
    for (const RowPtr& row : kMyItemIniOrder_) {
        if (row->kType == _kTypeIn) {
            kDstCache.push_back(row);
        }
    }
    return kDstCache;
}

bool ItemLogic::IfCouldSellOutItem(std::int32_t iIniID) const {
    return IfCouldSellOutItem(FindItemIniByIniID(iIniID).get());
}

// A price of 0 or less marks an item that can't be sold, and so does a null row.
bool ItemLogic::IfCouldSellOutItem(const cItemIniUnit* _kUnit) {
    return _kUnit && _kUnit->iSellPrice > 0;
}

// -1 means an unknown id. A known item that can't be sold still returns its own price, so test
// IfCouldSellOutItem before using this.
std::int32_t ItemLogic::GetSellOutPrice(std::int32_t iIniID) const {
    const RowPtr row = FindItemIniByIniID(iIniID);
    return row ? row->iSellPrice : -1;
}

std::int32_t ItemLogic::GetEquipment_ChipIniID(std::int32_t iIniID) const {
    const EquipmentRowPtr row = FindEquipmentIniByIniID(iIniID);
    return row ? row->iEquipmentChipIniID : -1;
}

std::int32_t ItemLogic::GetEquipmentChip_EquipmentID(std::int32_t iIniID) const {
    const ChipRowPtr row = FindEquipmentChipIniByIniID(iIniID);
    return row ? row->iEquipmentID : -1;
}

std::int32_t ItemLogic::GetEquipmentChipEquipmentID(std::int32_t _iChipIniID) const {
    return GetEquipmentChip_EquipmentID(_iChipIniID);
}

E_EQUIPMENT_RANK ItemLogic::GetEquipmentChipRank(std::int32_t iIniID) const {
    const ChipRowPtr row = FindEquipmentChipIniByIniID(iIniID);
    return row ? row->kRank : E_EQUIPMENT_RANK::E_EQUIPMENT_RANK_INVALID;
}

// An unknown id answers with the largest 32-bit number, so a comparison with the owned count fails
// instead of passing as it would with 0 or -1.
std::int32_t ItemLogic::GetEquipmentChipCombine2EquipmentNeedsNum(std::int32_t _iChipIniID) const {
    const ChipRowPtr row = FindEquipmentChipIniByIniID(_iChipIniID);
    return row ? row->iEquipmentCombineNeedChipNum : std::numeric_limits<std::int32_t>::max();
}

// Tells only whether the target equipment is in the catalogue. The owned count is not looked at;
// CombineEquipmentChip2Equipment tests that.
bool ItemLogic::IfEquipmentChipCouldCombine2Equipment(std::int32_t _iChipIniID) const {
    const ChipRowPtr row = FindEquipmentChipIniByIniID(_iChipIniID);
    return row && FindEquipmentIniByIniID(row->iEquipmentID) != nullptr;
}
