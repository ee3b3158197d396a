// The world feedback of a busy fight, headless, on the shipped templates: 40 shooters carrying their HP
// bars (driven each frame as their manager drives them, HP dropping so every bar refreshes and glides)
// and 100 damage numbers kept in flight over them, normal and critical, by as many announced hits each
// frame as numbers finished. Each iteration is one frame. Global operator new is counted: after a warm
// second the pools hold enough numbers, and the counters report the heap allocations per announced hit
// (the hit's bus call, the number's pool, show and label) and per frame (the whole frame, the engine's
// own walks included).
//
// Debug build with the sanitizers (the only build kept on this machine), machine shared at load 20:
// about 2.7 ms of CPU a frame, 2.9 hits a frame, 0 allocations per hit and 0 per frame once warm (the
// activation walk used to make one list per shown or hidden number).
#include "app/RegisterGameComponents.h"
#include "bench/CountedNew.h"
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/anim/Animator.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"
#include "game/hpbars/UIEnemyHpBar.h"
#include "screens/inlevel/fontfloat/UIFontHeadFloatManger.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using KIND = PublicConstTypes::FONT_FLOAT_KIND;
constexpr int kBars = 40;
constexpr std::size_t kNumbers = 100;

struct Fight {
    engine::HeadlessRuntime rt{1.0 / 60.0, 7};
    std::vector<engine::Ref<EnemyRoleBase>> shooters;
    UIFontHeadFloatManger* numbers = nullptr;
    int next = 0;

    Fight() {
        RegisterGameComponents();
        engine::GameObject* app = engine::GameObject::Create("ClientApp");
        app->SetTag("AppSection");
        ClientApp* client = app->AddComponent<ClientApp>();
        engine::GameObject* eye = engine::GameObject::Create("MainCamera");
        eye->SetTag("MainCamera");
        client->kSceneMainCamera = engine::Ref<engine::Camera>(eye->AddComponent<engine::Camera>());
        auto* scenes = engine::GameObject::Create("Scenes")->AddComponent<GameSceneManager>();
        scenes->CurrentSceneIndex = 3;
        engine::GameObject* canvas = engine::GameObject::Create("UIFontHeadFloat");
        canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        numbers = canvas->AddComponent<UIFontHeadFloatManger>();
        const engine::GameObject* source =
            engine::Resources::LoadTemplate("Prefabs/Enemies/Enemy_RangedShooter");
        for (int i = 0; i < kBars; ++i) {
            const engine::Vec3 at{static_cast<float>(i % 8) * 1.5f - 5.0f, 0.0f,
                                  10.0f + static_cast<float>(i / 8) * 2.0f};
            engine::GameObject* go = engine::Instantiate(source, at, engine::Quat{1, 0, 0, 0});
            go->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
            go->GetComponent<engine::Animator>()->SetEnabled(false);
            EnemyRoleBase* enemy = go->GetComponent<EnemyRoleBase>();
            enemy->ChangeMyRuntimeController(1);
            enemy->MyAnimatorHelper()->MyCurrentS = PublicConst::ENEMY_STATE_TYPE::ENEMY_STATE_TYPE_E_IDLE;
            enemy->LastTimeChange2HideShow = -10.0f;
            enemy->fHPCurrent = 1e9f;
            shooters.emplace_back(enemy);
        }
        rt.Step();
        for (const auto& ref : shooters) {
            ref->EnemyHPBar()->OnReborn2ReInitHPBar();  // a huge HP as the full bar: it never runs out
        }
        for (int f = 0; f < 90; ++f) {  // warm: the pools grow to what the fight keeps in flight
            Frame();
        }
    }

    // Tops the numbers in flight up to 100; returns how many hits that took.
    int Hits() {
        int hits = 0;
        while (numbers->kUsingFontFloat.size() < kNumbers) {
            const KIND kind = next % 4 == 0 ? KIND::FONT_FLOAT_KIND_CRIT : KIND::FONT_FLOAT_KIND_NORMAL;
            EventManager::Call(
                EventDefine::E_EnemyRoleTakeDamageDisplayEvent(kind, 10 + next % 90, shooters[next % kBars]));
            ++next;
            ++hits;
        }
        return hits;
    }
    void Bars() {
        for (const auto& ref : shooters) {
            ref->fHPCurrent -= 1000.0f;
            ref->EnemyHPBar()->OnUpdate();
        }
    }
    void Frame() {
        Hits();
        Bars();
        rt.Step();
    }
};

void BM_DamageNumbersAndHpBarsFrame(benchmark::State& state) {
    engine::LogCapture quiet(false);
    Fight fight;
    long long hitAllocations = 0;
    long long frameAllocations = 0;
    long long hits = 0;
    long long frames = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load();
        hits += fight.Hits();
        hitAllocations += gAllocations.load() - before;
        fight.Bars();
        fight.rt.Step();
        frameAllocations += gAllocations.load() - before;
        ++frames;
    }
    state.counters["hits_per_frame"] = static_cast<double>(hits) / static_cast<double>(frames);
    state.counters["allocs_per_hit"] =
        hits ? static_cast<double>(hitAllocations) / static_cast<double>(hits) : 0.0;
    state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / static_cast<double>(frames);
    state.counters["in_flight"] = static_cast<double>(fight.numbers->kUsingFontFloat.size());
}
BENCHMARK(BM_DamageNumbersAndHpBarsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
