// The main character's own cost, headless, in a small scene (a ground, a wall along the run on its
// right, a row of boxes on its left, the character running forward and steering into the wall, so every
// physics step casts its sideways ray and clamps): its physics step and its frame step called alone, and
// a whole frame of the scene with and without the character (one physics step per frame). The character
// is put back to the start of the run every 1024 steps.
//
// Release build, shared machine, three runs: physics step 0.50-0.53 us (most of it the sideways ray and
// the placing of the moved hit box before it), frame step 8-9 ns, scene frame 0.08 us without the
// character and 4.0-4.9 us with it (its kinematic body and trigger hit box in the physics step, and its
// animator).
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "tests/game/player/CharacterRig.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kFrame = 0.02;

// The character with its step hooks in reach.
class BenchCharacter final : public RoleBodyShellMain {
public:
    void PhysicsStep() { FixedUpdate(); }
    void FrameStep() { Update(); }
};

constexpr int kStepsPerLap = 1024;

void Obstacle(const engine::Vec3& at, const engine::Vec3& size) {
    engine::GameObject* go = engine::GameObject::Create("Obstacle");
    go->SetLayer(character_rig::kObstaclesLayer);
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
}

void SmallScene() {
    character_rig::NameLayers();
    character_rig::Ground();
    Obstacle({2.5f, 1.0f, 500.0f}, {1.0f, 2.0f, 1000.0f});
    for (int i = 0; i < 10; ++i) {
        Obstacle({-6.0f, 1.0f, 10.0f * static_cast<float>(i)}, {1.0f, 2.0f, 8.0f});
    }
}

// Back to the start of the run once a lap is over.
void EndOfLap(int& steps, BenchCharacter* body) {
    if (++steps == kStepsPerLap) {
        steps = 0;
        body->transform()->SetPosition({1.5f, 0.0f, 0.0f});
    }
}

// A started character running forward and steering right.
BenchCharacter* RunningCharacter(engine::HeadlessRuntime& rt) {
    character_rig::Rig rig = character_rig::Build<BenchCharacter>();
    rt.Step();
    rig.body->StartRun();
    rig.body->OpenCloseXSpeeder(true, false, -1.0f, -1.0f);
    rt.Step(5);
    return static_cast<BenchCharacter*>(rig.body);
}

// One of the character's step hooks alone, called over and over.
void BM_CharacterStep(benchmark::State& state, void (BenchCharacter::*step)()) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::HeadlessRuntime rt(kFrame);
    SmallScene();
    BenchCharacter* body = RunningCharacter(rt);
    int steps = 0;
    for (auto _ : state) {
        (body->*step)();
        EndOfLap(steps, body);
    }
    benchmark::DoNotOptimize(body->CurrentPos());
}
BENCHMARK_CAPTURE(BM_CharacterStep, physics, &BenchCharacter::PhysicsStep)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_CharacterStep, frame, &BenchCharacter::FrameStep)->Unit(benchmark::kNanosecond);

// A whole frame; Arg 1 with the character, 0 without: the difference is the character's share.
void BM_SceneFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::HeadlessRuntime rt(kFrame);
    SmallScene();
    BenchCharacter* body = state.range(0) != 0 ? RunningCharacter(rt) : nullptr;
    int steps = 0;
    for (auto _ : state) {
        rt.Step();
        if (body) {
            EndOfLap(steps, body);
        }
    }
}
BENCHMARK(BM_SceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
