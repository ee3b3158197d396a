// The enemy's drop roll: killed by the character (range or near) it drops what its pack wins where it
// died, through one run-time record per drop id; other deaths and a missing pack drop nothing. In
// chapter 0 an enemy spawned as the waves spawn it drops its pack, and the gold flies to the character.
#include "core/data/LevelRecords.h"
#include "core/data/SaveLoadData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "game/combat/drops/LevelItemDropsManager.h"
#include "game/combat/drops/OnGroundDroppedItemManager.h"
#include "game/enemies/EnemiesManager.h"
#include "tests/game/ChapterZeroScenario.h"
#include "tests/game/enemies/EnemyArena.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using KIND = PublicConst::ENEMY_DEATH_KIND;

// Ties the pack built in SetUp to the enemies that name it through DropItemPackId. The test of a
// missing pack uses 999, so the two values must stay different.
constexpr std::int64_t kPack = 101;

// An arena with a private data directory, one drop pack and one ground item source. Tests set
// DropItemPackId on a spawned enemy, trigger its death and then read the dropped items back from
// ground_.
class EnemyDrops : public enemy_arena::EnemyArena {
protected:
    // The data directory is switched and the preferences reloaded before the arena and
    // SaveLoadData start, so loading reads the fresh temporary folder instead of real saved data.
    // mkdtemp replaces the X's inside the string it is given, which is why the pattern is a local,
    // writable string.
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sb_drops_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine::DataDirectory::Set(dir_.string());
        engine::Preferences::Reload();
        EnemyArena::SetUp();
        engine::GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>()->LoadGameSaveData();
        {
            // Both managers get their packs and ground sources inside this scope, so activation,
            // once it is let through at the closing brace, finds the fields already filled.
            engine::Engine::DeferActivation defer;
            auto* drops = engine::GameObject::Create("Drops")->AddComponent<LevelItemDropsManager>();
            auto pack = std::make_shared<EnemyDropItemPack>();
            pack->dropItemPackId = kPack;
            // The chances are the two extremes, 100 and 0, so the roll has one possible outcome:
            // two items of id 1 and none of id 2.
            for (const auto& [id, pro] : std::vector<std::pair<int, float>>{{1, 100.0f}, {2, 0.0f}}) {
                auto entry = std::make_shared<DropItemEffect>();
                entry->dropItemId = id;
                entry->dropItemNum = 2;
                entry->dropItemPro = pro;
                // Has to match the name of the ground source object created below; the death test
                // checks that name on the dropped item.
                entry->dropItemName = "Coin";
                entry->dropItemEffectType = EM_DROP_ITEM_SHOW_TYPE::EM_DROP_ITEM_TYPE_SHOW_CAP_SMALL;
                pack->enemyDropItems.push_back(entry);
            }
            drops->enemyDropItemPacks = {pack};
            ground_ = engine::GameObject::Create("Ground")->AddComponent<OnGroundDroppedItemManager>();
            engine::GameObject* coin = engine::GameObject::Create("Coin");
            coin->AddComponent<engine::CapsuleCollider>()->SetRadius(0.5f);
            // The coin serves as a source for the dropped items, so it is switched off and does
            // not act as an item itself.
            coin->SetActive(false);
            ground_->kSrcGroundItemDetail = {coin};
        }
        rt_.Step();
    }
    // The arena goes first, while its data directory still exists. Removing the folder reports
    // failure through the error code instead of throwing, so a leftover file cannot fail a test.
    void TearDown() override {
        EnemyArena::TearDown();
        engine::DataDirectory::Set("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    OnGroundDroppedItemManager* ground_ = nullptr;
    std::filesystem::path dir_;
};

// The expected count follows from the pack: a death that drops gives 2 items of id 1 plus 0 of id
// 2, any other death in the table gives 0.
struct DeathCase {
    const char* name;
    KIND kind;
    std::size_t items;
};

class EnemyDropsByDeath : public EnemyDrops, public ::testing::WithParamInterface<DeathCase> {};

// Calls the death step directly with the kind under test, so no bullet or slash is needed. With no
// frame run between the death and the checks, the items have not moved and their position can be
// compared exactly.
TEST_P(EnemyDropsByDeath, shouldDropItsPackOnlyWhenTheCharacterKilledIt) {
    EnemyRoleBase* enemy = Spawn({3.0f, 0.0f, 40.0f});
    enemy->DropItemPackId = kPack;
    rt_.Step();
    enemy->OnEnterDeathRightNow2Do(GetParam().kind, true, true, false);
    ASSERT_EQ(ground_->MyUsingEffects.size(), GetParam().items);
    for (const auto& ref : ground_->MyUsingEffects) {
        ASSERT_NE(ref.Get(), nullptr);
        EXPECT_EQ(ref->transform()->Position(), enemy->CurrentPos());
        EXPECT_EQ(ref->kRunningTimeIniInfo()->kRunningTimeInfo->dropItemId, 1);
        EXPECT_EQ(ref->kCurrentDroppedItemDetail()->gameObject()->Name(), "Coin");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyDropsByDeath,
                         ::testing::ValuesIn(std::vector<DeathCase>{
                             {"range", KIND::ENEMY_DEATH_KIND_RANGE, 2},
                             {"near", KIND::ENEMY_DEATH_KIND_NEAR, 2},
                             {"selfBombed", KIND::ENEMY_DEATH_KIND_SELF_BOMBED, 0},
                             {"behind", KIND::ENEMY_DEATH_KIND_BEHIND, 0},
                             {"fall", KIND::ENEMY_DEATH_KIND_FALL, 0},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// Rolls the pack twice on one living enemy. The dictionary ends with a single entry because id 2
// has no chance to drop and so gets no record, and the second roll must reuse the record of id 1:
// 2 + 2 = 4 items on the ground, all pointing to it.
TEST_F(EnemyDrops, shouldKeepOneRecordPerDropIdAcrossItsDeaths) {
    EnemyRoleBase* enemy = Spawn({3.0f, 0.0f, 40.0f});
    enemy->DropItemPackId = kPack;
    rt_.Step();
    enemy->EnemyDeathToAddDropItemPack();
    ASSERT_EQ(enemy->DroppedItemRunTimeIniInfoUnitDic.size(), 1u);
    const auto record = enemy->DroppedItemRunTimeIniInfoUnitDic.at(1);
    enemy->EnemyDeathToAddDropItemPack();
    EXPECT_EQ(enemy->DroppedItemRunTimeIniInfoUnitDic.at(1), record);
    EXPECT_EQ(ground_->MyUsingEffects.size(), 4u);
    for (const auto& ref : ground_->MyUsingEffects) {
        EXPECT_EQ(ref->kRunningTimeIniInfo(), record);
    }
}

// Uses a range kill, which does drop with a known pack, so the empty result can come from nothing
// but the unknown id. No run-time record may be left behind either.
TEST_F(EnemyDrops, shouldDropNothingWithoutAPackOfItsId) {
    EnemyRoleBase* enemy = Spawn({3.0f, 0.0f, 40.0f});
    enemy->DropItemPackId = 999;
    rt_.Step();
    enemy->OnEnterDeathRightNow2Do(KIND::ENEMY_DEATH_KIND_RANGE, true, true, false);
    EXPECT_TRUE(ground_->MyUsingEffects.empty());
    EXPECT_TRUE(enemy->DroppedItemRunTimeIniInfoUnitDic.empty());
}

// ---- In chapter 0 ----------------------------------------------------------------------------------

class ChapterDrops : public ChapterZeroScenario {};

// Runs the whole path with the chapter's own managers: a level row gives the pack id, the enemies
// manager spawns, the kill drops, and the gold reaches the character as events.
TEST_F(ChapterDrops, shouldDropTheLevelRowsPackWhereTheEnemyDiesAndFlyTheGoldToTheCharacter) {
    LevelItemDropsManager* drops = LevelItemDropsManager::KInstance;
    OnGroundDroppedItemManager* ground = OnGroundDroppedItemManager::kInstance;
    ASSERT_NE(drops, nullptr);
    ASSERT_NE(ground, nullptr);
    // Checks that the chapter's tables hold these packs first, so missing data shows up here and
    // not as a drop that fails later.
    for (const std::int64_t id : {101, 102, 103, 104}) {
        EXPECT_NE(drops->GetEnemyDropItemPackById(id), nullptr) << id;
    }
    EXPECT_NE(drops->GetOneBlindBoxDropItem(201), nullptr);
    EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
    ASSERT_NE(enemies, nullptr);
    // Stands in for a row of the level table; the pack id travels to the enemy through it, not by
    // setting DropItemPackId as the arena tests do.
    EnemyGrowthUpUnit growth;
    growth.fEnemyGrowth_Hp = 30;
    growth.dropItemPackId = 101;
    EnemyRoleBase* enemy = enemies->CreateSingleEnemyByPrefabName(
        hero->MyLogicPostion() + engine::Vec3{0, 0, 4}, "Enemy_RangedShooter", &growth);
    ASSERT_NE(enemy, nullptr);
    std::vector<std::int32_t> golds;
    const std::uint64_t heard = EventManager::Register<EventDefine::E_EnemyDropItemGold>(
        [&golds](EventDefine::E_EnemyDropItemGold e) { golds.push_back(e.goldNum); });
    // The enemy must be updating and visible before it is killed, since it does not start out
    // ready in the frame that creates it.
    ASSERT_TRUE(StepUntil(*rt, 2.0, [&] { return enemy->ValidInUpdate() && !enemy->RealHideFlag(); }));
    enemy->KillSelf(KIND::ENEMY_DEATH_KIND_RANGE);
    ASSERT_EQ(ground->MyUsingEffects.size(), 2u);
    for (const auto& ref : ground->MyUsingEffects) {
        EXPECT_EQ(ref->kCurrentDroppedItemDetail()->gameObject()->Name(), "DropItem_GoldSmall");
    }
    // The items need time to fly, so the frames run until two gold events were heard, one for each
    // item, or the time is up.
    EXPECT_TRUE(StepUntil(*rt, 2.0, [&] { return golds.size() == 2; }));
    // The listener holds a reference to the local vector, so it is removed before that vector goes
    // out of scope.
    EventManager::Remove(heard);
    ASSERT_EQ(golds.size(), 2u);
    for (const std::int32_t g : golds) {
        EXPECT_TRUE(g == 16 || g == 18) << g;  // two × a factor of 8 or 9 in chapter 0
    }
    ASSERT_NE(drops->EnemyDropBase_Gold, nullptr);
    // The manager's gold total has to equal the sum of what was announced, for example 16 + 18 =
    // 34.
    EXPECT_EQ(drops->EnemyDropBase_Gold->dropItemNum, golds[0] + golds[1]);
    EXPECT_TRUE(ground->MyUsingEffects.empty());
}

}  // namespace
