// Frames per second of the idle lobby, headless: a run on an existing save, stepped after it has
// reached the lobby.
#include "app/GameBoot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Boots the game on the given runtime and advances it by that much game time. The benchmark calls
// it twice on one data directory: the first run leaves a save behind, the second starts from it
// and is then timed.
void RunGame(engine::HeadlessRuntime& rt, double seconds) {
    GameBoot::Prepare(rt.GetEngine(), false);
    rt.RunFor(seconds);
}

void BM_IdleLobbyFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    std::string pattern = (std::filesystem::temp_directory_path() / "sb_bench_XXXXXX").string();
    // mkdtemp overwrites the X's in place, so from here on the string holds the real directory's
    // path.
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    engine::DataDirectory::Set(pattern);
    engine::Preferences::Reload();
    {
        engine::HeadlessRuntime first;  // makes the save (and enters the first chapter)
        RunGame(first, 5.0);
        first.GetEngine().Shutdown();
    }
    engine::Preferences::Reload();
    // Held by pointer so it can be destroyed before the directory is removed.
    auto rt = std::make_unique<engine::HeadlessRuntime>();
    RunGame(*rt, 4.0);  // now in the lobby
    if (rt->GetEngine().QuitRequested()) {
        state.SkipWithError("the game quit");
        return;
    }
    state.counters["behaviours"] = static_cast<double>(rt->GetEngine().BehaviourCount());
    for (auto _ : state) {
        rt->Step();
    }
    state.SetItemsProcessed(state.iterations());
    // kIsRate divides by elapsed time, wall time here because of UseRealTime: 2,000 frames in 0.5
    // s report 4,000.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    rt->GetEngine().Shutdown();
    rt.reset();
    engine::DataDirectory::Set("");
    std::error_code ec;
    // With the error code passed, a failed removal does not throw.
    std::filesystem::remove_all(pattern, ec);
}
BENCHMARK(BM_IdleLobbyFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
