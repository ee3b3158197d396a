/*
 * Ties a collider's life to the physics world and computes its world shape. Enabling adds it to
 * the world; disabling, destroying and destruction all go through LeaveWorld, which does nothing
 * while world_ is null. Setters store the value first and then report the change, so the world
 * reads the new one when it rebuilds.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The world's entry points at this collider, so it has to go before the memory does.
Collider::~Collider() {
    LeaveWorld();
}

void Collider::SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again queues no rebuild.
    if (isTrigger_ != trigger) {
        isTrigger_ = trigger;
        ShapeChanged();
    }
}

Bounds Collider::GetBounds() const {
    return ShapeBounds(ComputeWorldShape());
}

WorldShape Collider::ComputeWorldShape() const {
    WorldShape shape;
    const Transform* t = transform();
    // Without a transform the local centre serves as the world position.
    if (!t) {
        FillShape(shape, math::kOne);
        shape.position = center_;
        return shape;
    }
    return ComputeWorldShape(*t);
}

WorldShape Collider::ComputeWorldShape(const Transform& t) const {
    WorldShape shape;
    shape.position = t.TransformPoint(center_);
    shape.rotation = t.Rotation();
    FillShape(shape, t.LossyScale());
    return shape;
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(this);
}

void Collider::OnDisable() {
    LeaveWorld();
}

void Collider::OnDestroy() {
    LeaveWorld();
}

void Collider::ShapeChanged() {
    // Outside a world nothing is queued, as the shape is computed from the current fields when
    // needed.
    if (world_) {
        world_->MarkShapeChanged(this);
    }
}

void Collider::LeaveWorld() {
    if (world_) {
        world_->Remove(this);
    }
}

}  // namespace engine
