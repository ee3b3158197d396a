// Frame cost of the animation step with many animators, each cross-fading between two looping
// states with a clip event and a state behaviour.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/Messages.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

// The counter is static, so all animators' behaviours add to one total and each update costs just
// an increment.
struct CountingBehaviour : engine::StateMachineBehaviour {
    static inline long updates = 0;
    void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int) override { ++updates; }
};

// Gives the clips' AE_Step event a receiver on each actor, with a count of its own.
struct StepListener : engine::Behaviour {
    long steps = 0;
    void Awake() override {
        engine::Messages::Register(this, "AE_Step", [this](const engine::Message&) { ++steps; });
    }
};

// Both states name the behaviour type that the benchmark registers, so the two strings must stay
// equal. A fade lasts 0.2 s, which is 12 frames at 1/60 s.
const char* kController = R"({
  "parameters": [{"name": "Run", "type": "Bool"}],
  "layers": [{"states": [
    {"name": "Idle", "length": 1.0, "loop": true, "behaviours": [{"type": "BenchBehaviour"}],
     "events": [{"time": 0.5, "function": "AE_Step"}],
     "transitions": [{"to": "Run", "duration": 0.2, "conditions": [{"parameter": "Run", "mode": "If"}]}]},
    {"name": "Run", "length": 0.5, "loop": true, "behaviours": [{"type": "BenchBehaviour"}],
     "events": [{"time": 0.25, "function": "AE_Step"}],
     "transitions": [{"to": "Idle", "duration": 0.2, "conditions": [{"parameter": "Run", "mode": "IfNot"}]}]}
  ]}]
})";

void BM_AnimatorsFrame(benchmark::State& state) {
    engine::StateBehaviourRegistry::Instance().Register<CountingBehaviour>("BenchBehaviour");
    engine::HeadlessRuntime rt(1.0 / 60.0);
    auto controller =
        engine::AnimatorController::FromJson(nlohmann::json::parse(kController), "Bench", "bench");
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        auto* go = engine::GameObject::Create("Actor");
        auto* a = go->AddComponent<engine::Animator>();
        a->SetController(controller);
        go->AddComponent<StepListener>();
        animators.push_back(a);
    }
    long frame = 0;
    for (auto _ : state) {
        // Every 30 frames (0.5 s) the even-numbered animators switch state: frame 30 sets Run to
        // true, frame 60 to false. The gap outlasts the 12-frame fade, so each one finishes before
        // the next begins. Odd-numbered animators are never switched, so 100 of the 200 fade at
        // the same time.
        if (++frame % 30 == 0) {
            for (std::size_t i = 0; i < animators.size(); i += 2) {
                animators[i]->SetBool("Run", (frame / 30) % 2 == 1);
            }
        }
        rt.Step();
    }
    // One item is one animator for one frame, so the reported rate can be compared between
    // different animator counts.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
