// Cost of the real save record (100 items, 20 jobs, 50 badges, every section filled): the snapshot copy
// made on the main thread at each save, and writing and reading it in each form, plain and gzip-compressed.
#include <benchmark/benchmark.h>

#include "core/data/cGameSaveData.h"
#include "core/foundation/GZip.h"
#include "core/foundation/SerializeFunctions.h"
#include "tests/core/data/FullSaveRecord.h"

namespace {

using PublicLib::GZip;
using PublicLib::SerializeFunctions;
using Bytes = std::vector<std::uint8_t>;

const cGameSaveData& Record() {
    static const auto record = save_record_test::MakeFullSaveRecord(100, 20, 50);
    return *record;
}

Bytes WriteRecord(bool json, bool gzip) {
    Bytes bytes = json ? SerializeFunctions::Serialize2JsonThen2Bytes(Record())
                       : SerializeFunctions::SerializeBinary(Record());
    return gzip ? GZip::Compress(bytes, 0, bytes.size()) : bytes;
}

std::shared_ptr<cGameSaveData> ReadRecord(const Bytes& file, bool json, bool gzip) {
    const Bytes bytes = gzip ? GZip::Decompress(file) : file;
    return json ? SerializeFunctions::DeSerialize2JsonThen2object<cGameSaveData>(bytes)
                : SerializeFunctions::DeSerializeBinary<cGameSaveData>(bytes);
}

void BM_CreateBySrc(benchmark::State& state) {
    for (auto _ : state) {
        auto copy = cGameSaveData::CreateBySrc(Record());
        benchmark::DoNotOptimize(copy.get());
    }
}

// range(0): 1 = JSON, 0 = binary; range(1): 1 = gzip.
void BM_WriteSaveRecord(benchmark::State& state) {
    std::size_t size = 0;
    for (auto _ : state) {
        const Bytes file = WriteRecord(state.range(0) != 0, state.range(1) != 0);
        size = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_ReadSaveRecord(benchmark::State& state) {
    const bool json = state.range(0) != 0;
    const bool gzip = state.range(1) != 0;
    const Bytes file = WriteRecord(json, gzip);
    for (auto _ : state) {
        auto record = ReadRecord(file, json, gzip);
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
