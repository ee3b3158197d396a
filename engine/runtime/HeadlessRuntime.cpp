/*
 * Hands the engine a fake clock and moves both by the same step for each frame.
 */
#include "engine/runtime/HeadlessRuntime.h"

#include <cmath>

namespace engine {

HeadlessRuntime::HeadlessRuntime(double frameStep, std::uint32_t seed) : frameStep_(frameStep) {
    EngineOptions options;
    options.clock = &clock_;
    options.seed = seed;
    engine_ = std::make_unique<Engine>(options);
}

void HeadlessRuntime::Step(int frames) {
    for (int i = 0; i < frames && !engine_->QuitRequested(); ++i) {
        clock_.Advance(frameStep_);
        engine_->Frame(frameStep_);
    }
}

void HeadlessRuntime::RunFor(double seconds) {
    // Rounds up to whole frames; the 1e-9 keeps a quotient such as 3.0000000000000004 from costing
    // a fourth frame.
    Step(static_cast<int>(std::ceil(seconds / frameStep_ - 1e-9)));
}

}  // namespace engine
