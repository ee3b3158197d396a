// The chapter's weapon tables as authored: booted to chapter 0 on a fresh data directory, every id the
// tables name has a row, the default gun is a main weapon, and an offer, a pick and leaving the chapter
// go through the real bus.
#include "core/app/GameSceneManager.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/player/GameInsideWeaponManager.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// Boots chapter 0 for real, then checks the weapon manager's tables against each other and plays
// one offer, pick and exit on the same manager. The table checks look up every id one row gives to
// another row, and collect what all rows unlock so that an assistant weapon nobody unlocks is
// found. The second half needs the boot to have finished, since it starts from a list holding just
// the default gun.
class ChapterWeapons : public save_file_test::SaveDirFixture {};

TEST_F(ChapterWeapons, shouldCarryConsistentTablesAndForgetTheWeaponsInUseWhenTheChapterIsLeft) {
    // Opened before the boot, so that errors logged while the tables load are caught.
    engine::LogCapture log(false);
    engine::HeadlessRuntime rt(1.0 / 60.0, 11);
    ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(rt, {.bTestCourseHeld = false}));
    GameInsideWeaponManager* manager = GameInsideWeaponManager::KInstance;
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "玩家主武器配置初始化错误"));

    const auto& mains = manager->WeaponUnitsDic;
    const auto& pairs = manager->WeaponPairUnitDic;
    EXPECT_TRUE(mains.contains(manager->bDefaultSelectEnterGunId)) << "the default gun has a main row";
    // The map keeps one entry per id, so a repeated id makes it smaller than the authored list:
    // five rows with one repeat give four entries.
    EXPECT_EQ(mains.size(), manager->cWeaponUnits->size()) << "main ids are unique";
    EXPECT_EQ(pairs.size(), manager->cWeaponPairUnits->size()) << "assistant ids are unique";
    // Serves both tables. A row without an unlock group counts as one with an empty group and
    // passes.
    auto expectNamed = [&](const CWeaponUnit& unit) {
        EXPECT_FALSE(unit.weaponName.empty()) << unit.weaponId;
        EXPECT_FALSE(unit.weaponIconName.empty()) << unit.weaponId;
        EXPECT_FALSE(unit.weaponDescription.empty()) << unit.weaponId;
        EXPECT_GT(unit.weaponWeights, 0) << unit.weaponId;
        for (std::int32_t id : unit.UnlockWeapIdGroup.value_or(std::vector<std::int32_t>{})) {
            EXPECT_TRUE(pairs.contains(id))
                << unit.weaponId << " unlocks " << id << ", which is no assistant weapon";
        }
    };
    // Filled from both tables, because assistant weapons can unlock further ones.
    std::set<std::int32_t> unlocked;
    for (const auto& [id, unit] : mains) {
        expectNamed(*unit);
        EXPECT_FALSE(pairs.contains(id)) << id << " is both a main and an assistant weapon";
        for (std::int32_t next : unit->UnlockWeapIdGroup.value_or(std::vector<std::int32_t>{})) {
            unlocked.insert(next);
        }
    }
    for (const auto& [id, unit] : pairs) {
        expectNamed(*unit);
        for (std::int32_t next : unit->UnlockWeapIdGroup.value_or(std::vector<std::int32_t>{})) {
            unlocked.insert(next);
        }
        for (std::int32_t clash : unit->clashWeaponIdGroup.value_or(std::vector<std::int32_t>{})) {
            EXPECT_TRUE(pairs.contains(clash)) << id << " clashes with " << clash;
        }
        if (unit->canReplace) {
            const std::int32_t replaced = unit->beReplaceWeaponId;
            // The flag decides which table the replaced id must be in, so a main weapon's id fails
            // when the flag is off.
            EXPECT_TRUE(unit->replaceMainWeapon ? mains.contains(replaced) : pairs.contains(replaced))
                << id << " replaces " << replaced;
        }
    }
    // A pass of its own, because a row can be unlocked by one that comes later in the map; the set
    // is complete only after both loops.
    for (const auto& [id, unit] : pairs) {
        EXPECT_TRUE(unlocked.contains(id)) << id << " is never offered";
    }

    // The in-level screens took the default gun when the level's map had loaded.
    ASSERT_EQ(manager->CurrentUsingWeaponIdGroup,
              std::vector<std::int32_t>{manager->bDefaultSelectEnterGunId});
    const auto offer = manager->GetCurrentCanSelectPairWeapon(2);
    ASSERT_TRUE(offer);
    // Stops the test here if the offer is short, as the pick below reads its first entry.
    ASSERT_EQ(offer->size(), 2u);
    manager->PairWeaponSelectEvent(offer->at(0)->weaponId);
    // The default gun plus the picked one.
    EXPECT_EQ(manager->CurrentUsingWeaponIdGroup.size(), 2u);

    GameSceneManager::kInstance->LoadDstSceneAsync(GameSceneManager::MiddleSceneIndex);
    // No frame is stepped after the load call, so the list has to be emptied during the call and
    // not once the next scene is in.
    EXPECT_TRUE(manager->CurrentUsingWeaponIdGroup.empty()) << "leaving the chapter forgets its weapons";
}

}  // namespace
