// The enemy's attacks in the arena with the shipped shooter: the hurt it files for every bullet and the
// registry's refusals and release, bursts fired by clip events on game time, contact damage by radius
// and extra areas and its check interval, the character's side of contact and melee hurts, and the
// self-bomb's one request and the hurt its explosion carries.
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/BombSrcInfo.h"
#include "game/combat/BulletHurtInfoFromEnemy.h"
#include "game/combat/BulletsBase.h"
#include "tests/game/combat/BulletTestScene.h"
#include "tests/game/enemies/EnemyArena.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;
using bullettest::Heard;
using enemy_arena::EnemyArena;
using Record = BulletsBase::cBulletRunningInfoAfterHitTarget;
using KIND = PublicConst::ENEMY_DEATH_KIND;

// Made with make_unique and not drawn from the pool, so once the registry lets go of such a record
// the free count rises by one. The tests below count on that.
BulletsBase::HitRecord MakeRecord(int sid, float hurt) {
    auto record = std::make_unique<Record>();
    record->iBulletSID = sid;
    record->fBulletHurt = hurt;
    return record;
}

// Plays the part of an animation clip's event: the message goes by name to the enemy's object with
// an integer argument. The tests look at a single shot straight after this call, with no frame
// between.
void Send(EnemyRoleBase* enemy, const char* name, int arg) {
    engine::Message m;
    m.name = name;
    m.arg = engine::Message::Arg::Int;
    m.intParameter = arg;
    engine::Messages::Send(enemy->gameObject(), m);
}

// ---- The bullet-hurt registry -----------------------------------------------------------------------------

class BulletHurtRegistry : public ::testing::Test {
protected:
    // The registry is static and outlives a test. The level-load event empties it, so it is sent
    // at both ends: before, for what others left, and after, for what this test filed.
    void SetUp() override { EventManager::Call(E_BeforeCallLoadGameLevel(3)); }
    void TearDown() override { EventManager::Call(E_BeforeCallLoadGameLevel(3)); }
};

struct RefusalCase {
    const char* name;
    // A maker and not a record, because the test gives the record away, and because the record has
    // to come into being after the free count is read.
    std::function<BulletsBase::HitRecord()> record;
    const char* error;
};

class RegistryRefusal : public BulletHurtRegistry, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RegistryRefusal, shouldRefuseLogAndSendTheRecordHome) {
    engine::LogCapture log(false);
    // Bullet 41 is filed first so that the case with the same id has something to clash with, and
    // so that a refusal can be shown to leave older entries alone.
    ASSERT_TRUE(EnemyRoleBase::AddBulletHurtInfoFromEnemy(MakeRecord(41, 3.0f)));
    const std::size_t free = BulletsBase::FreeHitRecordCount();
    BulletsBase::HitRecord record = GetParam().record();
    // Read before the move below, after which the pointer no longer tells whether there was a
    // record.
    const bool given = record != nullptr;
    EXPECT_FALSE(EnemyRoleBase::AddBulletHurtInfoFromEnemy(std::move(record)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().error));
    EXPECT_EQ(EnemyRoleBase::BulletHurtInfoCount(), 1u);
    // The registry takes over the record even when it refuses it, and passes it to the pool: one
    // more free record, or none where the case gave null.
    EXPECT_EQ(BulletsBase::FreeHitRecordCount(), free + (given ? 1u : 0u));
    // The duplicate carried 9, so 3 here means that a second filing neither replaces nor adds to
    // the first.
    EXPECT_FLOAT_EQ(EnemyRoleBase::FindBulletHurtInfoFromEnemy(41), 3.0f) << "the first record stays";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryRefusal,
    ::testing::ValuesIn(std::vector<RefusalCase>{
        {"none", [] { return BulletsBase::HitRecord{}; }, "AddBulletHurtInfoFromEnemy "},
        {"sameBullet", [] { return MakeRecord(41, 9.0f); }, "AddBulletHurtInfoFromEnemy _kBullet 重复"},
        {"negativeHurt", [] { return MakeRecord(42, -1.0f); }, "AddBulletHurtInfoFromEnemy 传入数据为正"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletHurtRegistry, shouldReleaseARecordWithItsBulletAndAllAtASceneLoad) {
    engine::LogCapture log(false);
    // The pool is shared and may already hold records from earlier tests, so only the difference
    // from this count is checked.
    const std::size_t free = BulletsBase::FreeHitRecordCount();
    ASSERT_TRUE(EnemyRoleBase::AddBulletHurtInfoFromEnemy(MakeRecord(51, 4.0f)));
    ASSERT_TRUE(EnemyRoleBase::AddBulletHurtInfoFromEnemy(MakeRecord(52, 5.0f)));
    ASSERT_TRUE(EnemyRoleBase::AddBulletHurtInfoFromEnemy(MakeRecord(53, 6.0f)));
    EventManager::Call(E_BaseObjectOnReturn2Pool(52));
    EventManager::Call(E_BaseObjectOnReturn2Pool(99));  // no record: nothing
    EXPECT_EQ(EnemyRoleBase::BulletHurtInfoCount(), 2u);
    // The two lookups differ on a miss: this one returns null, while the one returning a number
    // gives 0 and logs an error.
    EXPECT_EQ(EnemyRoleBase::FindBulletHurtInfoFromEnemy_BBR(52), nullptr);
    EXPECT_FLOAT_EQ(EnemyRoleBase::FindBulletHurtInfoFromEnemy(52), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, BulletHurtInfoFromEnemy::kNotFoundText));
    EXPECT_FLOAT_EQ(EnemyRoleBase::FindBulletHurtInfoFromEnemy_BBR(53)->fBulletHurt, 6.0f);
    EventManager::Call(E_BeforeCallLoadGameLevel(4));
    EXPECT_EQ(EnemyRoleBase::BulletHurtInfoCount(), 0u);
    // Three come home by two ways: 52 with its own bullet, then 51 and 53 together at the level
    // load.
    EXPECT_EQ(BulletsBase::FreeHitRecordCount(), free + 3u);
}

// ---- Shooting
// ------------------------------------------------------------------------------------------------

class EnemyShooting : public EnemyArena {
protected:
    // The arena's own set-up goes first, as the runtime and the bullets manager used here come
    // from it. TearDown runs the other way round and empties the registry while the arena still
    // stands.
    void SetUp() override {
        EnemyArena::SetUp();
        EventManager::Call(E_BeforeCallLoadGameLevel(3));
        manager_ = Bullets();
        rt_.Step();
    }
    void TearDown() override {
        EventManager::Call(E_BeforeCallLoadGameLevel(3));
        EnemyArena::TearDown();
    }
    // An enemy whose gun is its one weapon, with two burst patterns.
    EnemyRoleBase* Shooter() {
        EnemyRoleBase* enemy = Spawn({0, 0, 20}, false, [](EnemyRoleBase& e) {
            // Patterns are looked up by iID, not by position. The null entry stands first, so a
            // search for any of the ids has to get past it. Pattern 9 keeps its default count, the
            // case of a pattern that exists but has no shots.
            auto three = std::make_shared<cEnemyContinousShootParemeter>();
            three->iID = 3;
            three->fIntervalTimeLen = 0.2f;
            three->iCounts = 3;
            auto one = std::make_shared<cEnemyContinousShootParemeter>();
            one->iID = 1;
            one->fIntervalTimeLen = 0.2f;
            one->iCounts = 1;
            auto empty = std::make_shared<cEnemyContinousShootParemeter>();
            empty->iID = 9;
            e.kEnemyContinousAEShootParemeters = {nullptr, three, one, empty};
        });
        rt_.Step();
        return enemy;
    }

    BulletsManager* manager_ = nullptr;
    // Listens from the fixture's construction on and keeps adding up, so a test with several
    // phases clears events between them.
    Heard<E_GunShoot> shots_;
};

TEST_F(EnemyShooting, shouldFileTheHurtOfEveryBulletItFires) {
    EnemyRoleBase* enemy = Shooter();
    Send(enemy, "AE_ENEMY_SHOOT", 0);
    ASSERT_EQ(shots_.events.size(), 1u);
    ASSERT_EQ(EnemyRoleBase::BulletHurtInfoCount(), 1u);
    ASSERT_EQ(manager_->kMyUsingObjectDic.size(), 1u);
    // The manager's key for a bullet in use is the same id under which the registry files its
    // hurt. That shared id is the only link between the two.
    const int bullet = manager_->kMyUsingObjectDic.begin()->first;
    EXPECT_FLOAT_EQ(EnemyRoleBase::FindBulletHurtInfoFromEnemy(bullet), enemy->ENMATK());
}

TEST_F(EnemyShooting, shouldTakeABulletBackWhoseHurtTheRegistryRefuses) {
    engine::LogCapture log(false);
    EnemyRoleBase* enemy = Shooter();
    Send(enemy, "AE_ENEMY_SHOOT", 0);  // fills the record pool
    // The level load sends the filed record to the pool, so the next shot can borrow it and the
    // refusal bring it back, leaving the count as it was. From an empty pool a new record would
    // have to be made, and the count would end one higher.
    EventManager::Call(E_BeforeCallLoadGameLevel(3));
    rt_.Step();
    enemy->enemyRangeAttackBaseVal = -4.0f;  // a negative hurt is refused
    const std::size_t free = BulletsBase::FreeHitRecordCount();
    Send(enemy, "AE_ENEMY_SHOOT", 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AddBulletHurtInfoFromEnemy 传入数据为正"));
    EXPECT_EQ(EnemyRoleBase::BulletHurtInfoCount(), 0u);
    EXPECT_EQ(BulletsBase::FreeHitRecordCount(), free) << "the record went home";
    // The registry and the pool are settled within the shot itself, but the bullets in use are
    // looked at only after a further frame.
    rt_.Step();
    EXPECT_TRUE(manager_->kMyUsingObjectDic.empty()) << "no bullet flies without its hurt";
}

TEST_F(EnemyShooting, shouldRefuseBulletsOfNoOneAndOfAGoneEnemy) {
    engine::LogCapture log(false);
    EnemyRoleBase* enemy = Shooter();
    EXPECT_FALSE(enemy->OnBulletGenerateByMySelf(nullptr));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnBulletGenerateByMySelf 返回空~！"));
    // The gun asks this function about each bullet it makes, and false refuses the bullet. The
    // copy is taken while the enemy lives, because the gun can't be reached through it afterwards.
    const GunBase::TellBulletFunction veto = enemy->CurrentUsingGun()->Func2TellUserTriggeredSingleBullet;
    ASSERT_TRUE(veto);
    engine::Destroy(enemy->gameObject());
    // Destroy takes effect with the frame, so without this step the function would still find its
    // enemy.
    rt_.Step();
    // There is no bullet here either, yet the message is the one for a missing enemy: that check
    // doesn't depend on having a bullet.
    EXPECT_FALSE(veto(nullptr));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnBulletGenerateByMySelf 我为空~！"));
}

struct BurstCase {
    const char* name;
    int id;
    // Counted from the event, not from the first shot. With 0.2 s at 0.02 s a frame the later
    // volleys fall on frames 10 and 20, while the first waits for the next frame, 1, and does not
    // go off inside the message.
    std::vector<long> frames;  // frames after the event at which a volley goes
    const char* error;
};

class EnemyBursts : public EnemyShooting, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(EnemyBursts, shouldFireEachShotOfThePatternOnGameTime) {
    engine::LogCapture log(false);
    EnemyRoleBase* enemy = Shooter();
    std::vector<long> frames;
    // Taken before the message is sent, so a shot fired within the message itself would show up as
    // frame 0.
    const long start = engine::Time::FrameCount();
    const std::uint64_t id = EventManager::Register<E_GunShoot>(
        [&](E_GunShoot) { frames.push_back(engine::Time::FrameCount() - start); });
    Send(enemy, "AE_ENEMY_CONTINOUS_SHOOT", GetParam().id);
    // Fifty frames, well past the last volley at frame 20, so a shot too many would be caught as
    // well.
    rt_.RunFor(1.0);
    // The handler writes to a local vector by reference. It has to be removed before the test
    // returns, or a later shot would write to a vector that is gone.
    EventManager::Remove(id);
    EXPECT_EQ(frames, GetParam().frames) << "frames of 0.02 s: 0.2 s is ten of them";
    if (*GetParam().error) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().error));
    }
}

// Id 5 matches no entry, while id 9 matches one without shots. Neither fires, and each has its own
// message, told apart by the marks before the enemy's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyBursts,
    ::testing::ValuesIn(std::vector<BurstCase>{
        {"threeShots", 3, {1, 10, 20}, ""},
        {"oneShot", 1, {1}, ""},
        {"unknownPattern", 5, {}, "AE_ENEMY_CONTINOUS_SHOOT *(:Enemy_RangedShooter"},
        {"patternWithoutShots", 9, {}, "AE_ENEMY_CONTINOUS_SHOOT @#$%:Enemy_RangedShooter"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyShooting, shouldReplaceARunningBurstAndFireOnAfterDeathUntilReleased) {
    EnemyRoleBase* enemy = Shooter();
    Send(enemy, "AE_ENEMY_CONTINOUS_SHOOT", 3);
    // At five frames the first burst has fired on frame 1 and its second volley is not due until
    // frame 10. The new event drops the rest, giving 1 + 3 shots; two bursts side by side would
    // give 6.
    rt_.Step(5);
    Send(enemy, "AE_ENEMY_CONTINOUS_SHOOT", 3);
    rt_.RunFor(1.0);
    EXPECT_EQ(shots_.events.size(), 4u) << "one of the first burst, then the three of the second";
    shots_.events.clear();
    Send(enemy, "AE_ENEMY_CONTINOUS_SHOOT", 3);
    // One volley goes while the enemy is alive, so the two that remain have to come after its
    // death for the count to reach 3.
    rt_.Step();
    enemy->KillSelf(KIND::ENEMY_DEATH_KIND_BEHIND);
    // The stepper drives the enemies in this list. With the list empty the dead enemy is not
    // released, which separates the death itself from the release that follows it.
    stepper_->enemies.clear();  // its death follow-up waits
    rt_.RunFor(0.5);
    EXPECT_EQ(shots_.events.size(), 3u) << "a death leaves the burst running";
    shots_.events.clear();
    Send(enemy, "AE_ENEMY_CONTINOUS_SHOOT", 3);
    // Back in the list, the enemy has its death followed up. The release comes before the new
    // burst's first volley, due one frame after the event, so not even one shot is heard.
    stepper_->enemies = {engine::Ref<EnemyRoleBase>(enemy)};
    rt_.RunFor(0.5);
    EXPECT_TRUE(shots_.events.empty()) << "released: an enemy no pool made is on its way out";
}

// ---- Contact
// --------------------------------------------------------------------------------------------------

struct ContactCase {
    const char* name;
    // Runs on the new enemy before it works out its contact radius. Null adds nothing and leaves
    // the enemy without a body collider.
    std::function<void(engine::GameObject&)> body;  // replaces the template's capsule
    float radius;
    const char* error;
};

class CollisionRadius : public EnemyArena, public ::testing::WithParamInterface<ContactCase> {};

// Reports a sphere as its world shape without being a SphereCollider. The radius of 0 expected for
// it shows that the enemy goes by the collider's type and not by the shape it fills in.
class OddCollider final : public engine::Collider {
protected:
    void FillShape(engine::WorldShape& shape, const engine::Vec3& scale) const override {
        shape.kind = engine::ShapeKind::Sphere;
        shape.radius = 0.5f * scale.x;
    }
};

TEST_P(CollisionRadius, shouldTakeItsContactRadiusFromItsBodyCollider) {
    engine::LogCapture log(false);
    engine::GameObject* t = engine::Resources::LoadTemplate(enemy_arena::kTemplate);
    // Taken off the template, since each clone would otherwise bring this capsule along beside the
    // collider under test. The destroy needs the following frame to take effect, so the spawn must
    // wait for it.
    engine::Destroy(t->GetComponent<engine::CapsuleCollider>());
    rt_.Step();
    EnemyRoleBase* enemy = Spawn({0, 0, 20}, false, [](EnemyRoleBase& e) {
        // Calling an empty std::function throws, so the case without a collider has to be let past
        // here.
        if (GetParam().body) {
            GetParam().body(*e.gameObject());  // on the clone: a test's own collider has no binding to copy
        }
    });
    EXPECT_FLOAT_EQ(enemy->kGetCloseHurtScallR, GetParam().radius);
    if (*GetParam().error) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().error));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollisionRadius,
    ::testing::ValuesIn(std::vector<ContactCase>{
        {"boxHalfItsWidthAndDepth",
         [](engine::GameObject& t) {
             // Half of width 1 plus half of depth 3: 0.5 + 1.5 = 2. The height of 2 plays no part.
             t.AddComponent<engine::BoxCollider>()->SetSize({1.0f, 2.0f, 3.0f});
         },
         2.0f, ""},
        {"capsuleItsRadius",
         [](engine::GameObject& t) { t.AddComponent<engine::CapsuleCollider>()->SetRadius(0.6f); }, 0.6f, ""},
        {"sphereItsRadius",
         [](engine::GameObject& t) { t.AddComponent<engine::SphereCollider>()->SetRadius(0.7f); }, 0.7f, ""},
        {"otherCollider", [](engine::GameObject& t) { t.AddComponent<OddCollider>(); }, 0.0f,
         "OnInitGetCloseHurtScallR 错误,@#$%^&*:Enemy_RangedShooter(Clone)"},
        {"noCollider", nullptr, 0.0f, ""},
    }),
    [](const auto& info) { return std::string(info.param.name); });

struct ReachCase {
    const char* name;
    engine::Vec3 hero;
    bool area;  // an extra contact area around the hero's middle
    bool hurts;
};

// The two radii add up to 1.4, measured on the ground. A hero at z 8.7 is 1.3 from the enemy at z
// 10 and is hurt; at 8.5 it is 1.5 away and is not. The case 6 higher is 1 away sideways, so it is
// hurt. (5, 0, 4) is about 7.8 away and can be reached only through the area.
class ContactReach : public EnemyArena, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ContactReach, shouldHurtTheCharacterWithinBothRadiiOrInsideAnExtraArea) {
    Hero(GetParam().hero);
    Heard<E_EnemyGetCloseHurtPlayer> contacts;
    EnemyRoleBase* enemy = Spawn({0, 0, 10});
    rt_.Step();
    if (GetParam().area) {
        // Parented to the enemy but placed by world position, so the box surrounds the hero
        // wherever the enemy stands.
        engine::GameObject* area = engine::GameObject::Create("Reach", enemy->transform());
        area->transform()->SetPosition(GetParam().hero + engine::Vec3{0, 1, 0});
        auto* box = area->AddComponent<engine::BoxCollider>();
        box->SetSize({2, 2, 2});
        box->SetIsTrigger(true);
        // The null entry checks that the list is walked past gaps to the box behind it.
        enemy->kEnemyGetCloseHurtAdditionArea = {nullptr, box};
    }
    enemy->Change2Range();
    rt_.RunFor(0.2);  // one check at least after the area came
    EXPECT_EQ(!contacts.events.empty(), GetParam().hurts);
    // The check above does not end the test when it fails, so the list is tested again before its
    // first entry is read.
    if (GetParam().hurts && !contacts.events.empty()) {
        EXPECT_EQ(contacts.events[0].kThisEnemy.Get(), enemy);
        EXPECT_LT(rig_.body->fCurrentHP, 1000.0f);
    } else {
        EXPECT_FLOAT_EQ(rig_.body->fCurrentHP, 1000.0f);
    }
}

// The shooter's capsule has a radius of 0.4 and the character reaches 1 more.
INSTANTIATE_TEST_SUITE_P(Cases, ContactReach,
                         ::testing::ValuesIn(std::vector<ReachCase>{
                             {"insideBoth", {0, 0, 8.7f}, false, true},
                             {"heightDoesNotCount", {1.0f, 6.0f, 10.0f}, false, true},
                             {"justOutside", {0, 0, 8.5f}, false, false},
                             {"farButInAnArea", {5, 0, 4}, true, true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyArena, shouldCheckContactEveryIntervalOfRealTimeAndHurtByItsAttackLessTheDefence) {
    Hero({0, 0, 9.5f});
    std::vector<long> frames;
    const std::uint64_t id = EventManager::Register<E_EnemyGetCloseHurtPlayer>(
        [&](E_EnemyGetCloseHurtPlayer) { frames.push_back(engine::Time::FrameCount()); });
    EnemyRoleBase* enemy = Spawn({0, 0, 10});
    enemy->Change2Range();
    // Shorter than one check interval, so just one hurt has landed and the health can be compared
    // with a single blow.
    rt_.RunFor(0.1);
    const float hurt = enemy->GetEnemyGetCloseHurtValueFinnal();
    EXPECT_FLOAT_EQ(hurt, enemy->ENMATK()) << "all its damage is its ranged base";
    // A defence above the attack brings the loss to 0; it never turns into healing.
    EXPECT_FLOAT_EQ(rig_.body->fCurrentHP, 1000.0f - std::max(hurt - rig_.body->MCDEF(), 0.0f));
    rt_.RunFor(1.0);
    EventManager::Remove(id);
    // About 55 frames at 8 a check make at least six contacts. Without this floor the loop below
    // could pass with nothing to compare.
    ASSERT_GE(frames.size(), 6u);
    // Seven frames are 0.14 s, too short, so the check waits for the eighth. An even 8 each time
    // also shows that the time left over is dropped: carried forward, it would shorten some gaps
    // to 7.
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i] - frames[i - 1], 8) << "0.16 s is the first whole frame past 0.1523 s";
    }
}

struct AttackerCase {
    const char* name;
    bool nearAttack;
    std::function<void(EnemyRoleBase*)> attacker;  // null: the enemy is gone
    bool hurts;
};

class CharacterSide : public EnemyArena, public ::testing::WithParamInterface<AttackerCase> {};

TEST_P(CharacterSide, shouldTakeTheHurtOfALiveEnemyOnly) {
    Hero({0, 0, 0});
    // Thirty away, far outside contact reach, so the event sent by hand below is the only thing
    // that can cost the character health.
    EnemyRoleBase* enemy = Spawn({0, 0, 30});
    rt_.Step();
    // Taken while the enemy exists. After the destroy the raw pointer must not be used, whereas
    // the reference can still be passed on and found empty by whoever receives it.
    engine::Ref<EnemyRoleBase> ref(enemy);
    if (GetParam().attacker) {
        GetParam().attacker(enemy);
    } else {
        engine::Destroy(enemy->gameObject());
        rt_.Step();
    }
    // Both kinds start from 8. Contact is reduced by the character's defence, a near attack lands
    // whole.
    const float expected = GetParam().nearAttack ? 8.0f : 8.0f - rig_.body->MCDEF();
    if (GetParam().nearAttack) {
        // The events go straight to the character, past the enemy's own checks, so refusing a dead
        // or gone enemy is up to the receiving side.
        EventManager::Call(E_EnemyNearAttackHurtPlayer(ref, 2));
    } else {
        EventManager::Call(E_EnemyGetCloseHurtPlayer(ref));
    }
    EXPECT_FLOAT_EQ(rig_.body->fCurrentHP, GetParam().hurts ? 1000.0f - expected : 1000.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterSide,
    ::testing::ValuesIn(std::vector<AttackerCase>{
        {"contactLessTheDefence", false, [](EnemyRoleBase*) {}, true},
        {"meleeWhole", true, [](EnemyRoleBase*) {}, true},
        {"contactOfADeadEnemy", false, [](EnemyRoleBase* e) { e->fHPCurrent = 0.0f; }, false},
        {"meleeOfADeadEnemy", true, [](EnemyRoleBase* e) { e->fHPCurrent = 0.0f; }, false},
        {"contactOfAGoneEnemy", false, nullptr, false},
        {"meleeOfAGoneEnemy", true, nullptr, false},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Self-bomb
// --------------------------------------------------------------------------------------------------

TEST_F(EnemyArena, shouldBombItselfOnceAndHurtTheCharacterWithItsExplosion) {
    Hero({0, 0, 0});
    Heard<E_CreateSingleBomb> requests;
    EnemyRoleBase* bomber = Spawn({1, 0, 3}, false, [](EnemyRoleBase& e) {
        e.bIfEnemyCouldBombSelf = true;
        e.kEnemyBomberIniUnit->iBombIniID = 7;
        // An offset from the bomber's own position: standing at (1, 0, 3), it has to ask for a
        // bomb at x 1 and y 1.
        e.kEnemyBomberIniUnit->kBombDltPostion = {0, 1, 0};
        e.kEnemyBomberIniUnit->fBombHurt2MainRole = 2.5f;
    });
    EnemyRoleBase* other = Spawn({-1, 0, 3});
    rt_.RunFor(0.6);
    // Four tries with a frame between them, yet one request and one death: the first try uses up
    // the bomber's chance, and later ones do nothing.
    for (int i = 0; i < 4; ++i) {
        bomber->TriggerMyBomber();
        rt_.Step();
    }
    ASSERT_EQ(requests.events.size(), 1u);
    const E_CreateSingleBomb& request = requests.events[0];
    EXPECT_EQ(request.iIniID, 7);
    EXPECT_NEAR(request.kPostion.x, 1.0f, 1e-4f);
    EXPECT_NEAR(request.kPostion.y, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(request.fDelay, -1.0f);
    const cRunningTimeBombSrcInfoBase* source = AsBombSrcInfo(request.kSrcBombInfo);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->kSrcType, cRunningTimeBombSrcInfoBase::SRC_TYPE::SRC_TYPE_ENEMY);
    // The source kind says which derived type lies behind the base pointer, and this cast relies
    // on it being the enemy kind.
    EXPECT_FLOAT_EQ(static_cast<const cEnemyBombHurtRunningInfo*>(source)->fHurt2Main, 12.5f);
    EXPECT_EQ(bomber->MyDeathKind, KIND::ENEMY_DEATH_KIND_SELF_BOMBED);
    EXPECT_EQ(deaths_.size(), 1u);
    // The bomb manager's announcement once it has gone off, reaching the character and the other enemy.
    auto bomb = std::make_shared<cBombRunningVisualObj>();
    bomb->SrcBombBindInfo = request.kSrcBombInfo;
    // Both are listed as hit. The other enemy is therefore spared because of who set the bomb off,
    // not because it was out of reach.
    bomb->MyTargetsSID = {rig_.body->MyLocalSID(), other->MyLocalSID()};
    // Five seconds of invincibility are running when the blast arrives, and it still costs 12.5
    // rounded up to 13: 1000 - 13 = 987.
    rig_.body->AddInvincibleTimeLeft(5.0f);
    EventManager::Call(E_AnnounceTargetsBeBombed(bomb));
    EXPECT_FLOAT_EQ(rig_.body->fCurrentHP, 987.0f) << "rounded up, invincible or not";
    other->GetBombHit(*bomb);  // what the enemies manager hands each enemy
    EXPECT_FLOAT_EQ(other->fHPCurrent, 30.0f) << "a bomber's explosion spares enemies";
}

TEST_F(EnemyArena, shouldNotBombWithoutLeaveAndStillSpendItsOneTry) {
    Heard<E_CreateSingleBomb> requests;
    // The two lack different things: this one has no leave to bomb, the next has leave but no bomb
    // record. Either lack stops the request, and without a request neither of them dies.
    EnemyRoleBase* unarmed = Spawn({0, 0, 20});
    EnemyRoleBase* noRecord = Spawn({2, 0, 20}, false, [](EnemyRoleBase& e) {
        e.bIfEnemyCouldBombSelf = true;
        e.kEnemyBomberIniUnit = nullptr;
    });
    rt_.Step();
    unarmed->TriggerMyBomber();
    noRecord->TriggerMyBomber();
    EXPECT_TRUE(requests.events.empty());
    EXPECT_TRUE(unarmed->bBomberBombed);
    EXPECT_FALSE(unarmed->Dead());
    EXPECT_FALSE(noRecord->Dead());
    // The earlier refused call already set bBomberBombed, so leave granted now comes too late.
    // Anyone changing the order of those checks would give the enemy a second try.
    unarmed->bIfEnemyCouldBombSelf = true;
    unarmed->TriggerMyBomber();
    EXPECT_TRUE(requests.events.empty()) << "once per life";
}

}  // namespace
