// The shipped enemy kinds against the character in chapter 0, through the real frame loop (1/60 s frames,
// fake clock, a fresh save): the test stands in for the wave spawner and makes each enemy ahead of the
// character through the enemies manager, then reads what the running game shows: the character's HP,
// the events posted, positions. The character's bullets and slashes kill every kind, which goes back to
// its pool and starts fresh when it is made again.
#include "core/app/ClientApp.h"
#include "core/data/LevelRecords.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/CTotalStoryPadContentUnit.h"
#include "core/data/save/cGameSaveData.h"
#include "core/data/types/cBombRunningVisualObj.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/GunBase.h"
#include "tests/game/ChapterZeroScenario.h"
#include "tests/game/combat/BulletTestScene.h"
#include "tests/game/player/ChapterStick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;
using KIND = PublicConst::ENEMY_DEATH_KIND;

// Handed to the weapon selection event, so that the shooting test does not depend on which gun a
// fresh save starts with.
constexpr std::int32_t kDefaultGun = 1011000;
constexpr std::int32_t kMeleeStory = 102;

// The name serves twice: as the prefab's name under the enemies folder and as the test's suffix.
// It may therefore hold only letters, digits and underscores, which is what GoogleTest accepts.
struct Kind {
    const char* name;
};

class EnemyArenaScenario : public ChapterZeroScenario {
protected:
    void SetUp() override {
        ChapterZeroScenario::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so without this
        // check the code below would go on with a scene that was not built.
        if (HasFatalFailure()) {
            return;
        }
        enemies = EnemiesManager::kEnemyManagerInstance();
        ASSERT_NE(enemies, nullptr);
        EmptyTheChapterLevels();  // the test makes its enemies itself
        // The kind is copied at the moment of the announcement because the enemy's own field is
        // reset when the pool hands it out again.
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
        // Growth values replace the template's, so the attacks are read from the template and
        // passed back unchanged; only the HP is the test's choice. If the template is missing the
        // failure is noted, the attacks fall to 0, and callers must still check the returned enemy
        // for null.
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

    // Deaths are matched by identity over everything heard since the test began. An enemy taken
    // from the pool again therefore still counts as having died.
    bool Died(const EnemyRoleBase* _kEnemy) const {
        return std::any_of(deaths.events.begin(), deaths.events.end(),
                           [_kEnemy](const E_EnemyEnter2Death& e) { return e.kThisEnemy.Get() == _kEnemy; });
    }
    // Sums every damage number shown for this one enemy, again over all of its lives in the test.
    int DamageShown(const EnemyRoleBase* _kEnemy) const {
        int total = 0;
        for (const E_EnemyRoleTakeDamageDisplayEvent& e : damage.events) {
            total += e.enemy.Get() == _kEnemy ? e.damage : 0;
        }
        return total;
    }
    void Tap() { ChapterStick().Tap(*rt); }

    EnemiesManager* enemies = nullptr;
    bullettest::Heard<E_EnemyEnter2Death> deaths;
    bullettest::Heard<E_EnemyRoleTakeDamageDisplayEvent> damage;
    std::vector<KIND> deathKinds;  // as each death was announced

private:
    std::uint64_t deathId_ = 0;
};

// The order of events is the point here: the warning opens, then the shooter's own gun fires, then
// the character loses HP. The stepping stops at the first HP change, and the checks after it look
// back over what was heard.
TEST_F(EnemyArenaScenario, shouldLetTheShooterTurnToTheCharacterWarnAndHurtItWithItsVolleys) {
    EnemyRoleBase* shooter =
        Make("Enemy_RangedShooter", 30.0f, 30);  // beyond the 20 at which it takes its near controller
    ASSERT_NE(shooter, nullptr);
    const float maxHP = hero->fCurrentHP;
    bullettest::Heard<E_GunShoot> volleys;
    bullettest::Heard<E_MainPlayerHPChanged> hp;
    const cSingleEnemyWarnningShow* warning = shooter->FindcSingleEnemyWarnningShowByID(1);
    ASSERT_NE(warning, nullptr);
    // The warning keeps the time of its latest opening, so only a time later than this one belongs
    // to the present life.
    const float bornAt = engine::Time::RealtimeSinceStartup();
    float warnedAt = -1.0f;
    ASSERT_TRUE(StepUntil(*rt, 12.0,
                          [&] {
                              // The negative start value makes this run once, in the first frame
                              // where the new opening time is seen. Looking at the volleys right
                              // then proves the order, which could not be read from the lists
                              // afterwards.
                              if (warnedAt < 0.0f && warning->LatestOpenTime > bornAt) {
                                  warnedAt = warning->LatestOpenTime;
                                  // Volleys are matched by gun, since the event does not belong to
                                  // the enemy alone and any other gun's shots would be heard too.
                                  const GunBase* own = shooter->CurrentUsingGun();
                                  EXPECT_TRUE(std::none_of(
                                      volleys.events.begin(), volleys.events.end(),
                                      [own](const E_GunShoot& e) { return e.kSrcGun.Get() == own; }))
                                      << "the warning comes before its first volley";
                              }
                              return !hp.events.empty();
                          }))
        << "its bullets hurt the character (" << volleys.events.size() << " volleys)";
    EXPECT_GT(warnedAt, bornAt) << "it warned before it fired";
    GunBase* gun = shooter->CurrentUsingGun();
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(std::any_of(volleys.events.begin(), volleys.events.end(),
                            [gun](const E_GunShoot& e) { return e.kSrcGun.Get() == gun; }));
    EXPECT_LT(hp.events.back().fCurrntHp, maxHP);
    EXPECT_GT(maxHP - hp.events.front().fCurrntHp, 0.0f);
    // The drop is taken from the first HP event, because later ones could add up several bullets.
    EXPECT_LE(maxHP - hp.events.front().fCurrntHp, shooter->ENMATK())
        << "one bullet: its ranged attack less the defence";
    // The height is dropped before normalising, so a difference in y cannot spoil the angle. A dot
    // product above 0.9 means the facing is within about 26 degrees of the character.
    const engine::Vec3 toHero = hero->MyLogicPostion() - shooter->MyLogicPos();
    EXPECT_GT(glm::dot(shooter->CurrentFace2(), glm::normalize(engine::Vec3{toHero.x, 0, toHero.z})), 0.9f)
        << "it faces the character";
}

// The rusher starts 12 ahead and has to cover ground before it can strike, so one test sees the
// approach, the warning and the hit.
TEST_F(EnemyArenaScenario, shouldLetTheRusherCloseInWarnAndStrikeTheCharacter) {
    EnemyRoleBase* rusher = Make("Enemy_MeleeRusher", 12.0f, 40);
    ASSERT_NE(rusher, nullptr);
    const float maxHP = hero->fCurrentHP;
    const float before = rusher->MyLogicPos().z - hero->MyLogicPostion().z;
    bullettest::Heard<E_EnemyNearAttackHurtPlayer> strikes;
    bullettest::Heard<E_MainPlayerHPChanged> hp;
    const cSingleEnemyWarnningShow* warning = rusher->FindcSingleEnemyWarnningShowByID(1);
    ASSERT_NE(warning, nullptr);
    const float bornAt = engine::Time::RealtimeSinceStartup();
    ASSERT_TRUE(StepUntil(*rt, 12.0, [&] { return !strikes.events.empty(); })) << "it strikes";
    EXPECT_GT(warning->LatestOpenTime, bornAt) << "its ground warning went off before the strike";
    EXPECT_EQ(strikes.events[0].kThisEnemy.Get(), rusher);
    EXPECT_EQ(strikes.events[0].iAttackIDUse, 1);
    // Made 12 ahead, it must have closed the gap to under 7 by the time it strikes.
    EXPECT_LT(rusher->MyLogicPos().z - hero->MyLogicPostion().z, before - 5.0f) << "it ran at the character";
    ASSERT_FALSE(hp.events.empty());
    EXPECT_LT(hp.events.back().fCurrntHp, maxHP) << "the strike hurts";
}

// The bomber's death and its bomb belong together: it asks for one bomb near the character, and
// its death is announced as a self-bombing. The chapter's bomb manager then does the damage.
TEST_F(EnemyArenaScenario, shouldLetTheBomberWalkInAndBlowItselfUpHurtingTheCharacter) {
    EnemyRoleBase* bomber = Make("Enemy_Bomber", 10.0f, 20);
    ASSERT_NE(bomber, nullptr);
    bullettest::Heard<E_CreateSingleBomb> bombs;
    bullettest::Heard<E_AnnounceTargetsBeBombed> explosions;
    ASSERT_TRUE(StepUntil(*rt, 12.0, [&] { return !bombs.events.empty(); })) << "it asks for its bomb";
    // HP is read as soon as the request is heard, so the difference at the end holds the
    // explosion's damage and nothing from before it.
    const float hpAtRequest = hero->fCurrentHP;
    ASSERT_EQ(bombs.events.size(), 1u);
    EXPECT_LT(engine::math::Distance(bombs.events[0].kPostion, hero->MyLogicPostion()), 3.0f) << "close by";
    ASSERT_FALSE(deathKinds.empty());
    // Read from the list filled at the announcement, so it does not matter what has become of the
    // enemy since.
    EXPECT_EQ(deathKinds.back(), KIND::ENEMY_DEATH_KIND_SELF_BOMBED);
    // Half a second more gives the explosion time to do its damage and would also bring out a
    // second request.
    rt->RunFor(0.5);
    EXPECT_EQ(bombs.events.size(), 1u) << "once per life";

    ASSERT_EQ(explosions.events.size(), 1u) << "the chapter's bomb manager set it off at once";
    const cBombRunningVisualObj* explosion = explosions.events[0].kBomber.get();
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->MyPostion, bombs.events[0].kPostion) << "where asked";
    // The whole list is compared, so a second target or the same one named twice fails as well.
    EXPECT_EQ(explosion->MyTargetsSID, std::vector<std::int32_t>{hero->MyLocalSID()})
        << "the character alone";
    EXPECT_FLOAT_EQ(hpAtRequest - hero->fCurrentHP, 20.0f) << "its near attack 10 twice over";
}

TEST_F(EnemyArenaScenario, shouldLetTheBossFireBurstsOfThreeThatHurtTheCharacter) {
    EnemyRoleBase* boss = Make("Enemy_Boss", 25.0f, 300);  // beyond the 8 at which it closes in to strike
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->IfIAmBossEnemy());
    GunBase* gun = boss->CurrentUsingGun();
    ASSERT_NE(gun, nullptr);
    const float maxHP = hero->fCurrentHP;
    std::vector<float> shots;  // game time of each of its volleys
    // This clock is moved on by the stepping condition with the scaled frame time, so the gaps are
    // measured in game time. Shots are stamped with frame precision: 0.2 s is 12 frames of 1/60 s,
    // and the tolerance of 0.03 is a little under two frames.
    float now = 0.0f;
    const std::uint64_t id = EventManager::Register<E_GunShoot>([&](E_GunShoot e) {
        if (e.kSrcGun.Get() == gun) {
            shots.push_back(now);
        }
    });
    const bool fired = StepUntil(*rt, 12.0, [&] {
        now += ClientApp::TimeDltByTimeScall();
        return shots.size() >= 3;
    });
    // The handler refers to local variables, so it has to be removed before the assertion below,
    // which may leave the function early.
    EventManager::Remove(id);
    ASSERT_TRUE(fired) << "a burst";
    EXPECT_NEAR(shots[1] - shots[0], 0.2f, 0.03f) << "0.2 s apart";
    EXPECT_NEAR(shots[2] - shots[1], 0.2f, 0.03f);
    ASSERT_TRUE(StepUntil(*rt, 2.0, [&] { return hero->fCurrentHP < maxHP; })) << "its bullets hurt";
}

class EnemyKindFalls : public EnemyArenaScenario, public ::testing::WithParamInterface<Kind> {};

// One enemy is followed through two lives: aimed at, locked, shot, pooled, then made again with 45
// HP instead of 30. The different HP makes a value left over from the first life visible.
TEST_P(EnemyKindFalls, shouldFallToTheLockedGunGoBackToItsPoolAndStartFreshWhenMadeAgain) {
    const std::string name = GetParam().name;
    EventManager::Call(E_MainPlayerStartSelectWeapon(kDefaultGun));
    GunBase* rifle = hero->CurrentUseGun();
    ASSERT_NE(rifle, nullptr);
    // Inside the aiming ring (55 to 70 ahead); chapter 0's first level gives its units 30 HP.
    EnemyRoleBase* enemy = Make(name, 66.0f, 30);
    ASSERT_NE(enemy, nullptr);
    // The reference is asked again on every step of the later wait, so that wait does not rely on
    // the plain pointer still being valid.
    const engine::Ref<EnemyRoleBase> ref(enemy);
    // A new enemy cannot be aimed at in its first half second, so the run starts only after that
    // has passed.
    rt->RunFor(0.6);
    ASSERT_TRUE(enemy->CouldBeAimed());

    ASSERT_NO_FATAL_FAILURE(StartTheRun());
    ASSERT_TRUE(StepUntil(*rt, 1.5, [&] { return hero->LockEnemyForAutoAim.Get() == enemy; })) << "locked";
    ASSERT_TRUE(StepUntil(*rt, 6.0, [&] { return Died(enemy); })) << "shot dead";
    // One point of slack is left against the 30 HP, as the numbers shown are whole.
    EXPECT_GE(DamageShown(enemy), 29) << "its hits were shown, 30 HP in all";
    EXPECT_EQ(enemy->MyDeathKind, KIND::ENEMY_DEATH_KIND_RANGE);
    EXPECT_FALSE(enemy->CouldBeAimed());
    ASSERT_TRUE(StepUntil(*rt, 2.0, [&] { return ref.Get() && ref->InPoolAndUsePoolFlag(); })) << "pooled";
    // The manager drops a returned enemy from its list on the next step, so the lock and the
    // search for living enemies are checked after one more frame.
    rt->Step();
    EXPECT_NE(hero->LockEnemyForAutoAim.Get(), enemy);
    EXPECT_FALSE(enemies->ExistAliveEnemy());

    // Made again until the pool hands the returned enemy out: whole, with the new unit's values.
    EnemyRoleBase* again = nullptr;
    // The pool may hand out other parked clones first, so up to 16 are made, and the loop ends as
    // soon as the same enemy comes back. The ones made on the way stay in the scene.
    for (int i = 0; i < 16 && again != enemy; ++i) {
        again = Make(name, 66.0f, 45);
    }
    ASSERT_EQ(again, enemy) << "the pool hands the returned enemy out again";
    // From here on, each thing that dying changed must be undone: HP, the death flags and kind,
    // the hit box and the renderer. The time before it can be aimed at must also start anew.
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

// The blade has to do the killing: the gun is switched off, the enemy starts 25 ahead with 10 HP,
// and the character's own run brings it within reach.
TEST_P(EnemyKindSlashed, shouldFallToTheCharactersSlashesOnceInItsSearchBox) {
    // The story entry is put into the save before the run starts, so the run begins with it
    // already there.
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
        // Both conditions are needed: the enemy must be past its first half second, and its lead
        // must be nearly down to the box's reach of 6. The last half unit is left for the run to
        // close.
        return enemy->CouldBeAimed() && enemy->MyLogicPos().z - hero->MyLogicPostion().z < 6.5f;
    })) << "the running character comes within reach";
    // At most three taps are made and the loop stops at the death, so an enemy that falls to the
    // first slash is not tapped at again.
    for (int i = 0; i < 3 && !Died(enemy); ++i) {
        Tap();
    }
    ASSERT_TRUE(StepUntil(*rt, 0.5, [&] { return Died(enemy); })) << "slashed dead";
    EXPECT_GE(DamageShown(enemy), 9);
    // The kind tells a slash from a shot, so a bullet that got through would fail the test even
    // though the enemy died.
    EXPECT_EQ(enemy->MyDeathKind, KIND::ENEMY_DEATH_KIND_NEAR);
    ASSERT_TRUE(StepUntil(*rt, 2.0, [&] { return ref.Get() && ref->InPoolAndUsePoolFlag(); })) << "pooled";
}

// Both suites below draw on this list, so a kind added here is both shot and slashed: four names
// make eight tests.
const std::vector<Kind> kKinds{
    {"Enemy_RangedShooter"}, {"Enemy_MeleeRusher"}, {"Enemy_Bomber"}, {"Enemy_Boss"}};
std::string KindName(const ::testing::TestParamInfo<Kind>& _kInfo) {
    return _kInfo.param.name;
}
INSTANTIATE_TEST_SUITE_P(Shipped, EnemyKindFalls, ::testing::ValuesIn(kKinds), KindName);
INSTANTIATE_TEST_SUITE_P(Shipped, EnemyKindSlashed, ::testing::ValuesIn(kKinds), KindName);

}  // namespace
