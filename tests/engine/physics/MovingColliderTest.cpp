// Colliders found where they are however game code or the simulation moves them, and a level's
// worth of colliders found after the world has rebuilt its broadphase for them.
#include "PhysicsTestScene.h"

#include "engine/physics/Rigidbody.h"

#include <string>
#include <vector>

namespace engine::test {
namespace {

const Vec3 kDown{0, -1, 0};

// What is under a point, looking down from 5 units above it.
std::string Below(const Vec3& p) {
    return FirstHit(p + Vec3{0, 5, 0}, kDown);
}

struct PathCase {
    const char* name;
    std::vector<Vec3> path;
};

std::vector<Vec3> Line(Vec3 from, const Vec3& step, int count) {
    std::vector<Vec3> out;
    for (int i = 0; i < count; ++i, from += step) {
        out.push_back(from);
    }
    return out;
}

std::vector<Vec3> Join(std::vector<Vec3> a, const std::vector<Vec3>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

const PathCase kPaths[] = {
    {"steady", Line({0, 0, 0}, {0.5f, 0, 0}, 24)},
    {"turningBack", Join(Line({0, 0, 0}, {0.5f, 0, 0}, 10), Line({4.5f, 0, 0}, {-0.5f, 0, 0}, 14))},
    {"teleporting",
     {{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, {50, 0, 0}, {50.5f, 0, 0}, {-30, 0, 0}, {-29.5f, 0, 0}}},
    {"speedingUp",
     [] {
         std::vector<Vec3> out;
         for (int i = 0; i < 16; ++i) {
             out.push_back({0.05f * static_cast<float>(i * i), 0, 0});
         }
         return out;
     }()},
    {"zigzag", Join(Line({0, 0, 0}, {0.5f, 0, 0.5f}, 8), Line({4, 0, 4}, {0.5f, 0, -0.5f}, 8))},
};

class MovingCollider : public PhysicsScene, public ::testing::WithParamInterface<PathCase> {};

// The broadphase may keep a box that reaches ahead of a moving collider; queries must still find
// it only where it is, also after it turns, jumps or speeds up.
TEST_P(MovingCollider, shouldBeFoundWhereItIsAndNowhereElse) {
    SphereCollider* mover = Sphere("mover", GetParam().path.front(), 0.5f);
    Vec3 previous = GetParam().path.front();
    int frame = 0;
    for (const Vec3& p : GetParam().path) {
        mover->transform()->SetPosition(p);
        if (++frame % 2 == 0) {
            runtime_.Step();  // between steps and queries alike
        }
        EXPECT_EQ(Below(p), "mover") << "at " << p.x << ", " << p.z;
        const float moved = math::Magnitude(p - previous);
        if (moved > 0.6f) {
            EXPECT_EQ(Below(previous), "") << "left behind at " << previous.x << ", " << previous.z;
        }
        if (moved > 0.46f) {
            EXPECT_TRUE(Physics::OverlapSphere(p + (p - previous) * 2.0f, 0.4f).empty()) << "not there yet";
        }
        previous = p;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, MovingCollider, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

class MovedBySteps : public PhysicsScene {};

TEST_F(MovedBySteps, shouldFindAFallingBodysPartsWhereTheStepPutThem) {
    GameObject* body = Place("body", {0, 20, 0});
    Box("foot", {0, 0, 0})->transform()->SetParent(body->transform(), false);
    GameObject::Find("foot")->transform()->SetLocalPosition({0, -1, 0});
    body->AddComponent<Rigidbody>();
    for (int i = 0; i < 40; ++i) {
        runtime_.Step();
        const Vec3 foot = body->transform()->Position() + Vec3{0, -1, 0};
        ASSERT_EQ(Below(foot), "foot") << "step " << i;
        ASSERT_EQ(FirstHit(foot + Vec3{0, -0.6f, 0}, kDown), "") << "nothing under the foot, step " << i;
    }
}

TEST_F(MovedBySteps, shouldFindEveryColliderOfALevelBuiltInOneFrame) {
    constexpr int kSide = 18;
    std::vector<Collider*> boxes;
    for (int x = 0; x < kSide; ++x) {
        for (int z = 0; z < kSide; ++z) {
            boxes.push_back(Box(std::to_string(x) + "," + std::to_string(z), {x * 2.0f, 0, z * 2.0f}));
        }
    }
    runtime_.Step(6);  // the world rebuilds its broadphase a few steps after such a batch
    for (std::size_t i = 0; i < boxes.size(); i += 3) {
        Destroy(boxes[i]->gameObject());
    }
    runtime_.Step();
    for (int x = 0; x < kSide; ++x) {
        for (int z = 0; z < kSide; ++z) {
            const bool gone = (x * kSide + z) % 3 == 0;
            const std::string name = std::to_string(x) + "," + std::to_string(z);
            EXPECT_EQ(Below({x * 2.0f, 0, z * 2.0f}), gone ? "" : name);
        }
    }
}

}  // namespace
}  // namespace engine::test
