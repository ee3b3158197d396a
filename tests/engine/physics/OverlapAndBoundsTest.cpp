// World bounds of colliders, and the sphere and box overlap queries.
#include "PhysicsTestScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"

#include <algorithm>
#include <functional>

namespace engine::test {
namespace {

// Checks the world bounds that colliders report and the sets of colliders that overlap queries
// return. Each bounds row carries a function that builds one collider; the test runs it inside a
// live scene and compares the resulting box with the row. The overlap tests share a scene of four
// named objects and compare sorted name strings, so the order in which a query finds things does
// not matter.
struct BoundsCase {
    const char* name;
    // Kept as a function because the table is filled during static initialisation, before the
    // fixture has made the engine the collider has to live in.
    std::function<Collider*()> build;
    Vec3 center;
    Vec3 extents;
};

const BoundsCase kBoundsCases[] = {
    {"boxRotated",
     [] {
         // Turned by 45 degrees, a half size of 1 reaches cos 45 + sin 45 = 1.4142136 along X and
         // Z; Y is the axis of the turn and stays 1.
         BoxCollider* b = Box("t", {1, 2, 3}, {2, 2, 2});
         b->transform()->SetEulerAngles({0, 45, 0});
         return b;
     },
     {1, 2, 3},
     {1.4142136f, 1, 1.4142136f}},
    {"boxScaledWithCentre",
     [] {
         // The local centre is scaled too: y is 2 + 1 * 2 = 4, and the half sizes 0.5, 1 and 1.5
         // double to 1, 2 and 3.
         BoxCollider* b = Box("t", {1, 2, 3}, {1, 2, 3});
         b->SetCenter({0, 1, 0});
         b->transform()->SetLocalScale({2, 2, 2});
         return b;
     },
     {1, 4, 3},
     {1, 2, 3}},
    {"sphereScaled",
     [] {
         // A sphere stays round under uneven scale: the largest factor wins, so the radius is 0.5
         // * 3 = 1.5.
         SphereCollider* s = Sphere("t", {0, 0, 0});
         s->transform()->SetLocalScale({1, 3, 2});
         return s;
     },
     {0, 0, 0},
     {1.5f, 1.5f, 1.5f}},
    {"capsuleAlongX",
     [] {
         return Capsule("t", {0, 0, 0}, 0.5f, 4, 0);
     },
     {0, 0, 0},
     {2, 0.5f, 0.5f}},
    {"capsuleTurnedOntoX",
     [] {
         CapsuleCollider* c = Capsule("t", {0, 1, 0}, 0.5f, 4, 1);
         c->transform()->SetEulerAngles({0, 0, 90});
         return c;
     },
     {0, 1, 0},
     {2, 0.5f, 0.5f}},
    {"disabledBoxStillHasBounds",
     [] {
         BoxCollider* b = Box("t", {0, 0, 7}, {2, 4, 6});
         b->SetEnabled(false);
         return b;
     },
     {0, 0, 7},
     {1, 2, 3}},
};

class ColliderBounds : public PhysicsScene, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(ColliderBounds, shouldEncloseTheShapeInTheWorld) {
    const BoundsCase& c = GetParam();
    Bounds b = c.build()->GetBounds();
    ExpectVecNear(b.center, c.center);
    ExpectVecNear(b.extents, c.extents);
    ExpectVecNear(b.Size(), c.extents * 2.0f);
    ExpectVecNear(b.Min(), c.center - c.extents);
    ExpectVecNear(b.Max(), c.center + c.extents);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ColliderBounds, ::testing::ValuesIn(kBoundsCases),
                         [](const ::testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

TEST(BoundsContains, shouldCountTheSurfaceAsInside) {
    // The second argument is the full size, so the surface lies 1, 2 and 3 from the centre.
    Bounds b({0, 0, 0}, {2, 4, 6});
    EXPECT_TRUE(b.Contains({0, 0, 0}));
    EXPECT_TRUE(b.Contains({1, 2, 3}));
    EXPECT_TRUE(b.Contains({-1, -2, -3}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    EXPECT_FALSE(b.Contains({0, 0, -3.01f}));
}

class Overlap : public PhysicsScene {
protected:
    // On the X axis the box ends at 1 and the ball starts at 4.5; on Z the pill starts at 4.5, and
    // its top is at y 1. The query sizes below are chosen around these gaps.
    void SetUp() override {
        Engine::Current().Layers().SetName(8, "Enemy");
        Box("box", {0, 0, 0}, {2, 2, 2});
        Sphere("ball", {5, 0, 0});
        Capsule("pill", {0, 0, 5}, 0.5f, 2, 1);
        Box("zone", {-5, 0, 0})->SetIsTrigger(true);
    }
    // Names of the colliders' objects, sorted, joined by spaces.
    static std::string Names(const std::vector<Ref<Collider>>& found) {
        std::vector<std::string> names;
        for (const Ref<Collider>& c : found) {
            names.push_back(c->gameObject()->Name());
        }
        std::sort(names.begin(), names.end());
        std::string out;
        for (const std::string& n : names) {
            out += (out.empty() ? "" : " ") + n;
        }
        return out;
    }
};

TEST_F(Overlap, shouldFindCollidersTouchingASphere) {
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.1f)), "box");
    // From x 2.5 the box is 1.5 away and the ball 2, so a radius of 1.6 reaches one and 2.1
    // reaches both.
    EXPECT_EQ(Names(Physics::OverlapSphere({2.5f, 0, 0}, 1.6f)), "box");
    EXPECT_EQ(Names(Physics::OverlapSphere({2.5f, 0, 0}, 2.1f)), "ball box");
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 3.2f}, 0.5f)), "");
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 1.4f, 5}, 0.5f)), "pill");
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 1.6f, 5}, 0.5f)), "");
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 100)), "ball box pill zone");
}

TEST_F(Overlap, shouldFindCollidersInsideARotatedBox) {
    // The second argument holds half sizes: with 1.2, z runs from 1.8 to 4.2 and fits between box
    // and pill, while 1.6 gives 1.4 to 4.6.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 3}, {0.2f, 0.2f, 1.2f})), "");
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 3}, {0.2f, 0.2f, 1.6f})), "pill");
    EXPECT_EQ(Names(Physics::OverlapBox({2.5f, 0, 0}, {0.2f, 0.2f, 1.6f})), "");
    // The quarter turn about Y lays the long side along X: 1.6 covers 0.9 to 4.1, and 2.2 covers
    // 0.3 to 4.7.
    EXPECT_EQ(Names(Physics::OverlapBox({2.5f, 0, 0}, {0.2f, 0.2f, 1.6f}, math::Euler(0, 90, 0))), "box");
    EXPECT_EQ(Names(Physics::OverlapBox({2.5f, 0, 0}, {0.2f, 0.2f, 2.2f}, math::Euler(0, 90, 0))),
              "ball box");
}

TEST_F(Overlap, shouldFilterByLayerAndTriggers) {
    GameObject::Find("ball")->SetLayer(LayerMask::NameToLayer("Enemy"));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 100, LayerMask::GetMask({"Enemy"}))), "ball");
    EXPECT_EQ(
        Names(Physics::OverlapSphere({0, 0, 0}, 100, Physics::kAllLayers, QueryTriggerInteraction::Ignore)),
        "ball box pill");
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, {100, 100, 100}, math::kIdentity,
                                        LayerMask::GetMask({"Default"}), QueryTriggerInteraction::Ignore)),
              "box pill");
}

TEST_F(Overlap, shouldSeeMovesAndSkipSwitchedOffColliders) {
    GameObject::Find("ball")->transform()->SetPosition({0, 0, -2});
    // No step runs between the changes and the queries in this test, so a query has to pick up a
    // move or a switched-off collider by itself.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, -2}, 0.1f)), "ball");
    GameObject::Find("box")->GetComponent<Collider>()->SetEnabled(false);
    GameObject::Find("pill")->SetActive(false);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 100)), "ball zone");
}

}  // namespace
}  // namespace engine::test
