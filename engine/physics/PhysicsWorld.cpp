#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace engine {

namespace {

btVector3 ToBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

btTransform ToBt(const Vec3& position, const Quat& rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBt(position));
}

// Bullet rounds box corners by the margin and misbehaves when a half extent is below it.
std::unique_ptr<btBoxShape> MakeBox(const Vec3& halfExtents) {
    auto box = std::make_unique<btBoxShape>(ToBt(halfExtents));
    float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    box->setMargin(std::min(box->getMargin(), smallest * 0.5f));
    return box;
}

std::unique_ptr<btCollisionShape> MakeShape(const WorldShape& s) {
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

bool Accepts(const Collider& c, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (c.IsTrigger() && triggers == QueryTriggerInteraction::Ignore) {
        return false;
    }
    int layer = c.gameObject()->Layer();
    return ((layerMask >> layer) & 1u) != 0;
}

bool ValidRay(const Vec3& direction, float maxDistance, Vec3& unit) {
    if (!(maxDistance >= 0.0f) || !std::isfinite(direction.x) || !std::isfinite(direction.y) ||
        !std::isfinite(direction.z)) {
        return false;
    }
    float len = math::Magnitude(direction);
    if (len <= 1e-12f) {
        return false;
    }
    unit = direction / len;
    return true;
}

}  // namespace

// One live collider in the world. Colliders whose object gets a rigid body will hand their shape to
// that body; until then they are static objects that only queries see.
struct PhysicsWorld::Entry {
    Collider* collider = nullptr;    // removes itself before it goes
    Transform* transform = nullptr;  // the collider's, watched while the entry lives
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    WorldShape placed;     // the shape as last placed
    bool pending = false;  // in the pending list: moved or resized since it was placed
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<Entry*> pending;  // to be placed again before the next query

    void Queue(Entry& e) {
        if (!e.pending) {
            e.pending = true;
            pending.push_back(&e);
        }
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(btVector3(0, -9.81f, 0));
    // Each collider's box is updated when it is placed; no step needs a pass over all of them.
    impl_->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& e : impl_->entries) {
        impl_->world.removeCollisionObject(&e->object);
        e->collider->world_ = nullptr;
        e->collider->worldIndex_ = SIZE_MAX;
    }
    impl_->entries.clear();
}

PhysicsWorld& PhysicsWorld::Get() {
    Engine& engine = Engine::Current();
    if (PhysicsWorld* w = engine.GetSystem<PhysicsWorld>()) {
        return *w;
    }
    return *engine.AddSystem(std::make_unique<PhysicsWorld>());
}

std::size_t PhysicsWorld::ColliderCount() const {
    return impl_->entries.size();
}

void PhysicsWorld::OnFixedStep(float /*fixedDelta*/) {
    SyncTransforms();
    // Rebalances the broadphase trees as colliders move (static colliders never form pairs).
    // Rigid bodies will step and write back here.
    impl_->broadphase.calculateOverlappingPairs(&impl_->dispatcher);
}

void PhysicsWorld::Add(Collider* collider) {
    if (collider->world_) {
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->collider = collider;
    entry->transform = collider->transform();
    entry->object.setUserPointer(entry.get());
    entry->transform->AddWatcher();
    SyncEntry(*entry);
    // Static objects never pair with each other in the broadphase.
    impl_->world.addCollisionObject(&entry->object, btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    collider->world_ = this;
    collider->worldIndex_ = impl_->entries.size();
    impl_->entries.push_back(std::move(entry));
}

void PhysicsWorld::Remove(Collider* collider) {
    auto& entries = impl_->entries;
    std::size_t i = collider->worldIndex_;
    if (collider->world_ != this || i >= entries.size() || entries[i]->collider != collider) {
        return;
    }
    Entry& e = *entries[i];
    impl_->world.removeCollisionObject(&e.object);
    e.transform->RemoveWatcher();
    if (e.pending) {
        auto& pending = impl_->pending;
        pending.erase(std::find(pending.begin(), pending.end(), &e));
    }
    if (i + 1 != entries.size()) {
        std::swap(entries[i], entries.back());
        entries[i]->collider->worldIndex_ = i;
    }
    entries.pop_back();
    collider->world_ = nullptr;
    collider->worldIndex_ = SIZE_MAX;
}

void PhysicsWorld::MarkShapeChanged(Collider* collider) {
    std::size_t i = collider->worldIndex_;
    if (i < impl_->entries.size() && impl_->entries[i]->collider == collider) {
        impl_->Queue(*impl_->entries[i]);
    }
}

void PhysicsWorld::OnTransformChanged(Transform& transform) {
    for (Component* c : transform.gameObject()->Components()) {
        auto* collider = dynamic_cast<Collider*>(c);
        if (collider && collider->world_ == this) {
            impl_->Queue(*impl_->entries[collider->worldIndex_]);
        }
    }
}

void PhysicsWorld::SyncEntry(Entry& e) {
    e.pending = false;
    WorldShape shape = e.collider->ComputeWorldShape();
    bool inWorld = e.object.getBroadphaseHandle() != nullptr;
    if (!e.shape || !shape.SameDimensions(e.placed)) {
        std::unique_ptr<btCollisionShape> fresh = MakeShape(shape);
        e.object.setCollisionShape(fresh.get());
        if (inWorld) {
            impl_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(e.object.getBroadphaseHandle(),
                                                                             &impl_->dispatcher);
        }
        e.shape = std::move(fresh);
    }
    e.placed = shape;
    e.object.setWorldTransform(ToBt(shape.position, shape.rotation));
    if (inWorld) {
        impl_->world.updateSingleAabb(&e.object);
    }
}

void PhysicsWorld::SyncTransforms() {
    // Placing reads each world matrix, which leaves the transform and its parents clean, so their
    // next change reaches the watched transform again.
    for (Entry* e : impl_->pending) {
        SyncEntry(*e);
    }
    impl_->pending.clear();
}

template <class F>
void PhysicsWorld::ForEachRayCandidate(const Vec3& origin, const Vec3& dir, float maxDistance, F&& f) {
    if (impl_->entries.empty()) {
        return;
    }
    // Bullet wants an end point: cut an endless ray where it leaves the box around every collider.
    btVector3 lo;
    btVector3 hi;
    impl_->broadphase.getBroadphaseAabb(lo, hi);
    float enter = 0.0f;
    float exit = maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(dir[i]) < 1e-12f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) {
                return;
            }
            continue;
        }
        float t1 = (lo[i] - origin[i]) / dir[i];
        float t2 = (hi[i] - origin[i]) / dir[i];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
    }
    if (enter > exit) {
        return;
    }

    struct Callback : btBroadphaseRayCallback {
        F* visit;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (auto* e = static_cast<Entry*>(obj->getUserPointer())) {
                (*visit)(*e);
            }
            return true;
        }
    } cb;
    cb.visit = &f;
    for (int i = 0; i < 3; ++i) {
        cb.m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0f;
    }
    cb.m_lambda_max = exit;
    impl_->broadphase.rayTest(ToBt(origin), ToBt(origin + dir * exit), cb);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers, RaycastHit& hit) {
    Vec3 dir;
    if (!ValidRay(direction, maxDistance, dir)) {
        return false;
    }
    SyncTransforms();
    bool found = false;
    ShapeRayHit best;
    Collider* bestCollider = nullptr;
    ForEachRayCandidate(origin, dir, maxDistance, [&](Entry& e) {
        ShapeRayHit h;
        if (Accepts(*e.collider, layerMask, triggers) &&
            RaycastShape(e.placed, origin, dir, found ? best.distance : maxDistance, h) &&
            (!found || h.distance < best.distance)) {
            best = h;
            bestCollider = e.collider;
            found = true;
        }
    });
    if (found) {
        hit = RaycastHit{};
        hit.point = best.point;
        hit.normal = best.normal;
        hit.distance = best.distance;
        hit.collider = bestCollider;
    }
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    Vec3 dir;
    if (!ValidRay(direction, maxDistance, dir)) {
        return hits;
    }
    SyncTransforms();
    ForEachRayCandidate(origin, dir, maxDistance, [&](Entry& e) {
        ShapeRayHit h;
        if (Accepts(*e.collider, layerMask, triggers) &&
            RaycastShape(e.placed, origin, dir, maxDistance, h)) {
            RaycastHit& out = hits.emplace_back();
            out.point = h.point;
            out.normal = h.normal;
            out.distance = h.distance;
            out.collider = e.collider;
        }
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Ref<Collider>> PhysicsWorld::CollectOverlaps(btCollisionObject& query, std::uint32_t layerMask,
                                                         QueryTriggerInteraction triggers) {
    SyncTransforms();
    // Gathers the colliders the query shape touches, each once, in the order Bullet finds them.
    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* query = nullptr;
        std::uint32_t layerMask = 0;
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide;
        std::vector<Ref<Collider>> found;
        std::unordered_set<const Collider*> seen;

        static Collider* ColliderOf(const btCollisionObject* obj) {
            auto* e = obj ? static_cast<const Entry*>(obj->getUserPointer()) : nullptr;
            return e ? e->collider : nullptr;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return c && Accepts(*c, layerMask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            const btCollisionObject* other =
                a->getCollisionObject() == query ? b->getCollisionObject() : a->getCollisionObject();
            Collider* c = ColliderOf(other);
            if (c && cp.getDistance() <= 0.0f && seen.insert(c).second) {
                found.emplace_back(c);
            }
            return 0;
        }
    } cb;
    cb.query = &query;
    cb.layerMask = layerMask;
    cb.triggers = triggers;
    impl_->world.contactTest(&query, cb);
    return std::move(cb.found);
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(const Vec3& center, float radius,
                                                       std::uint32_t layerMask,
                                                       QueryTriggerInteraction triggers) {
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        return {};
    }
    btSphereShape shape(radius);
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(ToBt(center, math::kIdentity));
    return CollectOverlaps(query, layerMask, triggers);
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                                    const Quat& rotation, std::uint32_t layerMask,
                                                    QueryTriggerInteraction triggers) {
    Vec3 h = glm::abs(halfExtents);
    if (!std::isfinite(h.x) || !std::isfinite(h.y) || !std::isfinite(h.z)) {
        return {};
    }
    std::unique_ptr<btBoxShape> shape = MakeBox(h);
    btCollisionObject query;
    query.setCollisionShape(shape.get());
    query.setWorldTransform(ToBt(center, glm::normalize(rotation)));
    return CollectOverlaps(query, layerMask, triggers);
}

}  // namespace engine
