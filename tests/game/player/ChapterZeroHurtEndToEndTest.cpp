// Chapter 0 through the real frame loop (1/60 s frames, fake clock): the character runs from its born
// point, an enemy bullet (the shipped template, fired by an enemy's gun through the bullets manager with
// the hurt that enemy filed) hits it, HP drops by the hurt less the defence and invincibility follows;
// a melee strike's shell then swallows the next bullet with its ripple; and the course's trap hurts
// once and leaves the character invincible instead of taking HP every step.
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/audio/SoundEffectsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/BulletHurtInfoFromEnemy.h"
#include "game/combat/BulletsManager.h"
#include "game/player/GunBase.h"
#include "tests/game/ChapterZeroScenario.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kEnemyBullet = "EnemyBullet_Circle1";
constexpr float kBulletHurt = 120.0f;
constexpr float kTrapZ = 34.5f;         // the course's trap
constexpr float kCatchUpSpeed = 30.0f;  // the run is 18

class ChapterZeroHurt : public ChapterZeroScenario {
protected:
    void SetUp() override {
        ChapterZeroScenario::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        hpId_ = EventManager::Register<EventDefine::E_MainPlayerHPChanged>(
            [this](EventDefine::E_MainPlayerHPChanged e) { hp.push_back(e.fCurrntHp); });
        ASSERT_NO_FATAL_FAILURE(StartTheRun());
        gun = engine::GameObject::Create("EnemyGun")->AddComponent<GunBase>();
        gun->kHosterType = WeaponHosterType::EnemyRoleBase;
    }
    void TearDown() override {
        EventManager::Remove(hpId_);
        ChapterZeroScenario::TearDown();
    }
    // An enemy bullet fired at the character's hit box from this far behind, faster than the run, its
    // hurt filed as the firing enemy does. (Head-on, the run and the flight close faster per frame
    // than the bullet's hit ray reaches, and the bullet passes through.)
    BulletsBase* FireAtHero(float behind) {
        const engine::Vec3 at = hero->CurrentPos() + engine::Vec3{0.0f, 0.9f, -behind};
        BulletsBase* bullet = BulletsManager::CreateSingleBulletsBase(kEnemyBullet, at, {0, 0, 1}, nullptr);
        if (bullet) {
            bullet->fFlySpeedAbs = kCatchUpSpeed;
            bullet->SIDGun = gun->MyLocalSID();
            BulletHurtInfoFromEnemy::AddBulletHurtInfoFromEnemy(
                BulletsBase::GenerateBulletRunningInfoAfterHitTarget(bullet, kBulletHurt));
        }
        return bullet;
    }
    static bool Played(const char* clip) {
        const SoundEffectsManager* sounds = SoundEffectsManager::kInstance;
        return sounds && sounds->kDicSoundPlayTimeStamp.contains(clip);
    }

    GunBase* gun = nullptr;
    std::vector<float> hp;
    std::uint64_t hpId_ = 0;
};

TEST_F(ChapterZeroHurt, shouldLoseHPToAnEnemyBulletSwallowTheNextInTheShellAndTakeTheTrapOnce) {
    engine::LogCapture log(false);
    const float full = hero->fCurrentHP;
    const float afterBullet = full - (kBulletHurt - hero->MCDEF());

    // The enemy bullet meets the running character.
    ASSERT_NE(FireAtHero(3.0f), nullptr);
    ASSERT_TRUE(StepUntil(*rt, 1.0, [this] { return !hp.empty(); })) << "the bullet hits";
    EXPECT_FLOAT_EQ(hero->fCurrentHP, afterBullet);
    EXPECT_TRUE(hero->InInvincibleStatus());
    EXPECT_LT(hero->CurrentPos().z, kTrapZ - 10.0f) << "well before the trap";
    ASSERT_TRUE(StepUntil(*rt, 0.6, [this] { return !hero->InInvincibleStatus(); }));

    // A strike raises the shell (its sound only when it renews one still protecting).
    hero->ShowProtectionShell();
    EXPECT_FALSE(Played("etfx_shoot_lightning"));
    rt->Step();
    hero->ShowProtectionShell();
    EXPECT_TRUE(Played("etfx_shoot_lightning"));
    engine::Transform* shell = hero->MyProtectionShell();
    ASSERT_NE(shell, nullptr);
    ASSERT_NE(FireAtHero(6.0f), nullptr);
    ASSERT_TRUE(StepUntil(*rt, 0.4, [] { return Played("etfx_explosion_frost"); })) << "the shell is hit";
    EXPECT_EQ(hp.size(), 1u) << "no HP lost to the shell's bullet";
    EXPECT_FALSE(hero->InInvincibleStatus());
    engine::Transform* ripple = nullptr;
    bool sparks = false;
    for (engine::Transform* child : shell->Children()) {
        ripple = child->Name().starts_with("FX_ShieldRipples_v1") ? child : ripple;
        sparks = sparks || child->Name().starts_with("FX_ShieldHit_v1");
    }
    ASSERT_NE(ripple, nullptr) << "the ripple plays under the shell";
    EXPECT_TRUE(sparks);
    ASSERT_NE(hero->mat(), nullptr);
    EXPECT_FLOAT_EQ(hero->mat()->GetFloat("_SphereRadius"), 0.5f);
    EXPECT_FLOAT_EQ(ripple->GetChild(0)->LocalScale().x, 2.0f);
    ASSERT_TRUE(StepUntil(*rt, 0.6, [shell] { return !shell->gameObject()->ActiveSelf(); }));

    // The trap: one tenth of the maximum, once, then invincible while still on it.
    ASSERT_TRUE(StepUntil(*rt, 2.0, [this] { return hp.size() >= 2; })) << "the trap hurts";
    EXPECT_NEAR(hero->CurrentPos().z, kTrapZ, 1.5f);
    EXPECT_FLOAT_EQ(hero->fCurrentHP, afterBullet - 0.1f * hero->fMaxHP);
    EXPECT_TRUE(hero->InInvincibleStatus());
    rt->RunFor(0.3);
    EXPECT_EQ(hp.size(), 2u) << "past the trap without losing more";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
