// The bullets manager's frame: 300 live bullets, each testing the path it flew with its obstacle ray and
// its target ray, among 1,024 box colliders (half obstacles, half hit boxes) on a 200 x 200 field; the
// bullets fly down the lanes between the boxes, so every ray looks at its neighbours and none hits. Beside
// it, the same 600 rays cast raw through the physics queries.
//
// Release build, µs per frame, the best of 15 runs taken in turns on the shared build machine (its load
// spreads single runs up to 300 and 200 µs):
//   manager step, 300 bullets (600 rays)   188   (0.63 µs a bullet)
//   600 raw rays                           126   manager / raw = 1.49
// The rest is mostly the bullets' own vector arithmetic and their transforms (a moved bullet's world
// matrix is made again when its position is next read).
#include "app/RegisterGameComponents.h"
#include "core/app/ClientApp.h"
#include "engine/content/Assets.h"
#include "engine/content/LayerList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/BulletsBaseBasedOnManagerOnUpdate.h"
#include "game/combat/BulletsManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kBullets = 300;
constexpr int kBoxesPerSide = 32;  // 1,024 boxes
constexpr float kSpacing = 200.0f / kBoxesPerSide;
constexpr float kStep = 0.02f;
constexpr int kFramesPerRun = 250;  // a lane is flown in about 330 frames; the bullets start over then

// The manager with its step in reach of the bench.
class SteppedBulletsManager : public BulletsManager {
public:
    void Tick() { Update(); }
};

class BulletField {
public:
    BulletField() : root_(SWIFTBLADE_ASSETS_DIR), rt_(kStep) {
        RegisterGameComponents();
        engine::LayerList::Apply(rt_.GetEngine().Layers());
        engine::GameObject* app = engine::GameObject::Create("ClientApp");
        app->SetTag("AppSection");
        app->AddComponent<ClientApp>();
        for (int i = 0; i < kBoxesPerSide; ++i) {
            for (int j = 0; j < kBoxesPerSide; ++j) {
                engine::GameObject* g = engine::GameObject::Create("Box");
                g->SetLayer(engine::LayerMask::NameToLayer((i + j) % 2 ? "Obstacles" : "BulletTargets"));
                g->transform()->SetPosition({i * kSpacing, 0.0f, j * kSpacing});
                g->AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1.5f, 1.5f});
            }
        }
        engine::GameObject* holder = engine::GameObject::Create("Templates");
        holder->SetActive(false);
        engine::GameObject* t = engine::GameObject::Create("Bullet", holder->transform());
        engine::GameObject::Create("Model", t->transform())->AddComponent<engine::Renderer>();
        auto* b = t->AddComponent<BulletsBaseBasedOnManagerOnUpdate>();
        b->fLifeTimeIni = 1e9f;
        b->kTargetLayers = {"BulletTargets", "SceneStuff"};
        b->kTargetEffectForLayers = {"", ""};
        b->kTargetSoundOnHitForLayers = {"", ""};
        b->kObstaclesLayers = {"Obstacles"};
        b->kTargetEffectForObstaclesLayers = {""};
        b->kTargetSoundOnHitForObstaclesLayers = {""};
        manager_ = engine::GameObject::Create("Bullets")->AddComponent<SteppedBulletsManager>();
        manager_->bUsePoolObject = true;
        manager_->iCap = kBullets;
        manager_->kSrcGameObjects = {t};
        rt_.Step();
        for (int i = 0; i < kBullets; ++i) {
            engine::GameObject* obj = manager_->CreateGameObjectByPrefabName("Bullet");
            obj->SetActive(true);
            auto* bullet = obj->GetComponent<BulletsBase>();
            bullet->MyLogicPos(Start(i));
            bullet->FlyDir({0, 0, 1});
            manager_->AddUsingObject(bullet);
            bullet->StartTime = 1.0f;
            bullets_.push_back(bullet);
        }
        rt_.Step();
    }

    // Down the lane between two columns of boxes, spread along it.
    static engine::Vec3 Start(int i) {
        const int lane = i % (kBoxesPerSide - 1);
        return {(static_cast<float>(lane) + 0.5f) * kSpacing, 0.0f,
                static_cast<float>(i / (kBoxesPerSide - 1)) * 3.0f};
    }
    void StartOver() {
        for (int i = 0; i < kBullets; ++i) {
            bullets_[i]->transform()->SetPosition(Start(i));
        }
    }

    engine::ScopedAssetsRoot root_;
    engine::HeadlessRuntime rt_;
    SteppedBulletsManager* manager_ = nullptr;
    std::vector<BulletsBase*> bullets_;
};

void BM_BulletsManagerStep(benchmark::State& state) {
    BulletField field;
    int frame = 0;
    for (auto _ : state) {
        if (++frame == kFramesPerRun) {
            state.PauseTiming();
            field.StartOver();
            frame = 0;
            state.ResumeTiming();
        }
        field.manager_->Tick();
    }
    std::size_t live = 0;
    for (const BulletsBase* b : field.bullets_) {
        live += b->InPool ? 0 : 1;
    }
    state.counters["live"] = static_cast<double>(live);
}
BENCHMARK(BM_BulletsManagerStep)->Unit(benchmark::kMicrosecond);

// The same rays, cast straight through the queries: from each bullet, one step along its lane, on the
// obstacle and on the target layers.
void BM_RawPathRays(benchmark::State& state) {
    BulletField field;
    const std::uint32_t obstacles = engine::LayerMask::GetMask({"Obstacles"});
    const std::uint32_t targets = engine::LayerMask::GetMask({"BulletTargets", "SceneStuff"});
    const float length = 30.0f * kStep * 1.2f;
    std::vector<engine::Vec3> from(kBullets);
    int frame = 0;
    for (auto _ : state) {
        if (++frame == kFramesPerRun) {
            frame = 0;
        }
        for (int i = 0; i < kBullets; ++i) {
            const engine::Vec3 origin = BulletField::Start(i) + engine::Vec3{0, 0, frame * 30.0f * kStep};
            engine::RaycastHit hit;
            benchmark::DoNotOptimize(engine::Physics::Raycast(origin, {0, 0, 1}, hit, length, obstacles));
            benchmark::DoNotOptimize(engine::Physics::Raycast(origin, {0, 0, 1}, hit, length, targets));
        }
    }
}
BENCHMARK(BM_RawPathRays)->Unit(benchmark::kMicrosecond);

}  // namespace
