// Tracks of the 2D skeletal animation: once and looped play, the queue, complete listeners (once per
// pass, gone with their owner) and the content form.
#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/DocumentReader.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using engine::SkeletalAnimation2D;
using engine::SkeletalTrackEvent;

// A plain component that owns the listeners in the tests.
class ListenerOwner : public engine::Behaviour {
public:
    // Overrides the one thing this component needs, a type name, as it serves the tests solely as
    // something that can own a listener and be destroyed.
    std::string TypeName() const override { return "ListenerOwner"; }
};

// Puts the skeleton and the listener's owner on two separate objects, so a test can destroy the
// owner while the animation keeps running. The listener appends "track:animation" to heard, which
// makes both the order and the number of completions comparable as plain strings.
class SkeletalAnimation2DTest : public ::testing::Test {
protected:
    // Steps of a quarter second keep the sums exact.
    engine::HeadlessRuntime rt{0.25};
    // Members initialise in declaration order, so the runtime above already exists when these
    // objects are created. Keep rt first.
    engine::GameObject* go = engine::GameObject::Create("Ribbon");
    SkeletalAnimation2D* skeleton = nullptr;
    engine::GameObject* ownerObject = engine::GameObject::Create("Panel");
    ListenerOwner* owner = ownerObject->AddComponent<ListenerOwner>();
    std::vector<std::string> heard;

    void SetUp() override {
        go->AddComponent<engine::RectTransform>();
        skeleton = go->AddComponent<SkeletalAnimation2D>();
        skeleton->SetSprite("ribbon_rest");
        // Each entry gives name, length in seconds, loop flag and sprite. Idle takes four steps,
        // Piaodai two, and Flash has no length at all. The tests still pass the loop flag to
        // SetAnimation and AddAnimation themselves.
        skeleton->SetAnimations({{"Idle", 1.0f, false, "ribbon_idle"},
                                 {"Piaodai", 0.5f, true, ""},
                                 {"Flash", 0.0f, false, "ribbon_flash"}});
        skeleton->AddCompleteListener(*owner, [this](const SkeletalTrackEvent& e) {
            heard.push_back(std::to_string(e.track) + ":" + e.animation);
        });
    }
};

TEST_F(SkeletalAnimation2DTest, shouldPlayOnceThenHoldAndFireCompleteOnce) {
    ASSERT_TRUE(skeleton->SetAnimation(0, "Idle", false));
    // Three steps of 0.25 s reach 0.75 s of Idle's 1 s, so nothing may have completed yet.
    rt.Step(3);
    EXPECT_FLOAT_EQ(skeleton->TrackTime(0), 0.75f);
    EXPECT_FALSE(skeleton->IsComplete(0));
    EXPECT_TRUE(heard.empty());
    // Runs on to 3.25 s, far past the end, to show that a finished animation stays current and
    // does not report again.
    rt.Step(10);
    EXPECT_TRUE(skeleton->IsComplete(0));
    EXPECT_EQ(skeleton->CurrentAnimation(0), "Idle");
    EXPECT_EQ(heard, std::vector<std::string>{"0:Idle"});
}

TEST_F(SkeletalAnimation2DTest, shouldFireCompleteAfterEveryPassOfALoop) {
    ASSERT_TRUE(skeleton->SetAnimation(1, "Piaodai", true));
    rt.Step(6);  // 1.5 s of 0.5 s passes
    EXPECT_EQ(heard, (std::vector<std::string>{"1:Piaodai", "1:Piaodai", "1:Piaodai"}));
    // 1.5 s falls exactly on the end of the third pass, and even there a looped animation does not
    // count as complete.
    EXPECT_FALSE(skeleton->IsComplete(1));
    EXPECT_EQ(skeleton->CurrentAnimation(1), "Piaodai");
}

TEST_F(SkeletalAnimation2DTest, shouldPlayTheQueueAfterAOnceAnimationAndAtTheEndOfALoopPass) {
    ASSERT_TRUE(skeleton->SetAnimation(0, "Idle", false));
    ASSERT_TRUE(skeleton->AddAnimation(0, "Piaodai", true));
    // The count covers what is waiting and leaves out Idle, which is already playing.
    EXPECT_EQ(skeleton->QueuedCount(0), 1u);
    rt.Step(5);  // 1.25 s: Idle's second ends, Piaodai is a quarter in
    EXPECT_EQ(skeleton->CurrentAnimation(0), "Piaodai");
    // The step that ends Idle hands its remainder to the next animation: 1.25 s less Idle's 1 s
    // leaves 0.25 s.
    EXPECT_FLOAT_EQ(skeleton->TrackTime(0), 0.25f);

    // Queued behind a loop: it waits for the end of the pass under way.
    ASSERT_TRUE(skeleton->AddAnimation(0, "Idle", false));
    // Piaodai stood at 0.25 s, so this step brings it to 0.5 s, the end of its pass. Idle takes
    // over there instead of a second pass, and Piaodai is heard once.
    rt.Step(1);
    EXPECT_EQ(skeleton->CurrentAnimation(0), "Idle");
    EXPECT_EQ(heard, (std::vector<std::string>{"0:Idle", "0:Piaodai"}));
}

TEST_F(SkeletalAnimation2DTest, shouldStartAQueuedAnimationAtOnceOnAnEmptyTrackAndDropTheQueueOnSet) {
    ASSERT_TRUE(skeleton->AddAnimation(2, "Idle", false));
    EXPECT_EQ(skeleton->CurrentAnimation(2), "Idle");
    // Piaodai now waits behind Idle. The SetAnimation that follows must replace Idle and also
    // discard this entry, or the queue count would still be 1.
    ASSERT_TRUE(skeleton->AddAnimation(2, "Piaodai", true));
    ASSERT_TRUE(skeleton->SetAnimation(2, "Piaodai", false));
    EXPECT_EQ(skeleton->QueuedCount(2), 0u);
    EXPECT_EQ(skeleton->CurrentAnimation(0), "");  // other tracks are untouched
}

TEST_F(SkeletalAnimation2DTest, shouldRefuseUnknownAnimationsAndTracks) {
    engine::LogCapture log(false);
    EXPECT_FALSE(skeleton->SetAnimation(0, "Missing", false));
    EXPECT_FALSE(skeleton->AddAnimation(-1, "Idle", false));
    // Track numbers run from 0 to kMaxTracks - 1, so this is the first one past the end, as -1
    // above is the first one before the start. Each of the three refusals logs one error.
    EXPECT_FALSE(skeleton->SetAnimation(SkeletalAnimation2D::kMaxTracks, "Idle", false));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("Missing"));
    EXPECT_EQ(skeleton->CurrentAnimation(0), "");
}

TEST_F(SkeletalAnimation2DTest, shouldEndAnAnimationWithoutLengthOnceEvenWhenLooped) {
    // Replaces the whole list, this time with Flash marked as looped.
    skeleton->SetAnimations({{"Flash", 0.0f, true, ""}});
    ASSERT_TRUE(skeleton->SetAnimation(0, "Flash", true));
    // A pass of zero length would end again and again without using up any time. The animation
    // therefore completes once and then stays complete, unlike a loop that has a length.
    rt.Step(3);
    EXPECT_EQ(heard, std::vector<std::string>{"0:Flash"});
    EXPECT_TRUE(skeleton->IsComplete(0));
}

TEST_F(SkeletalAnimation2DTest, shouldBoundTheCompletionsOfOneHugeStep) {
    skeleton->SetAnimations({{"Tiny", 1e-5f, true, ""}});
    skeleton->SetTimeScale(100.0f);
    ASSERT_TRUE(skeleton->SetAnimation(0, "Tiny", true));
    // One step is 0.25 s x 100 = 25 s of animation time, or about 2.5 million passes of 0.00001 s.
    // The cap per step keeps the listener calls finite.
    rt.Step(1);
    EXPECT_EQ(heard.size(), static_cast<std::size_t>(SkeletalAnimation2D::kMaxCompletionsPerStep));
}

TEST_F(SkeletalAnimation2DTest, shouldNotCallAListenerWhoseOwnerIsDestroyed) {
    ASSERT_TRUE(skeleton->SetAnimation(0, "Piaodai", true));
    // Two steps make one full pass of 0.5 s, which proves that the listener works before its owner
    // is destroyed.
    rt.Step(2);
    ASSERT_EQ(heard.size(), 1u);
    engine::Destroy(ownerObject);
    rt.Step(1);  // the owner goes at the end of this frame
    // Taken after the frame in which the owner goes, so the comparison covers just the time after
    // its removal.
    const std::size_t before = heard.size();
    // Another 2 s would bring four more completions of the loop if the listener were still called.
    rt.Step(8);
    EXPECT_EQ(heard.size(), before);
}

TEST_F(SkeletalAnimation2DTest, shouldLetAListenerRemoveItselfOrReplayDuringTheCall) {
    int calls = 0;
    // Declared ahead of the call because the lambda captures it by reference. It holds the real id
    // by the time a step first runs the listener.
    int id = 0;
    id = skeleton->AddCompleteListener(*owner, [&](const SkeletalTrackEvent&) {
        ++calls;
        // Changes the listener list and the track while the completion is still being delivered,
        // so the component must cope with both during its own loop over listeners.
        skeleton->RemoveCompleteListener(id);
        skeleton->SetAnimation(0, "Idle", false);
    });
    ASSERT_TRUE(skeleton->SetAnimation(0, "Piaodai", true));
    // Piaodai's first pass ends here and the callback puts Idle on the same track. That choice
    // must win over the loop's next pass.
    rt.Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(skeleton->CurrentAnimation(0), "Idle");
    // 2 s is enough for Idle to complete as well. The fixture's listener hears it, while the one
    // that removed itself stays at one call.
    rt.Step(8);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"0:Piaodai", "0:Idle"}));
}

TEST_F(SkeletalAnimation2DTest, shouldNotStepWhileItsObjectIsInactive) {
    ASSERT_TRUE(skeleton->SetAnimation(0, "Idle", false));
    go->SetActive(false);
    // 2 s go by, twice Idle's length, and none of it may be caught up later: the track stands at 0
    // and moves on by one step once the object is active again.
    rt.Step(8);
    EXPECT_FLOAT_EQ(skeleton->TrackTime(0), 0.0f);
    go->SetActive(true);
    rt.Step(1);
    EXPECT_FLOAT_EQ(skeleton->TrackTime(0), 0.25f);
}

TEST_F(SkeletalAnimation2DTest, shouldShowThePictureOfTheLowestPlayingTrackElseItsOwn) {
    EXPECT_EQ(skeleton->CurrentSprite(), "ribbon_rest");
    ASSERT_TRUE(skeleton->SetAnimation(1, "Flash", false));
    EXPECT_EQ(skeleton->CurrentSprite(), "ribbon_flash");
    // Track 0 was started later but has the lower number, so its picture replaces that of track 1.
    // No step runs in this test, which shows that the sprite follows the tracks at once.
    ASSERT_TRUE(skeleton->SetAnimation(0, "Idle", false));
    EXPECT_EQ(skeleton->CurrentSprite(), "ribbon_idle");
    skeleton->ClearTracks();
    EXPECT_EQ(skeleton->CurrentSprite(), "ribbon_rest");
}

TEST(SkeletalAnimation2DContent, shouldReadAndCopyItsAnimationsAndTint) {
    // Comes before the document is read, so that the reader can turn the "type" names into
    // components.
    engine::RegisterEngineComponents();
    engine::HeadlessRuntime rt;
    engine::LogCapture log(false);
    engine::DocumentReader reader("ribbon.json");
    engine::GameObject* tpl = reader.BuildTemplate(nlohmann::json::parse(R"({"object": {
      "name": "Ribbon", "components": [{"type": "RectTransform"},
        {"type": "SkeletalAnimation2D", "color": [1, 0.5, 0, 1], "sprite": "ribbon",
         "timeScale": 2, "animations": [{"name": "Idle", "length": 2, "loop": true, "sprite": "ribbon_idle"}]}]}})"),
                                                   nullptr, "Ribbon");
    // Runs after the template is built and before it is copied, so the copy is made from a
    // finished template.
    reader.ResolveReferences();
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    auto* copy = engine::Instantiate(tpl)->GetComponent<SkeletalAnimation2D>();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->Animations().size(), 1u);
    EXPECT_EQ(copy->Animations()[0].name, "Idle");
    EXPECT_FLOAT_EQ(copy->Animations()[0].length, 2.0f);
    EXPECT_TRUE(copy->Animations()[0].loop);
    EXPECT_EQ(copy->Sprite(), "ribbon");
    EXPECT_FLOAT_EQ(copy->TimeScale(), 2.0f);
    EXPECT_FLOAT_EQ(copy->GetColor().g, 0.5f);
    // The document does not mention this setting, so the value is the one the component has by
    // itself.
    EXPECT_FALSE(copy->RaycastTarget());
}

}  // namespace
