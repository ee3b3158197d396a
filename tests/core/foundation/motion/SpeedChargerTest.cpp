/*
 * Drives speed chargers through their manager by hand, one fixed step at a time, and compares the
 * displacement handed back with values worked out on paper. A charger waits out its delay, moves
 * for its length and is then dropped by the manager, while pause and bullet time events stretch
 * that schedule. The fixture supplies a headless runtime and one manager; a small body class
 * repeats the run on real physics steps. The last tests check a timed speed term and a velocity
 * meter by themselves.
 */
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "core/foundation/motion/RTSpeedCaculater.h"
#include "core/foundation/motion/SpeedPluginsChargerManager.h"
#include "core/foundation/motion/cSpeedAddjusterUnitCaculater_AT_V0.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;

// Shared by the runtime and the hand-made manager calls, so a speed of 10 gives 0.2 per step. Half
// of it, 0.01, is the offset that keeps step times away from window edges.
constexpr float kDt = 0.02f;

class ChargerFixture : public ::testing::Test {
protected:
    // The runtime must exist before the game object is created, hence its place in the initialiser
    // list. One frame is then stepped so that the manager is not used in the frame it was added.
    ChargerFixture() : rt_(kDt) {
        m_ = engine::GameObject::Create("Actor")->AddComponent<SpeedPluginsChargerManager>();
        rt_.Step();
    }

    // Argument order is activation time, speed, direction, run length in seconds, delay in
    // seconds. The run starts at activation plus delay, not at activation.
    static std::shared_ptr<SpeedChargerUnitConstant> Constant(float activate, float speed, engine::Vec3 dir,
                                                              float len, float delay, bool affected = true) {
        return SpeedChargerUnitConstant::GenerateSingleSpeedChargerUnitConstant(activate, speed, dir, len,
                                                                                delay, affected);
    }

    engine::HeadlessRuntime rt_;
    // Not owned: it belongs to the "Actor" object, and dangles once that object is destroyed and a
    // frame has passed.
    SpeedPluginsChargerManager* m_ = nullptr;
};

// ---- one charger over its whole life -----------------------------------------------------------------

struct RunCase {
    const char* name;
    // A factory instead of a finished charger, because the case table is built before a fixture
    // and its runtime exist.
    std::function<std::shared_ptr<SpeedChargerUnitBase>()> make;
    float from;       // owner's time of the first step, half a step after the activation
    bool bulletTime;  // announced before the charger is added
    float pauseFrom;  // owner's clock; < 0: no pause
    float pauseTo;
    float firstMove;       // owner's time of the first moving step
    float lastMove;        // owner's time of the last moving step
    engine::Vec3 perStep;  // displacement of each moving step
    engine::Vec3 total;
};

class ChargerRun : public ChargerFixture, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ChargerRun, shouldMoveOnlyInsideItsWindowByTheHandComputedSteps) {
    const RunCase& c = GetParam();
    // Must come before the add: the manager remembers the announced state and hands it to a
    // charger when it is added. Sending false as well puts the other cases in a known state.
    EventManager::Call(E_BulletTimeTriggered(c.bulletTime));
    auto k = c.make();
    ASSERT_EQ(m_->AddSpeedChargerUnitBase(k), k->SID());
    engine::Vec3 total(0.0f);
    float first = -1.0f;
    float last = -1.0f;
    // The cap of 1000 steps is 20 s, about twice the longest case (bullet time, 497 steps). A
    // charger that is not dropped ends the loop there and fails the count check below.
    bool paused = false;
    // Steps half a step off the window's edges, from the activation on, as owners step them.
    for (int i = 0; i < 1000 && m_->kAllSpeedCharger.Count() > 0; ++i) {
        // Computed from the index instead of summed up, so rounding errors don't build up over
        // hundreds of steps and push a step across a window edge.
        const float t = c.from + kDt * static_cast<float>(i);
        const bool pause = c.pauseFrom >= 0.0f && t > c.pauseFrom && t < c.pauseTo;
        // The event is sent on changes only, as a game would do it. It precedes the update, so the
        // step at which the pause begins already stands still.
        if (pause != paused) {
            EventManager::Call(E_GamePauseResume(pause));
            paused = pause;
        }
        bool done = false;
        const engine::Vec3 d = m_->OnUpdateMyContents(t, kDt, done);
        // Stays true through the delay and the pause: it tells that there were chargers to step,
        // not that something moved.
        EXPECT_TRUE(done);
        // Steps without movement are skipped here; a gap in the middle of the run would still show
        // up as a total that is too small.
        if (d != engine::Vec3(0.0f)) {
            EXPECT_NEAR(d.x, c.perStep.x, 1e-5f) << "t " << t;
            EXPECT_NEAR(d.y, c.perStep.y, 1e-5f) << "t " << t;
            EXPECT_NEAR(d.z, c.perStep.z, 1e-5f) << "t " << t;
            EXPECT_FALSE(pause);
            if (first < 0.0f) {
                first = t;
            }
            last = t;
        }
        total += d;
    }
    EXPECT_EQ(m_->kAllSpeedCharger.Count(), 0);
    // Just over half a step of tolerance: float rounding passes, but a start or end that is one
    // whole step (0.02) off fails.
    EXPECT_NEAR(first, c.firstMove, 0.011f);
    EXPECT_NEAR(last, c.lastMove, 0.011f);
    // Within one step of the full run.
    EXPECT_NEAR(total.x, c.total.x, std::fabs(c.perStep.x) + 1e-4f);
    // Whole steps rarely add up to the exact run. In bullet time, steps 164 to 496 move, which is
    // 333 × 0.03 = 9.99, so 0.01 short of 10 and inside the 0.0301 allowed.
    EXPECT_NEAR(total.z, c.total.z, std::fabs(c.perStep.z) + 1e-4f);
}

// Speed 10 along (0, 0, 2), activated at 1.0, delay 0.5, length 1; steps of 0.02.
std::shared_ptr<SpeedChargerUnitBase> PushZ(bool affected = true) {
    // The direction has length 2 on purpose. The expected step is 10 × 0.02 = 0.2 and not 0.4, so
    // only its heading may count.
    return SpeedChargerUnitConstant::GenerateSingleSpeedChargerUnitConstant(1.0f, 10.0f, {0, 0, 2}, 1.0f,
                                                                            0.5f, affected);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ChargerRun,
    ::testing::ValuesIn(std::vector<RunCase>{
        // Nothing before 1.5, then 10 × 0.02 along +Z up to 2.5.
        {"constant", [] { return PushZ(); }, 1.01f, false, -1, -1, 1.51f, 2.49f, {0, 0, 0.2f}, {0, 0, 10}},
        // Bullet time: 0.5 s and 1 s of game time at 0.15 per step of 0.02 (0.017 of each step lost):
        // the delay ends at the step where 0.01 + 0.003 i >= 0.5, i = 164 (t = 4.29, 3.3 s later); the
        // run lasts while 0.003 j <= 0.998, j <= 332 (t = 10.93, 6.6 s later); 0.15 × 0.2 per step.
        {"bulletTime", [] { return PushZ(); }, 1.01f, true, -1, -1, 4.29f, 10.93f, {0, 0, 0.03f}, {0, 0, 10}},
        {"notAffectedByBulletTime",
         [] { return PushZ(false); },
         1.01f,
         true,
         -1,
         -1,
         1.51f,
         2.49f,
         {0, 0, 0.2f},
         {0, 0, 10}},
        // Paused 2 s in the middle of the run: the end moves 2 s later.
        {"pausedMidRun",
         [] { return PushZ(); },
         1.01f,
         false,
         2.0f,
         4.0f,
         1.51f,
         4.49f,
         {0, 0, 0.2f},
         {0, 0, 10}},
        // Paused during the delay: the start moves too.
        {"pausedInDelay",
         [] { return PushZ(); },
         1.01f,
         false,
         1.2f,
         1.6f,
         1.91f,
         2.89f,
         {0, 0, 0.2f},
         {0, 0, 10}},
        // Quadratic with fA = fB = 0, fC = 5, fFinnalBy = 2: speed 10 along -X.
        {"quadraticConstantTerm",
         [] {
             // Speed is 2 × (0 + 0 + 5) = 10. Over 0.5 s that makes 25 steps of 0.2, 5 in total;
             // the direction's length of 3 has no effect.
             return SpeedChargerUnitAt2_Bt_C::GenerateSingleSpeedChargerUnitAt2_Bt_C(
                 0.0f, 0, 0, 5, 2, {-3, 0, 0}, 0.5f, 0.0f, true, nullptr, nullptr);
         },
         0.01f,
         false,
         -1,
         -1,
         0.01f,
         0.49f,
         {-0.2f, 0, 0},
         {-5, 0, 0}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

struct QuadCase {
    const char* name;
    float a, b, c, by;
    std::vector<float> perStepX;  // speed × 0.02 with r after each step
};

class QuadraticSpeed : public ChargerFixture, public ::testing::WithParamInterface<QuadCase> {};

TEST_P(QuadraticSpeed, shouldTakeTheSpeedOfTheGameTimeRunAfterTheStep) {
    const QuadCase& q = GetParam();
    // With a unit direction along X, the x component of the result is speed × step, which is what
    // the table holds.
    m_->AddSpeedChargerUnitBase(SpeedChargerUnitAt2_Bt_C::GenerateSingleSpeedChargerUnitAt2_Bt_C(
        0.0f, q.a, q.b, q.c, q.by, {1, 0, 0}, 10.0f, 0.0f, true, nullptr, nullptr));
    for (std::size_t i = 0; i < q.perStepX.size(); ++i) {
        bool done = false;
        // The first call comes at clock 0.01 but expects r = 0.02: r is the sum of the steps run,
        // the current one included. Taking the clock instead would give 1.11 in place of 1.24.
        EXPECT_NEAR(m_->OnUpdateMyContents(0.01f + kDt * i, kDt, done).x, q.perStepX[i], 1e-6f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, QuadraticSpeed,
                         ::testing::ValuesIn(std::vector<QuadCase>{
                             // r = 0.02, 0.04, 0.06: 100 r² + 10 r + 1 → 1.24, 1.56, 1.96.
                             {"fullQuadratic", 100, 10, 1, 1, {0.0248f, 0.0312f, 0.0392f}},
                             // The final factor scales: 2 × (50 r) → 2, 4, 6.
                             {"finalFactor", 0, 50, 0, 2, {0.04f, 0.08f, 0.12f}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the manager -------------------------------------------------------------------------------------

TEST_F(ChargerFixture, shouldNeverMoveAndDropAChargerWithoutDirectionEvenWithALock) {
    engine::GameObject* src = engine::GameObject::Create("Src");
    engine::GameObject* dst = engine::GameObject::Create("Dst");
    dst->transform()->SetPosition({0, 0, 5});
    // The lock from source to target points along +Z and could supply a direction, but the
    // charger's own zero direction decides. Following the lock would move it 5 × 0.02 = 0.1.
    auto locked = SpeedChargerUnitAt2_Bt_C::GenerateSingleSpeedChargerUnitAt2_Bt_C(
        0.0f, 0, 0, 5, 1, {0, 0, 0}, 10.0f, 0.0f, true, src->transform(), dst->transform());
    EXPECT_TRUE(locked->ExistLockDir());
    EXPECT_EQ(locked->MySetDir, engine::Vec3(0.0f));
    m_->AddSpeedChargerUnitBase(locked);
    m_->AddSpeedChargerUnitBase(Constant(0.0f, 5, {0, 0, 0}, 10, 0));
    bool done = false;
    EXPECT_EQ(m_->OnUpdateMyContents(0.5f, kDt, done), engine::Vec3(0.0f));
    EXPECT_TRUE(done);
    // Both were dropped on their first step although their length is 10 s: a charger without a
    // direction does not sit out its time.
    EXPECT_EQ(m_->kAllSpeedCharger.Count(), 0);
    // Nothing to step: not calculated.
    m_->OnUpdateMyContents(0.52f, kDt, done);
    EXPECT_FALSE(done);
}

TEST_F(ChargerFixture, shouldHomeOnAMovingTargetAndFallBackToItsDirection) {
    engine::GameObject* src = engine::GameObject::Create("Src");
    engine::GameObject* dst = engine::GameObject::Create("Dst");
    dst->transform()->SetPosition({0, 0, 5});
    // Its own direction, +X, differs from both lock directions used below, so the sign and axis of
    // each step tell which one was taken.
    m_->AddSpeedChargerUnitBase(SpeedChargerUnitAt2_Bt_C::GenerateSingleSpeedChargerUnitAt2_Bt_C(
        0.0f, 0, 0, 10, 1, {1, 0, 0}, 10.0f, 0.0f, true, src->transform(), dst->transform()));
    bool done = false;
    engine::Vec3 d = m_->OnUpdateMyContents(0.01f, kDt, done);
    EXPECT_NEAR(d.z, 0.2f, 1e-6f);
    dst->transform()->SetPosition({-3, 0, 0});
    // The heading is read again on every step. The distance fell from 5 to 3 while the step stayed
    // 0.2, so distance does not scale the speed.
    d = m_->OnUpdateMyContents(0.03f, kDt, done);
    EXPECT_NEAR(d.x, -0.2f, 1e-6f);
    EXPECT_NEAR(d.z, 0.0f, 1e-6f);
    engine::Destroy(dst);
    // Destruction takes effect at the end of a frame, so the target is gone only after this step.
    rt_.Step();
    d = m_->OnUpdateMyContents(0.05f, kDt, done);
    EXPECT_NEAR(d.x, 0.2f, 1e-6f);  // the lock is gone: its own direction
}

TEST_F(ChargerFixture, shouldRefuseTheSameChargerTwiceButTakeTheAnnouncedFlags) {
    EventManager::Call(E_GamePauseResume(true));
    auto k = Constant(0.0f, 1, {1, 0, 0}, 1, 0);
    EXPECT_EQ(m_->AddSpeedChargerUnitBase(k), k->SID());
    EXPECT_TRUE(k->Paused);
    // Cleared by hand to prove that the refused second add still writes the manager's pause state
    // into the charger.
    k->Paused = false;
    EXPECT_EQ(m_->AddSpeedChargerUnitBase(k), 0);
    EXPECT_TRUE(k->Paused);
    EXPECT_EQ(m_->kAllSpeedCharger.Count(), 1);
    // Zero is the answer for a null charger as well as for a duplicate, so callers can't tell the
    // two apart by it.
    EXPECT_EQ(m_->AddSpeedChargerUnitBase(nullptr), 0);
    EventManager::Call(E_GamePauseResume(false));
    EXPECT_FALSE(k->Paused);
    EXPECT_FALSE(m_->bCurrentPaused);
}

TEST_F(ChargerFixture, shouldRemoveAndFindChargersById) {
    auto a = Constant(0.0f, 1, {1, 0, 0}, 1, 0);
    auto b = Constant(0.0f, 1, {1, 0, 0}, 1, 0);
    m_->AddSpeedChargerUnitBase(a);
    m_->AddSpeedChargerUnitBase(b);
    EXPECT_EQ(m_->GetSpeedChargerUnitByID(b->SID()), b);
    EXPECT_TRUE(m_->RemoveSpeedChargerUnitBase(a));
    // Removing by id what was already removed by pointer returns false, as does a null pointer;
    // neither is an error.
    EXPECT_FALSE(m_->RemoveSpeedChargerUnitBase(a->SID()));
    EXPECT_FALSE(m_->RemoveSpeedChargerUnitBase(std::shared_ptr<SpeedChargerUnitBase>()));
    EXPECT_EQ(m_->GetSpeedChargerUnitByID(a->SID()), nullptr);
    m_->ClearAll();
    EXPECT_EQ(m_->kAllSpeedCharger.Count(), 0);
}

TEST_F(ChargerFixture, shouldSumChargersInTheOrderTheyWereAdded) {
    // Made small, big, minus big; added big, minus big, small. In float, (1e8 − 1e8) + 1 = 1 while
    // (1 + 1e8) − 1e8 = 0: only the order of adding gives 1, in every run.
    auto small = Constant(0.0f, 1.0f, {1, 0, 0}, 10, 0);
    auto big = Constant(0.0f, 1e8f, {1, 0, 0}, 10, 0);
    auto minusBig = Constant(0.0f, 1e8f, {-1, 0, 0}, 10, 0);
    m_->AddSpeedChargerUnitBase(big);
    m_->AddSpeedChargerUnitBase(minusBig);
    m_->AddSpeedChargerUnitBase(small);
    const auto order = *m_->kAllSpeedCharger.GetListContents(true);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], big);
    EXPECT_EQ(order[1], minusBig);
    EXPECT_EQ(order[2], small);
    bool done = false;
    // A step of 1 makes each displacement equal to its speed, so the values stay as chosen. The
    // comparison is exact because the result hangs on rounding: floats near 1e8 are 8 apart and
    // swallow an added 1.
    EXPECT_EQ(m_->OnUpdateMyContents(0.5f, 1.0f, done).x, 1.0f);
}

TEST_F(ChargerFixture, shouldStopListeningWhenDestroyed) {
    // The test holds its own shared pointer, so the charger outlives the manager and its flag can
    // still be read afterwards.
    auto k = Constant(0.0f, 1, {1, 0, 0}, 1, 0);
    m_->AddSpeedChargerUnitBase(k);
    engine::Destroy(m_->gameObject());
    rt_.Step();
    EventManager::Call(E_BulletTimeTriggered(true));
    EXPECT_FALSE(k->BulletTimeEffect);
}

// A body moved by its chargers on every physics step, as the character shell does.
class ChargedBody : public SpeedPluginsChargerManager {
protected:
    void FixedUpdate() override {
        bool done = false;
        // The manager returns a displacement with the step already multiplied in, so it is added
        // to the position as it is.
        transform()->SetPosition(transform()->Position() + OnUpdateMyContents(engine::Time::FixedTime(),
                                                                              engine::Time::FixedDeltaTime(),
                                                                              done));
    }
};

TEST_F(ChargerFixture, shouldDeliverTheFullRunThroughBulletTimeOnThePhysicsSteps) {
    auto* body = engine::GameObject::Create("Body")->AddComponent<ChargedBody>();
    const float now = engine::Time::FixedTime();
    // Speed 4 for 1 s should carry the body 4 units. The activation lies half a step after the
    // current time to keep the physics steps off the window's edges.
    body->AddSpeedChargerUnitBase(Constant(now + 0.01f, 4.0f, {0, 0, 1}, 1.0f, 0.0f));
    rt_.RunFor(0.5);  // half the run
    EventManager::Call(E_BulletTimeTriggered(true));
    rt_.RunFor(1.0);  // 1 s on the clock is 0.15 s of game time
    EventManager::Call(E_BulletTimeTriggered(false));
    // Of the 1 s run, 0.5 s and 0.15 s are used up, so 0.35 s remain and this leaves ample time.
    // Slowed steps in a window that did not stretch would end near 2 + 0.3 = 2.3.
    rt_.RunFor(1.0);
    EXPECT_EQ(body->kAllSpeedCharger.Count(), 0);
    EXPECT_NEAR(body->transform()->Position().z, 4.0f, 4.0f * kDt + 1e-4f);
}

// ---- helpers -----------------------------------------------------------------------------------------

struct TermCase {
    const char* name;
    float t;
    bool started;
    bool ended;
    float speed;
};

class TimedSpeedTerm : public ::testing::TestWithParam<TermCase> {};

TEST_P(TimedSpeedTerm, shouldRunV0PlusATInsideItsWindowOnly) {
    // The arguments are length 2, acceleration 3, initial speed 1 and start time 10. One second
    // in, the speed is 1 + 3 × 1 = 4; at the end it is 1 + 3 × 2 = 7.
    const cSpeedAddjusterUnitCaculater_AT_V0 k(2.0f, 3.0f, 1.0f, 10.0f);
    const TermCase& c = GetParam();
    EXPECT_EQ(k.Started(c.t), c.started);
    EXPECT_EQ(k.Ended(c.t), c.ended);
    EXPECT_FLOAT_EQ(k.CurrentSpeed(c.t), c.speed);
    EXPECT_NE(k.MyID(), 0);
}

// The window leaves out its start and includes its end: 10 is not yet started, 12 still runs at
// full value. Past the end, Started turns false again, so it means "running now".
INSTANTIATE_TEST_SUITE_P(Window, TimedSpeedTerm,
                         ::testing::ValuesIn(std::vector<TermCase>{
                             {"before", 9.0f, false, false, 0.0f},
                             {"atStart", 10.0f, false, false, 0.0f},
                             {"inside", 11.0f, true, false, 4.0f},
                             {"atEnd", 12.0f, true, false, 7.0f},
                             {"after", 12.5f, false, true, 0.0f},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

class Mover : public engine::Behaviour {
protected:
    void Update() override { transform()->SetPosition(transform()->Position() + engine::Vec3(0.5f, 0, 0)); }
};

TEST_F(ChargerFixture, shouldMeasureTheObjectsVelocityAfterEachFrame) {
    engine::GameObject* obj = engine::GameObject::Create("Moved");
    obj->AddComponent<Mover>();
    auto* meter = obj->AddComponent<RTSpeedCaculater>();
    rt_.Step(5);
    EXPECT_NEAR(meter->SpeedLastFrame.x, 25.0f, 1e-3f);
    // 0.5 per frame of 0.02 s is 25. The average has to include the first frame too: one frame of
    // the five measured as zero would pull it down to 20.
    EXPECT_NEAR(meter->SpeedAvag.x, 25.0f, 1e-3f);
    EXPECT_EQ(meter->TotalFrameCounts, 5.0f);
    meter->ResetThis();
    EXPECT_EQ(meter->SpeedLastFrame, engine::Vec3(0.0f));
    // The reset takes the current position as the new reference; an older one would make the next
    // frame report a jump.
    EXPECT_EQ(meter->LastFramePostion, obj->transform()->Position());
}

}  // namespace
