// The damage an enemy takes in the arena with the shipped shooter: bombs by source kind, the deaths
// that announce themselves and shake the phone, the slash gate of index and time, one death for a
// bullet and a slash in the same frame, the knock-back of a slash, and the born and death effects.
#include "core/data/LevelRecords.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/motion/SpeedPluginsChargerManager.h"
#include "core/foundation/pools/ObjectPoolUnitReturnHelper_Effect.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/combat/BombSrcInfo.h"
#include "game/combat/BulletsBase.h"
#include "game/combat/EffectsManager.h"
#include "tests/game/combat/BulletTestScene.h"
#include "tests/game/enemies/EnemyArena.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;
using bullettest::Heard;
using KIND = PublicConst::ENEMY_DEATH_KIND;
using SRC = cRunningTimeBombSrcInfoBase::SRC_TYPE;

// Feeds hits straight into the enemy's handlers, without flying bullets or a swinging weapon, and
// records what comes out: damage numbers and phone shakes here, deaths in the arena's own list.
// Tests check the HP and these lists together.
class EnemyHits : public enemy_arena::EnemyArena {
protected:
    // The character is needed besides the enemy because bullet damage is worked out from its
    // attack value.
    void SetUp() override {
        EnemyArena::SetUp();
        Hero({0, 0, 0});
    }

    // A shown enemy far from the character, with `hp` HP left.
    EnemyRoleBase* Target(float hp) {
        EnemyRoleBase* enemy = Spawn({0, 0, 30});
        // Lets the enemy finish appearing before the test touches it. The HP is written
        // afterwards, so that waking cannot overwrite it; the maximum stays as shipped, which
        // matters for damage taken as a share of it.
        rt_.RunFor(0.6);
        enemy->fHPCurrent = hp;
        return enemy;
    }
    // A bare bullet that is never fired; it carries the damage rate and is handed over by
    // reference in the hit event.
    BulletsBase* Bullet() { return engine::GameObject::Create("Bullet")->AddComponent<BulletsBase>(); }
    static void Shoot(EnemyRoleBase* enemy, BulletsBase* bullet) {
        // The event names the enemy's bullet target, not the enemy, so the id comes from
        // MyBulletTarget. An event with another id must be ignored.
        enemy->OnNormalShootAnnounced(
            E_BulletHitTarget(engine::Ref<BulletsBase>(bullet), enemy->MyBulletTarget()->MyLocalSID()));
    }
    // The default punch of 0 means no push, so tests about damage leave the enemy where it stands.
    // Calling it with the same index twice stands for one slash announced twice.
    static void Slash(EnemyRoleBase* enemy, int index, float punch = 0.0f,
                      const engine::Vec3& from = {0, 0, 0}) {
        // The enemy's id comes second, after one that belongs to nobody here, so the enemy has to
        // search the list and not just look at its head.
        const std::vector<std::int32_t> targets{-3, enemy->MyLocalSID()};
        enemy->OnNearAttackedAnnounced(E_AttackedByNearWeaponFromPlayer(targets, from, punch, 0.3f, index));
    }
    // The source stays a std::any because its record type differs by kind of bomb. The any keeps
    // the exact type put in, so a caller passes the shared_ptr of the concrete record.
    static std::shared_ptr<cBombRunningVisualObj> Bomb(std::any source, std::vector<std::int32_t> targets) {
        auto bomb = std::make_shared<cBombRunningVisualObj>();
        bomb->SrcBombBindInfo = std::move(source);
        bomb->MyTargetsSID = std::move(targets);
        return bomb;
    }
    // Counts the shakes of a kill alone, because other kinds of shake may land in the same list.
    std::size_t KilledShakes() const {
        std::size_t n = 0;
        for (const E_PhoneShake& e : shakes_.events) {
            n += e.type == PublicConst::PHONE_SHAKE_TYPE::ENEMY_WAS_KILLED ? 1 : 0;
        }
        return n;
    }

    // GoogleTest builds a new fixture for each test, so both lists start empty and exact event
    // counts can be expected.
    Heard<E_EnemyRoleTakeDamageDisplayEvent> numbers_;
    Heard<E_PhoneShake> shakes_;
};

// ---- Bombs by source kind
// ----------------------------------------------------------------------------------

std::any Stuff(float share, SRC kind = SRC::SRC_TYPE_SCENE_STUFF) {
    // The kind can be overridden after construction, which lets a table case build a record whose
    // kind is invalid or belongs to another record type.
    auto source = std::make_shared<cRunningTimeBombSrcInfo_SceneStuff>(share);
    source->kSrcType = kind;
    return source;
}

// The source is a function so that each record is made while its test runs, not when the table is
// registered. An empty error text means that no particular message is expected.
struct BombCase {
    const char* name;
    std::function<std::any()> source;
    bool reaches;
    std::optional<int> damage;  // none: untouched
    const char* error;
};

class BombKinds : public EnemyHits, public ::testing::WithParamInterface<BombCase> {};

// Drops one bomb on an enemy with 30 HP. When damage is expected, the HP loss and the single
// number shown must agree; otherwise both the HP and the list of numbers stay untouched.
TEST_P(BombKinds, shouldTakeTheDamageItsSourceKindNames) {
    engine::LogCapture log(false);
    EnemyRoleBase* enemy = Target(30.0f);
    const BombCase& c = GetParam();
    // A case that does not reach lists -7, an id that is not the enemy's, so the bomb is delivered
    // but names somebody else.
    enemy->GetBombHit(*Bomb(c.source(), {c.reaches ? enemy->MyLocalSID() : -7}));
    if (c.damage) {
        EXPECT_FLOAT_EQ(enemy->fHPCurrent, 30.0f - static_cast<float>(*c.damage));
        ASSERT_EQ(numbers_.events.size(), 1u);
        EXPECT_EQ(numbers_.events[0].damage, *c.damage);
        EXPECT_EQ(numbers_.events[0].kFontFloatKind, PublicConst::FONT_FLOAT_KIND::FONT_FLOAT_KIND_NORMAL);
        EXPECT_EQ(numbers_.events[0].enemy.Get(), enemy);
    } else {
        EXPECT_FLOAT_EQ(enemy->fHPCurrent, 30.0f);
        EXPECT_TRUE(numbers_.events.empty());
    }
    // Tests the first character, so an empty string takes the other branch, where the message
    // about a missing bomb owner must not appear. Other errors are not checked there.
    if (*c.error) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    } else {
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "找不到爆炸拥有者"));
    }
}

// The obstacle takes 0.5 of the maximum of 30, so 15. Bullets multiply rate and attack: 1.5 x 7 =
// 10.5 becomes 11, while -1.5 x 7 = -10.5 becomes 10, so the half goes upward before the sign is
// dropped. A kind that does not fit its record, a foreign record and a bomber enemy's blast all
// leave the HP alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, BombKinds,
    ::testing::ValuesIn(std::vector<BombCase>{
        {"obstacleAShareOfItsMaximum", [] { return Stuff(0.5f); }, true, 15, ""},
        {"enemyBulletItsRateTimesTheShootersAttack",
         [] { return std::any(std::make_shared<cRunnintTimeBombSrcInfo_EnemyBullet>(1.5f, 7.0f)); }, true, 11,
         ""},
        {"ownBulletItsRateTimesTheCharactersAttack",
         [] { return std::any(std::make_shared<cRunnintTimeBombSrcInfo_MainPlayerBullet>(1.5f, 7.0f)); },
         true, 11, ""},
        {"negativeProductBySize",
         [] { return std::any(std::make_shared<cRunnintTimeBombSrcInfo_MainPlayerBullet>(-1.5f, 7.0f)); },
         true, 10, ""},
        {"bomberEnemyIgnoredQuietly",
         [] { return std::any(std::make_shared<cEnemyBombHurtRunningInfo>(50.0f)); }, true, std::nullopt, ""},
        {"unknownKind", [] { return Stuff(0.5f, SRC::SRC_TYPE_INVALID); }, true, std::nullopt,
         "找不到爆炸拥有者，运行场景物爆炸"},
        {"kindOfAnotherRecord", [] { return Stuff(0.5f, SRC::SRC_TYPE_ENEMY_BULLET); }, true, std::nullopt,
         ""},
        {"notATarget", [] { return Stuff(0.5f); }, false, std::nullopt, ""},
        {"noSourceRecord", [] { return std::any(std::string("x")); }, true, std::nullopt, ""},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The first bomb takes 15 from 10 HP and kills. The second must add neither a death nor a number,
// because one explosion can follow another before the body is gone.
TEST_F(EnemyHits, shouldIgnoreABombOnAnEnemyAlreadyDead) {
    EnemyRoleBase* enemy = Target(10.0f);
    enemy->GetBombHit(*Bomb(Stuff(0.5f), {enemy->MyLocalSID()}));
    ASSERT_TRUE(enemy->Dead());
    enemy->GetBombHit(*Bomb(Stuff(0.5f), {enemy->MyLocalSID()}));
    EXPECT_EQ(deaths_.size(), 1u);
    EXPECT_EQ(numbers_.events.size(), 1u);
}

// ---- Deaths
// -------------------------------------------------------------------------------------------------

class KillingBlows;

// The kill function receives the fixture, which is why KillingBlows is declared ahead of this
// struct. Kind and shake are separate columns since the same death kind can come with or without a
// shake.
struct DeathCase {
    const char* name;
    std::function<void(KillingBlows&, EnemyRoleBase*)> kill;
    KIND kind;
    bool shakes;
};

// Makes the protected helpers public, because the lambdas in the case table are not members of the
// fixture and could not call them otherwise.
class KillingBlows : public EnemyHits, public ::testing::WithParamInterface<DeathCase> {
public:
    using EnemyHits::Bomb;
    using EnemyHits::Bullet;
    using EnemyHits::Shoot;
    using EnemyHits::Slash;
};

// With 1 HP left any of the blows kills. The test then checks the side effects of dying: one
// announcement carrying this enemy, the hit box off so that it cannot be hit again, and the gun
// disabled so that it stops shooting.
TEST_P(KillingBlows, shouldAnnounceEveryDeathAndShakeOnlyForTheCharactersBlows) {
    EnemyRoleBase* enemy = Target(1.0f);
    GetParam().kill(*this, enemy);
    ASSERT_TRUE(enemy->Dead());
    EXPECT_EQ(enemy->MyDeathKind, GetParam().kind);
    ASSERT_EQ(deaths_.size(), 1u);
    EXPECT_EQ(deaths_[0].Get(), enemy);
    EXPECT_EQ(KilledShakes(), GetParam().shakes ? 1u : 0u);
    EXPECT_FALSE(enemy->MyBulletTarget()->MyBulletTargetCollider->Enabled()) << "its hit box goes off";
    EXPECT_TRUE(enemy->CurrentUsingGun()->Disabled);
}

// Deals 1.0 x 5.0 = 5 damage, more than the 1 HP the target has left. The return turns the
// shared_ptr into the std::any that Bomb expects.
std::any Main() {
    return std::make_shared<cRunnintTimeBombSrcInfo_MainPlayerBullet>(1.0f, 5.0f);
}

// Three bombs end in the same RANGE kind, yet just the one from the character's own bullet shakes
// the phone. The shake therefore has to depend on the source of the blow and cannot be derived
// from the death kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, KillingBlows,
    ::testing::ValuesIn(std::vector<DeathCase>{
        {"bullet", [](KillingBlows& t, EnemyRoleBase* e) { KillingBlows::Shoot(e, t.Bullet()); },
         KIND::ENEMY_DEATH_KIND_RANGE, true},
        {"slash", [](KillingBlows&, EnemyRoleBase* e) { KillingBlows::Slash(e, 0); },
         KIND::ENEMY_DEATH_KIND_NEAR, true},
        {"ownBulletsBomb",
         [](KillingBlows&, EnemyRoleBase* e) {
             e->GetBombHit(*KillingBlows::Bomb(Main(), {e->MyLocalSID()}));
         },
         KIND::ENEMY_DEATH_KIND_RANGE, true},
        {"enemyBulletsBomb",
         [](KillingBlows&, EnemyRoleBase* e) {
             // Has the same rate and attack as the character's bomb, so the kind of source is the
             // one difference between the two cases.
             e->GetBombHit(*KillingBlows::Bomb(
                 std::make_shared<cRunnintTimeBombSrcInfo_EnemyBullet>(1.0f, 5.0f), {e->MyLocalSID()}));
         },
         KIND::ENEMY_DEATH_KIND_RANGE, false},
        {"obstaclesBomb",
         [](KillingBlows&, EnemyRoleBase* e) {
             // Half of the maximum is 15 damage, far above the 1 HP left.
             e->GetBombHit(*KillingBlows::Bomb(Stuff(0.5f), {e->MyLocalSID()}));
         },
         KIND::ENEMY_DEATH_KIND_RANGE, false},
        {"fall", [](KillingBlows&, EnemyRoleBase* e) { e->KillSelf(KIND::ENEMY_DEATH_KIND_FALL); },
         KIND::ENEMY_DEATH_KIND_FALL, false},
        {"leftBehind", [](KillingBlows&, EnemyRoleBase* e) { e->KillSelf(KIND::ENEMY_DEATH_KIND_BEHIND); },
         KIND::ENEMY_DEATH_KIND_BEHIND, false},
        {"selfBomb",
         [](KillingBlows&, EnemyRoleBase* e) {
             // Turns on the enemy's self-bombing before it is triggered, so that the trigger leads
             // to its death.
             e->bIfEnemyCouldBombSelf = true;
             e->TriggerMyBomber();
         },
         KIND::ENEMY_DEATH_KIND_SELF_BOMBED, false},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The expected kind is that of whichever blow comes first.
struct SameFrameCase {
    const char* name;
    bool bulletFirst;
    KIND kind;
};

class SameFrame : public EnemyHits, public ::testing::WithParamInterface<SameFrameCase> {};

// No frame runs between the two blows, so the second meets an enemy that died moments ago in the
// same frame. It must not change the death kind, nor add a death, a number or a shake.
TEST_P(SameFrame, shouldDieOnceOfTheFirstOfABulletAndASlash) {
    EnemyRoleBase* enemy = Target(1.0f);
    BulletsBase* bullet = Bullet();
    if (GetParam().bulletFirst) {
        Shoot(enemy, bullet);
        Slash(enemy, 0);
    } else {
        Slash(enemy, 0);
        Shoot(enemy, bullet);
    }
    EXPECT_EQ(enemy->MyDeathKind, GetParam().kind);
    EXPECT_EQ(deaths_.size(), 1u);
    EXPECT_EQ(numbers_.events.size(), 1u);
    EXPECT_EQ(KilledShakes(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SameFrame,
                         ::testing::ValuesIn(std::vector<SameFrameCase>{
                             {"bulletThenSlash", true, KIND::ENEMY_DEATH_KIND_RANGE},
                             {"slashThenBullet", false, KIND::ENEMY_DEATH_KIND_NEAR},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// A rate of 2 gives (2 + 1) x attack, so an attack of 10 would take at least 30 HP. A critical hit
// may take more, so the test checks a lower bound and then that the critical font appears exactly
// when the loss is above the plain amount.
TEST_F(EnemyHits, shouldTakeTheCharactersBulletDamageAndShowItsNumber) {
    EnemyRoleBase* enemy = Target(1000.0f);
    BulletsBase* bullet = Bullet();
    bullet->POWRateDMG = 2.0f;
    Shoot(enemy, bullet);
    // Sends the same bullet with an id that is not this enemy's target; the single number expected
    // below shows that it was ignored.
    enemy->OnNormalShootAnnounced(E_BulletHitTarget(engine::Ref<BulletsBase>(bullet), -1));  // another target
    ASSERT_EQ(numbers_.events.size(), 1u);
    const float lost = 1000.0f - enemy->fHPCurrent;
    EXPECT_GE(lost, rig_.body->MCATK() * 3.0f - 1e-3f) << "(rate + 1) x attack, more when critical";
    // The number shown is whole, so the fraction of the loss is cut off before comparing.
    EXPECT_EQ(numbers_.events[0].damage, static_cast<int>(lost));
    EXPECT_EQ(numbers_.events[0].kFontFloatKind == PublicConst::FONT_FLOAT_KIND::FONT_FLOAT_KIND_CRIT,
              lost > rig_.body->MCATK() * 3.0f + 1e-3f);
}

// ---- The slash gate
// -------------------------------------------------------------------------------------------

struct GateCase {
    // The remaining columns describe two slashes, the first with index 0: the state of bullet
    // time, the index of the second, the gap between them and how many of the two should hurt.
    const char* name;
    bool bulletTime;
    int secondIndex;
    double gap;  // real seconds between the two slashes
    std::size_t hurts;
};

class SlashGate : public EnemyHits, public ::testing::WithParamInterface<GateCase> {};

// Counts the damage numbers instead of the HP lost, so the outcome does not depend on how strong
// each slash is. The very large HP keeps the enemy alive through both, since a dead one would
// ignore the second for another reason.
TEST_P(SlashGate, shouldHurtOnceForTheSameSlashWithinATenthOutsideBulletTime) {
    EnemyRoleBase* enemy = Target(100000.0f);
    if (GetParam().bulletTime) {
        // Bullet time is announced before the first slash, so both fall inside it.
        EventManager::Call(E_BulletTimeTriggered(true));
    }
    Slash(enemy, 0);
    rt_.RunFor(GetParam().gap);
    Slash(enemy, GetParam().secondIndex);
    EXPECT_EQ(numbers_.events.size(), GetParam().hurts);
    if (GetParam().bulletTime) {
        // Ends bullet time again, so that the state does not carry over to whatever listens next.
        EventManager::Call(E_BulletTimeTriggered(false));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SlashGate,
                         ::testing::ValuesIn(std::vector<GateCase>{
                             {"sameSlashSoon", false, 0, 0.06, 1u},
                             {"sameSlashPastATenth", false, 0, 0.12, 2u},
                             {"nextSlashSoon", false, 1, 0.02, 2u},
                             {"sameSlashSoonInBulletTime", true, 0, 0.02, 2u},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// Carries a push as well, so a slash wrongly accepted could not pass as harmless; the ids listed
// are not the enemy's.
TEST_F(EnemyHits, shouldIgnoreASlashThatDoesNotNameIt) {
    EnemyRoleBase* enemy = Target(100.0f);
    const std::vector<std::int32_t> others{-3, -4};
    enemy->OnNearAttackedAnnounced(E_AttackedByNearWeaponFromPlayer(others, {0, 0, 0}, 5.0f, 0.3f, 0));
    EXPECT_TRUE(numbers_.events.empty());
    EXPECT_FLOAT_EQ(enemy->fHPCurrent, 100.0f);
}

// Movement needs both conditions, a push above zero and an enemy that is allowed to step back; two
// of the cases take away one each.
struct PunchCase {
    const char* name;
    float speed;
    bool stepsBack;
    bool moves;
};

class SlashPunch : public EnemyHits, public ::testing::WithParamInterface<PunchCase> {};

// The attacker stands diagonally behind, at -3 on x and z, so straight away from it would move x
// and z by the same amount. Mixing a fifth of that direction into a run along z gives about (0.14,
// 0.94), hence x above zero but smaller than z.
TEST_P(SlashPunch, shouldStepBackOnlyWhenPushedAndAllowed) {
    EnemyRoleBase* enemy = Target(100000.0f);
    enemy->bIfStepBackWhenNearAttacked = GetParam().stepsBack;
    const engine::Vec3 before = enemy->CurrentPos();
    // The attacker's position is taken relative to the enemy, so the direction of the push is the
    // same wherever the enemy stands by now.
    Slash(enemy, 0, GetParam().speed, before + engine::Vec3{-3, 0, -3});
    rt_.RunFor(0.2);
    const engine::Vec3 moved = enemy->CurrentPos() - before;
    if (GetParam().moves) {
        EXPECT_GT(moved.z, 0.3f) << "mostly on along its run";
        EXPECT_GT(moved.x, 0.0f) << "a fifth of the way toward away from the attacker";
        EXPECT_LT(moved.x, moved.z);
    } else {
        EXPECT_NEAR(glm::length(moved), 0.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SlashPunch,
                         ::testing::ValuesIn(std::vector<PunchCase>{
                             {"pushed", 5.0f, true, true},
                             {"notPushed", 0.0f, true, false},
                             {"standsFirm", 5.0f, false, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Born and death effects
// -------------------------------------------------------------------------------------

class EnemyEffects : public EnemyHits {
protected:
    // Adds an effects manager whose pool holds a single clone of one template. The tests rely on
    // that cap: a pool of size 1 means nothing was taken, an empty one means the clone is in use,
    // and asking again gives the same object.
    void SetUp() override {
        EnemyHits::SetUp();
        engine::GameObject* holder = engine::GameObject::Create("EffectTemplates");
        // The holder is inactive, so the template below it does not play in the scene.
        holder->SetActive(false);
        engine::GameObject::Create("Spark", holder->transform())->AddComponent<engine::ParticleSystem>();
        effects_ = engine::GameObject::Create("Effects")->AddComponent<EffectsManager>();
        effects_->iCap = 1;
        effects_->iEverySrcObjCloneSafeCap = 1;
        effects_->kSrcEffectGameObjects = {holder->transform()->GetChild(0)->gameObject()};
        // Gives the manager a frame to fill its pool before a test asks for an effect.
        rt_.Step();
    }
    // Works on pooled effects alone, since it reads their return helper without checking that
    // there is one.
    static bool AtHome(const engine::GameObject* effect) {
        return effect->GetComponent<ObjectPoolUnitReturnHelper_Effect>()->InPool;
    }

    EffectsManager* effects_ = nullptr;
};

// After two steps the 0.1 delay is still running and there is no effect; after six it has passed.
// When the enemy returns to its own pool, it must hand the effect back and forget it, or the next
// user of the enemy would inherit it.
TEST_F(EnemyEffects, shouldMakeTheDeathEffectAfterItsDelayAndSendItHomeWithTheEnemy) {
    EnemyRoleBase* enemy = Target(10.0f);
    enemy->MyEffectWhenDeath = "Spark";
    enemy->PlayEffectWhenEnterDeath(0.1f);
    rt_.Step(2);
    EXPECT_EQ(enemy->kDeathEffect(), nullptr);
    rt_.Step(4);
    engine::GameObject* effect = enemy->kDeathEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(
        glm::length(effect->transform()->Position() - enemy->MyEffectPlayPointWhenDeath()->Position()), 0.0f,
        0.01f)
        << "at its death point (the body settles a little meanwhile)";
    enemy->OnBeforeReturn();
    EXPECT_TRUE(AtHome(effect)) << "a pooled effect goes back to its pool, not to pieces";
    EXPECT_EQ(enemy->kDeathEffect(), nullptr);
}

// Guards against a stale claim. The effect ends by itself, returns to the pool and is handed to
// someone else; when the enemy goes home later, it must not pull back a clone that it no longer
// owns.
TEST_F(EnemyEffects, shouldLeaveAnEffectAloneOnceItServesSomeoneElse) {
    EnemyRoleBase* enemy = Target(10.0f);
    enemy->MyEffectWhenBorn = "Spark";
    enemy->PlayEffectWhenBorn();
    engine::GameObject* effect = enemy->kShowUpEffect();
    ASSERT_NE(effect, nullptr) << "no delay: at once";
    // Long enough for the effect to run out and go home without help from the enemy.
    rt_.RunFor(4.2);
    ASSERT_TRUE(AtHome(effect)) << "its life is over";
    EXPECT_EQ(enemy->kShowUpEffect(), nullptr);
    engine::GameObject* again = EffectsManager::CreateEffect("Spark", {0, 0, 0});
    ASSERT_EQ(again, effect) << "the pool's one clone, now someone else's";
    enemy->OnBeforeReturn();
    EXPECT_FALSE(AtHome(again));
}

// Going home cancels an effect that is still waiting: twice the delay passes and the pool keeps
// its clone. With the names cleared, both calls warn at once, before any further frame runs.
TEST_F(EnemyEffects, shouldDropADelayedEffectWhenTheEnemyGoesHomeFirstAndWarnWithoutAName) {
    engine::LogCapture log(false);
    EnemyRoleBase* enemy = Target(10.0f);
    enemy->MyEffectWhenBorn = "Spark";
    enemy->fDelayEffectWhenBorn = 0.2f;
    enemy->PlayEffectWhenBorn();
    enemy->OnBeforeReturn();
    rt_.RunFor(0.4);
    EXPECT_EQ(enemy->kShowUpEffect(), nullptr);
    EXPECT_EQ(effects_->kPoolEffects.begin()->second.size(), 1u) << "nothing was taken";
    enemy->MyEffectWhenDeath.clear();
    enemy->PlayEffectWhenEnterDeath(0.0f);
    enemy->MyEffectWhenBorn.clear();
    enemy->PlayEffectWhenBorn();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "MyEffectWhenDeath 空~！"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "MyEffectWhenBorn 空~！"));
}

// Walks through the ways an effect is looked up: a slash by its index in the list, a near attack
// by its id. Since one clone serves all the steps, it has to be back in the pool before the next
// step can use it.
TEST_F(EnemyEffects, shouldPlayTheSlashesEffectAtItsPointOrTheMiddleAndANearAttacksEffectById) {
    engine::LogCapture log(false);
    EnemyRoleBase* enemy = Target(1000.0f);
    auto entry = std::make_shared<cNearAttackedEffectIni>();
    entry->kEffectName = "Spark";
    enemy->kMyNearAttackedEffectPos = {entry};
    // The list has just index 0, so slash 3 hurts without an effect and the clone stays in the
    // pool.
    Slash(enemy, 3);  // no entry of that slash
    EXPECT_EQ(effects_->kPoolEffects.begin()->second.size(), 1u);
    rt_.RunFor(0.2);
    Slash(enemy, 0);
    ASSERT_TRUE(effects_->kPoolEffects.begin()->second.empty());
    engine::GameObject* effect = nullptr;
    // The slash hands out no reference to its effect, so the clone is found in the registry of
    // pooled objects as the one in use whose name starts with the template's.
    for (auto& [sid, unit] : ObjectPoolUnitReturnHelper::skReturnnerObjectManager) {
        if (unit && !unit->InPool && unit->gameObject()->Name().starts_with("Spark")) {
            effect = unit->gameObject();
        }
    }
    ASSERT_NE(effect, nullptr);
    // The entry has no point of its own, so the effect appears at the middle of the enemy.
    EXPECT_NEAR(glm::length(effect->transform()->Position() - enemy->MyWorldCenterPos()), 0.0f, 0.01f);
    // Sent back by hand, since the near attack below needs the pool's one clone.
    effect->GetComponent<ObjectPoolUnitReturnHelper_Effect>()->ReturnSelfAtOnce();
    auto blow = std::make_shared<cEnemyNearAttackEffectUnit>();
    blow->iAttackID = 4;
    blow->kEffectName = "Spark";
    // The leading null entry makes sure the search by id skips gaps in the list.
    enemy->kMyNearAttackEffectIni = {nullptr, blow};
    enemy->AE_ENEMY_NA_EFFECT(5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AE_ENEMY_NA_EFFECT 没有找到配置:5"));
    blow->bSetParent2Postion = false;  // no point of its own: it follows the enemy
    enemy->AE_ENEMY_NA_EFFECT(4);
    EXPECT_EQ(effect->transform()->Parent(), enemy->transform());
    // An entry that is found but has no effect name reports an error of its own, different from
    // the one for an unknown id.
    blow->kEffectName.clear();
    enemy->AE_ENEMY_NA_EFFECT(4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有配置 近战特效 敌人：4"));
}

}  // namespace
