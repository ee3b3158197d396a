// The engine's physics world: every live collider and rigid body kept in a Bullet world in step with
// its object's transform, the simulation step, and the ray and overlap queries. One per engine, added
// on first use.
//
// Colliders are placed lazily: the world watches their transforms (each record is told directly),
// queues a collider when its transform or a parent changes or when its size changes, and places the
// queued ones before each query and on each physics step. Layers and trigger flags are read at query
// time. Nothing here allocates per frame once its buffers have grown to the scene.
//
// A collider with no body above it is a static object the bodies rest on. The colliders of a body
// make up its shape; queries still find each of them. Each fixed step places the bodies game code
// moved, applies forces, steps Bullet once by the fixed delta and writes the moving bodies' poses back
// to their transforms (a write the world does not take for game code moving them).
// After the step it tells the trigger colliders' handlers what entered and left them (TriggerHandler.h),
// testing only the pairs Bullet's broadphase finds near a trigger. Small triggers no body carries are
// kept in a grid of the world's own instead (world/TriggerGrid.h), where the bodies' parts find them.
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
class Engine;
class Rigidbody;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine; added to it when it has none yet.
    static PhysicsWorld& Get();

    void OnFixedStep(float fixedDelta) override;

    // Brings every collider's place and size up to date with its transform.
    void SyncTransforms();
    std::size_t ColliderCount() const;
    std::size_t BodyCount() const;

    // Acceleration of every body that uses gravity; (0, -9.81, 0) by default.
    const Vec3& Gravity() const;
    void SetGravity(const Vec3& gravity);
    // Whether bodies and colliders on the two layers meet; every pair does by default.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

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
    // The same into a caller's list, emptied first and kept with its memory for the next call, so a
    // query each frame allocates nothing; they return the number found.
    std::size_t RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers,
                           std::vector<RaycastHit>& hits);
    std::size_t OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                              QueryTriggerInteraction triggers, std::vector<Ref<Collider>>& found);
    std::size_t OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers,
                           std::vector<Ref<Collider>>& found);

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;
    struct Entry;
    struct Body;

    void Add(Collider* collider);
    void Remove(Collider* collider);
    void MarkShapeChanged(Collider* collider);
    void SyncEntry(Entry& entry);
    // Gives the broadphase the entry's new box, reaching ahead in the direction it moved.
    void PlaceInBroadphase(Entry& entry, const Vec3& moved);
    void AddEntryObject(Entry& entry);
    void SetOwner(Entry& entry, Body* owner);
    Body* FindOwner(const Entry& entry) const;
    void WakeBodiesAround(Entry& entry);
    void WakeBodiesNearMovedColliders();
    // Rebuilds the broadphase trees a few steps after a level was built.
    void KeepBroadphaseBalanced();

    void AddBody(Rigidbody* rigidbody);
    void RemoveBody(Rigidbody* rigidbody);
    void MarkBodyChanged(Rigidbody* rigidbody);
    void RebuildBody(Body& body);
    void BuildBodyShape(Body& body);
    void PlaceBody(Body& body, const Vec3& position, const Quat& rotation);
    void PrepareBody(Body& body, float fixedDelta);
    void WriteBackBodies();
    // Tells ITriggerHandler components what entered and left their object's triggers in this step.
    void DispatchTriggerContacts();
    std::size_t CollectOverlaps(btCollisionObject& query, std::uint32_t layerMask,
                                QueryTriggerInteraction triggers, std::vector<Ref<Collider>>& found);
    template <class F>
    void ForEachRayCandidate(const Vec3& origin, const Vec3& unitDirection, float maxDistance,
                             QueryTriggerInteraction triggers, F&& f);
    template <class F>
    void VisitBroadphaseRayCandidates(const Vec3& origin, const Vec3& unitDirection, float maxDistance,
                                      bool skipTriggers, F& f);

    std::unique_ptr<Impl> impl_;  // the Bullet objects and the entries

    static inline PhysicsWorld* cached_ = nullptr;        // the world Get() found last
    static inline const Engine* cachedEngine_ = nullptr;  // and the engine it belongs to
};

}  // namespace engine
