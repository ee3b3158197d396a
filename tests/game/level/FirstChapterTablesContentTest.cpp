// The first chapter's shipped content as the running chapter scene reads it: its entry in the lobby's
// chapter list, five levels whose waves are numbered from 1 without a gap, the boss in the last level
// alone (flagged there), difficulty that grows level by level, every enemy, obstacle and drop-pack id
// of its rows known to the chapter's managers, and a map row for each level naming the chapter's start
// pattern over the hills.
#include "core/data/ChapterRecords.h"
#include "core/data/save/MetaRules.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/drops/LevelItemDropsManager.h"
#include "game/combat/obstacles/SceneStuffManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/level/LevelSettingManager.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the first chapter's data tables against each other and against the managers that look up
// their ids. SetUp boots the chapter on a fresh save directory and keeps its record, which the
// tests only read. Each test walks one part of that record: entry choices, enemy waves, obstacle
// waves or map rows. Lists that are absent are read as empty, so a test that needs content asserts
// that first. This constant is the level count that the parts have to agree on.
constexpr std::int32_t kLevels = 5;

class FirstChapterTables : public save_file_test::SaveDirFixture {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use the manager and
    // the chapter without checking them again.
    void SetUp() override {
        SaveDirFixture::SetUp();
        // The tables as shipped: no test course laid over the first level's map row.
        ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(rt, {.bTestCourseHeld = false}));
        ASSERT_NE(LevelSettingManager::KInstance, nullptr);
        // This lookup takes 1 for the record whose kChapterId is 0, while
        // GetChapterLevelMaxCountById takes 0 for the same chapter.
        chapter = LevelSettingManager::KInstance->GetChapterUnitById(1);
        ASSERT_NE(chapter, nullptr);
    }
    void TearDown() override {
        // The runtime is a member and would outlive the base fixture's teardown, so the engine is
        // shut down explicitly before it.
        rt.GetEngine().Shutdown();
        SaveDirFixture::TearDown();
    }

    // Follows the enemy's row to its prefab template and reads the flag from the component there,
    // without spawning anything. A missing row, template or component answers false.
    static bool IsBoss(std::int32_t _iEnemyId) {
        const auto ini = LevelSettingManager::KInstance->GetEnemyIniByID(_iEnemyId);
        const engine::GameObject* t =
            ini ? engine::Resources::LoadTemplate("Prefabs/Enemies/" + ini->kPrefabName) : nullptr;
        const EnemyRoleBase* e = t ? t->GetComponent<EnemyRoleBase>() : nullptr;
        return e && e->bIfIAmBoss;
    }

    engine::HeadlessRuntime rt{1.0 / 60.0, 7};
    LevelSettingManager::ChapterPtr chapter;
};

TEST_F(FirstChapterTables, shouldBeTheFirstEntryOfTheChapterListWithinTheStaminaAndItsCheckpoints) {
    EXPECT_EQ(chapter->kChapterId, 0);
    EXPECT_EQ(chapter->kChapterName, "第一章");
    EXPECT_GT(chapter->enterChapterUsedPower, 0);
    EXPECT_LE(chapter->enterChapterUsedPower, StaminaUpperLimit()) << "enterable on a full stamina bar";
    // value_or returns a temporary, and binding it to a const reference keeps it alive to the end
    // of the test.
    const auto& starts = chapter->kChioseStartLevelInit.value_or(std::vector<ChioseStartLevelInit>{});
    ASSERT_FALSE(starts.empty());
    // checkLevelIndex counts levels from 1, unlike iIndex in the level rows, which counts from 0.
    EXPECT_EQ(starts.front().checkLevelIndex, 1) << "the first choice is the chapter's start";
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_GE(starts[i].mcLv, 1);
        EXPECT_LE(starts[i].checkLevelIndex, kLevels);
        if (i > 0) {
            // Strictly rising from 1 and at most 5, the choices can hold no duplicate level; mcLv
            // may stay equal from one to the next but not drop.
            EXPECT_GT(starts[i].checkLevelIndex, starts[i - 1].checkLevelIndex) << "in level order";
            EXPECT_GE(starts[i].mcLv, starts[i - 1].mcLv);
        }
    }
}

TEST_F(FirstChapterTables, shouldHaveFiveLevelsWithTheBossInTheLastAloneAndGrowingDifficulty) {
    EXPECT_EQ(LevelSettingManager::KInstance->GetChapterLevelMaxCountById(0), kLevels);
    const auto& levels = chapter->kTotalLevelUnit.value_or(std::vector<CLevelUnit>{});
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(kLevels));
    // Starting at zero means that the first level must hold some health of its own to pass the
    // comparison.
    float lastHp = 0.0f;
    for (std::int32_t i = 0; i < kLevels; ++i) {
        const CLevelUnit& level = levels[static_cast<std::size_t>(i)];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(level.iIndex, i) << "listed in order";
        const bool last = i == kLevels - 1;
        EXPECT_EQ(level.LevelExistBoss, last ? 1 : 0);
        const auto& waves = level.enemyIndexUnits.value_or(std::vector<EnemyWavesUnit>{});
        ASSERT_FALSE(waves.empty());
        bool boss = false;
        float hp = 0.0f;
        for (std::size_t w = 0; w < waves.size(); ++w) {
            // Waves are numbered from 1 but stored from 0, so the entry at w = 2 must carry number
            // 3.
            EXPECT_EQ(waves[w].levelEnemyWaves, static_cast<std::int32_t>(w) + 1) << "waves from 1, no gap";
            EXPECT_GT(waves[w].theWavesCheckPiontOffsetDistance, 0.0f) << "a checkpoint ahead";
            for (const EnemyUnit& unit : waves[w].enemyUnits.value_or(std::vector<EnemyUnit>{})) {
                // The lookups in this loop are fatal where later lines depend on them:
                // enemyGrowthUpUnit is dereferenced for both the drop pack and the health.
                ASSERT_NE(LevelSettingManager::KInstance->GetEnemyIniByID(unit.enemyId), nullptr)
                    << unit.enemyId;
                ASSERT_TRUE(unit.enemyGrowthUpUnit);
                EXPECT_NE(LevelItemDropsManager::KInstance->GetEnemyDropItemPackById(
                              unit.enemyGrowthUpUnit->dropItemPackId),
                          nullptr)
                    << unit.enemyGrowthUpUnit->dropItemPackId;
                // Once a boss is found, the short circuit spares the template lookup for the
                // level's remaining units.
                boss = boss || IsBoss(unit.enemyId);
                // Adds the growth health of each unit row once, over all waves of the level.
                hp += static_cast<float>(unit.enemyGrowthUpUnit->fEnemyGrowth_Hp);
            }
        }
        // Checks the prefabs themselves, so the LevelExistBoss flag above and the enemies actually
        // listed cannot drift apart.
        EXPECT_EQ(boss, last) << "the boss comes in the last level only";
        // The boss level is left out of the growth rule: levels 1 to 4 must rise, and the last may
        // hold less in total.
        if (!last) {
            EXPECT_GT(hp, lastHp) << "each level holds more than the one before";
            lastHp = hp;
        }
    }
}

TEST_F(FirstChapterTables, shouldNameOnlyKnownObstaclesAndDropPacksInItsObstacleRows) {
    const SceneStuffManager* stuff = SceneStuffManager::MyInstance();
    ASSERT_NE(stuff, nullptr);
    const auto& levels = chapter->kObstacleLevelUint.value_or(std::vector<CLevelObstacleUint>{});
    // At least one level needs obstacles, but not each of them; the rows name their level by
    // iIndex, from 0 to 4.
    EXPECT_FALSE(levels.empty());
    for (const CLevelObstacleUint& level : levels) {
        EXPECT_LT(level.iIndex, kLevels);
        for (const ObstacleWavesUnit& wave :
             level.ObstacleIndexUnits.value_or(std::vector<ObstacleWavesUnit>{})) {
            for (const ObstacleUint& unit : wave.obstacleUints.value_or(std::vector<ObstacleUint>{})) {
                // An unknown obstacle id is reported without stopping, so one run lists them all,
                // while a missing growth entry ends the test because the next check dereferences
                // it.
                EXPECT_NE(stuff->GetSceneStuffNameById(unit.obstacleId), nullptr) << unit.obstacleId;
                ASSERT_TRUE(unit.obstacleGrowthUint);
                EXPECT_NE(LevelItemDropsManager::KInstance->GetEnemyDropItemPackById(
                              unit.obstacleGrowthUint->dropItemPackId),
                          nullptr)
                    << unit.obstacleGrowthUint->dropItemPackId;
            }
        }
    }
}

TEST_F(FirstChapterTables, shouldPlayEveryLevelOnTheChaptersStartPatternOverTheHills) {
    const auto& maps = chapter->kChapterMapPatterns.value_or(std::vector<CChapterMapPattern>{});
    // One row per level is required, so a level added to the chapter needs its own map row too.
    ASSERT_EQ(maps.size(), static_cast<std::size_t>(kLevels));
    for (std::int32_t i = 0; i < kLevels; ++i) {
        // Asks the manager by level index from 0 instead of reading the rows directly, which tests
        // the lookup along with the data.
        const auto pattern = LevelSettingManager::KInstance->GetCurrentMapPattern(i);
        ASSERT_NE(pattern, nullptr);
        EXPECT_EQ(pattern->kMapPatternPrefabName, "MAP_S_01") << "level " << i + 1;
        EXPECT_EQ(pattern->kMapBGPrefabName, "MapBGSection") << "level " << i + 1;
        // Matching names are not enough: each must also resolve to a template under the map
        // sections folder.
        EXPECT_NE(engine::Resources::LoadTemplate("Prefabs/MapSections/" + pattern->kMapPatternPrefabName),
                  nullptr);
        EXPECT_NE(engine::Resources::LoadTemplate("Prefabs/MapSections/" + pattern->kMapBGPrefabName),
                  nullptr);
    }
}

}  // namespace
