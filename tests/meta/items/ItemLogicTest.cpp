// The inventory's rules on a small pair of tables: selling, combining, levelling up within the cost
// list, dismantling and its refund, the three slots, and the cases where an item leaves its slot.
#include "tests/meta/items/ItemFixture.h"

namespace {

using namespace item_test;
using Slot = E_EQUIPMENT_TYPE;

// Base of the tests that need an open inventory: the small tables, a loaded new save and 1000
// gold. The gold amounts expected below are all counted from that 1000, and the recorded
// announcements start empty, so each test sees just what it causes.
class Inventory : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        // LoadWith asserts inside a helper, so the wrapper marks SetUp itself as failed.
        // GoogleTest then skips the test body, which would otherwise use a missing package.
        ASSERT_NO_FATAL_FAILURE(LoadWith(1000));
    }
};

// Uses ItemFixture directly, because the SetUp of Inventory would already have loaded the save.
// Before the load, additions answer empty, null or false and the totals are 0.
TEST_F(ItemFixture, shouldRefuseEverythingBeforeTheSaveHasLoaded) {
    logic_ = MakeLogic(EquipmentTable(), ChipTable());
    ASSERT_FALSE(save_->LoadFinished());
    EXPECT_TRUE(logic_->AddItem(kHelmetChip, 3).empty());
    EXPECT_EQ(logic_->AddSingleEquipment(kHelmet), nullptr);
    EXPECT_FALSE(logic_->AddEquipmentChipNum(kHelmetChip, 3));
    EXPECT_EQ(logic_->GetItemNum(kHelmetChip), 0);
    EXPECT_FALSE(logic_->ChangeEquipmentEquiped(Slot::E_EQUIPMENT_TYPE_HELMET, 0, false));
    EXPECT_TRUE(logic_->GetAllItemSaveDataInShowPackage().empty());
    EXPECT_EQ(logic_->TotalEquipedAttack(), 0);
    // The same ItemLogic goes on working after the load. It need not be made again, though it was
    // created before there was a save.
    save_->LoadGameSaveData();
    EXPECT_TRUE(logic_->AddEquipmentChipNum(kHelmetChip, 3)) << "open once it has loaded";
}

// One sale of helmet fragments at price 10. The last field is the gold held afterwards and not the
// gain, so a refused sale shows 1000.
struct SaleCase {
    const char* name;
    std::int32_t owned;
    std::int32_t sell;
    bool sold;
    std::int32_t left;  // 0: the stack is gone
    std::int32_t gold;
};

class FragmentSale : public Inventory, public ::testing::WithParamInterface<SaleCase> {};

TEST_P(FragmentSale, shouldPayThePricePerUnitOrChangeNothing) {
    const SaleCase& c = GetParam();
    logic_->AddItem(kHelmetChip, c.owned);
    // The serial id is read before the sale, because a stack sold whole can no longer be found by
    // its item id.
    const std::uint64_t stack = ChipStack(kHelmetChip);
    EXPECT_EQ(logic_->SellOutItem(stack, c.sell, true), c.sold);
    EXPECT_EQ(logic_->GetItemNum(kHelmetChip), c.left);
    // A stack that reaches zero must leave the package and not stay as an empty entry, while a
    // part sale keeps the same serial id.
    EXPECT_EQ(logic_->FindItemSaveDataBySID(stack) != nullptr, c.left > 0);
    EXPECT_EQ(Gold(), c.gold);
    EXPECT_EQ(sold_.size(), c.sold ? 1u : 0u);
}

// Selling 2 of 3 pays 2 * 10, giving 1020 with one left. Asking for 4 of 3 sells nothing at all
// and does not fall back to the 3 held.
const SaleCase kSales[] = {
    {"wholeStack", 3, 3, true, 0, 1030},    {"part", 3, 2, true, 1, 1020},
    {"moreThanHeld", 3, 4, false, 3, 1000}, {"nothing", 3, 0, false, 3, 1000},
    {"negative", 3, -1, false, 3, 1000},
};

// GoogleTest puts these names into the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FragmentSale, ::testing::ValuesIn(kSales),
                         [](const auto& info) { return std::string(info.param.name); });

// The cloth has price 0, which means it cannot be sold, not that it goes for nothing. The piece
// must still be there after the refusal.
TEST_F(Inventory, shouldNotSellAnItemWithoutAPrice) {
    const std::uint64_t cloth = NewEquipment(kCloth);
    EXPECT_FALSE(logic_->SellOutItem(cloth, 1, true));
    EXPECT_NE(logic_->FindEquipmentRunningInfoBySID(cloth), nullptr);
    EXPECT_EQ(Gold(), 1000);
}

TEST_F(Inventory, shouldCombineTheExactNeedIntoOneNewBadgedEquipment) {
    logic_->AddItem(kClothChip, 4);
    // Clears whatever adding the fragments announced, so the one badge event counted below belongs
    // to the combination.
    Forget();
    ItemLogic::ViewPtr made;
    ASSERT_TRUE(logic_->CombineEquipmentChip2Equipment(kClothChip, made, true));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(logic_->GetItemNum(kClothChip), 0);
    EXPECT_EQ(logic_->FindFirstItemUnit(kClothChip), nullptr) << "no empty stack is left";
    EXPECT_EQ(made->CurrentLevel(), 1);
    // The cloth's defence range is 7:7, so the roll can only give 7, and a level-one piece adds no
    // growth.
    EXPECT_EQ(made->DefenceTotal(), 7);
    EXPECT_TRUE(logic_->IfItemWithRedPoint(made->ulSID()));
    EXPECT_EQ(equipBadges_, 1);
}

// One fragment below the need of 4. The refusal must leave the fragments, the package and the
// output pointer as they were.
TEST_F(Inventory, shouldNotCombineShortOfTheNeed) {
    logic_->AddItem(kClothChip, 3);
    ItemLogic::ViewPtr made;
    EXPECT_FALSE(logic_->CombineEquipmentChip2Equipment(kClothChip, made, true));
    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "CombineEquipmentChip2Equipment 2"));
    EXPECT_EQ(logic_->GetItemNum(kClothChip), 3);
    EXPECT_TRUE(logic_->FindEquipmentRunningInfoByIniID(kCloth).empty());
}

TEST_F(Inventory, shouldLevelUpWhileTheCostListLastsAndStopThereWithItsMessage) {
    const std::uint64_t helmet = NewEquipment(kHelmet);
    // The two steps cost 2 and 3 fragments, so 6 leaves one over. With 750 gold also left, the
    // third attempt meets the end of the cost list while some of both is still held.
    logic_->AddItem(kHelmetChip, 6);
    ASSERT_NO_FATAL_FAILURE(LevelUp(helmet, 2));
    const auto view = logic_->FindEquipmentRunningInfoBySID(helmet);
    EXPECT_EQ(view->CurrentLevel(), 3);
    // Growth counts the levels above the first: level 3 adds 3 HP twice to the rolled 30, giving
    // 36.
    EXPECT_EQ(view->HPTotal(), 30 + 2 * 3);
    EXPECT_EQ(Gold(), 1000 - 100 - 150);
    EXPECT_EQ(logic_->GetItemNum(kHelmetChip), 1);
    // The order is attack, HP, defence, level. HP stays 30 here though the total is 36, because
    // the text keeps the roll and the growth is worked out from the level. Saving the grown value
    // would count the growth twice.
    EXPECT_EQ(logic_->FindItemSaveDataBySID(helmet)->kStrContents, "0$30$4$3")
        << "the rolled stats and the level";
    EXPECT_FALSE(logic_->LevelUpEquipment(helmet, true)) << "max level 5, two cost entries";
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "LevelUpEquipment 3:" + std::to_string(helmet)));
    EXPECT_EQ(Gold(), 750);
}

TEST_F(Inventory, shouldRefuseALevelUpShortOfGoldOrFragmentsAndTakeNothing) {
    const std::uint64_t helmet = NewEquipment(kHelmet);
    logic_->AddItem(kHelmetChip, 1);
    EXPECT_FALSE(logic_->LevelUpEquipment(helmet, true)) << "two fragments needed";
    // The second fragment removes the first shortage, so with 99 gold against a cost of 100 the
    // gold alone decides the next refusal.
    logic_->AddItem(kHelmetChip, 1);
    Save().playerGoldsUnitData->playerGoldsNum = 99;
    EXPECT_FALSE(logic_->LevelUpEquipment(helmet, true)) << "100 gold needed";
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "LevelUpEquipment 4:" + std::to_string(helmet)));
    EXPECT_EQ(Gold(), 99);
    EXPECT_EQ(logic_->GetItemNum(kHelmetChip), 2);
    EXPECT_EQ(logic_->FindEquipmentRunningInfoBySID(helmet)->CurrentLevel(), 1);
}

// The blade's one step costs 40 gold and no fragments, so it reaches its maximum of 2 with none in
// the package.
TEST_F(Inventory, shouldStopAtTheMaximumLevel) {
    const std::uint64_t blade = NewEquipment(kBlade);
    ASSERT_NO_FATAL_FAILURE(LevelUp(blade, 1));
    EXPECT_TRUE(ItemLogic::IfEquipmentMaxLevel(logic_->FindEquipmentRunningInfoBySID(blade).get()));
    EXPECT_FALSE(logic_->LevelUpEquipment(blade, true));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "LevelUpEquipment 2:" + std::to_string(blade)));
}

// In both pairs x is gold and y is fragments. The first pair is everything put into the piece up
// to its level, the second is what a dismantle gives back.
struct RefundCase {
    const char* name;
    std::int32_t levelUps;
    PublicLib::Vector2Int32 invested;
    PublicLib::Vector2Int32 refund;
};

class HelmetDismantle : public Inventory, public ::testing::WithParamInterface<RefundCase> {};

TEST_P(HelmetDismantle, shouldReturnHalfTheInvestmentRoundedUp) {
    const RefundCase& c = GetParam();
    const std::uint64_t helmet = NewEquipment(kHelmet);
    // Five fragments cover exactly the two steps of the levelThree case. In the levelOne case they
    // stay in the stack, which shows that the refund is added to what is held.
    logic_->AddItem(kHelmetChip, 5);
    ASSERT_NO_FATAL_FAILURE(LevelUp(helmet, c.levelUps));
    // Read after the level-ups, so the later differences hold the refund alone.
    const std::int32_t gold = Gold();
    const std::int32_t chips = logic_->GetItemNum(kHelmetChip);
    // The fragments the piece is worth at level one count as invested: at level 3 that is 5 + 2 +
    // 3 = 10, with 100 + 150 = 250 gold.
    EXPECT_EQ(logic_->GetEquipmentCastChipsTotalUp2ThisLevel(helmet), c.invested);
    PublicLib::Vector2Int32 refund;
    // The quoted refund is asked for before the dismantle, while the piece still exists. The
    // amounts paid and announced must then match it.
    ASSERT_TRUE(logic_->GetEquipmentDismantleChipNum(helmet, refund));
    EXPECT_EQ(refund, c.refund);
    ASSERT_TRUE(logic_->DismantleEquipment(helmet, true));
    EXPECT_EQ(logic_->FindItemSaveDataBySID(helmet), nullptr);
    EXPECT_EQ(Gold(), gold + c.refund.x);
    EXPECT_EQ(logic_->GetItemNum(kHelmetChip), chips + c.refund.y);
    ASSERT_EQ(dismantled_.size(), 1u);
    EXPECT_EQ(dismantled_[0].kMoneyChip, glm::ivec2(c.refund.x, c.refund.y));
}

// Half of 5 fragments is 2.5, rounded up to 3. Half of (250, 10) is exactly (125, 5).
const RefundCase kRefunds[] = {
    {"levelOne", 0, {0, 5}, {0, 3}},
    {"levelThree", 2, {250, 10}, {125, 5}},
};

INSTANTIATE_TEST_SUITE_P(Cases, HelmetDismantle, ::testing::ValuesIn(kRefunds),
                         [](const auto& info) { return std::string(info.param.name); });

// The blade is worth no fragments and its step cost none, so the fragment half of the refund is 0.
// AddEquipmentChipNum answers false for 0, so a dismantle must not take such a refund for a failed
// payment.
TEST_F(Inventory, shouldPayTheGoldOfADismantleThatReturnsNoFragments) {
    const std::uint64_t blade = NewEquipment(kBlade);
    ASSERT_NO_FATAL_FAILURE(LevelUp(blade, 1));
    ASSERT_TRUE(logic_->DismantleEquipment(blade, true));
    EXPECT_EQ(logic_->FindItemSaveDataBySID(blade), nullptr);
    // The step took 40 gold and the dismantle gives back half of it, 20.
    EXPECT_EQ(Gold(), 1000 - 40 + 20);
    EXPECT_EQ(logic_->GetItemNum(kBladeChip), 0);
    EXPECT_EQ(dismantled_.size(), 1u);
}

// The orphan is worth 2 fragments but its fragment id 299 has no row, so the refund cannot be paid
// out. The refusal has to come before the piece is removed, or the player would lose it for
// nothing.
TEST_F(Inventory, shouldKeepAnEquipmentWhoseDismantleCannotPay) {
    const std::uint64_t orphan = NewEquipment(kOrphan);
    EXPECT_FALSE(logic_->DismantleEquipment(orphan, true)) << "its fragment id names no fragment";
    EXPECT_NE(logic_->FindEquipmentRunningInfoBySID(orphan), nullptr);
    EXPECT_TRUE(dismantled_.empty());
}

TEST_F(Inventory, shouldRefuseAPieceForAnotherSlotAndTheSameItemTwice) {
    const std::uint64_t helmet = NewEquipment(kHelmet);
    EXPECT_FALSE(logic_->ChangeEquipmentEquiped(Slot::E_EQUIPMENT_TYPE_CLOTH, helmet, true));
    EXPECT_TRUE(
        log_.Contains(engine::LogLevel::Error, "装备位置与装备对应的位置不匹配：" + std::to_string(helmet)));
    EXPECT_EQ(Package()->ulSIDEquipedCloth, 0u);
    EXPECT_TRUE(logic_->ChangeEquipmentEquiped(Slot::E_EQUIPMENT_TYPE_HELMET, helmet, true));
    // Wearing the piece already in the slot counts as a refusal, so callers get false and no
    // second announcement is sent.
    EXPECT_FALSE(logic_->ChangeEquipmentEquiped(Slot::E_EQUIPMENT_TYPE_HELMET, helmet, true));
    EXPECT_FALSE(logic_->ChangeEquipmentEquiped(Slot::E_EQUIPMENT_TYPE_HELMET, 12345, true));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "不存在装备：12345"));
    // Of the four attempts so far one succeeded. Refused changes must not announce anything.
    EXPECT_EQ(slotChanges_, 1);
    EXPECT_TRUE(logic_->ChangeEquipmentEquiped(Slot::E_EQUIPMENT_TYPE_HELMET, 0, true));
    EXPECT_EQ(logic_->GetCurrentEquipedRunningTimeInfo(Slot::E_EQUIPMENT_TYPE_HELMET), nullptr);
}

TEST_F(Inventory, shouldSumTheEquippedPiecesAndListOnlyTheOthers) {
    const std::uint64_t first = NewEquipment(kHelmet);
    const std::uint64_t second = NewEquipment(kHelmet);
    const std::uint64_t blade = NewEquipment(kBlade);
    ASSERT_TRUE(logic_->ChangeEquipmentEquiped(Slot::E_EQUIPMENT_TYPE_HELMET, first, false));
    ASSERT_TRUE(logic_->ChangeEquipmentEquiped(Slot::E_EQUIPMENT_TYPE_NEAR_WEAPON, blade, false));
    // The ranges of both rows have equal ends, so the sums are fixed: attack 12 from the blade, HP
    // 30 and defence 4 from the helmet.
    EXPECT_EQ(logic_->TotalEquipedAttack(), 12);
    EXPECT_EQ(logic_->TotalEquipedHP(), 30);
    EXPECT_EQ(logic_->TotalEquipedDefence(), 4);
    // The slot is still taken by the first helmet. Putting on another replaces it in one call,
    // with no need to empty the slot first.
    ASSERT_TRUE(logic_->ChangeEquipmentEquiped(Slot::E_EQUIPMENT_TYPE_HELMET, second, false));
    std::vector<std::uint64_t> listed;
    for (const auto& entry : logic_->GetAllItemSaveDataInShowPackage()) {
        listed.push_back(entry->ulSID);
    }
    EXPECT_EQ(listed, (std::vector<std::uint64_t>{first})) << "the replaced helmet is back in the list";
    const auto& worn = logic_->GetAllEquipedEquipment();
    ASSERT_EQ(worn.size(), 2u);
    // The helmet comes before the blade though it was put on last, so the list does not follow the
    // order of wearing.
    EXPECT_EQ(worn[0]->ulSID(), second);
    EXPECT_EQ(worn[1]->ulSID(), blade);
}

TEST_F(Inventory, shouldEmptyTheSlotOfAnEquippedItemSoldOrDismantled) {
    const std::uint64_t blade = NewEquipment(kBlade);
    const std::uint64_t helmet = NewEquipment(kHelmet);
    ASSERT_TRUE(logic_->ChangeEquipmentEquiped(Slot::E_EQUIPMENT_TYPE_NEAR_WEAPON, blade, false));
    ASSERT_TRUE(logic_->ChangeEquipmentEquiped(Slot::E_EQUIPMENT_TYPE_HELMET, helmet, false));
    // A worn piece may be sold. The slot keeps only a serial id, so it has to go back to 0 with
    // the sale, or it would name an item that is gone.
    ASSERT_TRUE(logic_->SellOutItem(blade, 1, true));
    EXPECT_EQ(Package()->ulSIDEquipedNearWeapon, 0u);
    ASSERT_TRUE(logic_->DismantleEquipment(helmet, true));
    EXPECT_EQ(Package()->ulSIDEquipedHelmet, 0u);
    EXPECT_EQ(logic_->TotalEquipedAttack() + logic_->TotalEquipedHP() + logic_->TotalEquipedDefence(), 0);
    // The blade sells for 20. The helmet is dismantled at level one, where no gold was invested,
    // so it returns fragments only.
    EXPECT_EQ(Gold(), 1020);
}

TEST_F(Inventory, shouldSwitchAFragmentBadgeOnEachTimeAnAdditionReachesTheNeed) {
    logic_->AddItem(kHelmetChip, 8);
    // Fragments of one id share a stack, so this pointer goes on showing the same entry through
    // the additions below.
    auto stack = logic_->FindFirstItemUnit(kHelmetChip);
    stack->ClearRedPointEffect();
    // The need is 10, so going from 8 to 12 reaches it. The next addition goes from 12 to 14 and
    // must light the badge again, although the need was already met before it.
    ASSERT_TRUE(logic_->AddEquipmentChipNum(kHelmetChip, 4));
    EXPECT_TRUE(stack->IfContainRedPointEffect());
    EXPECT_EQ(equipBadges_, 1);
    stack->ClearRedPointEffect();
    ASSERT_TRUE(logic_->AddEquipmentChipNum(kHelmetChip, 2));
    EXPECT_TRUE(stack->IfContainRedPointEffect());
    EXPECT_EQ(equipBadges_, 2);
    EXPECT_FALSE(logic_->AddEquipmentChipNum(kHelmet, 1)) << "not a fragment";
    EXPECT_FALSE(logic_->AddEquipmentChipNum(kHelmetChip, 0));
}

TEST_F(Inventory, shouldListNoEquipmentWhoseRunningTextDoesNotRead) {
    // The entry is put straight into the save, past AddItem, to stand for stored data that is
    // damaged. Its text has three numbers where attack, HP, defence and level are needed.
    Package()->kItemsInPackage->push_back(
        cSingleItemUnit::GenerateSingleItemUnit(kHelmet, 77, 1, "1$2$3", ""));
    // Drops earlier lines, because the number of errors is checked exactly.
    log_.Clear();
    // The views are rebuilt from the package, so an entry added by hand is considered only once
    // this has run.
    logic_->RefreshEquipmentRunningDicFromSaveData();
    EXPECT_EQ(logic_->FindEquipmentRunningInfoBySID(77), nullptr);
    EXPECT_TRUE(logic_->FindEquipmentRunningInfoByIniID(kHelmet).empty());
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 4u) << "parse, view, refresh-text and rebuild lines";
    EXPECT_TRUE(log_.Contains("ParseEquipmentStringRunningInfo 1：1$2$3"));
}

TEST_F(Inventory, shouldRollNewEquipmentWithinItsRangesAtLevelOne) {
    // Equipment does not stack: asking for 3 makes three entries, each with its own serial id, so
    // that each can be levelled and worn by itself.
    const auto entries = logic_->AddItem(kHelmet, 3);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_NE(entries[0]->ulSID, entries[1]->ulSID);
    for (const auto& entry : entries) {
        // The helmet's ranges are 0:0, 30:30 and 4:4, which leaves the roll no choice. The last
        // number is the starting level.
        EXPECT_EQ(entry->kStrContents, "0$30$4$1");
        EXPECT_TRUE(entry->IfContainRedPointEffect());
        EXPECT_NE(entry->ulSID, 0u);
    }
}

TEST_F(Inventory, shouldAddEveryRowOfAKindInBulk) {
    // Two of each row also brings the blade fragments to their need of 2, and still no badge event
    // is sent.
    logic_->AddAllTypeItem(2);
    EXPECT_EQ(logic_->FindEquipmentRunningInfoByIniID(kHelmet).size(), 2u);
    EXPECT_EQ(logic_->GetItemNum(kBladeChip), 2);
    EXPECT_EQ(equipBadges_, 0) << "bulk additions raise no badge";
}

}  // namespace
