// The per-axis speed controllers' step: base speed, percentage units, added speeds, the final factor,
// auto-close by real time and the pause that stretches it. The steps are asked as the body asks them,
// with the fixed step and the fixed time; the fake real clock moves along with them.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/player/MainRoleSpeedControlerX.h"
#include "game/player/MainRoleSpeedControlerY.h"
#include "game/player/MainRoleSpeedControlerZ.h"
#include "game/player/RoleBodyShellBase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 0.02f;

using Unit = RoleSpeedControlerBase::cSpeedUpSubUnit;

// Most tests here call the controller's step directly, with a fixed time counted by the fixture.
// Fixed time and the fake real clock are therefore separate, and a test can move one without the
// other.
class SpeedControlerTest : public ::testing::Test {
protected:
    template <class T>
    T* Make() {
        // The object carries the controller alone, with no body, which is enough for asking it for
        // its step.
        return engine::GameObject::Create("Role")->AddComponent<T>();
    }

    // One step at the next fixed time, with real time moving as much (unless told otherwise).
    engine::Vec3 Step(RoleSpeedControlerBase* c, float realAdvance = kStep) {
        // Counted before the call, so the first step is at 0.02 and not at 0. The clock also moves
        // first, so the controller sees the real time at the end of the step.
        ++steps;
        rt.Clock().Advance(realAdvance);
        // Starts away from zero, so a controller that is closed or paused passes the zero checks
        // only if it writes the result itself.
        engine::Vec3 out{99.0f};
        c->OnFixedUpdateMyFunction(kStep, out, Now());
        return out;
    }
    // Multiplied out from the count instead of summed, so rounding errors do not pile up over the
    // long runs.
    float Now() const { return static_cast<float>(steps) * kStep; }

    engine::HeadlessRuntime rt{kStep};
    int steps = 0;
};

// ---- On a body -------------------------------------------------------------------------------------

TEST_F(SpeedControlerTest, shouldEnterEachAxisIntoItsBodyAtStartAndMoveItOnThePhysicsSteps) {
    engine::GameObject* go = nullptr;
    {
        // As content builds a role: every component is there before any is created.
        engine::Engine::DeferActivation defer;
        go = engine::GameObject::Create("Role");
        go->AddComponent<MainRoleSpeedControlerX>();
        go->AddComponent<MainRoleSpeedControlerY>();
        go->AddComponent<MainRoleSpeedControlerZ>();
        // The body is added last, yet each controller checked below already knows it: with
        // activation deferred, the lookup happens when all components are present.
        go->AddComponent<RoleBodyShellBase>();
    }
    auto* body = go->GetComponent<RoleBodyShellBase>();
    auto* x = go->GetComponent<MainRoleSpeedControlerX>();
    auto* y = go->GetComponent<MainRoleSpeedControlerY>();
    auto* z = go->GetComponent<MainRoleSpeedControlerZ>();
    EXPECT_EQ(x->kMyShellBody(), body);
    EXPECT_EQ(z->kMyShellBody(), body);
    EXPECT_EQ(body->SpeedControlerX(), nullptr);  // not started yet

    // Opened before the first step, while the body does not know the controllers yet; the opening
    // has to survive until they are entered.
    x->OpenSelfX(true, true, -1.0f, -1.0f);
    z->OpenSelfZ(true, true, -1.0f, -1.0f);
    rt.Step(5);
    EXPECT_EQ(body->SpeedControlerX(), x);
    EXPECT_EQ(body->SpeedControlerY(), y);
    EXPECT_EQ(body->SpeedControlerZ(), z);
    EXPECT_NEAR(body->LastXSpeed, -12.0f, 1e-3f);
    EXPECT_NEAR(body->LastYSpeed, 0.0f, 1e-3f);
    EXPECT_NEAR(body->LastZSpeed, 18.0f, 1e-3f);
    // 18 * 0.02 * 5 = 1.8, so the very first physics step must already move the role.
    EXPECT_NEAR(go->transform()->Position().z, 18.0f * kStep * 5, 1e-3f);
}

// ---- Speed of one step ------------------------------------------------------------------------------

struct SpeedCase {
    std::string name;
    bool forward;
    float speed;  // -1: the preset
    float finalBy;
    std::vector<float> units;  // percentage units, each 10 s long
    float expectedZPerSecond;
    friend void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }
};

class SpeedTable : public SpeedControlerTest, public ::testing::WithParamInterface<SpeedCase> {};

// The percentages are summed first, then the base speed is multiplied by one plus that sum, never
// less than zero, and by the final factor.
TEST_P(SpeedTable, shouldMoveAlongZByBaseSpeedTimesUnitsTimesFinalFactor) {
    const SpeedCase& c = GetParam();
    auto* z = Make<MainRoleSpeedControlerZ>();
    // The last -1 means no auto-close, so nothing but the case's own values affects the speed.
    z->OpenSelfZ(true, c.forward, c.speed, -1.0f);
    z->SetSpeedAddjustByFinnal(c.finalBy);
    for (float per : c.units) {
        z->AddSingleUnitOfSpeedUpSub(Unit::Generate_cSpeedUpSubUnit(per, 10.0f, 0.0f));
    }
    // Several steps with the same expected distance show that units and factor are applied afresh
    // each time and do not compound.
    for (int i = 0; i < 3; ++i) {
        const engine::Vec3 d = Step(z);
        EXPECT_FLOAT_EQ(d.x, 0.0f);
        EXPECT_FLOAT_EQ(d.y, 0.0f);
        EXPECT_NEAR(d.z, c.expectedZPerSecond * kStep, 1e-5f) << i;
    }
}

// A boost of 0.333 with a slowdown of -0.9 sums to -0.567, so 18 * 0.433 = 7.794. Two slowdowns
// sum to -1.8, which would turn the factor negative, so the role stands instead. A given speed of
// 0 is a real speed, while a negative one selects the preset.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpeedTable,
    ::testing::ValuesIn(std::vector<SpeedCase>{
        {"presetForward", true, -1.0f, 1.0f, {}, 18.0f},
        {"fever", true, -1.0f, 1.5f, {}, 27.0f},
        {"bulletTimeSlowdown", true, -1.0f, 1.0f, {-0.9f}, 1.8f},
        {"twoSlowdownsStopButNeverGoBack", true, -1.0f, 1.0f, {-0.9f, -0.9f}, 0.0f},
        {"boostDuringSlowdownAdds", true, -1.0f, 1.0f, {0.333f, -0.9f}, 18.0f * (1.0f - 0.567f)},
        {"backward", false, -1.0f, 1.0f, {}, -18.0f},
        {"givenSpeed", true, 5.0f, 1.0f, {}, 5.0f},
        {"negativeGivenIsPreset", true, -7.0f, 1.0f, {}, 18.0f},
        {"zeroGivenStands", true, 0.0f, 1.0f, {0.5f}, 0.0f},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(SpeedControlerTest, shouldNotMoveWhileClosed) {
    auto* z = Make<MainRoleSpeedControlerZ>();
    EXPECT_EQ(Step(z), engine::math::kZero);
    z->OpenSelfZ(true, true, -1.0f, -1.0f);
    EXPECT_NE(Step(z), engine::math::kZero);
    z->OpenSelfZ(false, true, -1.0f, -1.0f);
    EXPECT_EQ(Step(z), engine::math::kZero);
}

// ---- Percentage units -------------------------------------------------------------------------------

TEST_F(SpeedControlerTest, shouldSlowForTheUnitsFixedTimeAndRunAtPresetOnTheFirstStepAfter) {
    auto* z = Make<MainRoleSpeedControlerZ>();
    z->OpenSelfZ(true, true, -1.0f, -1.0f);
    const auto unit = Unit::Generate_cSpeedUpSubUnit(-0.9f, 3.0f, 0.0f);
    z->AddSingleUnitOfSpeedUpSub(unit);
    // Real time stands still: only fixed time counts for a unit.
    float slowed = 0.0f;
    // Runs 149 steps, the last at t = 2.98. The small margin keeps rounding from letting the step
    // at t = 3 into the loop.
    while (Now() + kStep < 3.0f - 1e-4f) {
        const engine::Vec3 d = Step(z, 0.0f);
        EXPECT_NEAR(d.z, 1.8f * kStep, 1e-5f) << Now();
        slowed += d.z;
    }
    EXPECT_NEAR(slowed, 1.8f * (3.0f - kStep), 1e-3f);
    Step(z, 0.0f);  // t = 3: still inside
    EXPECT_EQ(z->FindSIngleUnitOfSpeedUpSub(unit->GetMySID()), unit);
    // At t = 3.02 the unit is past its end and must be removed before the speed is worked out, or
    // this step would still be slowed.
    EXPECT_NEAR(Step(z, 0.0f).z, 18.0f * kStep, 1e-5f);
    EXPECT_EQ(z->FindSIngleUnitOfSpeedUpSub(unit->GetMySID()), nullptr);
    EXPECT_EQ(z->kExistSpeedUpSubUnits.Count(), 0);
}

TEST_F(SpeedControlerTest, shouldDropAUnitMarkedWithANegativeDurationAtTheNextStep) {
    auto* z = Make<MainRoleSpeedControlerZ>();
    z->OpenSelfZ(true, true, -1.0f, -1.0f);
    // The controller stores this same unit, not a copy, so the holder can change it later through
    // its own pointer.
    const auto boost = Unit::Generate_cSpeedUpSubUnit(1.0f, 100.0f, 0.0f);
    z->AddSingleUnitOfSpeedUpSub(boost);
    EXPECT_NEAR(Step(z).z, 36.0f * kStep, 1e-5f);
    boost->fDuration = -1.0f;  // the holder ends it early
    EXPECT_NEAR(Step(z).z, 18.0f * kStep, 1e-5f);
    EXPECT_EQ(z->kExistSpeedUpSubUnits.Count(), 0);
}

TEST_F(SpeedControlerTest, shouldStoreAUnitOnceByItsIdAndACopyUnderItsOwn) {
    auto* z = Make<MainRoleSpeedControlerZ>();
    const auto unit = Unit::Generate_cSpeedUpSubUnit(-0.5f, 10.0f, 0.0f);
    z->AddSingleUnitOfSpeedUpSub(unit);
    // The second add has the same id and the third is null; neither is stored, so the sum below is
    // -0.5 and not -1.
    z->AddSingleUnitOfSpeedUpSub(unit);
    z->AddSingleUnitOfSpeedUpSub(nullptr);
    EXPECT_EQ(z->kExistSpeedUpSubUnits.Count(), 1);
    EXPECT_FLOAT_EQ(z->UpdateSpeedUpSub(1.0f), -0.5f);

    // The copy has the same values but a fresh, non-zero id. It therefore counts as a second unit,
    // and the sum goes to -0.5 - 0.5 = -1.
    const auto copy = unit->InstanceSelf();
    EXPECT_NE(copy->GetMySID(), unit->GetMySID());
    EXPECT_NE(copy->GetMySID(), 0);
    EXPECT_FLOAT_EQ(copy->fPerAddOrSub, unit->fPerAddOrSub);
    EXPECT_FLOAT_EQ(copy->fDuration, unit->fDuration);
    EXPECT_FLOAT_EQ(copy->fEnterTime, unit->fEnterTime);
    z->AddSingleUnitOfSpeedUpSub(copy);
    EXPECT_FLOAT_EQ(z->UpdateSpeedUpSub(1.0f), -1.0f);

    z->DelSingleUnitOfSpeedUpSub(unit->GetMySID());
    z->DelSingleUnitOfSpeedUpSub(12345678);  // unknown: nothing
    EXPECT_EQ(z->FindSIngleUnitOfSpeedUpSub(unit->GetMySID()), nullptr);
    EXPECT_EQ(z->FindSIngleUnitOfSpeedUpSub(copy->GetMySID()), copy);
    z->ClearAllSpeedUpSub();
    EXPECT_FLOAT_EQ(z->UpdateSpeedUpSub(1.0f), 0.0f);
}

TEST_F(SpeedControlerTest, shouldLogAndSkipAnAbsentUnitEntry) {
    auto* z = Make<MainRoleSpeedControlerZ>();
    // Put straight into the container, because the add method ignores null.
    z->kExistSpeedUpSubUnits.AddContent(7, nullptr);
    z->AddSingleUnitOfSpeedUpSub(Unit::Generate_cSpeedUpSubUnit(0.25f, 10.0f, 0.0f));
    engine::LogCapture log(false);
    EXPECT_FLOAT_EQ(z->UpdateSpeedUpSub(1.0f), 0.25f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "!!kExistSpeedUpSubUnits"));
    // The null entry is skipped in the sum but not removed, so both entries are still there.
    EXPECT_EQ(z->kExistSpeedUpSubUnits.Count(), 2);
}

TEST(SpeedUpSubUnit, shouldNeedDeletingPastItsEndOrWithANegativeDuration) {
    struct Case {
        float duration, enter, t;
        bool del;
    };
    // A unit entered at 1 for 3 s ends at 4, and 4 itself still counts as inside. A negative
    // duration asks for deletion even before the enter time, and a zero duration is still alive at
    // its enter time. An enter time of -1 is taken as a plain time: -1 + 2 = 1, so 1.5 is past it.
    for (const Case& c : {Case{3, 1, 1, false}, Case{3, 1, 4, false}, Case{3, 1, 4.01f, true},
                          Case{-1, 1, 0.5f, true}, Case{0, 1, 1, false}, Case{2, -1, 1.5f, true}}) {
        EXPECT_EQ(Unit::Generate_cSpeedUpSubUnit(0.1f, c.duration, c.enter)->IfNeedDel(c.t), c.del)
            << c.duration << " " << c.enter << " " << c.t;
    }
}

// ---- Added speeds -------------------------------------------------------------------------------------

TEST_F(SpeedControlerTest, shouldAddV0PlusATimesElapsedInsideTheWindowAndDropItAfter) {
    auto* z = Make<MainRoleSpeedControlerZ>();
    // The arguments are duration 1, acceleration 2, starting speed 3 and start time 1.
    z->AddSinglePosAddjustment(1.0f, 2.0f, 3.0f, 1.0f);
    struct Case {
        float t, sum;
        std::size_t left;
    };
    // The start is outside the window and the end inside. At 1.5 the speed is 3 + 2 * 0.5 = 4, at
    // 2.0 it is 3 + 2 * 1 = 5. Before the start the adjuster adds nothing but is kept; once past
    // the end it is removed for good, so going back to 1.5 gives 0.
    for (const Case& c : {Case{0.5f, 0, 1}, Case{1.0f, 0, 1}, Case{1.5f, 4, 1}, Case{2.0f, 5, 1},
                          Case{2.02f, 0, 0}, Case{1.5f, 0, 0}}) {
        z->PreOnFixedUpdateMyFunction(kStep, c.t);
        EXPECT_NEAR(z->fPreCurrentSpeedCaculated(), c.sum, 1e-5f) << c.t;
        EXPECT_EQ(z->kAllSpeedCaculater.size(), c.left) << c.t;
    }
}

TEST_F(SpeedControlerTest, shouldSumLiveAdjustersIntoTheSpeedAndKeepTheirOrder) {
    auto* z = Make<MainRoleSpeedControlerZ>();
    z->OpenSelfZ(true, true, 10.0f, -1.0f);
    const std::int32_t a = z->AddSinglePosAddjustment(5.0f, 0.0f, 1.0f, 0.0f);
    const std::int32_t b = z->AddSinglePosAddjustment(0.01f, 0.0f, 100.0f, 0.0f);  // ends before the step
    const std::int32_t c = z->AddSinglePosAddjustment(5.0f, 0.0f, 2.0f, 0.0f);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    z->AddSingleUnitOfSpeedUpSub(Unit::Generate_cSpeedUpSubUnit(-0.5f, 10.0f, 0.0f));
    // The slowdown applies to the added speeds as well as the base: (10 + 1 + 2) * 0.5 = 6.5 per
    // second, or 0.13 for the step.
    EXPECT_NEAR(Step(z).z, (10.0f + 1.0f + 2.0f) * 0.5f * kStep, 1e-5f);
    ASSERT_EQ(z->kAllSpeedCaculater.size(), 2u);
    // Removing the ended adjuster from the middle must leave the other two in the order they were
    // added.
    EXPECT_EQ(z->kAllSpeedCaculater[0].MyID(), a);
    EXPECT_EQ(z->kAllSpeedCaculater[1].MyID(), c);
}

TEST_F(SpeedControlerTest, shouldNeverRunBackwardsWhenAddedSpeedsAreNegative) {
    auto* z = Make<MainRoleSpeedControlerZ>();
    z->OpenSelfZ(true, true, 5.0f, -1.0f);
    // 5 - 8 would be -3 along the forward direction; the speed stops at 0 instead. The separate
    // speed query below keeps to the same floor.
    z->AddSinglePosAddjustment(10.0f, 0.0f, -8.0f, 0.0f);
    EXPECT_FLOAT_EQ(Step(z).z, 0.0f);
    EXPECT_FLOAT_EQ(z->GetTehRealCurrentSpeedValue(0.0f), 0.0f);
}

// ---- Opening and closing ------------------------------------------------------------------------------

TEST_F(SpeedControlerTest, shouldKeepTheLastOpeningsSpeedAndDirectionWhenClosedAndTakeThePresetForMinusOne) {
    auto* x = Make<MainRoleSpeedControlerX>();
    x->OpenSelfX(true, true, -7.0f, -1.0f);  // a negative speed is the preset
    EXPECT_NEAR(Step(x).x, -12.0f * kStep, 1e-5f);
    x->OpenSelfX(true, true, 7.0f, 2.0f);
    EXPECT_NEAR(Step(x).x, -7.0f * kStep, 1e-5f);

    // When closing, the direction, speed and auto-close time passed here are ignored: the
    // opening's left, 7 and 2 s stay.
    x->OpenSelfX(false, false, 3.0f, -1.0f);
    EXPECT_FALSE(x->ControlerActivated());
    EXPECT_FLOAT_EQ(x->CurrentSpeedValue(), 7.0f);
    EXPECT_EQ(x->CurrentDir(), MainRoleSpeedControlerX::MyPreSetDirLeft);
    EXPECT_FLOAT_EQ(x->AutoCloseSelfAfterTimeLen(), 2.0f);
    EXPECT_EQ(Step(x), engine::math::kZero);

    // The kept direction and speed are enough to open the controller again exactly as it was.
    RoleSpeedControlerBase::OpenCloseSpeedControler(x, true, x->CurrentDir(), x->CurrentSpeedValue(), -1.0f);
    EXPECT_NEAR(Step(x).x, -7.0f * kStep, 1e-5f);

    x->fSpeedPreSet = 9.0f;  // the joystick's speed of this frame
    // The preset is read when the controller is opened, so the changed value counts from here on.
    // The second flag now selects right, which makes the movement positive.
    x->OpenSelfX(true, false, -1.0f, -1.0f);
    EXPECT_NEAR(Step(x).x, 9.0f * kStep, 1e-5f);

    // A null controller must be accepted; there is nothing to check beyond the call returning.
    RoleSpeedControlerBase::OpenCloseSpeedControler(nullptr, true, {1, 0, 0}, 1.0f, -1.0f);
}

TEST_F(SpeedControlerTest, shouldShutAndForgetTheWorkTimes) {
    auto* z = Make<MainRoleSpeedControlerZ>();
    z->OpenSelfZ(true, true, -1.0f, 5.0f);
    Step(z);
    EXPECT_GE(z->StartWorkTime(), 0.0f);
    // Goes further than closing through OpenSelfZ with false: the auto-close time and the start of
    // work are both put back to -1, which means not set.
    z->OnShutSpeeder();
    EXPECT_FALSE(z->ControlerActivated());
    EXPECT_FLOAT_EQ(z->AutoCloseSelfAfterTimeLen(), -1.0f);
    EXPECT_FLOAT_EQ(z->StartWorkTime(), -1.0f);
}

TEST_F(SpeedControlerTest, shouldCloseAfterItsAutoCloseTimeOfRealTimeNotFixedTime) {
    auto* z = Make<MainRoleSpeedControlerZ>();
    z->OpenSelfZ(true, true, -1.0f, 0.5f);
    // The first step after opening notes the real time as the start of work; the 0.5 s are counted
    // from there.
    EXPECT_GT(Step(z, 0.0f).z, 0.0f);
    const float started = z->StartWorkTime();
    // A slowed game: many fixed steps, little real time.
    for (int i = 0; i < 100; ++i) {
        // Fractions of 256 add up without rounding: 100 / 256 = 0.390625, and the 0.109375 below
        // brings it to exactly 0.5. Fixed time has gone past 2 s by then, so a close counted in
        // fixed time would have come long before.
        EXPECT_GT(Step(z, 1.0f / 256.0f).z, 0.0f) << i;
    }
    EXPECT_FLOAT_EQ(z->StartWorkTime(), started);
    EXPECT_GT(Step(z, 0.109375f).z, 0.0f);  // 0.5 s exactly: not past it
    // The step that notices the time has run out closes the controller and already moves nothing.
    EXPECT_EQ(Step(z, 0.01f), engine::math::kZero);
    EXPECT_FALSE(z->ControlerActivated());
    EXPECT_FLOAT_EQ(z->AutoCloseSelfAfterTimeLen(), -1.0f);
    EXPECT_FLOAT_EQ(z->StartWorkTime(), -1.0f);
    EXPECT_EQ(Step(z), engine::math::kZero);
}

TEST_F(SpeedControlerTest, shouldHoldWhilePausedAndStretchTheAutoCloseByEachStep) {
    auto* z = Make<MainRoleSpeedControlerZ>();
    z->OpenSelfZ(true, true, -1.0f, 0.5f);
    Step(z, 0.0f);  // work begins
    z->SetPaused(true);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Step(z, kStep), engine::math::kZero);
    }
    // Ten paused steps move the limit from 0.5 to 0.7 s. Real time then reaches 0.65 and still
    // runs, which it would not without the stretch, and at 0.75 the controller closes.
    EXPECT_NEAR(z->AutoCloseSelfAfterTimeLen(), 0.5f + 10 * kStep, 1e-5f);
    EXPECT_TRUE(z->ControlerActivated());
    z->SetPaused(false);
    // 0.2 s of real time went by paused, and the close moved 0.2 s later with it.
    EXPECT_GT(Step(z, 0.45f).z, 0.0f);
    EXPECT_EQ(Step(z, 0.1f), engine::math::kZero);
    EXPECT_FALSE(z->ControlerActivated());

    // Without an auto-close time the pause stretches nothing.
    z->OpenSelfZ(true, true, -1.0f, -1.0f);
    z->SetPaused(true);
    Step(z);
    // -1 stands for no auto-close, so adding steps to it would spoil the marker.
    EXPECT_FLOAT_EQ(z->AutoCloseSelfAfterTimeLen(), -1.0f);
}

// ---- The vertical kind ---------------------------------------------------------------------------------

TEST_F(SpeedControlerTest, shouldRunYExactlyWhileAnAdjusterRunsWhateverOpenedIt) {
    auto* y = Make<MainRoleSpeedControlerY>();
    // Opened by hand at speed 0 and with no adjuster running, the controller switches itself off
    // at its next step.
    y->OpenSelfY(true, true, 0.0f, -1.0f);
    EXPECT_EQ(Step(y), engine::math::kZero);
    EXPECT_FALSE(y->ControlerActivated());

    // Fixed time is 0 in a fresh run: the adjuster runs over (0.1, 0.2].
    y->AddSingleYposAddjustment(0.1f, 0.1f, 0.0f, 10.0f);
    struct Case {
        float t;
        bool on;
        float dy;
    };
    // Nothing opens or closes the controller between these calls; it follows the adjuster's window
    // alone. At 0.1, the start itself, it is still off, and at 0.2 it still runs.
    for (const Case& c : {Case{0.06f, false, 0}, Case{0.1f, false, 0}, Case{0.14f, true, 10 * kStep},
                          Case{0.2f, true, 10 * kStep}, Case{0.22f, false, 0}}) {
        engine::Vec3 out;
        y->OnFixedUpdateMyFunction(kStep, out, c.t);
        EXPECT_EQ(y->ControlerActivated(), c.on) << c.t;
        EXPECT_NEAR(out.y, c.dy, 1e-5f) << c.t;
    }
}

TEST_F(SpeedControlerTest, shouldStartAnUndelayedYAdjusterAHairBeforeNow) {
    auto* y = Make<MainRoleSpeedControlerY>();
    y->OpenSelfY(true, false, -1.0f, -1.0f);
    EXPECT_FLOAT_EQ(y->CurrentSpeedValue(), 20.0f);
    y->AddSingleYposAddjustment(1.0f, 0.0f, 0.0f, 5.0f);
    ASSERT_EQ(y->kAllSpeedCaculater.size(), 1u);
    // The start of a window is excluded, so an adjuster starting at exactly 0 would miss a step at
    // time 0. Starting 0.001 earlier lets it count at once.
    EXPECT_NEAR(y->kAllSpeedCaculater[0].fStartTime, -0.001f, 1e-6f);
    engine::Vec3 out;
    y->OnFixedUpdateMyFunction(kStep, out, 0.0f);
    EXPECT_TRUE(y->ControlerActivated());
    // The preset 20 and the added 5 both go along the opened direction, here down: -25 * 0.02 =
    // -0.5.
    EXPECT_NEAR(out.y, -(20.0f + 5.0f) * kStep, 1e-5f);
}

}  // namespace
