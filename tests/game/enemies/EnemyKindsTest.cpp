// Every shipped enemy kind made from its template as a pool makes it: it wakes without a warning or an
// error and finds what the enemy code looks for (hit box, body with the flash switch, rigid body, effect
// points, state effects, near-attack zones and their warnings, guns for the kinds that shoot).
#include "app/RegisterGameComponents.h"
#include "engine/content/Instantiate.h"
#include "engine/content/LayerList.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"
#include "game/player/GunBase.h"
#include "game/player/RolePhyHelper.h"
#include "tests/game/player/CharacterRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row for each enemy template, with the traits in which the kinds differ. The rest of what the
// test checks has to hold for all of them.
struct KindCase {
    const char* name;  // the template, under Prefabs/Enemies/
    int enemyId;       // what the level tables name it by
    bool shoots;
    bool strikes;  // a near attack 1 with a zone and a warning
    bool boss;
};

// Wakes enemies without the arena, a character or the managers, so what the test finds comes from
// the template itself.
class EnemyKinds : public ::testing::TestWithParam<KindCase> {
protected:
    // Components are registered before a template is loaded, because a template can be built just
    // from types that are known by then. The layer list is applied so that the test can look
    // layers up by name.
    void SetUp() override {
        RegisterGameComponents();
        engine::LayerList::Apply(engine::Engine::Current().Layers());
        character_rig::Ground();
    }

    // As a member it is constructed before SetUp runs, so Engine::Current() has an engine to
    // return there.
    engine::HeadlessRuntime rt_{0.02};
};

// Loads the template, makes one enemy from it, lets it wake, then checks its parts in groups.
// Pointers are asserted before they are used, so a missing part ends the case with a clear message
// and not a crash.
TEST_P(EnemyKinds, shouldWakeQuietlyWithEveryPartTheEnemyCodeLooksFor) {
    const KindCase& kind = GetParam();
    // Starts before the template is loaded, so complaints from loading count as well as those from
    // waking.
    engine::LogCapture log(false);
    engine::GameObject* t = engine::Resources::LoadTemplate(std::string("Prefabs/Enemies/") + kind.name);
    ASSERT_NE(t, nullptr);
    EnemyRoleBase* enemy =
        engine::Instantiate(t, {0, 0, 20}, engine::Quat{1, 0, 0, 0})->GetComponent<EnemyRoleBase>();
    ASSERT_NE(enemy, nullptr);
    // Three steps of 0.02 let the enemy wake and run its first updates before the log is read.
    rt_.Step(3);
    for (const engine::LogLine& l : log.Lines()) {
        EXPECT_EQ(l.level, engine::LogLevel::Info) << l.text;
    }

    EXPECT_EQ(enemy->enemyId, kind.enemyId);
    EXPECT_GT(enemy->HPMax, 0);
    EXPECT_FLOAT_EQ(enemy->fHPCurrent, static_cast<float>(enemy->HPMax));
    EXPECT_GT(enemy->ENMATK(), 0.0f);
    EXPECT_EQ(enemy->IfIAmBossEnemy(), kind.boss);
    EXPECT_EQ(enemy->gameObject()->Tag(), "Enemy");

    // The enemy carries two colliders with different jobs: a trigger on the bullet layer that
    // receives hits, and a solid one that keeps the body on the ground. Swapping the trigger flags
    // would break both.
    ASSERT_NE(enemy->kBulletTargetCollider(), nullptr);
    EXPECT_TRUE(enemy->kBulletTargetCollider()->IsTrigger());
    EXPECT_EQ(enemy->kBulletTargetCollider()->gameObject()->Layer(),
              engine::LayerMask::NameToLayer("BulletTargets"));
    ASSERT_NE(enemy->MyBulletTarget(), nullptr);
    ASSERT_NE(enemy->MyCollider(), nullptr);
    EXPECT_FALSE(enemy->MyCollider()->IsTrigger());
    ASSERT_NE(enemy->MyPhyHelperBase(), nullptr);
    ASSERT_NE(enemy->MyPhyHelperBase()->MyRigidbody(), nullptr);
    // A kinematic body would ignore gravity and forces.
    EXPECT_FALSE(enemy->MyPhyHelperBase()->MyRigidbody()->IsKinematic());
    EXPECT_NE(enemy->kValueLogicObjectBase(), nullptr);

    ASSERT_NE(enemy->MyBodyRenderer(), nullptr);
    EXPECT_EQ(enemy->MyBodyRenderer()->gameObject()->Tag(), "EnemyBodyTag");
    EXPECT_FALSE(enemy->kMyHurtMaterial().empty()) << "the body carries the flash switch";
    EXPECT_NE(enemy->MyEffectPlayPointWhenDeath(), nullptr);
    EXPECT_NE(enemy->MyEffectPlayPointWhenBorn(), nullptr);
    EXPECT_FALSE(enemy->kStateEffectSystems().empty());
    for (const EnemyRoleBase::cStateEffectGroup& group : enemy->kStateEffectSystems()) {
        // Asserted first because the object is used further down in the loop.
        ASSERT_TRUE(group.kObject);
        EXPECT_FALSE(group.kSystems.empty());
        EXPECT_FALSE(group.kObject->ActiveSelf()) << "every state effect starts off";
    }

    AnimatorHelperEnemyRoleBase* helper = enemy->MyAnimatorHelper();
    ASSERT_NE(helper, nullptr);
    // The order is part of the contract: the current animator index points into this list, so
    // index 0 has to be the show-time controller. Names are searched for a part, which leaves room
    // for a prefix that differs by kind.
    ASSERT_EQ(helper->kAllCouldUseAnimatorController.size(), 4u);
    const char* const controllers[] = {"RC_ShowTime", "RC_Ranged", "RC_Near", "RC_Angry"};
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(helper->kAllCouldUseAnimatorController[i]) << i;
        EXPECT_NE(helper->kAllCouldUseAnimatorController[i]->Name().find(controllers[i]), std::string::npos)
            << i;
    }
    EXPECT_EQ(enemy->CurrentAnimatorIndex(), 0) << "it wakes in its show time";

    // Checked in both directions: a kind that shoots must have a gun, and one that does not must
    // have none.
    EXPECT_EQ(enemy->CurrentUsingGun() != nullptr, kind.shoots);
    if (GunBase* gun = enemy->CurrentUsingGun()) {
        EXPECT_EQ(gun->kHosterType, WeaponHosterType::EnemyRoleBase);
        // The enemy decides when to fire, so its gun must not shoot by itself.
        EXPECT_FALSE(gun->bAutoShoot);
        EXPECT_FALSE(gun->kBulletSrc.empty());
    }

    EXPECT_EQ(enemy->FindcSingleEnemyWarnningShowByID(1) != nullptr, kind.strikes);
    // Applies to whatever zones a kind has; one without near attacks passes with an empty list.
    for (const auto& range : enemy->kAttackLogicRange) {
        ASSERT_TRUE(range);
        for (const auto& zone : range->kAttackRangeList) {
            ASSERT_TRUE(zone);
            EXPECT_TRUE(zone->InitSuccessfull) << range->iAttackID;
        }
    }
    // Tests two points 1.2 in front and 1.2 behind, both at a height of 0.9. The one behind
    // matters as much as the other, because a zone that surrounds the enemy would pass the first
    // check alone.
    if (kind.strikes) {
        const engine::Vec3 ahead =
            enemy->CurrentPos() + enemy->CurrentFace2() * 1.2f + engine::Vec3{0, 0.9f, 0};
        const engine::Vec3 behind =
            enemy->CurrentPos() - enemy->CurrentFace2() * 1.2f + engine::Vec3{0, 0.9f, 0};
        // Calling front() on an empty vector is undefined, so the list is checked first.
        ASSERT_FALSE(enemy->kAttackLogicRange.empty());
        const cSingleEnemyAttackRange& strike = *enemy->kAttackLogicRange.front();
        EXPECT_EQ(strike.iAttackID, 1);
        EXPECT_TRUE(strike.IfInMyRange(ahead)) << "the strike reaches ahead of it";
        EXPECT_FALSE(strike.IfInMyRange(behind));
    }
}

// The rows cover different mixes: the rusher strikes without a gun, the bomber has neither, and
// the shooter and the boss have both. The ids must match the ones stored in the templates.
INSTANTIATE_TEST_SUITE_P(Shipped, EnemyKinds,
                         ::testing::ValuesIn(std::vector<KindCase>{
                             {"Enemy_RangedShooter", 2001, true, true, false},
                             {"Enemy_MeleeRusher", 1001, false, true, false},
                             {"Enemy_Bomber", 1003, false, false, false},
                             {"Enemy_Boss", 1002, true, true, true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
