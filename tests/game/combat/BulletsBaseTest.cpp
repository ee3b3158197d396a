/*
 * Flies bullets through a headless level in fixed steps and checks their positions, events, hit
 * points and return to the pool. A fixture makes its templates first and then starts the manager,
 * which builds its pool from them; a test adds boxes, fires a clone, may change that clone's
 * fields, and steps the runtime. The expected numbers rest on 0.6 units of flight a step and a
 * path ray 1.2 steps, or 0.72, long. A bullet is back in its pool by the end of the step that
 * ended it, so its state at the hit is read inside an event handler. Two table-driven fixtures
 * repeat one scene for the hit modes and for the extra rays.
 */
#include "BulletTestScene.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using bullettest::BulletScene;
using bullettest::Heard;
using bullettest::kStep;

constexpr float kSpeed = 30.0f;  // the default speed: 0.6 a frame

// Compares axis by axis without aborting the test, so one call can report up to three failures.
// The default tolerance absorbs the float error of adding many 0.02 steps; callers widen it for
// larger or normalised values.
void ExpectVec(const engine::Vec3& a, const engine::Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The templates share the scene's default layer tables, and each setup changes just what its tests
// need. Tests that want another speed or mode change the fired clone, which leaves the template as
// it was.
class BulletFlight : public BulletScene {
protected:
    void SetUp() override {
        MakeBullet("Plain", nullptr);
        // Three points last for three hits at 1.01 each, and the tag list lets a target end the
        // flight earlier.
        MakeBullet("Piercing", [](BulletsBase& b) {
            b.bMyUsingHPIni = true;
            b.fMyHP = 3.0f;
            b.kStopTheBulletTags = {"Wall"};
        });
        // 0.5 s of life is 25 steps, so tests look at step 24 and step 26 and leave the rounding
        // at step 25 alone.
        MakeBullet("Short", [](BulletsBase& b) { b.fLifeTimeIni = 0.5f; });
        MakeBullet("Fast", [](BulletsBase& b) { b.fFlySpeedAbs = 5000.0f; });
        // The layer, effect and sound lists are matched by index, so they are emptied together;
        // lists of unequal length are logged as a configuration error.
        MakeBullet("Blind", [](BulletsBase& b) {
            b.kTargetLayers.clear();
            b.kTargetEffectForLayers.clear();
            b.kTargetSoundOnHitForLayers.clear();
        });
        // Puts the obstacle layer in the target list too, with effect and sound names of its own,
        // so that the name played tells which table was used.
        MakeBullet("Shared", [](BulletsBase& b) {
            b.kTargetLayers = {"BulletTargets", "Obstacles"};
            b.kTargetEffectForLayers = {"Effect_Target", "Effect_TargetWall"};
            b.kTargetSoundOnHitForLayers = {"Sound_Target", "Sound_TargetWall"};
        });
        // Ten points outlast the three hits of the chain test, leaving 6.97, so it is the chain
        // limit of 2 and not the points that ends the searching.
        MakeBullet("Chain", [](BulletsBase& b) {
            b.bMyUsingHPIni = true;
            b.fMyHP = 10.0f;
            b.bUseChainMode = true;
            b.iMaxChianNum = 2;
        });
        MakeBullet("Homing", [](BulletsBase& b) {
            b.kObstaclesLayers.clear();
            b.kTargetEffectForObstaclesLayers.clear();
            b.kTargetSoundOnHitForObstaclesLayers.clear();
        });
        // Has to come last: it copies the template list into the manager and runs the frame that
        // builds the pool, so a template made later cannot be fired by name.
        StartManager();
    }
};

// Ten steps of 0.6 take the bullet from z 0 to 6.0, and its own clock reads 0.2 s.
TEST_F(BulletFlight, shouldFlyAlongItsDirectionAtItsSpeedInGameTime) {
    BulletsBase* b = Fire("Plain", {1, 2, 0});
    rt_.Step(10);
    ExpectVec(b->MyLogicPos(), {1, 2, 10 * kSpeed * kStep});
    EXPECT_NEAR(b->TimeUseTotal, 10 * kStep, 1e-5f);
    // It faced its direction on its first step.
    ExpectVec(b->transform()->Forward(), {0, 0, 1});
    EXPECT_TRUE(b->kMyAllParticleSystem.front()->IsPlaying());
}

// The box is 1 deep, so its near face is at 9.5. The 15th step's ray runs from 8.4 to 9.12 and
// falls short; the 16th runs from 9.0 to 9.72 and hits.
TEST_F(BulletFlight, shouldAnnounceATargetHitByItsPathRayAndGoBackToItsPool) {
    engine::GameObject* target = Box("Enemy", {0, 0, 10}, "BulletTargets");
    Heard<EventDefine::E_BulletHitTarget> hits;
    Heard<EventDefine::E_BaseObjectOnReturn2Pool> returns;
    BulletsBase* b = Fire("Plain");
    const int sid = b->MyLocalSID();
    rt_.Step(15);
    EXPECT_TRUE(hits.events.empty());
    // The 16th step's ray, 1.2 steps long from 9.0, reaches the face at 9.5.
    rt_.Step();
    ASSERT_EQ(hits.events.size(), 1u);
    EXPECT_EQ(hits.events[0].iTargetBaseObjLocalSID, target->GetInstanceID());
    EXPECT_TRUE(target->GetComponent<BulletTarget>()->IfColliderHosterGBIDEqualGiveIn(
        hits.events[0].iTargetBaseObjLocalSID));
    ASSERT_EQ(effects_.size(), 1u);
    EXPECT_EQ(effects_[0].name, "Effect_Target");
    ExpectVec(effects_[0].point, {0, 0, 9.5f});
    ASSERT_EQ(sounds_.size(), 1u);
    EXPECT_EQ(sounds_[0].name, "Sound_Target");
    EXPECT_TRUE(Returned(b));
    ASSERT_EQ(returns.events.size(), 1u);
    EXPECT_EQ(returns.events[0].iSID, sid);
    // The manager gets one more frame before its list of bullets in use must be empty.
    rt_.Step();
    EXPECT_TRUE(manager_->kMyUsingObject.empty());
}

// A runner coming head-on can close over a bullet between two steps; a ray that starts inside a
// collider never meets it, so the hit must still count.
TEST_F(BulletFlight, shouldHitATargetThatClosedOverItBetweenTwoSteps) {
    engine::GameObject* runner = Box("Runner", {0, 0, 10}, "BulletTargets", {2, 2, 2});
    Heard<EventDefine::E_BulletHitTarget> hits;
    BulletsBase* b = Fire("Plain");
    rt_.Step();
    ASSERT_TRUE(hits.events.empty());
    // The bullet is at 0.6 and the runner's centre goes to 0.9, so the 2-deep box spans -0.1 to
    // 1.9 and the next ray starts inside it.
    runner->transform()->SetPosition(b->MyLogicPos() + engine::Vec3{0, 0, 0.3f});
    rt_.Step();
    ASSERT_EQ(hits.events.size(), 1u);
    EXPECT_EQ(hits.events[0].iTargetBaseObjLocalSID, runner->GetInstanceID());
    EXPECT_TRUE(Returned(b));
}

// The wall's near face is at 4.9. After seven steps the bullet is at 4.2 and the eighth ray ends
// at 4.92, so it hits although the move itself would only reach 4.8. The bullet must still be at
// 4.2 when the event is raised.
TEST_F(BulletFlight, shouldStopAtAnObstacleWhereItsStepBegan) {
    Box("Wall", {0, 0, 5}, "Obstacles", {4, 4, 0.2f});
    Heard<EventDefine::E_BulletHitObstacles> walls;
    engine::Vec3 whereHit{-1, -1, -1};
    // Copies the position during the event; the recorded payload holds the bullet itself, which is
    // already back in its pool when the step returns.
    const std::uint64_t id = EventManager::Register<EventDefine::E_BulletHitObstacles>(
        [&](EventDefine::E_BulletHitObstacles e) { whereHit = e.kSrcBullet->MyLogicPos(); });
    BulletsBase* b = Fire("Plain");
    rt_.Step(8);
    // The handler refers to locals, so it is removed before the first ASSERT, which could leave
    // the function early.
    EventManager::Remove(id);
    ASSERT_EQ(walls.events.size(), 1u);
    EXPECT_EQ(walls.events[0].kSrcBullet.Get(), b);
    ExpectVec(walls.events[0].kTargetHit.point, {0, 0, 4.9f});
    ExpectVec(whereHit, {0, 0, 7 * kSpeed * kStep});
    ASSERT_EQ(effects_.size(), 1u);
    EXPECT_EQ(effects_[0].name, "Effect_Wall");
    EXPECT_EQ(sounds_.at(0).name, "Sound_Wall");
    EXPECT_TRUE(Returned(b));
}

// For a layer in both lists the obstacle table wins: the wall gives Effect_Wall and Sound_Wall,
// not the TargetWall names.
TEST_F(BulletFlight, shouldPlayTheObstacleEntryOfALayerInBothLists) {
    Box("Wall", {0, 0, 5}, "Obstacles", {4, 4, 0.2f});
    Fire("Shared");
    rt_.Step(8);
    ASSERT_EQ(effects_.size(), 1u);
    EXPECT_EQ(effects_[0].name, "Effect_Wall");
    EXPECT_EQ(sounds_.at(0).name, "Sound_Wall");
}

// The enemy lies on the path at 2.5 to 3.5 and must be flown through unnoticed. The wall's face at
// 5.9 is met on the tenth step, whose ray runs from 5.4 to 6.12.
TEST_F(BulletFlight, shouldBeStoppedByObstaclesButHitNoTargetWithoutTargetLayers) {
    Box("Enemy", {0, 0, 3}, "BulletTargets");
    Box("Wall", {0, 0, 6}, "Obstacles", {4, 4, 0.2f});
    Heard<EventDefine::E_BulletHitTarget> hits;
    Heard<EventDefine::E_BulletHitObstacles> walls;
    BulletsBase* b = Fire("Blind");
    rt_.Step(12);
    EXPECT_TRUE(hits.events.empty());
    EXPECT_EQ(walls.events.size(), 1u);
    EXPECT_TRUE(Returned(b));
}

// Each new target costs 1.01 points: 3 becomes 1.99, then 0.98, then -0.03. The second hit leaves
// a little above zero and the bullet flies on; the third takes it below zero and ends it.
TEST_F(BulletFlight, shouldSpendPenetrationPointsOncePerTargetAndEndAtTheThird) {
    Box("A", {0, 0, 3}, "BulletTargets");
    Box("B", {0, 0, 6}, "BulletTargets");
    Box("C", {0, 0, 9}, "BulletTargets");
    Heard<EventDefine::E_BulletHitTarget> hits;
    BulletsBase* b = Fire("Piercing");
    std::vector<float> hpAfterHit;
    // Reads the points while the event is being raised, which also fixes the order: the cost is
    // taken off before listeners hear of the hit.
    const std::uint64_t id = EventManager::Register<EventDefine::E_BulletHitTarget>(
        [&](EventDefine::E_BulletHitTarget e) { hpAfterHit.push_back(e.kSrcBullet->fMyHPRunningTime); });
    rt_.Step(20);
    EventManager::Remove(id);
    ASSERT_EQ(hits.events.size(), 3u);
    ASSERT_EQ(hpAfterHit.size(), 3u);
    EXPECT_NEAR(hpAfterHit[0], 1.99f, 1e-5f);
    EXPECT_NEAR(hpAfterHit[1], 0.98f, 1e-5f);
    EXPECT_NEAR(hpAfterHit[2], -0.03f, 1e-5f);
    EXPECT_TRUE(Returned(b));
    // The model showed while it passed through and hid at the hit that spent it.
    EXPECT_EQ(effects_.size(), 3u);
}

TEST_F(BulletFlight, shouldCountATargetItSitsInOnConsecutiveChecksOnce) {
    // A deep box: the bullet's rays meet it on several steps in a row.
    Box("Deep", {0, 0, 3}, "BulletTargets", {1, 1, 4});
    Heard<EventDefine::E_BulletHitTarget> hits;
    BulletsBase* b = Fire("Piercing");
    // Set before the first step, so the whole flight runs at 0.1 a step. Sixty steps end at 6.0,
    // beyond the box's 1 to 5, with about forty of them inside it; a charge for each would have
    // spent the three points at once.
    b->fFlySpeedAbs = 5.0f;
    rt_.Step(60);
    EXPECT_EQ(hits.events.size(), 1u);
    EXPECT_NEAR(b->fMyHPRunningTime, 1.99f, 1e-5f);
    EXPECT_FALSE(Returned(b));
}

// An obstacle does not take the usual 1.01 but sets the points to -1 before the event, so a bullet
// with all 3 points left ends there too.
TEST_F(BulletFlight, shouldEndAPiercingBulletAtAnObstacleWhateverItsHP) {
    Box("Wall", {0, 0, 5}, "Obstacles", {4, 4, 0.2f});
    BulletsBase* b = Fire("Piercing");
    float hpAtWall = 0.0f;
    const std::uint64_t id = EventManager::Register<EventDefine::E_BulletHitObstacles>(
        [&](EventDefine::E_BulletHitObstacles e) { hpAtWall = e.kSrcBullet->fMyHPRunningTime; });
    rt_.Step(8);
    EventManager::Remove(id);
    EXPECT_FLOAT_EQ(hpAtWall, -1.0f);
    EXPECT_TRUE(Returned(b));
}

// The stop tag sits on an ordinary target, so the hit is still announced as a target hit. Fifteen
// steps would carry the bullet to 9.0, past the second box, so a single event proves that it ended
// at the shield.
TEST_F(BulletFlight, shouldEndAPiercingBulletAtAStopTagWithHPLeft) {
    engine::GameObject* shield = Box("Shield", {0, 0, 3}, "BulletTargets");
    shield->SetTag("Wall");
    Box("Behind", {0, 0, 6}, "BulletTargets");
    Heard<EventDefine::E_BulletHitTarget> hits;
    BulletsBase* b = Fire("Piercing");
    rt_.Step(15);
    EXPECT_EQ(hits.events.size(), 1u);
    EXPECT_TRUE(Returned(b));
}

// One row of the hit table. Stopping and hiding are separate results: a plain hit can hide the
// model without reporting a stop, and a stop can leave the model shown. The points matter only in
// hpMode.
struct HitCase {
    std::string name;
    bool hpMode;
    float hp;        // before the hit
    bool stopTag;    // the target carries a stopping tag
    bool hideAfter;  // bIfHideShowAfterHit
    bool stop;       // what the check reports
    bool hidden;     // the model after the hit
};

// Needs a single template, since each case sets the mode on the fired clone.
class BulletHitCheck : public BulletScene, public ::testing::WithParamInterface<HitCase> {
protected:
    void SetUp() override {
        MakeBullet("Plain", nullptr);
        StartManager();
    }
};

// One check by hand: the path from z 2 to z 3 crosses a target at 2.8.
TEST_P(BulletHitCheck, shouldReportTheStopAndHideTheModelAsItsModeSays) {
    const HitCase& c = GetParam();
    engine::GameObject* target = Box("Target", {0, 0, 3}, "BulletTargets", {1, 1, 0.4f});
    if (c.stopTag) {
        target->SetTag("Wall");
    }
    // Starts well short of the target, so the one normal step meets nothing. The mode, points and
    // positions are set after it, so that step cannot alter them before the check by hand.
    BulletsBase* b = Fire("Plain", {0, 0, -10});
    rt_.Step();
    b->bMyUsingHPIni = c.hpMode;
    b->fMyHPRunningTime = c.hp;
    b->bIfHideShowAfterHit = c.hideAfter;
    b->kStopTheBulletTags = {"Wall"};
    // Chain mode serves as a probe: the search is asked when the check does not report a stop. The
    // limit of 5 is far above the single hit, so it cannot hide a missing call.
    b->bUseChainMode = true;
    b->iMaxChianNum = 5;
    int chainSearches = 0;
    b->FunctionSearchChainEnemy = [&](BulletsBase*, const BulletsBase::LayerSet&, float, bool) {
        ++chainSearches;
        return static_cast<engine::Transform*>(nullptr);
    };
    // Together with LastFramePos this gives the check a path from 2.0 to 3.2, while the box spans
    // 2.8 to 3.2.
    b->MyLogicPos({0, 0, 3.2f});
    b->LastFramePos = {0, 0, 2.0f};
    bool stop = false;
    // The return value says whether a new hit was counted, and the out parameter whether it must
    // stop the bullet; the two can differ.
    EXPECT_TRUE(b->OnHitCheck(kStep, stop, true));
    EXPECT_EQ(stop, c.stop);
    // The spent piercing bullet reports no stop, so it too is expected to search once.
    EXPECT_EQ(chainSearches, c.stop ? 0 : 1);
    EXPECT_EQ(!b->kMyAllRenderer.front()->Enabled(), c.hidden);
    // The same target on the next check does not count again.
    EXPECT_FALSE(b->OnHitCheck(kStep, stop, true));
}

// A hit costs 1.01, so 3 points leave 1.99 and 1 point leaves -0.01, which counts as spent. A stop
// tag hides a plain bullet even when hiding is off, but leaves a piercing one with points left
// visible.
INSTANTIATE_TEST_SUITE_P(Modes, BulletHitCheck,
                         ::testing::ValuesIn(std::vector<HitCase>{
                             {"plainHides", false, 0, false, true, false, true},
                             {"plainKeptShown", false, 0, false, false, false, false},
                             {"stopTagHidesEvenWhenNotAsked", false, 0, true, false, true, true},
                             {"piercingWithHPLeftStopsShown", true, 3, true, true, true, false},
                             {"piercingSpentHides", true, 1, false, true, false, true},
                             {"piercingWithHPLeftPassesShown", true, 3, false, true, false, false},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST_F(BulletFlight, shouldTurnTowardTheFarthestTargetTheSearchGivesUpToItsChainLimit) {
    Box("First", {0, 0, 3}, "BulletTargets");
    engine::GameObject* second = Box("Second", {6, 0, 6}, "BulletTargets");
    engine::GameObject* third = Box("Third", {6, 0, 12}, "BulletTargets");
    BulletsBase* b = Fire("Chain");
    // The null is for a third search that should not happen, and a fourth would throw from at().
    std::vector<engine::Transform*> answers{second->transform(), third->transform(), nullptr};
    int searches = 0;
    b->FunctionSearchChainEnemy = [&](BulletsBase* bullet, const BulletsBase::LayerSet& layers, float range,
                                      bool farthest) {
        EXPECT_EQ(bullet, b);
        // The search is handed the obstacle layers as well, with a range of 20 and a request for
        // the farthest target.
        EXPECT_TRUE(layers.contains("Obstacles"));
        EXPECT_FLOAT_EQ(range, 20.0f);
        EXPECT_TRUE(farthest);
        return answers.at(static_cast<std::size_t>(searches++));
    };
    Heard<EventDefine::E_BulletHitTarget> hits;
    rt_.Step(6);
    ASSERT_EQ(hits.events.size(), 1u);
    ASSERT_EQ(b->iCurrentChainAttackNumber, 1);
    // The bullet turned a few steps earlier, but it has flown straight at the second box since, so
    // the direction from here is the same as at the turn.
    const engine::Vec3 at = b->MyLogicPos();
    const engine::Vec3 v = engine::math::Normalized(engine::Vec3{6, 0, 6} - at);
    // Flattened, not normalised again.
    ExpectVec(b->FlyDir(), {v.x, 0, v.z}, 1e-3f);
    // Sixty steps give 36 units of flight, well over the roughly 13 still needed to pass through
    // both remaining boxes.
    rt_.Step(60);
    EXPECT_EQ(hits.events.size(), 3u);
    EXPECT_EQ(b->iCurrentChainAttackNumber, 2);
    EXPECT_EQ(searches, 2);  // the limit reached, the third hit asks no more
}

// The first bullet keeps the default chain limit, which must prevent the search even with chain
// mode on. The second may search but gets null, which must leave its chain count at 0 and its
// direction unchanged.
TEST_F(BulletFlight, shouldNeverChainWithTheDefaultLimitOrWhenTheSearchFindsNothing) {
    Box("First", {0, 0, 3}, "BulletTargets");
    BulletsBase* limited = Fire("Piercing");
    limited->bUseChainMode = true;
    int asked = 0;
    limited->FunctionSearchChainEnemy = [&](BulletsBase*, const BulletsBase::LayerSet&, float, bool) {
        ++asked;
        return static_cast<engine::Transform*>(nullptr);
    };
    BulletsBase* nothing = Fire("Chain", {0, 0, -1});
    nothing->FunctionSearchChainEnemy = [&](BulletsBase*, const BulletsBase::LayerSet&, float, bool) {
        ++asked;
        return static_cast<engine::Transform*>(nullptr);
    };
    rt_.Step(10);
    // Both searches add to the same counter, so 1 is the total for the two bullets.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(nothing->iCurrentChainAttackNumber, 0);
    ExpectVec(nothing->FlyDir(), {0, 0, 1});
}

// Covers the re-aim cycle: turn at once, slow down until the next re-aim, then follow a target
// that keeps moving.
TEST_F(BulletFlight, shouldSteerOntoAMovingTargetAndHitIt) {
    engine::GameObject* target = Box("Runner", {6, 0, 12}, "BulletTargets");
    Shot s;
    s.lockTarget = target->transform();
    BulletsBase* b = Fire("Homing", s);
    Heard<EventDefine::E_BulletHitTarget> hits;
    rt_.Step();
    // First step: re-aimed at once, the direction a fifth of the way there, full speed.
    const engine::Vec3 aim = engine::math::Normalized(engine::Vec3{6, 0, 12});
    ExpectVec(b->kLockTargetDir, aim);
    EXPECT_FLOAT_EQ(b->fLockTargetTimer, 0.4f);
    // The blend is not normalised again. With aim near (0.447, 0, 0.894) it gives about (0.089, 0,
    // 0.979), slightly shorter than 1, and the position check below multiplies by that same
    // vector.
    const engine::Vec3 dir = engine::Vec3{0, 0, 1} + (aim - engine::Vec3{0, 0, 1}) * 0.2f;
    ExpectVec(b->FlyDir(), dir);
    ExpectVec(b->MyLogicPos(), dir * (kSpeed * kStep));
    // On the step just before the next re-aim it flies at no less than 40 %.
    rt_.Step(18);
    const engine::Vec3 before = b->MyLogicPos();
    rt_.Step();
    // Nineteen steps after the first have taken 0.38 s off the 0.4 s timer.
    EXPECT_NEAR(b->fLockTargetTimer, 0.02f, 1e-4f);
    // Dividing by the direction's length and by the full step of 0.6 leaves just the speed factor,
    // since the direction is not a unit vector.
    const float slowStep = engine::math::Distance(before, b->MyLogicPos()) /
                           engine::math::Magnitude(b->FlyDir()) / (kSpeed * kStep);
    EXPECT_NEAR(slowStep, 0.4f, 0.02f);
    // The target runs sideways; re-aiming every 0.1 s the bullet follows it there.
    b->fLockTargetDirRefreshPause = 0.1f;
    // Stops at the first hit; the limit of 120 steps makes a bullet that misses fail the check
    // below instead of looping on. The target moves 0.05 a step against the bullet's 0.6.
    for (int i = 0; i < 120 && hits.events.empty(); ++i) {
        target->transform()->SetPosition(target->transform()->Position() + engine::Vec3{0.05f, 0, 0});
        rt_.Step();
    }
    ASSERT_EQ(hits.events.size(), 1u);
    EXPECT_EQ(hits.events[0].iTargetBaseObjLocalSID, target->GetInstanceID());
}

// Destroying a target and deactivating it must have the same effect: the lock is cleared on the
// next step, and for good.
TEST_F(BulletFlight, shouldDropALockedTargetThatIsDestroyedOrBackInItsPool) {
    engine::GameObject* gone = Box("Gone", {6, 0, 12}, "BulletTargets");
    engine::GameObject* parked = Box("Parked", {-6, 0, 12}, "BulletTargets");
    Shot s;
    s.lockTarget = gone->transform();
    BulletsBase* toGone = Fire("Homing", s);
    s.lockTarget = parked->transform();
    // Fires the second bullet 5 units higher, which keeps the two flights apart.
    s.pos = {0, 5, 0};
    BulletsBase* toParked = Fire("Homing", s);
    rt_.Step();
    engine::Destroy(gone);
    parked->SetActive(false);
    rt_.Step();
    EXPECT_EQ(toGone->LockTarget(), nullptr);
    EXPECT_EQ(toParked->LockTarget(), nullptr);
    // They fly on in the direction they had.
    const engine::Vec3 dir = toGone->FlyDir();
    const engine::Vec3 from = toGone->MyLogicPos();
    rt_.Step();
    ExpectVec(toGone->FlyDir(), dir);
    // Without a lock the slowing between re-aims is gone too: one step is again the full 0.6 times
    // the direction.
    ExpectVec(toGone->MyLogicPos(), from + dir * (kSpeed * kStep));
    // Shown again, the parked target is not taken up again.
    parked->SetActive(true);
    rt_.Step();
    EXPECT_EQ(toParked->LockTarget(), nullptr);
}

TEST_F(BulletFlight, shouldGoBackToItsPoolWhenItsLifeEndsAndNotBeSteppedAgain) {
    Heard<EventDefine::E_BaseObjectOnReturn2Pool> returns;
    BulletsBase* b = Fire("Short");
    // 24 steps make 0.48 s and the bullet still flies; two more make 0.52 s and it must be gone.
    rt_.Step(24);
    EXPECT_FALSE(Returned(b));
    rt_.Step(2);
    EXPECT_TRUE(Returned(b));
    EXPECT_EQ(returns.events.size(), 1u);
    EXPECT_FALSE(b->gameObject()->ActiveInHierarchy());
    // A bullet still being stepped after its return would drift from this point in the next five
    // frames.
    const engine::Vec3 parkedAt = b->MyLogicPos();
    rt_.Step(5);
    ExpectVec(b->MyLogicPos(), parkedAt);
    EXPECT_TRUE(manager_->kMyUsingObject.empty());
    // Its run-time state is back to a fresh bullet's.
    EXPECT_FLOAT_EQ(b->StartTime, -1.0f);
    EXPECT_FLOAT_EQ(b->TimeUseTotal, 0.0f);
    EXPECT_FLOAT_EQ(b->StartMoveTimeCauseOfDelayMove, -1.0f);
    EXPECT_FALSE(b->CouldStartMoveCauseOfDelayMoveKey);
    EXPECT_FALSE(b->LookAtKey);
}

TEST_F(BulletFlight, shouldWaitItsDelayWithTheTrailOffThenStartAtTheMuzzle) {
    engine::GameObject* muzzle = engine::GameObject::Create("Muzzle");
    muzzle->transform()->SetPosition({0, 1, 0});
    Shot s;
    s.muzzle = muzzle->transform();
    s.delay = 0.5f;
    BulletsBase* b = Fire("Short", s);
    // 25 steps use up exactly the 0.5 s delay, so the bullet is still waiting, and its life clock
    // has not started.
    rt_.Step(25);
    // Still waiting where it was made; the muzzle has moved meanwhile.
    ExpectVec(b->MyLogicPos(), {0, 1, 0});
    EXPECT_FALSE(b->kMyAllParticleSystem.front()->IsPlaying());
    EXPECT_FLOAT_EQ(b->TimeUseTotal, 0.0f);
    // Moved just before the starting step: the bullet must take the muzzle's position at that
    // moment and fly its first 0.6 in the same step, from z 3 to 3.6.
    muzzle->transform()->SetPosition({2, 1, 3});
    rt_.Step();
    ExpectVec(b->MyLogicPos(), {2, 1, 3 + kSpeed * kStep});
    EXPECT_TRUE(b->kMyAllParticleSystem.front()->IsPlaying());
    // Its 0.5 s of life count from there.
    rt_.Step(23);
    EXPECT_FALSE(Returned(b));
    rt_.Step(2);
    EXPECT_TRUE(Returned(b));
}

TEST_F(BulletFlight, shouldStayWhereItWasMadeWhenItsMuzzleHasGone) {
    engine::GameObject* muzzle = engine::GameObject::Create("Muzzle");
    muzzle->transform()->SetPosition({0, 1, 0});
    Shot s;
    s.muzzle = muzzle->transform();
    s.delay = 0.1f;
    BulletsBase* b = Fire("Plain", s);
    // Hidden before the 0.1 s delay is over, so at the start there is no active muzzle to take a
    // position from. Only x and y are compared, because by the seventh step the bullet may already
    // be moving along z.
    muzzle->SetActive(false);
    rt_.Step(7);
    EXPECT_NEAR(b->MyLogicPos().x, 0.0f, 1e-5f);
    EXPECT_NEAR(b->MyLogicPos().y, 1.0f, 1e-5f);
}

TEST_F(BulletFlight, shouldNeverMoveOrEndWithATimeFactorOfZeroOrBelow) {
    Shot s;
    s.timeScale = 0.0f;
    BulletsBase* still = Fire("Short", s);
    s.timeScale = -2.0f;
    s.pos = {0, 3, 0};
    BulletsBase* backwards = Fire("Short", s);
    // 100 steps are 2 s, four times the template's life, so a life counted in unscaled time would
    // have ended both bullets.
    rt_.Step(100);
    ExpectVec(still->MyLogicPos(), {0, 0, 0});
    ExpectVec(backwards->MyLogicPos(), {0, 3, 0});
    EXPECT_FALSE(Returned(still));
    EXPECT_FALSE(Returned(backwards));
}

TEST_F(BulletFlight, shouldCapItsSpeedAndKeepTheCap) {
    BulletsBase* b = Fire("Fast");
    rt_.Step();
    // The cap is written back to the field, not just applied to one move.
    EXPECT_FLOAT_EQ(b->fFlySpeedAbs, BulletsBase::fMaxFlySpeed);
    ExpectVec(b->MyLogicPos(), {0, 0, BulletsBase::fMaxFlySpeed * kStep}, 1e-3f);
}

TEST_F(BulletFlight, shouldStepItsOwnWayOnceItIsPaused) {
    BulletsBase* b = Fire("Plain");
    rt_.Step(2);
    b->Paused(true);
    const engine::Vec3 at = b->MyLogicPos();
    rt_.Step(5);
    ExpectVec(b->MyLogicPos(), at);
    // The bullet's own clock stands still during the pause, so paused time does not use up its
    // life.
    EXPECT_FLOAT_EQ(b->TimeUseTotal, 2 * kStep);
    b->Paused(false);
    rt_.Step();
    ExpectVec(b->MyLogicPos(), at + engine::Vec3{0, 0, kSpeed * kStep});
}

TEST_F(BulletFlight, shouldStartAReusedBulletFromAFreshState) {
    Box("Enemy", {0, 0, 3}, "BulletTargets");
    BulletsBase* first = Fire("Piercing");
    // The enemy costs the bullet 1.01 points and it flies on; 200 steps, or 4 s, leave time for
    // its life to end and return it with used-up state.
    rt_.Step(200);
    ASSERT_TRUE(Returned(first));
    // The pool hands it out again after the other parked clones.
    std::vector<BulletsBase*> taken;
    BulletsBase* again = nullptr;
    // No frame runs in this loop, so the clones already taken stay in use and each call brings out
    // another. They start at y 10, clear of the enemy.
    for (int i = 0; i < 8 && !again; ++i) {
        BulletsBase* b = Fire("Piercing", {0, 10, 0});
        taken.push_back(b);
        if (b == first) {
            again = b;
        }
    }
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->fMyHPRunningTime, 3.0f);
    EXPECT_EQ(again->LastHitCheckTargetSID, -1);
    // The last position must be the new start, or the first path check would sweep from where the
    // earlier flight ended.
    ExpectVec(again->LastFramePos, {0, 10, 0});
    EXPECT_TRUE(again->kMyAllRenderer.front()->Enabled());
}

TEST_F(BulletFlight, shouldLogEachFaultOfItsLayerTablesAndKeepTheValidEntries) {
    engine::LogCapture log(false);
    // Row 0 is valid, row 1 is empty, row 2 repeats row 0 and row 3 has a sound but no effect. The
    // capture above is opened first so that it sees what the copy logs.
    MakeBullet("Faulty", [](BulletsBase& b) {
        b.kTargetLayers = {"BulletTargets", "", "BulletTargets", "SceneStuff"};
        b.kTargetEffectForLayers = {"E1", "E2"};
        b.kTargetSoundOnHitForLayers = {"S1", "S2", "S3", "S4"};
    });
    // Copied directly because the manager built its pool in SetUp, before this template existed.
    engine::GameObject* copy = engine::Instantiate(templates_.back());
    BulletsBase* b = copy->GetComponent<BulletsBase>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "子弹目标特效与目标音效数量配置不一致：Faulty(Clone)"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "目标层存在空~！"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_kEffectLayerSrc 效果层重复~！"));
    EXPECT_EQ(b->TargetLayersHSET, (BulletsBase::LayerSet{"BulletTargets", "SceneStuff"}));
    // The first entry of a repeated layer stays: S1, not the S3 of the third row. SceneStuff keeps
    // S4 with an empty effect, and a layer not in the table gives the shared empty pair.
    EXPECT_EQ(b->GetLayerEffect(Layer("BulletTargets")), (BulletsBase::EffectPair{"E1", "S1"}));
    EXPECT_EQ(b->GetLayerEffect(Layer("SceneStuff")), (BulletsBase::EffectPair{"", "S4"}));
    EXPECT_EQ(b->GetLayerEffect(Layer("Player")), BulletsBase::kPairStringEmpty);
}

// ---- The extra rays and the arrive-at-once mode ---------------------------------------------------------

struct RayCase {
    std::string name;
    std::function<void(BulletsBase&)> setup;
    engine::Vec3 wallAt;  // an obstacle box of size 1
    engine::Vec3 start;   // where the bullet is made
    bool hit;             // an obstacle hit within the first steps
};

class BulletRays : public BulletScene, public ::testing::WithParamInterface<RayCase> {
protected:
    // The case's setup runs on the template before the pool is built, so the clones carry its
    // switches from the start.
    void SetUp() override {
        MakeBullet("Ray", [](BulletsBase& b) { GetParam().setup(b); });
        StartManager();
    }
};

// A target that the bullet starts inside counts with the default settings, but an obstacle does
// not: it takes the backward ray. Three steps cover 1.8 units, enough to pass either box.
TEST_P(BulletRays, shouldMeetAnObstacleOnlyWithTheRaysItCasts) {
    const RayCase& c = GetParam();
    Box("Wall", c.wallAt, "Obstacles");
    Heard<EventDefine::E_BulletHitObstacles> walls;
    Fire("Ray", c.start);
    rt_.Step(3);
    EXPECT_EQ(walls.events.size(), c.hit ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BulletRays,
    ::testing::ValuesIn(std::vector<RayCase>{
        // A box beside the path, 0.8 to its right: only a side ray to the right reaches it.
        {"besideWithoutSideRays", [](BulletsBase&) {}, {1.3f, 0, 1}, {0, 0, 0}, false},
        {"besideWithARightRay",
         [](BulletsBase& b) {
             // The fourth component switches the right-hand ray; alone it is enough to reach the
             // box, which spans x 0.8 to 1.8.
             b.bUseVolumeOfCollision = true;
             b.bUseVolumeOfCollisionDirection = {0, 0, 0, 1};
         },
         {1.3f, 0, 1},
         {0, 0, 0},
         true},
        {"besideWithALeftRayOnly",
         [](BulletsBase& b) {
             // Turns on the other three rays and leaves the right one off, so the same box is
             // missed.
             b.bUseVolumeOfCollision = true;
             b.bUseVolumeOfCollisionDirection = {1, 1, 1, 0};
         },
         {1.3f, 0, 1},
         {0, 0, 0},
         false},
        // Made inside a box: a ray from inside does not meet it, the backward one from outside does.
        {"insideWithoutBackwardRay", [](BulletsBase&) {}, {0, 0, 0}, {0, 0, 0.3f}, false},
        {"insideWithBackwardRay",
         [](BulletsBase& b) { b.bUseOPSiteCheck = true; },
         {0, 0, 0},
         {0, 0, 0.3f},
         true},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(BulletFlight, shouldJumpToItsDestinationAndTestAlongItsStaticDirectionInArriveAtOnceMode) {
    engine::GameObject* target = Box("Enemy", {5, 0, 5.5f}, "BulletTargets");
    engine::GameObject* lock = engine::GameObject::Create("Lock");
    Heard<EventDefine::E_BulletHitTarget> hits;
    Shot s;
    // The lock sits at the origin, behind the destination, yet the direction must stay forward: in
    // this mode the lock does not steer the bullet.
    s.lockTarget = lock->transform();
    BulletsBase* b = Fire("Plain", s);
    b->bUseDestArrivedAtOnce = true;
    b->kDestArrivedAtOnce = {5, 0, 5};
    b->kVector3ProtectionForStaticBullet = {0, 0, 2};
    b->fUseDestArrivedAtOnceDistanceCheck = 0.1f;
    rt_.Step();
    // There, facing forward, not moving; its 0.1 ray from where it was does not reach the target.
    ExpectVec(b->MyLogicPos(), {5, 0, 5});
    ExpectVec(b->FlyDir(), {0, 0, 1});
    EXPECT_TRUE(hits.events.empty());
    // The second check starts from the destination, at the box's near face, and a length of 1.0
    // now finds the target without the bullet moving.
    b->fUseDestArrivedAtOnceDistanceCheck = 1.0f;
    rt_.Step();
    ExpectVec(b->MyLogicPos(), {5, 0, 5});
    ASSERT_EQ(hits.events.size(), 1u);
    EXPECT_EQ(hits.events[0].iTargetBaseObjLocalSID, target->GetInstanceID());
}

}  // namespace
