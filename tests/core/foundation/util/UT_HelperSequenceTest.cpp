// Delayed actions and short sequences, driven through the frame loop at 0.1 s a frame.
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/tween/TransformTweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Runs UT_Helper's delayed actions and tween sequences and checks in which frame each step
// happens. Actions write "what@frame" into a shared log, and stepping the runtime is what moves
// time on, so a delay of 1.0 s is due at frame 10. Anything logged at frame 0 ran inside the
// helper call itself, before the first step. The tests also cover the ways a sequence ends early:
// a killed handle or a destroyed owner.
class DelayedActions : public ::testing::Test {
protected:
    engine::HeadlessRuntime rt{0.1};
    std::vector<std::string> log;

    long Frame() { return rt.GetEngine().TimeData().frameCount; }
    // Appends "what@frame" to the log.
    std::function<void()> Note(std::string what) {
        // The frame is read when the action runs, not when the note is made. The text is captured
        // by value because the action outlives this call; the fixture is captured by pointer.
        return [this, what] { log.push_back(what + "@" + std::to_string(Frame())); };
    }
};

TEST_F(DelayedActions, shouldRunAtOnceInsideTheCallAndGiveNoHandleForDelayZeroOrLess) {
    for (float delay : {0.0f, -1.0f}) {
        // Emptied for each delay, otherwise the second pass would see two entries. No frame is
        // stepped, so both passes log frame 0.
        log.clear();
        engine::Sequence seq = UT_Helper::SequenceSingleOP(Note("now"), delay);
        EXPECT_THAT(log, ElementsAre("now@0")) << delay;
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(DelayedActions, shouldDoNothingWithoutAnAction) {
    // An empty std::function throws when called, so the helper has to test for it both on the
    // delayed path and on the immediate one.
    EXPECT_FALSE(UT_Helper::SequenceSingleOP(nullptr, 1.0f).IsActive());
    EXPECT_FALSE(UT_Helper::SequenceSingleOP(nullptr, 0.0f).IsActive());
    EXPECT_FALSE(UT_Helper::SequenceTwoOP(nullptr, 1.0f, nullptr, 0.0f).IsActive());
}

TEST_F(DelayedActions, shouldRunOnceWhenTheDelayHasPassedInTheFrameLoop) {
    engine::Sequence seq = UT_Helper::SequenceSingleOP(Note("later"), 1.0f);
    EXPECT_TRUE(seq.IsActive());
    // Nine frames make 0.9 s, one short of the delay. The five after it go past frame 10, so a
    // second run would show up in the log.
    rt.Step(9);
    EXPECT_THAT(log, IsEmpty());
    rt.Step(5);
    EXPECT_THAT(log, ElementsAre("later@10"));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(DelayedActions, shouldNeverRunOnceTheHandleIsKilled) {
    engine::Sequence seq = UT_Helper::SequenceSingleOP(Note("killed"), 0.5f);
    rt.Step(2);
    // Killed after frame 2, while the action was due at frame 5; the steps that follow run well
    // past that.
    seq.Kill();
    rt.Step(10);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(DelayedActions, shouldNeverRunOnceTheOwnerIsDestroyed) {
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    UT_Helper::SequenceSingleOP(Note("owned"), 0.5f, owner);
    // The control without an owner: it shows that the due frame was reached. Its handle is dropped
    // at once, which does not cancel the action.
    UT_Helper::SequenceSingleOP(Note("unowned"), 0.5f);
    rt.Step(2);
    engine::Destroy(owner);
    rt.Step(10);
    EXPECT_THAT(log, ElementsAre("unowned@5"));
}

TEST_F(DelayedActions, shouldRunForALiveOwner) {
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    UT_Helper::SequenceSingleOP(Note("owned"), 0.3f, owner);
    rt.Step(5);
    EXPECT_THAT(log, ElementsAre("owned@3"));
}

// Delays are in seconds; the expected entries stand in the order in which they run.
struct TwoOpCase {
    float delayA;
    float delayB;
    std::vector<std::string> expected;
};

// Adds the parameter interface to the existing fixture. TestWithParam would bring in a second
// ::testing::Test base.
class SequenceTwoOP : public DelayedActions, public ::testing::WithParamInterface<TwoOpCase> {};

TEST_P(SequenceTwoOP, shouldRunEachActionAtOnceOrAfterItsDelayBehindTheOther) {
    UT_Helper::SequenceTwoOP(Note("A"), GetParam().delayA, Note("B"), GetParam().delayB);
    // 40 frames are 4 s, more than the longest chain here of 1 + 2 = 3 s, so a late or repeated
    // action would be caught.
    rt.Step(40);
    EXPECT_EQ(log, GetParam().expected);
}

// B's delay counts from A's run: with 1 and 2 seconds B comes at frame 10 + 20 = 30. A B without
// delay does not wait for A and runs at frame 0, ahead of it. When neither has a delay, both run
// inside the call, A first.
INSTANTIATE_TEST_SUITE_P(Delays, SequenceTwoOP,
                         ::testing::ValuesIn(std::vector<TwoOpCase>{
                             {1.0f, 0.0f, {"B@0", "A@10"}},
                             {1.0f, 2.0f, {"A@10", "B@30"}},
                             {0.0f, 2.0f, {"A@0", "B@20"}},
                             {0.0f, -1.0f, {"A@0", "B@0"}},
                         }));

TEST_F(DelayedActions, shouldRunTheOneGivenActionOfTwo) {
    // Without A its delay is dropped as well: B runs at frame 5, not at 10 + 5 = 15.
    UT_Helper::SequenceTwoOP(nullptr, 1.0f, Note("B"), 0.5f);
    UT_Helper::SequenceTwoOP(Note("A"), 0.2f, nullptr, 3.0f);
    rt.Step(10);
    EXPECT_THAT(log, ElementsAre("A@2", "B@5"));
}

TEST_F(DelayedActions, shouldDropBothPendingActionsOfTwoWithTheOwner) {
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    UT_Helper::SequenceTwoOP(Note("A"), 0.2f, Note("B"), 0.5f, owner);
    rt.Step(3);
    // A has run at frame 2 and B would follow at 2 + 5 = 7. Destroying the owner after frame 3
    // cancels what is left of the chain.
    engine::Destroy(owner);
    rt.Step(20);
    EXPECT_THAT(log, ElementsAre("A@2"));
}

TEST_F(DelayedActions, shouldPlayTheTweenAfterTheDelayThenTheCallback) {
    engine::GameObject* mover = engine::GameObject::Create("Mover");
    // OnStart logs when the tween really begins, which shows the 0.3 s wait. The move then takes
    // five frames, from 3 to 8, and the callback comes in the frame where it ends.
    engine::Tween move = engine::DOMove(mover->transform(), {1, 0, 0}, 0.5f).OnStart(Note("move"));
    UT_Helper::SequenceSingleOPAndCallBack(move, 0.3f, Note("done"));
    rt.Step(10);
    EXPECT_THAT(log, ElementsAre("move@3", "done@8"));
    EXPECT_FLOAT_EQ(mover->transform()->Position().x, 1.0f);
}

TEST_F(DelayedActions, shouldIgnoreTheSecondDelayOfFourStepsWithoutACallback) {
    engine::GameObject* mover = engine::GameObject::Create("Mover");
    engine::Transform* t = mover->transform();
    // 0.2 + 0.3 + 0.2 = 0.7 s, hence frame 7. Were the 5 s counted without a callback to wait for,
    // the end would fall far outside the 20 frames and the log would stay empty.
    engine::Sequence seq = UT_Helper::SequenceForScall(engine::DOMoveX(t, 1.0f, 0.2f), 0.3f,
                                                       engine::DOMoveX(t, 2.0f, 0.2f), 5.0f, nullptr);
    seq.OnComplete(Note("end"));
    rt.Step(20);
    EXPECT_THAT(log, ElementsAre("end@7"));
}

TEST_F(DelayedActions, shouldWaitTheSecondDelayBeforeTheCallbackOfFourSteps) {
    engine::GameObject* mover = engine::GameObject::Create("Mover");
    engine::Transform* t = mover->transform();
    // The steps add up: first tween to 2, wait to 5, second tween to 7, wait to 11, then the
    // callback. Each tween's own OnComplete still fires inside the sequence.
    UT_Helper::SequenceForScall(engine::DOMoveX(t, 1.0f, 0.2f).OnComplete(Note("first")), 0.3f,
                                engine::DOMoveX(t, 2.0f, 0.2f).OnComplete(Note("second")), 0.4f,
                                Note("call"));
    rt.Step(20);
    EXPECT_THAT(log, ElementsAre("first@2", "second@7", "call@11"));
}

TEST_F(DelayedActions, shouldMoveTheNodeToTheWorldPointAfterTheDelayWithoutSnapping) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    engine::GameObject* child = engine::GameObject::Create("Child", parent->transform());
    // The target is a world position: under a parent at x = 10 the child has to end at local x =
    // -9.75. The fractions would be lost if the tween snapped to whole numbers.
    UT_Helper::TweenMovePostion(child->transform(), {0.25f, 0.5f, 0.75f}, 0.4f, 0.2f, engine::Ease::Linear);
    rt.Step(2);
    // After 0.2 s the child is still at its start, world x = 10. Delay and movement together take
    // 0.6 s, so four more frames finish it.
    EXPECT_FLOAT_EQ(child->transform()->Position().x, 10.0f);
    rt.Step(4);
    const engine::Vec3 p = child->transform()->Position();
    EXPECT_FLOAT_EQ(p.x, 0.25f);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_FLOAT_EQ(p.z, 0.75f);
    EXPECT_FALSE(UT_Helper::TweenMovePostion(nullptr, {}, 1.0f, 0.0f, engine::Ease::Linear).IsActive());
}

}  // namespace
