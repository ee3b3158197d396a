// The enemies manager's searches: the forward rectangle's open edges, the distance ring's closed ends
// (a dead enemy still counts there), the tie rules, and an enemy back in its pool, which no search names.
#include "engine/physics/BoxCollider.h"
#include "tests/game/enemies/EnemiesManagerFixture.h"

namespace {

using enemies_manager_test::EnemiesManagerArena;

// One row drives both forward searches: the list must hold one enemy or none, and the nearest
// search must give that same enemy or null. The row's dead flag is applied by hand after the
// spawn.
struct QuadCase {
    const char* name;
    engine::Vec3 at;
    bool dead;
    bool found;
};

class EnemiesManagerQuad : public EnemiesManagerArena, public ::testing::WithParamInterface<QuadCase> {};

// The rectangle from the origin: x in (-2, 2), z in (0, 10).
TEST_P(EnemiesManagerQuad, shouldFindOnlyLivingEnemiesStrictlyInsideTheRectangle) {
    const QuadCase& c = GetParam();
    EnemyRoleBase* enemy = Spawn(c.at);
    // Only the HP field is written, so the searches have to judge life from that value alone; no
    // hit or death event is involved.
    if (c.dead) {
        enemy->fHPCurrent = 0.0f;
    }
    // By the rows, 10 is the depth along z and 2 the half width along x. The two flags stay false
    // because the enemy has just been made: with both true this search leaves out an enemy in its
    // first half second, as the pool test below shows.
    const auto& found = manager->FindQuadOfrwardAliveEnemies(10.0f, 2.0f, {0, 0, 0}, false, false);
    EXPECT_EQ(found.size(), c.found ? 1u : 0u);
    EXPECT_EQ(manager->FindNerestQuadForwardAliveEnemy(10.0f, 2.0f, {0, 0, 0}, false, false),
              c.found ? enemy : nullptr);
}

const QuadCase kQuadCases[] = {
    {"inside", {0, 0, 5}, false, true},          {"nearTheCorner", {1.99f, 0, 9.99f}, false, true},
    {"onTheLeftEdge", {-2, 0, 5}, false, false}, {"onTheRightEdge", {2, 0, 5}, false, false},
    {"atThePointsZ", {0, 0, 0}, false, false},   {"onTheFarEdge", {0, 0, 10}, false, false},
    {"behind", {0, 0, -1}, false, false},        {"deadInside", {0, 0, 5}, true, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, EnemiesManagerQuad, ::testing::ValuesIn(kQuadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The test fixes the outer radius at 10, so a row picks just the inner radius and whether enemies
// behind the point are dropped.
struct RingCase {
    const char* name;
    engine::Vec3 at;
    bool dead;
    float min;
    bool omitBehind;
    bool found;
};

class EnemiesManagerRing : public EnemiesManagerArena, public ::testing::WithParamInterface<RingCase> {};

TEST_P(EnemiesManagerRing, shouldFindEnemiesWhoseDistanceLiesInTheClosedRing) {
    const RingCase& c = GetParam();
    EnemyRoleBase* enemy = Spawn(c.at);
    if (c.dead) {
        enemy->fHPCurrent = 0.0f;
    }
    // The outer radius comes before the inner one in this call, which is easy to swap by mistake.
    const auto& found = manager->FindDistancedAliveEnemy({0, 0, 0}, 10.0f, c.min, c.omitBehind, false, false);
    // This check must stop the test on failure, because the first element is read next.
    ASSERT_EQ(found.size(), c.found ? 1u : 0u);
    if (c.found) {
        EXPECT_EQ(found[0].Get(), enemy);
    }
}

// The sideways row shows that x counts as well as z: 6 and 8 give the root of 36 + 64, exactly 10.
// The two rows at z -5 differ only in the omit flag, since their distance of 5 lies inside the
// ring either way.
const RingCase kRingCases[] = {
    {"exactlyAtTheMaximum", {0, 0, 10}, false, 0.0f, false, true},
    {"sidewaysAtTheMaximum", {6, 0, 8}, false, 0.0f, false, true},
    {"pastTheMaximum", {0, 0, 10.01f}, false, 0.0f, false, false},
    {"deadStillListed", {0, 0, 5}, true, 0.0f, false, true},
    {"exactlyAtTheMinimum", {0, 0, 3}, false, 3.0f, false, true},
    {"insideTheMinimum", {0, 0, 2.9f}, false, 3.0f, false, false},
    {"behindKept", {0, 0, -5}, false, 0.0f, false, true},
    {"behindOmitted", {0, 0, -5}, false, 0.0f, true, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, EnemiesManagerRing, ::testing::ValuesIn(kRingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both enemies are 5 ahead and 1 to the side, so each lies at the root of 26 from the origin.
// Neither distance nor lead can separate them, and only the order in which they were made is left
// to decide.
TEST_F(EnemiesManagerArena, shouldBreakTiesAsEachSearchSays) {
    EnemyRoleBase* first = Spawn({1, 0, 5});
    EnemyRoleBase* second = Spawn({-1, 0, 5});
    EXPECT_EQ(manager->FindNerestQuadForwardAliveEnemy(10.0f, 2.0f, {0, 0, 0}, false, false), first)
        << "the nearest keeps the earlier one";
    EXPECT_EQ(manager->FindeFirstAliveFowardEnemy({0, 0, 0}, 10.0f, false, false), second)
        << "the first ahead takes the later one";
    // Both leads are 5, just over the limit of 4.9.
    EXPECT_EQ(manager->FindeFirstAliveFowardEnemy({0, 0, 0}, 4.9f, false, false), nullptr)
        << "past the limit";
    // Searching from z 5 with a limit of 0 makes the lead 0 - 0 at both ends of the range, so both
    // ends have to be inclusive.
    EXPECT_EQ(manager->FindeFirstAliveFowardEnemy({0, 0, 5}, 0.0f, false, false), second)
        << "a lead of 0 counts";
    // From z 5.1 the lead is -0.1, which a limit of 10 must not let in.
    EXPECT_EQ(manager->FindeFirstAliveFowardEnemy({0, 0, 5.1f}, 10.0f, false, false), nullptr) << "behind";
}

TEST_F(EnemiesManagerArena, shouldNeverNameAnEnemyBackInItsPool) {
    EnemyRoleBase* enemy = Spawn({0, 0, 5});
    EXPECT_EQ(manager->FindQuadOfrwardAliveEnemies(10.0f, 2.0f, {0, 0, 0}, true, true).size(), 0u)
        << "not aimable in its first half second";
    // 0.6 s carries the enemy past the half second in which it cannot be aimed at, so the strict
    // flags below can accept it.
    rt.RunFor(0.6);
    engine::BoxCollider* box = engine::GameObject::Create("Box")->AddComponent<engine::BoxCollider>();
    // With a size of 4 around this position the box spans x -2 to 2, y -1 to 3 and z 3 to 7, well
    // around the enemy at z 5.
    box->transform()->SetPosition({0, 1, 5});
    box->SetSize({4, 4, 4});
    // This asks with most flags on and its opposite below with them off. The live enemy is thus
    // found under the stricter questions, and the returned one stays hidden even under the looser
    // ones.
    auto everySearchFindsIt = [&] {
        return manager->ExistAliveEnemy() && manager->ExistAliveEnemyNum() == 1 &&
               manager->FindQuadOfrwardAliveEnemies(10.0f, 2.0f, {0, 0, 0}, true, true).size() == 1 &&
               manager->FindNerestQuadForwardAliveEnemy(10.0f, 2.0f, {0, 0, 0}, true, true) == enemy &&
               manager->FindeFirstAliveFowardEnemy({0, 0, 0}, 10.0f, true, true) == enemy &&
               manager->FindInBoxEnemyByUsingCenterPos(box, true, true, true).size() == 1 &&
               manager->IfExistBoxEnemyByUsingCenterPos(box, true, true, true) &&
               manager->FindDistancedAliveEnemy({0, 0, 0}, 10.0f, 0.0f, true, true, true).size() == 1 &&
               manager->ExistEnemyInXZBoxScall({0, 0, 5}, 1.0f, 1.0f, false, false, true);
    };
    auto noSearchFindsIt = [&] {
        return !manager->ExistAliveEnemy() && manager->ExistAliveEnemyNum() == 0 &&
               manager->FindQuadOfrwardAliveEnemies(10.0f, 2.0f, {0, 0, 0}, false, false).empty() &&
               !manager->FindNerestQuadForwardAliveEnemy(10.0f, 2.0f, {0, 0, 0}, false, false) &&
               !manager->FindeFirstAliveFowardEnemy({0, 0, 0}, 10.0f, false, false) &&
               manager->FindInBoxEnemyByUsingCenterPos(box, false, false, false).empty() &&
               !manager->IfExistBoxEnemyByUsingCenterPos(box, false, false, false) &&
               manager->FindDistancedAliveEnemy({0, 0, 0}, 10.0f, 0.0f, false, false, false).empty() &&
               !manager->ExistEnemyInXZBoxScall({0, 0, 5}, 1.0f, 1.0f, false, false, false);
    };
    // Without this check first, a badly placed box or a wrong range would let the negative checks
    // below pass for the wrong reason.
    EXPECT_TRUE(everySearchFindsIt());
    SendBack(enemy);
    // The list still holds the enemy here, so each search has to skip it by its own state; the
    // step below then removes it from the list and the same answers must hold.
    ASSERT_EQ(manager->kMyUsingObject.size(), 1u) << "still listed until the next step";
    EXPECT_TRUE(noSearchFindsIt()) << "in the frame it went back";
    rt.Step();
    EXPECT_TRUE(manager->kMyUsingObject.empty());
    EXPECT_TRUE(noSearchFindsIt());
}

TEST_F(EnemiesManagerArena, shouldAnswerTheBoxSearchEmptyWithoutACollider) {
    // A living enemy stands in the arena, so the empty answers come from the missing collider and
    // not from an empty list.
    Spawn({0, 0, 5});
    EXPECT_TRUE(manager->FindInBoxEnemyByUsingCenterPos(nullptr, false, false, false).empty());
    EXPECT_FALSE(manager->IfExistBoxEnemyByUsingCenterPos(nullptr, false, false, false));
}

}  // namespace
