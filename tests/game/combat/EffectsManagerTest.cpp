// The level's effect spawner through the frame loop: effects come from its pool, are placed as asked,
// go home after their life of game time or when a scene load begins, and their particles follow
// bullet time from the first frame.
#include "core/app/ClientApp.h"
#include "core/app/EffectUnitSpeedAnnouncer.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/combat/EffectsManager.h"
#include "tests/core/foundation/pools/PoolTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using pooltest::PoolScene;
using Unit = ObjectPoolUnitReturnHelper_Effect;

// Spawns effects through the static forms of EffectsManager and reads the result off the clone
// that comes back: its parent, transform, remaining life and particle speed. The fixture gives the
// manager one template and steps one frame, after which the pool can be used. A spawn moves a
// clone from kPoolEffects into MyUsingEffects, stepping rt_ spends its life in game time, and
// AtHome tells whether it has returned. Event calls take effect before they return, so bullet time
// and scene loads are checked without a frame in between.
constexpr float kSrcSpeed = 2.0f;  // the template's particle speed
const engine::Vec3 kTemplateScale{0.5f, 0.5f, 0.5f};

// Takes the absolute value because q and -q are the same rotation. A dot product of 0.9999 still
// allows about 1.6 degrees between the two.
bool SameRotation(const engine::Quat& a, const engine::Quat& b) {
    return std::fabs(glm::dot(a, b)) > 0.9999f;
}

bool Near(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(a - b) < 1e-4f;
}

class EffectsFixture : public PoolScene {
protected:
    void SetUp() override {
        section_ = engine::GameObject::Create("EffectionSection", app_->transform());
        app_->AddComponent<ClientApp>();
        engine::GameObject* spark = engine::GameObject::Create("Spark", holder_->transform());
        spark->transform()->SetLocalScale(kTemplateScale);
        // A speed of 2 rather than 1 shows that bullet time scales the clone's own speed: 2 × 0.15
        // gives 0.3, not 0.15.
        spark->AddComponent<engine::ParticleSystem>()->SetSimulationSpeed(kSrcSpeed);
        manager_ = engine::GameObject::Create("Effects")->AddComponent<EffectsManager>();
        manager_->ObjPoolName = "Authored";  // the manager names its pool itself
        manager_->iCap = 2;
        manager_->iEverySrcObjCloneSafeCap = 1;
        manager_->kSrcEffectGameObjects = {spark};
        // kPoolEffects is keyed by the template's instance id, so Parked needs it to find the
        // clones of Spark.
        templateId_ = spark->GetInstanceID();
        // The tests read kDstPool and spawn right away, so this frame has to run before they
        // start.
        rt_.Step();
    }

    // A full-form effect with life `life` at the origin, under the effect section.
    engine::GameObject* Spawn(float life) {
        return EffectsManager::CreateEffect("Spark", section_->transform(), {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 0,
                                            life);
    }
    std::size_t Parked() const { return manager_->kPoolEffects.at(templateId_).size(); }
    static float Speed(const engine::GameObject* obj) {
        return obj->GetComponent<engine::ParticleSystem>()->SimulationSpeed();
    }
    static void SetBulletTime(bool on) { EventManager::Call(EventDefine::E_BulletTimeTriggered(on)); }
    // Being home takes four things together: the unit flagged InPool, its life reset to -1, the
    // object switched off and the pool node as parent again. A clone that was only hidden under
    // its last parent fails.
    bool AtHome(const engine::GameObject* obj) const {
        const auto* unit = obj->GetComponent<Unit>();
        return unit->InPool && unit->LifeLen == -1.0f && !obj->ActiveSelf() &&
               obj->transform()->Parent() == manager_->kDstPool.Get();
    }

    // As a member it listens from before SetUp, so it also catches the pool message logged while
    // the manager starts.
    engine::LogCapture log_{false};
    engine::GameObject* section_ = nullptr;
    EffectsManager* manager_ = nullptr;
    int templateId_ = 0;
};

// Each clone's return helper refers to the follower on the same object. The follower stays
// unregistered while the clone is parked.
TEST_F(EffectsFixture, shouldBuildItsNamedPoolWithAFollowerOnEveryClone) {
    EXPECT_EQ(EffectsManager::kInstance, manager_);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "EffectsManager 创建对象池成功:EffectsObjectPool"));
    ASSERT_FALSE(manager_->kDstPool.IsNull());
    EXPECT_EQ(manager_->kDstPool->Name(), "EffectsObjectPool");
    ASSERT_EQ(manager_->kDstPool->ChildCount(), 2);
    for (engine::Transform* clone : manager_->kDstPool->Children()) {
        auto* unit = clone->gameObject()->GetComponent<Unit>();
        ASSERT_NE(unit, nullptr);
        auto* follower = clone->gameObject()->GetComponent<EffectUnitSpeedAnnouncer>();
        ASSERT_NE(follower, nullptr);
        EXPECT_EQ(unit->AdditionalParemeterForBortherComponentTimeScaleChangedAnnouncer.Get(), follower);
        EXPECT_FALSE(follower->Regeisted());
    }
}

// One request to the full form. The scale is asked for in world units although the parent is
// scaled by 2, and the sign of angles.x decides whether the angles are applied at all.
struct PlaceCase {
    const char* name;
    engine::Vec3 scale;
    engine::Vec3 angles;
    engine::Vec3 wantScale;  // world scale
    bool keepsRotation;      // else: the rotation of the angles
};

class Placement : public EffectsFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Placement, shouldPlaceScaleAndTurnAsAskedUnderTheParent) {
    const PlaceCase& c = GetParam();
    engine::GameObject* parent = engine::GameObject::Create("Host");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    // The clone handed out next carries a rotation from an earlier use.
    const engine::Quat earlier = engine::math::Euler(10, 20, 30);
    manager_->kPoolEffects.at(templateId_).front()->transform()->SetRotation(earlier);

    // The position is a world position: under a parent at (10, 0, 0) scaled by 2, a clone at (1,
    // 2, 3) sits at local (-4.5, 1, 1.5).
    engine::GameObject* fx =
        EffectsManager::CreateEffect("Spark", parent->transform(), {1, 2, 3}, c.scale, c.angles, 9, 1.0f);
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->ActiveInHierarchy());
    EXPECT_EQ(fx->transform()->Parent(), parent->transform());
    EXPECT_EQ(fx->Layer(), 9);
    EXPECT_TRUE(Near(fx->transform()->Position(), {1, 2, 3}));
    // Local scale times the parent's 2 is world scale. A request of 3 becomes 1.5 locally; a zero
    // request takes the template's 0.5 as the world scale, which is 0.25 locally.
    EXPECT_TRUE(Near(fx->transform()->LocalScale() * 2.0f, c.wantScale));
    // With angles (-1, 90, 0) nothing of the request is used, not even the 90: the clone keeps
    // Euler(10, 20, 30).
    EXPECT_TRUE(SameRotation(fx->transform()->Rotation(), c.keepsRotation ? earlier : engine::math::Euler(c.angles)));
}

INSTANTIATE_TEST_SUITE_P(Requests, Placement,
                         ::testing::ValuesIn(std::vector<PlaceCase>{
                             {"givenScale", {3, 3, 3}, {0, 90, 0}, {3, 3, 3}, false},
                             {"zeroScaleTakesTheTemplates", {0, 0, 0}, {0, 90, 0}, {0.5f, 0.5f, 0.5f}, false},
                             {"negativeXAngleKeepsTheRotation", {1, 1, 1}, {-1, 90, 0}, {1, 1, 1}, true},
                             {"zeroXAngleTurns", {1, 1, 1}, {0, 0, 45}, {1, 1, 1}, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// CreateEffect_F reads its last vector as a direction to face, where CreateEffect reads Euler
// angles in that place. The forms under a parent work in the parent's space: zero local position,
// identity local rotation and the template's own local scale, so the muzzle effect takes on the
// gun's turn of 30 degrees.
TEST_F(EffectsFixture, shouldFaceTheForwardDirectionAndSitAtTheParentsOriginUnderAParent) {
    engine::GameObject* fx =
        EffectsManager::CreateEffect_F("Spark", section_->transform(), {0, 1, 0}, {1, 1, 1}, {1, 0, 0}, 0, 1.0f);
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(Near(fx->transform()->Forward(), {1, 0, 0}));

    engine::GameObject* gun = engine::GameObject::Create("Gun");
    gun->transform()->SetPosition({5, 5, 5});
    gun->transform()->SetRotation(engine::math::Euler(0, 30, 0));
    engine::GameObject* muzzle = EffectsManager::CreateEffectFor_PlayGunMuzzelEffect("Spark", gun->transform(), 1.0f);
    ASSERT_NE(muzzle, nullptr);
    EXPECT_EQ(muzzle->transform()->Parent(), gun->transform());
    EXPECT_TRUE(Near(muzzle->transform()->LocalPosition(), {0, 0, 0}));
    EXPECT_TRUE(SameRotation(muzzle->transform()->LocalRotation(), engine::math::kIdentity));
    EXPECT_TRUE(Near(muzzle->transform()->LocalScale(), kTemplateScale));

    // A refused call must leave the queue as it was; a clone taken before the check would be lost
    // to the pool.
    const std::size_t parked = Parked();
    EXPECT_EQ(EffectsManager::CreateEffectUnderParent("Spark", nullptr, 1.0f), nullptr);
    EXPECT_EQ(EffectsManager::CreateEffectUnderParent("", gun->transform(), 1.0f), nullptr);
    EXPECT_EQ(Parked(), parked);
}

TEST_F(EffectsFixture, shouldPutConvenienceFormsInTheEffectSectionAtUnitScaleForFourSeconds) {
    engine::GameObject* hit = EffectsManager::CreateEffectFor_PlayBulletHitEffectForBullet("Spark", {1, 0, 0});
    // Here the second vector is the facing direction; in the longer call below it is the scale. A
    // null last argument still leads to the effect section.
    engine::GameObject* swing = EffectsManager::CreateEffect("Spark", {0, 0, 1}, {0, 0, 1}, nullptr);
    engine::GameObject* sized = EffectsManager::CreateEffect("Spark", {0, 0, 1}, {0, 0, 0}, {0, 0, 1}, nullptr);
    for (engine::GameObject* fx : {hit, swing, sized}) {
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->transform()->Parent(), section_->transform());
        EXPECT_EQ(fx->Layer(), 0);
        EXPECT_FLOAT_EQ(fx->GetComponent<Unit>()->LifeLen, 4.0f);
    }
    // They pass (1, 1, 1), so the template's scale is ignored; a form given (0, 0, 0) takes it.
    EXPECT_TRUE(Near(hit->transform()->LocalScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(swing->transform()->LocalScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(sized->transform()->LocalScale(), kTemplateScale));
    EXPECT_TRUE(Near(swing->transform()->Forward(), {0, 0, 1}));
}

struct LifeCase {
    const char* name;
    float life;
    bool bulletTime;
    int framesAlive;  // frames after which it still runs; it is home one frame later
};

class GameTimeLife : public EffectsFixture, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(GameTimeLife, shouldGoHomeWhenItsLifeOfGameTimeRunsOut) {
    const LifeCase& c = GetParam();
    SetBulletTime(c.bulletTime);
    engine::GameObject* fx = Spawn(c.life);
    ASSERT_NE(fx, nullptr);
    // In the zero-life case this steps no frame, so the effect is seen still out, just as it was
    // spawned.
    rt_.Step(c.framesAlive);
    EXPECT_FALSE(AtHome(fx));
    EXPECT_EQ(manager_->MyUsingEffects.size(), 1u);
    rt_.Step();
    EXPECT_TRUE(AtHome(fx));
    EXPECT_TRUE(manager_->MyUsingEffects.empty());
}

// Frame step 0.02 s of game time; 0.003 s in bullet time (× 0.15).
INSTANTIATE_TEST_SUITE_P(Lives, GameTimeLife,
                         ::testing::ValuesIn(std::vector<LifeCase>{
                             {"normal", 0.09f, false, 4},       // 4.5 frames
                             {"bulletTime", 0.1f, true, 33},  // 33.3 frames
                             {"zeroLifeGoesOnTheNextFrame", 0.0f, false, 0},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectsFixture, shouldHoldItsLifeWhilePaused) {
    engine::GameObject* fx = Spawn(0.05f);
    ClientApp::kInstance->PauseGame();
    // A hundred frames would be 2 s of game time, forty times the life. After resuming, 0.05 /
    // 0.02 = 2.5, so the effect outlasts two frames and goes on the third.
    rt_.Step(100);
    EXPECT_FALSE(AtHome(fx));
    EXPECT_FLOAT_EQ(fx->GetComponent<Unit>()->LifeLen, 0.05f);
    ClientApp::kInstance->ResumeGame();
    rt_.Step(2);
    EXPECT_FALSE(AtHome(fx));
    rt_.Step();
    EXPECT_TRUE(AtHome(fx));
}

struct RefusalCase {
    const char* name;
    bool underParent;
    const char* error;
};

class NegativeLife : public EffectsFixture, public ::testing::WithParamInterface<RefusalCase> {};

// Refusal comes before the pool is touched, so the parked clones and the list in use stay as they
// were. Here -0.5 is refused like -1, the value a parked unit holds, while the life table shows
// that 0 is accepted.
TEST_P(NegativeLife, shouldRefuseANegativeLifeWithoutTakingFromThePool) {
    const RefusalCase& c = GetParam();
    const std::size_t parked = Parked();
    engine::GameObject* fx = c.underParent ? EffectsManager::CreateEffectUnderParent("Spark", section_->transform(), -1.0f)
                                           : Spawn(-0.5f);
    EXPECT_EQ(fx, nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, c.error));
    EXPECT_EQ(Parked(), parked);
    EXPECT_TRUE(manager_->MyUsingEffects.empty());
}

INSTANTIATE_TEST_SUITE_P(Forms, NegativeLife,
                         ::testing::ValuesIn(std::vector<RefusalCase>{
                             {"placed", false, "创建Spark失败……*&（U"},
                             {"underParent", true, "创建Spark失败……%^RTF*&（U"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// Three effects are out of a pool built with two clones, one of them under a foreign parent. The
// event has to bring them back within the call, since no frame runs before the checks, and each
// must drop its registration and go from speed 0.3 back to 2.
TEST_F(EffectsFixture, shouldSendEveryEffectHomeWhenASceneLoadBegins) {
    engine::GameObject* host = engine::GameObject::Create("Host");
    std::vector<engine::GameObject*> shown{Spawn(5.0f), Spawn(5.0f),
                                           EffectsManager::CreateEffectUnderParent("Spark", host->transform(), 5.0f)};
    SetBulletTime(true);
    rt_.Step();
    EventManager::Call(EventDefine::E_BeforeCallLoadGameLevel(1));
    EXPECT_TRUE(manager_->MyUsingEffects.empty());
    for (engine::GameObject* fx : shown) {
        ASSERT_NE(fx, nullptr);
        EXPECT_TRUE(AtHome(fx));
        EXPECT_FLOAT_EQ(Speed(fx), kSrcSpeed);
        EXPECT_FALSE(fx->GetComponent<EffectUnitSpeedAnnouncer>()->Regeisted());
    }
    EXPECT_EQ(manager_->ReturnTotal, 3);
}

TEST_F(EffectsFixture, shouldPlayParticlesAtBulletTimeSpeedFromTheFirstFrameOnEveryUse) {
    SetBulletTime(true);
    // The first two are first uses of their clones, the third a reuse.
    for (int use = 0; use < 3; ++use) {
        // A life of 0.001 s is shorter than one bullet-time frame of 0.003 s, so a single step
        // ends each use.
        engine::GameObject* fx = Spawn(0.001f);
        ASSERT_NE(fx, nullptr);
        // Read before a frame has run: the spawn itself has to set 0.3, or the first frame would
        // show at full speed.
        EXPECT_FLOAT_EQ(Speed(fx), kSrcSpeed * 0.15f) << "use " << use;
        rt_.Step();
        ASSERT_TRUE(AtHome(fx));
        // Going home has to restore the speed, or the next use would scale 0.3 again and play at
        // 0.045.
        EXPECT_FLOAT_EQ(Speed(fx), kSrcSpeed);
    }
    engine::GameObject* fx = Spawn(5.0f);
    SetBulletTime(false);
    EXPECT_FLOAT_EQ(Speed(fx), kSrcSpeed);
    SetBulletTime(true);
    EXPECT_FLOAT_EQ(Speed(fx), kSrcSpeed * 0.15f);
    // One follower per clone, however often it was used.
    for (engine::Transform* clone : manager_->kDstPool->Children()) {
        EXPECT_EQ(clone->gameObject()->GetComponents<EffectUnitSpeedAnnouncer>().size(), 1u);
    }
}

TEST_F(EffectsFixture, shouldTakeItsPoolAlongWhenItGoes) {
    engine::GameObject* shown = Spawn(5.0f);
    // These references read null once their object is gone, while the raw pointers must not be
    // followed after the destroy. The effect hangs under the effect section and not under the
    // pool, yet it has to go too.
    engine::Ref<engine::GameObject> shownRef(shown);
    engine::Ref<engine::Transform> pool = manager_->kDstPool;
    engine::Destroy(manager_->gameObject());
    rt_.Step(2);
    EXPECT_EQ(EffectsManager::kInstance, nullptr);
    EXPECT_TRUE(pool.IsNull());
    EXPECT_TRUE(shownRef.IsNull());
    EXPECT_EQ(EffectsManager::CreateEffect("Spark", {0, 0, 0}), nullptr);
}

TEST_F(EffectsFixture, shouldClearThenPlayOrStopEveryPresentSystem) {
    auto* a = engine::GameObject::Create("A")->AddComponent<engine::ParticleSystem>();
    auto* b = engine::GameObject::Create("B")->AddComponent<engine::ParticleSystem>();
    // The empty entry sits in the middle to show that it is skipped and that b after it is still
    // handled.
    std::vector<engine::Ref<engine::ParticleSystem>> systems{a, engine::Ref<engine::ParticleSystem>(), b};
    EffectsManager::PlayStopAllParticlesSystem(systems, true);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
    // Frames run so that Time leaves zero; only then can the second play show that it clears
    // first.
    rt_.Step(5);
    EXPECT_GT(a->Time(), 0.0f);
    EffectsManager::PlayStopAllParticlesSystem(systems, true);
    EXPECT_FLOAT_EQ(a->Time(), 0.0f);  // cleared, so it starts over
    EffectsManager::PlayStopAllParticlesSystem(systems, false);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
}

}  // namespace
