// Cost of one scheduler tick with many live tweens and delayed actions, as a busy level has.
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

static void BM_TickMoves(benchmark::State& state) {
    engine::HeadlessRuntime rt(1.0 / 60.0);
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* go = engine::GameObject::Create("Moved");
        // Looping forever back and forth keeps each one-second move from completing, so the number
        // of live tweens stays at range(0) however many frames are run.
        engine::DOLocalMove(go->transform(), engine::Vec3{1, 2, 3}, 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        rt.Step();
    }
    // One item is one tween in one tick, so 100 and 1000 tweens can be compared per tween.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickMoves)->Arg(100)->Arg(1000);

static void BM_TickDelayedActions(benchmark::State& state) {
    engine::HeadlessRuntime rt(1.0 / 60.0);
    int fired = 0;
    for (int i = 0; i < state.range(0); ++i) {
        // At 60 ticks a second a delay of 1e6 seconds takes about 60 million ticks to run out, so
        // the loop measures waiting actions, not firing ones.
        engine::Tweens::DelayedCall(1e6f, [&fired] { ++fired; });
    }
    for (auto _ : state) {
        rt.Step();
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickDelayedActions)->Arg(1000);
