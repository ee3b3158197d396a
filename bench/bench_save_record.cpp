// Cost of the real save record (100 items, 20 jobs, 50 badges, every section filled): the snapshot copy
// made on the main thread at each save, and the save file codec writing and reading it in each form,
// plain and gzip-compressed (the writer thread's encode, the load's decode).
#include <benchmark/benchmark.h>

#include "core/data/save/SaveFileCodec.h"
#include "core/data/save/cGameSaveData.h"
#include "tests/core/data/save/FullSaveRecord.h"

namespace {

using Bytes = SaveFileCodec::Bytes;

const cGameSaveData& Record() {
    static const auto record = save_record_test::MakeFullSaveRecord(100, 20, 50);
    return *record;
}

// range(0): 1 = JSON, 0 = binary; range(1): 1 = gzip.
SaveFileForm FormOf(const benchmark::State& state) {
    return SaveFileForm{state.range(1) != 0, state.range(0) != 0};
}

void BM_CreateBySrc(benchmark::State& state) {
    for (auto _ : state) {
        auto copy = cGameSaveData::CreateBySrc(Record());
        benchmark::DoNotOptimize(copy.get());
    }
}

void BM_WriteSaveRecord(benchmark::State& state) {
    const SaveFileForm form = FormOf(state);
    std::size_t size = 0;
    for (auto _ : state) {
        const Bytes file = SaveFileCodec::Encode(Record(), form);
        size = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_ReadSaveRecord(benchmark::State& state) {
    const SaveFileForm form = FormOf(state);
    const Bytes file = SaveFileCodec::Encode(Record(), form);
    SaveFileForm found;
    for (auto _ : state) {
        auto record = SaveFileCodec::Decode(file, form, found);
        benchmark::DoNotOptimize(record.get());
    }
    state.counters["bytes"] = static_cast<double>(file.size());
}

}  // namespace

BENCHMARK(BM_CreateBySrc)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteSaveRecord)
    ->ArgNames({"json", "gzip"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadSaveRecord)
    ->ArgNames({"json", "gzip"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
