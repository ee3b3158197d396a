// Ray and overlap queries.
#include "engine/physics/world/WorldParts.h"

#include <unordered_set>

namespace engine {

using namespace physics_detail;

namespace {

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
            if (Entry* e = Impl::EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject))) {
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
            Entry* e = Impl::EntryOf(obj);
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
