/*
 * Exercises a pool that hands out effect units with a limited life and takes them back when that
 * life is used up. The fixture builds one template and one pool and runs a frame so the pool is
 * filled; Spawn then takes a clone through pop, activation, the in-use list and showing. Each
 * further frame shortens the lives of the units in MyUsingEffects, and the tests read that list,
 * LifeLen and ReturnTotal to see who went home. Bullet time and time-scale requests come from
 * outside, through events and ClientApp, so lives are counted in scaled time.
 */
#include "PoolTestScene.h"
#include "core/app/ClientApp.h"
#include "core/app/EffectUnitSpeedAnnouncer.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "core/foundation/pools/ObjectPoolUnitReturnHelper_Effect.h"
#include "core/foundation/pools/SimpleGameObjPoolDstDynamicalT.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pooltest::PoolScene;
using Unit = ObjectPoolUnitReturnHelper_Effect;
using UnitPool = SimpleGameObjPoolDstDynamicalT<Unit>;

class TimedPoolFixture : public PoolScene {
protected:
    void SetUp() override {
        app_->AddComponent<ClientApp>();
        // No unit component on the template: the pool adds one to every clone.
        engine::GameObject* spark = engine::GameObject::Create("Spark", holder_->transform());
        spark->AddComponent<engine::ParticleSystem>()->SetSimulationSpeed(2.0f);
        pool_ = engine::GameObject::Create("Effects")->AddComponent<UnitPool>();
        pool_->ObjPoolName = "EffectsObjectPool";
        pool_->iCap = 2;
        pool_->iEverySrcObjCloneSafeCap = 1;
        pool_->kSrcEffectGameObjects = {spark};
        // The pool's fields must be filled before this frame, because the clones and the node's
        // name are made from them.
        rt_.Step();
    }

    // What the effect spawners do: pop, give a life, hand to the pool's in-use list, show.
    Unit* Spawn(float life) {
        engine::GameObject* obj = pool_->PopCacheGameObjByStrKey("Spark");
        if (!obj) {
            return nullptr;
        }
        auto* unit = obj->GetComponent<Unit>();
        unit->ActivateSelf(life);
        pool_->OnSuccessfullyTriggered(unit);
        Show(obj);
        return unit;
    }

    static void SetBulletTime(bool on) { EventManager::Call(EventDefine::E_BulletTimeTriggered(on)); }

    UnitPool* pool_ = nullptr;
};

TEST_F(TimedPoolFixture, shouldBuildItsNodeAndGiveEveryCloneAUnit) {
    ASSERT_TRUE(pool_->InitedPool);
    EXPECT_EQ(pool_->strTitle, "[EffectsObjectPool_Pool]");
    ASSERT_FALSE(pool_->kDstPool.IsNull());
    EXPECT_EQ(pool_->kDstPool->Name(), "EffectsObjectPool");
    EXPECT_EQ(pool_->kDstPool->Parent()->Name(), "ObjectPoolsSection");
    // One template with a cap of 2 gives two clones, waiting as children of the pool's node.
    ASSERT_EQ(pool_->kDstPool->ChildCount(), 2);
    for (engine::Transform* clone : pool_->kDstPool->Children()) {
        auto* unit = clone->gameObject()->GetComponent<Unit>();
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(unit->InPool);
        // Already filled before the unit is ever activated, with the one particle system of the
        // template.
        ASSERT_TRUE(unit->MyAllParticleSystems.has_value());
        EXPECT_EQ(unit->MyAllParticleSystems->size(), 1u);
    }
}

// The lives are chosen to run out between two frames: 0.09 s leaves 0.01 s after frame 4, so float
// rounding can't move the return by a frame.
struct TimedCase {
    const char* name;
    float life;
    bool bulletTime;
    float multiply;   // a multiplying time-scale request; 1: none
    int framesAlive;  // frames after which the unit still runs; it is home one frame later
};

class TimedReturn : public TimedPoolFixture, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedReturn, shouldReturnWhenItsGameTimeLifeRunsOut) {
    const TimedCase& c = GetParam();
    // Sent for false as well, so each case starts from a stated bullet-time setting.
    SetBulletTime(c.bulletTime);
    if (c.multiply != 1.0f) {
        ClientApp::kInstance->AddTimeScale<cSystemTimeScaleByUnit>(c.multiply, 1000.0f);
    }
    Unit* unit = Spawn(c.life);
    ASSERT_NE(unit, nullptr);
    // Zero frames for negativeLife: its unit is checked as running before the next step sends it
    // home.
    rt_.Step(c.framesAlive);
    EXPECT_TRUE(unit->SelfActived());
    EXPECT_EQ(pool_->MyUsingEffects.size(), 1u);
    rt_.Step();
    EXPECT_FALSE(unit->SelfActived());
    EXPECT_TRUE(unit->InPool);
    EXPECT_FALSE(unit->gameObject()->ActiveSelf());
    EXPECT_EQ(unit->transform()->Parent(), pool_->kDstPool.Get());
    EXPECT_TRUE(pool_->MyUsingEffects.empty());
    // One spawn gives one return; a unit sent home twice would show up here.
    EXPECT_EQ(pool_->ReturnTotal, 1);
}

// Frame step 0.02 s. Game step = frame step (already × the engine scale) × CurrentTimeScall.
INSTANTIATE_TEST_SUITE_P(Lives, TimedReturn,
                         ::testing::ValuesIn(std::vector<TimedCase>{
                             // 0.09 / 0.02 = 4.5: runs 4 frames, home on the 5th.
                             {"normal", 0.09f, false, 1.0f, 4},
                             // 0.1 / (0.02 × 0.15) = 33.3.
                             {"bulletTime", 0.1f, true, 1.0f, 33},
                             // 0.0925 / (0.02 × 0.5 × 0.5) = 18.5.
                             {"halfSpeed", 0.0925f, false, 0.5f, 18},
                             // A negative life is mended to 0.001 s: home on the first frame.
                             {"negativeLife", -1.0f, false, 1.0f, 0},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimedPoolFixture, shouldForgetUnitsReturnedOrHiddenElsewhereAtTheNextStep) {
    // Three units are out although the pool was built with two clones, so the third pop goes
    // beyond the initial stock.
    Unit* a = Spawn(5.0f);
    Unit* b = Spawn(5.0f);
    Unit* c = Spawn(5.0f);
    a->ReturnSelf();
    b->gameObject()->SetActive(false);
    rt_.Step();
    ASSERT_EQ(pool_->MyUsingEffects.size(), 1u);
    EXPECT_EQ(pool_->MyUsingEffects[0].Get(), c);
    // One frame at normal speed leaves 4.98. The two entries dropped before it must neither cost c
    // its step nor make it step twice.
    EXPECT_FLOAT_EQ(c->LifeLen, 5.0f - 0.02f);
}

TEST_F(TimedPoolFixture, shouldStepUnitsInTheOrderTheyWereHandedOut) {
    // The third unit ends in the first frame (0.01 - 0.02 is below zero), the first unit in the
    // second (0.03 - 0.04).
    std::vector<Unit*> units{Spawn(0.03f), Spawn(1.0f), Spawn(0.01f), Spawn(1.0f)};
    rt_.Step();
    std::vector<Unit*> running;
    for (const auto& ref : pool_->MyUsingEffects) {
        running.push_back(ref.Get());
    }
    EXPECT_EQ(running, (std::vector<Unit*>{units[0], units[1], units[3]}));
    rt_.Step();
    EXPECT_EQ(pool_->MyUsingEffects.size(), 2u);
}

TEST_F(TimedPoolFixture, shouldResetAndUnsubscribeAFollowerBeforeItsUnitGoesHome) {
    Unit* unit = Spawn(1.0f);
    auto* follower = unit->gameObject()->AddComponent<EffectUnitSpeedAnnouncer>();
    // The unit passes this object to the callback set below when it goes home. The callback has to
    // find out for itself whether it is a follower.
    unit->AdditionalParemeterForBortherComponentTimeScaleChangedAnnouncer = follower;
    unit->OnReturn2Pool2DoInAdditionalParemeter = &UnitPool::OnBeforeObjectReturn2Pool2Do;
    follower->RegeistOrRemoveBulletTimeTriggered(true);
    SetBulletTime(true);
    auto* ps = unit->gameObject()->GetComponent<engine::ParticleSystem>();
    // 2.0 from the template × 0.15 for bullet time.
    EXPECT_FLOAT_EQ(ps->SimulationSpeed(), 0.3f);
    // Bullet time is still on, so the 2.0 below comes from the callback's reset and not from
    // bullet time ending.
    unit->ReturnSelf();
    EXPECT_FLOAT_EQ(ps->SimulationSpeed(), 2.0f);
    EXPECT_FALSE(follower->Regeisted());
    // Anything that is not a follower is left alone.
    UnitPool::OnBeforeObjectReturn2Pool2Do(ps);
    UnitPool::OnBeforeObjectReturn2Pool2Do(nullptr);
}

}  // namespace
