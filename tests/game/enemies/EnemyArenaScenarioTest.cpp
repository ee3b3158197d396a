// The shipped enemy kinds against the character in chapter 0, through the real frame loop (1/60 s frames,
// fake clock, a fresh save): the test stands in for the wave spawner and makes each enemy ahead of the
// character through the enemies manager, then reads what the running game shows: the character's HP,
// the events posted, positions. The character's bullets and slashes kill every kind, which goes back to
// its pool and starts fresh when it is made again.
#include "core/data/LevelRecords.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/CTotalStoryPadContentUnit.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/GunBase.h"
#include "tests/game/ChapterZeroScenario.h"
#include "tests/game/combat/BulletTestScene.h"
#include "tests/game/player/ChapterStick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;
using KIND = PublicConst::ENEMY_DEATH_KIND;

constexpr std::int32_t kDefaultGun = 1011000;
constexpr std::int32_t kMeleeStory = 102;

struct Kind {
    const char* name;
};

class EnemyArenaScenario : public ChapterZeroScenario {
protected:
    void SetUp() override {
        ChapterZeroScenario::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        enemies = EnemiesManager::kEnemyManagerInstance();
        ASSERT_NE(enemies, nullptr);
        deathId_ = EventManager::Register<E_EnemyEnter2Death>([this](E_EnemyEnter2Death e) {
            deathKinds.push_back(e.kThisEnemy ? e.kThisEnemy->MyDeathKind : KIND::ENEMY_DEATH_KIND_INVALID);
        });
    }
    void TearDown() override {
        EventManager::Remove(deathId_);
        ChapterZeroScenario::TearDown();
    }

    // Made as the wave spawner makes a unit of a wave, `ahead` units in front of the character, with the
    // HP the level table gives it and the template's attacks.
    EnemyRoleBase* Make(const std::string& _kName, float _fAhead, int _iHP) {
        engine::GameObject* t = engine::Resources::LoadTemplate("Prefabs/Enemies/" + _kName);
        EXPECT_NE(t, nullptr);
        const EnemyRoleBase* kind = t ? t->GetComponent<EnemyRoleBase>() : nullptr;
        EnemyGrowthUpUnit growth;
        growth.fEnemyGrowth_Hp = _iHP;
        growth.fEnemyGrowth_RangeAttack = kind ? kind->enemyRangeAttackBaseVal : 0.0f;
        growth.fEnemyGrowth_NearAttack = kind ? kind->enemyNearAttackBaseVal : 0.0f;
        EnemyRoleBase* enemy = enemies->CreateSingleEnemyByPrefabName(
            hero->MyLogicPostion() + engine::Vec3{0, 0, _fAhead}, _kName, &growth);
        EXPECT_NE(enemy, nullptr) << _kName;
        return enemy;
    }

    bool Died(const EnemyRoleBase* _kEnemy) const {
        return std::any_of(deaths.events.begin(), deaths.events.end(),
                           [_kEnemy](const E_EnemyEnter2Death& e) { return e.kThisEnemy.Get() == _kEnemy; });
    }
    int DamageShown(const EnemyRoleBase* _kEnemy) const {
        int total = 0;
        for (const E_EnemyRoleTakeDamageDisplayEvent& e : damage.events) {
            total += e.enemy.Get() == _kEnemy ? e.damage : 0;
        }
        return total;
    }
    // A short press and release on the joystick's centre: its click, which the melee takes as a strike.
    void Tap() {
        ChapterStick stick;
        stick.Press();
        rt->Step(3);
        stick.Release();
        rt->Step();
    }

    EnemiesManager* enemies = nullptr;
    bullettest::Heard<E_EnemyEnter2Death> deaths;
    bullettest::Heard<E_EnemyRoleTakeDamageDisplayEvent> damage;
    std::vector<KIND> deathKinds;  // as each death was announced

private:
    std::uint64_t deathId_ = 0;
};

class EnemyKindFalls : public EnemyArenaScenario, public ::testing::WithParamInterface<Kind> {};

TEST_P(EnemyKindFalls, shouldFallToTheLockedGunGoBackToItsPoolAndStartFreshWhenMadeAgain) {
    const std::string name = GetParam().name;
    EventManager::Call(E_MainPlayerStartSelectWeapon(kDefaultGun));
    GunBase* rifle = hero->CurrentUseGun();
    ASSERT_NE(rifle, nullptr);
    // Inside the aiming ring (55 to 70 ahead); chapter 0's first level gives its units 30 HP.
    EnemyRoleBase* enemy = Make(name, 66.0f, 30);
    ASSERT_NE(enemy, nullptr);
    const engine::Ref<EnemyRoleBase> ref(enemy);
    rt->RunFor(0.6);
    ASSERT_TRUE(enemy->CouldBeAimed());

    ASSERT_NO_FATAL_FAILURE(StartTheRun());
    ASSERT_TRUE(StepUntil(*rt, 1.5, [&] { return hero->LockEnemyForAutoAim.Get() == enemy; })) << "locked";
    ASSERT_TRUE(StepUntil(*rt, 6.0, [&] { return Died(enemy); })) << "shot dead";
    EXPECT_GE(DamageShown(enemy), 29) << "its hits were shown, 30 HP in all";
    EXPECT_EQ(enemy->MyDeathKind, KIND::ENEMY_DEATH_KIND_RANGE);
    EXPECT_FALSE(enemy->CouldBeAimed());
    ASSERT_TRUE(StepUntil(*rt, 2.0, [&] { return ref.Get() && ref->InPoolAndUsePoolFlag(); })) << "pooled";
    rt->Step();
    EXPECT_NE(hero->LockEnemyForAutoAim.Get(), enemy);
    EXPECT_FALSE(enemies->ExistAliveEnemy());

    // Made again until the pool hands the returned enemy out: whole, with the new unit's values.
    EnemyRoleBase* again = nullptr;
    for (int i = 0; i < 16 && again != enemy; ++i) {
        again = Make(name, 66.0f, 45);
    }
    ASSERT_EQ(again, enemy) << "the pool hands the returned enemy out again";
    EXPECT_FLOAT_EQ(again->fHPCurrent, 45.0f);
    EXPECT_EQ(again->HPCurrent(), 45);
    EXPECT_FALSE(again->LastDead);
    EXPECT_FALSE(again->DoneBeforeReturn);
    EXPECT_EQ(again->MyDeathKind, KIND::ENEMY_DEATH_KIND_INVALID);
    ASSERT_NE(again->kBulletTargetCollider(), nullptr);
    EXPECT_TRUE(again->kBulletTargetCollider()->Enabled()) << "its hit box is on again";
    ASSERT_NE(again->MyBodyRenderer(), nullptr);
    EXPECT_TRUE(again->MyBodyRenderer()->Enabled());
    EXPECT_FALSE(again->CouldBeAimed()) << "newly born";
    rt->RunFor(0.6);
    EXPECT_TRUE(again->CouldBeAimed());
    EXPECT_TRUE(enemies->ExistAliveEnemy());
}

class EnemyKindSlashed : public EnemyArenaScenario, public ::testing::WithParamInterface<Kind> {};

TEST_P(EnemyKindSlashed, shouldFallToTheCharactersSlashesOnceInItsSearchBox) {
    SaveLoadData::kInstance->MyGameSaveData()->kShowedStoryPadContents->AddSooryPad(kMeleeStory);
    ASSERT_NO_FATAL_FAILURE(StartTheRun());
    GunBase* gun = hero->CurrentUseGun();
    ASSERT_NE(gun, nullptr);
    gun->Disabled = true;  // only the blade: the gun in hand would shoot the enemy on the way in
    EnemyRoleBase* enemy = Make(GetParam().name, 25.0f, 10);
    ASSERT_NE(enemy, nullptr);
    const engine::Ref<EnemyRoleBase> ref(enemy);
    // The melee search box reaches 6 ahead of the character, 3 wide.
    ASSERT_TRUE(StepUntil(*rt, 3.0, [&] {
        return enemy->CouldBeAimed() && enemy->MyLogicPos().z - hero->MyLogicPostion().z < 5.0f;
    })) << "the running character comes within reach";
    for (int i = 0; i < 3 && !Died(enemy); ++i) {
        Tap();
    }
    ASSERT_TRUE(StepUntil(*rt, 0.5, [&] { return Died(enemy); })) << "slashed dead";
    EXPECT_GE(DamageShown(enemy), 9);
    EXPECT_EQ(enemy->MyDeathKind, KIND::ENEMY_DEATH_KIND_NEAR);
    ASSERT_TRUE(StepUntil(*rt, 2.0, [&] { return ref.Get() && ref->InPoolAndUsePoolFlag(); })) << "pooled";
}

const std::vector<Kind> kKinds{
    {"Enemy_RangedShooter"}, {"Enemy_MeleeRusher"}, {"Enemy_Bomber"}, {"Enemy_Boss"}};
std::string KindName(const ::testing::TestParamInfo<Kind>& _kInfo) {
    return _kInfo.param.name;
}
INSTANTIATE_TEST_SUITE_P(Shipped, EnemyKindFalls, ::testing::ValuesIn(kKinds), KindName);
INSTANTIATE_TEST_SUITE_P(Shipped, EnemyKindSlashed, ::testing::ValuesIn(kKinds), KindName);

}  // namespace
