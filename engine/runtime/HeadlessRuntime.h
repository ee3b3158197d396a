// Drives an engine frame by frame with a fixed step and a fake real clock: tests and headless runs.
#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

#include <memory>

namespace engine {

class HeadlessRuntime {
public:
    explicit HeadlessRuntime(double frameStep = 1.0 / 60.0, std::uint32_t seed = 12345);

    Engine& GetEngine() { return *engine_; }
    FakeClock& Clock() { return clock_; }
    double FrameStep() const { return frameStep_; }
    void SetFrameStep(double step) { frameStep_ = step; }

    // Moves the fake clock by one step and runs a frame, `frames` times; stops early on quit.
    void Step(int frames = 1);
    // Runs whole frames until at least `seconds` of unscaled time have passed.
    void RunFor(double seconds);

private:
    FakeClock clock_;  // before the engine: the engine reads it while it shuts down
    double frameStep_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine
