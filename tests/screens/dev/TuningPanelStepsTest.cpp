// The tuning panels' steps on their own: the limits each number is kept in and what each step
// announces, on a bare runtime with the authored tuning values.
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "screens/dev/UIAimingRangeDisplayAdjust.h"
#include "screens/dev/UICameraParamAdjustment.h"
#include "screens/dev/UIClickHoldParaterAdjust.h"
#include "screens/dev/UIJoystickParamAdjust.h"
#include "screens/dev/UIMainRoleBulletParameterAdjust.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace EventDefine;

// Puts a panel's field next to or beyond its limit, calls the step method with the number of a
// row, and checks both the field and the event that the step announces. Make attaches the panel to
// a fresh object, and the tests collect announcements through listeners that write to local
// vectors. Those vectors die with the test body, so each listener's id goes into ids_ and TearDown
// removes it before another test can announce anything.
class TuningSteps : public ::testing::Test {
protected:
    template <class T>
    T* Make() {
        return engine::GameObject::Create("Panel")->AddComponent<T>();
    }
    void TearDown() override {
        for (std::uint64_t id : ids_) {
            EventManager::Remove(id);
        }
    }

    // No test here steps the runtime, so every change comes from the direct calls and none from a
    // frame update.
    engine::HeadlessRuntime rt_{1.0 / 60.0};
    std::vector<std::uint64_t> ids_;
};

TEST_F(TuningSteps, shouldKeepTheClickHoldTimesPositiveAndTheMaximumAboveTheMinimum) {
    auto* panel = Make<UIClickHoldParaterAdjust>();
    std::vector<E_ClickHoldParamterAdjustEvent> seen;
    ids_.push_back(EventManager::Register<E_ClickHoldParamterAdjustEvent>(
        [&seen](E_ClickHoldParamterAdjustEvent e) { seen.push_back(e); }));
    // Starts below the floor: the cut must lift 0.004 to 0.005 instead of lowering it further.
    panel->fClickHoldTimeLenMin = 0.004f;
    panel->ValueCut(2);
    EXPECT_FLOAT_EQ(panel->fClickHoldTimeLenMin, 0.005f);
    // Here the other field is the limit: the minimum was left at 0.005 above, so cutting the
    // maximum from 0.006 ends there. The two may be equal.
    panel->fClickHoldTimeLenMax = 0.006f;
    panel->ValueCut(1);
    EXPECT_FLOAT_EQ(panel->fClickHoldTimeLenMax, 0.005f);
    panel->fAbsClickDistanceMax = 0.5f;
    panel->ValueCut(3);
    EXPECT_FLOAT_EQ(panel->fAbsClickDistanceMax, 1.0f);
    // Each step announces once, even when its value was clamped, and the event carries all the
    // values, so the last one still shows the minimum set by the first step.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen.back().fAbsClickDistanceMax, 1.0f);
    EXPECT_FLOAT_EQ(seen.back().fClickHoldTimeLenMin, 0.005f);
}

TEST_F(TuningSteps, shouldStopTheSlashHoldMinimumAtTheMaximumAndTheMaximumAtTheMinimum) {
    auto* panel = Make<UIJoystickParamAdjust>();
    std::vector<E_SlashScreenParemeterAddjustment> seen;
    ids_.push_back(EventManager::Register<E_SlashScreenParemeterAddjustment>(
        [&seen](E_SlashScreenParemeterAddjustment e) { seen.push_back(e); }));
    panel->fSlashHoldTimeLenMax = 0.1f;
    // Less than one step under the maximum of 0.1, so an unclamped step would overshoot it.
    panel->fSlashHoldTimeLenMin = 0.0995f;
    panel->ValueAdd_Handle(4);
    EXPECT_FLOAT_EQ(panel->fSlashHoldTimeLenMin, 0.1f);
    // Moves the minimum down to make room; the maximum, still 0.1, then stops at 0.095 when it is
    // cut.
    panel->fSlashHoldTimeLenMin = 0.095f;
    panel->ValueCut_Handle(3);
    EXPECT_FLOAT_EQ(panel->fSlashHoldTimeLenMax, 0.095f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen.back().fSlashHoldTimeLenMax, 0.095f);
}

TEST_F(TuningSteps, shouldNeverNarrowTheJoystickBelowItsLeastWidth) {
    auto* panel = Make<UIJoystickParamAdjust>();
    std::vector<float> widths;
    ids_.push_back(EventManager::Register<E_JoyDynamicalSpeedDebug>(
        [&widths](E_JoyDynamicalSpeedDebug e) { widths.push_back(e.fWidth); }));
    panel->fUseDynamicJoyWidth = 7.0f;
    panel->Dynamacial_JoyWidth(0);
    panel->Dynamacial_JoyWidth(0);
    // One cut from 7 already ends at the least width of 5. The second changes nothing and is still
    // announced with the clamped width.
    EXPECT_EQ(widths, (std::vector<float>{5.0f, 5.0f}));
}

TEST_F(TuningSteps, shouldKeepTheBulletCountAtLeastOneAndTheShotSpeedAtLeastATenth) {
    auto* panel = Make<UIMainRoleBulletParameterAdjust>();
    panel->bulletCreateNum = 1;
    // A plain cut would leave a count of 0.
    panel->ValueCut(2);
    EXPECT_EQ(panel->bulletCreateNum, 1);
    panel->bulletShootSpeed = 0.102f;
    panel->ValueCut(0);
    EXPECT_FLOAT_EQ(panel->bulletShootSpeed, 0.1f);
    panel->bulletHurtMax = 30.0f;
    panel->bulletHurtMin = 25.0f;
    // The step from 25 reaches or passes the maximum of 30, so the result is the maximum itself.
    panel->ValueAdd(4);
    EXPECT_FLOAT_EQ(panel->bulletHurtMin, 30.0f) << "never above the maximum";
}

TEST_F(TuningSteps, shouldCapTheAimOffsetAtZeroAndChangeNothingWhileTheRangeIsHidden) {
    auto* panel = Make<UIAimingRangeDisplayAdjust>();
    std::vector<float> offsets;
    ids_.push_back(
        EventManager::Register<E_MainRoleAimScallAdjustEvent>([&offsets](E_MainRoleAimScallAdjustEvent e) {
            offsets.push_back(e.fZDltForAimCheckAdd2PlayerPostion);
        }));
    panel->fZDltForAimCheckAdd2PlayerPostion = -0.5f;
    panel->ValueAdd(4);
    EXPECT_TRUE(offsets.empty()) << "hidden: no change, no announcement";
    EXPECT_FLOAT_EQ(panel->fZDltForAimCheckAdd2PlayerPostion, -0.5f);

    // Opening the range announces the current offset, which is the first -0.5 in the list below.
    panel->OpenAimingRange(true);
    panel->ValueAdd(4);
    panel->ValueAdd(4);
    panel->ValueCut(4);
    panel->ValueCut(4);
    // After the opening: -0.5 plus 1 is capped at 0, the next add stays at 0, and the two cuts
    // give -1 and -2. Only the upper side is limited here.
    EXPECT_EQ(offsets, (std::vector<float>{-0.5f, 0.0f, 0.0f, -1.0f, -2.0f}));
}

TEST_F(TuningSteps, shouldKeepTheFieldOfViewWithinOneAndHundredSeventyNineAndTheDistancePositive) {
    auto* panel = Make<UICameraParamAdjustment>();
    std::vector<E_CameraAdjustment> seen;
    ids_.push_back(
        EventManager::Register<E_CameraAdjustment>([&seen](E_CameraAdjustment e) { seen.push_back(e); }));
    panel->fov = 179.0f;
    panel->ValueAdd(3);
    // Already at the top, so the add leaves 179; the step is announced all the same and fills
    // seen[0].
    EXPECT_FLOAT_EQ(panel->fov, 179.0f);
    panel->fov = 1.5f;
    panel->ValueCut(3);
    EXPECT_FLOAT_EQ(panel->fov, 1.0f);
    panel->distance = 0.15f;
    panel->ValueCut(1);
    EXPECT_FLOAT_EQ(panel->distance, 0.1f);
    ASSERT_EQ(seen.size(), 3u);
    // The events are in call order: index 1 is the cut of the field of view from 1.5, index 2 the
    // cut of the distance from 0.15.
    EXPECT_FLOAT_EQ(seen[1].fov, 1.0f);
    EXPECT_FLOAT_EQ(seen[2].distance, 0.1f);
}

}  // namespace
