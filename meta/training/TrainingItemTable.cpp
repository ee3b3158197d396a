/*
 * Turns the text of the training table into items that hold their levels. Parse cuts the text into
 * records, and ReadRecord checks a record in full before anything is built from it, so a bad
 * number cannot leave a half-filled item. The first good record of an id creates the item through
 * ItemOf; a later one must pass Mismatch and then adds only a level. Records hold views into the
 * table text while items copy their strings, so the items may outlive that text.
 */
#include "meta/training/TrainingItemTable.h"

#include "core/foundation/util/ConvertHelper.h"
#include "core/foundation/util/StringSplitHelper.h"
#include "engine/core/Log.h"

#include <array>
#include <optional>
#include <string>

namespace {

using Type = PublicConstTypes::TRAINING_ITEM_TYPE;
using ExType = PublicConstTypes::TRAINGIN_ITEM_EXPEND_TYPE;

// The fields of one record, every number already read.
struct Record {
    // Views into the caller's text, valid only as long as it is.
    std::array<std::string_view, TrainingItemTable::kFieldCount> text;
    // Text fields keep 0 here, so one index serves both arrays.
    std::array<std::int32_t, TrainingItemTable::kFieldCount> number{};
};

// Fields 1, 2 and 14 hold the name, the icon and the unlock description.
bool IsNumberField(std::size_t _index) {
    return _index != 1 && _index != 2 && _index != 14;
}

// Strips CR and LF at both ends only; spaces and inner line breaks stay. Without it a name beside
// a line break would differ from the same name elsewhere and fail Mismatch.
std::string_view TrimmedText(std::string_view _strText) {
    while (!_strText.empty() && (_strText.front() == '\r' || _strText.front() == '\n')) {
        _strText.remove_prefix(1);
    }
    while (!_strText.empty() && (_strText.back() == '\r' || _strText.back() == '\n')) {
        _strText.remove_suffix(1);
    }
    return _strText;
}

// The record's fields; none (logged) when it has too few or a number field holds no number.
std::optional<Record> ReadRecord(std::string_view _strPiece, std::size_t _r) {
    const std::vector<std::string_view> fields =
        PublicLib::StringSplitHelper::SplitKeepingEmpty(_strPiece, '\t');
    // Fields past the fifteenth are ignored; with fewer, the loop below would index past the end.
    if (fields.size() < TrainingItemTable::kFieldCount) {
        engine::Log::Error("训练配置字段不足{}:{}", _r, fields.size());
        return std::nullopt;
    }
    Record record;
    for (std::size_t i = 0; i < TrainingItemTable::kFieldCount; ++i) {
        record.text[i] = TrimmedText(fields[i]);
        if (IsNumberField(i) &&
            PublicLib::ParseDecimalInt32(fields[i], record.number[i]) != PublicLib::IntParseError::None) {
            engine::Log::Error("训练配置数值错误{}:字段{}", _r, i);
            return std::nullopt;
        }
    }
    return record;
}

TrainingItemAttributes LevelOf(const Record& _kRecord) {
    TrainingItemAttributes level;
    level.TrainingItemLV = _kRecord.number[5];
    level.trainingItemExType = static_cast<ExType>(_kRecord.number[6]);
    level.TrainingItem_Expend = _kRecord.number[7];
    // Three gains, each a type followed by its value: fields 8 and 9, 10 and 11, 12 and 13.
    for (std::size_t field = 8; field <= 12; field += 2) {
        TrainingItemType_Value gain;
        gain.TrainingItemType = static_cast<Type>(_kRecord.number[field]);
        gain.TrainingItem_LvUp_Value = _kRecord.number[field + 1];
        level.trainingItemType_ValueList.push_back(gain);
    }
    return level;
}

std::shared_ptr<TrainingItemUintBase> ItemOf(const Record& _kRecord) {
    auto item = std::make_shared<TrainingItemUintBase>();
    item->TrainingItemId = _kRecord.number[0];
    item->TrainingItemName = std::string(_kRecord.text[1]);
    item->TrainingItemIconName = std::string(_kRecord.text[2]);
    item->ItemUnlockRequirement.pass_CharpterId = _kRecord.number[3];
    item->ItemUnlockRequirement.pass_level = _kRecord.number[4];
    item->ItemUnlockRequirement.TrainingItemUnlockDesribe = std::string(_kRecord.text[14]);
    return item;
}

// The message of the first field that differs from the item's, or null when the record fits the item.
const char* Mismatch(const TrainingItemUintBase& _kItem, const Record& _kRecord) {
    // The unlock description is not compared: the first record's wording stays, whatever later
    // ones say.
    if (_kItem.TrainingItemName != _kRecord.text[1]) {
        return "训练名称与id不对应";
    }
    if (_kItem.TrainingItemIconName != _kRecord.text[2]) {
        return "训练图片与id不对应";
    }
    if (_kItem.ItemUnlockRequirement.pass_CharpterId != _kRecord.number[3]) {
        return "训练解锁章节id与id不对应";
    }
    if (_kItem.ItemUnlockRequirement.pass_level != _kRecord.number[4]) {
        return "训练解锁关卡与id不对应";
    }
    return nullptr;
}

}  // namespace

namespace TrainingItemTable {

std::vector<std::shared_ptr<TrainingItemUintBase>> Parse(std::string_view _strTable) {
    std::vector<std::shared_ptr<TrainingItemUintBase>> items;
    std::vector<std::string_view> pieces = PublicLib::StringSplitHelper::SplitKeepingEmpty(_strTable, '$');
    if (!pieces.empty()) {
        // A record counts only once its '$' follows: "A$B$" plus a line break splits into A, B and
        // the break, and the break is dropped.
        pieces.pop_back();  // the text after the last '$'
    }
    for (std::size_t r = 0; r < pieces.size(); ++r) {
        const std::optional<Record> record = ReadRecord(pieces[r], r);
        if (!record) {
            continue;
        }
        std::shared_ptr<TrainingItemUintBase> item;
        // Searching all items by id lets the records of one item stand apart in the table.
        for (const auto& known : items) {
            if (known->TrainingItemId == record->number[0]) {
                item = known;
                break;
            }
        }
        if (!item) {
            item = ItemOf(*record);
            item->trainingItemAttributeList.push_back(LevelOf(*record));
            items.push_back(std::move(item));
            continue;
        }
        // A mismatch costs only this level; the item keeps the ones it already has.
        if (const char* mismatch = Mismatch(*item, *record)) {
            engine::Log::Error("{}{}", mismatch, r);
            continue;
        }
        // Levels stay in table order; the level number in field 5 is not used to sort them.
        item->trainingItemAttributeList.push_back(LevelOf(*record));
    }
    return items;
}

}  // namespace TrainingItemTable
