/*
 * Exercises the item package by putting hand-made stacks straight into its public list, calling
 * one package method and comparing the result with what the list then holds. Entries are found by
 * ini id, which several stacks may share, or by serial id, which names one stack. A fake wall
 * clock and a fixed random seed make the time stamps and generated ids predictable.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/data/save/cItemPackage.h"
#include "core/foundation/util/RandomEx.h"
#include "engine/core/DateTime.h"

namespace {

class ItemPackageTest : public ::testing::Test {
protected:
    // Skips AddItemNum so that the test picks the serial id. The returned pointer shares the
    // listed object, so later changes show through it.
    std::shared_ptr<cSingleItemUnit> Add(std::int32_t iniId, std::int32_t count, std::uint64_t sid) {
        auto item = cSingleItemUnit::GenerateSingleItemUnit(iniId, sid, count, "", "5");
        pack_.kItemsInPackage->push_back(item);
        return item;
    }

    // Declared before the package, so it is built first and destroyed last.
    engine::FakeWallClock clock_;
    cItemPackage pack_;
};

TEST_F(ItemPackageTest, shouldTakeFromTheFirstStackFirstAndRemoveEmptiedStacks) {
    Add(7, 2, 1);
    Add(9, 1, 2);
    Add(7, 3, 3);
    EXPECT_EQ(pack_.GetItemCountsByIniID(7), 5);
    // Takes both units of serial 1, which empties and leaves the list, then one of serial 3: 3 - 1
    // = 2.
    EXPECT_TRUE(pack_.SubItemNum(7, 3));
    EXPECT_FALSE(pack_.FindItemBySID(1));
    EXPECT_EQ(pack_.FindItemBySID(3)->iOverlapNum, 2);

    EXPECT_FALSE(pack_.SubItemNum(7, 3));  // one more than owned
    // A refused take changes nothing, not even the stacks it could have emptied.
    EXPECT_EQ(pack_.GetItemCountsByIniID(7), 2);
    // Zero is refused here, while SubItemNumBySID accepts it.
    EXPECT_FALSE(pack_.SubItemNum(7, 0));
    EXPECT_TRUE(pack_.SubItemNum(7, 2));  // exactly the total
    EXPECT_FALSE(pack_.FindFirstItemByIniID(7));
    EXPECT_EQ(pack_.kItemsInPackage->size(), 1u);
}

TEST_F(ItemPackageTest, shouldTakeFromOneEntryBySerialId) {
    struct Case {
        std::int32_t take;
        bool ok;
        std::int32_t left;  // -1: entry removed
    };
    // Each case starts from a stack of 3: taking 2 leaves 1, taking 3 removes the entry, and 4 or
    // -1 is refused with the stack untouched.
    const Case cases[] = {{2, true, 1}, {3, true, -1}, {4, false, 3}, {-1, false, 3}, {0, true, 3}};
    for (const Case& c : cases) {
        cItemPackage pack;
        pack.kItemsInPackage->push_back(cSingleItemUnit::GenerateSingleItemUnit(7, 42, 3, "", "1"));
        EXPECT_EQ(pack.SubItemNumBySID(42, c.take), c.ok) << c.take;
        const auto item = pack.FindItemBySID(42);
        EXPECT_EQ(item ? item->iOverlapNum : -1, c.left) << c.take;
    }
    EXPECT_FALSE(pack_.SubItemNumBySID(42, 1));
}

TEST_F(ItemPackageTest, shouldStackOntoTheFirstEntryOrAddSingleEquipmentEntries) {
    const auto first = Add(7, 2, 1);
    Add(7, 1, 2);
    // Stacking adds to the first match, 2 + 4 = 6, and returns that same object.
    const auto stacked = pack_.AddItemNum(7, 4, true);
    ASSERT_TRUE(stacked);
    ASSERT_EQ(stacked->size(), 1u);
    EXPECT_EQ(stacked->at(0), first);
    EXPECT_EQ(first->iOverlapNum, 6);
    EXPECT_EQ(first->kRedPointTimeStamp, "5");  // an existing stack keeps its badge

    // Without stacking, a count of 3 makes three entries of one unit, each with its own serial id
    // and a lit badge.
    const auto equipment = pack_.AddItemNum(20, 3, false);
    ASSERT_EQ(equipment->size(), 3u);
    std::set<std::uint64_t> ids;
    for (const auto& e : *equipment) {
        EXPECT_EQ(e->iOverlapNum, 1);
        EXPECT_TRUE(e->IfContainRedPointEffect());
        ids.insert(e->ulSID);
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_FALSE(pack_.AddItemNum(20, 0, false));
}

TEST_F(ItemPackageTest, shouldDrawSerialIdsThatNoHeldItemHas) {
    PublicLib::RandomEx::RefreshRandomSeed(12345);
    // Learns the first two draws of the seed; reseeding then replays them. With the first already
    // held, the generator has to go on to the second.
    const auto firstDraw = static_cast<std::uint64_t>(PublicLib::RandomEx::RandomInt64());
    const auto secondDraw = static_cast<std::uint64_t>(PublicLib::RandomEx::RandomInt64());
    ASSERT_NE(firstDraw, secondDraw);
    PublicLib::RandomEx::RefreshRandomSeed(12345);
    Add(1, 1, firstDraw);
    EXPECT_EQ(pack_.GenerateULSID(), secondDraw);
    PublicLib::RandomEx::RefreshRandomSeed(0);
}

TEST_F(ItemPackageTest, shouldCopyEveryNonEmptyEntryAndTurnOnAnEmptyBadge) {
    pack_.kCreateTime = 99;
    pack_.ulSIDEquipedNearWeapon = 1;
    pack_.ulSIDEquipedHelmet = 2;
    pack_.ulSIDEquipedCloth = 3;
    Add(7, 2, 1);
    // The null entry must be skipped, so three listed entries give two copies.
    pack_.kItemsInPackage->push_back(nullptr);
    pack_.kItemsInPackage->push_back(cSingleItemUnit::GenerateSingleItemUnit(8, 2, 1, "10$20$30$1", "x"));
    pack_.kItemsInPackage->back()->kRedPointTimeStamp.clear();

    const auto copy = pack_.CopySelf();
    ASSERT_EQ(copy->kItemsInPackage->size(), 2u);
    EXPECT_EQ(copy->kCreateTime, 99);
    // Each id gets its own decimal digit, 1 + 20 + 300, so swapped fields would show.
    EXPECT_EQ(copy->ulSIDEquipedNearWeapon + copy->ulSIDEquipedHelmet * 10 + copy->ulSIDEquipedCloth * 100,
              321u);
    EXPECT_EQ(copy->kItemsInPackage->at(1)->kStrContents, "10$20$30$1");
    EXPECT_EQ(copy->kItemsInPackage->at(1)->kRedPointTimeStamp,
              "[RP]" + std::to_string(engine::WallClock::Current().UtcNow().Ticks()));
    // Copied entries are new objects, so the original stays at 2.
    copy->kItemsInPackage->at(0)->iOverlapNum = 50;
    EXPECT_EQ(pack_.FindItemBySID(1)->iOverlapNum, 2);
}

TEST_F(ItemPackageTest, shouldKeepTheTicksWhenTheBadgeIsCleared) {
    const auto item = cSingleItemUnit::GenerateSingleItemUnit(7, 1, 1, "", "");
    EXPECT_TRUE(item->IfContainRedPointEffect());
    item->kRedPointTimeStamp = "[RP]123[RP]";
    item->ClearRedPointEffect();
    EXPECT_EQ(item->kRedPointTimeStamp, "123");
    EXPECT_FALSE(item->IfContainRedPointEffect());
    item->OpenRedPointEffect();
    EXPECT_TRUE(item->IfContainRedPointEffect());
}

TEST_F(ItemPackageTest, shouldDeleteByIdentityOnly) {
    const auto held = Add(7, 1, 1);
    const auto lookalike = cSingleItemUnit::GenerateSingleItemUnit(7, 1, 1, "", "5");
    // Same ini id, serial id and count, but another object.
    EXPECT_FALSE(pack_.DelSingleItem(lookalike));
    EXPECT_FALSE(pack_.DelSingleItem(nullptr));
    EXPECT_TRUE(pack_.DeleteSingleItemBySID(1));
    EXPECT_FALSE(pack_.DeleteSingleItemBySID(1));
}

TEST_F(ItemPackageTest, shouldMakeTheListWhenMissing) {
    pack_.kItemsInPackage.reset();
    EXPECT_EQ(pack_.GetItemCountsByIniID(7), 0);
    EXPECT_FALSE(pack_.SubItemNum(7, 1));
    pack_.FixMyList();
    ASSERT_TRUE(pack_.kItemsInPackage);
    pack_.RefreshCreateTime();
    // The creation time uses local time, unlike the badge, which uses UTC.
    EXPECT_EQ(pack_.kCreateTime, engine::WallClock::Current().Now().Ticks());
}

}  // namespace
