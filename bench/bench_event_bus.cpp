// Cost of the event bus against a direct call of the same handler.
#include "core/events/EventManager.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

struct E_BenchPing final : IEvent {
    int value = 0;
};
// A separate event type keeps the registration benchmark's listeners apart from the handlers that
// BM_Call times.
struct E_BenchChurn final : IEvent {
    int value = 0;
};

int gSink = 0;
void Handle(E_BenchPing e) {
    gSink += e.value;
}

void BM_DirectStdFunctionCall(benchmark::State& state) {
    std::function<void(E_BenchPing)> f = Handle;
    // Hides the stored target from the optimiser, so the baseline keeps a real indirect call
    // instead of an inlined addition.
    benchmark::DoNotOptimize(f);
    E_BenchPing e;
    e.value = 1;
    for (auto _ : state) {
        f(e);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectStdFunctionCall);

void BM_Call(benchmark::State& state) {
    std::vector<std::uint64_t> ids;
    // The same handler is registered repeatedly, each time under its own id.
    for (int i = 0; i < state.range(0); ++i) {
        ids.push_back(EventManager::Register<E_BenchPing>(Handle));
    }
    E_BenchPing e;
    e.value = 1;
    for (auto _ : state) {
        EventManager::Call(e);
        benchmark::ClobberMemory();
    }
    // Counts one item per listener, so the runs with 1 and 16 listeners compare by handler call.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Registrations outlive this function; left in place, the 16-listener run would begin with the
    // earlier run's listener still attached.
    EventManager::Remove(ids);
}
BENCHMARK(BM_Call)->Arg(1)->Arg(16);

void BM_RegisterAndRemove(benchmark::State& state) {
    // A few listeners stay, as in a running level.
    std::vector<std::uint64_t> resident;
    for (int i = 0; i < 64; ++i) {
        // A null handler is enough, since this benchmark never raises the event.
        resident.push_back(EventManager::Register<E_BenchChurn>(nullptr));
    }
    for (auto _ : state) {
        // Removing the id in the same iteration holds the list at 64 residents, so the cost does
        // not drift as iterations add up.
        const std::uint64_t id = EventManager::Register<E_BenchChurn>([](E_BenchChurn) {});
        EventManager::Remove(id);
    }
    EventManager::Remove(resident);
}
BENCHMARK(BM_RegisterAndRemove);

}  // namespace
