// The animator helper: forgiving parameter access, clip-event texts, speed changes, controller
// switching, the state-script map and the shared-value store.
#include "core/foundation/scene/AnimatorHelper.h"
#include "core/foundation/scene/RoleStateBehaviourBase.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Adds nothing to its base; it gives the registry a concrete type to create for the
// "NamedRoleState" entries in the controller JSON.
struct NamedRoleState : RoleStateBehaviourBase {};

// SetUp calls this before it builds a controller, because the controller's JSON names the type.
// The loader's cast relies on the registry passing it an object made for this same name. A missing
// kMyStateName key gives an empty state name.
void RegisterNamedRoleState() {
    engine::StateBehaviourRegistry::Instance().Register<NamedRoleState>(
        "NamedRoleState", [](engine::StateMachineBehaviour& b, const nlohmann::json& j, const std::string&) {
            static_cast<NamedRoleState&>(b).kMyStateName = j.value("kMyStateName", "");
        });
}

// Two states with scripts; Run fires the float event at half time.
std::shared_ptr<engine::AnimatorController> MakeController(const std::string& name) {
    // The float event sits on Idle, the default state, so it fires without any state change. There
    // are no transitions in the document: Run is entered only when a test cross-fades to it. Both
    // scripts carry the name of their own state, which is the key the helper looks them up by.
    const char* doc = R"({
      "parameters": [
        {"name": "fBlend", "type": "Float"},
        {"name": "iCombo", "type": "Int"},
        {"name": "bPause", "type": "Bool"},
        {"name": "tHit", "type": "Trigger"}
      ],
      "layers": [{
        "defaultState": "Idle",
        "states": [
          {"name": "Idle", "length": 1.0, "loop": true,
           "events": [{"time": 0.5, "function": "AE_ChangeAPs_f", "string": "fBlend$1.5"}],
           "behaviours": [{"type": "NamedRoleState", "fields": {"kMyStateName": "Idle"}}]},
          {"name": "Run", "length": 1.0, "loop": true,
           "behaviours": [{"type": "NamedRoleState", "fields": {"kMyStateName": "Run"}}]}
        ]
      }]
    })";
    return engine::AnimatorController::FromJson(nlohmann::json::parse(doc), name, "test");
}

// One actor with an animator and a helper side by side. The animator has its controller before the
// helper is added, so the helper meets a complete animator from its first moment.
class AnimatorHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterNamedRoleState();
        controller = MakeController("Hero");
        engine::GameObject* go = engine::GameObject::Create("Hero");
        animator = go->AddComponent<engine::Animator>();
        animator->SetController(controller);
        helper = go->AddComponent<AnimatorHelper>();
    }

    // At 0.1 s a frame, a state of length 1.0 takes ten frames. As the first member the runtime
    // exists before SetUp creates objects, and it is destroyed after the controller pointer below.
    engine::HeadlessRuntime rt{0.1};
    std::shared_ptr<engine::AnimatorController> controller;
    engine::Animator* animator = nullptr;
    AnimatorHelper* helper = nullptr;
};

TEST_F(AnimatorHelperTest, shouldReadAndWriteEachParameterKindThroughTheAnimator) {
    helper->SetAnimatorStateParemeter_f("fBlend", 0.25f);
    helper->SetAnimatorStateParemeter_i("iCombo", 2);
    helper->SetAnimatorStateParemeter_b("bPause", true);
    EXPECT_FLOAT_EQ(helper->GetAnimatorStateParemeter_f("fBlend"), 0.25f);
    EXPECT_EQ(helper->GetAnimatorStateParemeter_i("iCombo"), 2);
    EXPECT_TRUE(helper->GetAnimatorStateParemeter_b("bPause"));

    // The flag picks between setting and resetting the trigger. No frame runs in between, so the
    // reset below is the helper's doing and not a trigger used up by the animator.
    helper->SetAnimatorStateParemeter_t("tHit", true);
    EXPECT_TRUE(animator->IsTriggerSet("tHit"));
    helper->SetAnimatorStateParemeter_t("tHit", false);
    EXPECT_FALSE(animator->IsTriggerSet("tHit"));
}

// Empty names are dropped quietly: no warning is logged, and a read gives a fixed default. For an
// int that is -1, which a caller can tell from a parameter that holds 0.
TEST_F(AnimatorHelperTest, shouldSkipEmptyNamesAndGiveTheDefaults) {
    engine::LogCapture log(false);
    helper->SetAnimatorStateParemeter_f("", 3.0f);
    helper->SetAnimatorStateParemeter_t("", true);
    helper->CrossFade2DstState("", 0, 0.1f, 0);
    EXPECT_EQ(helper->GetAnimatorStateParemeter_i(""), -1);
    EXPECT_FALSE(helper->GetAnimatorStateParemeter_b(""));
    EXPECT_FLOAT_EQ(helper->GetAnimatorStateParemeter_f(""), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST(AnimatorHelperWithoutAnimator, shouldDoNothingAndGiveTheDefaults) {
    engine::HeadlessRuntime rt{0.1};
    auto* helper = engine::GameObject::Create("Bare")->AddComponent<AnimatorHelper>();
    // Puts a valid entry at index 0, so the refusal of ChangeRuntimeAnimatorController(0) below is
    // due to the missing animator and not to an empty list.
    helper->kAllCouldUseAnimatorController.push_back(MakeController("Hero"));
    helper->SetAnimatorStateParemeter_i("iCombo", 3);
    helper->SetAnimatorSpeed(2.0f);
    helper->ChangeAnimatorSpeedByPer(1.0f, true);
    // The earlier write of 3 left no trace: without an animator there is nowhere to keep it, and
    // the read gives the same -1 as for an empty name.
    EXPECT_EQ(helper->GetAnimatorStateParemeter_i("iCombo"), -1);
    EXPECT_FALSE(helper->GetAnimatorStateParemeter_b("bPause"));
    EXPECT_FLOAT_EQ(helper->GetAnimatorStateParemeter_f("fBlend"), 0.0f);
    EXPECT_EQ(helper->CurrentUsingRuntimeAnimatorControllerSID(), 0);
    EXPECT_EQ(helper->CurrentUsingRuntimeAnimatorControllerName(), "");
    EXPECT_FALSE(helper->ChangeRuntimeAnimatorController(0));
    EXPECT_EQ(helper->FindRoleStateBehaviourBaseByName("Idle"), nullptr);
    EXPECT_EQ(helper->MyPhyHelper(), nullptr);
    EXPECT_EQ(helper->kMainPlayerShell(), nullptr);
    EXPECT_EQ(helper->kEnemyRoleBaseShell(), nullptr);
}

// ---- event texts ------------------------------------------------------------------------------------

struct EventTextCase {
    const char* text;
    std::optional<float> value;  // none: the routine rejects the text
    const char* error;           // the routine's error line, when rejected
};

class FloatEventText : public ::testing::TestWithParam<EventTextCase> {};

TEST_P(FloatEventText, shouldSplitNameAndValueOrLogWhy) {
    const EventTextCase& c = GetParam();
    engine::LogCapture log(false);
    // The parser is called on the class, without a helper or an animator: it only takes the text
    // apart. An accepted text must log no error; a rejected one gives no pair and names its reason
    // in the log.
    const auto pair = AnimatorHelper::PauseAE_ChangeAPs_fInP(c.text);
    ASSERT_EQ(pair.has_value(), c.value.has_value());
    if (pair) {
        EXPECT_EQ(pair->first, "fBlend");
        EXPECT_FLOAT_EQ(pair->second, *c.value);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    } else {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.text;
    }
}

// The checks run in the order of their numbers. An empty text stops at 1. Splitting at "$" must
// then give exactly two parts: "fBlend" gives one and "fBlend$1$2" three, so both stop at 2. An
// empty part on either side is 4, and a value that is no number is 5.
INSTANTIATE_TEST_SUITE_P(Texts, FloatEventText,
                         ::testing::ValuesIn(std::vector<EventTextCase>{
                             {"fBlend$1.5", 1.5f, ""},
                             {"fBlend$-0.25", -0.25f, ""},
                             {"", std::nullopt, "PauseAE_ChangeAPs_fInP 错误1~"},
                             {"fBlend", std::nullopt, "PauseAE_ChangeAPs_fInP 错误2~"},
                             {"fBlend$1$2", std::nullopt, "PauseAE_ChangeAPs_fInP 错误2~"},
                             {"fBlend$", std::nullopt, "PauseAE_ChangeAPs_fInP 错误4~"},
                             {"$1.5", std::nullopt, "PauseAE_ChangeAPs_fInP 错误4~"},
                             {"fBlend$fast", std::nullopt, "PauseAE_ChangeAPs_fInP 错误5~"},
                         }));

// One row serves both parsers: value is what the int parser gives, and the bool parser's result is
// derived from it.
struct IntEventTextCase {
    const char* text;
    std::optional<int> value;
    const char* error;
};

class IntAndBoolEventText : public ::testing::TestWithParam<IntEventTextCase> {};

TEST_P(IntAndBoolEventText, shouldParseAnIntegerAndReadNonZeroAsTrue) {
    const IntEventTextCase& c = GetParam();
    engine::LogCapture log(false);
    // Both parsers get the same text and must agree on whether it is valid. The bool one reads an
    // integer first and then compares it with zero, so "bPause$2" and "bPause$-1" are both true.
    const auto i = AnimatorHelper::PauseAE_ChangeAPs_iInP(c.text);
    const auto b = AnimatorHelper::PauseAE_ChangeAPs_bInP(c.text);
    ASSERT_EQ(i.has_value(), c.value.has_value());
    ASSERT_EQ(b.has_value(), c.value.has_value());
    if (c.value) {
        EXPECT_EQ(i->second, *c.value);
        EXPECT_EQ(b->second, *c.value != 0);
    } else {
        // The table holds just the ending of the message; the prefix tells which of the two
        // parsers wrote it.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("PauseAE_ChangeAPs_iInP ") + c.error));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("PauseAE_ChangeAPs_bInP ") + c.error));
    }
}

// The whole value has to be an int: "1.5" is rejected, not cut to 1, and 99999999999 is rejected,
// not wrapped, as it lies above the 32-bit maximum of 2147483647.
INSTANTIATE_TEST_SUITE_P(Texts, IntAndBoolEventText,
                         ::testing::ValuesIn(std::vector<IntEventTextCase>{
                             {"bPause$2", 2, ""},
                             {"bPause$0", 0, ""},
                             {"bPause$-1", -1, ""},
                             {"", std::nullopt, "错误1~"},
                             {"a$b$c", std::nullopt, "错误2~"},
                             {"bPause$", std::nullopt, "错误4~"},
                             {"bPause$1.5", std::nullopt, "错误5~"},
                             {"bPause$99999999999", std::nullopt, "错误5~"},
                         }));

TEST_F(AnimatorHelperTest, shouldSetParametersFromEventHandlersAndLogRejectedTexts) {
    engine::LogCapture log(false);
    helper->AE_ChangeAPs_i("iCombo$4");
    helper->AE_ChangeAPs_b("bPause$2");
    // A trigger has no value to carry, so its text is the bare name without "$".
    helper->AE_ChangeAPs_t("tHit");
    EXPECT_EQ(helper->GetAnimatorStateParemeter_i("iCombo"), 4);
    EXPECT_TRUE(helper->GetAnimatorStateParemeter_b("bPause"));
    EXPECT_TRUE(animator->IsTriggerSet("tHit"));
    helper->AE_ChangeAPs_b("bPause$0");
    EXPECT_FALSE(helper->GetAnimatorStateParemeter_b("bPause"));

    // One rejected text for each handler: an empty value, an empty text, a text without "$" and an
    // empty trigger name. The handler adds a line of its own to the log, so an error can be traced
    // to the kind of event as well as to the parsing step.
    helper->AE_ChangeAPs_f("fBlend$");
    helper->AE_ChangeAPs_i("");
    helper->AE_ChangeAPs_b("x");
    helper->AE_ChangeAPs_t("");
    for (const char* line :
         {"AE_ChangeAPs_f 1", "AE_ChangeAPs_i 1", "AE_ChangeAPs_b 1", "AE_ChangeAPs_t 1"}) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, line)) << line;
    }
}

TEST_F(AnimatorHelperTest, shouldSetTheFloatParameterWhenTheClipEventFires) {
    // Three frames bring Idle to 0.3, before its event at 0.5, so the parameter still has its
    // initial 0.
    rt.Step(3);  // Idle reaches its half-way event
    EXPECT_FLOAT_EQ(helper->GetAnimatorStateParemeter_f("fBlend"), 0.0f);
    // Seven frames in all bring it to 0.7: past the event, but short of the loop's end, so the
    // event has been passed once. The distance of two frames on either side keeps rounding of the
    // summed 0.1 steps from deciding the result.
    rt.Step(4);
    EXPECT_FLOAT_EQ(helper->GetAnimatorStateParemeter_f("fBlend"), 1.5f);
}

// ---- speed ------------------------------------------------------------------------------------------

struct SpeedCase {
    // The expected speed is current + per × base, but at least 0, where base is source if
    // fromSource is set and current otherwise. With source 1, current 2 and per 0.5 that is 2 +
    // 0.5 = 2.5 from the source, and 2 + 1 = 3 from the current speed.
    float source;
    float current;
    float per;
    bool fromSource;
    float expected;
};

class SpeedChange : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedChange, shouldAddAFractionOfTheBaseAndNeverGoNegative) {
    const SpeedCase& c = GetParam();
    engine::HeadlessRuntime rt{0.1};
    engine::GameObject* go = engine::GameObject::Create("Hero");
    auto* animator = go->AddComponent<engine::Animator>();
    // Must come before the helper is added: this is the speed the helper keeps as its source
    // speed.
    animator->SetSpeed(c.source);
    auto* helper = go->AddComponent<AnimatorHelper>();
    EXPECT_FLOAT_EQ(helper->AnimatorSrcSpeed(), c.source);
    // Changes the running speed but not the remembered source. If it moved both, the rows with
    // fromSource set would give other results: 3.0 instead of 2.5 in the second one.
    helper->SetAnimatorSpeed(c.current);
    helper->ChangeAnimatorSpeedByPer(c.per, c.fromSource);
    EXPECT_FLOAT_EQ(animator->Speed(), c.expected);
}

// The fourth row falls below zero (0.5 - 0.5 × 2 = -0.5) and is held at 0. The same numbers taken
// from the current speed stay positive: 0.5 - 0.5 × 0.5 = 0.25.
INSTANTIATE_TEST_SUITE_P(Cases, SpeedChange,
                         ::testing::ValuesIn(std::vector<SpeedCase>{
                             {1.0f, 1.0f, -2.0f, true, 0.0f},
                             {1.0f, 2.0f, 0.5f, true, 2.5f},
                             {1.0f, 2.0f, 0.5f, false, 3.0f},
                             {2.0f, 0.5f, -0.5f, true, 0.0f},
                             {2.0f, 0.5f, -0.5f, false, 0.25f},
                             {1.0f, 1.0f, 0.0f, true, 1.0f},
                         }));

// ---- controllers ------------------------------------------------------------------------------------

class ControllerSwitch : public AnimatorHelperTest {
protected:
    void SetUp() override {
        AnimatorHelperTest::SetUp();
        // The controller in use, "Hero", is not in this list itself. Index 2 differs from it only
        // by the clone suffix; the other three have names of their own. All are built from the
        // same JSON, so a switch changes the controller object but not the set of states.
        others = {MakeController("Show"), MakeController("Ranged"), MakeController("Hero(Clone)"),
                  MakeController("Angry")};
        helper->kAllCouldUseAnimatorController.assign(others.begin(), others.end());
    }
    std::vector<std::shared_ptr<engine::AnimatorController>> others;
};

TEST_F(ControllerSwitch, shouldSwitchToAnotherNamedControllerAndRecordItsIndex) {
    EXPECT_TRUE(helper->ChangeRuntimeAnimatorController(1));
    EXPECT_EQ(helper->CurrentRunIndex, 1);
    EXPECT_EQ(animator->Controller(), others[1]);
    EXPECT_EQ(helper->CurrentUsingRuntimeAnimatorControllerSID(), others[1]->Id());
    EXPECT_EQ(helper->CurrentUsingRuntimeAnimatorControllerName(), "Ranged");
}

TEST_F(ControllerSwitch, shouldDoNothingForTheIndexAlreadyCurrent) {
    ASSERT_TRUE(helper->ChangeRuntimeAnimatorController(0));
    // The animator now runs a controller that CurrentRunIndex knows nothing about. The next call
    // still returns true and leaves it in place, because the index is compared and not the
    // controller.
    animator->SetController(controller);  // someone else switched meanwhile
    EXPECT_TRUE(helper->ChangeRuntimeAnimatorController(0));
    EXPECT_EQ(animator->Controller(), controller);
}

TEST_F(ControllerSwitch, shouldLogAndRefuseAnIndexOutsideTheList) {
    // The list has four entries, so 4 is the first index past its end. -1 is left out because
    // CurrentRunIndex still holds that value here.
    for (int index : {5, 4, -2}) {
        // A fresh capture for each index, so a message from an earlier round can't satisfy a later
        // check.
        engine::LogCapture log(false);
        EXPECT_FALSE(helper->ChangeRuntimeAnimatorController(index)) << index;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "找不到目的ANIMATORCONTROLLER")) << index;
        EXPECT_EQ(helper->CurrentRunIndex, -1);
        EXPECT_EQ(animator->Controller(), controller);
    }
}

TEST_F(ControllerSwitch, shouldOnlyRebuildTheScriptMapForAControllerOfTheSameName) {
    // "Hero(Clone)" is "Hero" once the clone suffix goes.
    EXPECT_TRUE(helper->ChangeRuntimeAnimatorController(2));
    // True does not mean that the controller was swapped: with equal names the animator keeps its
    // own, and the index stays at its starting value.
    EXPECT_EQ(helper->CurrentRunIndex, -1);
    EXPECT_EQ(animator->Controller(), controller);
    EXPECT_NE(helper->FindRoleStateBehaviourBaseByName("Run"), nullptr);
}

TEST_F(AnimatorHelperTest, shouldDropTheCloneSuffixFromTheControllerName) {
    // The helper reads the name from the animator's controller, which is this same object, so the
    // rename shows at once.
    controller->SetName("Hero(Clone)");
    EXPECT_EQ(helper->CurrentUsingRuntimeAnimatorControllerName(), "Hero");
}

// ---- state scripts ----------------------------------------------------------------------------------

TEST_F(AnimatorHelperTest, shouldFindEachStateScriptByItsStateName) {
    // Works straight after SetUp, with no frame run and no refresh asked for.
    RoleStateBehaviourBase* run = helper->FindRoleStateBehaviourBaseByName("Run");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->kMyStateName, "Run");
    EXPECT_EQ(helper->FindRoleStateBehaviourBaseByName("Idle")->kMyStateName, "Idle");
    // An empty name and an unknown one both give null, so callers have to test the result before
    // using it.
    EXPECT_EQ(helper->FindRoleStateBehaviourBaseByName(""), nullptr);
    EXPECT_EQ(helper->FindRoleStateBehaviourBaseByName("Jump"), nullptr);
}

TEST_F(ControllerSwitch, shouldNotHandOutScriptsTheOldControllerTookAlongAfterASwitch) {
    // Looking a script up before the switch makes sure the helper has taken in the old
    // controller's scripts, which would be stale afterwards.
    ASSERT_NE(helper->FindRoleStateBehaviourBaseByName("Run"), nullptr);
    ASSERT_TRUE(helper->ChangeRuntimeAnimatorController(3));
    rt.Step();
    RoleStateBehaviourBase* run = helper->FindRoleStateBehaviourBaseByName("Run");
    // Either none or a script the animator runs now, never the freed one.
    if (run) {
        // Compares pointers against the animator's present scripts and reads nothing through run,
        // as a stale pointer must not be followed.
        const auto live = animator->GetBehaviours<RoleStateBehaviourBase>();
        EXPECT_NE(std::find(live.begin(), live.end(), run), live.end());
    }
    // After an explicit refresh the lookup has to succeed; until then the test accepts a null.
    helper->RefreshMyAllStateBehaviourScripts();
    ASSERT_NE(helper->FindRoleStateBehaviourBaseByName("Run"), nullptr);
    // Index 1 is Run because it is the second state in the JSON.
    EXPECT_EQ(helper->FindRoleStateBehaviourBaseByName("Run"),
              animator->GetBehaviours<RoleStateBehaviourBase>()[1]);
}

// ---- shared store, layers, cross-fades, activation -------------------------------------------------

TEST_F(AnimatorHelperTest, shouldKeepTheLastNearAttackClickTime) {
    // Reading before any click has been stored gives 0.
    EXPECT_FLOAT_EQ(helper->GetLastTriggerNearAttackTime(), 0.0f);
    helper->SetTriggerNearAttackTime(12.5f);
    EXPECT_FLOAT_EQ(helper->GetLastTriggerNearAttackTime(), 12.5f);
    using Click = AnimatorHelper::cPublicDataStack_STATE_PUBLIC_DATA_TYPE_LAST_MAIN_NEAR_ATTACK_CLICKED_TIME;
    using Type = PublicConst::STATE_PUBLIC_DATA_TYPE;
    // The same entry that the two time calls use can be fetched by its enum value and its class.
    EXPECT_NE(helper->GetPublicDataStackDataByType<Click>(
                  Type::STATE_PUBLIC_DATA_TYPE_LAST_MAIN_NEAR_ATTACK_CLICKED_TIME),
              nullptr);
    // BEGIN and END have no data class behind them, so a lookup gives null, and so does creating
    // an instance for BEGIN below.
    EXPECT_EQ(helper->GetPublicDataStackDataByType<Click>(Type::STATE_PUBLIC_DATA_TYPE_BEGIN), nullptr);
    EXPECT_EQ(helper->GetPublicDataStackDataByType<Click>(Type::STATE_PUBLIC_DATA_TYPE_END), nullptr);
    EXPECT_EQ(AnimatorHelper::cPublicDataStackBase::GenerateInstance(Type::STATE_PUBLIC_DATA_TYPE_BEGIN),
              nullptr);
}

TEST_F(AnimatorHelperTest, shouldCrossFadeToTheNamedStateEnteringItAtTheOffset) {
    // Lets the animator run a frame in Idle first, so the fade starts from a running state.
    rt.Step();
    // The second argument is the offset into the new state and the third the fade time; 0 makes
    // Run current by the next frame.
    helper->CrossFade2DstState("Run", 0.5f, 0.0f, 0);
    rt.Step();
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "Run");
    // A lower bound, since the frame that enters Run may also move it on. Entered at its start,
    // Run could not have come this far in one 0.1 s frame.
    EXPECT_GE(info.normalizedTime, 0.5f);
}

TEST_F(AnimatorHelperTest, shouldSetTheWeightOfOneLayer) {
    helper->SetLayerWeight(0, 0.3f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 0.3f);
}

TEST_F(AnimatorHelperTest, shouldReEnableADisabledAnimatorWhenTheActorComesBack) {
    engine::GameObject* go = helper->gameObject();
    go->SetActive(false);
    // Disabled while the actor is inactive, so the animator can be on again below only because the
    // helper turns it on when the actor is activated.
    animator->SetEnabled(false);
    go->SetActive(true);
    EXPECT_TRUE(animator->Enabled());
}

}  // namespace
