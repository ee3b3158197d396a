// The character's target choices over candidate lists: the aiming ring and sector ahead (by radius,
// by angle, behind the apex), the first candidate in the given order, the bullets' farthest and
// nearest searches, and the gate that lets the gun fire.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/player/AimTargetPick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Vec3;
using STATE = PublicConst::MAIN_ROLE_ANI_STATE;

// Turns degrees into the radians that std::sin, std::cos and std::tan expect.
constexpr float kDeg = 3.14159265f / 180.0f;

// The character at the origin facing +Z with its hit box centre 1 up: the chapter's ring of 55 to 70
// with its apex 4 behind.
const AimTargetPick::AimSector kSector{{0, 0, -4}, {0, 0, 1}, 45.0f, 45.0f};
const Vec3 kMyCenter{0, 1, 0};

// A point at that distance from the character's centre, turned by that many degrees to the right.
Vec3 Ahead(float distance, float degrees, float up = 0.0f) {
    // The angle is measured from the character's centre, not from the sector's apex 4 further
    // back, so the sector sees a smaller one: Ahead(60, 30) is about (30, 1, 52), which is 56
    // ahead of the apex and about 28 degrees off its axis.
    return kMyCenter + Vec3{distance * std::sin(degrees * kDeg), up, distance * std::cos(degrees * kDeg)};
}

struct RingCase {
    const char* name;
    Vec3 point;
    bool inSector;  // the sector test alone
    bool locked;    // ring and sector, as a lock is kept
};
// GoogleTest prints the parameter of a failing case through this operator; without it the struct
// would show up as raw bytes.
std::ostream& operator<<(std::ostream& os, const RingCase& c) {
    return os << c.name;
}

class AimRingTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(AimRingTest, shouldKeepOnlyWhatLiesInTheRingAndTheSector) {
    const RingCase& c = GetParam();
    EXPECT_EQ(AimTargetPick::InSector(kSector, c.point), c.inSector);
    EXPECT_EQ(AimTargetPick::LockHolds(true, c.point, c.point, kMyCenter, kSector, 55.0f, 70.0f), c.locked);
}

// The two cases turned from the apex stand 49 ahead of it, at z 45. For 46 degrees that puts the
// point about 50.7 to the side and 68 from the character's centre, inside the ring, so only the
// angle rejects it. highAbove shows that height counts too: 70 up over 64 ahead is about 48
// degrees. A distance of exactly 55 is still in the ring. The names become part of the test names,
// so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Aim, AimRingTest,
                         ::testing::ValuesIn(std::vector<RingCase>{
                             {"straightAhead60", Ahead(60, 0), true, true},
                             {"innerEdge55", Ahead(55, 0), true, true},
                             {"tooNear50", Ahead(50, 0), true, false},
                             {"tooFar75", Ahead(75, 0), true, false},
                             {"turned30", Ahead(60, 30), true, true},
                             {"turned46FromTheApex", {49 * std::tan(46 * kDeg), 1, 45}, false, false},
                             {"turned44FromTheApex", {49 * std::tan(44 * kDeg), 1, 45}, true, true},
                             {"highAbove", {0, 70, 60}, false, false},
                             {"behindTheApex", {0, 1, -10}, false, false},
                             {"besideTheApex", {5, 1, -4}, false, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AimLockTest, shouldDropALockThatMayNotBeAimedAtOrFallsBehindTheCharactersCentre) {
    // This point keeps its lock when nothing else is wrong, as straightAhead60 shows, so each
    // check below fails through the one argument it changes.
    const Vec3 p = Ahead(60, 0);
    EXPECT_FALSE(AimTargetPick::LockHolds(false, p, p, kMyCenter, kSector, 55, 70)) << "may not be aimed at";
    // Half a unit behind the centre is still 3.5 ahead of the apex and about 16 degrees off its
    // axis, so the sector alone would let this point through.
    EXPECT_FALSE(AimTargetPick::LockHolds(true, {0, 1, -0.5f}, p, kMyCenter, kSector, 55, 70)) << "behind";
    // A z lead of exactly 70, the outer radius, is already enough to lose the lock.
    EXPECT_FALSE(AimTargetPick::LockHolds(true, {0, 1, 70}, p, kMyCenter, kSector, 55, 70)) << "too far on z";
}

TEST(AimOrderTest, shouldLockTheFirstCandidateInTheSectorInTheOrderGiven) {
    // The result is an index into this list, or -1 when nothing fits. Entry 0 lies behind the
    // apex; entry 1, about 38 degrees off as the apex sees it, is in the sector and wins over
    // entry 2.
    const std::vector<Vec3> points{{0, 1, -10}, Ahead(65, 40), Ahead(60, 0)};
    EXPECT_EQ(AimTargetPick::FirstInSector(kSector, points), 1) << "not the straighter, later one";
    EXPECT_EQ(AimTargetPick::FirstInSector(kSector, std::vector<Vec3>{{0, 1, -10}}), -1);
    EXPECT_EQ(AimTargetPick::FirstInSector(kSector, std::vector<Vec3>{}), -1);
}

class BulletSearchTest : public ::testing::Test {
protected:
    engine::Ref<engine::Transform> At(const Vec3& p) {
        engine::GameObject* go = engine::GameObject::Create("Candidate");
        go->transform()->SetPosition(p);
        return engine::Ref<engine::Transform>(go->transform());
    }
    // GoogleTest builds a new fixture for each test, so the runtime exists before At creates the
    // first object.
    engine::HeadlessRuntime rt_;
};

TEST_F(BulletSearchTest, shouldFindNothingFarthestWithFewerThanTwoCandidates) {
    const std::vector<engine::Ref<engine::Transform>> one{At({0, 0, 10})};
    EXPECT_EQ(AimTargetPick::PickFarthest({0, 0, 0}, one), nullptr);
    // The distances are 10, 20 and 20, so the order of the last two entries decides the result.
    const std::vector<engine::Ref<engine::Transform>> three{At({0, 0, 10}), At({0, 0, -20}), At({20, 0, 0})};
    EXPECT_EQ(AimTargetPick::PickFarthest({0, 0, 0}, three), three[1].Get())
        << "the first of two equally far ones: only a strictly farther one replaces it";
}

TEST_F(BulletSearchTest, shouldTakeTheNearestWithinTheAngleTheDistanceArgumentGives) {
    const Vec3 off35{20 * std::sin(35 * kDeg), 0, 20 * std::cos(35 * kDeg)};
    const std::vector<engine::Ref<engine::Transform>> aside{At(off35)};
    EXPECT_EQ(AimTargetPick::PickNearest({0, 0, 0}, {0, 0, 1}, aside, 30.0f), nullptr) << "35 degrees off";
    // The distances are 20, 25 and about 12, and only the first entry is outside the angle. Once
    // the third is inactive the second wins at 25, although the first is nearer, because 35
    // degrees still rules that one out.
    const std::vector<engine::Ref<engine::Transform>> some{At(off35), At({0, 0, 25}), At({1, 0, 12})};
    EXPECT_EQ(AimTargetPick::PickNearest({0, 0, 0}, {0, 0, 1}, some, 30.0f), some[2].Get());
    some[2]->gameObject()->SetActive(false);
    EXPECT_EQ(AimTargetPick::PickNearest({0, 0, 0}, {0, 0, 1}, some, 30.0f), some[1].Get())
        << "a candidate back in its pool is passed over";
}

TEST(AimColdVoteTest, shouldHoldTheGunAfterEveryMoveButIdleRunAndFarAttack) {
    // Within this range -1, 0, 1, 8 and 12 leave the gun free, so the loop also covers a value on
    // either side of each cold block.
    for (int s = -1; s <= 12; ++s) {
        const bool cold = (s >= 2 && s <= 7) || (s >= 9 && s <= 11);
        EXPECT_EQ(AimTargetPick::ColdVote(s), cold) << "state " << s;
    }
    EXPECT_FALSE(AimTargetPick::ColdVote(40));
}

struct GateCase {
    const char* name;
    AimTargetPick::FireGate gate;
    bool fires;
};
std::ostream& operator<<(std::ostream& os, const GateCase& c) {
    return os << c.name;
}

// The clock is fixed at 10 and the character's centre at z 5, and the cases are read against
// these: a notBefore of -1 is long past while 10 is this very moment, and a lockZ of 4.9 is just
// behind the character. An empty lockZ means no lock.
AimTargetPick::FireGate Gate(STATE current, STATE last, float idleCold, float notBefore,
                             std::optional<float> lockZ, bool continuous) {
    AimTargetPick::FireGate g;
    g.current = current;
    g.last = last;
    g.fIdleCold = idleCold;
    g.now = 10.0f;
    g.fShootNotBefore = notBefore;
    g.fLockCenterZ = lockZ;
    g.fMyCenterZ = 5.0f;
    g.bContinuous = continuous;
    return g;
}

constexpr STATE kRun = STATE::MAIN_ROLE_ANI_STATE_RUN;
constexpr STATE kIdle = STATE::MAIN_ROLE_ANI_STATE_IDLE;
constexpr STATE kJump = STATE::MAIN_ROLE_ANI_STATE_JUMP;

class FireGateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(FireGateTest, shouldFireOnlyInTheRunOnceItsHoldsArePast) {
    EXPECT_EQ(AimTargetPick::MayFire(GetParam().gate), GetParam().fires);
}

// It is enough that either the current or the last state is the run. A notBefore equal to the
// clock still holds the gun. Without a lock only the continuous flag lets it fire; with one, the
// lock's z must be at least 5, and the flag does not make up for a lock behind.
INSTANTIATE_TEST_SUITE_P(Aim, FireGateTest,
                         ::testing::ValuesIn(std::vector<GateCase>{
                             {"runningOn", Gate(kRun, kRun, -1, -1, std::nullopt, true), true},
                             {"fadingIntoTheRun", Gate(kRun, kJump, -1, -1, std::nullopt, true), true},
                             {"fadingOutOfTheRun", Gate(kJump, kRun, -1, -1, std::nullopt, true), true},
                             {"idle", Gate(kIdle, kIdle, -1, -1, std::nullopt, true), false},
                             {"idleCoolDownLeft", Gate(kRun, kRun, 0.1f, -1, std::nullopt, true), false},
                             {"coldGateNow", Gate(kRun, kRun, -1, 10.0f, std::nullopt, true), false},
                             {"noLockNotContinuous", Gate(kRun, kRun, -1, -1, std::nullopt, false), false},
                             {"lockAhead", Gate(kRun, kRun, -1, -1, 30.0f, false), true},
                             {"lockLevel", Gate(kRun, kRun, -1, -1, 5.0f, false), true},
                             {"lockBehindEvenContinuous", Gate(kRun, kRun, -1, -1, 4.9f, true), false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
