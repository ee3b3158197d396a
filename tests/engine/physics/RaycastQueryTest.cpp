// Ray queries over a scene: layer masks, triggers, ordering, and colliders that move, switch off or go.
#include "PhysicsTestScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <random>

namespace engine::test {
namespace {

// Casts rays, mostly from the origin along +Z, at small scenes and compares the names or distances
// that come back. A typical test builds colliders, queries, changes something and queries again at
// once, which pins down that queries read the current layer, trigger flag, place and size without
// waiting for a step. Steps are run where destruction, frame-loop movement or the engine's walk
// over its systems is the subject. The last tests turn to the physics world itself: when it is
// created, and which engine's world a query reaches.
const Vec3 kO{0, 0, 0};
const Vec3 kFwd{0, 0, 1};

class RaycastQuery : public PhysicsScene {
protected:
    // Layer names belong to the engine, and each test has a new one, so they are set again here.
    // OnLayer and GetMask look layers up by name and need this done first.
    void SetUp() override {
        Engine::Current().Layers().SetName(8, "Enemy");
        Engine::Current().Layers().SetName(9, "Obstacles");
    }
    // Returns the object rather than the collider, so a caller can go on to fetch or add
    // components in the same expression.
    static GameObject* OnLayer(Collider* c, const char* layer) {
        c->gameObject()->SetLayer(LayerMask::NameToLayer(layer));
        return c->gameObject();
    }
};

TEST_F(RaycastQuery, shouldHitOnlyLayersInTheMask) {
    OnLayer(Box("enemy", {0, 0, 5}), "Enemy");
    OnLayer(Box("wall", {0, 0, 10}), "Obstacles");
    OnLayer(Box("floor", {0, 0, 15}), "Default");

    EXPECT_EQ(FirstHit(kO, kFwd), "enemy");
    EXPECT_EQ(FirstHit(kO, kFwd, LayerMask::GetMask({"Obstacles"})), "wall");
    EXPECT_EQ(FirstHit(kO, kFwd, LayerMask::GetMask({"Obstacles", "Default"})), "wall");
    EXPECT_EQ(AllHits(kO, kFwd, LayerMask::GetMask({"Enemy", "Default"})), "enemy floor");
    // A name that no layer has adds nothing to the mask, so the query finds nothing instead of
    // falling back to all layers.
    EXPECT_EQ(FirstHit(kO, kFwd, LayerMask::GetMask({"NoSuchLayer"})), "");
}

TEST_F(RaycastQuery, shouldSkipIgnoreRaycastLayerByDefaultOnly) {
    OnLayer(Box("ignored", {0, 0, 5}), "Ignore Raycast");
    Box("wall", {0, 0, 10});

    EXPECT_EQ(FirstHit(kO, kFwd), "wall");
    EXPECT_EQ(AllHits(kO, kFwd), "wall");
    // The default mask leaves this layer out; kAllLayers brings it back, and the nearer box then
    // hides the wall.
    EXPECT_EQ(FirstHit(kO, kFwd, Physics::kAllLayers), "ignored");
}

TEST_F(RaycastQuery, shouldReadTheLayerAtQueryTime) {
    BoxCollider* box = Box("box", {0, 0, 5});
    const std::uint32_t enemies = LayerMask::GetMask({"Enemy"});
    // The same mask is used for all three queries, so a changed answer can come from the box's
    // layer alone.
    EXPECT_EQ(FirstHit(kO, kFwd, enemies), "");
    OnLayer(box, "Enemy");
    EXPECT_EQ(FirstHit(kO, kFwd, enemies), "box");
    OnLayer(box, "Obstacles");
    EXPECT_EQ(FirstHit(kO, kFwd, enemies), "");
}

TEST_F(RaycastQuery, shouldFindTriggersUnlessAskedToIgnoreThem) {
    Box("trigger", {0, 0, 5})->SetIsTrigger(true);
    Box("wall", {0, 0, 10});

    EXPECT_EQ(FirstHit(kO, kFwd), "trigger");
    EXPECT_EQ(FirstHit(kO, kFwd, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Collide),
              "trigger");
    EXPECT_EQ(FirstHit(kO, kFwd, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore), "wall");
    EXPECT_EQ(AllHits(kO, kFwd), "trigger wall");
    EXPECT_EQ(AllHits(kO, kFwd, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore), "wall");
}

TEST_F(RaycastQuery, shouldFilterTriggersByLayerToo) {
    OnLayer(Box("trigger", {0, 0, 5}), "Enemy")->GetComponent<Collider>()->SetIsTrigger(true);
    Box("wall", {0, 0, 10});
    const std::uint32_t enemies = LayerMask::GetMask({"Enemy"});
    EXPECT_EQ(AllHits(kO, kFwd, enemies), "trigger");
    EXPECT_EQ(AllHits(kO, kFwd, LayerMask::GetMask({"Default"})), "wall");
}

TEST_F(RaycastQuery, shouldReadTheTriggerFlagAtQueryTime) {
    BoxCollider* box = Box("box", {0, 0, 5});
    auto ignore = QueryTriggerInteraction::Ignore;
    EXPECT_EQ(FirstHit(kO, kFwd, Physics::kDefaultRaycastLayers, ignore), "box");
    box->SetIsTrigger(true);
    EXPECT_EQ(FirstHit(kO, kFwd, Physics::kDefaultRaycastLayers, ignore), "");
}

// Short rays (their box picks the candidates) and long ones (a walk along the ray) skip triggers the
// same way, for a static collider and for a body's part, through flag changes back and forth.
struct TriggerSkipCase {
    const char* name;
    // The front faces lie at 0.8 - 0.1 = 0.7 and 1.6 - 0.1 = 1.5, so the short rays of 1.9 still
    // reach both boxes.
    float maxDistance;
    bool onBody;
};

class RaycastTriggerSkip : public PhysicsScene, public ::testing::WithParamInterface<TriggerSkipCase> {};

TEST_P(RaycastTriggerSkip, shouldSkipTriggersOnlyWhileTheyAreTriggers) {
    const TriggerSkipCase& c = GetParam();
    BoxCollider* near = Box("near", {0, 0, 0.8f}, {1, 1, 0.2f});
    if (c.onBody) {
        // Makes the near box part of a body, kinematic so that the simulation does not push it
        // about.
        near->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    }
    Box("far", {0, 0, 1.6f}, {1, 1, 0.2f});
    const auto ignore = QueryTriggerInteraction::Ignore;
    auto first = [&](QueryTriggerInteraction triggers) {
        return FirstHit(kO, kFwd, Physics::kDefaultRaycastLayers, triggers, c.maxDistance);
    };
    auto all = [&](QueryTriggerInteraction triggers) {
        return AllHits(kO, kFwd, Physics::kDefaultRaycastLayers, triggers, c.maxDistance);
    };
    // The box starts solid, so two rounds switch the flag on, off, on and off again. State left
    // behind by the first round would show in the second.
    for (int round = 0; round < 2; ++round) {
        near->SetIsTrigger(true);
        EXPECT_EQ(first(ignore), "far");
        EXPECT_EQ(all(ignore), "far");
        EXPECT_EQ(first(QueryTriggerInteraction::Collide), "near");
        EXPECT_EQ(all(QueryTriggerInteraction::Collide), "near far");
        near->SetIsTrigger(false);
        EXPECT_EQ(first(ignore), "near");
        EXPECT_EQ(all(ignore), "near far");
    }
}

INSTANTIATE_TEST_SUITE_P(Rays, RaycastTriggerSkip,
                         ::testing::Values(TriggerSkipCase{"shortStatic", 1.9f, false},
                                           TriggerSkipCase{"shortBodyPart", 1.9f, true},
                                           TriggerSkipCase{"longStatic", 50.0f, false},
                                           TriggerSkipCase{"longBodyPart", 50.0f, true}),
                         [](const ::testing::TestParamInfo<TriggerSkipCase>& info) {
                             return info.param.name;
                         });

TEST_F(RaycastQuery, shouldSortAllHitsByDistance) {
    // Made out of order, of mixed shapes, so neither creation order nor shape decides the order.
    Sphere("d", {0, 0, 40});
    // The shapes reach 0.5 towards the ray, hence distances of centre minus 0.5. The box named
    // aside starts at x 4.5 and must not appear in the list.
    Box("b", {0, 0, 20});
    Capsule("e", {0, 0, 50}, 0.5f, 2, 1);
    Box("a", {0, 0, 10})->SetIsTrigger(true);
    Sphere("c", {0, 0, 30});
    Box("aside", {5, 0, 25});

    std::vector<RaycastHit> hits = Physics::RaycastAll(kO, kFwd);
    ASSERT_EQ(hits.size(), 5u);
    const char* names[] = {"a", "b", "c", "d", "e"};
    const float distances[] = {9.5f, 19.5f, 29.5f, 39.5f, 49.5f};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].gameObject()->Name(), names[i]);
        EXPECT_NEAR(hits[i].distance, distances[i], kTol);
    }
    // Seen from z 60 the same five come in the opposite order, which rules out a sort by position
    // along Z.
    EXPECT_EQ(AllHits({0, 0, 60}, -kFwd), "e d c b a");
    // A limit of 35 keeps the hits at 9.5, 19.5 and 29.5 and drops the one at 39.5.
    EXPECT_EQ(Physics::RaycastAll(kO, kFwd, 35.0f).size(), 3u);
}

TEST_F(RaycastQuery, shouldHitMovedObjectAtItsNewPlace) {
    BoxCollider* box = Box("box", {0, 0, 10});
    EXPECT_EQ(FirstHit(kO, kFwd), "box");
    box->transform()->SetPosition({20, 0, 10});
    EXPECT_EQ(FirstHit(kO, kFwd), "");
    EXPECT_EQ(FirstHit({20, 0, 0}, kFwd), "box");
    box->transform()->SetEulerAngles({0, 90, 0});
    box->SetSize({1, 1, 4});  // now 4 long across X
    // After the quarter turn the 4 units of local Z span x 18 to 22, so a ray at 21.8 hits. With
    // the old size or without the turn the box would end at 20.5.
    EXPECT_EQ(FirstHit({21.8f, 0, 0}, kFwd), "box");
}

TEST_F(RaycastQuery, shouldMoveChildCollidersWithTheirParent) {
    GameObject* parent = Place("parent", {0, 0, 10});
    // Place takes world positions, so the child sits right on its parent and the grandchild 2
    // units further along Z.
    GameObject* child = Place("child", {0, 0, 10}, parent->transform());
    GameObject* grandchild = Place("grandchild", {0, 0, 12}, child->transform());
    child->AddComponent<SphereCollider>();
    grandchild->AddComponent<SphereCollider>();
    EXPECT_EQ(AllHits(kO, kFwd), "child grandchild");

    parent->transform()->SetPosition({0, 5, 10});
    EXPECT_EQ(AllHits(kO, kFwd), "");
    EXPECT_EQ(AllHits({0, 5, 0}, kFwd), "child grandchild");

    // Turning the parent swings the grandchild off the line.
    parent->transform()->SetEulerAngles({0, 90, 0});
    // The grandchild's offset of 2 along Z now points along +X, which puts it at x 2. Its surface
    // starts at 1.5, clear of a ray at x 0, and it is the first thing met when coming from +X.
    EXPECT_EQ(AllHits({0, 5, 0}, kFwd), "child");
    EXPECT_EQ(FirstHit({-10, 5, 10}, {1, 0, 0}), "child");
    EXPECT_EQ(FirstHit({10, 5, 10}, {-1, 0, 0}), "grandchild");
}

TEST_F(RaycastQuery, shouldKeepNestedCollidersInPlaceWhateverIsReadBetweenMoves) {
    // Moves at every level, reads of the middle and top transforms and queries, in a fixed mixed order.
    GameObject* top = Place("top", kO);
    GameObject* mid = Place("mid", kO, top->transform());
    GameObject* leaf = Place("leaf", kO, mid->transform());
    leaf->AddComponent<SphereCollider>();
    // A plain copy of the three local offsets. Nothing in the chain is turned or scaled, so the
    // leaf's world position must equal their sum, whatever the transforms have cached.
    Vec3 local[3] = {kO, kO, kO};
    Transform* chain[3] = {top->transform(), mid->transform(), leaf->transform()};
    // The fixed seed gives the same sequence on every run and platform, so a failing step number
    // can be reproduced.
    std::mt19937 rng(3);
    int queries = 0;
    for (int i = 0; i < 300; ++i) {
        // 0 to 2 move one level, 3 and 4 read the top or middle position, and 5 casts a ray. The
        // leaf's own position is not read, so the query has to notice by itself that a parent has
        // moved.
        unsigned op = rng() % 6;
        if (op < 3) {
            local[op] +=
                Vec3{static_cast<float>(rng() % 5) - 2.0f, static_cast<float>(rng() % 5) - 2.0f, 0.0f};
            chain[op]->SetLocalPosition(local[op]);
        } else if (op < 5) {
            (void)chain[op - 3]->Position();
        } else {
            ++queries;
            // The offsets change in X and Y alone, so z stays 0 and a ray starting 20 behind the
            // leaf meets its 0.5 radius at 19.5.
            Vec3 at = local[0] + local[1] + local[2];
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(at - Vec3{0, 0, 20}, kFwd, hit)) << "step " << i;
            EXPECT_NEAR(hit.distance, 19.5f, kTol) << "step " << i;
        }
    }
    // About 300 / 6 = 50 queries are expected. The check keeps the test from passing on a sequence
    // that hardly casts a ray.
    EXPECT_GT(queries, 20);
}

// Moves its object on each physics step; queries in the next step see the new place.
class Mover : public Behaviour {
public:
    Vec3 velocity{0, 0, 0};

protected:
    void FixedUpdate() override {
        // Scaled by the fixed step, not the frame time, because this runs once per physics step.
        transform()->SetPosition(transform()->Position() +
                                 velocity * Engine::Current().TimeData().fixedDeltaTime);
    }
};

TEST_F(RaycastQuery, shouldFollowObjectsMovedInTheFrameLoop) {
    BoxCollider* box = Box("box", {0, 0, 10});
    box->gameObject()->AddComponent<Mover>()->velocity = {10, 0, 0};
    runtime_.Step(50);  // one second: 10 along X
    // The tolerance is wider than kTol because the position is a sum of 50 rounded float
    // additions.
    EXPECT_NEAR(box->transform()->Position().x, 10.0f, 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, kFwd, hit));
    EXPECT_NEAR(hit.distance, 9.5f, kTol);
    // The box now spans x 9.5 to 10.5, so a hit at x 0 would mean the query still used its
    // starting place.
    EXPECT_FALSE(Physics::Raycast(kO, kFwd));
}

TEST_F(RaycastQuery, shouldNotHitDisabledCollidersOrInactiveObjects) {
    BoxCollider* box = Box("box", {0, 0, 10});
    GameObject* parent = Place("parent", {0, 0, 0});
    GameObject* child = Place("child", {0, 0, 20}, parent->transform());
    child->AddComponent<SphereCollider>();
    EXPECT_EQ(AllHits(kO, kFwd), "box child");

    // Three ways of switching off are covered: the component, its own object, and a parent of its
    // object. Each must be undone by switching back on, with no collider lost or listed twice.
    box->SetEnabled(false);
    EXPECT_EQ(AllHits(kO, kFwd), "child");
    box->SetEnabled(true);
    EXPECT_EQ(AllHits(kO, kFwd), "box child");

    box->gameObject()->SetActive(false);
    parent->SetActive(false);
    EXPECT_EQ(AllHits(kO, kFwd), "");
    // Colliders on inactive objects are not merely skipped by the query: the world no longer
    // counts them.
    EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 0u);
    box->gameObject()->SetActive(true);
    parent->SetActive(true);
    EXPECT_EQ(AllHits(kO, kFwd), "box child");
}

TEST_F(RaycastQuery, shouldPlaceCollidersMovedWhileSwitchedOff) {
    BoxCollider* box = Box("box", {0, 0, 10});
    EXPECT_EQ(FirstHit(kO, kFwd), "box");
    box->SetEnabled(false);
    box->transform()->SetPosition({0, 0, 30});
    box->SetSize({2, 2, 2});
    box->SetEnabled(true);
    RaycastHit hit;
    // Switching on again must use the place and size of now: 30 - 1 = 29. The old box would answer
    // 9.5, and the old size at the new place 29.5.
    ASSERT_TRUE(Physics::Raycast(kO, kFwd, hit));
    EXPECT_NEAR(hit.distance, 29.0f, kTol);
}

TEST_F(RaycastQuery, shouldNotHitDestroyedObjectsAndEmptyTheirHits) {
    BoxCollider* near = Box("near", {0, 0, 10});
    Box("far", {0, 0, 20});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kO, kFwd, hit));
    EXPECT_EQ(hit.gameObject(), near->gameObject());

    // The hit was taken before this call and is read after the step, so it shows what a kept hit
    // looks like once its object is gone: the collider reads as null, and the accessors return
    // null instead of following it.
    Destroy(near->gameObject());
    runtime_.Step();
    EXPECT_EQ(hit.collider.Get(), nullptr);
    EXPECT_EQ(hit.gameObject(), nullptr);
    EXPECT_EQ(hit.transform(), nullptr);
    EXPECT_EQ(AllHits(kO, kFwd), "far");
}

TEST_F(RaycastQuery, shouldNotHitAColliderDestroyedOnALiveObject) {
    BoxCollider* box = Box("box", {0, 0, 10});
    // Destroys the component alone; its object stays, and the world must still drop the collider
    // from its count.
    Destroy(box);
    runtime_.Step();
    EXPECT_EQ(FirstHit(kO, kFwd), "");
    EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 0u);
}

TEST_F(RaycastQuery, shouldHitTheNearerOfTwoCollidersOnOneObject) {
    BoxCollider* box = Box("both", {0, 0, 10});
    // The centre is local, so the sphere sits at z 7 and its surface at 6.5, in front of the box's
    // face at 9.5. RaycastAll lists hits per collider, so one object can appear twice.
    box->gameObject()->AddComponent<SphereCollider>()->SetCenter({0, 0, -3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kO, kFwd, hit));
    EXPECT_NE(dynamic_cast<SphereCollider*>(hit.collider.Get()), nullptr);
    EXPECT_NEAR(hit.distance, 6.5f, kTol);
    EXPECT_EQ(Physics::RaycastAll(kO, kFwd).size(), 2u);
}

TEST_F(RaycastQuery, shouldFindNothingForDegenerateRays) {
    Box("box", {0, 0, 10});
    EXPECT_FALSE(Physics::Raycast(kO, {0, 0, 0}));
    EXPECT_FALSE(Physics::Raycast(kO, kFwd, -1.0f));
    EXPECT_FALSE(Physics::Raycast(kO, {0, 0, std::numeric_limits<float>::quiet_NaN()}));
    EXPECT_TRUE(Physics::RaycastAll(kO, {0, 0, 0}).empty());
    // The control case: the box can be hit from here, so the misses above come from the bad
    // direction or distance and not from the scene.
    EXPECT_TRUE(Physics::Raycast(kO, kFwd, 100.0f));
}

TEST_F(RaycastQuery, shouldAddOneWorldToTheEngineOnFirstUse) {
    EXPECT_EQ(Engine::Current().GetSystem<PhysicsWorld>(), nullptr);
    // Even a query that finds nothing creates the world. The pointer is fetched again after two
    // colliders are made, to show that they joined this world and not a second one.
    EXPECT_FALSE(Physics::Raycast(kO, kFwd));
    PhysicsWorld* world = Engine::Current().GetSystem<PhysicsWorld>();
    ASSERT_NE(world, nullptr);
    Box("a", {0, 0, 10});
    Sphere("b", {0, 0, 20});
    EXPECT_EQ(Engine::Current().GetSystem<PhysicsWorld>(), world);
    EXPECT_EQ(world->ColliderCount(), 2u);
}

// Makes a collider from inside the engine's walk over its systems, before any physics world exists.
class SpawningSystem : public EngineSystem {
public:
    // Called during a step, while the engine is going through its systems. Creating the first
    // collider adds the physics world to that same list, so the walk has to survive the list
    // growing under it.
    void OnAnimate(float) override {
        // The test steps twice; without the flag a second sphere would be made on the next walk.
        if (!done_) {
            done_ = true;
            Sphere("spawned", {0, 0, 10});
        }
    }

private:
    bool done_ = false;
};

TEST_F(RaycastQuery, shouldTakeCollidersMadeWhileTheEngineWalksItsSystems) {
    Engine::Current().AddSystem(std::make_unique<SpawningSystem>());
    Engine::Current().AddSystem(std::make_unique<EngineSystem>());  // walked after the world is added
    runtime_.Step(2);
    EXPECT_EQ(FirstHit(kO, kFwd), "spawned");
}

TEST_F(RaycastQuery, shouldQueryTheWorldOfTheEngineThatIsRunning) {
    Box("outer", {0, 0, 5});
    EXPECT_EQ(FirstHit(kO, kFwd), "outer");
    {
        // While this second runtime lives it is the current engine, so queries and new colliders
        // go to its own world and the outer box cannot be seen.
        HeadlessRuntime inner{0.02};
        EXPECT_EQ(FirstHit(kO, kFwd), "");
        Box("inner", {0, 0, 3});
        EXPECT_EQ(FirstHit(kO, kFwd), "inner");
    }
    EXPECT_EQ(FirstHit(kO, kFwd), "outer") << "the inner engine and its world are gone";
    Box("second", {0, 0, 4});
    // Both boxes are in the outer world again, at 3.5 and 4.5. The inner box would have come
    // first, at 2.5, had it been left behind.
    EXPECT_EQ(AllHits(kO, kFwd), "second outer");
}

}  // namespace
}  // namespace engine::test
