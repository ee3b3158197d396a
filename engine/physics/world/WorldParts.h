// The records the physics world keeps for colliders and bodies, its Bullet objects, and the small
// conversions its parts share. Only the world's own sources include this.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldShape.h"
#include "engine/physics/world/TriggerGrid.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

namespace physics_detail {

// What a Bullet object's user pointer points at.
inline constexpr int kColliderKind = 0;
inline constexpr int kBodyKind = 1;
// Solid colliders that are part of a body: queries find them, the simulation never pairs them.
inline constexpr int kPartGroup = 1 << 6;
// Trigger colliders: queries find them, the simulation never pairs them; the trigger pass does.
inline constexpr int kTriggerGroup = 1 << 7;
// Below these speeds (units and radians per second) for two seconds a body falls asleep.
inline constexpr float kSleepLinearSpeed = 0.1f;
inline constexpr float kSleepAngularSpeed = 0.1f;

inline btVector3 ToBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

inline Vec3 FromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}

inline btTransform ToBt(const Vec3& position, const Quat& rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBt(position));
}

// Close enough to be the same place after a round trip through world space; far from the origin
// floats are coarser.
inline bool Near(const Vec3& a, const Vec3& b, float scale = 0.0f) {
    float tol = 1e-4f + 2e-6f * scale;
    return math::SqrMagnitude(a - b) <= tol * tol;
}

inline bool Near(const Quat& a, const Quat& b) {
    return std::abs(glm::dot(a, b)) >= 1.0f - 1e-6f;
}

// How far the shape reaches from its centre in any direction.
inline float Reach(const WorldShape& s) {
    switch (s.kind) {
        case ShapeKind::Box:
            return math::Magnitude(s.halfExtents);
        case ShapeKind::Sphere:
            return s.radius;
        case ShapeKind::Capsule:
            return s.radius + s.halfSegment;
    }
    return 0.0f;
}

// The shape's world box grown by Bullet's contact margin, as the broadphase sees a still object.
inline void ContactBox(const btCollisionObject& object, btVector3& lo, btVector3& hi) {
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= margin;
    hi += margin;
}

// Bullet rounds box corners by the margin and misbehaves when a half extent is below it.
void FitBoxMargin(btBoxShape& box, const Vec3& halfExtents);
std::unique_ptr<btCollisionShape> MakeShape(const WorldShape& shape);

}  // namespace physics_detail

// One live collider in the world: a static object, or a part of the nearest body above it.
struct alignas(64) PhysicsWorld::Entry final : TransformWatcher {
    // What placing a moved collider and the queries read comes first, next to each other: the first
    // memory line holds the links and flags, the second the shape as placed, and the Bullet object
    // (whose place comes first in it) follows. A busy level places many colliders a step, and each
    // costs the memory lines it touches; a grid item's move touches only these two.
    Impl* world = nullptr;           // queues the entry when its transform moves
    Collider* collider = nullptr;    // removes itself before it goes
    Transform* transform = nullptr;  // the collider's, watched while the entry lives
    bool pending = false;            // in the pending list: moved or resized since it was placed
    bool trigger = false;            // the trigger flag as last placed
    bool boxValid = false;           // boxLo and boxHi hold the box last given
    bool objectStale = false;        // in the grid: the object's place lags `placed` until asked for
    std::uint32_t gridSlot = TriggerGrid<Entry>::kNoSlot;  // its place in Impl::grid, if filed there
    Body* body = nullptr;                                  // the body it is a part of
    std::uint64_t ownerStamp = 0;  // Impl::OwnerStamp() when the body was last looked up; 0 never
    bool shaped = false;           // the object has a shape
    WorldShape placed;             // the shape as last placed
    btVector3 boxLo;               // the box last given to the broadphase (valid after
    btVector3 boxHi;               // PlaceInBroadphase), reaching ahead of the shape as it moves
    btCollisionObject object;      // what queries find
    std::unique_ptr<btCollisionShape> shape;
    std::uint64_t queryStamp = 0;  // the last overlap query that found it, so it is found once
    std::uint32_t wakeStamp = 0;   // Impl::wakeStamp when it last added to wakeBoxes
    std::size_t wakeBox = 0;       // then: the box it grows while it moves again before the step
    Vec3 partPosition{0, 0, 0};    // its place in the body's shape, as last built
    Quat partRotation{1, 0, 0, 0};

    void OnTransformChanged(Transform& transform) override;
};

// One live rigid body.
struct PhysicsWorld::Body final : TransformWatcher {
    Impl* world = nullptr;           // told when game code moves the body
    Rigidbody* rigidbody = nullptr;  // removes itself before it goes
    Transform* transform = nullptr;  // the body's, watched while the entry lives
    std::unique_ptr<btRigidBody> object;
    std::unique_ptr<btCollisionShape> shape;                  // one part, a compound of parts, or empty
    std::vector<std::unique_ptr<btCollisionShape>> children;  // the compound's parts
    std::vector<Entry*> parts;                                // colliders whose body this is
    bool solid = false;                                       // has a non-trigger part
    bool shapeChanged = true;   // parts joined, left, changed size or moved on the body
    bool configChanged = true;  // mass, kinematic flag, constraints or collision flag changed
    bool moved = true;          // game code wrote the transform since the last step
    bool placed = false;        // has been placed once
    bool wasActive = false;     // awake when the last step began
    bool moveApplied = false;   // a MovePosition/MoveRotation went into the last step

    void OnTransformChanged(Transform& transform) override;
};

struct PhysicsWorld::Impl {
    static Entry* EntryOf(const void* clientObject) {
        auto* obj = static_cast<const btCollisionObject*>(clientObject);
        return obj && obj->getUserIndex() == physics_detail::kColliderKind
                   ? static_cast<Entry*>(obj->getUserPointer())
                   : nullptr;
    }
    static Body* BodyOf(const void* clientObject) {
        auto* obj = static_cast<const btCollisionObject*>(clientObject);
        return obj && obj->getUserIndex() == physics_detail::kBodyKind
                   ? static_cast<Body*>(obj->getUserPointer())
                   : nullptr;
    }
    static int LayerOf(const btCollisionObject* obj) {
        if (Entry* e = EntryOf(obj)) {
            return e->collider->gameObject()->Layer();
        }
        if (Body* b = BodyOf(obj)) {
            return b->rigidbody->gameObject()->Layer();
        }
        return -1;
    }
    // A trigger and a collider on another object, one of them part of a body: what the trigger pass
    // tests. Both flags are fixed while the two are in the broadphase (a change puts them in again).
    static bool TriggerCandidates(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
        Entry* ea = EntryOf(a->m_clientObject);
        Entry* eb = EntryOf(b->m_clientObject);
        return ea && eb && (ea->trigger || eb->trigger) && (ea->body || eb->body) &&
               ea->collider->gameObject() != eb->collider->gameObject();
    }

    // Objects meet only when the collision matrix lets their layers meet. Asked for every touching
    // pair on every step and by the sweeps that keep fast bodies from passing through thin ones.
    struct LayerDispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        const std::array<std::uint32_t, LayerTable::kCount>* masks = nullptr;
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    };
    // Bullet's solver grows its working lists to the largest island it has solved, one doubling at a
    // time, so a busy scene that forms a new largest island long after its start allocates then. These
    // start with room for a small pile and grow to four times an island's need once it passes half.
    struct Solver : btSequentialImpulseConstraintSolver {
        Solver();

    protected:
        void KeepLists();
        btScalar solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies,
                                                   btPersistentManifold** manifolds, int numManifolds,
                                                   btTypedConstraint** constraints, int numConstraints,
                                                   const btContactSolverInfo& info,
                                                   btIDebugDraw* debugDrawer) override;
    };
    // The broadphase keeps simulation pairs (Bullet's group and mask rule) and trigger candidates.
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            return ((a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
                    (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0) ||
                   TriggerCandidates(a, b);
        }
    };
    // Copies the broadphase's trigger candidates as they appear and go, so the trigger pass visits
    // only those and never every collider.
    struct TriggerPairWatch : btOverlappingPairCallback {
        struct KeepAll : btOverlapFilterCallback {
            bool needBroadphaseCollision(btBroadphaseProxy*, btBroadphaseProxy*) const override {
                return true;
            }
        } keepAll;
        btHashedOverlappingPairCache candidates;

        TriggerPairWatch() { candidates.setOverlapFilterCallback(&keepAll); }
        btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
            if (TriggerCandidates(a, b)) {
                candidates.addOverlappingPair(a, b);
            }
            return nullptr;
        }
        void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) override {
            return candidates.removeOverlappingPair(a, b, nullptr);
        }
        void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher*) override {
            candidates.removeOverlappingPairsContainingProxy(proxy, nullptr);
        }
    };
    // A trigger and a collider inside it, ordered by their identities.
    struct TriggerPair {
        InstanceId trigger = 0;
        InstanceId other = 0;
        Ref<Collider> triggerRef;
        Ref<Collider> otherRef;
        bool operator<(const TriggerPair& o) const {
            return trigger != o.trigger ? trigger < o.trigger : other < o.other;
        }
    };

    Impl();

    static bool InGrid(const Entry& e) { return e.gridSlot != TriggerGrid<Entry>::kNoSlot; }
    // In the broadphase or in the grid.
    static bool Placed(const Entry& e) { return InGrid(e) || e.object.getBroadphaseHandle(); }
    // A small trigger no body carries is filed in the grid, not in Bullet's broadphase.
    static bool FitsGrid(const Entry& e) {
        return e.trigger && !e.body && GridReach(e) <= TriggerGrid<Entry>::kMaxReach;
    }
    // Its contact box's reach whichever way it turns, so turning never moves it between the grid and
    // the broadphase.
    static float GridReach(const Entry& e) {
        return physics_detail::Reach(e.placed) + gContactBreakingThreshold;
    }
    // The object placed where the entry is. A grid item's object is read only by the exact contact
    // tests, so moves leave it behind, sparing its memory.
    static btCollisionObject& FreshObject(Entry& e) {
        if (e.objectStale) {
            e.objectStale = false;
            e.object.setWorldTransform(physics_detail::ToBt(e.placed.position, e.placed.rotation));
        }
        return e.object;
    }
    static void GridBox(const Entry& e, Vec3& lo, Vec3& hi) {
        const Vec3 reach(GridReach(e));
        lo = e.placed.position - reach;
        hi = e.placed.position + reach;
    }

    void Queue(Entry& e) {
        if (!e.pending) {
            e.pending = true;
            pending.push_back(&e);
        }
    }
    // A collider's object goes into the broadphase only, not into Bullet's list of objects: the
    // step's passes over that list (kinematic state, islands, boxes) then visit the bodies alone,
    // however many colliders a level has. Pairs, queries and contact tests reach it through the
    // broadphase as before.
    void InsertEntryObject(btCollisionObject& object, int group, int mask);
    void RemoveEntryObject(btCollisionObject& object);
    // Out of the broadphase or the grid, whichever has it.
    void RemoveEntry(Entry& e) {
        if (InGrid(e)) {
            grid.Remove(e);
        } else {
            RemoveEntryObject(e.object);
        }
    }
    // Changes whenever a body joins or leaves or any parent changes: an entry whose stamp differs
    // looks up its body again.
    std::uint64_t OwnerStamp() const { return Transform::HierarchyChanges() + bodyChanges + 1; }

    btDefaultCollisionConfiguration config;
    LayerDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    PairFilter pairFilter;
    TriggerPairWatch triggerWatch;
    Solver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::array<std::uint32_t, LayerTable::kCount> layerMasks;
    Vec3 gravity{0.0f, -9.81f, 0.0f};

    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<Entry*> pending;  // to be placed again before the next query
    TriggerGrid<Entry> grid;      // the small triggers no body carries
    std::vector<std::unique_ptr<Body>> bodies;
    std::unordered_map<const Transform*, Body*> bodyAt;  // each body by its transform
    std::uint64_t bodyChanges = 0;                       // bodies that joined or left
    bool writingBack = false;                            // transform changes now come from the simulation
    std::size_t addedSinceStep = 0;                      // objects put in the broadphase since the last step
    int rebuildIn = -1;  // steps until the broadphase trees are rebuilt; -1 none planned

    // Where solid static colliders moved since the last step (the box around the old and the new
    // place): bodies there are woken before the step.
    struct WakeBox {
        btVector3 lo;
        btVector3 hi;
    };
    struct SweepItem {
        btVector3 lo;
        btVector3 hi;
        Body* body = nullptr;  // or null for a moved collider's box
    };
    std::vector<WakeBox> wakeBoxes;
    std::uint32_t wakeStamp = 1;       // changes each time wakeBoxes is emptied
    std::vector<SweepItem> wakeSweep;  // kept for its memory

    std::uint64_t queryStamp = 0;       // counts overlap queries, to find each collider once
    std::vector<TriggerPair> inside;    // what is inside each trigger as of the last step
    std::vector<TriggerPair> touching;  // the trigger pass's working lists, kept for their memory
    std::vector<TriggerPair> entered;
    std::vector<TriggerPair> exited;
};

}  // namespace engine
