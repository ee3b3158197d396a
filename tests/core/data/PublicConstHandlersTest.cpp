/*
 * Fires tuning events on the event bus and checks that a live PublicConst takes over their values.
 * The fixture creates the component and runs one frame before a test begins. A table supplies, for
 * an event, a function that fires it, one that reads the affected fields and the values expected.
 * The other tests cover the instance pointer, the removal of handlers, the ratios of the current
 * screen and the defaults.
 */
#include "core/data/PublicConst.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace EventDefine;

class PublicConstOnBus : public ::testing::Test {
protected:
    void SetUp() override {
        object_ = engine::GameObject::Create("PublicConst");
        k_ = object_->AddComponent<PublicConst>();
        // An event sent before the component has registered its handlers would reach nobody, so a
        // frame runs first.
        rt_.Step();
    }
    engine::HeadlessRuntime rt_;
    engine::GameObject* object_ = nullptr;
    PublicConst* k_ = nullptr;
};

// The events have different types, so firing and reading are wrapped in functions and one test
// body can serve them all. Reading the fields in payload order lets a single vector comparison
// reveal swapped values.
struct TuningCase {
    const char* name;
    std::function<void()> fire;
    std::function<std::vector<float>(const PublicConst&)> read;
    std::vector<float> expected;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one from PublicConstOnBus.
class PublicConstTuning : public PublicConstOnBus, public ::testing::WithParamInterface<TuningCase> {};

TEST_P(PublicConstTuning, shouldTakeTheFiredValuesInOrder) {
    const TuningCase& c = GetParam();
    c.fire();
    // Exact comparison works because the values are stored without arithmetic, from the same float
    // literals as the expected ones.
    EXPECT_EQ(c.read(*k_), c.expected);
}

// Turns a flag into 1 or 0 so that it fits in the float vector beside the other values.
float F(bool b) {
    return b ? 1.0f : 0.0f;
}

// The name of a row becomes part of the test name, so it must be unique within the table and hold
// no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Payloads, PublicConstTuning,
    ::testing::ValuesIn(std::vector<TuningCase>{
        {"joystickThresholds",
         [] { EventManager::Call(E_MainPlayerXJoyAddjustment(-0.1f, 0.2f)); },
         [](const PublicConst& k) {
             return std::vector<float>{k.cfMoveXStartLeft, k.cfMoveXStartRight};
         },
         {-0.1f, 0.2f}},
        {"slashValues",
         [] {
             EventManager::Call(E_SlashScreenParemeterAddjustment(0.2f, 0.05f, 180.0f, 0.25f, 140.0f, 12.0f));
         },
         [](const PublicConst& k) {
             return std::vector<float>{k.cfSlashHoldTimeLenMax,
                                       k.cfSlashHoldTimeLenMin,
                                       k.cfSlashAbsDistancePixMin,
                                       k.cfHoldSlashCountTimeSingleDrag,
                                       k.cfSlashAbsDistancePixMinForHoldScreenCheck,
                                       k.cfSlashAbsAngleForHoldSlash};
         },
         {0.2f, 0.05f, 180.0f, 0.25f, 140.0f, 12.0f}},
        {"clickHold",
         [] { EventManager::Call(E_ClickHoldParamterAdjustEvent(0.9f, 0.02f, 6.0f)); },
         [](const PublicConst& k) {
             return std::vector<float>{k.fClickHoldTimeLenMax, k.fClickHoldTimeLenMin,
                                       k.fAbsClickDistanceMax};
         },
         {0.9f, 0.02f, 6.0f}},
        {"stepOffJumpCurve",
         [] { EventManager::Call(MainPlayerEmptyJumpParChanged(-30.0f, 21.0f, 4.0f, 0.7f)); },
         [](const PublicConst& k) {
             return std::vector<float>{k.cfA_StepEmptyJump, k.cfB_StepEmptyJump, k.cfC_StepEmptyJump,
                                       k.cf_StepEmptyJumpTimeLen};
         },
         {-30.0f, 21.0f, 4.0f, 0.7f}},
        {"slashRollCurve",
         [] { EventManager::Call(MainPlayerSlashMoveParChanged(1.0f, 22.0f, 0.5f, 0.3f)); },
         [](const PublicConst& k) {
             return std::vector<float>{k.cfA_SlashRoll, k.cfB_SlashRoll, k.cfC_SlashRoll, k.cf_SlashTimeLen};
         },
         {1.0f, 22.0f, 0.5f, 0.3f}},
        {"dynamicJoystick",
         [] { EventManager::Call(E_JoyDynamicalSpeedDebug(false, 1.0f, 30.0f, 3.0f, true, 650.0f)); },
         [](const PublicConst& k) {
             // The flags are the first and fifth values of the payload, so false and true are
             // expected as 0 and 1 in those places.
             return std::vector<float>{F(k.bJoyUseDynamicalSpeedRule), k.fJoySpeedControler_A,
                                       k.fJoySpeedControler_B,         k.fJoySpeedControler_C,
                                       F(k.bUseJoyControlerMask),      k.fUseDynamicJoyWidth};
         },
         {0.0f, 1.0f, 30.0f, 3.0f, 1.0f, 650.0f}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PublicConstOnBus, shouldBeTheInstanceUntilDestroyedAndThenHearNothing) {
    EXPECT_EQ(PublicConst::kInstance, k_);
    engine::Destroy(object_);
    rt_.Step();
    EXPECT_EQ(PublicConst::kInstance, nullptr);
    // The handlers have to go with the object, or the next event would call into a destroyed
    // component.
    EXPECT_EQ(EventManager::ListenerCount<E_MainPlayerXJoyAddjustment>(), 0u);
    EXPECT_EQ(EventManager::ListenerCount<E_JoyDynamicalSpeedDebug>(), 0u);
}

TEST_F(PublicConstOnBus, shouldReadTheRatiosOfTheCurrentScreen) {
    engine::Screen::SetResolution(1080, 2340);
    // 1080/2340 is 0.4615 and the design aspect 9/16 is 0.5625, which gives 0.8205. The second
    // ratio is the inverse, 1.2188.
    EXPECT_NEAR(k_->CurrentWHDivBaseWH(), 0.8205f, 1e-4f);
    EXPECT_NEAR(k_->CurrentHWDivBaseHW(), 1.2188f, 1e-4f);
    // The 0.0001 in the numerator moves the quotient by less than 1e-7, well inside the tolerance.
    EXPECT_NEAR(PublicConst::CurrentScreenWidthDivHeight(), 1080.0001f / 2340.0f, 1e-6f);
    EXPECT_NEAR(PublicConst::CurrentScreenHeightDivWidth(), 2340.0001f / 1080.0f, 1e-6f);
}

// Reads the values after start-up, so a start-up step that altered a default would show here too.
TEST_F(PublicConstOnBus, shouldStartWithTheDefaultTuningValues) {
    EXPECT_EQ(k_->ciGameCurrentVerison, 2031);
    EXPECT_FLOAT_EQ(k_->cfBulletTimeBaseDltBy, 0.15f);
    EXPECT_FLOAT_EQ(k_->fClickHoldTimeLenMax, 0.7f);
    EXPECT_FLOAT_EQ(k_->cfMoveXStartLeft, -0.05f);
    EXPECT_TRUE(k_->bJoyUseDynamicalSpeedRule);
    EXPECT_FALSE(k_->bUseJoyControlerMask);
    EXPECT_FLOAT_EQ(k_->fUseDynamicJoyWidth, 700.0f);
    EXPECT_FLOAT_EQ(k_->fCameraFOV, 40.0f);
    EXPECT_EQ(k_->kUIWidthHeightBaseSize, engine::Vec2(9.0f, 16.0f));
}

}  // namespace
