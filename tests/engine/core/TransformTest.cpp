/*
 * Fixes the rotation conventions, how poses combine through parents, sibling order and what
 * transform watchers are told. The maths tests work on plain values, while the transform tests
 * need a runtime to own their objects. A child's world pose comes from its local values taken
 * through each parent's scale, then rotation, then position. Reparenting keeps either the world
 * pose or the local values, as its flag says. Expected vectors are compared with a small tolerance
 * because rotations bring rounding errors.
 */
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;
namespace m = engine::math;

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Angles are in degrees, ordered pitch, yaw, roll about X, Y and Z. The rotation they make must
// carry input to expected.
struct EulerCase {
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in EulerCase's namespace; a
// failing case then shows its angles.
void PrintTo(const EulerCase& c, std::ostream* os) {
    *os << "euler(" << c.euler.x << "," << c.euler.y << "," << c.euler.z << ")";
}

class EulerConventionTest : public ::testing::TestWithParam<EulerCase> {};

// Left-handed, Y up, +Z forward: positive yaw turns forward toward +X, positive pitch looks down.
TEST_P(EulerConventionTest, shouldRotateAsTheGameExpects) {
    const EulerCase& c = GetParam();
    ExpectNear(m::Euler(c.euler) * c.input, c.expected);
}

// The last three cases pin the order. For {90, 90, 0}, pitch turns forward to down and yaw leaves
// down alone; yaw first would give right, which pitch leaves alone. For {90, 0, 90}, roll turns
// right to up, and pitch then turns up to forward.
INSTANTIATE_TEST_SUITE_P(Axes, EulerConventionTest,
                         ::testing::Values(EulerCase{{0, 90, 0}, m::kForward, m::kRight},
                                           EulerCase{{0, -90, 0}, m::kForward, m::kLeft},
                                           EulerCase{{90, 0, 0}, m::kForward, m::kDown},
                                           EulerCase{{0, 0, 90}, m::kRight, m::kUp},
                                           // Z first, then X, then Y.
                                           EulerCase{{90, 90, 0}, m::kForward, m::kDown},
                                           EulerCase{{0, 90, 90}, m::kRight, m::kUp},
                                           EulerCase{{90, 0, 90}, m::kRight, m::kForward}));

TEST(MathTest, shouldRoundTripEulerAngles) {
    const Vec3 cases[] = {{10, 20, 30}, {80, 200, 10}, {300, 45, 359}, {0, 0, 0}, {45, 0, 0}};
    for (const Vec3& e : cases) {
        Vec3 back = m::ToEuler(m::Euler(e));
        // Compare as rotations: angles may come back in another equal form.
        EXPECT_LT(m::Angle(m::Euler(back), m::Euler(e)), 0.01f) << e.x << "," << e.y << "," << e.z;
        // Yaw is given in the range from 0 up to but not including 360.
        EXPECT_GE(back.y, 0.0f);
        EXPECT_LT(back.y, 360.0f);
    }
    ExpectNear(m::ToEuler(m::Euler(10, 20, 30)), {10, 20, 30}, 1e-3f);
}

TEST(MathTest, shouldLookAlongForwardWithUpKept) {
    ExpectNear(m::LookRotation(m::kRight) * m::kForward, m::kRight);
    ExpectNear(m::LookRotation(m::kRight) * m::kUp, m::kUp);
    // Looking straight up leaves the up direction no say in the roll, so only the forward
    // direction is checked.
    ExpectNear(m::LookRotation(m::kUp) * m::kForward, m::kUp);
    // A zero vector has no direction, and dividing by its length would give NaN; it comes back as
    // zero.
    EXPECT_EQ(m::Normalized(Vec3{0, 0, 0}), Vec3(0, 0, 0));
    EXPECT_NEAR(m::Angle(m::kForward, m::kRight), 90.0f, 1e-4f);
    // The sign is positive from forward to right about up, the same sense as positive yaw.
    EXPECT_NEAR(m::SignedAngle(m::kForward, m::kRight, m::kUp), 90.0f, 1e-4f);
}

TEST(TransformTest, shouldComposeWorldPoseThroughParents) {
    engine::HeadlessRuntime rt;
    auto* parent = engine::GameObject::Create("P")->transform();
    auto* child = engine::GameObject::Create("C", parent)->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    child->SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and moved by 10
    // to (12, 0, 0).
    ExpectNear(child->Position(), {12, 0, 0});
    ExpectNear(child->Forward(), m::kRight);
    ExpectNear(child->LossyScale(), {2, 2, 2});
    ExpectNear(parent->InverseTransformPoint(child->Position()), {0, 0, 1});

    child->SetPosition({10, 0, 4});
    // The world offset from the parent is (0, 0, 4). Undoing the 90 degree yaw gives (-4, 0, 0),
    // and dividing by the scale of 2 gives (-2, 0, 0).
    ExpectNear(child->LocalPosition(), {-2, 0, 0});
    parent->SetPosition({0, 0, 0});
    ExpectNear(child->Position(), {0, 0, 4});  // moving the parent moves the child
}

TEST(TransformTest, shouldApplyScaleThenRotationThenPositionUnderAParent) {
    engine::HeadlessRuntime rt;
    auto* parent = engine::GameObject::Create("P")->transform();
    auto* child = engine::GameObject::Create("C", parent)->transform();
    parent->SetPosition({1, 2, 3});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({1, 2, 3});
    child->SetLocalPosition({1, 1, 1});
    child->SetLocalEulerAngles({90, 0, 0});
    child->SetLocalScale({2, 1, 1});

    const Vec3 p{1, 2, 3};
    // The child's step gives (2, 2, 3) after scale, (2, -3, 2) after pitch and (3, -2, 3) after
    // its offset. The parent's step then gives (3, -4, 9), (9, -4, -3) and at last (10, -2, 0).
    // The uneven scales make a wrong order show up in the result.
    const Vec3 inParent = Vec3{1, 1, 1} + m::Euler(90, 0, 0) * (Vec3{2, 1, 1} * p);
    const Vec3 expected = Vec3{1, 2, 3} + m::Euler(0, 90, 0) * (Vec3{1, 2, 3} * inParent);
    ExpectNear(child->TransformPoint(p), expected);
    // The child's own rotation and scale do not move its origin; only the parent's values act on
    // its local position.
    ExpectNear(child->Position(), Vec3{1, 2, 3} + m::Euler(0, 90, 0) * Vec3{1, 2, 3});
    // A vector takes scale and rotation from both levels but no position: (1, 0, 0) becomes (2, 0,
    // 0) and then (0, 0, -2).
    ExpectNear(child->TransformVector({1, 0, 0}),
               m::Euler(0, 90, 0) * (Vec3{1, 2, 3} * (m::Euler(90, 0, 0) * Vec3{2, 0, 0})));
    ExpectNear(child->InverseTransformPoint(expected), p);
}

TEST(TransformTest, shouldKeepWorldPoseOrLocalValuesWhenReparented) {
    engine::HeadlessRuntime rt;
    auto* a = engine::GameObject::Create("A")->transform();
    a->SetPosition({5, 0, 0});
    a->SetEulerAngles({0, 90, 0});
    auto* b = engine::GameObject::Create("B")->transform();
    b->SetPosition({1, 2, 3});

    // Keeping the world pose means new local values: the offset (-4, 2, 3) from a, with the yaw
    // undone, is (-3, 2, -4).
    b->SetParent(a, true);
    ExpectNear(b->Position(), {1, 2, 3});
    EXPECT_EQ(a->ChildCount(), 1);
    EXPECT_EQ(b->Parent(), a);

    // Now the local values stay, so the world position jumps to what was local under a.
    b->SetParent(nullptr, false);
    ExpectNear(b->Position(), b->LocalPosition());  // kept local values are world values at the root
    Vec3 local = b->LocalPosition();
    b->SetParent(a, false);
    ExpectNear(b->LocalPosition(), local);
    EXPECT_FALSE(a->IsChildOf(b));
    engine::LogCapture capture(false);
    // b is already under a, so this would close the parent links into a ring with no root. The
    // call leaves a where it was and logs one error.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr) << "a cycle is refused";
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
}

TEST(TransformTest, shouldKeepSiblingOrder) {
    engine::HeadlessRuntime rt;
    auto* p = engine::GameObject::Create("P")->transform();
    auto* a = engine::GameObject::Create("a", p)->transform();
    auto* b = engine::GameObject::Create("b", p)->transform();
    auto* c = engine::GameObject::Create("c", p)->transform();
    c->SetAsFirstSibling();
    EXPECT_EQ(p->Children(), (std::vector<engine::Transform*>{c, a, b}));
    a->SetAsLastSibling();
    EXPECT_EQ(p->Children(), (std::vector<engine::Transform*>{c, b, a}));
    // Moving b to the front of c, b, a gives b, c, a, so a is still at index 2.
    b->SetSiblingIndex(0);
    EXPECT_EQ(b->GetSiblingIndex(), 0);
    EXPECT_EQ(p->GetChild(2), a);
}

// Counts what a system watching one transform would hear.
struct CountingWatcher : engine::TransformWatcher {
    int told = 0;
    void OnTransformChanged(engine::Transform&) override { ++told; }
};

TEST(TransformWatchTest, shouldTellAWatcherOfItsOwnAndItsParentsChangesUntilRemoved) {
    engine::HeadlessRuntime rt;
    auto* parent = engine::GameObject::Create("P")->transform();
    auto* child = engine::GameObject::Create("c", parent)->transform();
    CountingWatcher w;
    child->AddWatcher(w);

    // Position and rotation change in one call, so the watcher hears of it once and not once for
    // each value.
    child->SetPositionAndRotation({1, 2, 3}, m::Euler(0, 30, 0));
    EXPECT_EQ(w.told, 1) << "one change, one call";
    parent->SetPosition({0, 5, 0});
    EXPECT_EQ(w.told, 2);
    // The child's local values are unchanged, yet its world pose turns with the parent, and that
    // counts as a change.
    parent->SetEulerAngles({0, 90, 0});
    EXPECT_EQ(w.told, 3);

    child->RemoveWatcher(w);
    child->SetPosition({0, 0, 0});
    parent->SetPosition({1, 1, 1});
    EXPECT_EQ(w.told, 3);
}

// Records the order in which watchers are told.
struct OrderWatcher : engine::TransformWatcher {
    OrderWatcher(std::vector<int>& list, int n) : told(&list), id(n) {}
    // Several watchers write to the same list, which is how their relative order becomes visible.
    std::vector<int>* told;
    int id;
    void OnTransformChanged(engine::Transform&) override { told->push_back(id); }
};

TEST(TransformWatchTest, shouldTellWatchersInTheOrderTheyCameWhateverWasRemoved) {
    engine::HeadlessRuntime rt;
    auto* t = engine::GameObject::Create("T")->transform();
    std::vector<int> told;
    OrderWatcher a(told, 1);
    OrderWatcher b(told, 2);
    OrderWatcher c(told, 3);
    // Moves the transform by one unit, so there is a real change to tell of, and returns a copy of
    // the ids heard for it alone.
    auto change = [&] {
        told.clear();
        t->SetPosition(t->Position() + Vec3{1, 0, 0});
        return told;
    };
    t->AddWatcher(a);
    t->AddWatcher(b);
    t->AddWatcher(c);
    EXPECT_EQ(change(), (std::vector<int>{1, 2, 3}));
    t->RemoveWatcher(a);  // the first goes: the next in order takes its place
    EXPECT_EQ(change(), (std::vector<int>{2, 3}));
    // A watcher added again loses its earlier place and joins at the end.
    t->AddWatcher(a);
    EXPECT_EQ(change(), (std::vector<int>{2, 3, 1}));
    t->RemoveWatcher(c);
    EXPECT_EQ(change(), (std::vector<int>{2, 1}));
    t->RemoveWatcher(b);
    t->RemoveWatcher(b);  // twice is harmless
    EXPECT_EQ(change(), (std::vector<int>{1}));
    t->RemoveWatcher(a);
    EXPECT_EQ(change(), (std::vector<int>{}));
    // The list must still take watchers after it has been emptied.
    t->AddWatcher(c);
    EXPECT_EQ(change(), (std::vector<int>{3}));
}

TEST(TransformWatchTest, shouldPlaceLikeSettingPositionThenRotationUnderATurnedScaledParent) {
    engine::HeadlessRuntime rt;
    auto* parent = engine::GameObject::Create("P")->transform();
    parent->SetPosition({3, -1, 2});
    parent->SetEulerAngles({10, 40, -20});
    // The uneven scale and turned parent make the conversion to local values matter; under a plain
    // parent an error there could go unseen.
    parent->SetLocalScale({2, 1, 0.5f});
    auto* a = engine::GameObject::Create("a", parent)->transform();
    auto* b = engine::GameObject::Create("b", parent)->transform();
    const Vec3 p{4, 5, -6};
    const engine::Quat q = m::Euler(-30, 75, 15);
    a->SetPositionAndRotation(p, q);
    b->SetPosition(p);
    b->SetRotation(q);
    ExpectNear(a->Position(), b->Position());
    ExpectNear(a->LocalPosition(), b->LocalPosition());
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped and 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(a->Rotation(), b->Rotation())), 1.0f, 1e-6f);
}

TEST(TransformWatchTest, shouldCountParentChangesButNotMoves) {
    engine::HeadlessRuntime rt;
    auto* p = engine::GameObject::Create("P")->transform();
    auto* c = engine::GameObject::Create("c")->transform();
    // Read after both objects exist and used as a baseline, since the counter is static and need
    // not begin at zero.
    const std::uint64_t start = engine::Transform::HierarchyChanges();
    c->SetPosition({1, 0, 0});
    EXPECT_EQ(engine::Transform::HierarchyChanges(), start);
    c->SetParent(p);
    const std::uint64_t parented = engine::Transform::HierarchyChanges();
    // Only growth is checked; a caller can tell that the hierarchy changed by comparing two
    // readings, not how many times.
    EXPECT_GT(parented, start);
    c->SetParent(nullptr);
    EXPECT_GT(engine::Transform::HierarchyChanges(), parented);
}

}  // namespace
