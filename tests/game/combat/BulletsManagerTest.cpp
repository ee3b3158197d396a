/*
 * Runs a live BulletsManager in a stepped runtime and checks how bullets are timed, listed,
 * searched, cleared and created, and how hit boxes decide which bullets may strike them. The
 * fixture puts its templates in place before the manager starts. A test then fires bullets, raises
 * events through EventManager or calls the manager directly, and steps the runtime where time has
 * to pass. Results are read from the bullets themselves, mainly InPool and TimeUseTotal, and from
 * the manager's lists. Bullet time is shared state outside the bullets, so the tests that switch
 * it on also switch it off.
 */
#include "BulletTestScene.h"
#include "core/events/EventDefineProgress.h"
#include "engine/core/Log.h"
#include "engine/physics/Bounds.h"
#include "game/combat/BulletsBaseBasedOnMonoUpdate.h"
#include "game/combat/EffectsManager.h"

#include <gtest/gtest.h>

namespace {

using bullettest::BulletScene;
using bullettest::kStep;

class BulletsManagerFixture : public BulletScene {
protected:
    void SetUp() override {
        // The life of 100 is far longer than any run here, so a bullet found back in the pool was
        // sent there by a hit, a clear or a direct call, not by old age.
        MakeBullet("Plain", [](BulletsBase& b) { b.fLifeTimeIni = 100.0f; });
        // Differs from Plain by its tag alone, which is what GetBulletTimeBulletWhichInBounds
        // selects on.
        MakeBullet("Slashable", [](BulletsBase& b) { b.fLifeTimeIni = 100.0f; })->SetTag("BTBullet");
        // A template that is no bullet.
        engine::GameObject* husk = engine::GameObject::Create("Husk", holder_->transform());
        // A BaseObject that is no BulletsBase: the name can be looked up, yet creating a single
        // bullet from it must give null.
        husk->AddComponent<BaseObject>();
        templates_.push_back(husk);
        // Comes last, when all three templates are in place.
        StartManager();
    }
    static void SetBulletTime(bool on) { EventManager::Call(EventDefine::E_BulletTimeTriggered(on)); }
    // True for an empty list. A false result says that at least one bullet is still out, not that
    // all of them are.
    bool AllReturned(const std::vector<BulletsBase*>& bullets) const {
        return std::all_of(bullets.begin(), bullets.end(), [](const BulletsBase* b) { return b->InPool; });
    }
};

TEST_F(BulletsManagerFixture, shouldBeTheInstanceAndBuildItsPool) {
    EXPECT_EQ(BulletsManager::MyInstance(), manager_);
    EXPECT_NE(manager_->FindPrefabSrcByName("Plain"), nullptr);
}

TEST_F(BulletsManagerFixture, shouldStepBulletsWithTheFrameStepAndTheBulletTimeStepInBulletTime) {
    BulletsBase* b = Fire("Plain");
    rt_.Step();
    EXPECT_NEAR(b->TimeUseTotal, kStep, 1e-6f);
    SetBulletTime(true);
    rt_.Step();
    // The slowed step is added to what has already accumulated: one full step plus one step times
    // the bullet time factor. Earlier time is not rescaled.
    EXPECT_NEAR(b->TimeUseTotal, kStep + kStep * ClientApp::BulletTimeBaseDltBy(), 1e-6f);
    SetBulletTime(false);
    rt_.Step();
    EXPECT_NEAR(b->TimeUseTotal, 2 * kStep + kStep * ClientApp::BulletTimeBaseDltBy(), 1e-6f);
}

TEST_F(BulletsManagerFixture, shouldLeaveABulletThatStepsItselfToItsOwnFrameStep) {
    auto* self = engine::GameObject::Create("SelfStepping")->AddComponent<BulletsBaseBasedOnMonoUpdate>();
    self->fLifeTimeIni = 100.0f;
    self->MyLogicPos({0, 0, 0});
    // This bullet is built by hand instead of being fired from the pool, so its life, place and
    // start time have to be set here.
    self->StartTime = engine::Time::RealtimeSinceStartup();
    EXPECT_FALSE(self->UsingOnUpdateByManager);
    // Being listed and being stepped by the manager are separate matters: the bullet is accepted
    // although its flag keeps it out of the manager's stepping.
    EXPECT_TRUE(manager_->AddUsingObject(self));
    SetBulletTime(true);
    rt_.Step(3);
    SetBulletTime(false);
    // Three full steps even though bullet time was on. Stepping by the manager would have added
    // slowed time, either instead of this or on top of it.
    EXPECT_NEAR(self->TimeUseTotal, 3 * kStep, 1e-6f);
}

TEST_F(BulletsManagerFixture, shouldMultiplyItsStepByEachBulletsOwnFactor) {
    Shot s;
    s.timeScale = 2.0f;
    BulletsBase* b = Fire("Plain", s);
    rt_.Step(3);
    // Three frames at a factor of 2 age the bullet by six steps.
    EXPECT_NEAR(b->TimeUseTotal, 6 * kStep, 1e-6f);
}

TEST_F(BulletsManagerFixture, shouldClearOnceThreeSecondsAfterTheLaterOfTwoRequests) {
    std::vector<BulletsBase*> bullets{Fire("Plain"), Fire("Plain", {0, 3, 0})};
    EventManager::Call(EventDefine::E_RemoveAllUsingBullets(1.0f));
    EventManager::Call(EventDefine::E_RemoveAllUsingBullets(3.0f));
    // By 2.9 seconds the one-second request would long have fired, so bullets still out show that
    // the second request replaced it. The next run reaches 3.1 seconds, just past the later
    // deadline.
    rt_.RunFor(2.9);
    EXPECT_FALSE(AllReturned(bullets));
    EXPECT_TRUE(manager_->kMyClearAllUsingSQ.IsActive());
    rt_.RunFor(0.2);
    EXPECT_TRUE(AllReturned(bullets));
    EXPECT_FALSE(manager_->kMyClearAllUsingSQ.IsActive());
    EXPECT_TRUE(manager_->kMyUsingObject.empty());
}

TEST_F(BulletsManagerFixture, shouldLeaveAPendingClearWhenAskedWithNoBulletInFlight) {
    BulletsBase* b = Fire("Plain");
    manager_->ClearAllUsingBullets(0.5f);
    manager_->RemoveAll(false);  // the list empties, the bullet itself flies on
    // With the list empty, even a request without delay returns early: it neither cancels nor
    // replaces the half-second clear already waiting. No step runs in between, so that clear
    // cannot have fired by itself.
    manager_->ClearAllUsingBullets(0.0f);
    EXPECT_TRUE(manager_->kMyClearAllUsingSQ.IsActive());
    EXPECT_FALSE(b->InPool);
}

TEST_F(BulletsManagerFixture, shouldRemoveEveryBulletAtOnceWhenASceneLoadBeginsOrARunEnds) {
    std::vector<BulletsBase*> first{Fire("Plain"), Fire("Slashable")};
    // No step follows before the checks, so the bullets must go home inside the event call itself.
    EventManager::Call(EventDefine::E_BeforeCallLoadGameLevel(3));
    EXPECT_TRUE(AllReturned(first));
    EXPECT_TRUE(manager_->kMyUsingObject.empty());
    EXPECT_TRUE(manager_->kMyUsingObjectDic.empty());
    std::vector<BulletsBase*> second{Fire("Plain"), Fire("Slashable")};
    EventManager::Call(EventDefine::E_GameFinishDisplayEvent(false));
    EXPECT_TRUE(AllReturned(second));
}

TEST_F(BulletsManagerFixture, shouldTakeTheBulletsStillOutAlongWhenItGoes) {
    // Refs are used because they read as null once their object is destroyed, where a plain
    // pointer would be left dangling.
    engine::Ref<BulletsBase> out(Fire("Plain"));
    engine::Ref<BulletsBase> home(Fire("Plain"));
    home->DestroyBulletSelf();
    engine::Destroy(manager_->gameObject());
    rt_.Step();
    EXPECT_TRUE(out.IsNull());
    EXPECT_TRUE(home.IsNull());  // parked ones go with the pool
}

TEST_F(BulletsManagerFixture, shouldPutAddedBulletsUnderItsSectionKeepingTheirPlace) {
    engine::GameObject* section = engine::GameObject::Create("FlyingBullets");
    // The offset tells world place from local place: a bullet fired at x = 1 that kept its local
    // position under this section would end up at x = 6.
    section->transform()->SetPosition({5, 0, 0});
    manager_->kBulletGBFatherSection = section->transform();
    BulletsBase* b = Fire("Plain", {1, 2, 3});
    EXPECT_EQ(b->transform()->Parent(), section->transform());
    EXPECT_NEAR(b->MyLogicPos().x, 1.0f, 1e-5f);
    // Refused because firing has already listed this bullet; a second entry would be a duplicate.
    EXPECT_FALSE(manager_->AddUsingObject(b));
    EXPECT_FALSE(manager_->AddUsingObject(nullptr));
}

TEST_F(BulletsManagerFixture, shouldFindTheLiveBulletsOfAnOwnerKindWithinADistanceBand) {
    WeaponBase* enemyGun = Gun(WeaponHosterType::EnemyRoleBase);
    WeaponBase* mainGun = Gun(WeaponHosterType::RoleBodyShellMain);
    WeaponBase* goneGun = Gun(WeaponHosterType::EnemyRoleBase);
    auto fire = [&](const engine::Vec3& pos, WeaponBase* gun) {
        Shot s;
        s.pos = pos;
        s.gun = gun;
        BulletsBase* b = Fire("Plain", s);
        // Pausing holds the bullet where it was fired, so the step further down does not change
        // the distances being tested.
        b->Paused(true);
        return b;
    };
    BulletsBase* highUp = fire({5, 20, 0}, enemyGun);  // 5 away on the ground, 20 above
    fire({1, 0, 0}, enemyGun);                         // too near
    fire({0, 0, 11}, enemyGun);                        // too far
    fire({0, 0, 6}, mainGun);                          // another owner
    fire({0, 0, 4}, goneGun);                          // its gun goes
    // At distance 3 it lies inside the band and has the right owner, so only its return to the
    // pool can rule it out.
    BulletsBase* parked = fire({0, 0, 3}, enemyGun);
    engine::Destroy(goneGun->gameObject());
    parked->DestroyBulletSelf();
    rt_.Step();
    // The list starts with a stale entry; a final size of one shows that the search empties it
    // before filling.
    std::vector<engine::Ref<BulletsBase>> found{engine::Ref<BulletsBase>(parked)};
    // The band runs from 2 to 10. With the last argument true, height is ignored, so the bullet at
    // (5, 20, 0) counts as 5 away and fits. Measured in space it is about 20.6 away and drops out.
    EXPECT_EQ(manager_->FindDistancedAliveBulletsFromTypeT(WeaponHosterType::EnemyRoleBase, &found, {0, 0, 0},
                                                           10.0f, 2.0f, true),
              1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Get(), highUp);
    // Counted in space, the one above is out of the band.
    EXPECT_EQ(manager_->FindDistancedAliveBulletsFromTypeT(WeaponHosterType::EnemyRoleBase, &found, {0, 0, 0},
                                                           10.0f, 2.0f, false),
              0);
    // Without a list to fill the answer is 0, although the same search found one bullet above.
    EXPECT_EQ(manager_->FindDistancedAliveBulletsFromTypeT(WeaponHosterType::EnemyRoleBase, nullptr,
                                                           {0, 0, 0}, 10.0f, 2.0f, true),
              0);
}

TEST_F(BulletsManagerFixture, shouldFindTheFirstSlashableAndTheFirstEnemyBulletInABox) {
    const engine::Bounds box({0, 0, 5}, {4, 4, 4});
    Shot s;
    s.pos = {0, 0, 5};
    s.gun = Gun(WeaponHosterType::EnemyRoleBase);
    BulletsBase* plain = Fire("Plain", s);
    EXPECT_EQ(manager_->GetBulletTimeBulletWhichInBounds(box), nullptr);
    EXPECT_EQ(manager_->GetAnyUsingBulletInteractsBoundsInFromEnemies(box), plain);
    s.gun = nullptr;
    // Fired before the one inside, so a search that stopped at the first tagged bullet without
    // testing its position would return this one.
    BulletsBase* outside = Fire("Slashable", {0, 0, 20});
    BulletsBase* inside = Fire("Slashable", s);
    (void)outside;
    EXPECT_EQ(manager_->GetBulletTimeBulletWhichInBounds(box), inside);
    inside->DestroyBulletSelf();
    EXPECT_EQ(manager_->GetBulletTimeBulletWhichInBounds(box), nullptr);
}

TEST_F(BulletsManagerFixture, shouldMakeASingleBulletFlyingAtTheGamesTimeFactorWithTheHitPlayers) {
    engine::GameObject* spark = engine::GameObject::Create("Effect_Target", holder_->transform());
    spark->AddComponent<engine::ParticleSystem>();
    auto* effects = engine::GameObject::Create("Effects")->AddComponent<EffectsManager>();
    effects->iCap = 2;
    effects->kSrcEffectGameObjects = {spark};
    // Gives the effects manager a frame to start before a hit asks it for an effect.
    rt_.Step();
    Box("Enemy", {1, 0, 3}, "BulletTargets");
    SetBulletTime(true);
    BulletsBase* b = BulletsManager::CreateSingleBulletsBase("Plain", {1, 0, 0}, {0, 0, 1}, nullptr);
    // Bullet time ends before the factor is checked: the bullet took it at creation and keeps it,
    // rather than following the game's current state.
    SetBulletTime(false);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->fTimeScall, ClientApp::BulletTimeBaseDltBy());
    EXPECT_NEAR(b->MyLogicPos().x, 1.0f, 1e-5f);
    EXPECT_GT(b->StartTime, 0.0f);
    EXPECT_EQ(b->SIDGun, 0);
    EXPECT_FALSE(b->FuncGenerateAnotherBullet);
    EXPECT_EQ(manager_->FindUsingObjectBySID(b->MyLocalSID()), b);
    // The limit of 60 steps makes a bullet that misses fail the test instead of looping on.
    for (int i = 0; i < 60 && !b->InPool; ++i) {
        rt_.Step();
    }
    EXPECT_TRUE(b->InPool);
    ASSERT_EQ(effects->MyUsingEffects.size(), 1u);
}

TEST_F(BulletsManagerFixture, shouldMakeNoSingleBulletWhenVetoedUnknownNotABulletOrWithoutManager) {
    engine::LogCapture log(false);
    int asked = 0;
    BulletsBase* vetoed = nullptr;
    EXPECT_EQ(BulletsManager::CreateSingleBulletsBase("Plain", {0, 0, 0}, {0, 0, 1},
                                                      [&](BulletsBase* b) {
                                                          // The callback receives a bullet already taken from
                                                          // the pool. Returning false sends it back there and
                                                          // makes the creation return null.
                                                          ++asked;
                                                          vetoed = b;
                                                          return false;
                                                      }),
              nullptr);
    EXPECT_EQ(asked, 1);
    ASSERT_NE(vetoed, nullptr);
    EXPECT_TRUE(vetoed->InPool);
    EXPECT_EQ(BulletsManager::CreateSingleBulletsBase("Nope", {0, 0, 0}, {0, 0, 1}, nullptr), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Nope"));
    EXPECT_EQ(BulletsManager::CreateSingleBulletsBase("Husk", {0, 0, 0}, {0, 0, 1}, nullptr), nullptr);
    engine::Destroy(manager_->gameObject());
    rt_.Step();
    EXPECT_EQ(BulletsManager::MyInstance(), nullptr);
    EXPECT_EQ(BulletsManager::CreateSingleBulletsBase("Plain", {0, 0, 0}, {0, 0, 1}, nullptr), nullptr);
}

// ---- Hit boxes --------------------------------------------------------------------------------------

TEST_F(BulletsManagerFixture, shouldTellWhetherABulletMayHitAHitBoxAndWhetherAHitNamesIt) {
    engine::GameObject* enemy = Box("Enemy", {0, 0, 5}, "BulletTargets");
    auto* target = enemy->GetComponent<BulletTarget>();
    engine::GameObject* player = Box("Player", {0, 0, 8}, "BulletTargetPlayer");
    BulletsBase* b = Fire("Plain");
    EXPECT_EQ(target->MyLayerName, "BulletTargets");
    EXPECT_TRUE(target->IfBulletCouldAttackThisLayer(b));
    EXPECT_FALSE(target->IfBulletCouldAttackThisLayer(nullptr));
    EXPECT_FALSE(player->GetComponent<BulletTarget>()->IfBulletCouldAttackThisLayer(b));
    // A hit box on a layer with no name matches no bullet, not even one listing an empty name.
    engine::GameObject* unnamed = engine::GameObject::Create("Unnamed");
    unnamed->SetLayer(30);
    auto* unnamedTarget = unnamed->AddComponent<BulletTarget>();
    EXPECT_TRUE(unnamedTarget->MyLayerName.empty());
    // With the empty name listed, a bare set lookup would match the unnamed layer, so the hit box
    // has to refuse an empty layer name by itself.
    b->TargetLayersHSET.insert("");
    EXPECT_FALSE(unnamedTarget->IfBulletCouldAttackThisLayer(b));
    EXPECT_TRUE(target->IfColliderHosterGBIDEqualGiveIn(enemy->GetInstanceID()));
    EXPECT_FALSE(target->IfColliderHosterGBIDEqualGiveIn(player->GetInstanceID()));
    enemy->SetTag("EnemyBodyTag");
    EXPECT_TRUE(target->IfColliderGBTagEqualGiven("EnemyBodyTag"));
    EXPECT_FALSE(target->IfColliderGBTagEqualGiven(""));
}

TEST_F(BulletsManagerFixture, shouldSwitchTheHitBoxColliderOffAndOnAgainWhenShown) {
    engine::GameObject* enemy = Box("Enemy", {0, 0, 5}, "BulletTargets");
    auto* target = enemy->GetComponent<BulletTarget>();
    target->ActivateBulletTargetCollider(false);
    EXPECT_FALSE(target->MyBulletTargetCollider->Enabled());
    // Switching the collider off does not outlast a hide and show: activating the object enables
    // it again.
    enemy->SetActive(false);
    enemy->SetActive(true);
    EXPECT_TRUE(target->MyBulletTargetCollider->Enabled());
}

}  // namespace
