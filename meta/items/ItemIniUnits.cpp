/*
 * Turns TAB-separated table rows into item objects in two steps. ParsePublicContentAndReturnLeft
 * reads the six common fields and returns the remaining text, which then goes to
 * ParseMyContent2Self of the equipment or fragment class. Fields are found by position, and
 * surplus fields at the end are ignored. Reading stops at the first bad field, but those before it
 * stay written, so an object whose parse failed is half filled and must be dropped.
 */
#include "meta/items/ItemIniUnits.h"

#include "core/foundation/util/StringSplitHelper.h"
#include "core/foundation/util/UT_Helper.h"

namespace {

using PublicLib::StringSplitHelper;

constexpr char kFieldSeparator = '\t';
constexpr char kPairSeparator = ':';
constexpr char kCostSeparator = '|';
constexpr int kHighestRank = static_cast<int>(E_EQUIPMENT_RANK::E_EQUIPMENT_RANK_COLORFUL);

// The output is written even on failure, so the return value alone tells whether the number
// counts.
bool ParseInt(std::string_view _strField, std::int32_t& _iOut) {
    int value = 0;
    const bool ok = UT_Helper::SafeParseString2Int(_strField, value);
    _iOut = value;
    return ok;
}

bool ParseInRange(std::string_view _strField, int _iMin, int _iMax, std::int32_t& _iOut) {
    return ParseInt(_strField, _iOut) && _iOut >= _iMin && _iOut <= _iMax;
}

// The range is checked before the cast, so 0 or a number above kHighestRank leaves _kOut
// unchanged.
bool ParseRank(std::string_view _strField, E_EQUIPMENT_RANK& _kOut) {
    std::int32_t rank = 0;
    if (!ParseInRange(_strField, 1, kHighestRank, rank)) {
        return false;
    }
    _kOut = static_cast<E_EQUIPMENT_RANK>(rank);
    return true;
}

// Copies the field, because the view points into row text that may not outlive the object.
bool NotEmpty(std::string_view _strField, std::string& _kOut) {
    _kOut = std::string(_strField);
    return !_strField.empty();
}

}  // namespace

// The returned view points into kSrc, whose text must stay alive until the second step has run. An
// empty view is a success with nothing left over, unlike nullopt.
std::optional<std::string_view> cItemIniUnit::ParsePublicContentAndReturnLeft(std::string_view kSrc) {
    if (kSrc.empty()) {
        return std::nullopt;
    }
    const auto pieces = StringSplitHelper::SplitKeepingEmpty(kSrc, kFieldSeparator);
    if (pieces.size() < static_cast<std::size_t>(ciMyContentNum_cItemIniUnit)) {
        return std::nullopt;
    }
    std::int32_t kind = 0;
    if (!ParseInt(pieces[0], iIniID) || !ParseInRange(pieces[1], 1, 2, kind)) {
        return std::nullopt;
    }
    kType = static_cast<E_ITEM_TYPE>(kind);
    if (!NotEmpty(pieces[2], kICONName) || !NotEmpty(pieces[3], kItemName) ||
        !NotEmpty(pieces[4], kDescription) || !ParseInt(pieces[5], iSellPrice)) {
        return std::nullopt;
    }
    // The rest starts after the sixth TAB; a row of six fields alone has no rest.
    std::size_t at = 0;
    // Each pass steps over one TAB. If the sixth field is 50 and then 9 and 3 follow, the sixth
    // pass stops behind the TAB after 50 and the result is "9", TAB, "3".
    for (int i = 0; i < ciMyContentNum_cItemIniUnit; ++i) {
        at = kSrc.find(kFieldSeparator, at);
        if (at == std::string_view::npos) {
            return std::string_view{};
        }
        ++at;
    }
    return kSrc.substr(at);
}

bool cEquipmentIniUnit::ParseMyContent2Self(std::string_view _kContentsSrc) {
    const auto p = StringSplitHelper::SplitKeepingEmpty(_kContentsSrc, kFieldSeparator);
    if (_kContentsSrc.empty() || p.size() < static_cast<std::size_t>(ciMyContentNum_cEquipmentIniUnit)) {
        return false;
    }
    std::int32_t slot = 0;
    if (!ParseInt(p[0], iEquipmentChipIniID) || !ParseInt(p[1], iEquipmentChipNum) ||
        !ParseInRange(p[2], 1, 3, slot)) {
        return false;
    }
    kEquipmentChildType = static_cast<E_EQUIPMENT_TYPE>(slot);
    // Each range is one field holding a pair, such as 10:20 for a minimum of 10 and a maximum of
    // 20.
    if (!UT_Helper::SafeParseString2Vector2Int(p[3], kAttackRange, kPairSeparator) ||
        !UT_Helper::SafeParseString2Vector2Int(p[4], kDefenceRange, kPairSeparator) ||
        !UT_Helper::SafeParseString2Vector2Int(p[5], kHPRange, kPairSeparator)) {
        return false;
    }
    if (!ParseInt(p[6], iLevelMax) || !ParseInt(p[7], iLevelUpAddAttack) ||
        !ParseInt(p[8], iLevelUpAddDefence) || !ParseInt(p[9], iLevelUpAddHP)) {
        return false;
    }
    // Emptied first so that no older entries stand before the parsed ones, as the index gives the
    // level. With 100:5|200:8, entry 0 is the step from level 1 to 2 and costs 100 gold and 5
    // fragments.
    kLevelUpNeedCoinAndChip.clear();
    if (!UT_Helper::SafeParseString2Vector2IntArray(p[10], &kLevelUpNeedCoinAndChip, kCostSeparator,
                                                    kPairSeparator)) {
        return false;
    }
    // An empty attribution field fails the whole row, even though its text is not interpreted
    // here.
    return NotEmpty(p[11], kSpecialAttribution) && ParseRank(p[12], kRank);
}

bool cEquipmentChip::ParseMyContent2Self(std::string_view _kContentsSrc) {
    const auto p = StringSplitHelper::SplitKeepingEmpty(_kContentsSrc, kFieldSeparator);
    if (_kContentsSrc.empty() || p.size() < static_cast<std::size_t>(ciMyContentNum_cEquipmentChip)) {
        return false;
    }
    return ParseInt(p[0], iEquipmentID) && ParseInt(p[1], iEquipmentCombineNeedChipNum) &&
           ParseRank(p[2], kRank);
}
