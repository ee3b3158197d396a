// The character's damage taken, built in code and stepped through the real frame loop: the damage of
// each source, the invincibility after a hit and its overlapping timers, the protection shell's life,
// fever time and the timed pick-up range bonuses.
#include "core/app/ClientApp.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/BombSrcInfo.h"
#include "game/combat/BulletHurtInfoFromEnemy.h"
#include "game/combat/BulletsBase.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"
#include "game/player/GunBase.h"
#include "game/player/InLevelChoicePanels.h"
#include "tests/game/player/CharacterRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;

// Objects are put on this layer by number while bullets name it as text in kTargetLayers, so the
// number and the name below have to stay a pair; SetUp binds them.
constexpr int kPlayerTargetLayer = 11;
constexpr const char* kPlayerTargetLayerName = "BulletTargetPlayer";
// Written to the sheet's BaseDEF in Started. The expected losses in the case table are plain
// numbers worked out from 50, such as 120 - 50 = 70, so changing this means changing them too.
constexpr float kDefence = 50.0f;

// Steps a character through real frames and records what it announces: hp and fever fill from
// events, and the tests compare them with the body's own state. The members are public because the
// free helper functions and the lambdas of the case table use the runtime, Bullet, Hit and Bomb
// from outside the class.
class HurtTest : public ::testing::Test {
public:
    void SetUp() override {
        character_rig::NameLayers();
        // The name has to exist before Started places the hit box and the shell on the layer and
        // before a bullet lists it as a target.
        engine::Engine::Current().Layers().SetName(kPlayerTargetLayer, kPlayerTargetLayerName);
        character_rig::Ground();
        // Both listeners capture this fixture, so their ids are kept and TearDown removes them
        // before the fixture is destroyed; a listener left behind would write into dead vectors in
        // a later test.
        ids_.push_back(EventManager::Register<E_MainPlayerHPChanged>(
            [this](E_MainPlayerHPChanged e) { hp.push_back(e.fCurrntHp); }));
        ids_.push_back(EventManager::Register<E_MainEnterExitFeverTime>(
            [this](E_MainEnterExitFeverTime e) { fever.push_back(e.bEnter); }));
    }
    void TearDown() override {
        for (auto id : ids_) {
            EventManager::Remove(id);
        }
    }

    // A started character with a defence of 50, its hit box and its protection shell on the player's
    // bullet-target layer.
    character_rig::Rig Started() {
        character_rig::Rig rig;
        {
            // The inner scope holds activation back while the tree is put together, so the body
            // starts with its defence, layers and shell children already in place. Anything the
            // character should find at its start belongs inside this scope.
            engine::Engine::DeferActivation defer;
            rig = character_rig::Build({0, 0, 0}, true);
            rig.sheet->BaseDEF = kDefence;
            rig.hitBox->gameObject()->SetLayer(kPlayerTargetLayer);
            // The tree is character, ProtectionShell, FX_Shield_v1 with the trigger sphere and the
            // bullet target, then Shieldv1 with the particles. The shell test asserts that the
            // body exposes all of these pieces, so names and nesting have to match what the body
            // looks for.
            engine::GameObject* shell = Child(rig.go, "ProtectionShell");
            // The shell begins inactive, so the shell test can tell that ShowProtectionShell is
            // what raised it.
            shell->SetActive(false);
            engine::GameObject* target = Child(shell, "FX_Shield_v1");
            target->SetLayer(kPlayerTargetLayer);
            target->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
            target->AddComponent<BulletTarget>();
            Child(target, "Shieldv1")->AddComponent<engine::ParticleSystem>();
        }
        // One frame lets the character start. HP reports from that start are then thrown away, so
        // a test may expect the first entry of hp to come from its own hit.
        rt.Step();
        hp.clear();
        return rig;
    }
    static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // A gun of the given owner and a bullet of it aimed at the player's targets, with the hurt its
    // enemy filed for it when that is not negative.
    BulletsBase* Bullet(WeaponHosterType owner, float hurt) {
        // Builds a bullet that never flies: Hit announces its impact later. The owner decides
        // whose gun the bullet names, and a negative hurt leaves out the record, while 0 would
        // still file one with no damage in it.
        BulletsBase* bullet = nullptr;
        {
            // The gun's owner and the bullet's target layers are set before either object becomes
            // active.
            engine::Engine::DeferActivation defer;
            auto* gun = engine::GameObject::Create("Gun")->AddComponent<GunBase>();
            gun->kHosterType = owner;
            bullet = engine::GameObject::Create("Bullet")->AddComponent<BulletsBase>();
            bullet->kTargetLayers = {kPlayerTargetLayerName};
            // For the owner None a gun object still exists, but the bullet carries 0 instead of
            // its ID, which makes the body report the gun as missing.
            bullet->SIDGun = owner == WeaponHosterType::None ? 0 : gun->MyLocalSID();
        }
        // The record is what the body reads the damage from, so it has to be filed before Hit is
        // called with this bullet.
        if (hurt >= 0.0f) {
            BulletHurtInfoFromEnemy::AddBulletHurtInfoFromEnemy(
                BulletsBase::GenerateBulletRunningInfoAfterHitTarget(bullet, hurt));
        }
        return bullet;
    }
    // Raises the hit event directly instead of waiting for a collision. The event carries the ID
    // of the target's game object, not of the component, and that ID is what tells a hit on the
    // hit box from one on the shell.
    static void Hit(BulletsBase* bullet, const engine::Component* target) {
        EventManager::Call(
            E_BulletHitTarget(engine::Ref<BulletsBase>(bullet), target->gameObject()->GetInstanceID()));
    }
    // Announces an explosion with its list of reached targets. The source travels in a std::any,
    // which remembers the exact pointer type it was given, so callers pass a shared pointer to the
    // concrete record and not to its base.
    static void Bomb(const character_rig::Rig& rig, std::any source, bool reachesCharacter = true) {
        auto bomber = std::make_shared<cBombRunningVisualObj>();
        bomber->SrcBombBindInfo = std::move(source);
        // The list holds either the character's ID or only -5, an ID standing for somebody else.
        bomber->MyTargetsSID = {reachesCharacter ? rig.body->MyLocalSID() : -5};
        EventManager::Call(E_AnnounceTargetsBeBombed(bomber));
    }

    // Frames last 0.02 s, so RunFor(0.3) is 15 frames. The times in the tests keep at least a
    // frame or two of distance from the limits they check.
    engine::HeadlessRuntime rt{0.02};
    // The HP left after each change, not the damage; it holds only changes since Started returned.
    std::vector<float> hp;
    // One entry for each announced change: true on entering fever time, false on leaving it.
    std::vector<bool> fever;
    std::vector<std::uint64_t> ids_;
};

// ---- Damage by source ---------------------------------------------------------------------------------

struct SourceCase {
    // One way of being hurt and what it should cost. The cases cover which sources subtract the
    // defence, which ones invincibility stops and which are ignored altogether.
    const char* name;
    // Gives the character a 10 s timer before the hit, far longer than the case runs.
    bool invincibleBefore;
    std::function<void(HurtTest&, character_rig::Rig&)> hurt;
    // A loss of 0 is not the same as none: 0 expects one HP report with the value unchanged and
    // the invincibility that follows a hit, none expects no report and no new invincibility.
    std::optional<float> loss;  // none: no HP change at all
    // A case that gives no text skips the log check; it does not demand a silent log.
    const char* error = "";     // an error the source logs
};

class DamageBySource : public HurtTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(DamageBySource, shouldLoseTheSourcesDamageAndTurnInvincible) {
    const SourceCase& c = GetParam();
    engine::LogCapture log(false);
    character_rig::Rig rig = Started();
    if (c.invincibleBefore) {
        rig.body->AddInvincibleTimeLeft(10.0f);
    }
    // No frame is stepped after this call, so the events have to be handled at once and the timers
    // below still show their full starting values.
    c.hurt(*this, rig);
    if (c.loss) {
        // Exactly one report is required, which catches a source that is counted twice and also
        // guards the access to the first element. The character starts at 1000 HP, so a loss of 70
        // must report 930.
        ASSERT_EQ(hp.size(), 1u);
        EXPECT_FLOAT_EQ(hp[0], 1000.0f - *c.loss);
        EXPECT_TRUE(rig.body->InInvincibleStatus());
        EXPECT_FLOAT_EQ(rig.body->fHurtInvincibleTimer, 0.5f) << "the hurt flash runs";
    } else {
        EXPECT_TRUE(hp.empty());
        // A refused hit must leave things as they were: invincible only if the case made it so,
        // and the flash timer at -1, its value when not running.
        EXPECT_EQ(rig.body->InInvincibleStatus(), c.invincibleBefore);
        EXPECT_FLOAT_EQ(rig.body->fHurtInvincibleTimer, -1.0f);
    }
    if (*c.error) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    }
}

// Steps a frame first, then builds the bullet and lands it within the same frame. The hit goes to
// the hit box, never to the shell.
void EnemyBullet(HurtTest& t, character_rig::Rig& rig, WeaponHosterType owner, float hurt) {
    t.rt.Step();
    HurtTest::Hit(t.Bullet(owner, hurt), rig.hitBox);
}

// An obstacle of that contact hurt announcing a contact with the character, or with someone else.
void ObstacleContact(character_rig::Rig& rig, float blkdmg, bool namesIt) {
    auto* stuff = engine::GameObject::Create("Stuff")->AddComponent<SceneStuffObjBase>();
    stuff->BLKDMG = blkdmg;
    // The character's ID stands second, behind a stranger's, so the body has to search the whole
    // list and not just its first entry. With namesIt false both entries are strangers.
    auto targets = std::make_shared<std::vector<std::int32_t>>(
        std::vector<std::int32_t>{-7, namesIt ? rig.body->MyLocalSID() : -8});
    EventManager::Call(E_StuffCollidRoleTargets(engine::Ref<SceneStuffObjBase>(stuff), targets));
}

INSTANTIATE_TEST_SUITE_P(Sources, DamageBySource,
                         ::
                             testing::ValuesIn(std::
                                                   vector<SourceCase>{
                                                       {"enemyBulletLessTheDefence", false,
                                                        [](HurtTest& t, character_rig::Rig& r) {
                                                            // 120 - 50 = 70, so 930 HP are left.
                                                            EnemyBullet(t, r, WeaponHosterType::EnemyRoleBase,
                                                                        120);
                                                        },
                                                        70.0f},
                                                       {"enemyBulletBelowTheDefenceStillHurts", false,
                                                        [](HurtTest& t, character_rig::Rig& r) {
                                                            // 30 - 50 would be -20; the loss stops at 0 instead
                                                            // of healing the character. The hit still counts,
                                                            // with an HP report and the usual invincibility.
                                                            EnemyBullet(t, r, WeaponHosterType::EnemyRoleBase,
                                                                        30);
                                                        },
                                                        0.0f},
                                                       {"enemyBulletWithoutARecord", false,
                                                        [](HurtTest& t, character_rig::Rig& r) {
                                                            // With -1 no record is filed. The body logs that it
                                                            // found none and takes the hit as 0 damage, so it
                                                            // still turns invincible.
                                                            EnemyBullet(t, r, WeaponHosterType::EnemyRoleBase,
                                                                        -1);
                                                        },
                                                        0.0f, BulletHurtInfoFromEnemy::kNotFoundText},
                                                       {"enemyBulletWhileInvincible", true,
                                                        [](HurtTest& t, character_rig::Rig& r) {
                                                            EnemyBullet(t, r, WeaponHosterType::EnemyRoleBase,
                                                                        120);
                                                        },
                                                        std::nullopt},
                                                       {"ownGunsBullet", false,
                                                        [](HurtTest& t, character_rig::Rig& r) {
                                                            // A record of 120 is filed here too, so it is the
                                                            // gun's owner, not a lack of damage data, that makes
                                                            // the hit harmless.
                                                            EnemyBullet(t, r,
                                                                        WeaponHosterType::RoleBodyShellMain,
                                                                        120);
                                                        },
                                                        std::nullopt},
                                                       {"bulletWithoutAGun", false,
                                                        [](HurtTest& t, character_rig::Rig& r) {
                                                            // Without a gun the owner cannot be told, so the hit
                                                            // is dropped with an error even though its damage is
                                                            // on record.
                                                            EnemyBullet(t, r, WeaponHosterType::None, 120);
                                                        },
                                                        std::nullopt, RoleBodyShellMain::kGunMissingText},
                                                       {"enemyContactLessTheDefence", false,
                                                        [](HurtTest&, character_rig::Rig& r) {
                                                            // Contact subtracts the defence: 80 - 50 = 30.
                                                            r.body->HurtByEnemyGetClose(80);
                                                        },
                                                        30.0f},
                                                       {"enemyContactWhileInvincible", true,
                                                        [](HurtTest&, character_rig::Rig& r) {
                                                            r.body->HurtByEnemyGetClose(80);
                                                        },
                                                        std::nullopt},
                                                       {"enemyMeleeWholeWithoutDefence", false,
                                                        [](HurtTest&, character_rig::Rig& r) {
                                                            // Melee skips the defence, so the full 100 is lost
                                                            // where contact would have cost 50.
                                                            r.body->HurtByEnemyNearAttack(100);
                                                        },
                                                        100.0f},
                                                       {"obstacleLessTheDefence", false,
                                                        [](HurtTest&, character_rig::Rig& r) {
                                                            r.body->HurtBySceneStuff(60);
                                                        },
                                                        10.0f},
                                                       {"obstacleContactEventNamingIt", false,
                                                        [](HurtTest&, character_rig::Rig& r) {
                                                            // The same 60 - 50 = 10 as the direct call above,
                                                            // now reached through the contact event with the
                                                            // obstacle's BLKDMG as the damage.
                                                            ObstacleContact(r, 60.0f, true);
                                                        },
                                                        10.0f},
                                                       {"obstacleContactEventNamingOthers", false,
                                                        [](HurtTest&,
                                                           character_rig::Rig&
                                                               r) { ObstacleContact(r, 60.0f, false); },
                                                        std::nullopt},
                                                       {"obstacleContactEventWhileInvincible", true,
                                                        [](HurtTest&, character_rig::Rig& r) {
                                                            ObstacleContact(r, 60.0f, true);
                                                        },
                                                        std::nullopt},
                                                       {"obstacleWhileInvincible", true,
                                                        [](HurtTest&,
                                                           character_rig::Rig&
                                                               r) { r.body->HurtBySceneStuff(60); },
                                                        std::nullopt},
                                                       {"enemyBulletBombRoundedUpEvenWhileInvincible", true,
                                                        [](HurtTest&, character_rig::Rig& r) {
                                                            // 1.5 * 7 = 10.5, rounded up to 11. The defence is
                                                            // not subtracted, or nothing would be lost, and the
                                                            // running invincibility does not stop an explosion.
                                                            HurtTest::Bomb(
                                                                r, std::make_shared<
                                                                       cRunnintTimeBombSrcInfo_EnemyBullet>(
                                                                       1.5f, 7.0f));
                                                        },
                                                        11.0f},
                                                       {"enemyBomberBombRoundedUpEvenWhileInvincible", true,
                                                        [](HurtTest&, character_rig::Rig& r) {
                                                            // 12.4 is rounded up to 13, again with neither
                                                            // defence nor invincibility applied.
                                                            HurtTest::Bomb(
                                                                r,
                                                                std::make_shared<cEnemyBombHurtRunningInfo>(
                                                                    12.4f));
                                                        },
                                                        13.0f},
                                                       {"bombWhoseKindNamesAnotherRecord", false,
                                                        [](HurtTest&, character_rig::Rig& r) {
                                                            // The record is an obstacle's, but its kind is
                                                            // changed to claim an enemy's. The two disagree, so
                                                            // the explosion costs nothing instead of the 100
                                                            // that this share takes in the next case.
                                                            auto wrong = std::make_shared<
                                                                cRunningTimeBombSrcInfo_SceneStuff>(0.1f);
                                                            wrong->kSrcType = cRunningTimeBombSrcInfoBase::
                                                                SRC_TYPE::SRC_TYPE_ENEMY;
                                                            HurtTest::Bomb(r, wrong);
                                                        },
                                                        std::nullopt},
                                                       {"obstacleBombAShareOfTheMaximum", false,
                                                        [](HurtTest&, character_rig::Rig& r) {
                                                            // The 0.1 is a share of the maximum HP, not an
                                                            // amount: 0.1 * 1000 = 100, with no defence
                                                            // subtracted.
                                                            HurtTest::Bomb(
                                                                r, std::make_shared<
                                                                       cRunningTimeBombSrcInfo_SceneStuff>(
                                                                       0.1f));
                                                        },
                                                        100.0f},
                                                       {"ownBulletsBomb", false,
                                                        [](HurtTest&, character_rig::Rig& r) {
                                                            // The same numbers cost 11 when they come from an
                                                            // enemy bullet; the kind of record alone makes the
                                                            // difference.
                                                            HurtTest::Bomb(
                                                                r,
                                                                std::make_shared<
                                                                    cRunnintTimeBombSrcInfo_MainPlayerBullet>(
                                                                    1.5f, 7.0f));
                                                        },
                                                        std::nullopt},
                                                       {"bombThatDoesNotReachTheCharacter", false,
                                                        [](HurtTest&, character_rig::Rig& r) {
                                                            // The source is the one that costs 100 above, but
                                                            // the target list does not hold the character's ID.
                                                            HurtTest::Bomb(
                                                                r,
                                                                std::make_shared<
                                                                    cRunningTimeBombSrcInfo_SceneStuff>(0.1f),
                                                                false);
                                                        },
                                                        std::nullopt},
                                                       {"trapATenthOfTheMaximum", false,
                                                        [](HurtTest&, character_rig::Rig& r) {
                                                            // A tenth of 1000 is 100, taken whole without the
                                                            // defence.
                                                            r.body->TriggerTrapHurt();
                                                        },
                                                        100.0f},
                                                       {"trapWhileInvincible", true,
                                                        [](HurtTest&, character_rig::Rig& r) {
                                                            // A trap takes a share of the maximum like an
                                                            // obstacle's explosion but, unlike it, respects
                                                            // invincibility.
                                                            r.body->TriggerTrapHurt();
                                                        },
                                                        std::nullopt},
                                                   }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HurtTest, shouldTakeOnlyTheFirstOfTwoEnemyBulletsInOneFrame) {
    character_rig::Rig rig = Started();
    BulletsBase* first = Bullet(WeaponHosterType::EnemyRoleBase, 100);
    BulletsBase* second = Bullet(WeaponHosterType::EnemyRoleBase, 100);
    rt.Step();
    Hit(first, rig.hitBox);
    Hit(second, rig.hitBox);
    // The first bullet costs 100 - 50 = 50 and makes the character invincible at once, not from
    // the next frame on, so the second finds it protected. Two hits getting through would have
    // added a second entry of 900.
    EXPECT_EQ(hp, std::vector<float>{950.0f});
}

// ---- Invincibility ------------------------------------------------------------------------------------

TEST_F(HurtTest, shouldStayInvincibleWhileAnyOfItsTimersRuns) {
    engine::LogCapture log(false);
    character_rig::Rig rig = Started();
    rig.body->AddInvincibleTimeLeft(0.5f);
    rt.RunFor(0.3);
    // Timers run side by side and are not added up. The first ends at 0.5 s and this one at 0.8 s,
    // so the check at 0.6 s still finds the character invincible and the one at 0.85 s does not.
    // Added together they would last until 1.0 s.
    rig.body->AddInvincibleTimeLeft(0.5f);  // overlaps the first by 0.2 s
    rt.RunFor(0.3);
    EXPECT_TRUE(rig.body->InInvincibleStatus()) << "the first ran out, the second runs";
    // A timer that has run out is taken off the list, which leaves just the second one.
    EXPECT_EQ(rig.body->kInvincibleTimeLeft.size(), 1u);
    rt.RunFor(0.25);
    EXPECT_FALSE(rig.body->InInvincibleStatus());

    // A negative length is refused with an error and adds no timer, so the status stays as it was.
    rig.body->AddInvincibleTimeLeft(-1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, RoleBodyShellMain::kAddInvincibleErrorText));
    EXPECT_FALSE(rig.body->InInvincibleStatus());

    // After a hit the hurt flash and the invincibility last 0.5 s.
    rig.body->HurtByEnemyNearAttack(10);
    // 0.46 s and then 0.52 s lie on either side of the 0.5 s limit. The flash timer counts down
    // past zero, so a value below 0 means it has ended.
    rt.RunFor(0.46);
    EXPECT_TRUE(rig.body->InInvincibleStatus());
    EXPECT_GT(rig.body->fHurtInvincibleTimer, 0.0f);
    rt.RunFor(0.06);
    EXPECT_FALSE(rig.body->InInvincibleStatus());
    EXPECT_LT(rig.body->fHurtInvincibleTimer, 0.0f);
}

// ---- Protection shell ------------------------------------------------------------------------------------

TEST_F(HurtTest, shouldRaiseTheShellForItsLifeAndSwallowBulletsWhileItProtects) {
    character_rig::Rig rig = Started();
    // The pointers are used without further checks below, so a missing piece has to end the test
    // here.
    ASSERT_NE(rig.body->MyProtectionShell(), nullptr);
    ASSERT_NE(rig.body->Shell(), nullptr);
    ASSERT_NE(rig.body->shieldv1(), nullptr);
    ASSERT_NE(rig.body->MyBulletTargetShellScript(), nullptr);
    engine::GameObject* shell = rig.body->MyProtectionShell()->gameObject();

    rig.body->ShowProtectionShell();
    // The shell's state is read after a full frame, not straight after the call.
    rt.Step();
    EXPECT_TRUE(shell->ActiveSelf());
    EXPECT_TRUE(rig.body->Shell()->Enabled());
    EXPECT_FLOAT_EQ(rig.body->Shell()->Radius(), 4.0f) << "twice the shell radius";
    // The visible shell is scaled to its radius of 2, while the collider that catches bullets gets
    // twice that.
    EXPECT_FLOAT_EQ(rig.body->shieldv1()->transform()->LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(rig.body->shieldv1()->StartLifetime(), 0.5f);
    EXPECT_TRUE(rig.body->shieldv1()->IsPlaying());

    // A bullet that meets the shell does no harm.
    Hit(Bullet(WeaponHosterType::EnemyRoleBase, 100), rig.body->MyBulletTargetShellScript());
    // On the hit box this bullet would cost 100 - 50 = 50. Caught by the shell it costs nothing
    // and does not start the invincibility of a hit either.
    EXPECT_TRUE(hp.empty());
    EXPECT_FALSE(rig.body->InInvincibleStatus());

    // Bullet time holds the shell where it is.
    EventManager::Call(E_BulletTimeTriggered(true));
    // The remaining life is read and compared after a whole second of bullet time. That second is
    // longer than the life left, as the 0.6 s further down use it up, so a shell that kept
    // counting would be gone by now.
    const float left = rig.body->fLeftProtectionShellLifeTimeLen;
    rt.RunFor(1.0);
    EXPECT_FLOAT_EQ(rig.body->fLeftProtectionShellLifeTimeLen, left);
    EXPECT_TRUE(shell->ActiveSelf());
    EventManager::Call(E_BulletTimeTriggered(false));

    rt.RunFor(0.6);
    // The life goes on from where bullet time held it; when it ends, the shell is deactivated and
    // its protection is over as well.
    EXPECT_FALSE(shell->ActiveSelf()) << "gone once its life is used up";
    EXPECT_FALSE(rig.body->InLeftProtectionShellfProtectiveCapabilityTimeLen());
}

// ---- Fever time ----------------------------------------------------------------------------------------

TEST_F(HurtTest, shouldRunFeverForFourSecondsFasterAndInvincibleThenGoBack) {
    character_rig::Rig rig = Started();
    auto* animator = rig.go->GetComponent<engine::Animator>();
    // Taken before fever starts, because the test checks the animator against its own earlier
    // speed: 1.5 times that during fever and exactly that afterwards.
    const float sourceSpeed = animator->Speed();
    EventManager::Call(E_Check2EnterFeverTime());
    EXPECT_EQ(fever, std::vector<bool>{true});
    EXPECT_TRUE(rig.body->InFeverTime());
    EXPECT_FLOAT_EQ(rig.z->SpeedAddjustByFinnal(), 1.5f);
    EXPECT_FLOAT_EQ(animator->Speed(), sourceSpeed * 1.5f);
    EXPECT_FLOAT_EQ(rig.body->FeverTimeAttractedDistanceDlt(), 20.0f);

    // 3.9 s is just short of the four seconds, so the melee hit below must still be refused
    // although it would otherwise cost 100.
    rt.RunFor(3.9);
    EXPECT_TRUE(rig.body->InFeverTime());
    EXPECT_TRUE(rig.body->InInvincibleStatus()) << "invincible the whole fever time";
    rig.body->HurtByEnemyNearAttack(100);
    EXPECT_TRUE(hp.empty());
    EventManager::Call(E_Check2EnterFeverTime());  // a second drop in fever time changes nothing
    EXPECT_EQ(fever, std::vector<bool>{true});

    // 4.1 s after the start fever is over. That also shows the second request at 3.9 s did not
    // restart the four seconds, or fever would still be running here.
    rt.RunFor(0.2);
    EXPECT_EQ(fever, (std::vector<bool>{true, false}));
    EXPECT_FALSE(rig.body->InFeverTime());
    // The invincibility ends together with fever, and the speed factors and the attraction value
    // go back to their normal values in the same stretch.
    EXPECT_FALSE(rig.body->InInvincibleStatus());
    EXPECT_FLOAT_EQ(rig.z->SpeedAddjustByFinnal(), 1.0f);
    EXPECT_FLOAT_EQ(animator->Speed(), sourceSpeed);
    EXPECT_FLOAT_EQ(rig.body->FeverTimeAttractedDistanceDlt(), 1.0f);
}

// Stands in for the choice panels. Only the offer's state can be switched; the other panel always
// reports closed, so it can never be the reason for a refusal.
struct FakeOffers final : InLevelChoicePanels {
    bool open = false;
    bool ChoicePanelOpeningOrOpen() const override { return false; }
    bool GamingRogueUIOpen() const override { return open; }
};

TEST_F(HurtTest, shouldWaitForBulletTimeToEndAndRefuseFeverWhileAnOfferIsOpenOrDead) {
    engine::GameObject::Create("ClientApp")->AddComponent<ClientApp>();
    FakeOffers offers;
    // The link holds the address of offers, so it is declared after it and thus undone before
    // offers is destroyed.
    UpwardLink<InLevelChoicePanels>::Scoped link(&offers);
    character_rig::Rig rig = Started();

    offers.open = true;
    EventManager::Call(E_Check2EnterFeverTime());
    EXPECT_FALSE(rig.body->InFeverTime()) << "refused while an offer is open";
    offers.open = false;

    EventManager::Call(E_BulletTimeTriggered(true));
    // Bullet time delays this request instead of refusing it. With a try every 1.1 s, the one at
    // 1.1 s still meets bullet time, which ends at 1.5 s, and the next at 2.2 s succeeds, inside
    // the window that runs to 2.6 s.
    EventManager::Call(E_Check2EnterFeverTime());
    rt.RunFor(1.5);
    EXPECT_FALSE(rig.body->InFeverTime()) << "retried every 1.1 s while bullet time lasts";
    EventManager::Call(E_BulletTimeTriggered(false));
    rt.RunFor(1.1);
    EXPECT_TRUE(rig.body->InFeverTime()) << "within 1.1 s after bullet time";

    // HP reaching 0 in fever time (an explosion ignores invincibility) ends it at the next step.
    Bomb(rig, std::make_shared<cRunningTimeBombSrcInfo_SceneStuff>(1.0f));
    EXPECT_TRUE(rig.body->Dead());
    // Death is visible at once, but fever is only ended by the following frame, so the step has to
    // come before the check.
    rt.Step();
    EXPECT_EQ(fever, (std::vector<bool>{true, false}));
    EventManager::Call(E_Check2EnterFeverTime());
    EXPECT_FALSE(rig.body->InFeverTime()) << "no fever once dead";
}

// ---- Pick-up range bonuses -----------------------------------------------------------------------------

TEST_F(HurtTest, shouldSumTheLivePickUpRangeBonusesAndGrantOneWhenASectionEnds) {
    character_rig::Rig rig = Started();
    // A bonus of 20 that lasts 1 s, running beside the one granted for the finished section.
    rig.body->AddAdditionalPickUpRangeDlt(20.0f, 1.0f);
    EventManager::Call(E_Check2EnterFeverTime());
    EventManager::Call(E_FinishSingleLevel(0));
    EXPECT_FALSE(rig.body->InFeverTime()) << "a finished section ends fever time";
    EXPECT_EQ(fever, (std::vector<bool>{true, false}));
    // 20 from the call above plus 100 for the finished section. Both count in full while they
    // live, and the end of fever is announced within the same event, without a frame in between.
    EXPECT_FLOAT_EQ(rig.body->AllAdditionalPickUpRangeDlt(), 120.0f);
    // After 1.2 s the bonus of 20 has run out and only the section's 100 remains; after 2.6 s in
    // total that one has ended too, each on its own timer.
    rt.RunFor(1.2);
    EXPECT_FLOAT_EQ(rig.body->AllAdditionalPickUpRangeDlt(), 100.0f);
    rt.RunFor(1.4);
    EXPECT_FLOAT_EQ(rig.body->AllAdditionalPickUpRangeDlt(), 0.0f);
}

}  // namespace
