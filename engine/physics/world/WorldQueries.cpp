// Ray and overlap queries.
#include "engine/physics/world/WorldParts.h"

#include <algorithm>

namespace engine {

using namespace physics_detail;

namespace {

// Every query places the queued colliders first, so the entry's trigger flag is the collider's; it
// is read there to spare a look at the collider for the triggers a query skips.
template <class Entry>
bool Accepts(const Entry& e, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (e.trigger && triggers == QueryTriggerInteraction::Ignore) {
        return false;
    }
    int layer = e.collider->gameObject()->Layer();
    // Bit n of the mask stands for layer n: for layer 3 the mask 0b1000 shifts down to 1 and
    // accepts, while 0b0111 shifts down to 0 and rejects.
    return ((layerMask >> layer) & 1u) != 0;
}

// Rays up to this long look for candidates by their box.
constexpr float kShortRay = 2.0f;

// Writes `unit` only on success, so distances along the ray come out in world units whatever
// length the caller's direction has. An infinite maxDistance passes.
bool ValidRay(const Vec3& direction, float maxDistance, Vec3& unit) {
    // The negated comparison also turns away NaN, which `maxDistance < 0` would let through.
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

// Hands f the entries whose boxes the ray may cross, from the broadphase first and then the grid.
// They come in no order of distance and without a layer or exact shape test, so f must do both.
// Queued moves must have been placed before the call.
template <class F>
void PhysicsWorld::ForEachRayCandidate(const Vec3& origin, const Vec3& dir, float maxDistance,
                                       QueryTriggerInteraction triggers, F&& f) {
    if (impl_->entries.empty()) {
        return;
    }
    // A trigger's broadphase group says what it is, so a query that skips triggers skips them there,
    // without a look at their entries; the grid holds triggers only.
    const bool skipTriggers = triggers == QueryTriggerInteraction::Ignore;
    VisitBroadphaseRayCandidates(origin, dir, maxDistance, skipTriggers, f);
    const TriggerGrid<Entry>& grid = impl_->grid;
    if (skipTriggers || grid.Empty()) {
        return;
    }
    if (maxDistance <= kShortRay) {
        // The direction may point down an axis, so min and max sort the corners: from the origin
        // along (-1, 0, 0) for 1.5 the box runs from x = -1.5 to 0.
        const Vec3 to = origin + dir * maxDistance;
        grid.Query(glm::min(origin, to), glm::max(origin, to), f);
    } else {
        grid.QueryRay(origin, dir, maxDistance, f);
    }
}

template <class F>
void PhysicsWorld::VisitBroadphaseRayCandidates(const Vec3& origin, const Vec3& dir, float maxDistance,
                                                bool skipTriggers, F& f) {
    // Bullet wants an end point: cut an endless ray where it leaves the box around every collider.
    btVector3 lo;
    btVector3 hi;
    impl_->broadphase.getBroadphaseAabb(lo, hi);
    float enter = 0.0f;
    float exit = maxDistance;
    // A ray that misses the box around everything has no candidates here; the caller still goes on
    // to the grid.
    if (!TriggerGrid<Entry>::Clip(origin, dir, FromBt(lo), FromBt(hi), enter, exit)) {
        return;
    }

    // A short ray's box holds few colliders, and testing boxes against a box is cheaper than against
    // a ray.
    const Vec3 from = origin + dir * enter;
    const Vec3 to = origin + dir * exit;
    // The length that counts is the clipped one. If the colliders span x from 0 to 1, a ray along
    // x from -10 with maxDistance 100 enters at 10 and leaves at 11, so it takes this cheaper
    // path.
    if (exit - enter <= kShortRay) {
        struct BoxCallback : btBroadphaseAabbCallback {
            F* visit;
            bool skipTriggers;
            bool process(const btBroadphaseProxy* proxy) override {
                if (skipTriggers && proxy->m_collisionFilterGroup == kTriggerGroup) {
                    return true;
                }
                // Bodies have proxies in the broadphase too. EntryOf gives null for them, and they
                // are found through the colliders that are their parts.
                if (Entry* e = Impl::EntryOf(proxy->m_clientObject)) {
                    (*visit)(*e);
                }
                return true;
            }
        } box;
        box.visit = &f;
        box.skipTriggers = skipTriggers;
        impl_->broadphase.aabbTest(ToBt(glm::min(from, to)), ToBt(glm::max(from, to)), box);
        return;
    }

    struct Callback : btBroadphaseRayCallback {
        F* visit;
        bool skipTriggers;
        bool process(const btBroadphaseProxy* proxy) override {
            if (skipTriggers && proxy->m_collisionFilterGroup == kTriggerGroup) {
                return true;
            }
            if (Entry* e = Impl::EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject))) {
                (*visit)(*e);
            }
            return true;
        }
    } cb;
    cb.visit = &f;
    cb.skipTriggers = skipTriggers;
    for (int i = 0; i < 3; ++i) {
        // Bullet's box test multiplies by these inverses, so an axis the ray doesn't move along
        // gets a huge value instead of a division by zero. The direction (0, -0.6, 0.8) gives
        // about (huge, -1.67, 1.25) and signs 0, 1, 0; the signs choose which side of a box the
        // ray meets first.
        cb.m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0f;
    }
    // The ray is cast from `origin`, not from `from`, and dir has unit length, so the limit is
    // `exit` itself and not `exit - enter`.
    cb.m_lambda_max = exit;
    impl_->broadphase.rayTest(ToBt(origin), ToBt(origin + dir * exit), cb);
}

// Finds the nearest accepted collider in one pass over unordered candidates. `hit` is left as it
// was when nothing is found.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers, RaycastHit& hit) {
    Vec3 dir;
    if (!ValidRay(direction, maxDistance, dir)) {
        return false;
    }
    // Must come before the candidates are gathered: it places queued colliders, and both the boxes
    // and `e.placed` are read from that placing.
    SyncTransforms();
    bool found = false;
    ShapeRayHit best;
    Collider* bestCollider = nullptr;
    ForEachRayCandidate(origin, dir, maxDistance, triggers, [&](Entry& e) {
        ShapeRayHit h;
        // The best distance so far becomes the limit for the next shape. With shapes at 8, 5 and 6
        // the limits are maxDistance, 8 and 5, and 5 wins. On a tie the first one found stays,
        // because the comparison is strict.
        if (Accepts(e, layerMask, triggers) &&
            RaycastShape(e.placed, origin, dir, found ? best.distance : maxDistance, h) &&
            (!found || h.distance < best.distance)) {
            best = h;
            bestCollider = e.collider;
            found = true;
        }
    });
    if (found) {
        // Resets fields not set below, so nothing from an earlier use of the caller's struct
        // remains.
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
    RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
    return hits;
}

// Clears `hits` before checking the ray, so an invalid ray leaves it empty rather than holding old
// results. Clearing keeps the vector's capacity, which lets a caller reuse it without allocating
// again.
std::size_t PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                     std::uint32_t layerMask, QueryTriggerInteraction triggers,
                                     std::vector<RaycastHit>& hits) {
    hits.clear();
    Vec3 dir;
    if (!ValidRay(direction, maxDistance, dir)) {
        return 0;
    }
    SyncTransforms();
    ForEachRayCandidate(origin, dir, maxDistance, triggers, [&](Entry& e) {
        ShapeRayHit h;
        // Unlike Raycast, the limit stays at maxDistance, since farther hits are wanted as well.
        if (!Accepts(e, layerMask, triggers) || !RaycastShape(e.placed, origin, dir, maxDistance, h)) {
            return;
        }
        // Nearest first; hits at the same distance keep the order they were found in. Rays hit few
        // colliders, so sorting as they come beats a sort that needs scratch memory.
        auto at = std::upper_bound(hits.begin(), hits.end(), h.distance,
                                   [](float d, const RaycastHit& hit) { return d < hit.distance; });
        // upper_bound gives the first hit that is strictly farther: with distances 2, 5, 5, 9 a
        // new 5 goes in just before the 9.
        RaycastHit& out = *hits.emplace(at);
        out.point = h.point;
        out.normal = h.normal;
        out.distance = h.distance;
        out.collider = e.collider;
    });
    return hits.size();
}

// Tests a temporary query object, which is never added to the world, against the broadphase and
// then the grid. Both passes share one callback and one stamp, so a collider is listed once.
std::size_t PhysicsWorld::CollectOverlaps(btCollisionObject& query, std::uint32_t layerMask,
                                          QueryTriggerInteraction triggers,
                                          std::vector<Ref<Collider>>& found) {
    found.clear();
    SyncTransforms();
    // Gathers the colliders the query shape touches, each once, in the order Bullet finds them, then
    // the grid's triggers.
    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* query = nullptr;
        std::uint32_t layerMask = 0;
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide;
        std::uint64_t stamp = 0;
        std::vector<Ref<Collider>>* found = nullptr;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            Entry* e = Impl::EntryOf(proxy->m_clientObject);
            // Turns a collider away before the costly contact test when it is already found or
            // filtered out.
            return e && e->queryStamp != stamp && Accepts(*e, layerMask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            // Bullet may pass the query as either object of the pair, so the other one is picked
            // by comparing pointers.
            const btCollisionObject* other =
                a->getCollisionObject() == query ? b->getCollisionObject() : a->getCollisionObject();
            Entry* e = Impl::EntryOf(other);
            // Bullet also reports points that are still slightly apart, within its contact margin:
            // a distance of 0.01 is skipped, while 0 and -0.02 count as touching. One pair can
            // give several points, and the stamp lets only the first add the collider.
            if (e && cp.getDistance() <= 0.0f && e->queryStamp != stamp) {
                e->queryStamp = stamp;
                found->emplace_back(e->collider);
            }
            return 0;
        }
    } cb;
    cb.query = &query;
    cb.layerMask = layerMask;
    cb.triggers = triggers;
    // Incremented before use, so the first query has stamp 1 and never matches the 0 that new
    // entries start with.
    cb.stamp = ++impl_->queryStamp;
    cb.found = &found;
    impl_->world.contactTest(&query, cb);
    if (triggers != QueryTriggerInteraction::Ignore && !impl_->grid.Empty()) {
        btVector3 lo;
        btVector3 hi;
        // The grid is searched by the query's world box, which only narrows the choice; the pair
        // test below decides.
        query.getCollisionShape()->getAabb(query.getWorldTransform(), lo, hi);
        impl_->grid.Query(FromBt(lo), FromBt(hi), [&](Entry& e) {
            // contactPairTest doesn't ask the callback's needsCollision, so the same conditions
            // are checked here.
            if (e.queryStamp != cb.stamp && Accepts(e, layerMask, triggers)) {
                // FreshObject is needed because the test reads the Bullet object's own transform,
                // which can lag behind `placed` for a grid item.
                impl_->world.contactPairTest(&query, &Impl::FreshObject(e), cb);
            }
        });
    }
    return found.size();
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(const Vec3& center, float radius,
                                                       std::uint32_t layerMask,
                                                       QueryTriggerInteraction triggers) {
    std::vector<Ref<Collider>> found;
    OverlapSphere(center, radius, layerMask, triggers, found);
    return found;
}

std::size_t PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                                        QueryTriggerInteraction triggers, std::vector<Ref<Collider>>& found) {
    // Rejects negative, NaN and infinite radii; zero is allowed and asks about a single point.
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        found.clear();
        return 0;
    }
    btSphereShape shape(radius);
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(ToBt(center, math::kIdentity));
    return CollectOverlaps(query, layerMask, triggers, found);
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                                    const Quat& rotation, std::uint32_t layerMask,
                                                    QueryTriggerInteraction triggers) {
    std::vector<Ref<Collider>> found;
    OverlapBox(center, halfExtents, rotation, layerMask, triggers, found);
    return found;
}

std::size_t PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                     std::uint32_t layerMask, QueryTriggerInteraction triggers,
                                     std::vector<Ref<Collider>>& found) {
    // The sign of an extent is dropped, so (-1, 2, 3) means (1, 2, 3). NaN and infinity survive
    // abs and are caught next.
    Vec3 h = glm::abs(halfExtents);
    if (!std::isfinite(h.x) || !std::isfinite(h.y) || !std::isfinite(h.z)) {
        found.clear();
        return 0;
    }
    btBoxShape shape(ToBt(h));
    // Has to follow the construction and precede the query, since a thin box would otherwise keep
    // a margin larger than its half extent.
    FitBoxMargin(shape, h);
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(ToBt(center, glm::normalize(rotation)));
    return CollectOverlaps(query, layerMask, triggers, found);
}

}  // namespace engine
