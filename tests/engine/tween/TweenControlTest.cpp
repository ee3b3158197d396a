/*
 * Checks what happens to a running tween or sequence when code outside it kills, completes, pauses
 * or resumes it. Each case starts its tweens, steps the fixture's 0.1 s clock to a known frame,
 * calls the control, then compares the object's position and the log. Log entries carry the frame
 * number, so they show when a callback ran as well as that it ran.
 */
#include "TweenFixture.h"

using ::testing::ElementsAre;

namespace engine::tween_test {
namespace {

TEST_F(TweenFixture, shouldStopWhereItIsWhenKilledWithoutCompleting) {
    Tween t = DOLocalMoveX(T(), 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("done"));
    Step(3);
    t.Kill();
    // Three linear steps of 0.1 s reach 0.3. These ten would be enough to finish the move, so a
    // tween that was still alive would show in both the position and the log.
    Step(10);
    EXPECT_NEAR(X(), 0.3f, 1e-4f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, shouldSetTheEndAndCallCompleteWhenKilledCompleting) {
    Tween t = DOLocalMoveX(T(), 1.0f, 1.0f).OnComplete(Note("done"));
    Step(3);
    t.Kill(true);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_THAT(log, ElementsAre("done@3"));
    Step(10);
    EXPECT_THAT(log, ElementsAre("done@3"));
}

TEST_F(TweenFixture, shouldRunTheRemainingCallbacksInOrderWhenASequenceCompletes) {
    Sequence seq = Tweens::NewSequence()
                       .AppendCallback(Note("first"))
                       .AppendInterval(1.0f)
                       .AppendCallback(Note("second"))
                       .Append(DOLocalMoveX(T(), 2.0f, 1.0f))
                       .AppendCallback(Note("third"))
                       .OnComplete(Note("done"));
    Step(2);
    // Only "first" has run by frame 2. Completing has to run the rest in sequence order within
    // this one call, so all later entries carry frame 2, and the move between the callbacks is put
    // at its end value.
    seq.Complete();
    EXPECT_EQ(X(), 2.0f);
    EXPECT_THAT(log, ElementsAre("first@1", "second@2", "third@2", "done@2"));
}

TEST_F(TweenFixture, shouldHoldStillWhilePausedAndGoOnWhenPlayed) {
    Tween t = DOLocalMoveX(T(), 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("done"));
    Step(3);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Step(5);
    EXPECT_NEAR(X(), 0.3f, 1e-4f);
    EXPECT_TRUE(t.IsActive());
    t.Play();
    // Three frames before the pause and seven after it make up the full second. The five paused
    // frames count only in the frame number, which gives 3 + 5 + 7 = 15.
    Step(7);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_THAT(log, ElementsAre("done@15"));
}

TEST_F(TweenFixture, shouldIgnoreEveryOperationOnADeadHandle) {
    Tween empty;
    Tween done = DOLocalMoveX(T(), 1.0f, 0.1f);
    Step(2);
    // Covers both kinds of dead handle: one that never had a tween, and one whose 0.1 s tween has
    // already finished. The setters must still return something the chain can go on with.
    for (Tween* h : {&empty, &done}) {
        h->SetEase(Ease::InBack).SetDelay(1).SetLoops(3).OnComplete(Note("never")).Pause().Play();
        h->Complete();
        h->Kill(true);
        EXPECT_FALSE(h->IsActive());
    }
    Step(5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(X(), 1.0f);
}

TEST_F(TweenFixture, shouldKillTheTweensOfOneTargetOnly) {
    GameObject* other = GameObject::Create("Other");
    DOLocalMoveX(T(), 1.0f, 1.0f).OnComplete(Note("mover move"));
    DOScale(T(), 2.0f, 1.0f);
    Tween kept = DOLocalMoveX(other->transform(), 1.0f, 1.0f);
    Step(2);
    // The count covers both the move and the scale. Only the move has a callback, hence the single
    // log entry.
    EXPECT_EQ(DOKill(T(), true), 2);
    EXPECT_EQ(T()->LocalScale().x, 2.0f);
    EXPECT_THAT(log, ElementsAre("mover move@2"));
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(DOKill(other), 0);  // bound to the transform, not the object
    EXPECT_EQ(DOKill(other->transform()), 1);
}

TEST_F(TweenFixture, shouldKillByIdAndKillEverything) {
    DOLocalMoveX(T(), 1.0f, 1.0f).SetId("slide");
    Tweens::DelayedCall(1.0f, Note("later"));
    Tweens::NewSequence().AppendInterval(2.0f).OnComplete(Note("seq"));
    EXPECT_EQ(Tweens::Kill("slide"), 1);
    EXPECT_EQ(Tweens::Kill("slide"), 0);
    // The delayed call and the sequence count as one each; the interval inside the sequence adds
    // nothing.
    EXPECT_EQ(Tweens::KillAll(), 2);
    Step(30);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(Active(), 0);
}

}  // namespace
}  // namespace engine::tween_test
