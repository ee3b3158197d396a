/*
 * Checks what tweens do when the object they belong to is destroyed, and when callbacks change
 * tweens in the middle of a tick. The ownership cases destroy an object part of the way through
 * and then step past the time when the callbacks would have been due. The re-entrancy cases kill,
 * complete or create tweens from inside a callback, and use the frame numbers in the log to pin
 * down the order within a tick.
 */
#include "TweenFixture.h"

using ::testing::ElementsAre;

namespace engine::tween_test {
namespace {

// A component that counts the writes a tween makes through it.
class Gauge final : public Component {
public:
    float value = 0;
    int writes = 0;
};

TEST_F(TweenFixture, shouldNeverCallBackOnceItsObjectIsDestroyed) {
    Tween t = DOLocalMoveX(T(), 1.0f, 1.0f).OnUpdate(Note("update")).OnComplete(Note("done"));
    Step(2);
    Destroy(mover);
    Step(1);  // destroyed at the end of this frame, after the tweens ran
    EXPECT_TRUE(t.IsActive() == false);
    // The handle is dead by now, so even a completing kill must not log "done".
    t.Kill(true);
    Step(10);
    EXPECT_THAT(log, ElementsAre("update@1", "update@2", "update@3"));
}

TEST_F(TweenFixture, shouldStopWritingThroughTheSetterOfADestroyedOwner) {
    GameObject* holder = GameObject::Create("Holder");
    Gauge* gauge = holder->AddComponent<Gauge>();
    // Lets the test ask whether the gauge is gone without going through the raw pointer.
    Ref<Gauge> ref(gauge);
    // The setter keeps a raw pointer, as a UI wrapper might: binding is what keeps it safe.
    Tweens::To(
        gauge, [gauge] { return gauge->value; },
        [gauge](float v) {
            gauge->value = v;
            ++gauge->writes;
        },
        1.0f, 1.0f);
    Step(3);
    EXPECT_EQ(gauge->writes, 3);
    Destroy(holder);
    Step(5);
    EXPECT_TRUE(ref.IsNull());
    EXPECT_EQ(Active(), 0);
}

TEST_F(TweenFixture, shouldDropADelayedActionBoundToADestroyedOwnerButKeepAnUnboundOne) {
    GameObject* caller = GameObject::Create("Caller");
    Tweens::DelayedCall(0.5f, Note("bound"), caller);
    Tweens::DelayedCall(0.5f, Note("unbound"));
    Step(2);
    // Both calls are due at frame 5. The caller goes away during frame 3, so the bound call is
    // dropped while it is still waiting.
    Destroy(caller);
    Step(5);
    EXPECT_THAT(log, ElementsAre("unbound@5"));
}

TEST_F(TweenFixture, shouldGoOnWithASequenceWhenOneOfItsTweensLosesItsObject) {
    GameObject* other = GameObject::Create("Other");
    Tweens::NewSequence()
        .Append(DOLocalMoveX(other->transform(), 1.0f, 0.5f).OnComplete(Note("other moved")))
        .Join(DOLocalMoveX(T(), 1.0f, 0.5f).OnComplete(Note("mover moved")))
        .AppendCallback(Note("after"));
    Step(2);
    // The lost tween never reports its completion, yet its joined partner still ends at 0.5 s and
    // the callback after the pair runs in that same frame.
    Destroy(other);
    Step(5);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_THAT(log, ElementsAre("mover moved@5", "after@5"));
}

TEST_F(TweenFixture, shouldLetACallbackKillALaterTweenWithinTheSameTick) {
    GameObject* other = GameObject::Create("Other");
    Tween victim;
    // This tween is made first and so runs first. At frame 2 it ends and kills the victim before
    // the victim's second update, which leaves the victim at 0.1 with one log entry. The handle is
    // captured by reference because it is assigned only on the next line.
    DOLocalMoveX(T(), 1.0f, 0.2f).OnComplete([&] { victim.Kill(); });
    victim = DOLocalMoveX(other->transform(), 1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate(Note("victim"));
    Step(4);
    EXPECT_NEAR(other->transform()->LocalPosition().x, 0.1f, 1e-4f);
    EXPECT_THAT(log, ElementsAre("victim@1"));
}

TEST_F(TweenFixture, shouldStartATweenMadeByACallbackOnTheNextTick) {
    GameObject* other = GameObject::Create("Other");
    Tween made;
    DOLocalMoveX(T(), 1.0f, 0.2f).OnComplete([&] {
        // Runs during frame 2. The new tween must not be advanced in that same tick, so the other
        // object is still at 0 after frame 2 and reaches 0.1 at frame 3.
        made = DOLocalMoveX(other->transform(), 1.0f, 1.0f).SetEase(Ease::Linear).OnStart(Note("made"));
    });
    Step(2);
    EXPECT_TRUE(made.IsActive());
    EXPECT_EQ(other->transform()->LocalPosition().x, 0.0f);
    Step(1);
    EXPECT_NEAR(other->transform()->LocalPosition().x, 0.1f, 1e-4f);
    EXPECT_THAT(log, ElementsAre("made@3"));
}

TEST_F(TweenFixture, shouldSurviveATweenThatKillsOrCompletesItselfInItsOwnCallback) {
    Tween self;
    // The lambda refers to the handle it is being assigned to. That works because updates run only
    // on a step, after the assignment. A plain kill here means no completion callback.
    self = DOLocalMoveX(T(), 1.0f, 1.0f).OnUpdate([&] { self.Kill(); }).OnComplete(Note("killed one done"));
    GameObject* other = GameObject::Create("Other");
    Tween second;
    second = DOLocalMoveX(other->transform(), 1.0f, 1.0f)
                 .OnUpdate([&] { second.Kill(true); })
                 .OnComplete(Note("completed one done"));
    Step(3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(other->transform()->LocalPosition().x, 1.0f);
    EXPECT_THAT(log, ElementsAre("completed one done@1"));
}

TEST_F(TweenFixture, shouldRunNoFurtherCallbacksOfASequenceKilledByOneOfThem) {
    Sequence seq;
    seq = Tweens::NewSequence()
              .AppendInterval(0.2f)
              .AppendCallback(Note("first"))
              .AppendCallback([&] { seq.Kill(); })
              .AppendCallback(Note("never"))
              .OnComplete(Note("never done"));
    Step(5);
    EXPECT_THAT(log, ElementsAre("first@2"));
}

TEST_F(TweenFixture, shouldLetACallbackKillEverythingDuringTheTick) {
    // The first two calls are due in the same tick. The second must be dropped although its time
    // has come, so the tick has to cope with its tweens vanishing while it runs.
    Tweens::DelayedCall(0.2f, [] { Tweens::KillAll(); });
    Tweens::DelayedCall(0.2f, Note("same tick, later"));
    Tweens::DelayedCall(0.5f, Note("later still"));
    Step(10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Active(), 0);
}

}  // namespace
}  // namespace engine::tween_test
