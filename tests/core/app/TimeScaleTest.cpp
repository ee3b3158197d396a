/*
 * Checks how ClientApp combines timed requests, pausing and bullet time into the engine's time
 * scale and the game's own frame step, and how particle and sound components follow a speed. The
 * table test adds requests, performs an optional action, steps one frame and compares the results;
 * the other tests cover what happens between frames. Bullet time and pausing can arrive as events
 * on the shared EventManager, so the fixture's component must exist before they are sent. A new or
 * removed request changes the engine's scale at once, but dropping it from the lists and
 * recomputing the frame's length wait for the next step.
 */
#include "core/app/ClientApp.h"
#include "core/app/EffectUnitSpeedAnnouncer.h"
#include "core/app/SoundEffectUnitSpeedAnnouncer.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The expected steps hold only while the runtime's default frame has this length.
constexpr float kStep = 1.0f / 60.0f;
constexpr float kBullet = 0.15f;  // the default bullet-time base factor

class TimeScaleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        object_ = engine::GameObject::Create("ClientApp");
        app_ = object_->AddComponent<ClientApp>();
        // One frame passes before the test body, so the component has started before requests or
        // events reach it.
        rt_.Step();
    }
    // What the character does on entering and leaving.
    static void SetBulletTime(bool on) { EventManager::Call(EventDefine::E_BulletTimeTriggered(on)); }
    engine::HeadlessRuntime rt_;
    engine::GameObject* object_ = nullptr;
    ClientApp* app_ = nullptr;
};

// With multiply the value is a factor and 1 changes nothing; otherwise it is added and 0 changes
// nothing. The duration is in real seconds, and zero or less means the request has no effect.
struct Request {
    bool multiply;
    float per;
    float duration;
};

struct ScaleCase {
    std::string name;
    std::vector<Request> requests;
    std::function<void(ClientApp&)> then;  // pause, clear, ... after the requests; may be empty
    bool bulletTime;
    float combined;      // CurrentGameTimeScale and the engine time scale
    float currentScall;  // CurrentTimeScall
    // Combined times currentScall, because the frame's delta time is already scaled by the engine
    // before the game's factor is applied: at half speed 0.5 x 0.5 = 0.25.
    float gameStep;      // TimeDltByTimeScall after one frame, in unscaled frame steps
};

class TimeScaleTable : public TimeScaleFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleTable, shouldCombineRequestsIntoScaleAndGameStep) {
    const ScaleCase& c = GetParam();
    // Also sent when the case wants it off, so every row starts from a stated bullet-time value.
    SetBulletTime(c.bulletTime);
    for (const Request& r : c.requests) {
        const std::int32_t id = r.multiply
                                    ? app_->AddTimeScale<cSystemTimeScaleByUnit>(r.per, r.duration)
                                    : app_->AddTimeScale<cSystemTimeScaleAddSubUnit>(r.per, r.duration);
        // Holds for requests of zero or negative duration too: they are accepted and get an id,
        // although they never count.
        EXPECT_NE(id, 0);
    }
    // Calling an empty std::function throws, and most rows leave this one empty.
    if (c.then) {
        c.then(*app_);
    }
    // The delta time is computed by the step, so it can reflect the requests only after a frame.
    rt_.Step();
    EXPECT_FLOAT_EQ(ClientApp::CurrentGameTimeScale(), c.combined);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.combined);
    EXPECT_FLOAT_EQ(app_->CurrentTimeScall(), c.currentScall);
    EXPECT_NEAR(app_->TimeDltByTimeScall(), c.gameStep * kStep, 1e-6f);
}

// Requests start from 1. In the mixed row -2 counts as 2, so the factors cancel to 1, the added
// 0.5 gives 1.5, and the step is 1.5 x 1.5 = 2.25. Factors 4 and 5 would give 20, are held at 10,
// and step 100. In bullet time the base factor replaces currentScall but not the engine's scale,
// so a 0.5 request gives a step of 0.5 x 0.15.
INSTANTIATE_TEST_SUITE_P(
    Requests, TimeScaleTable,
    ::testing::ValuesIn(std::vector<ScaleCase>{
        {"none", {}, {}, false, 1.0f, 1.0f, 1.0f},
        {"halfSpeed", {{true, 0.5f, 10}}, {}, false, 0.5f, 0.5f, 0.25f},
        {"multiplyUsesMagnitudeAndAddsFirst",
         {{true, 0.5f, 10}, {true, -2.0f, 10}, {false, 0.5f, 10}},
         {},
         false,
         1.5f,
         1.5f,
         2.25f},
        {"negativeSumClampsToZero", {{false, -3.0f, 10}}, {}, false, 0.0f, 0.0f, 0.0f},
        {"productClampsToTen", {{true, 4.0f, 10}, {true, 5.0f, 10}}, {}, false, 10.0f, 10.0f, 100.0f},
        {"zeroDurationNeverCounts", {{true, 0.5f, 0}, {false, 1.0f, -1}}, {}, false, 1.0f, 1.0f, 1.0f},
        // The frame in which it lapses was still stepped at its speed.
        {"expiredAfterItsRealTime", {{true, 0.5f, 0.01f}}, {}, false, 1.0f, 1.0f, 0.5f},
        {"pauseStopsGameTime",
         {{true, 2.0f, 10}},
         [](ClientApp& a) { a.PauseGame(); },
         false,
         0.0f,
         0.0f,
         0.0f},
        {"pauseTwiceResumeOnce",
         {{true, 2.0f, 10}},
         [](ClientApp& a) {
             // Pauses are not counted: two of them are undone by one resume, and the factor 2 is
             // back with a step of 2 x 2 = 4.
             a.PauseGame();
             a.PauseGame();
             a.ResumeGame();
         },
         false,
         2.0f,
         2.0f,
         4.0f},
        {"clearKeepsThePause",
         {{true, 2.0f, 10}, {false, 1.0f, 10}},
         [](ClientApp& a) {
             a.PauseGame();
             // Clearing drops the requests only. The pause is kept apart from them, so the scale
             // stays 0 until a resume.
             a.ClearAllTimeScaleAddjust();
         },
         false,
         0.0f,
         0.0f,
         0.0f},
        {"clearThenResumeRunsAtOne",
         {{true, 2.0f, 10}},
         [](ClientApp& a) {
             a.PauseGame();
             a.ClearAllTimeScaleAddjust();
             // The factor 2 was cleared during the pause, so resuming gives 1 and not the earlier
             // speed.
             a.ResumeGame();
         },
         false,
         1.0f,
         1.0f,
         1.0f},
        {"clearDropsEverything",
         {{true, 2.0f, 10}, {false, -0.5f, 10}},
         [](ClientApp& a) { a.ClearAllTimeScaleAddjust(); },
         false,
         1.0f,
         1.0f,
         1.0f},
        {"bulletTimeUsesBaseFactor", {}, {}, true, 1.0f, kBullet, kBullet},
        {"bulletTimeIgnoresRequestsInScallButEngineStepKeepsThem",
         {{true, 0.5f, 10}},
         {},
         true,
         0.5f,
         kBullet,
         0.5f * kBullet},
        {"bulletTimeWhilePausedIsStill", {}, [](ClientApp& a) { a.PauseGame(); }, true, 0.0f, kBullet, 0.0f},
        {"removedRequestStopsAtOnce",
         {{true, 0.5f, 10}},
         [](ClientApp& a) { a.RemoveTimeScale(a.kAllBy.front()->GetMySID()); },
         false,
         1.0f,
         1.0f,
         1.0f},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(TimeScaleFixture, shouldSetEngineScaleAtOnceOnAddAndRemove) {
    const std::int32_t id = app_->AddTimeScale<cSystemTimeScaleByUnit>(0.25f, 10);
    // Checked without a frame step: the scale must not lag one frame behind the request.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
    app_->RemoveTimeScale(id);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    // Removal only marks the request as expired, so code walking the list must expect entries that
    // no longer count.
    EXPECT_NE(app_->FindTimeScallPublic(id), nullptr) << "expired but not dropped until the frame step";
    rt_.Step();
    EXPECT_EQ(app_->FindTimeScallPublic(id), nullptr);
    EXPECT_TRUE(app_->kAllBy.empty());
}

TEST_F(TimeScaleFixture, shouldRefuseOtherRequestKindsAndUnknownIds) {
    // Only the multiplying and the adding kind are accepted. The base kind returns 0, which is
    // never a valid id, and must leave both lists empty.
    EXPECT_EQ(app_->AddTimeScale<cSystemTimeScaleUnitBase>(0.5f, 10), 0);
    EXPECT_TRUE(app_->kAllBy.empty() && app_->kAllAddSub.empty());
    // Removing an unknown id and resuming without a pause change nothing, so callers need not
    // check first.
    app_->RemoveTimeScale(12345);
    app_->ResumeGame();
    EXPECT_FALSE(app_->Paused());
    EXPECT_EQ(app_->FindTimeScallPublic(0), nullptr);
}

TEST_F(TimeScaleFixture, shouldPauseAgainAfterClearAndResume) {
    app_->PauseGame();
    app_->ClearAllTimeScaleAddjust();
    app_->ResumeGame();
    // Guards against a pause that clearing leaves half remembered, which would make this second
    // pause do nothing.
    app_->PauseGame();
    rt_.Step();
    EXPECT_TRUE(app_->Paused());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(TimeScaleFixture, shouldPauseAndResumeOnTheBusEvent) {
    // Call runs the listeners before it returns, so the new state can be read on the next line.
    EventManager::Call(EventDefine::E_GamePauseResume(true));
    EXPECT_TRUE(app_->Paused());
    EventManager::Call(EventDefine::E_GamePauseResume(false));
    EXPECT_FALSE(app_->Paused());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(TimeScaleFixture, shouldGiveDistinctNonZeroIds) {
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 20; ++i) {
        // The two kinds alternate because they are kept in separate lists but share one range of
        // ids; an id per list would collide here.
        ids.push_back(i % 2 ? app_->AddTimeScale<cSystemTimeScaleByUnit>(1, 10)
                            : app_->AddTimeScale<cSystemTimeScaleAddSubUnit>(0, 10));
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_NE(ids[i], 0);
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
            EXPECT_NE(ids[i], ids[j]);
        }
    }
}

TEST_F(TimeScaleFixture, shouldClearTheInstanceWhenTheAppGoes) {
    // Switched on first so that a value left behind would show: the static queries below would
    // then return 0.15 instead of 1.
    SetBulletTime(true);
    engine::Destroy(object_);
    rt_.Step();
    EXPECT_EQ(ClientApp::kInstance, nullptr);
    EXPECT_FLOAT_EQ(ClientApp::CurrentGameTimeScale(), 1.0f);
    // Game time goes on at the engine's pace, with no bullet time left behind.
    EXPECT_FLOAT_EQ(ClientApp::CurrentTimeScall(), 1.0f);
    // With no instance the static call falls back to the engine's delta time, so callers need no
    // null check when the app is gone.
    EXPECT_FLOAT_EQ(ClientApp::TimeDltByTimeScall(), engine::Time::DeltaTime());
    // Rules out that the comparison above passed with both sides at zero.
    EXPECT_GT(ClientApp::TimeDltByTimeScall(), 0.0f);
}

TEST_F(TimeScaleFixture, shouldFollowBulletTimeAnnouncementsAndStopGameTimeOnAPauseMidFrame) {
    SetBulletTime(true);
    rt_.Step();
    EXPECT_TRUE(app_->InBulletTime());
    // One frame of 1/60 s at 0.15 makes 0.0025 s, hence the tight tolerance.
    EXPECT_NEAR(ClientApp::TimeDltByTimeScall(), kStep * kBullet, 1e-7f);
    // This frame's step was taken before the pause.
    app_->PauseGame();
    EXPECT_GT(engine::Time::DeltaTime(), 0.0f);
    // The engine's delta for this frame stays positive after the pause, so game code must ask
    // ClientApp to stop in the same frame.
    EXPECT_EQ(ClientApp::TimeDltByTimeScall(), 0.0f);
    app_->ResumeGame();
    SetBulletTime(false);
    // Leaving bullet time also takes effect on the event, without waiting for a frame.
    EXPECT_FALSE(app_->InBulletTime());
    EXPECT_FLOAT_EQ(ClientApp::CurrentTimeScall(), 1.0f);
}

// Followers of bullet time.
class FollowerFixture : public TimeScaleFixture {
protected:
    void SetUp() override {
        TimeScaleFixture::SetUp();
        effect_ = engine::GameObject::Create("Effect");
        a_ = effect_->AddComponent<engine::ParticleSystem>();
        // Parent and child get different speeds, so a follower that missed the child or applied
        // one speed to both would be noticed.
        a_->SetSimulationSpeed(2.0f);
        auto* child = engine::GameObject::Create("Child", effect_->transform());
        b_ = child->AddComponent<engine::ParticleSystem>();
        b_->SetSimulationSpeed(3.0f);
        // Added after the speeds are set, because these first speeds are what it scales from and
        // returns to.
        follower_ = effect_->AddComponent<EffectUnitSpeedAnnouncer>();
        rt_.Step();
    }
    engine::GameObject* effect_ = nullptr;
    engine::ParticleSystem* a_ = nullptr;
    engine::ParticleSystem* b_ = nullptr;
    EffectUnitSpeedAnnouncer* follower_ = nullptr;
};

TEST_F(FollowerFixture, shouldScaleParticlesFromTheirFirstSpeedsInBulletTime) {
    follower_->RegeistOrRemoveBulletTimeTriggered(true);
    SetBulletTime(true);
    // The follower scales each system's own first speed: 2 x 0.15 = 0.3 and 3 x 0.15 = 0.45.
    EXPECT_FLOAT_EQ(a_->SimulationSpeed(), 0.3f);
    EXPECT_FLOAT_EQ(b_->SimulationSpeed(), 0.45f);
    SetBulletTime(true);
    // Scaling the current speed instead would give 0.3 x 0.15 = 0.045 on the second announcement,
    // and the way back to 2 would be lost.
    EXPECT_FLOAT_EQ(a_->SimulationSpeed(), 0.3f) << "speeds never compound";
    SetBulletTime(false);
    EXPECT_FLOAT_EQ(a_->SimulationSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(b_->SimulationSpeed(), 3.0f);
}

TEST_F(FollowerFixture, shouldIgnoreBulletTimeWhileInactiveOrUnregistered) {
    // Not registered yet, so the announcement does not reach the follower.
    SetBulletTime(true);
    EXPECT_FLOAT_EQ(a_->SimulationSpeed(), 2.0f);
    follower_->RegeistOrRemoveBulletTimeTriggered(true);
    // Here the follower is registered but its object is inactive, and the speeds must still be
    // left alone.
    effect_->SetActive(false);
    SetBulletTime(true);
    EXPECT_FLOAT_EQ(a_->SimulationSpeed(), 2.0f);
}

TEST_F(FollowerFixture, shouldKeepStateOnDoubleRegistrationOrRemoval) {
    follower_->RegeistOrRemoveBulletTimeTriggered(false);
    EXPECT_FALSE(follower_->Regeisted());
    follower_->RegeistOrRemoveBulletTimeTriggered(true);
    // Keeping the id shows that the second registration did nothing: a second listener would
    // change it or add to the list, and one removal could not undo both.
    const std::uint64_t id = follower_->ulRegeisted;
    follower_->RegeistOrRemoveBulletTimeTriggered(true);
    EXPECT_EQ(follower_->ulRegeisted, id);
    EXPECT_EQ(follower_->RegeistIDs().size(), 1u);
    // Returning to the pool may come before an explicit removal; the two together must still end
    // with nothing registered.
    follower_->OnBeforeReturn2Pool();
    follower_->RegeistOrRemoveBulletTimeTriggered(false);
    EXPECT_FALSE(follower_->Regeisted());
    EXPECT_TRUE(follower_->RegeistIDs().empty());
}

TEST_F(TimeScaleFixture, shouldSetSoundPitchToTheSpeedAndRefuseWithoutSource) {
    auto* withSource = engine::GameObject::Create("Sound");
    auto* src = withSource->AddComponent<engine::AudioSource>();
    auto* sound = withSource->AddComponent<SoundEffectUnitSpeedAnnouncer>();
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<SoundEffectUnitSpeedAnnouncer>();
    auto* noParticles = engine::GameObject::Create("Plain")->AddComponent<EffectUnitSpeedAnnouncer>();
    rt_.Step();
    // The pitch takes the size of the speed without its sign, so -0.15 becomes 0.15.
    EXPECT_TRUE(sound->ApplySpeed(-0.15f));
    EXPECT_FLOAT_EQ(src->Pitch(), 0.15f);
    // False tells the caller that there was nothing to apply the speed to, here for want of an
    // audio source and below for want of particles.
    EXPECT_FALSE(bare->ApplySpeed(0.5f));
    EXPECT_FALSE(noParticles->ApplySpeed(0.5f));
}

}  // namespace
