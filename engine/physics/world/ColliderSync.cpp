// Colliders joining, leaving and following their transforms.
#include "engine/physics/world/WorldParts.h"

namespace engine {

using namespace physics_detail;

void PhysicsWorld::Add(Collider* collider) {
    if (collider->world_) {
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->collider = collider;
    entry->transform = collider->transform();
    entry->object.setUserPointer(entry.get());
    entry->object.setUserIndex(kColliderKind);
    // Static objects are placed by hand, never by Bullet's pass over the awake ones.
    entry->object.forceActivationState(ISLAND_SLEEPING);
    entry->transform->AddWatcher();
    SyncEntry(*entry);
    AddEntryObject(*entry);
    collider->world_ = this;
    collider->worldIndex_ = impl_->entries.size();
    impl_->entries.push_back(std::move(entry));
}

void PhysicsWorld::AddEntryObject(Entry& e) {
    if (e.body) {
        impl_->world.addCollisionObject(&e.object, kPartGroup, 0);
    } else {
        // Static objects never pair with each other in the broadphase.
        impl_->world.addCollisionObject(&e.object, btBroadphaseProxy::StaticFilter,
                                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        WakeBodiesAround(e.object);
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
        WakeBodiesAround(e.object);  // what rested on it falls
    }
    impl_->world.removeCollisionObject(&e.object);
    SetOwner(e, nullptr);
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
        if (auto* collider = dynamic_cast<Collider*>(c)) {
            if (collider->world_ == this) {
                impl_->Queue(*impl_->entries[collider->worldIndex_]);
            }
        } else if (auto* rb = dynamic_cast<Rigidbody*>(c)) {
            if (rb->world_ == this && !impl_->writingBack) {
                impl_->bodies[rb->worldIndex_]->moved = true;
            }
        }
    }
}

void PhysicsWorld::SyncEntry(Entry& e) {
    e.pending = false;
    WorldShape shape = e.collider->ComputeWorldShape();
    bool inWorld = e.object.getBroadphaseHandle() != nullptr;
    bool resized = !e.shape || !shape.SameDimensions(e.placed);
    if (inWorld && !e.body) {
        WakeBodiesAround(e.object);  // what rested on it may fall
    }
    if (resized) {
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
    // Triggers are found by queries but push nothing.
    bool trigger = e.collider->IsTrigger();
    int flags = e.object.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object.setCollisionFlags(trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE : flags);

    Body* owner = FindOwner(e);
    if (owner != e.body) {
        SetOwner(e, owner);
    }
    if (e.body) {
        Quat toBody = glm::conjugate(e.body->transform->Rotation());
        Vec3 position = toBody * (shape.position - e.body->transform->Position());
        Quat rotation = toBody * shape.rotation;
        float scale = math::Magnitude(shape.position);
        if (resized || trigger != e.trigger || !Near(position, e.partPosition, scale) ||
            !Near(rotation, e.partRotation)) {
            e.body->shapeChanged = true;
        }
    } else if (inWorld) {
        WakeBodiesAround(e.object);
    }
    e.trigger = trigger;
}

PhysicsWorld::Body* PhysicsWorld::FindOwner(const Entry& e) const {
    if (impl_->bodies.empty()) {
        return nullptr;
    }
    for (const Transform* t = e.transform; t; t = t->Parent()) {
        for (Component* c : t->gameObject()->Components()) {
            auto* rb = dynamic_cast<Rigidbody*>(c);
            if (rb && rb->world_ == this) {
                return impl_->bodies[rb->worldIndex_].get();
            }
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
    if (e.object.getBroadphaseHandle()) {
        impl_->world.removeCollisionObject(&e.object);
        AddEntryObject(e);
    }
}

void PhysicsWorld::WakeBodiesAround(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (impl_->bodies.empty() || !proxy) {
        return;
    }
    struct Callback : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* p) override {
            Body* b = Impl::BodyOf(static_cast<const btCollisionObject*>(p->m_clientObject));
            if (b && !b->rigidbody->IsKinematic()) {
                b->object->activate(true);
            }
            return true;
        }
    } cb;
    // Bodies resting on the object touch its box within Bullet's contact margin.
    btVector3 pad(0.1f, 0.1f, 0.1f);
    impl_->broadphase.aabbTest(proxy->m_aabbMin - pad, proxy->m_aabbMax + pad, cb);
}

void PhysicsWorld::SyncTransforms() {
    // Placing reads each world matrix, which leaves the transform and its parents clean, so their
    // next change reaches the watched transform again.
    for (std::size_t i = 0; i < impl_->pending.size(); ++i) {
        SyncEntry(*impl_->pending[i]);
    }
    impl_->pending.clear();
}

}  // namespace engine
