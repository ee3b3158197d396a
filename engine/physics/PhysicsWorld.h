// The engine's collision world: every live collider kept in a Bullet world in step with its object's
// transform, and the ray and overlap queries over it. One per engine, added on first use.
//
// Colliders are placed lazily: the world watches their transforms, queues a collider when its
// transform or a parent changes or when its size changes, and places the queued ones before each
// query and on each physics step. Layers and trigger flags are read at query time.
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;

namespace engine {

class Collider;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine; added to it when it has none yet.
    static PhysicsWorld& Get();

    void OnFixedStep(float fixedDelta) override;
    void OnTransformChanged(Transform& transform) override;

    // Brings every collider's place and size up to date with its transform.
    void SyncTransforms();
    std::size_t ColliderCount() const;

    // Rays take a direction of any length; a zero or non-finite direction, or a negative distance,
    // finds nothing.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask,
                 QueryTriggerInteraction triggers, RaycastHit& hit);
    // Every collider the ray hits, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       std::uint32_t layerMask, QueryTriggerInteraction triggers);
    // Colliders that touch or overlap the shape, each once.
    std::vector<Ref<Collider>> OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                                             QueryTriggerInteraction triggers);
    std::vector<Ref<Collider>> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                          std::uint32_t layerMask, QueryTriggerInteraction triggers);

private:
    friend class Collider;
    struct Impl;
    struct Entry;

    void Add(Collider* collider);
    void Remove(Collider* collider);
    void MarkShapeChanged(Collider* collider);
    void SyncEntry(Entry& entry);
    std::vector<Ref<Collider>> CollectOverlaps(btCollisionObject& query, std::uint32_t layerMask,
                                               QueryTriggerInteraction triggers);
    template <class F>
    void ForEachRayCandidate(const Vec3& origin, const Vec3& unitDirection, float maxDistance, F&& f);

    std::unique_ptr<Impl> impl_;  // the Bullet objects and the entries
};

}  // namespace engine
