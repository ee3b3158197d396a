// Cost of writing and reading a realistic save (100 items, 20 jobs, 50 badges) in each form, plain and
// gzip-compressed: the writer thread's serialise-and-compress and the load's decompress-and-read.
#include <benchmark/benchmark.h>

#include "core/foundation/GZip.h"
#include "core/foundation/SerializeFunctions.h"
#include "tests/core/foundation/SaveTestRecords.h"

namespace {

using PublicLib::GZip;
using PublicLib::SerializeFunctions;
using save_test::cTestSaveData;
using Bytes = std::vector<std::uint8_t>;

// The record is built once, on the first call, and every later call returns the same object.
// Writes in all four forms therefore work from identical data, and their byte counts can be
// compared.
const cTestSaveData& Save() {
    static const cTestSaveData save = save_test::MakeSave(100, 20, 50);
    return save;
}

// Serialises first and compresses second, over the whole buffer from offset 0. With gzip false the
// serialised bytes are returned as they are.
Bytes Write(bool json, bool gzip) {
    Bytes bytes = json ? SerializeFunctions::Serialize2JsonThen2Bytes(Save())
                       : SerializeFunctions::SerializeBinary(Save());
    return gzip ? GZip::Compress(bytes, 0, bytes.size()) : bytes;
}

// Undoes Write in reverse order, so both flags must be the ones the bytes were written with;
// nothing here detects the form from the data.
std::shared_ptr<cTestSaveData> Read(const Bytes& file, bool json, bool gzip) {
    // Without gzip this copies the file, so the plain timings include one buffer copy besides the
    // parsing.
    const Bytes bytes = gzip ? GZip::Decompress(file) : file;
    return json ? SerializeFunctions::DeSerialize2JsonThen2object<cTestSaveData>(bytes)
                : SerializeFunctions::DeSerializeBinary<cTestSaveData>(bytes);
}

// range(0): 1 = JSON, 0 = binary; range(1): 1 = gzip.
void BM_SerializeSave(benchmark::State& state) {
    const bool json = state.range(0) != 0;
    const bool gzip = state.range(1) != 0;
    // Kept outside the loop because each file is destroyed at the end of its iteration, while the
    // counter is set afterwards.
    std::size_t size = 0;
    for (auto _ : state) {
        const Bytes file = Write(json, gzip);
        size = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_DeserializeSave(benchmark::State& state) {
    const bool json = state.range(0) != 0;
    const bool gzip = state.range(1) != 0;
    // Encoded once before the loop, so only reading is timed.
    const Bytes file = Write(json, gzip);
    for (auto _ : state) {
        auto save = Read(file, json, gzip);
        benchmark::DoNotOptimize(save.get());
    }
    state.counters["bytes"] = static_cast<double>(file.size());
}

}  // namespace

// The product gives four runs, json 0 or 1 with gzip 0 or 1; the names follow the order of
// range(0) and range(1).
BENCHMARK(BM_SerializeSave)
    ->ArgNames({"json", "gzip"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeserializeSave)
    ->ArgNames({"json", "gzip"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
