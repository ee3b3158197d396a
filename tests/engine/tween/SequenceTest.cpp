/*
 * Checks how a sequence lays tweens, pauses, callbacks and other sequences on one timeline, and in
 * which order they fire. Tests build a sequence, advance it with Step and compare a log whose
 * entries carry the tick they fired on, so A@3 means the third tick of 0.1 s. Building has to be
 * finished before the first tick, since a started sequence refuses new items.
 */
#include "TweenFixture.h"

#include "engine/core/Log.h"

using ::testing::ElementsAre;

namespace engine::tween_test {
namespace {

TEST_F(TweenFixture, shouldPlaceAppendedJoinedAndInsertedItemsOnOneTimeline) {
    Sequence seq = Tweens::NewSequence();
    // The pause fills 0 to 0.3 s and the move 0.3 to 0.8. Join starts the scale together with the
    // move, so it ends at 0.5, and B waits for the longer of the two. C is placed at 0.1 without
    // shifting the rest, and D follows the last pause at 1.0.
    seq.AppendInterval(0.3f)
        .AppendCallback(Note("A"))
        .Append(DOLocalMoveX(T(), 1.0f, 0.5f).SetEase(Ease::Linear).OnStart(Note("move")))
        .Join(DOScale(T(), 2.0f, 0.2f).SetEase(Ease::Linear).OnComplete(Note("scaled")))
        .AppendCallback(Note("B"))
        .InsertCallback(0.1f, Note("C"))
        .AppendInterval(0.2f)
        .AppendCallback(Note("D"))
        .OnComplete(Note("done"));
    Step(5);
    // Tick 5 is 0.2 s into the move of 0.5 s, so x is 0.2 / 0.5 = 0.4.
    EXPECT_NEAR(X(), 0.4f, 1e-4f);
    EXPECT_EQ(T()->LocalScale().x, 2.0f);
    Step(7);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_THAT(log, ElementsAre("C@1", "A@3", "move@3", "scaled@5", "B@8", "D@10", "done@10"));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenFixture, shouldStartEachAppendedTweenFromWhereThePreviousEnded) {
    Tweens::NewSequence()
        .Append(DOLocalMoveX(T(), 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(DOLocalMoveX(T(), 3.0f, 0.5f).SetEase(Ease::Linear));
    Step(7);
    // Tick 7 is 0.2 s into the second tween: 1 + 0.4 x (3 - 1) = 1.8. A start value taken when the
    // tween was built would be 0 and give 1.2.
    EXPECT_NEAR(X(), 1.8f, 1e-4f);
}

TEST_F(TweenFixture, shouldCallStartAndCompleteOfEachStepAsTheSequenceReachesIt) {
    Sequence seq = Tweens::NewSequence();
    for (int i = 0; i < 3; ++i) {
        std::string step = "step" + std::to_string(i);
        seq.Append(DOMove(T(), math::kZero, 0.5f).OnStart(Note(step + "+")).OnComplete(Note(step + "-")));
    }
    Step(20);
    // The end of one step and the start of the next share a tick, with the end logged first.
    EXPECT_THAT(log, ElementsAre("step0+@1", "step0-@5", "step1+@5", "step1-@10", "step2+@10", "step2-@15"));
}

TEST_F(TweenFixture, shouldRunTheCallbacksOfEveryRestartedLoop) {
    Tweens::NewSequence()
        .AppendInterval(0.2f)
        .AppendCallback(Note("tick"))
        .SetLoops(3, LoopType::Restart)
        .OnComplete(Note("done"));
    Step(10);
    // The callback runs in each of the three loops, but the sequence's own completion comes once,
    // on the last loop's final tick and after its callback.
    EXPECT_THAT(log, ElementsAre("tick@2", "tick@4", "tick@6", "done@6"));
}

TEST_F(TweenFixture, shouldPlayAYoyoSequenceBackThroughItsTweens) {
    Tweens::NewSequence()
        .Append(DOLocalMoveX(T(), 1.0f, 0.4f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Note("done"));
    // Four ticks go forward and four back. Tick 6 is halfway back at 0.5, tick 7 at 0.25, and tick
    // 8 ends at the start value.
    Step(4);
    EXPECT_EQ(X(), 1.0f);
    Step(2);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    Step(1);
    EXPECT_NEAR(X(), 0.25f, 1e-4f);
    Step(1);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_THAT(log, ElementsAre("done@8"));
}

TEST_F(TweenFixture, shouldRewindTheTweensOfARestartedSequence) {
    Tweens::NewSequence()
        .Append(DOLocalMoveX(T(), 1.0f, 0.2f).SetEase(Ease::Linear))
        .AppendInterval(0.2f)
        .SetLoops(2, LoopType::Restart);
    Step(3);
    EXPECT_EQ(X(), 1.0f);
    Step(2);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);  // the second loop moved it back to the start, then on
}

TEST_F(TweenFixture, shouldPlayASequenceInsideASequenceAndInsertTweensAtTheirTime) {
    Sequence inner = Tweens::NewSequence().AppendInterval(0.2f).AppendCallback(Note("inner"));
    Tweens::NewSequence()
        .Append(inner)
        .AppendCallback(Note("outer"))
        .Insert(0.5f, DOLocalMoveX(T(), 1.0f, 0.2f).SetEase(Ease::Linear).OnStart(Note("inserted")))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Note("done"));
    // The inserted move runs from 0.5 to 0.7 s and sets the length of a loop, so two loops end on
    // tick 14. At tick 6 the move is half done.
    Step(6);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    Step(8);
    EXPECT_EQ(X(), 0.0f);
    // The backward pass moves values back and calls nothing.
    EXPECT_THAT(log, ElementsAre("inner@2", "outer@2", "inserted@5", "done@14"));
}

TEST_F(TweenFixture, shouldRunADelayedActionOnceAfterItsDelayAndNotAtAllWhenKilled) {
    Sequence kept = Tweens::DelayedCall(0.5f, Note("kept"));
    Sequence cancelled = Tweens::DelayedCall(0.5f, Note("cancelled"));
    Step(4);
    // Tick 4 is one short of the 0.5 s delay, so the kill comes before the call is due.
    cancelled.Kill();
    cancelled = {};
    Step(6);
    EXPECT_THAT(log, ElementsAre("kept@5"));
    EXPECT_FALSE(kept.IsActive());
}

TEST_F(TweenFixture, shouldCompleteAnEmptySequenceOnItsFirstTick) {
    Tweens::NewSequence().OnComplete(Note("done"));
    // The second tick shows that a sequence without length completes once and is not completed
    // again.
    Step(2);
    EXPECT_THAT(log, ElementsAre("done@1"));
}

TEST_F(TweenFixture, shouldRefuseToBuildOntoAStartedSequenceOrToReuseATween) {
    LogCapture capture(false);
    Sequence seq = Tweens::NewSequence().AppendInterval(1.0f);
    Tween move = DOLocalMoveX(T(), 1.0f, 0.2f);
    Tweens::NewSequence().Append(move);
    // A tween can belong to one sequence only, so this append is refused with an error.
    seq.Append(move);  // already in the other sequence
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    Step(1);
    // One tick has started the sequence, so it takes no more items. The twelve ticks that follow
    // run past its pause of one second, and the empty log shows that the refused callback was
    // dropped, not kept for later.
    seq.AppendCallback(Note("late"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    Step(12);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace engine::tween_test
