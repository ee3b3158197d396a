// Frame cost of the engine's behaviour walks, headless, at 1x, 2x and 4x: objects whose three
// behaviours implement no per-frame hook (idle), and objects with one behaviour that implements Update.
// Each frame has one physics step.
//
// Median frame of 5 runs, release build, shared machine. Before: both start passes and all three step
// walks visited every behaviour; after: each walk visits only the behaviours on its list.
//   objects            before     after
//   idle 10,000 x 3    398 us     0.05 us
//   idle 20,000 x 3    1135 us    0.03 us
//   idle 40,000 x 3    5383 us    0.03 us
//   Update 1,000       10.9 us    6.0 us
//   Update 2,000       22.7 us    12.0 us
//   Update 4,000       52.8 us    24.1 us
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kFrame = 0.02;

// Three kinds of behaviour that hold data or react to events only.
class IdleData : public engine::Behaviour {
public:
    int value = 0;
};
class IdleOnEnable : public engine::Behaviour {
protected:
    void OnEnable() override { ++enables; }

public:
    int enables = 0;
};
class IdleAwake : public engine::Behaviour {
protected:
    void Awake() override { ready = true; }

public:
    bool ready = false;
};

class Ticker : public engine::Behaviour {
public:
    float elapsed = 0.0f;

protected:
    void Update() override { elapsed += engine::Time::DeltaTime(); }
};

void BM_IdleBehavioursFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::HeadlessRuntime rt(kFrame);
    const auto objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Idle");
        go->AddComponent<IdleData>();
        go->AddComponent<IdleOnEnable>();
        go->AddComponent<IdleAwake>();
    }
    rt.Step(2);  // every start done
    for (auto _ : state) {
        rt.Step();
    }
    state.counters["behaviours"] = static_cast<double>(rt.GetEngine().BehaviourCount());
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_IdleBehavioursFrame)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMicrosecond);

void BM_UpdateBehavioursFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::HeadlessRuntime rt(kFrame);
    const auto objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        engine::GameObject::Create("Ticking")->AddComponent<Ticker>();
    }
    rt.Step(2);
    for (auto _ : state) {
        rt.Step();
    }
    state.counters["behaviours"] = static_cast<double>(rt.GetEngine().BehaviourCount());
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_UpdateBehavioursFrame)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
