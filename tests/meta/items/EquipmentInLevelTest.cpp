// The inventory in the game as it runs: it lives on the kept managers, so in chapter 0 the character's
// attack follows what is equipped, and the level's prizes of fragments and equipment are paid into it.
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/drops/LevelDropRecords.h"
#include "game/combat/drops/LevelItemDropsManager.h"
#include "meta/items/ItemLogic.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

namespace {

// These ids name rows of the shipped tables, since the booted game makes its own ItemLogic, while
// the small tables in ItemFixture.h use ids such as 101 and 201. The tests here stop working if
// the shipped rows are renumbered.
constexpr std::int32_t kStarBlade = 1012;
constexpr std::int32_t kLeatherHelmetChip = 2001;
constexpr std::int32_t kLeatherHelmet = 1001;

class EquipmentInLevel : public save_file_test::SaveDirFixture {
protected:
    // Declared before the runtime, so the clock is built first and outlives it on destruction.
    engine::FakeWallClock clock_{engine::DateTime::FromCivil({2026, 12, 28, 10, 0, 0, 0})};
    engine::HeadlessRuntime rt_{1.0 / 60.0, 7};
};

TEST_F(EquipmentInLevel, shouldRaiseTheCharactersAttackByTheEquippedTotalsInAChapter) {
    // A fatal assertion inside the boot helper only leaves the helper. The wrapper ends the test
    // as well, before the pointers below are used.
    ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(rt_));
    ItemLogic* items = ItemLogic::Instance;
    RoleBodyShellMain* hero = CurrentCharacter();
    ASSERT_NE(items, nullptr) << "kept from the lobby";
    ASSERT_NE(hero, nullptr);
    // Both values are taken before anything is added, so the checks below compare differences and
    // hold whatever the character's own stats are.
    const float attack = hero->MCATK();
    const float defence = hero->MCDEF();
    const auto blade = items->AddSingleEquipment(kStarBlade);
    ASSERT_NE(blade, nullptr);
    EXPECT_FLOAT_EQ(hero->MCATK(), attack) << "owned is not worn";
    ASSERT_TRUE(
        items->ChangeEquipmentEquiped(E_EQUIPMENT_TYPE::E_EQUIPMENT_TYPE_NEAR_WEAPON, blade->ulSID(), true));
    // The piece's stats are rolled within a range, so only a lower bound is fixed. It also keeps
    // the next comparison from passing on a bonus of zero.
    EXPECT_GE(blade->AttackTotal(), 55);
    EXPECT_FLOAT_EQ(hero->MCATK(), attack + static_cast<float>(blade->AttackTotal()));
    EXPECT_FLOAT_EQ(hero->MCDEF(), defence + static_cast<float>(blade->DefenceTotal()));
    // Serial id 0 stands for no item, so this empties the slot and the attack must fall back to
    // the first reading.
    ASSERT_TRUE(items->ChangeEquipmentEquiped(E_EQUIPMENT_TYPE::E_EQUIPMENT_TYPE_NEAR_WEAPON, 0, true));
    EXPECT_FLOAT_EQ(hero->MCATK(), attack);
}

TEST_F(EquipmentInLevel, shouldPayWonFragmentsAndEquipmentIntoTheInventory) {
    ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(rt_));
    LevelItemDropsManager* drops = LevelItemDropsManager::KInstance;
    ASSERT_NE(drops, nullptr);
    auto prize = [](std::int32_t id, DROPITEM_PROP_TYPE type, std::int32_t num) {
        auto p = std::make_shared<DropItemInBlindBox>();
        p->dropItemId = id;
        p->dropItemPropType = type;
        p->dropItemNum = num;
        return p;
    };
    // The won list is filled by hand in place of playing the level, so only the payment step is
    // under test.
    drops->PlayerGetDropBases = {prize(kLeatherHelmetChip, DROPITEM_PROP_TYPE::D_TYPE_EQ_TATTER, 3),
                                 prize(kLeatherHelmet, DROPITEM_PROP_TYPE::D_TYPE_EQUIP, 2)};
    drops->AddDropItemToOutsideBagPack();
    const ItemLogic& items = *ItemLogic::Instance;
    EXPECT_EQ(items.GetItemNum(kLeatherHelmetChip), 3);
    EXPECT_EQ(items.GetItemNum(kLeatherHelmet), 1) << "one piece whatever the count";
}

}  // namespace
