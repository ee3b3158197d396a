// Table-driven draws: each should cost one table read and one remainder, with nothing allocated.
#include "core/foundation/util/RandomEx.h"

#include <benchmark/benchmark.h>

static void BM_RandomIntDraw(benchmark::State& state) {
    PublicLib::RandomEx::RefreshRandomSeed(0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PublicLib::RandomEx::RandomInt(1000));
    }
}
BENCHMARK(BM_RandomIntDraw);

static void BM_RandomInt64Draw(benchmark::State& state) {
    PublicLib::RandomEx::RefreshRandomSeed(0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PublicLib::RandomEx::RandomInt64());
    }
}
BENCHMARK(BM_RandomInt64Draw);
