// Rigid bodies: their shapes, settings, placing before a step and writing back after it.
#include "engine/physics/world/WorldParts.h"

namespace engine {

using namespace physics_detail;

// Notes that the transform was changed from outside, so that PrepareBody places the body there.
// Without the check, each pose written by WriteBackBodies would return as a teleport in the next
// step.
void PhysicsWorld::Body::OnTransformChanged(Transform&) {
    if (!world->writingBack) {
        moved = true;
    }
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->world_) {
        return;
    }
    auto body = std::make_unique<Body>();
    body->world = impl_.get();
    body->rigidbody = rb;
    body->transform = rb->transform();
    // A placeholder, since the Bullet body needs a shape before its parts are known;
    // BuildBodyShape replaces it.
    body->shape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, body->shape.get());
    body->object = std::make_unique<btRigidBody>(info);
    // The Body is on the heap, so its address stays the same when the bodies vector grows or swaps
    // entries. The user pointer, the watcher and bodyAt rely on that.
    body->object->setUserPointer(body.get());
    body->object->setUserIndex(kBodyKind);
    body->object->setLinearVelocity(ToBt(rb->velocity_));
    body->object->setAngularVelocity(ToBt(rb->angularVelocity_));
    body->transform->AddWatcher(*body);
    rb->world_ = this;
    rb->worldIndex_ = impl_->bodies.size();
    rb->object_ = body->object.get();
    impl_->bodyAt.try_emplace(body->transform, body.get());  // the first body of an object owns its parts
    ++impl_->bodyChanges;
    impl_->bodies.push_back(std::move(body));
    // Colliders on the object and below it may now be its parts.
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>()) {
        if (c->world_ == this) {
            impl_->Queue(*impl_->entries[c->worldIndex_]);
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    auto& bodies = impl_->bodies;
    std::size_t i = rb->worldIndex_;
    if (rb->world_ != this || i >= bodies.size() || bodies[i]->rigidbody != rb) {
        return;
    }
    Body& b = *bodies[i];
    btRigidBody& o = *b.object;
    // Saved before the Bullet object is freed, so that AddBody can restore the motion when the
    // body is enabled again.
    rb->velocity_ = FromBt(o.getLinearVelocity());
    rb->angularVelocity_ = FromBt(o.getAngularVelocity());
    if (o.isInWorld()) {
        impl_->world.removeRigidBody(&o);
    }
    // Its colliders stay: static from now on, unless a body further up takes them.
    while (!b.parts.empty()) {
        // SetOwner erases the part from this list, which is what ends the loop.
        Entry& part = *b.parts.back();
        SetOwner(part, nullptr);
        impl_->Queue(part);
    }
    b.transform->RemoveWatcher(b);
    // If this body owned the object's parts, another body on the same transform takes over that
    // role.
    if (auto it = impl_->bodyAt.find(b.transform); it != impl_->bodyAt.end() && it->second == &b) {
        impl_->bodyAt.erase(it);
        for (auto& other : bodies) {
            if (other.get() != &b && other->transform == b.transform) {
                impl_->bodyAt.emplace(b.transform, other.get());
                break;
            }
        }
    }
    ++impl_->bodyChanges;
    // The last entry fills the gap, so removal moves one body and must correct its index. The
    // order of bodies is not kept.
    if (i + 1 != bodies.size()) {
        std::swap(bodies[i], bodies.back());
        bodies[i]->rigidbody->worldIndex_ = i;
    }
    // Frees the Body and its Bullet object; b and o must not be used after this.
    bodies.pop_back();
    rb->world_ = nullptr;
    rb->worldIndex_ = SIZE_MAX;
    rb->object_ = nullptr;
}

void PhysicsWorld::MarkBodyChanged(Rigidbody* rb) {
    std::size_t i = rb->worldIndex_;
    if (i < impl_->bodies.size() && impl_->bodies[i]->rigidbody == rb) {
        impl_->bodies[i]->configChanged = true;
    }
}

void PhysicsWorld::BuildBodyShape(Body& b) {
    Quat toBody = glm::conjugate(b.transform->Rotation());
    Vec3 origin = b.transform->Position();
    std::vector<Entry*> solid;
    for (Entry* e : b.parts) {
        // Undoes the body's pose: with an unrotated body at (1, 0, 0), a collider at (1, 2, 0)
        // lands at (0, 2, 0). Triggers get this too, since SyncEntry compares against it to tell
        // whether a part has shifted on its body.
        e->partPosition = toBody * (e->placed.position - origin);
        e->partRotation = toBody * e->placed.rotation;
        e->trigger = e->collider->IsTrigger();
        if (!e->trigger) {
            solid.push_back(e);
        }
    }
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    if (solid.empty()) {
        shape = std::make_unique<btEmptyShape>();
    } else if (solid.size() == 1 && Near(solid[0]->partPosition, math::kZero) &&
               Near(solid[0]->partRotation, math::kIdentity)) {
        shape = MakeShape(solid[0]->placed);  // the common case needs no compound
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solid.size()));
        for (Entry* e : solid) {
            // A Bullet compound keeps only raw pointers to its children, so they are owned here
            // and must live as long as it does.
            children.push_back(MakeShape(e->placed));
            compound->addChildShape(ToBt(e->partPosition, e->partRotation), children.back().get());
        }
        shape = std::move(compound);
    }
    b.object->setCollisionShape(shape.get());
    // A body that moves further than this in one step is swept, so it cannot pass through a thin
    // collider between two steps. The swept ball sits inside the shape.
    float sweep = 0.0f;
    if (!solid.empty()) {
        btVector3 lo;
        btVector3 hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // Nine tenths of the smallest half size: a ball of radius 0.5 gives 0.45. With no solid
        // part it stays zero, which turns sweeping off in Bullet.
        sweep = 0.9f * std::min({half.x(), half.y(), half.z()});
    }
    b.object->setCcdMotionThreshold(sweep);
    b.object->setCcdSweptSphereRadius(sweep);
    // The old shapes are freed only now that the Bullet object points to the new one.
    b.shape = std::move(shape);
    b.children = std::move(children);
    b.solid = !solid.empty();
}

void PhysicsWorld::RebuildBody(Body& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& o = *b.object;
    // Out of the world while the shape and flags change, so no contact keeps the old shape.
    if (o.isInWorld()) {
        impl_->world.removeRigidBody(&o);
    }
    // Remembered because the flag is cleared before the wake decision further down.
    bool reshaped = b.shapeChanged;
    if (reshaped) {
        BuildBodyShape(b);
    }
    b.shapeChanged = false;
    b.configChanged = false;

    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    int group = btBroadphaseProxy::DefaultFilter;
    int mask = btBroadphaseProxy::AllFilter;
    if (rb.isKinematic_) {
        o.setMassProps(0.0f, btVector3(0, 0, 0));
        // Set after setMassProps, which marks a body of zero mass as static.
        o.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        o.forceActivationState(DISABLE_DEACTIVATION);
        group = btBroadphaseProxy::KinematicFilter;
        // Neither static nor other kinematic bodies can be pushed, so pairs with them are left
        // out.
        mask = btBroadphaseProxy::AllFilter ^
               (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter);
    } else {
        btVector3 inertia(0, 0, 0);
        // Without a solid part the inertia is that of a solid ball, 0.4 × m × r²; with r = 0.5
        // that is 0.1 × m. Leaving it at zero would keep the body from turning under torque.
        if (b.solid) {
            b.shape->calculateLocalInertia(rb.mass_, inertia);
        } else {
            // No shape to take it from: a ball of half a unit.
            inertia = btVector3(1, 1, 1) * (0.1f * rb.mass_);
        }
        o.setMassProps(rb.mass_, inertia);
        o.setCollisionFlags(flags);
        // Bullet's plain setActivationState does not leave this state, hence the forced call.
        if (o.getActivationState() == DISABLE_DEACTIVATION) {
            o.forceActivationState(ACTIVE_TAG);  // no longer kinematic
        } else if (reshaped && b.placed) {
            o.activate(true);
        }
    }
    o.updateInertiaTensor();
    // Must come before addRigidBody, which would otherwise give the body the world's gravity;
    // PrepareBody sets it per body.
    o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    o.setLinearFactor(ToBt(FreePositionAxes(rb.constraints_)));
    o.setAngularFactor(ToBt(FreeRotationAxes(rb.constraints_)));
    o.setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
    // The body stays in the world and still moves, but an empty mask lets it pair with nothing.
    if (!rb.detectCollisions_ || !b.solid) {
        mask = 0;
    }
    impl_->world.addRigidBody(&o, group, mask);
}

void PhysicsWorld::PlaceBody(Body& b, const Vec3& position, const Quat& rotation) {
    btRigidBody& o = *b.object;
    btTransform t = ToBt(position, glm::normalize(rotation));
    // A kinematic body keeps its last pose as the step's start, so Bullet moves it with a velocity
    // and it pushes what is in the way; a simulated body is teleported with its velocity kept.
    o.setCenterOfMassTransform(t);
    // On the first placing there is no earlier pose to move from; without this, a kinematic body
    // would sweep in from where it was constructed.
    if (!b.rigidbody->isKinematic_ || !b.placed) {
        o.setInterpolationWorldTransform(t);
    }
    if (!b.rigidbody->isKinematic_ && b.placed) {
        o.activate(true);
    }
    if (o.isInWorld()) {
        impl_->world.updateSingleAabb(&o);
    }
    b.placed = true;
}

void PhysicsWorld::PrepareBody(Body& b, float dt) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& o = *b.object;
    // Comes first because the steps below rely on the current mode, mass and axis factors.
    if (b.shapeChanged || b.configChanged) {
        RebuildBody(b);
    }
    b.moveApplied = false;
    // A move target wins over a transform write made since the last step; that write is then
    // dropped.
    if (rb.hasMoveTarget_) {
        PlaceBody(b, rb.movePosition_, rb.moveRotation_);
        rb.hasMoveTarget_ = false;
        b.moveApplied = true;
    } else if (b.moved) {
        PlaceBody(b, b.transform->Position(), b.transform->Rotation());
    }
    b.moved = false;

    Vec3 force = rb.pendingForce_ + rb.constantForce_;
    Vec3 deltaV = rb.pendingVelocity_;
    // Cleared before the kinematic return, so pushes gathered before a switch to kinematic do not
    // wait for the switch back.
    rb.pendingForce_ = math::kZero;
    rb.pendingVelocity_ = math::kZero;
    if (rb.isKinematic_) {
        return;
    }
    o.setGravity(rb.useGravity_ ? ToBt(impl_->gravity) : btVector3(0, 0, 0));
    if (deltaV != math::kZero) {
        o.setLinearVelocity(o.getLinearVelocity() + ToBt(deltaV) * o.getLinearFactor());
        o.activate(true);
    }
    if (force != math::kZero) {
        o.applyCentralForce(ToBt(force));
        o.activate(true);
    }
    // Read after the pushes above, which may have woken the body; WriteBackBodies relies on it.
    b.wasActive = o.isActive();
    if (b.wasActive) {
        // With drag 2 and dt 0.02 the factor is 0.96. With drag 60 it would be -0.2, and the clamp
        // to zero keeps the body from reversing.
        o.setLinearVelocity(o.getLinearVelocity() * std::max(0.0f, 1.0f - rb.drag_ * dt));
        o.setAngularVelocity(o.getAngularVelocity() * std::max(0.0f, 1.0f - rb.angularDrag_ * dt));
    }
}

void PhysicsWorld::WriteBackBodies() {
    impl_->writingBack = true;
    for (std::size_t i = 0; i < impl_->bodies.size(); ++i) {
        Body& b = *impl_->bodies[i];
        // A kinematic body that follows its transform is already in place; only a move target
        // leaves the transform behind. Skipping the rest also spares their watchers a needless
        // call.
        bool write = b.rigidbody->isKinematic_ ? b.moveApplied : b.wasActive;
        if (!write) {
            continue;
        }
        const btTransform& t = b.object->getWorldTransform();
        btQuaternion q = t.getRotation();
        // Quat takes w first, while Bullet stores it last.
        b.transform->SetPositionAndRotation(FromBt(t.getOrigin()), Quat(q.w(), q.x(), q.y(), q.z()));
    }
    impl_->writingBack = false;
}

}  // namespace engine
