// Cost of one speed controller's physics step with n percentage units and n added-speed adjusters live,
// plus one of each that ends and is replaced every step, so the scratch lists see removals each time.
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/player/MainRoleSpeedControlerZ.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kStep = 0.02f;
using Unit = RoleSpeedControlerBase::cSpeedUpSubUnit;

void BM_SpeedControlerStep(benchmark::State& state) {
    engine::HeadlessRuntime rt{kStep};
    auto* z = engine::GameObject::Create("Role")->AddComponent<MainRoleSpeedControlerZ>();
    z->OpenSelfZ(true, true, -1.0f, -1.0f);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        z->AddSingleUnitOfSpeedUpSub(Unit::Generate_cSpeedUpSubUnit(0.01f, 1e9f, 0.0f));
        z->AddSinglePosAddjustment(1e9f, 0.0f, 0.1f, 0.0f);
    }
    float t = 0.0f;
    engine::Vec3 out;
    for (auto _ : state) {
        t += kStep;
        // One of each that is over by the next step.
        z->AddSingleUnitOfSpeedUpSub(Unit::Generate_cSpeedUpSubUnit(0.1f, kStep * 0.5f, t));
        z->AddSinglePosAddjustment(kStep * 0.5f, 0.0f, 1.0f, t - kStep * 0.25f);
        z->OnFixedUpdateMyFunction(kStep, out, t);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_SpeedControlerStep)->Arg(0)->Arg(4)->Arg(16);

}  // namespace
