// swiftblade: starts the engine headless and runs it.
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"swiftblade"};
    double seconds = 5.0;
    app.add_option("--seconds", seconds, "simulated seconds to run, then quit");
    CLI11_PARSE(app, argc, argv);

    engine::HeadlessRuntime runtime;
    runtime.RunFor(seconds);
    engine::Log::Info("swiftblade ran {} s of game time", seconds);
    return 0;
}
