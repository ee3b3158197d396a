// The item tables: the row format, what a bad row costs (only itself), and the lookups' defaults.
#include "tests/meta/items/ItemFixture.h"

#include <limits>

namespace {

using namespace item_test;

// Base of the table tests. The tables are read when MakeLogic switches the object on, so no save
// is loaded here, and the results are judged by the catalogue and by the captured log lines.
class ItemTables : public ItemFixture {
protected:
    // The log lines of `level` holding `fragment`.
    std::size_t Lines(engine::LogLevel level, std::string_view fragment) const {
        std::size_t n = 0;
        for (const auto& line : log_.Lines()) {
            // The comparison gives 0 or 1, so each matching line adds one to the count.
            n += line.level == level && line.text.find(fragment) != std::string::npos;
        }
        return n;
    }
    // The ids come back in catalogue order, so comparing the whole list catches a lost row, an
    // extra row and a changed order at once.
    static std::vector<std::int32_t> Ids(const ItemLogic& logic) {
        std::vector<std::int32_t> ids;
        for (const auto& row : logic.AllRows()) {
            ids.push_back(row->iIniID);
        }
        return ids;
    }
};

TEST_F(ItemTables, shouldReadBothTablesIntoOneCatalogueInTableOrderWithTheirFields) {
    ItemLogic* logic = MakeLogic(EquipmentTable(), ChipTable());
    EXPECT_EQ(Ids(*logic), (std::vector<std::int32_t>{101, 102, 103, 104, 201, 202, 203}));
    const auto helmet = logic->FindEquipmentIniByIniID(kHelmet);
    ASSERT_NE(helmet, nullptr);
    EXPECT_EQ(helmet->kItemName, "测试头盔");
    EXPECT_EQ(helmet->kEquipmentChildType, E_EQUIPMENT_TYPE::E_EQUIPMENT_TYPE_HELMET);
    EXPECT_EQ(helmet->kHPRange, PublicLib::Vector2Int32(30, 30));
    EXPECT_EQ(helmet->kLevelUpNeedCoinAndChip, (std::vector<PublicLib::Vector2Int32>{{100, 2}, {150, 3}}));
    EXPECT_EQ(helmet->kRank, E_EQUIPMENT_RANK::E_EQUIPMENT_RANK_GREEN);
    // Row 101 exists, but it came from the equipment table, so the fragment lookup must answer
    // null and not hand back a row of the other class.
    EXPECT_EQ(logic->FindEquipmentChipIniByIniID(kHelmet), nullptr) << "the class is the table's";
    EXPECT_TRUE(logic->IfItemEquipmentChip(kHelmetChip));
    EXPECT_TRUE(logic->IfItemOverlapable(kHelmetChip));
    EXPECT_FALSE(logic->IfItemOverlapable(kHelmet));
    EXPECT_EQ(logic->GetEquipmentChip_EquipmentID(kHelmetChip), kHelmet);
    EXPECT_EQ(logic->GetEquipmentChipEquipmentID(kHelmetChip), kHelmet);
    EXPECT_EQ(logic->GetEquipment_ChipIniID(kHelmet), kHelmetChip);
    EXPECT_EQ(logic->GetEquipmentChipRank(kBladeChip), E_EQUIPMENT_RANK::E_EQUIPMENT_RANK_BLUE);
    // True with no fragments owned and no save loaded: the answer concerns the row and not whether
    // the player has enough.
    EXPECT_TRUE(logic->IfEquipmentChipCouldCombine2Equipment(kHelmetChip));
    EXPECT_EQ(logic->GetAllItemIniByType(E_ITEM_TYPE::E_ITEM_TYPE_CHIP).size(), 3u);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error) + log_.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(ItemTables, shouldAnswerTheDefaultsForUnknownIdsAndKinds) {
    ItemLogic* logic = MakeLogic(EquipmentTable(), ChipTable());
    // The need given for an id that is no fragment. Being the largest value, it keeps a comparison
    // with the number owned from passing by accident, which a default of 0 would allow.
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(logic->FindItemIniByIniID(999), nullptr);
    EXPECT_EQ(logic->GetSellOutPrice(999), -1);
    EXPECT_EQ(logic->GetEquipment_ChipIniID(kHelmetChip), -1);
    EXPECT_EQ(logic->GetEquipmentChip_EquipmentID(kHelmet), -1);
    EXPECT_EQ(logic->GetEquipmentChipRank(999), E_EQUIPMENT_RANK::E_EQUIPMENT_RANK_INVALID);
    EXPECT_EQ(logic->GetEquipmentChipCombine2EquipmentNeedsNum(kHelmet), kMost);
    EXPECT_EQ(logic->GetEquipmentChipCombine2EquipmentNeedsNum(999), kMost);
    // A price of 0 loads, and the item cannot be sold.
    EXPECT_FALSE(logic->IfCouldSellOutItem(kCloth));
    // The price 0 of a known item stays apart from the -1 of an unknown id, though neither can be
    // sold.
    EXPECT_EQ(logic->GetSellOutPrice(kCloth), 0);
    EXPECT_TRUE(logic->IfCouldSellOutItem(kHelmet));
    EXPECT_FALSE(ItemLogic::IfCouldSellOutItem(nullptr));
}

TEST_F(ItemTables, shouldIgnoreLineBreaksBetweenAndInsideRecords) {
    std::string text = EquipmentTable();
    // Two characters go in after each separator, so the search goes on at + 3, just past them.
    for (std::size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + 3)) {
        text.insert(at + 1, "\r\n");
    }
    // size() counts bytes and not characters, which is what replace needs to cover the whole UTF-8
    // name. The breaks inside it must vanish without leaving a gap.
    text.replace(text.find("测试头盔"), std::string("测试头盔").size(), "测试\n头\r盔");
    ItemLogic* logic = MakeLogic(text, ChipTable());
    EXPECT_EQ(Ids(*logic), (std::vector<std::int32_t>{101, 102, 103, 104, 201, 202, 203}));
    EXPECT_EQ(logic->FindItemIniByIniID(kHelmet)->kItemName, "测试头盔");
}

TEST_F(ItemTables, shouldWarnOnceForATrailingSeparatorAndLoseNoRow) {
    // The first text has a line break after its last separator and the second has none. Breaks are
    // ignored, so both end in one empty record, which earns a warning and not an error.
    ItemLogic* logic = MakeLogic(EquipmentTable() + "$\n", ChipTable() + "$");
    EXPECT_EQ(Ids(*logic).size(), 7u);
    EXPECT_EQ(Lines(engine::LogLevel::Warning, "ParseEquipmentTxt 2"), 1u);
    EXPECT_EQ(Lines(engine::LogLevel::Warning, "ParseEquipmentChipTxt 2 空行"), 1u);
}

// One change to a row that is otherwise good, so each case shows a single reason for refusal.
struct BadRow {
    const char* name;
    std::size_t field;  // 0-based field of the helmet row to change
    const char* value;  // nullptr: drop the field
};

class BadEquipmentRow : public ItemTables, public ::testing::WithParamInterface<BadRow> {};

TEST_P(BadEquipmentRow, shouldDropOnlyThatRowWithItsMessage) {
    // A good row of 19 fields, six common and thirteen of the equipment's own. Its id 105 is not
    // used in the fixture's tables, so a clash of ids cannot be the reason it is dropped.
    std::vector<std::string> fields{"105", "1",     "Icon_X", "坏头盔", "坏", "1", "201",   "5",  "1", "0:0",
                                    "4:4", "30:30", "5",      "1",      "2",  "3", "100:2", "无", "2"};
    if (GetParam().value) {
        fields[GetParam().field] = GetParam().value;
    } else {
        fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(GetParam().field));
    }
    // The bad row stands first, so a reader that gave up at it would lose the four good rows
    // behind it and fail the id list below.
    ItemLogic* logic = MakeLogic(Row(fields) + "$" + EquipmentTable(), ChipTable());
    EXPECT_EQ(logic->FindItemIniByIniID(105), nullptr);
    EXPECT_EQ(Ids(*logic), (std::vector<std::int32_t>{101, 102, 103, 104, 201, 202, 203}));
    EXPECT_EQ(Lines(engine::LogLevel::Error, "ParseEquipmentTxt 4:105"), 1u);
}

// Field 18 is the rank and also the last field, so dropping it leaves twelve own fields. The bar
// at the end of the cost list leaves an empty entry, and that alone costs the row. Field 17 needs
// some text, as the good rows have.
const BadRow kBadRows[] = {
    {"twelveOwnFields", 18, nullptr},
    {"rangeWithDash", 9, "0-3"},
    {"slotFour", 8, "4"},
    {"rankZero", 18, "0"},
    {"rankTen", 18, "10"},
    {"costListTrailingBar", 16, "100:2|"},
    {"emptySpecialAttribution", 17, ""},
    {"levelNotANumber", 12, "五"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadEquipmentRow, ::testing::ValuesIn(kBadRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Ids are shared by both tables. The equipment table is read first, so its row 101 wins even
// though the clashing fragment row opens its own table.
TEST_F(ItemTables, shouldKeepTheFirstRowOfAnIdOverBothTables) {
    const std::string clash = Row({"101", "2", "Icon_Z", "冒名碎片", "重复的编号", "1", "101", "1", "1"});
    ItemLogic* logic = MakeLogic(EquipmentTable(), clash + "$" + ChipTable());
    EXPECT_EQ(Lines(engine::LogLevel::Error, "ParseEquipmentChipTxt 5:101"), 1u);
    EXPECT_NE(logic->FindEquipmentIniByIniID(kHelmet), nullptr) << "the equipment row stays";
}

TEST_F(ItemTables, shouldTakeTheRestAfterTheSixthFieldEvenWhereTheRowRepeatsItsCommonFields) {
    // The fragment's own fields spell the same six texts again: taking the rest by removing the common
    // text would leave nothing; splitting once reads 7, 2, 3.
    const std::string common = Row({"7", "2", "3", "N", "D", "1"}) + "\t";
    // The doubled text has more fields than a fragment row needs. The three after the sixth are
    // used, and the extra ones behind them do not cost the row.
    ItemLogic* logic = MakeLogic(EquipmentTable(), common + common);
    const auto chip = logic->FindEquipmentChipIniByIniID(7);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->iEquipmentID, 7);
    EXPECT_EQ(chip->iEquipmentCombineNeedChipNum, 2);
    EXPECT_EQ(chip->kRank, E_EQUIPMENT_RANK::E_EQUIPMENT_RANK_BLUE);
}

// A row that ends after the common fields has nothing for the fragment's own part. It must be
// dropped with its message, not kept with default values, and the seven good rows must remain.
TEST_F(ItemTables, shouldDropARowOfTheSixCommonFieldsAlone) {
    ItemLogic* logic =
        MakeLogic(EquipmentTable(), Row({"9", "2", "Icon", "N", "D", "1"}) + "$" + ChipTable());
    EXPECT_EQ(logic->FindItemIniByIniID(9), nullptr);
    EXPECT_EQ(Lines(engine::LogLevel::Error, "ParseEquipmentChipTxt 4:9"), 1u);
    EXPECT_EQ(Ids(*logic).size(), 7u);
}

TEST_F(ItemTables, shouldLogOneErrorForAMissingOrEmptyTable) {
    // Built by hand, because MakeLogic sets both tables and here the equipment table has to stay
    // unset.
    auto* object = engine::GameObject::Create("ItemLogic");
    // Kept switched off until the field is set, since the tables are read on activation.
    object->SetActive(false);
    auto* logic = object->AddComponent<ItemLogic>();
    // Holds only line breaks, which are ignored, so the text counts as empty though its length is
    // not zero.
    logic->kMyEquipmentChipIniTxt = Text("Chips", "\r\n");
    object->SetActive(true);
    EXPECT_TRUE(logic->AllRows().empty());
    EXPECT_EQ(Lines(engine::LogLevel::Error, "ParseEquipmentTxt 空~！"), 1u);
    EXPECT_EQ(Lines(engine::LogLevel::Error, "ParseEquipmentChipTxt 0"), 1u);
}

}  // namespace
