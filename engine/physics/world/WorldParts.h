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

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

namespace physics_detail {

// What a Bullet object's user pointer points at.
inline constexpr int kColliderKind = 0;
inline constexpr int kBodyKind = 1;
// Colliders that are part of a body: queries find them, the simulation never pairs them.
inline constexpr int kPartGroup = 1 << 6;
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

// Bullet rounds box corners by the margin and misbehaves when a half extent is below it.
inline std::unique_ptr<btBoxShape> MakeBox(const Vec3& halfExtents) {
    auto box = std::make_unique<btBoxShape>(ToBt(halfExtents));
    float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    box->setMargin(std::min(box->getMargin(), smallest * 0.5f));
    return box;
}

inline std::unique_ptr<btCollisionShape> MakeShape(const WorldShape& s) {
    switch (s.kind) {
        case ShapeKind::Box:
            return MakeBox(s.halfExtents);
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ShapeKind::Capsule:
            if (s.axis == 0) {
                return std::make_unique<btCapsuleShapeX>(s.radius, s.halfSegment * 2.0f);
            }
            if (s.axis == 2) {
                return std::make_unique<btCapsuleShapeZ>(s.radius, s.halfSegment * 2.0f);
            }
            return std::make_unique<btCapsuleShape>(s.radius, s.halfSegment * 2.0f);
    }
    return nullptr;
}

}  // namespace physics_detail

// One live collider in the world: a static object, or a part of the nearest body above it.
struct PhysicsWorld::Entry {
    Collider* collider = nullptr;    // removes itself before it goes
    Transform* transform = nullptr;  // the collider's, watched while the entry lives
    btCollisionObject object;        // what queries find
    std::unique_ptr<btCollisionShape> shape;
    WorldShape placed;           // the shape as last placed
    bool pending = false;        // in the pending list: moved or resized since it was placed
    bool trigger = false;        // the trigger flag as last placed
    Body* body = nullptr;        // the body it is a part of
    Vec3 partPosition{0, 0, 0};  // its place in the body's shape, as last built
    Quat partRotation{1, 0, 0, 0};
};

// One live rigid body.
struct PhysicsWorld::Body {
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
};

struct PhysicsWorld::Impl {
    // Objects meet only when the collision matrix lets their layers meet. Asked for every touching
    // pair on every step and by the sweeps that keep fast bodies from passing through thin ones.
    struct LayerDispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        const std::array<std::uint32_t, LayerTable::kCount>* masks = nullptr;
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            int la = LayerOf(a);
            int lb = LayerOf(b);
            if (la >= 0 && lb >= 0 && (((*masks)[la] >> lb) & 1u) == 0) {
                return false;
            }
            return btCollisionDispatcher::needsCollision(a, b);
        }
    };

    btDefaultCollisionConfiguration config;
    LayerDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::array<std::uint32_t, LayerTable::kCount> layerMasks;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<Entry*> pending;  // to be placed again before the next query
    std::vector<std::unique_ptr<Body>> bodies;
    // Colliders inside a trigger as of the last step.
    struct TriggerPair {
        Ref<Collider> trigger;
        Ref<Collider> other;
    };
    std::vector<TriggerPair> triggerPairs;
    bool writingBack = false;  // transform changes now come from the simulation

    void Queue(Entry& e) {
        if (!e.pending) {
            e.pending = true;
            pending.push_back(&e);
        }
    }

    static Entry* EntryOf(const btCollisionObject* obj) {
        return obj && obj->getUserIndex() == physics_detail::kColliderKind
                   ? static_cast<Entry*>(obj->getUserPointer())
                   : nullptr;
    }
    static Body* BodyOf(const btCollisionObject* obj) {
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
};

}  // namespace engine
