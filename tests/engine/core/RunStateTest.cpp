/*
 * Checks that input, screenshot requests and vibration counts belong to one engine and not to the
 * process. The static calls take no engine argument and act on the current one: a newer runtime is
 * current while it lives, and the earlier one takes over again when it is destroyed. With no
 * engine at all, requests are dropped.
 */
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/ScreenCapture.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Device;
using engine::Input;
using engine::KeyCode;
using engine::ScreenCapture;
using Files = std::vector<std::string>;

TEST(RunStateTest, shouldKeepKeyPressesCapturesAndVibrationsPerEngine) {
    engine::LogCapture quiet(false);
    engine::HeadlessRuntime first;
    // Only queued here; it shows up as a key press when this engine steps, which happens after the
    // second one has come and gone.
    Input::QueueKeyDown(KeyCode::F);
    ScreenCapture::Request("first.png");
    Device::Vibrate();
    {
        engine::HeadlessRuntime second;  // current while it lives
        second.Step();
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::F));
        EXPECT_EQ(ScreenCapture::TakeRequests(), Files{});
        EXPECT_EQ(Device::VibrationCount(), 0);
        // These go to the second engine and end with it, so the first must later report one
        // vibration and not three.
        Input::QueueKeyDown(KeyCode::Space);
        ScreenCapture::Request("second.png");
        Device::Vibrate();
        Device::Vibrate();
    }
    first.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(ScreenCapture::TakeRequests(), Files{"first.png"});
    EXPECT_EQ(Device::VibrationCount(), 1);
}

TEST(RunStateTest, shouldDropRequestsWhenNoEngineRuns) {
    // An assertion, because the rest of the test means nothing if some engine is still current.
    ASSERT_EQ(engine::Engine::TryCurrent(), nullptr);
    engine::LogCapture capture(false);
    Input::QueueKeyDown(KeyCode::F);
    ScreenCapture::Request("nowhere.png");
    Device::Vibrate();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F));
    EXPECT_EQ(ScreenCapture::TakeRequests(), Files{});
    EXPECT_EQ(Device::VibrationCount(), 0);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2u);
    engine::HeadlessRuntime later;
    later.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F)) << "a press made before the engine is not kept for it";
    EXPECT_EQ(ScreenCapture::TakeRequests(), Files{});
}

}  // namespace
