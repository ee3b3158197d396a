/*
 * Drives audio sources with steps of 0.1 s and checks the playback time they keep and the calls
 * that reach the output device. One test installs a fake device that writes its calls as strings
 * into a vector of the fixture, so order and arguments can be compared together. The library tests
 * work without a runtime and look at lookups, list loading and the errors logged for bad entries.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Records what reaches the device.
struct FakeDevice : engine::AudioDevice {
    // Not owned: it points at the fixture's vector, because the device itself is handed over to
    // the audio system and the test needs to read the calls afterwards.
    std::vector<std::string>* calls;
    explicit FakeDevice(std::vector<std::string>* c) : calls(c) {}
    int Start(const engine::AudioClip& clip, float, bool loop) override {
        calls->push_back("start " + clip.name + (loop ? " loop" : ""));
        // A fixed voice number. A later "stop 3" proves that the source passes back the voice it
        // was given here.
        return 3;
    }
    void Stop(int voice) override { calls->push_back("stop " + std::to_string(voice)); }
    void SetVolume(int, float v) override {
        // Written as a whole percentage, so 0.5 becomes "volume 50" and no float formatting enters
        // the comparison.
        calls->push_back("volume " + std::to_string(static_cast<int>(v * 100)));
    }
    bool IsReal() const override { return true; }
};

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"Hit", 0.5f, ""});
        source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
        // Leaves each start to the test itself, so the first Play or PlayDelayed decides when time
        // begins to count.
        source->SetPlayOnAwake(false);
        source->SetClip(clip);
    }
    // Declared before rt, so it is destroyed after the runtime.
    std::vector<std::string> calls;
    engine::HeadlessRuntime rt{0.1};
    std::shared_ptr<engine::AudioClip> clip;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, shouldTrackPlayTimeAndEndOnTheNullDevice) {
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    rt.Step(3);
    EXPECT_NEAR(source->PlaybackTime(), 0.3f, 1e-4f);
    // Brings the total to 0.5 s, the clip's length. The source stops and its time goes back to 0
    // instead of resting at the end.
    rt.Step(2);
    EXPECT_FALSE(source->IsPlaying()) << "a clip that is not looped ends";
    EXPECT_EQ(source->PlaybackTime(), 0.0f);
}

TEST_F(AudioSourceTest, shouldLoopFollowPitchAndIgnoreTheTimeScale) {
    source->SetLoop(true);
    source->SetPitch(2.0f);
    // Game time stands still from here, yet the playback time below must advance.
    engine::Time::SetTimeScale(0.0f);
    source->Play();
    rt.Step(3);  // 0.3 s x 2 = 0.6 s of a 0.5 s loop
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.1f, 1e-4f);
}

TEST_F(AudioSourceTest, shouldCountADelayedStartAsPlayingAndStartAfterTheDelay) {
    auto* sys = &engine::AudioSystem::Get();
    // The device goes in before the source is started, so that the start is recorded.
    sys->SetDevice(std::make_unique<FakeDevice>(&calls));
    source->PlayDelayed(0.25f);
    EXPECT_TRUE(source->IsPlaying());
    // 0.2 s is still short of the 0.25 s delay: the source counts as playing, but the device has
    // heard nothing.
    rt.Step(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(source->PlaybackTime(), 0.0f);
    // 0.3 s passes the delay by 0.05 s, and that remainder is already playback time.
    rt.Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start Hit"}));
    EXPECT_NEAR(source->PlaybackTime(), 0.05f, 1e-4f) << "the rest of the step after the start counts";

    source->SetVolume(0.5f);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying()) << "an inactive object falls silent";
    EXPECT_EQ(calls, (std::vector<std::string>{"start Hit", "volume 50", "stop 3"}));
}

TEST(AudioClipLibraryTest, shouldReadClipListsAndRefuseUnknownNames) {
    engine::AudioClipLibrary lib;
    lib.Add({"Boom", 1.25f, ""});
    ASSERT_TRUE(lib.Get("Boom"));
    EXPECT_FLOAT_EQ(lib.Get("Boom")->length, 1.25f);
    engine::LogCapture capture(false);
    EXPECT_EQ(lib.Get("Nope"), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
}

TEST(AudioClipLibraryTest, shouldKeepALengthOutOfRangeAtZeroNamingFileAndPath) {
    const auto file =
        std::filesystem::temp_directory_path() /
        ("sb_clips_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadList reads it. 1e300 fits a double but not a float, and -1 is negative.
    std::ofstream(file) << R"({"clips": [{"name": "Ok", "length": 2}, {"name": "Huge", "length": 1e300},
                                         {"name": "Back", "length": -1}]})";
    engine::AudioClipLibrary lib;
    engine::LogCapture capture(false);
    // A bad length does not fail the list: the clip is kept with length 0 and one error is logged
    // for it.
    EXPECT_TRUE(lib.LoadList(file.string()));
    std::filesystem::remove(file);
    EXPECT_FLOAT_EQ(lib.Get("Ok")->length, 2.0f);
    EXPECT_EQ(lib.Get("Huge")->length, 0.0f);
    EXPECT_EQ(lib.Get("Back")->length, 0.0f);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 file.string() + ": clip length 1e+300 is out of range at /clips/1/length"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
