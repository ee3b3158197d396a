/*
 * Checks animator controllers from JSON text to running state. A table of bad numbers goes through
 * the reader, and each must be logged with its file and path while the controller still loads with
 * a replacement value. Other tests put an animator on a parsed controller and step it 0.3 s at a
 * time, counting clip events to see that tiny clips and runaway speeds stay bounded. The last
 * group writes controller files under a temporary assets root and loads them by resource path, to
 * show that results are shared within one engine and read afresh in the next.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerCache.h"
#include "engine/content/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

using engine::AnimatorController;

// A number the controller's reader must refuse (or raise), and what it keeps instead.
struct NumberCase {
    // Becomes part of the test's name once its '-' characters are removed, so names must still
    // differ after that: "ClipLengthOf1e-30" turns into "ClipLengthOf1e30", which stays apart from
    // "ClipLengthOf1e300".
    const char* name;
    const char* doc;
    const char* path;  // JSON path named in the error
    // Fetches the one value under test as a float, so that int and float fields fit the same
    // table; int cases convert explicitly.
    std::function<float(const AnimatorController&)> read;
    // Compared exactly, without a tolerance.
    float kept;
};

// Gives a reference into the controller, which must outlive its use. Every document in the table
// has a first layer with a first state, so the indexing needs no check.
const auto& StateOf(const AnimatorController& c) {
    return c.Layers()[0].states[0];
}

// The replacement depends on the field and on how the number fails. Event arguments, event times,
// parameter defaults, thresholds and transition durations fall back to 0, state speed and layer
// weight to 1. A clip length of 0 or 1e-30 is raised to the minimum, but -2 or 1e300 gives 1. The
// int cases sit just past the range (2147483648 is one more than the largest int), far past it, or
// hold a fraction. A threshold of 1e10 would fit a float, yet is refused for Equals on an Int
// parameter.
const NumberCase kNumbers[] = {
    {"IntEventArgumentOf1e300",
     R"({"layers": [{"states": [{"name": "A", "events": [{"time": 0.5, "function": "F", "int": 1e300}]}]}]})",
     "/layers/0/states/0/events/0/int",
     [](const AnimatorController& c) { return float(StateOf(c).events[0].message.intParameter); }, 0},
    {"IntEventArgumentPastInt",
     R"({"layers": [{"states": [{"name": "A", "events": [{"function": "F", "int": 2147483648}]}]}]})",
     "/layers/0/states/0/events/0/int",
     [](const AnimatorController& c) { return float(StateOf(c).events[0].message.intParameter); }, 0},
    {"FractionForAnIntEventArgument",
     R"({"layers": [{"states": [{"name": "A", "events": [{"function": "F", "int": 1.5}]}]}]})",
     "/layers/0/states/0/events/0/int",
     [](const AnimatorController& c) { return float(StateOf(c).events[0].message.intParameter); }, 0},
    {"FloatEventArgumentOf1e300",
     R"({"layers": [{"states": [{"name": "A", "events": [{"function": "F", "float": 1e300}]}]}]})",
     "/layers/0/states/0/events/0/float",
     [](const AnimatorController& c) { return StateOf(c).events[0].message.floatParameter; }, 0},
    {"EventTimeOf1e300",
     R"({"layers": [{"states": [{"name": "A", "events": [{"function": "F", "time": 1e300}]}]}]})",
     "/layers/0/states/0/events/0/time",
     [](const AnimatorController& c) { return StateOf(c).events[0].time; }, 0},
    {"IntDefaultOf3e9",
     R"({"parameters": [{"name": "N", "type": "Int", "default": 3e9}], "layers": [{"states": [{}]}]})",
     "/parameters/0/default", [](const AnimatorController& c) { return float(c.Parameters()[0].defaultInt); },
     0},
    {"IntDefaultPastInt",
     R"({"parameters": [{"name": "N", "type": "Int", "default": -3000000000}], "layers": [{"states": [{}]}]})",
     "/parameters/0/default", [](const AnimatorController& c) { return float(c.Parameters()[0].defaultInt); },
     0},
    {"FloatDefaultOf1e300",
     R"({"parameters": [{"name": "F", "type": "Float", "default": 1e300}], "layers": [{"states": [{}]}]})",
     "/parameters/0/default", [](const AnimatorController& c) { return c.Parameters()[0].defaultValue; }, 0},
    {"EqualsThresholdOf1e10",
     R"({"parameters": [{"name": "N", "type": "Int"}], "layers": [{"states": [{"name": "A", "transitions": [
         {"to": "A", "conditions": [{"parameter": "N", "mode": "Equals", "threshold": 1e10}]}]}]}]})",
     "/layers/0/states/0/transitions/0/conditions/0/threshold",
     [](const AnimatorController& c) { return StateOf(c).transitions[0].conditions[0].threshold; }, 0},
    {"GreaterThresholdOf1e300",
     R"({"parameters": [{"name": "F"}], "layers": [{"states": [{"name": "A", "transitions": [
         {"to": "A", "conditions": [{"parameter": "F", "mode": "Greater", "threshold": 1e300}]}]}]}]})",
     "/layers/0/states/0/transitions/0/conditions/0/threshold",
     [](const AnimatorController& c) { return StateOf(c).transitions[0].conditions[0].threshold; }, 0},
    {"TransitionDurationOf1e300",
     R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "hasExitTime": true, "duration": 1e300}]}]}]})",
     "/layers/0/states/0/transitions/0/duration",
     [](const AnimatorController& c) { return StateOf(c).transitions[0].duration; }, 0},
    {"ClipLengthOf1e-30", R"({"layers": [{"states": [{"name": "A", "length": 1e-30}]}]})",
     "/layers/0/states/0/length", [](const AnimatorController& c) { return StateOf(c).length; },
     engine::kMinClipLength},
    {"ClipLengthOf0", R"({"layers": [{"states": [{"name": "A", "length": 0}]}]})",
     "/layers/0/states/0/length", [](const AnimatorController& c) { return StateOf(c).length; },
     engine::kMinClipLength},
    {"ClipLengthOf1e300", R"({"layers": [{"states": [{"name": "A", "length": 1e300}]}]})",
     "/layers/0/states/0/length", [](const AnimatorController& c) { return StateOf(c).length; }, 1},
    {"NegativeClipLength", R"({"layers": [{"states": [{"name": "A", "length": -2}]}]})",
     "/layers/0/states/0/length", [](const AnimatorController& c) { return StateOf(c).length; }, 1},
    {"BlendMotionLengthOf1e-9",
     R"({"layers": [{"states": [{"name": "A", "blend": {"parameter": "F", "motions": [{"length": 1e-9}]}}]}]})",
     "/layers/0/states/0/blend/motions/0/length",
     [](const AnimatorController& c) { return StateOf(c).blend[0].length; }, engine::kMinClipLength},
    {"StateSpeedOf1e300", R"({"layers": [{"states": [{"name": "A", "speed": 1e300}]}]})",
     "/layers/0/states/0/speed", [](const AnimatorController& c) { return StateOf(c).speed; }, 1},
    {"LayerWeightOf1e300", R"({"layers": [{"weight": 1e300, "states": [{"name": "A"}]}]})",
     "/layers/0/weight", [](const AnimatorController& c) { return c.Layers()[0].defaultWeight; }, 1},
};

class ControllerNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ControllerNumberTest, shouldRefuseANumberItsTypeCannotHoldNamingFileAndPath) {
    const NumberCase& c = GetParam();
    // Has to exist before the document is read, since the errors are logged while FromJson runs.
    engine::LogCapture log(false);
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(c.doc), "Fuzz", "fuzz.json");
    // One bad number must not cost the whole controller, and the value read below needs it.
    ASSERT_TRUE(controller);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("fuzz.json: ")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string(" at ") + c.path)) << c.path;
    EXPECT_EQ(c.read(*controller), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Controllers, ControllerNumberTest, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names.
                             std::erase(name, '-');
                             return name;
                         });

// An animator on a controller built from a document, counting the "Tick" events it receives.
class ControllerRunTest : public ::testing::Test {
protected:
    void Run(const char* doc) {
        controller_ = AnimatorController::FromJson(nlohmann::json::parse(doc), "Run", "run.json");
        auto* go = engine::GameObject::Create("Runner");
        // A local struct cannot reach the fixture's members by itself, so it counts through a
        // pointer. It sits on the same object as the animator, where the clip events arrive.
        struct Counter : engine::Behaviour {
            int* ticks = nullptr;
            void Awake() override {
                engine::Messages::Register(this, "Tick", [this](const engine::Message&) { ++*ticks; });
            }
        };
        auto* counter = go->AddComponent<Counter>();
        // Set after the component is added. The handler reads the pointer only when a "Tick"
        // arrives, so it is enough to set it before the first step.
        counter->ticks = &ticks_;
        animator_ = go->AddComponent<engine::Animator>();
        animator_->SetController(controller_);
    }
    engine::HeadlessRuntime rt_{0.3};
    std::shared_ptr<AnimatorController> controller_;
    engine::Animator* animator_ = nullptr;
    int ticks_ = 0;
};

TEST_F(ControllerRunTest, shouldBoundTheLoopsOfATinyLoopingClipInOneStep) {
    engine::LogCapture log(false);
    Run(R"({"layers": [{"states": [{"name": "A", "loop": true, "length": 1e-9,
                                     "events": [{"time": 0.5, "function": "Tick"}]}]}]})");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "run.json: clip length"));
    // 0.3 s over a clip raised to 1 ms: 300 loops, of which the last (maybe not yet at its event) count.
    const int bound = engine::Animator::kMaxLoopsPerStep;
    rt_.Step();
    EXPECT_LE(ticks_, bound);
    EXPECT_GE(ticks_, bound - 1);
    // The count runs on over both steps, so the slack of one unfinished loop per step doubles as
    // well: 2 * bound - 2 at the least.
    rt_.Step();
    EXPECT_LE(ticks_, 2 * bound);
    EXPECT_GE(ticks_, 2 * bound - 2);
}

// 0.3 s over a 0.01 s clip makes 30 loops with one event each. This relies on kMaxLoopsPerStep
// being no lower than 30.
TEST_F(ControllerRunTest, shouldFireEveryLoopOfAShortClipBelowTheBound) {
    Run(R"({"layers": [{"states": [{"name": "A", "loop": true, "length": 0.01,
                                     "events": [{"time": 0.5, "function": "Tick"}]}]}]})");
    rt_.Step();
    EXPECT_EQ(ticks_, 30);
}

TEST_F(ControllerRunTest, shouldHoldAClipWhoseSpeedRunsAway) {
    Run(R"({"parameters": [{"name": "S", "default": 1}],
            "layers": [{"states": [{"name": "A", "loop": true, "speedParameter": "S",
                                    "events": [{"time": 0.5, "function": "Tick"}]}]}]})");
    rt_.Step();
    const float before = animator_->GetCurrentAnimatorStateInfo().normalizedTime;
    // An infinite speed must leave the clip exactly where it was, hence the comparison without a
    // tolerance.
    animator_->SetFloat("S", std::numeric_limits<float>::infinity());
    rt_.Step();
    EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().normalizedTime, before);
    // This speed is finite, but one step would cover 0.3 x 1e30 = 3e29 loops. The time has to stay
    // finite and each of the three steps has to keep to the loop bound; the limit below leaves one
    // tick to spare.
    animator_->SetFloat("S", 1e30f);
    rt_.Step(3);
    EXPECT_TRUE(std::isfinite(animator_->GetCurrentAnimatorStateInfo().normalizedTime));
    EXPECT_LE(ticks_, 1 + 3 * engine::Animator::kMaxLoopsPerStep);
}

TEST_F(ControllerRunTest, shouldKeepIntDefaultsExactAndCompareThresholdsPastIntRange) {
    // 16777217 is 2^24 + 1, the first positive int a float cannot hold: it would come back as
    // 16777216. The largest int would round up to 2147483648. The transition to B asks for Odd to
    // equal 0, which does not hold, so A stays current until the condition is replaced below.
    Run(R"({"parameters": [{"name": "Max", "type": "Int", "default": 2147483647},
                           {"name": "Odd", "type": "Int", "default": 16777217}],
            "layers": [{"states": [
              {"name": "A", "loop": true, "transitions": [
                {"to": "B", "conditions": [{"parameter": "Odd", "mode": "Equals", "threshold": 0}]}]},
              {"name": "B", "loop": true}]}]})");
    EXPECT_EQ(animator_->GetInteger("Max"), 2147483647);
    EXPECT_EQ(animator_->GetInteger("Odd"), 16777217) << "an int default does not go through a float";

    // A controller built in code is not checked: Equals against a threshold no int reaches never holds.
    controller_->layers_[0].states[0].transitions[0].conditions[0] = {"Max", engine::ConditionMode::Equals,
                                                                      1e10f};
    rt_.Step(2);
    EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "A");
    // With the same threshold NotEqual holds for any int, so a single step moves on to B.
    controller_->layers_[0].states[0].transitions[0].conditions[0].mode = engine::ConditionMode::NotEqual;
    rt_.Step();
    EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "B");
}

// Controllers loaded from files belong to the engine that loaded them.
class ControllerCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the tests of this fixture in separate directories, and removing
        // the directory first clears whatever an earlier run left under the same name.
        root_ = std::filesystem::temp_directory_path() /
                ("sb_controllers_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Resources" / "Controllers");
        assets_ = std::make_unique<engine::ScopedAssetsRoot>(root_);
    }
    void TearDown() override {
        // The scoped root ends before the directory it was given is deleted.
        assets_.reset();
        std::filesystem::remove_all(root_);
    }
    void Write(const char* state) {
        // Replaces any earlier content. The temporary stream closes at the end of the statement,
        // so the file is complete when a following Load reads it. The state name goes in unescaped
        // and must be plain text.
        std::ofstream(root_ / "Resources" / "Controllers" / "Hero.json")
            << R"({"layers": [{"states": [{"name": ")" << state << R"("}]}]})";
    }
    // Gives an empty name for a null controller, so a failed load shows up as a failed comparison
    // instead of a crash.
    static std::string FirstState(const std::shared_ptr<const AnimatorController>& c) {
        return c ? c->Layers()[0].states[0].name : "";
    }
    std::filesystem::path root_;
    std::unique_ptr<engine::ScopedAssetsRoot> assets_;
};

TEST_F(ControllerCacheTest, shouldReadAFileOncePerEngineAndAfreshInTheNext) {
    Write("Idle");
    // Declared outside the block so that the first controller outlives its engine. While it is
    // held, its address cannot be reused, which makes the pointer comparison with the second one
    // meaningful.
    std::shared_ptr<const AnimatorController> first;
    {
        engine::HeadlessRuntime rt;
        first = AnimatorController::Load("Controllers/Hero");
        // The file now says "Run", but the same engine must go on giving out the controller that
        // says "Idle".
        Write("Run");
        EXPECT_EQ(AnimatorController::Load("Controllers/Hero"), first) << "one read per engine";
        EXPECT_EQ(FirstState(first), "Idle");
        EXPECT_NE(rt.GetEngine().GetSystem<engine::AnimatorControllerCache>(), nullptr);
    }
    engine::HeadlessRuntime next;
    // The cache is not there until the engine's first load.
    EXPECT_EQ(next.GetEngine().GetSystem<engine::AnimatorControllerCache>(), nullptr);
    auto second = AnimatorController::Load("Controllers/Hero");
    EXPECT_NE(second, first);
    EXPECT_EQ(FirstState(second), "Run") << "a new engine reads the file again";
    EXPECT_EQ(second->ResourcePath(), "Controllers/Hero");
}

TEST_F(ControllerCacheTest, shouldKeepADocumentThatIsNoControllerAsNothingAndRetryAMissingFile) {
    engine::HeadlessRuntime rt;
    // Valid JSON, but an array where a controller is expected. The null result is remembered, so
    // the second load logs no further error.
    std::ofstream(root_ / "Resources" / "Controllers" / "List.json") << "[1, 2]";
    engine::LogCapture log(false);
    EXPECT_EQ(AnimatorController::Load("Controllers/List"), nullptr);
    EXPECT_EQ(AnimatorController::Load("Controllers/List"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "a document is judged once per engine";

    // Loaded after the error count was taken, so whatever a missing file logs does not disturb it.
    // Unlike the bad document, this null result is not kept.
    EXPECT_EQ(AnimatorController::Load("Controllers/Hero"), nullptr);
    Write("Idle");
    EXPECT_EQ(FirstState(AnimatorController::Load("Controllers/Hero")), "Idle")
        << "a missing file is looked for again";
}

}  // namespace
