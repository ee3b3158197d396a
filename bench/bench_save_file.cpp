// The save layer with a realistic record (100 items, 20 jobs, 50 badges): what one save request costs
// the main thread (the writer runs beside it), and what one save costs the writer in each form,
// serialisation, compression and the flushed three-file swap included.
#include <benchmark/benchmark.h>

#include "bench/BenchDataDir.h"
#include "core/data/PublicConst.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/SaveFileSet.h"
#include "core/data/save/SaveFileWriter.h"
#include "core/data/save/cGameSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "tests/core/data/save/FullSaveRecord.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_SaveRequestMainThread(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    BenchDataDir dir;
    if (!dir.Ok()) {
        std::abort();
    }
    {
        // The realistic record as the save on disk, so the load makes it the live record.
        SaveFileSet files(dir.Path(), SaveLoadData::GAME_DATA_NAME_THREAD);
        std::string error;
        files.WriteRotated(SaveFileCodec::Encode(*save_record_test::MakeFullSaveRecord(100, 20, 50), {}),
                           error);
        engine::Preferences::SetInt(SaveLoadData::EXIST_DATA_SAVE, 1);
        engine::Preferences::Save();
    }
    engine::HeadlessRuntime rt;
    engine::GameObject::Create("PublicConst")->AddComponent<PublicConst>();
    SaveLoadData* sl = engine::GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>();
    rt.Step();
    sl->LoadGameSaveData();
    for (auto _ : state) {
        sl->SaveGameSaveData(false);
    }
    state.counters["items"] =
        static_cast<double>(sl->MyGameSaveData()->kMyBackPackage->kItemsInPackage->size());
}
BENCHMARK(BM_SaveRequestMainThread)->Unit(benchmark::kMicrosecond);

// range(0): 1 = JSON, 0 = binary; range(1): 1 = gzip.
void BM_WriterPerSave(benchmark::State& state) {
    BenchDataDir dir;
    if (!dir.Ok()) {
        std::abort();
    }
    SaveFileSet files(dir.Path(), SaveLoadData::GAME_DATA_NAME_THREAD);
    const auto record = save_record_test::MakeFullSaveRecord(100, 20, 50);
    const SaveFileForm form{state.range(1) == 1, state.range(0) == 1};
    std::string error;
    for (auto _ : state) {
        if (!SaveFileWriter::WriteOnce(files, *record, form, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(files.MainPath()));
}
BENCHMARK(BM_WriterPerSave)
    ->ArgNames({"json", "gzip"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
