// Ray and overlap query cost with 1,000 colliders of mixed shapes spread over a 200 x 200 area, and
// the simulation step with 200 rigid bodies resting on a floor.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using engine::Vec3;

constexpr int kColliders = 1000;
constexpr float kArea = 200.0f;

struct Ray {
    Vec3 origin;
    Vec3 direction;
};

// A scene of kColliders colliders and a set of horizontal rays across it, the same on every run.
struct Scene {
    engine::HeadlessRuntime runtime{0.02};
    std::vector<engine::Transform*> transforms;
    std::vector<Ray> rays;

    Scene() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-kArea / 2, kArea / 2);
        std::uniform_real_distribution<float> size(0.5f, 3.0f);
        std::uniform_real_distribution<float> angle(0.0f, 360.0f);
        for (int i = 0; i < kColliders; ++i) {
            engine::GameObject* go = engine::GameObject::Create(std::to_string(i));
            go->transform()->SetPosition({pos(rng), size(rng), pos(rng)});
            go->transform()->SetEulerAngles({0, angle(rng), 0});
            switch (i % 3) {
                case 0:
                    go->AddComponent<engine::BoxCollider>()->SetSize({size(rng), size(rng), size(rng)});
                    break;
                case 1:
                    go->AddComponent<engine::SphereCollider>()->SetRadius(size(rng) * 0.5f);
                    break;
                default: {
                    auto* c = go->AddComponent<engine::CapsuleCollider>();
                    c->SetRadius(size(rng) * 0.3f);
                    c->SetHeight(size(rng) * 1.5f);
                    break;
                }
            }
            if (i % 10 == 0) {
                go->GetComponent<engine::Collider>()->SetIsTrigger(true);
            }
            transforms.push_back(go->transform());
        }
        for (int i = 0; i < 256; ++i) {
            float a = angle(rng) * engine::math::kDeg2Rad;
            rays.push_back({{pos(rng), 1.5f, pos(rng)}, {std::sin(a), 0.0f, std::cos(a)}});
        }
        engine::Physics::SyncTransforms();
    }
};

void BM_RaycastNearest(benchmark::State& state) {
    Scene scene;
    const float maxDistance = static_cast<float>(state.range(0));
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ % scene.rays.size()];
        engine::RaycastHit hit;
        hits += engine::Physics::Raycast(r.origin, r.direction, hit, maxDistance) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastNearest)->Arg(20)->Arg(1000000);

void BM_RaycastAll(benchmark::State& state) {
    Scene scene;
    const float maxDistance = static_cast<float>(state.range(0));
    std::size_t i = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ % scene.rays.size()];
        auto all = engine::Physics::RaycastAll(r.origin, r.direction, maxDistance);
        hits += all.size();
        benchmark::DoNotOptimize(all);
    }
    state.counters["hits/ray"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAll)->Arg(20)->Arg(1000000);

// One collider moves before every query, as when a role moves between other roles' casts.
void BM_RaycastNearestAfterMove(benchmark::State& state) {
    Scene scene;
    std::size_t i = 0;
    for (auto _ : state) {
        engine::Transform* t = scene.transforms[i % scene.transforms.size()];
        t->SetPosition(t->Position() + Vec3{0.01f, 0, 0});
        const Ray& r = scene.rays[i++ % scene.rays.size()];
        engine::RaycastHit hit;
        benchmark::DoNotOptimize(engine::Physics::Raycast(r.origin, r.direction, hit));
    }
}
BENCHMARK(BM_RaycastNearestAfterMove);

// A physics step after 100 of the colliders moved: placing them and keeping the broadphase balanced.
void BM_FixedStepWith100Moving(benchmark::State& state) {
    Scene scene;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    float dx = 0.05f;
    for (auto _ : state) {
        for (std::size_t i = 0; i < 100; ++i) {
            engine::Transform* t = scene.transforms[i * 10];
            t->SetPosition(t->Position() + Vec3{dx, 0, 0});
        }
        dx = -dx;
        world.OnFixedStep(0.02f);
    }
}
BENCHMARK(BM_FixedStepWith100Moving);

void BM_OverlapSphere(benchmark::State& state) {
    Scene scene;
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ % scene.rays.size()];
        benchmark::DoNotOptimize(engine::Physics::OverlapSphere(r.origin, 5.0f));
    }
}
BENCHMARK(BM_OverlapSphere);

void BM_OverlapBox(benchmark::State& state) {
    Scene scene;
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ % scene.rays.size()];
        benchmark::DoNotOptimize(
            engine::Physics::OverlapBox(r.origin, {3, 2, 5}, engine::math::Euler(0, 30, 0)));
    }
}
BENCHMARK(BM_OverlapBox);

// 200 boxes and balls dropped onto a floor and left to settle; Arg(1) keeps them awake (as when the
// game keeps touching them), Arg(0) lets them sleep.
void BM_StepWith200BodiesResting(benchmark::State& state) {
    engine::HeadlessRuntime runtime{0.02};
    auto* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* go = engine::GameObject::Create(std::to_string(i));
        go->transform()->SetPosition({(i % 20) * 2.0f - 19.0f, 0.6f, (i / 20) * 2.0f - 9.0f});
        if (i % 2 == 0) {
            go->AddComponent<engine::BoxCollider>();
        } else {
            go->AddComponent<engine::SphereCollider>();
        }
        bodies.push_back(go->AddComponent<engine::Rigidbody>());
    }
    runtime.Step(250);  // settled, and asleep unless woken
    const bool awake = state.range(0) != 0;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    for (auto _ : state) {
        if (awake) {
            for (engine::Rigidbody* rb : bodies) {
                rb->WakeUp();
            }
        }
        world.OnFixedStep(0.02f);
    }
    int sleeping = 0;
    for (engine::Rigidbody* rb : bodies) {
        sleeping += rb->IsSleeping() ? 1 : 0;
    }
    state.counters["sleeping"] = sleeping;
}
BENCHMARK(BM_StepWith200BodiesResting)->Arg(0)->Arg(1);

}  // namespace
