// Frame cost of a busy level's pooled objects: 1,000 life-timed units counted down by their pool, and
// 1,000 managed actors ticked by their manager; whatever goes home is taken out again, so the count
// stays at 1,000 and each frame pays for the returns and pops as well.
#include "app/RegisterGameComponents.h"
#include "core/foundation/pools/BaseObject.h"
#include "core/foundation/pools/ObjectManagerBase.h"
#include "core/foundation/pools/ObjectPoolUnitReturnHelper.h"
#include "core/foundation/pools/SimpleGameObjPoolDstDynamicalT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kLive = 1000;
constexpr double kFrame = 1.0 / 60.0;

// Lives spread over half a second to a second, so some go home every frame.
float LifeOf(int i) {
    return 0.5f + 0.5f * static_cast<float>(i % 97) / 97.0f;
}

// An actor that goes home when its life runs out.
class BenchActor : public BaseObject {
public:
    float fLife = 0.0f;
    SB_COMPONENT_DERIVED(BenchActor, BaseObject, fLife)

    void OnUpdateCall(float fTimeDlt) override {
        fLife -= fTimeDlt;
        if (fLife < 0.0f) {
            DestroySelf(0.0f, false, true);
        }
    }
};

// Pools copy their templates through the registered field bindings.
void RegisterComponents() {
    RegisterGameComponents();
    engine::ComponentRegistry::Register<BenchActor>();
}

// The app object the pools hang under, and a hidden holder for the template.
engine::GameObject* MakeScene(const std::string& templateName) {
    engine::GameObject::Create("ClientApp")->SetTag("AppSection");
    engine::GameObject* holder = engine::GameObject::Create("Templates");
    holder->SetActive(false);
    return engine::GameObject::Create(templateName, holder->transform());
}

// Fills up to kLive, then times frames, each followed by taking out again what went home.
template <class Refill>
void RunFrames(benchmark::State& state, engine::HeadlessRuntime& rt, Refill& refill, int& spawned) {
    refill();
    spawned = 0;
    for (auto _ : state) {
        rt.Step();
        refill();
    }
    state.counters["returns/frame"] =
        benchmark::Counter(static_cast<double>(spawned) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kLive);
}

}  // namespace

static void BM_TimedUnitsFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    RegisterComponents();
    engine::HeadlessRuntime rt(kFrame);
    engine::GameObject* spark = MakeScene("Spark");
    auto* pool = engine::GameObject::Create("Effects")
                     ->AddComponent<SimpleGameObjPoolDstDynamicalT<ObjectPoolUnitReturnHelper>>();
    pool->kSrcEffectGameObjects = {spark};
    pool->iCap = 64;
    rt.Step();
    int spawned = 0;
    auto refill = [&] {
        while (static_cast<int>(pool->MyUsingEffects.size()) < kLive) {
            engine::GameObject* obj = pool->PopCacheGameObjByStrKey("Spark");
            auto* unit = obj->GetComponent<ObjectPoolUnitReturnHelper>();
            unit->ActivateSelf(LifeOf(spawned++));
            pool->OnSuccessfullyTriggered(unit);
            obj->SetActive(true);
        }
    };
    RunFrames(state, rt, refill, spawned);
}
BENCHMARK(BM_TimedUnitsFrame);

static void BM_ManagedActorsFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    RegisterComponents();
    engine::HeadlessRuntime rt(kFrame);
    engine::GameObject* tmpl = MakeScene("Stuff");
    tmpl->AddComponent<BenchActor>()->UsingOnUpdateByManager = true;
    auto* manager = engine::GameObject::Create("Manager")->AddComponent<ObjectManagerBase<BenchActor>>();
    manager->bUsePoolObject = true;
    manager->iCap = 64;
    manager->kSrcGameObjects = {tmpl};
    rt.Step();
    int spawned = 0;
    auto refill = [&] {
        while (static_cast<int>(manager->kMyUsingObject.size()) < kLive) {
            engine::GameObject* obj = manager->CreateGameObjectByPrefabName("Stuff");
            auto* actor = obj->GetComponent<BenchActor>();
            actor->fLife = LifeOf(spawned++);
            obj->transform()->SetParent(nullptr);
            obj->SetActive(true);
            manager->AddUsingObject(actor);
        }
    };
    RunFrames(state, rt, refill, spawned);
}
BENCHMARK(BM_ManagedActorsFrame);
