// Ray hits on each collider shape, placed, rotated and scaled, against hand-worked values.
#include "PhysicsTestScene.h"

#include <functional>
#include <optional>

namespace engine::test {
namespace {

struct ExpectedHit {
    Vec3 point;
    Vec3 normal;
    float distance;
};

struct RayShapeCase {
    const char* name;
    // A function and not a ready collider: the table is filled during static initialisation, and
    // the test calls this once its scene exists.
    std::function<void()> build;  // places one collider
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    std::optional<ExpectedHit> expected;  // empty: the ray must miss
};

constexpr float kInf = Physics::kInfinity;
constexpr float kS = 0.70710678f;  // sin 45°

// A box made without a size is 1 on a side and a sphere without a radius has 0.5; many expected
// values rest on both.
const RayShapeCase kCases[] = {
    {"boxFrontFace",
     [] {
         Box("t", {0, 0, 10}, {2, 2, 2});
     },
     {0, 0, 0},
     {0, 0, 1},
     kInf,
     ExpectedHit{{0, 0, 9}, {0, 0, -1}, 9}},
    {"boxBottomFace",
     [] {
         Box("t", {0, 0, 10}, {2, 2, 2});
     },
     {0.5f, -5, 10.2f},
     {0, 1, 0},
     kInf,
     ExpectedHit{{0.5f, -1, 10.2f}, {0, -1, 0}, 4}},
    {"boxRotatedAboutY",
     [] {
         // Turned by 45°, the near edge stands at z = 10 - √2 = 8.5858 on x = 0 and the face
         // recedes one for one from there, so x = 0.5 gives 9.0858. The offset also keeps the ray
         // off the edge, where the normal would be ambiguous.
         Box("t", {0, 0, 10}, {2, 2, 2})->transform()->SetEulerAngles({0, 45, 0});
     },
     {0.5f, 0, 0},
     {0, 0, 1},
     kInf,
     ExpectedHit{{0.5f, 0, 9.0857864f}, {kS, 0, -kS}, 9.0857864f}},
    {"boxCentreOffset",
     [] {
         Box("t", {0, 0, 10})->SetCenter({0, 1, 0});
     },
     {0, 1, 0},
     {0, 0, 1},
     kInf,
     ExpectedHit{{0, 1, 9.5f}, {0, 0, -1}, 9.5f}},
    {"boxCentreOffsetMissesOldCentre",
     [] {
         // The box spans y 0.5 to 1.5, so a ray along y = 0 passes below it.
         Box("t", {0, 0, 10})->SetCenter({0, 1, 0});
     },
     {0, 0, 0},
     {0, 0, 1},
     kInf,
     std::nullopt},
    {"boxBeyondMaxDistance",
     [] {
         Box("t", {0, 0, 10}, {2, 2, 2});
     },
     {0, 0, 0},
     {0, 0, 1},
     8.9f,
     std::nullopt},
    {"boxAtMaxDistance",
     [] {
         // The front face is at exactly 9: a hit right at the limit counts, while the case above
         // stops 0.1 short.
         Box("t", {0, 0, 10}, {2, 2, 2});
     },
     {0, 0, 0},
     {0, 0, 1},
     9.0f,
     ExpectedHit{{0, 0, 9}, {0, 0, -1}, 9}},
    {"boxBehindRay",
     [] {
         Box("t", {0, 0, -10}, {2, 2, 2});
     },
     {0, 0, 0},
     {0, 0, 1},
     kInf,
     std::nullopt},
    {"boxRayStartsInside",
     [] {
         // A ray that starts inside reports nothing, not even the far face at z = 1. The sphere
         // and capsule cases hold the same rule.
         Box("t", {0, 0, 0}, {2, 2, 2});
     },
     {0, 0, 0},
     {0, 0, 1},
     kInf,
     std::nullopt},

    {"sphereOffAxis",
     [] {
         // Half the chord is √(0.5² - 0.3²) = 0.4, so the hit is at 5 - 0.4 = 4.6 and the normal
         // is (0, 0.3, -0.4) / 0.5.
         Sphere("t", {0, 0, 5});
     },
     {0, 0.3f, 0},
     {0, 0, 1},
     kInf,
     ExpectedHit{{0, 0.3f, 4.6f}, {0, 0.6f, -0.8f}, 4.6f}},
    {"sphereLongDirection",
     [] {
         // A direction of length 7 must not change the answer: the distance is in world units, 4.6
         // and not 4.6 / 7.
         Sphere("t", {0, 0, 5});
     },
     {0, 0.3f, 0},
     {0, 0, 7},
     kInf,
     ExpectedHit{{0, 0.3f, 4.6f}, {0, 0.6f, -0.8f}, 4.6f}},
    {"sphereRayPassesBeside",
     [] {
         Sphere("t", {0, 0, 5});
     },
     {0, 0.51f, 0},
     {0, 0, 1},
     kInf,
     std::nullopt},
    {"sphereRayStartsInside",
     [] {
         Sphere("t", {0, 0, 0}, 2);
     },
     {0.5f, 0, 0},
     {0, 0, 1},
     kInf,
     std::nullopt},

    {"capsuleYSide",
     [] {
         // The height of 3 includes both caps. The straight part reaches 1.5 - 0.5 = 1 from the
         // centre, so y = 0.5 meets the side.
         Capsule("t", {0, 0, 5}, 0.5f, 3, 1);
     },
     {0, 0.5f, 0},
     {0, 0, 1},
     kInf,
     ExpectedHit{{0, 0.5f, 4.5f}, {0, 0, -1}, 4.5f}},
    {"capsuleYCap",
     [] {
         // This ray is 0.3 above the cap's centre at y = 1, which gives the same sums as
         // sphereOffAxis.
         Capsule("t", {0, 0, 5}, 0.5f, 3, 1);
     },
     {0, 1.3f, 0},
     {0, 0, 1},
     kInf,
     ExpectedHit{{0, 1.3f, 4.6f}, {0, 0.6f, -0.8f}, 4.6f}},
    {"capsuleYTop",
     [] {
         Capsule("t", {0, 0, 5}, 0.5f, 3, 1);
     },
     {0, 10, 5},
     {0, -1, 0},
     kInf,
     ExpectedHit{{0, 1.5f, 5}, {0, 1, 0}, 8.5f}},
    {"capsuleXTip",
     [] {
         // The last argument picks the long axis: 0 is X, 1 is Y, 2 is Z.
         Capsule("t", {0, 0, 5}, 0.5f, 4, 0);
     },
     {10, 0, 5},
     {-1, 0, 0},
     kInf,
     ExpectedHit{{2, 0, 5}, {1, 0, 0}, 8}},
    {"capsuleZTip",
     [] {
         Capsule("t", {0, 0, 5}, 0.5f, 4, 2);
     },
     {0, 0, 20},
     {0, 0, -1},
     kInf,
     ExpectedHit{{0, 0, 7}, {0, 0, 1}, 13}},
    {"capsuleZIsThinAcrossY",
     [] {
         // Across Y this capsule reaches no further than its radius of 0.5; standing on Y it would
         // reach 2 and be hit.
         Capsule("t", {0, 0, 5}, 0.5f, 4, 2);
     },
     {0, 1, 0},
     {0, 0, 1},
     kInf,
     std::nullopt},
    {"capsuleRotatedOntoX",
     [] {
         Capsule("t", {0, 0, 5}, 0.5f, 4, 1)->transform()->SetEulerAngles({0, 0, 90});
     },
     {10, 0, 5},
     {-1, 0, 0},
     kInf,
     ExpectedHit{{2, 0, 5}, {1, 0, 0}, 8}},
    {"capsuleRayStartsInside",
     [] {
         Capsule("t", {0, 0, 0}, 0.5f, 4, 1);
     },
     {0, 1.6f, 0},
     {0, 0, 1},
     kInf,
     std::nullopt},

    {"boxScaledPerAxis",
     [] {
         Box("t", {0, 0, 10})->transform()->SetLocalScale({2, 4, 6});
     },
     {0, 0, 0},
     {0, 0, 1},
     kInf,
     ExpectedHit{{0, 0, 7}, {0, 0, -1}, 7}},
    {"boxMirroredScale",
     [] {
         // A negative scale must still give a width of 2: x = 0.9 hits, though the unscaled box
         // ends at 0.5.
         Box("t", {0, 0, 10})->transform()->SetLocalScale({-2, 1, 1});
     },
     {0.9f, 0, 0},
     {0, 0, 1},
     kInf,
     ExpectedHit{{0.9f, 0, 9.5f}, {0, 0, -1}, 9.5f}},
    {"sphereScaledByLargestAxis",
     [] {
         // A sphere stays round and takes the largest scale, so its radius is 0.5 * 3 = 1.5 even
         // along Z, where the scale is 2.
         Sphere("t", {0, 0, 5})->transform()->SetLocalScale({1, 3, 2});
     },
     {0, 0, 0},
     {0, 0, 1},
     kInf,
     ExpectedHit{{0, 0, 3.5f}, {0, 0, -1}, 3.5f}},
    {"sphereScaledByParent",
     [] {
         GameObject* parent = Place("parent", {0, 0, 5});
         parent->transform()->SetLocalScale({2, 2, 2});
         // Place takes a world position even with a parent; read as a local one, the sphere would
         // land at 5 + 2 * 5 = 15.
         Place("t", {0, 0, 5}, parent->transform())->AddComponent<SphereCollider>();
     },
     {0, 0, 0},
     {0, 0, 1},
     kInf,
     ExpectedHit{{0, 0, 4}, {0, 0, -1}, 4}},
    {"capsuleHeightScalesWithAxis",
     [] {
         Capsule("t", {0, 0, 5}, 0.5f, 2, 1)->transform()->SetLocalScale({2, 3, 1});
     },
     {0, 10, 5},
     {0, -1, 0},
     kInf,
     ExpectedHit{{0, 3, 5}, {0, 1, 0}, 7}},
    {"capsuleRadiusScalesWithWiderCrossAxis",
     [] {
         // The radius follows the larger of the X and Z scales, 0.5 * 2 = 1, so the hit is at 4
         // although the scale along the ray is 1.
         Capsule("t", {0, 0, 5}, 0.5f, 2, 1)->transform()->SetLocalScale({2, 3, 1});
     },
     {0, 0, 0},
     {0, 0, 1},
     kInf,
     ExpectedHit{{0, 0, 4}, {0, 0, -1}, 4}},
    {"capsuleShorterThanDiameterIsSphere",
     [] {
         // A height of 1 is less than the two caps need, which leaves a sphere of radius 1: 5 -
         // √(1 - 0.8²) = 4.4.
         Capsule("t", {0, 0, 5}, 1, 1, 1);
     },
     {0, 0.8f, 0},
     {0, 0, 1},
     kInf,
     ExpectedHit{{0, 0.8f, 4.4f}, {0, 0.8f, -0.6f}, 4.4f}},
};

class RaycastShape : public PhysicsScene, public ::testing::WithParamInterface<RayShapeCase> {};

TEST_P(RaycastShape, shouldReportHandWorkedHit) {
    const RayShapeCase& c = GetParam();
    c.build();
    RaycastHit hit;
    bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance);
    std::vector<RaycastHit> all = Physics::RaycastAll(c.origin, c.direction, c.maxDistance);
    ASSERT_EQ(found, c.expected.has_value());
    // Asserts, so that a wrong count ends the test before all[0] is read below.
    ASSERT_EQ(all.size(), c.expected ? 1u : 0u);
    if (!c.expected) {
        return;
    }
    // Both queries must describe the hit alike, so the single hit and the list's one entry go
    // through the same checks.
    for (const RaycastHit& h : {hit, all[0]}) {
        ExpectVecNear(h.point, c.expected->point);
        ExpectVecNear(h.normal, c.expected->normal);
        EXPECT_NEAR(h.distance, c.expected->distance, kTol);
        ASSERT_NE(h.gameObject(), nullptr);
        EXPECT_EQ(h.gameObject()->Name(), "t");
        EXPECT_EQ(h.transform(), h.gameObject()->transform());
        // -1 marks a hit on a shape that has no triangles.
        EXPECT_EQ(h.triangleIndex, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RaycastShape, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RayShapeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine::test
