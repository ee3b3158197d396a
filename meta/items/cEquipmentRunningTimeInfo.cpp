/*
 * Pairs one owned item's save entry with its table row and turns the entry's text into numbers
 * that can be changed and written back. Construction parses the text once; after that the stats
 * and level live in this object, and changes to them reach the entry when
 * WriteCurrentRunningData2DstSaveString runs. The text holds the stats without level gains, and
 * the share of the level is worked out from the row whenever it is asked for.
 */
#include "meta/items/cEquipmentRunningTimeInfo.h"

#include "core/data/save/cItemPackage.h"
#include "core/foundation/util/StringSplitHelper.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Log.h"
#include "meta/items/ItemIniUnits.h"

#include <fmt/format.h>

#include <array>
#include <utility>

cEquipmentRunningTimeInfo::cEquipmentRunningTimeInfo(std::shared_ptr<cSingleItemUnit> _kEntry,
                                                     std::shared_ptr<const cEquipmentIniUnit> _kRow)
    : entry_(std::move(_kEntry)), row_(std::move(_kRow)) {
    if (!entry_) {
        engine::Log::Error("cEquipmentRunningTimeInfo 1");
        return;
    }
    // Taken before the row check, so a view without a row still tells which entry it belongs to.
    ulSID_ = entry_->ulSID;
    if (!row_) {
        engine::Log::Error("cEquipmentRunningTimeInfo 2");
        return;
    }
    if (!RefreshRunningInfoBySrcTxt()) {
        engine::Log::Error("cEquipmentRunningTimeInfo 3");
        return;
    }
    bInited_ = true;
}

// Level 1 is the base and adds nothing: a gain of 5 per level gives 0 at level 1 and 5 * (3 - 1) =
// 10 at level 3.
std::int32_t cEquipmentRunningTimeInfo::PerLevel(std::int32_t _iAdd) const {
    return row_ ? _iAdd * (iCurrentLevel - 1) : 0;
}

std::int32_t cEquipmentRunningTimeInfo::LevelAddAttack() const {
    return row_ ? PerLevel(row_->iLevelUpAddAttack) : 0;
}

std::int32_t cEquipmentRunningTimeInfo::LevelAddDefence() const {
    return row_ ? PerLevel(row_->iLevelUpAddDefence) : 0;
}

std::int32_t cEquipmentRunningTimeInfo::LevelAddHP() const {
    return row_ ? PerLevel(row_->iLevelUpAddHP) : 0;
}

bool cEquipmentRunningTimeInfo::RefreshRunningInfoBySrcTxt() {
    if (!entry_) {
        engine::Log::Error("RefreshRunningInfoBySrcTxt 1");
        return false;
    }
    if (!ParseEquipmentStringRunningInfo(entry_->kStrContents, iAttack, iHP, iDefence, iCurrentLevel)) {
        engine::Log::Error("RefreshRunningInfoBySrcTxt 2");
        return false;
    }
    return true;
}

bool cEquipmentRunningTimeInfo::WriteCurrentRunningData2DstSaveString() {
    if (!bInited_) {
        return false;
    }
    // bInited_ is set only once the entry was found present, so entry_ is not null here.
    entry_->kStrContents = CombineEquipmentString(iAttack, iHP, iDefence, iCurrentLevel);
    return true;
}

std::string cEquipmentRunningTimeInfo::CombineEquipmentString(std::int32_t iAttack, std::int32_t iHP,
                                                              std::int32_t iDefence, std::int32_t _iLevel) {
    // Field order and separator must match ParseEquipmentStringRunningInfo: 12, 30, 5 and 2 become
    // "12$30$5$2".
    return fmt::format("{}${}${}${}", iAttack, iHP, iDefence, _iLevel);
}

bool cEquipmentRunningTimeInfo::ParseEquipmentStringRunningInfo(std::string_view _kIn, std::int32_t& iAttack,
                                                                std::int32_t& iHP, std::int32_t& iDefence,
                                                                std::int32_t& _iLevel) {
    // Zeroed first, so a failure part way leaves zeros from the bad field on but keeps the fields
    // before it: if the third field is unreadable, attack and HP are set while defence and level
    // stay 0.
    iAttack = iHP = iDefence = _iLevel = 0;
    if (_kIn.empty()) {
        return false;
    }
    // Keeping empty fields holds each value at its place: "12$$5$2" splits into four parts with an
    // empty HP, not into three shifted ones.
    const auto parts = PublicLib::StringSplitHelper::SplitKeepingEmpty(_kIn, '$');
    if (parts.size() != static_cast<std::size_t>(ParemetersNum)) {
        engine::Log::Error("ParseEquipmentStringRunningInfo 1：{}", _kIn);
        return false;
    }
    const std::array<std::pair<std::int32_t*, const char*>, ParemetersNum> outputs{{
        {&iAttack, "ParseEquipmentStringRunningInfo 2："},
        {&iHP, "ParseEquipmentStringRunningInfo 3："},
        {&iDefence, "ParseEquipmentStringRunningInfo 4："},
        {&_iLevel, "ParseEquipmentStringRunningInfo 5："},
    }};
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        int value = 0;
        if (!UT_Helper::SafeParseString2Int(parts[i], value)) {
            engine::Log::Error("{}{}", outputs[i].second, _kIn);
            return false;
        }
        *outputs[i].first = value;
    }
    return true;
}
