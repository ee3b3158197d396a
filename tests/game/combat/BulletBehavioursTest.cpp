/*
 * Flies bullets in a small physics scene and compares where they go, what they split into and
 * which explosions they ask for with values worked out by hand. Each test describes its bullet
 * types with MakeBullet, then calls StartManager, then fires and steps the runtime; the settings
 * have to be in place before the manager starts. Splits reach the test through the
 * FuncGenerateAnotherBullet callback and explosions through recorded E_CreateGroupBomb events, so
 * neither a real gun's split code nor a bomb manager takes part. A step is 0.02 s and a bullet
 * with default speed covers 0.6 along its direction in it, which the frame counts below rely on.
 */
#include "BulletTestScene.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/BombSrcInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using bullettest::BulletScene;
using bullettest::Heard;
using bullettest::kStep;

constexpr float kDeg = engine::math::kDeg2Rad;

// The yaw of a direction in degrees: 0 along +Z, 90 along +X.
float Yaw(const engine::Vec3& d) {
    // x comes first so that the angle is measured from +Z: (1, 0, 1) gives 45 and (1, 0, 0) gives
    // 90. The result lies within -180 to 180, so angles beyond that range have to be compared
    // modulo 360.
    return std::atan2(d.x, d.z) / kDeg;
}

// ---- Paths against positions worked out by hand ------------------------------------------------------

struct PathCase {
    // One row of the path table. `setup` changes the settings of the bullet type before the
    // manager starts, and `expected` gives the offset from the firing point, not a world position.
    std::string name;
    std::function<void(BulletsBase&)> setup;
    std::vector<int> frames;                        // frames flown at each check
    std::function<engine::Vec3(float t)> expected;  // position after t game seconds of flight
    float tolerance;
};

class BulletPath : public BulletScene, public ::testing::WithParamInterface<PathCase> {
protected:
    void SetUp() override {
        MakeBullet("Path", [](BulletsBase& b) {
            // 100 s outlast the longest flight in the table, 150 frames or 3 s, so no bullet ends
            // before its last check. It is set before the row's own setup, which could therefore
            // override it.
            b.fLifeTimeIni = 100.0f;
            GetParam().setup(b);
        });
        StartManager();
    }
};

TEST_P(BulletPath, shouldFollowItsCurve) {
    const PathCase& c = GetParam();
    BulletsBase* b = Fire("Path", {0, 10, 0});
    int flown = 0;
    for (int frames : c.frames) {
        // `frames` counts from the shot, so only the difference is stepped: {50, 100, 150} runs 50
        // frames three times. The counts in a row must therefore ascend.
        rt_.Step(frames - flown);
        flown = frames;
        const engine::Vec3 want = engine::Vec3{0, 10, 0} + c.expected(static_cast<float>(frames) * kStep);
        const engine::Vec3 got = b->MyLogicPos();
        EXPECT_NEAR(got.x, want.x, c.tolerance) << "after " << frames << " frames";
        EXPECT_NEAR(got.y, want.y, c.tolerance) << "after " << frames << " frames";
        EXPECT_NEAR(got.z, want.z, c.tolerance) << "after " << frames << " frames";
    }
}

// Gravity: the body is launched by the bullet's first step, after that frame's physics step, so n
// frames give n - 1 steps of v += g dt, y += v dt.
engine::Vec3 Fall(float t, float v0) {
    // Rounded rather than cut off, because t / kStep in float can land just below the whole number
    // and would lose a frame.
    const int n = static_cast<int>(std::lround(t / kStep)) - 1;
    const float g = engine::Physics::Gravity().y;
    // Step k moves the body by h (v0 + g h k), the speed being updated before the position; summed
    // over k = 1..n this gives h (v0 n + g h n (n + 1) / 2). For 10 frames and v0 = 5, n is 9 and
    // the rise is 0.02 × (45 - 8.83) = 0.723. The continuous formula would differ by more than the
    // tolerance.
    return {0, kStep * (v0 * n + g * kStep * n * (n + 1) / 2.0f), 0};
}

INSTANTIATE_TEST_SUITE_P(Behaviours, BulletPath,
                         ::testing::ValuesIn(std::vector<PathCase>{
                             {"parabolaPeaksAtItsApex",
                              [](BulletsBase& b) {
                                  b.fFlySpeedAbs = 10.0f;
                                  b.bUseParabolicPart = true;
                                  b.fA = -1.0f;
                                  b.fB = 4.0f;
                              },
                              {50, 100, 150},  // up 3 at 1 s, the apex 4 at 2 s, back to 3 at 3 s
                              [](float t) {
                                  // The curve adds height to the normal flight and does not
                                  // replace it: forward the bullet still covers 10 per second.
                                  return engine::Vec3{0, -t * t + 4 * t, 10 * t};
                              },
                              2e-3f},
                             {"parabolaLiftsByItsConstantOnTheFirstStep",
                              [](BulletsBase& b) {
                                  b.fFlySpeedAbs = 0.0f;
                                  b.bUseParabolicPart = true;
                                  // The height is 2 after one frame and still 2 after ten, so the
                                  // constant counts once and is not added at each step.
                                  b.fC = 2.0f;
                              },
                              {1, 10},
                              [](float) {
                                  return engine::Vec3{0, 2, 0};
                              },
                              1e-4f},
                             {"parabolaAlongItsOwnDirection",
                              [](BulletsBase& b) {
                                  b.fFlySpeedAbs = 0.0f;
                                  b.bUseParabolicPart = true;
                                  b.fB = 2.0f;
                                  // Not of unit length on purpose: (3, 0, 4) has length 5 and must
                                  // act as (0.6, 0, 0.8). After 25 frames the curve gives 2 × 0.5
                                  // = 1, so the bullet stands at (0.6, 0, 0.8) from its start,
                                  // with no lift along Y.
                                  b.kParabolicDir = {3, 0, 4};
                              },
                              {25},
                              [](float t) {
                                  return engine::Vec3{0.6f, 0, 0.8f} * (2 * t);
                              },
                              1e-4f},
                             {"swingBySine",
                              [](BulletsBase& b) {
                                  b.fFlySpeedAbs = 0.0f;
                                  b.bUseBulletPeriodicVibration = true;
                                  // Radius and speed stay at their defaults, which the expected
                                  // values show to be 1 and 120 degrees a second: 25 frames are
                                  // 0.5 s, thus 60° and an offset of 0.866.
                                  b.kPeriodicVibrationDir = {1, 0, 0};
                              },
                              {25, 50, 75},  // sin 60°, sin 120°, sin 180°
                              [](float t) {
                                  return engine::Vec3{std::sin(120 * t * kDeg), 0, 0};
                              },
                              1e-4f},
                             {"swingByCosineAlongItsUp",
                              [](BulletsBase& b) {
                                  b.fFlySpeedAbs = 0.0f;
                                  b.bUseBulletPeriodicVibration = true;
                                  b.bUseSin = false;
                                  // A cosine starts at its full radius, so the start value is
                                  // taken off to keep the bullet at the muzzle at time 0. With
                                  // radius 2 the offset is 2 × (0.5 - 1) = -1 after 25 frames and
                                  // 2 × (-1 - 1) = -4 after 75.
                                  b.fBulletPeriodicVibrationR = 2.0f;
                                  b.kPeriodicVibrationDir = {0, 1, 0};
                              },
                              {25, 75},  // 2 (cos 60° - 1), 2 (cos 180° - 1)
                              [](float t) {
                                  return engine::Vec3{0, 2 * (std::cos(120 * t * kDeg) - 1), 0};
                              },
                              1e-4f},
                             {"spinLeavesThePathAndSwingAlone",
                              [](BulletsBase& b) {
                                  b.bRotateAroundSelfAix = true;
                                  b.kRotateAroundSelfAixDir = {0, 0, 1};
                                  b.fDirRotateAroundAixSpeed = 720.0f;
                                  b.bUseBulletPeriodicVibration = true;
                                  b.kPeriodicVibrationDir = {1, 0, 0};
                              },
                              {10, 40},
                              [](float t) {
                                  // The swing is switched on too, yet x stays 0. At 10 frames it
                                  // would have moved the bullet by sin 24° = 0.41, so with the
                                  // spin on it adds no offset, and turning the model does not bend
                                  // the straight flight.
                                  return engine::Vec3{0, 0, 30 * t};
                              },
                              1e-3f},
                             {"gravityFall",
                              [](BulletsBase& b) {
                                  b.fFlySpeedAbs = 0.0f;
                                  b.bUseGravityPart = true;
                                  // Launch speed along Y. By the sum in Fall the bullet is 0.72 up
                                  // after 10 frames, 1.22 up after 26 and 1.05 below its start
                                  // after 60.
                                  b.fYSpeedForGravityPart = 5.0f;
                              },
                              {10, 26, 60},  // rising, near the top (5 / 9.81 s), falling below the start
                              [](float t) { return Fall(t, 5.0f); },
                              1e-3f},
                         }),
                         [](const auto& info) { return info.param.name; });

// Fixture for spin, gravity, split and hit-record tests. Maker builds the callback a test hangs on
// a fired bullet; made_ then holds the requests in the order they came and children_ the bullets
// really fired for them.
class BulletBehaviours : public BulletScene {
protected:
    // Bullets a gun would make for a split: recorded, and fired from the pool when `fire` is set.
    struct Made {
        float delay;
        std::string type;
        engine::Transform* start;
        engine::Vec3 dir;
        float timeScale;
    };
    BulletsBase::GenerateBulletFunction Maker(bool fire) {
        return [this, fire](float delay, const std::string& type, engine::Transform* start,
                            const engine::Vec3& dir, float timeScale) -> BulletsBase* {
            // Recorded before the choice below, so a request counts even when the callback answers
            // null; the tests that only count or measure directions use that form and need no
            // child type.
            made_.push_back({delay, type, start, dir, timeScale});
            if (!fire) {
                return nullptr;
            }
            Shot s;
            // The child gets the parent's transform as its muzzle, not a copy of the position,
            // which is what lets a delayed child start from where the parent has moved to.
            s.muzzle = start;
            s.dir = dir;
            s.delay = delay;
            s.timeScale = timeScale;
            BulletsBase* child = Fire(type, s);
            children_.push_back(child);
            return child;
        };
    }

    std::vector<Made> made_;
    std::vector<BulletsBase*> children_;
};

TEST_F(BulletBehaviours, shouldRotateItsModelAboutItsChosenAxes) {
    MakeBullet("Spin", [](BulletsBase& b) {
        b.fFlySpeedAbs = 0.0f;
        b.bRotateAroundSelfAix = true;
        b.kRotateAroundSelfAixDir = {0, -3, 0};  // the sign does not count
        // 90 degrees a second are 1.8 a step, so the 50 steps that count out of 51 make the
        // quarter turn. The axis has length 3, which must not make the turn faster.
        b.fDirRotateAroundAixSpeed = 90.0f;
    });
    StartManager();
    BulletsBase* b = Fire("Spin");
    // The first step's turn is undone by its first facing along its direction; then a quarter turn
    // about its up in one second points its forward along +X.
    rt_.Step(51);
    const engine::Vec3 f = b->transform()->Forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-3f);
    EXPECT_NEAR(f.z, 0.0f, 1e-3f);
}

TEST_F(BulletBehaviours, shouldLaunchAReusedGravityBulletAgain) {
    MakeBullet("Lob", [](BulletsBase& b) {
        b.fFlySpeedAbs = 0.0f;
        b.fLifeTimeIni = 0.3f;
        b.bUseGravityPart = true;
        b.fYSpeedForGravityPart = 5.0f;
    });
    StartManager();
    // Set before the first shot, so that the loop further down gets the used bullet back within a
    // few tries.
    manager_->iCap = 1;
    BulletsBase* first = Fire("Lob", {0, 10, 0});
    rt_.Step(10);
    const float firstRise = first->MyLogicPos().y - 10.0f;
    EXPECT_NEAR(firstRise, Fall(10 * kStep, 5.0f).y, 1e-3f);
    // 20 frames in all are 0.4 s, past the life of 0.3 s, so the bullet must be back in the pool
    // by now.
    rt_.Step(10);
    ASSERT_TRUE(first->InPool);
    // The pool hands the same object out again once the others went.
    BulletsBase* again = nullptr;
    // No frame runs inside the loop, so the bullet found has not moved when the ten frames below
    // begin.
    for (int i = 0; i < 8 && !again; ++i) {
        BulletsBase* b = Fire("Lob", {0, 10, 0});
        if (b == first) {
            again = b;
        }
    }
    ASSERT_NE(again, nullptr);
    rt_.Step(10);
    // Speed left over from the first flight, or a launch that happens only once per object, would
    // give another height than the first time.
    EXPECT_NEAR(again->MyLogicPos().y - 10.0f, firstRise, 1e-3f);
}

TEST_F(BulletBehaviours, shouldHoldItsGravityBodyStillWhileItsDelayRunsAndWhilePaused) {
    MakeBullet("Lob", [](BulletsBase& b) {
        b.fFlySpeedAbs = 0.0f;
        b.bUseGravityPart = true;
        b.fYSpeedForGravityPart = 5.0f;
    });
    StartManager();
    Shot s;
    s.pos = {0, 10, 0};
    s.delay = 0.2f;
    BulletsBase* b = Fire("Lob", s);
    rt_.Step(11);
    // The delay of 0.2 s is ten steps long, and after eleven the body has still not risen. Without
    // the kinematic state gravity would have pulled it down meanwhile.
    EXPECT_NEAR(b->MyLogicPos().y, 10.0f, 1e-5f);
    EXPECT_TRUE(b->kMyRigbody->IsKinematic());
    // Released with the launch speed it had when frozen.
    rt_.Step(10);
    // The limit leaves room for the exact step of the release: nine free steps rise 0.72, and
    // seven still rise 0.59.
    EXPECT_GT(b->MyLogicPos().y, 10.5f);
    b->Paused(true);
    const float held = b->MyLogicPos().y;
    rt_.Step(10);
    EXPECT_NEAR(b->MyLogicPos().y, held, 1e-5f);
    EXPECT_TRUE(b->kMyRigbody->IsKinematic());
    b->Paused(false);
    // No frame lies between the call and this check, so Paused(false) itself has to give the body
    // back to physics.
    EXPECT_FALSE(b->kMyRigbody->IsKinematic());
}

TEST_F(BulletBehaviours, shouldSplitIntoItsCountOfBulletsWithinItsSpreadAtATargetHit) {
    MakeBullet("Splitter", [](BulletsBase& b) {
        b.bMyUsingHPIni = true;
        b.fMyHP = 5.0f;
        b.bUseCanisterShot = true;
        b.CanisterShotType = "Shard";
        b.CanisterShotNum = 6;
        b.CanisterShotNumScatteringAngle = -30;  // the size counts
    });
    StartManager();
    Box("Enemy", {3, 0, 3}, "BulletTargets");
    BulletsBase* b = Fire("Splitter", {0, 0, 0}, engine::math::Normalized(engine::Vec3{1, 0, 1}));
    // Set on the fired bullet before its first step, so it is there when the hit comes. The
    // callback answers null each time, and the bullet must still ask for all six.
    b->FuncGenerateAnotherBullet = Maker(false);
    rt_.Step(10);
    ASSERT_EQ(made_.size(), 6u);
    for (const Made& m : made_) {
        EXPECT_FLOAT_EQ(m.delay, 0.1f);
        EXPECT_EQ(m.type, "Shard");
        EXPECT_EQ(m.start, b->transform());
        EXPECT_FLOAT_EQ(m.timeScale, 1.0f);
        EXPECT_NEAR(engine::math::Magnitude(m.dir), 1.0f, 1e-5f);
        EXPECT_NEAR(m.dir.y, 0.0f, 1e-5f);
        // The directions are held to a range and not to exact values: the parent flies at yaw 45,
        // so each shard must leave between 15 and 75, flat and with unit length.
        EXPECT_LE(std::abs(Yaw(m.dir) - 45.0f), 30.0f + 1e-3f);
    }
}

TEST_F(BulletBehaviours, shouldSplitWhenItEndsOnlyWithACountAboveZero) {
    for (int count : {-1, 0, 3}) {
        MakeBullet("Dying" + std::to_string(count), [count](BulletsBase& b) {
            b.fLifeTimeIni = 0.1f;
            b.bUseDieCanisterShot = true;
            b.CanisterShotNum = count;
        });
    }
    StartManager();
    for (int count : {-1, 0, 3}) {
        Fire("Dying" + std::to_string(count))->FuncGenerateAnotherBullet = Maker(false);
    }
    rt_.Step(10);
    // The three bullets share made_, so 3 means that the ones with -1 and 0 asked for nothing.
    // Unlike the spread angle, a negative count is not taken by its size; that would make 4.
    EXPECT_EQ(made_.size(), 3u);
}

TEST_F(BulletBehaviours, shouldSweepItsInFlightSplitsAcrossItsLimit) {
    MakeBullet("Sweeper", [](BulletsBase& b) {
        b.fLifeTimeIni = 100.0f;
        b.bUseCanisterShot = true;  // the sweep then starts from the far left
        b.bDuringTheCampaignUseCanisterShot = true;
        b.CanisterShotType = "Shard";
    });
    MakeBullet("SweeperFromAhead", [](BulletsBase& b) {
        b.fLifeTimeIni = 100.0f;
        b.bDuringTheCampaignUseCanisterShot = true;
        b.CanisterShotType = "Shard";
    });
    StartManager();
    Fire("Sweeper")->FuncGenerateAnotherBullet = Maker(false);
    // One spawn every sixth step (the clock must pass 0.1 s): 17 spawns.
    rt_.Step(6 * 17);
    ASSERT_EQ(made_.size(), 17u);
    std::vector<float> want;
    // The sweep starts at -180 and adds 25 before each spawn, so the first is at -155. It goes on
    // until it has passed 180, which makes 15 spawns up to 195; the next one starts over at -180
    // itself, followed by -155, for 17 in all.
    for (int a = -155; a <= 195; a += 25) {
        want.push_back(static_cast<float>(a));
    }
    want.push_back(-180);
    want.push_back(-155);
    for (std::size_t i = 0; i < want.size(); ++i) {
        // The remainder folds the difference into -180 to 180. Yaw reports the spawn at 195 as
        // -165, and the gap of 360 becomes 0.
        EXPECT_NEAR(std::remainder(Yaw(made_[i].dir) - want[i], 360.0f), 0.0f, 1e-2f) << "spawn " << i;
    }
    made_.clear();
    BulletsBase* ahead = Fire("SweeperFromAhead");
    ahead->FuncGenerateAnotherBullet = Maker(false);
    rt_.Step(12);
    // The first sweeper lives for 100 s and keeps recording into made_, so its requests are sorted
    // out by the transform they started from.
    std::erase_if(made_, [&](const Made& m) { return m.start != ahead->transform(); });
    ASSERT_EQ(made_.size(), 2u);
    // Without bUseCanisterShot the sweep starts straight ahead at 0, so two spawns in twelve steps
    // stand at 25 and 50.
    EXPECT_NEAR(Yaw(made_[0].dir), 25.0f, 1e-2f);
    EXPECT_NEAR(Yaw(made_[1].dir), 50.0f, 1e-2f);
}

TEST_F(BulletBehaviours, shouldStartAnInFlightSplitFromWhereTheParentIsAfterTheDelay) {
    MakeBullet("Shard", [](BulletsBase& b) { b.fLifeTimeIni = 100.0f; });
    MakeBullet("Sweeper", [](BulletsBase& b) {
        b.fLifeTimeIni = 100.0f;
        b.bDuringTheCampaignUseCanisterShot = true;
        b.CanisterShotType = "Shard";
        b.DuringTheCampaignCanisterShot = 0.05f;
    });
    StartManager();
    BulletsBase* parent = Fire("Sweeper");
    parent->FuncGenerateAnotherBullet = Maker(true);
    rt_.Step(3);
    ASSERT_EQ(children_.size(), 1u);
    BulletsBase* child = children_[0];
    ASSERT_NE(child, nullptr);
    // The third step brings the clock to 0.06 s, past the 0.05 s set above, and the parent has
    // then flown 3 × 0.6 = 1.8.
    EXPECT_NEAR(child->MyLogicPos().z, 1.8f, 1e-4f);
    EXPECT_FLOAT_EQ(child->StartMoveTimeCauseOfDelayMove, 0.1f);
    // It waits 0.1 s, then starts from the parent, which flew on meanwhile.
    for (int i = 0; i < 10 && child->TimeUseTotal == 0.0f; ++i) {
        rt_.Step();
    }
    ASSERT_GT(child->TimeUseTotal, 0.0f);
    // The parent goes on splitting while the child waits, so made_ grows, but entry 0 remains this
    // child's request.
    const engine::Vec3 dir = made_[0].dir;
    EXPECT_NEAR(Yaw(dir), 25.0f, 1e-2f);
    // The parent's position in the same frame plus one step of the child's own flight. A child
    // that had kept its spawn point would still be near z = 1.8.
    const engine::Vec3 want = parent->MyLogicPos() + dir * (30.0f * kStep);
    EXPECT_NEAR(child->MyLogicPos().x, want.x, 1e-3f);
    EXPECT_NEAR(child->MyLogicPos().z, want.z, 1e-3f);
}

TEST_F(BulletBehaviours, shouldStartASplitFromWhereItWasMadeWhenTheParentHasEnded) {
    MakeBullet("Shard", nullptr);
    MakeBullet("Dying", [](BulletsBase& b) {
        b.fLifeTimeIni = 0.1f;
        b.bUseDieCanisterShot = true;
        b.CanisterShotType = "Shard";
        b.CanisterShotNum = 1;
        // With no spread the single shard flies straight on along +Z, which makes its expected
        // position exact.
        b.CanisterShotNumScatteringAngle = 0;
    });
    StartManager();
    BulletsBase* parent = Fire("Dying");
    parent->FuncGenerateAnotherBullet = Maker(true);
    // Stepped one frame at a time to stop as soon as the child exists, so that madeAt is read
    // before it moves.
    for (int i = 0; i < 10 && children_.empty(); ++i) {
        rt_.Step();
    }
    ASSERT_EQ(children_.size(), 1u);
    BulletsBase* child = children_[0];
    ASSERT_TRUE(parent->InPool);
    const engine::Vec3 madeAt = child->MyLogicPos();
    // Whatever becomes of the parked parent, the child does not follow it.
    parent->transform()->SetPosition({50, 50, 50});
    for (int i = 0; i < 10 && child->TimeUseTotal == 0.0f; ++i) {
        rt_.Step();
    }
    ASSERT_GT(child->TimeUseTotal, 0.0f);
    EXPECT_NEAR(child->MyLogicPos().x, madeAt.x, 1e-4f);
    EXPECT_NEAR(child->MyLogicPos().y, madeAt.y, 1e-4f);
    EXPECT_NEAR(child->MyLogicPos().z, madeAt.z + 30.0f * kStep, 1e-3f);
}

// ---- Self explosion: the test stands in for the bomb manager -------------------------------------------

class BulletBombs : public BulletScene {
protected:
    void SetUp() override {
        MakeBullet("Bomber", [](BulletsBase& b) {
            b.bCouldBombSelf = true;
            b.iBombBaseIniID = 500;
            b.bIfBombUnitsCoreSame = false;
            // Each unit gets values of its own: offsets x = 0, 1, 2, delays 0, 0.25, 0.5 and rates
            // 1.5, 2.5, 3.5. A unit that was swapped or repeated would show.
            for (int i = 0; i < 3; ++i) {
                auto unit = std::make_shared<cBulletBombIniUnit>();
                unit->kBombDltPostion = {static_cast<float>(i), 1, 0};
                unit->kBombDelay = 0.25f * static_cast<float>(i);
                unit->BLTBLKDMGRate = 1.5f + static_cast<float>(i);
                b.kBombCoreIniUnits.push_back(unit);
            }
        });
        MakeBullet("PiercingBomber", [](BulletsBase& b) {
            b.bMyUsingHPIni = true;
            b.fMyHP = 10.0f;
            b.bCouldBombSelf = true;
            b.iBombBaseIniID = 700;
            b.kBombCoreIniUnits = {std::make_shared<cBulletBombIniUnit>()};
        });
        MakeBullet("EmptyBomber", [](BulletsBase& b) {
            b.bCouldBombSelf = true;
            // Both entries are null, so the list is not empty but holds nothing usable.
            b.kBombCoreIniUnits = {nullptr, nullptr};
        });
        StartManager();
    }
    Heard<EventDefine::E_CreateGroupBomb> bombs_;
};

TEST_F(BulletBombs, shouldAskForOneBombPerUnitWithItsOffsetDelayAndTheOwnersSource) {
    Box("Enemy", {0, 0, 3}, "BulletTargets");
    Shot s;
    s.gun = Gun(WeaponHosterType::EnemyRoleBase);
    Fire("Bomber", s);
    // Six steps cover 3.6, enough to reach the box at z = 3. The hit must give one event that
    // carries all three units, not three events.
    rt_.Step(6);
    ASSERT_EQ(bombs_.events.size(), 1u);
    const auto& units = *bombs_.events[0].kAllBomb;
    ASSERT_EQ(units.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // With bIfBombUnitsCoreSame off, a unit's index is added to the base id: 500, 501, 502.
        EXPECT_EQ(units[i].first, 500 + static_cast<int>(i));
        EXPECT_FLOAT_EQ(units[i].forth, 0.25f * static_cast<float>(i));
        const cRunningTimeBombSrcInfoBase* src = AsBombSrcInfo(units[i].third);
        ASSERT_NE(src, nullptr);
        EXPECT_EQ(src->kSrcType, cRunningTimeBombSrcInfoBase::SRC_TYPE::SRC_TYPE_ENEMY_BULLET);
        EXPECT_FLOAT_EQ(static_cast<const cRunnintTimeBombSrcInfo_EnemyBullet*>(src)->BLTBLKDMGRate,
                        1.5f + static_cast<float>(i));
    }
    // Compared with each other, because the event's positions depend on where the bullet was at
    // the hit. For y the offset itself can be checked, as the bullet flies at height 0.
    EXPECT_NEAR(units[2].second.x - units[0].second.x, 2.0f, 1e-5f);
    EXPECT_NEAR(units[0].second.y, 1.0f, 1e-5f);
}

TEST_F(BulletBombs, shouldAskForTheBaseIdOnlyWithTheSameCore) {
    Box("Enemy", {0, 0, 3}, "BulletTargets");
    Shot s;
    s.gun = Gun(WeaponHosterType::RoleBodyShellMain);
    // Changed on the fired bullet, after the type was registered, so the flag is read at the
    // explosion from the bullet itself. All three units then carry 500.
    Fire("Bomber", s)->bIfBombUnitsCoreSame = true;
    rt_.Step(6);
    ASSERT_EQ(bombs_.events.size(), 1u);
    for (const auto& unit : *bombs_.events[0].kAllBomb) {
        EXPECT_EQ(unit.first, 500);
        EXPECT_EQ(AsBombSrcInfo(unit.third)->kSrcType,
                  cRunningTimeBombSrcInfoBase::SRC_TYPE::SRC_TYPE_MAIN_BULLET);
    }
}

TEST_F(BulletBombs, shouldExplodeAtEveryTargetAPiercingBulletMeetsOrOnceAtItsEnd) {
    Box("A", {0, 0, 3}, "BulletTargets");
    Box("B", {0, 0, 6}, "BulletTargets");
    Box("C", {0, 0, 9}, "BulletTargets");
    Fire("PiercingBomber");
    // 20 steps cover 12, past the last box at z = 9. A hit point budget of 10 lets the bullet
    // survive all three hits.
    rt_.Step(20);
    EXPECT_EQ(bombs_.events.size(), 3u);
    bombs_.events.clear();
    BulletsBase* atEnd = Fire("PiercingBomber");
    atEnd->bWhenHitBombSelf = false;
    rt_.Step(20);
    EXPECT_TRUE(bombs_.events.empty());
    rt_.Step(200);
    // The count includes the first bullet, fired 20 frames earlier with the same life. It exploded
    // at its hits and so adds nothing at its end.
    EXPECT_EQ(bombs_.events.size(), 1u);
}

TEST_F(BulletBombs, shouldNotExplodeAtAnObstacleWhenItExplodesAtHits) {
    Box("Wall", {0, 0, 3}, "Obstacles", {4, 4, 0.2f});
    BulletsBase* b = Fire("Bomber");
    rt_.Step(8);
    // The bullet ended at the wall, so the missing event does not come from a flight that never
    // reached it.
    EXPECT_TRUE(b->InPool);
    EXPECT_TRUE(bombs_.events.empty());
}

struct SourceCase {
    std::string name;
    bool withGun;
    WeaponHosterType owner;
    const char* message;  // the line logged, or null
    engine::LogLevel level;
};

// Runs the Bomber with owners that name no source. The explosion must still be sent, with an empty
// `any` in each unit, and the logged line tells which case occurred.
class BulletBombSources : public BulletBombs, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(BulletBombSources, shouldSendTheBombWithoutASourceWhenTheOwnerTellsNone) {
    const SourceCase& c = GetParam();
    Box("Enemy", {0, 0, 3}, "BulletTargets");
    Shot s;
    // A null gun stands for a weapon that cannot be found; it ends in the same error as an owner
    // of an invalid class, while a gun that nobody claimed gives just a warning.
    s.gun = c.withGun ? Gun(c.owner) : nullptr;
    engine::LogCapture log(false);
    Fire("Bomber", s);
    rt_.Step(6);
    ASSERT_EQ(bombs_.events.size(), 1u);
    for (const auto& unit : *bombs_.events[0].kAllBomb) {
        EXPECT_FALSE(unit.third.has_value());
    }
    EXPECT_TRUE(log.Contains(c.level, c.message));
}

INSTANTIATE_TEST_SUITE_P(Owners, BulletBombSources,
                         ::testing::ValuesIn(std::vector<SourceCase>{
                             {"gunNeverClaimed", true, WeaponHosterType::None, "子弹没有枪的载体类型",
                              engine::LogLevel::Warning},
                             {"noWeaponWithThatId", false, WeaponHosterType::None,
                              "找不到枪的拥有者,运行场景物爆炸", engine::LogLevel::Error},
                             {"invalidOwner", true, WeaponHosterType::cTypeInvalidClass,
                              "找不到枪的拥有者,运行场景物爆炸", engine::LogLevel::Error},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST_F(BulletBombs, shouldWarnAndSendNothingWithoutAValidUnit) {
    Box("Enemy", {0, 0, 3}, "BulletTargets");
    engine::LogCapture log(false);
    Fire("EmptyBomber");
    rt_.Step(6);
    // With no usable unit the event is left out altogether, so listeners need not expect an empty
    // list from here. The warning ends with the bullet's type name.
    EXPECT_TRUE(bombs_.events.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "没有生成有效的爆炸单元，没有触发爆炸:EmptyBomber"));
}

// ---- Hit records ------------------------------------------------------------------------------------

TEST_F(BulletBehaviours, shouldRecycleHitRecordsAndMakeANewOneWhenAllAreOut) {
    MakeBullet("Plain", [](BulletsBase& b) { b.bMyUsingHPIni = true; });
    StartManager();
    BulletsBase* b = Fire("Plain");
    EXPECT_EQ(BulletsBase::GenerateBulletRunningInfoAfterHitTarget(nullptr, 3.0f), nullptr);
    // Take every free record and one more.
    std::unordered_map<int, BulletsBase::HitRecord> out;
    // The pool is static and outlives a single test, so its present size is read and not assumed;
    // earlier tests may have enlarged it.
    const std::size_t free = BulletsBase::FreeHitRecordCount();
    ASSERT_GE(free, static_cast<std::size_t>(BulletsBase::kHitRecordPoolSize));
    // `<=` takes one record more than there are free ones, so the last has to be newly made.
    for (std::size_t i = 0; i <= free; ++i) {
        out.emplace(static_cast<int>(i), BulletsBase::GenerateBulletRunningInfoAfterHitTarget(b, 12.0f));
    }
    EXPECT_EQ(BulletsBase::FreeHitRecordCount(), 0u);
    // A reference into `out`: it must not be used after the records are returned, since that
    // empties the map.
    const auto& last = out.at(static_cast<int>(free));
    EXPECT_EQ(last->iBulletSID, b->MyLocalSID());
    EXPECT_FLOAT_EQ(last->fBulletHurt, 12.0f);
    EXPECT_TRUE(last->bBulletPenetrable);
    // Back they go, cleared; the extra one joins the pool.
    BulletsBase::ReturnBulletRunningInfoAfterHitTargets(out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(BulletsBase::FreeHitRecordCount(), free + 1);
    auto again = BulletsBase::GenerateBulletRunningInfoAfterHitTarget(b, 1.0f);
    // A record from the pool has to be filled anew, with this bullet's id in place of the cleared
    // one.
    EXPECT_EQ(again->iBulletSID, b->MyLocalSID());
    // The overload for a single record takes it by move, so the test gives up its hold and the
    // pool has it again.
    BulletsBase::ReturnBulletRunningInfoAfterHitTargets(std::move(again));
}

}  // namespace
