// Physics costs: ray and overlap queries with 1,000 colliders of mixed shapes spread over a 200 x 200
// area, the simulation step with 200 rigid bodies resting on a floor, and a busy level frame at 1x, 2x
// and 4x its size (same density) with the heap allocations each frame makes.
//
// Busy frame, release build, µs per frame (heap allocations per frame), the best of 12 runs with the
// old and new builds taken in turns on the shared build machine (its load moves single runs by 10 %
// and more):
//                         1x            2x                4x
//   solid,    before:     720 (0)       1538 (0)   2.14x  3244 (0)    4.51x
//   triggers, before:     827 (43)      1797 (97)  2.17x  3942 (175)  4.77x
//   solid,    after:      462 (0)       1060 (0)   2.29x  1604 (0)    3.47x
//   triggers, after:      313 (0)        687 (0)   2.19x  1470 (0)    4.70x
// Instructions per frame after (callgrind, MeasureFrames only): solid 1.96 M, 3.97 M (2.02x), 8.11 M
// (4.14x); triggers 1.84 M, 3.74 M (2.04x), 7.56 M (4.11x). The rest of the 4x time is memory: Bullet's
// tree walks per ray and per re-sorted collider outgrow the core's cache at that size.
// With the solver's lists kept ahead of the largest island (best of 9 runs each, builds in turns,
// load about 9):
//                         1x            2x                4x
//   solid,    before:     467 (0)       1212 (0.002)  2.60x  1752 (0.010)  3.75x
//   triggers, before:     324 (0)        778 (0)      2.40x  1549 (0.019)  4.78x
//   solid,    after:      490 (0)       1222 (0)      2.49x  1696 (0)      3.46x
//   triggers, after:      316 (0)        706 (0)      2.23x  1539 (0)      4.87x
// The allocations were Bullet's solver growing its lists when a new largest island formed. Times
// are unchanged within the machine's noise: the 4x triggers frame stays near 4.8x the 1x one, for
// the cache reason above.
// With fewer memory lines per moved collider (colliders in the broadphase only, out of Bullet's object
// list that each step walks; a transform's first watcher in the transform; matrices put together
// directly; triggers skipped by broadphase group; an entry's hot fields first). Best of 27 runs each,
// builds in turns, load 12 to 18 on 15 cores, so single figures move by 10 % and more:
//                         1x            2x                4x
//   solid,    before:     497 (0)       1169 (0)   2.35x  1679 (0)    3.38x
//   triggers, before:     320 (0)        773 (0)   2.42x  1556 (0)    4.86x
//   solid,    after:      476 (0)       1229 (0)   2.58x  1672 (0)    3.51x
//   triggers, after:      301 (0)        670 (0)   2.23x  1443 (0)    4.79x
// Per frame in callgrind's cache model (32 KB L1, 512 KB last level), before -> after: triggers 1x
// 1.79 M -> 1.63 M instructions, 11.7 k -> 10.0 k last-level misses; 4x 7.46 M -> 6.97 M, 68.4 k ->
// 54.7 k; solid 1x 1.92 M -> 1.78 M, 12.1 k -> 11.5 k; 4x 8.08 M -> 7.45 M, 70.0 k -> 61.3 k. The 4x
// frame still reads about 3 MB a step from beyond the core's cache (each moved collider's transform,
// collider, entry, Bullet object, proxy and tree leaf, and the tree walks of 1,200 rays), so the 4x
// triggers frame stays near 4.8x the 1x one. Bullet's deferred pair pass (one tree against
// tree pass per step instead of one walk per re-sorted collider) missed more, not less, and is off.
// With the small triggers no body carries (bullets, drops) in the engine's own uniform grid, out of
// Bullet's broadphase: the trigger pass pairs them with the bodies' parts, queries look them up there,
// and their Bullet objects are placed only when a contact test asks; an entry's hot fields fill its
// first two memory lines. CPU time, best (median) of 10 runs each, builds in turns, load 10 to 11 on
// 15 cores:
//                         1x            2x                  4x
//   solid,    before:     445 (537)     1141 (1217)  2.56x  1607 (1854)  3.61x
//   triggers, before:     277 (294)      630 (686)   2.27x  1436 (1538)  5.18x
//   solid,    after:      460 (533)     1145 (1318)  2.49x  1712 (1872)  3.72x
//   triggers, after:      172 (178)      374 (390)   2.17x   814 (840)   4.73x
// No allocations per frame but one in about 1,800 frames at 2x with triggers, before and after alike:
// Bullet's island lists growing when a new largest island forms. Triggers after, per frame in
// callgrind's cache model: 1x 1.20 M instructions, 3.5 k last-level misses; 4x 5.05 M (4.2x), 29.9 k
// (8.6x). The 4x frame still waits on memory: each moved collider's transform, entry and collider,
// and the bodies' tree walks, outgrow the core's cache there, so the triggers frame stays near 4.7x.
#include "bench/CountedNew.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

// Every heap allocation of the program, the engine's and Bullet's, is counted here.
namespace {
void* BulletAlloc(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

// Bullet allocates through its own hook, not operator new; install the counter before it runs.
const bool gBulletCounted = [] {
    btAlignedAllocSetCustom(BulletAlloc, std::free);
    return true;
}();
}  // namespace

namespace {

using engine::Vec3;

constexpr int kColliders = 1000;
constexpr float kArea = 200.0f;

// Heap allocations per iteration since `before`, as a counter.
void ReportAllocations(benchmark::State& state, long long before, const char* name = "allocs/iter") {
    state.counters[name] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}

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
    const long long before = gAllocations.load();
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ % scene.rays.size()];
        engine::RaycastHit hit;
        hits += engine::Physics::Raycast(r.origin, r.direction, hit, maxDistance) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    ReportAllocations(state, before);
    state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastNearest)->Arg(20)->Arg(1000000);

void BM_RaycastAll(benchmark::State& state) {
    Scene scene;
    const float maxDistance = static_cast<float>(state.range(0));
    std::size_t i = 0;
    std::size_t hits = 0;
    const long long before = gAllocations.load();
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ % scene.rays.size()];
        auto all = engine::Physics::RaycastAll(r.origin, r.direction, maxDistance);
        hits += all.size();
        benchmark::DoNotOptimize(all);
    }
    ReportAllocations(state, before);
    state.counters["hits/ray"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAll)->Arg(20)->Arg(1000000);

// The same into one list kept across calls.
void BM_RaycastAllIntoList(benchmark::State& state) {
    Scene scene;
    const float maxDistance = static_cast<float>(state.range(0));
    std::vector<engine::RaycastHit> hits;
    std::size_t i = 0;
    const long long before = gAllocations.load();
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ % scene.rays.size()];
        benchmark::DoNotOptimize(engine::Physics::RaycastAll(r.origin, r.direction, hits, maxDistance));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_RaycastAllIntoList)->Arg(20)->Arg(1000000);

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
    const long long before = gAllocations.load();
    for (auto _ : state) {
        for (std::size_t i = 0; i < 100; ++i) {
            engine::Transform* t = scene.transforms[i * 10];
            t->SetPosition(t->Position() + Vec3{dx, 0, 0});
        }
        dx = -dx;
        world.OnFixedStep(0.02f);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_FixedStepWith100Moving);

void BM_OverlapSphere(benchmark::State& state) {
    Scene scene;
    std::size_t i = 0;
    const long long before = gAllocations.load();
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ % scene.rays.size()];
        benchmark::DoNotOptimize(engine::Physics::OverlapSphere(r.origin, 5.0f));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_OverlapSphere);

void BM_OverlapBox(benchmark::State& state) {
    Scene scene;
    std::size_t i = 0;
    const long long before = gAllocations.load();
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ % scene.rays.size()];
        benchmark::DoNotOptimize(
            engine::Physics::OverlapBox(r.origin, {3, 2, 5}, engine::math::Euler(0, 30, 0)));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_OverlapBox);

// Both overlaps into one list kept across calls.
void BM_OverlapsIntoList(benchmark::State& state) {
    Scene scene;
    std::vector<engine::Ref<engine::Collider>> found;
    std::size_t i = 0;
    const long long before = gAllocations.load();
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ % scene.rays.size()];
        benchmark::DoNotOptimize(engine::Physics::OverlapSphere(r.origin, 5.0f, found));
        benchmark::DoNotOptimize(
            engine::Physics::OverlapBox(r.origin, {3, 2, 5}, found, engine::math::Euler(0, 30, 0)));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_OverlapsIntoList);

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

// A level strip 24 wide and 150 x scale long: 30 floor tiles, 40 walkers (30 simulated, 10 kinematic),
// 300 bullets that fly along it and cast a ray over the stretch they are about to cover, and 100 drops
// that bob and spin, per scale unit. Arg 0 is the scale, arg 1 whether bullets and drops carry
// trigger colliders (else solid ones). One frame is one fixed step.
class BusyScene {
public:
    static constexpr float kWidth = 24.0f;
    static constexpr float kTileLength = 5.0f;
    static constexpr float kBulletSpeed = 25.0f;
    static constexpr float kStep = 0.02f;
    static constexpr int kTargetLayer = 14;
    static constexpr int kFloorLayer = 9;

    BusyScene(int scale, bool triggers) : length_(150.0f * static_cast<float>(scale)) {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> across(-kWidth / 2 + 1, kWidth / 2 - 1);
        std::uniform_real_distribution<float> along(0.0f, length_);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < 30 * scale; ++i) {
            auto* tile = engine::GameObject::Create("Tile");
            tile->SetLayer(kFloorLayer);
            tile->transform()->SetPosition({0, -0.5f, (static_cast<float>(i) + 0.5f) * kTileLength});
            tile->AddComponent<engine::BoxCollider>()->SetSize({kWidth, 1, kTileLength});
        }
        for (int i = 0; i < 40 * scale; ++i) {
            auto* go = engine::GameObject::Create("Walker");
            go->SetLayer(kTargetLayer);
            go->transform()->SetPosition({across(rng), 1.0f, along(rng)});
            auto* rb = go->AddComponent<engine::Rigidbody>();
            if (i % 4 == 3) {
                go->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
                rb->SetIsKinematic(true);
                kinematic_.push_back({rb, unit(rng) * 6.28f});
            } else {
                auto* c = go->AddComponent<engine::CapsuleCollider>();
                c->SetRadius(0.4f);
                c->SetHeight(1.8f);
                rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
                walkers_.push_back({rb, unit(rng) * 6.28f});
            }
        }
        for (int i = 0; i < 300 * scale; ++i) {
            auto* go = engine::GameObject::Create("Bullet");
            go->SetLayer(12);
            go->transform()->SetPosition({across(rng), 0.3f + 1.5f * unit(rng), along(rng)});
            auto* c = go->AddComponent<engine::SphereCollider>();
            c->SetRadius(0.1f);
            c->SetIsTrigger(triggers);
            float a = (unit(rng) - 0.5f) * 0.3f + (i % 2 == 0 ? 0.0f : 3.14159f);
            bullets_.push_back({go->transform(), Vec3{std::sin(a), 0.0f, std::cos(a)}});
        }
        for (int i = 0; i < 100 * scale; ++i) {
            auto* go = engine::GameObject::Create("Drop");
            go->SetLayer(16);
            Vec3 p{across(rng), 0.5f, along(rng)};
            go->transform()->SetPosition(p);
            auto* c = go->AddComponent<engine::SphereCollider>();
            c->SetRadius(0.3f);
            c->SetIsTrigger(triggers);
            drops_.push_back({go->transform(), p, unit(rng) * 6.28f});
        }
    }

    void Frame() {
        time_ += kStep;
        const std::uint32_t mask = (1u << kTargetLayer) | (1u << kFloorLayer);
        const float stride = kBulletSpeed * kStep;
        for (Bullet& b : bullets_) {
            Vec3 p = b.transform->Position();
            engine::RaycastHit hit;
            hits_ += engine::Physics::Raycast(p, b.direction, hit, stride, mask,
                                              engine::QueryTriggerInteraction::Ignore)
                         ? 1
                         : 0;
            p += b.direction * stride;
            if (p.z < 0.0f || p.z > length_ || std::abs(p.x) > kWidth / 2) {
                p.z = p.z < 0.0f ? length_ : (p.z > length_ ? 0.0f : p.z);
                p.x = -p.x * 0.9f;
            }
            b.transform->SetPosition(p);
        }
        for (Drop& d : drops_) {
            Vec3 p = d.rest + Vec3{0, 0.2f * std::sin(time_ * 3 + d.phase), 0};
            d.transform->SetPositionAndRotation(p, engine::math::Euler(0, time_ * 90 + d.phase, 0));
        }
        for (Walker& w : walkers_) {
            Vec3 v = w.body->Velocity();
            v.x = 2.0f * std::sin(time_ * 0.7f + w.phase);
            v.z = 2.0f * std::cos(time_ * 0.5f + w.phase);
            w.body->SetVelocity(v);
        }
        for (Walker& w : kinematic_) {
            Vec3 p = w.body->transform()->Position();
            p.x = 8.0f * std::sin(time_ * 0.8f + w.phase);
            w.body->MovePosition(p);
        }
        runtime_.Step(1);
    }

    long long Hits() const { return hits_; }

private:
    struct Bullet {
        engine::Transform* transform;
        Vec3 direction;
    };
    struct Drop {
        engine::Transform* transform;
        Vec3 rest;
        float phase;
    };
    struct Walker {
        engine::Rigidbody* body;
        float phase;
    };

    engine::HeadlessRuntime runtime_{kStep};
    float length_;
    float time_ = 0.0f;
    long long hits_ = 0;
    std::vector<Bullet> bullets_;
    std::vector<Drop> drops_;
    std::vector<Walker> walkers_;
    std::vector<Walker> kinematic_;
};

// The measured frames, out of line so a profiler can tell them from the set-up
// (valgrind --tool=callgrind --toggle-collect='*MeasureFrames*').
[[gnu::noinline]] void MeasureFrames(BusyScene& scene, benchmark::State& state) {
    for (auto _ : state) {
        scene.Frame();
    }
    benchmark::ClobberMemory();  // no tail call: the profiler must see the function return
}

void BM_BusyFrame(benchmark::State& state) {
    constexpr int kWarmUp = 150;  // walkers land; buffers and pools reach their working size
    BusyScene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (int i = 0; i < kWarmUp; ++i) {
        scene.Frame();
    }
    const long long before = gAllocations.load();
    MeasureFrames(scene, state);
    ReportAllocations(state, before, "allocs/frame");
    state.counters["ray hits/frame"] =
        static_cast<double>(scene.Hits()) / (static_cast<double>(state.iterations()) + kWarmUp);
}
BENCHMARK(BM_BusyFrame)
    ->ArgNames({"scale", "triggers"})
    ->ArgsProduct({{1, 2, 4}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
