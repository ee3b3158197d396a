// swiftblade: the game. Headless with fixed 1/60 s steps (repeatable runs), or in a window with real
// time and vsync when a display exists.
#include "app/GameBoot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DirectoryLock.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/window/Window.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// Headless and screenshot runs advance by this step whatever the machine's speed; 5 s of game time
// is about 300 steps. The windowed loop measures its own steps instead.
constexpr double kFrameStep = 1.0 / 60.0;
constexpr int kExitDataDirectoryUnavailable = 3;  // another game holds it, or it cannot be locked

// Filled by the command line parser in main and read by the three run modes. An empty seconds
// means the option was not given: the headless and screenshot runs then take 5 s, and the windowed
// run goes on until quit is requested.
struct Options {
    bool headless = false;
    std::optional<double> seconds;
    std::string dataDir;
    bool dev = false;
    // A fixed default, so two runs without --seed start from the same random state.
    std::uint32_t seed = 12345;
    std::string screenshot;
    bool noAnalytics = false;
};

// Start-up choices that belong to the engine of this run, made before the game boots.
bool Boot(engine::Engine& engine, const Options& o) {
    if (o.noAnalytics) {
        engine::Analytics::Install(std::make_unique<engine::NullAnalytics>());
    }
    return GameBoot::Prepare(engine, o.dev);
}

int RunHeadless(const Options& o) {
    engine::HeadlessRuntime runtime(kFrameStep, o.seed);
    if (!Boot(runtime.GetEngine(), o)) {
        return 1;
    }
    // Only an absent option gives 5 s; an explicit --seconds 0 stays 0.
    const double seconds = o.seconds.value_or(5.0);
    runtime.RunFor(seconds);
    engine::Log::Info("swiftblade ran {} s of game time", seconds);
    runtime.GetEngine().Shutdown();
    return 0;
}

// Plays the game on fixed steps without a window, then opens a hidden one just to draw the final
// state. Returns 2 when the display or window is unavailable and 1 when booting or saving fails.
int RunScreenshot(const Options& o) {
    // Tested first, so a machine without a display does not simulate the whole run before failing.
    if (!engine::Window::DisplayAvailable()) {
        engine::Log::Error("--screenshot needs a display, and there is none (try xvfb-run)");
        return 2;
    }
    engine::HeadlessRuntime runtime(kFrameStep, o.seed);
    if (!Boot(runtime.GetEngine(), o)) {
        return 1;
    }
    runtime.RunFor(o.seconds.value_or(5.0));
    engine::Window window;
    engine::WindowOptions wo;
    wo.hidden = true;
    if (!window.Open(wo)) {
        return 2;
    }
    // The frame is drawn from the live engine, so this comes before Shutdown; the result is kept
    // so that the engine is shut down whether or not the save worked.
    const bool saved = window.SaveScreenshot(runtime.GetEngine(), o.screenshot);
    runtime.GetEngine().Shutdown();
    if (saved) {
        engine::Log::Info("screenshot written to {}", o.screenshot);
    }
    return saved ? 0 : 1;
}

int RunWindow(const Options& o) {
    engine::EngineOptions eo;
    eo.seed = o.seed;
    engine::Engine engine(eo);
    engine::Window window;
    // A display can exist and the window still fail to open. The game has not booted on this
    // engine yet, so the headless run can boot on its own one; without --seconds it ends after 5
    // s.
    if (!window.Open({})) {
        return RunHeadless(o);
    }
    // Sound where a device opens; otherwise the null device keeps the same state.
    engine::AudioSystem::Get().SetDevice(engine::OpenSdlMixerDevice());
    if (!Boot(engine, o)) {
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // Starting from the same instant, taken after boot, keeps the loading time out of the first
    // step, which is close to zero.
    auto last = start;
    while (!engine.QuitRequested()) {
        const auto now = Clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        window.PumpEvents(engine);
        engine.Frame(dt);
        window.Render(engine);
        // Counts wall-clock time from the start of the loop, not game time, and is tested after
        // the frame, so even --seconds 0 renders one frame unless quit was already requested.
        if (o.seconds && std::chrono::duration<double>(now - start).count() >= *o.seconds) {
            break;
        }
    }
    engine.Shutdown();
    return 0;
}

}  // namespace

// The order matters: options are parsed, the data directory is chosen and locked, and only then
// does a run mode boot the game, so a refused process exits before it reads or writes a save.
int main(int argc, char** argv) {
    CLI::App app{"swiftblade: a 3D action runner"};
    Options o;
    double seconds = 0;
    app.add_flag("--headless", o.headless, "run without a window even when a display exists");
    auto* secondsOpt =
        app.add_option("--seconds", seconds, "seconds to run, then quit (simulated when headless)");
    app.add_option("--data-dir", o.dataDir, "directory for the save and preferences");
    app.add_flag("--dev", o.dev, "development build features (developer scripts)");
    app.add_flag("--no-analytics", o.noAnalytics,
                 "keep no analytics record (else analytics.jsonl in the data directory)");
    app.add_option("--seed", o.seed, "seed of the engine's random numbers");
    app.add_option("--screenshot", o.screenshot,
                   "run the given seconds, draw one frame offscreen and write it as a PNG (needs a display)");
    // This macro returns from main by itself on a bad argument or on --help, so nothing below runs
    // then.
    CLI11_PARSE(app, argc, argv);
    // The option converts to true when it appeared on the command line, which tells a given 0 from
    // the variable's initial 0.
    if (*secondsOpt) {
        o.seconds = seconds;
    }
    // Must come before Path() is read below, or the lock would be taken on a different directory
    // from the one the game uses.
    if (!o.dataDir.empty()) {
        engine::DataDirectory::Set(o.dataDir);
    }
    // Two games on one directory would write over each other's save: the second one goes, touching
    // nothing. Held until the process ends.
    engine::DirectoryLock dataLock;
    std::string why;
    const std::string dataDir = engine::DataDirectory::Path();
    switch (dataLock.Acquire(dataDir, why)) {
        case engine::DirectoryLock::Result::Locked:
            break;
        case engine::DirectoryLock::Result::Busy:
            engine::Log::Error("another swiftblade is running on the data directory {}; this one quits",
                               dataDir);
            return kExitDataDirectoryUnavailable;
        case engine::DirectoryLock::Result::Failed:
            engine::Log::Error("the data directory cannot be locked ({}); swiftblade quits", why);
            return kExitDataDirectoryUnavailable;
    }
    // Checked ahead of --headless, so giving both takes the screenshot and still needs a display.
    if (!o.screenshot.empty()) {
        return RunScreenshot(o);
    }
    if (o.headless || !engine::Window::DisplayAvailable()) {
        return RunHeadless(o);
    }
    return RunWindow(o);
}
