// Colliders joining, leaving and following their transforms, and the broadphase kept in shape.
#include "engine/physics/world/WorldParts.h"

#include <algorithm>

namespace engine {

using namespace physics_detail;

namespace {

// Bodies within this of a static collider that moves or goes are woken: what rests on it touches
// its box within Bullet's contact margin.
constexpr float kWakePad = 0.1f;
// The broadphase trees are rebuilt after a step in which this many objects, and at least a quarter of
// them all, came in: a level was built.
constexpr std::size_t kRebuildAfterAdds = 64;
// Steps between such a batch and the rebuild: Bullet moves objects that stay put into its tree of
// still objects after two steps, and that is the tree most worth rebuilding.
constexpr int kRebuildDelaySteps = 3;

// Moving colliders are given to the broadphase in a box stretched this many of their last moves
// ahead, so one that keeps moving is re-sorted into the tree every few moves instead of every move.
constexpr float kMovesAhead = 4.0f;
// No further ahead than this: a teleport is not a move to extrapolate.
constexpr float kMaxAhead = 4.0f;
// And this much on every side, so a collider that jitters in place keeps its box.
constexpr float kSlack = 0.05f;

}  // namespace

namespace physics_detail {

void FitBoxMargin(btBoxShape& box, const Vec3& halfExtents) {
    float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    box.setMargin(std::min(box.getMargin(), smallest * 0.5f));
}

std::unique_ptr<btCollisionShape> MakeShape(const WorldShape& s) {
    switch (s.kind) {
        case ShapeKind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
            FitBoxMargin(*box, s.halfExtents);
            return box;
        }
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

void PhysicsWorld::Impl::InsertEntryObject(btCollisionObject& object, int group, int mask) {
    btVector3 lo;
    btVector3 hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    object.setBroadphaseHandle(broadphase.createProxy(lo, hi, object.getCollisionShape()->getShapeType(),
                                                      &object, group, mask, &dispatcher));
}

void PhysicsWorld::Impl::RemoveEntryObject(btCollisionObject& object) {
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
        broadphase.destroyProxy(proxy, &dispatcher);
        object.setBroadphaseHandle(nullptr);
    }
}

void PhysicsWorld::Entry::OnTransformChanged(Transform&) {
    world->Queue(*this);
}

void PhysicsWorld::Add(Collider* collider) {
    if (collider->world_) {
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->world = impl_.get();
    entry->collider = collider;
    entry->transform = collider->transform();
    entry->object.setUserPointer(entry.get());
    entry->object.setUserIndex(kColliderKind);
    // Static objects are placed by hand, never by Bullet's pass over the awake ones.
    entry->object.forceActivationState(ISLAND_SLEEPING);
    entry->transform->AddWatcher(*entry);
    SyncEntry(*entry);
    AddEntryObject(*entry);
    collider->world_ = this;
    collider->worldIndex_ = impl_->entries.size();
    impl_->entries.push_back(std::move(entry));
}

void PhysicsWorld::AddEntryObject(Entry& e) {
    e.boxValid = false;
    Impl::FreshObject(e);
    if (Impl::FitsGrid(e)) {
        Vec3 lo;
        Vec3 hi;
        Impl::GridBox(e, lo, hi);
        impl_->grid.Insert(e, lo, hi);
    } else if (e.trigger) {
        impl_->InsertEntryObject(e.object, kTriggerGroup, 0);
    } else if (e.body) {
        impl_->InsertEntryObject(e.object, kPartGroup, 0);
    } else {
        // Static objects never pair with each other in the broadphase.
        impl_->InsertEntryObject(e.object, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    if (!e.body) {
        WakeBodiesAround(e);
    }
    if (!Impl::InGrid(e)) {
        ++impl_->addedSinceStep;
    }
}

void PhysicsWorld::Remove(Collider* collider) {
    auto& entries = impl_->entries;
    std::size_t i = collider->worldIndex_;
    if (collider->world_ != this || i >= entries.size() || entries[i]->collider != collider) {
        return;
    }
    Entry& e = *entries[i];
    if (!e.body) {
        WakeBodiesAround(e);  // what rested on it falls
    }
    impl_->RemoveEntry(e);
    SetOwner(e, nullptr);
    e.transform->RemoveWatcher(e);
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

void PhysicsWorld::SyncEntry(Entry& e) {
    e.pending = false;
    WorldShape shape = e.collider->ComputeWorldShape(*e.transform);
    // A grid item has no proxy: its object is not read.
    const btBroadphaseProxy* proxy = Impl::InGrid(e) ? nullptr : e.object.getBroadphaseHandle();
    const bool wasPlaced = Impl::Placed(e);
    const bool resized = !e.shaped || !shape.SameDimensions(e.placed);
    const bool trigger = e.collider->IsTrigger();
    const bool triggerChanged = trigger != e.trigger;
    // A solid static collider that moves or stops being one wakes what rests on or around it.
    const bool wasSolidStatic = proxy && !e.body && !e.trigger;
    btVector3 lo;
    btVector3 hi;
    if (wasSolidStatic) {
        ContactBox(e.object, lo, hi);
    }
    const Vec3 moved = shape.position - e.placed.position;
    if (resized) {
        std::unique_ptr<btCollisionShape> fresh = MakeShape(shape);
        e.object.setCollisionShape(fresh.get());
        e.shaped = true;
        if (proxy) {
            impl_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(e.object.getBroadphaseHandle(),
                                                                             &impl_->dispatcher);
        }
        e.shape = std::move(fresh);
    }
    e.placed = shape;
    if (Impl::InGrid(e)) {
        e.objectStale = true;
    } else {
        e.object.setWorldTransform(ToBt(shape.position, shape.rotation));
    }
    // Triggers are found by queries but push nothing. A grid item is a trigger already.
    if (!Impl::InGrid(e) || triggerChanged) {
        const int flags = e.object.getCollisionFlags();
        const int want = trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                 : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (want != flags) {
            e.object.setCollisionFlags(want);
        }
    }
    e.trigger = trigger;

    // The body above only changes when a body comes or goes or a parent changes.
    Body* owner = e.body;
    if (e.ownerStamp != impl_->OwnerStamp()) {
        owner = FindOwner(e);
        e.ownerStamp = impl_->OwnerStamp();
    }
    if (owner != e.body) {
        SetOwner(e, owner);  // puts it in the broadphase again, with the trigger flag as it is now
    } else if (wasPlaced && (triggerChanged || (resized && Impl::InGrid(e) != Impl::FitsGrid(e)))) {
        // The broadphase takes the filter, and keeps trigger pairs, only on entry.
        impl_->RemoveEntry(e);
        AddEntryObject(e);
    } else if (Impl::InGrid(e)) {
        Vec3 lo;
        Vec3 hi;
        Impl::GridBox(e, lo, hi);
        impl_->grid.Move(e, lo, hi);
    } else if (proxy) {
        PlaceInBroadphase(e, resized ? math::kZero : moved);
    }

    if (e.body) {
        Quat toBody = glm::conjugate(e.body->transform->Rotation());
        Vec3 position = toBody * (shape.position - e.body->transform->Position());
        Quat rotation = toBody * shape.rotation;
        float scale = math::Magnitude(shape.position);
        if (resized || triggerChanged || !Near(position, e.partPosition, scale) ||
            !Near(rotation, e.partRotation)) {
            e.body->shapeChanged = true;
        }
    }
    proxy = Impl::InGrid(e) ? nullptr : e.object.getBroadphaseHandle();
    const bool isSolidStatic = proxy && !e.body && !e.trigger;
    if ((wasSolidStatic || isSolidStatic) && !impl_->bodies.empty()) {
        btVector3 nowLo;
        btVector3 nowHi;
        ContactBox(e.object, nowLo, nowHi);
        if (!wasSolidStatic) {
            lo = nowLo;
            hi = nowHi;
        } else if (isSolidStatic) {
            lo.setMin(nowLo);
            hi.setMax(nowHi);
        }
        auto& boxes = impl_->wakeBoxes;
        if (e.wakeStamp == impl_->wakeStamp) {
            boxes[e.wakeBox].lo.setMin(lo);
            boxes[e.wakeBox].hi.setMax(hi);
        } else {
            e.wakeStamp = impl_->wakeStamp;
            e.wakeBox = boxes.size();
            boxes.push_back({lo, hi});
        }
    }
}

void PhysicsWorld::PlaceInBroadphase(Entry& e, const Vec3& moved) {
    btVector3 lo;
    btVector3 hi;
    ContactBox(e.object, lo, hi);
    // While the shape stays inside the box the broadphase has, the same box is given again: Bullet then
    // only notes the object as moving, and every pair and query candidate it finds is still a
    // superset of the true ones, which the exact tests sort out.
    if (!e.boxValid || lo.x() < e.boxLo.x() || lo.y() < e.boxLo.y() || lo.z() < e.boxLo.z() ||
        hi.x() > e.boxHi.x() || hi.y() > e.boxHi.y() || hi.z() > e.boxHi.z()) {
        const btVector3 slack(kSlack, kSlack, kSlack);
        lo -= slack;
        hi += slack;
        for (int i = 0; i < 3; ++i) {
            float ahead = moved[i] * kMovesAhead;
            if (std::abs(ahead) <= kMaxAhead) {
                (ahead < 0.0f ? lo : hi)[i] += ahead;
            }
        }
        e.boxLo = lo;
        e.boxHi = hi;
        e.boxValid = true;
    }
    impl_->broadphase.setAabb(e.object.getBroadphaseHandle(), e.boxLo, e.boxHi, &impl_->dispatcher);
}

PhysicsWorld::Body* PhysicsWorld::FindOwner(const Entry& e) const {
    if (impl_->bodies.empty()) {
        return nullptr;
    }
    for (const Transform* t = e.transform; t; t = t->Parent()) {
        auto it = impl_->bodyAt.find(t);
        if (it != impl_->bodyAt.end()) {
            return it->second;
        }
    }
    return nullptr;
}

void PhysicsWorld::SetOwner(Entry& e, Body* owner) {
    if (e.body == owner) {
        return;
    }
    if (e.body) {
        auto& parts = e.body->parts;
        parts.erase(std::find(parts.begin(), parts.end(), &e));
        e.body->shapeChanged = true;
    }
    e.body = owner;
    if (owner) {
        owner->parts.push_back(&e);
        owner->shapeChanged = true;
    }
    // The broadphase takes the new filter only on entry.
    if (Impl::Placed(e)) {
        impl_->RemoveEntry(e);
        AddEntryObject(e);
    }
}

void PhysicsWorld::WakeBodiesAround(Entry& e) {
    if (impl_->bodies.empty() || !Impl::Placed(e)) {
        return;
    }
    struct Callback : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* p) override {
            Body* b = Impl::BodyOf(p->m_clientObject);
            if (b && !b->rigidbody->IsKinematic()) {
                b->object->activate(true);
            }
            return true;
        }
    } cb;
    btVector3 lo;
    btVector3 hi;
    ContactBox(Impl::FreshObject(e), lo, hi);
    btVector3 pad(kWakePad, kWakePad, kWakePad);
    impl_->broadphase.aabbTest(lo - pad, hi + pad, cb);
}

void PhysicsWorld::WakeBodiesNearMovedColliders() {
    auto& boxes = impl_->wakeBoxes;
    if (boxes.empty()) {
        return;
    }
    // One sweep over the moved boxes and the simulated bodies' boxes, along the axis they spread
    // most on, rather than a tree query per move.
    const btVector3 pad(kWakePad, kWakePad, kWakePad);
    auto& items = impl_->wakeSweep;
    items.clear();
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 hi = -lo;
    for (const Impl::WakeBox& box : boxes) {
        items.push_back({box.lo - pad, box.hi + pad, nullptr});
    }
    for (auto& b : impl_->bodies) {
        const btBroadphaseProxy* proxy = b->object->getBroadphaseHandle();
        if (proxy && !b->rigidbody->IsKinematic()) {
            items.push_back({proxy->m_aabbMin, proxy->m_aabbMax, b.get()});
        }
    }
    for (const Impl::SweepItem& item : items) {
        lo.setMin(item.lo);
        hi.setMax(item.lo);
    }
    const int axis = (hi - lo).maxAxis();
    std::sort(items.begin(), items.end(),
              [axis](const Impl::SweepItem& a, const Impl::SweepItem& b) { return a.lo[axis] < b.lo[axis]; });
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Impl::SweepItem& a = items[i];
        for (std::size_t j = i + 1; j < items.size() && items[j].lo[axis] <= a.hi[axis]; ++j) {
            const Impl::SweepItem& b = items[j];
            Body* body = a.body ? a.body : b.body;
            if ((a.body == nullptr) != (b.body == nullptr) && TestAabbAgainstAabb2(a.lo, a.hi, b.lo, b.hi)) {
                body->object->activate(true);
            }
        }
    }
    boxes.clear();
    ++impl_->wakeStamp;
}

void PhysicsWorld::SyncTransforms() {
    // Placing reads each world matrix, which leaves the transform and its parents clean, so their
    // next change reaches the watched transform again.
    for (std::size_t i = 0; i < impl_->pending.size(); ++i) {
        SyncEntry(*impl_->pending[i]);
    }
    impl_->pending.clear();
}

void PhysicsWorld::KeepBroadphaseBalanced() {
    Impl& w = *impl_;
    const std::size_t total =
        static_cast<std::size_t>(w.broadphase.m_sets[0].m_leaves + w.broadphase.m_sets[1].m_leaves);
    if (w.addedSinceStep >= kRebuildAfterAdds && w.addedSinceStep * 4 >= total) {
        w.rebuildIn = kRebuildDelaySteps;
    }
    w.addedSinceStep = 0;
    if (w.rebuildIn == 0) {
        // Trees grown one insertion at a time answer queries slowly; built top-down they are balanced.
        w.broadphase.optimize();
    }
    if (w.rebuildIn >= 0) {
        --w.rebuildIn;
    }
}

}  // namespace engine
