// Base of the box, sphere and capsule colliders: a shape on its object's layer that ray and overlap
// queries find while the collider is enabled and its object is active. The object's world pose and
// scale place and size the shape. On a rigid body's object, or below it, the collider is part of the
// body's shape.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/WorldShape.h"
#include "engine/reflect/Fields.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class PhysicsWorld;

class Collider : public Behaviour {
public:
    ~Collider() override;

    // Centre of the shape in the object's local space.
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center);
    // Triggers are found by queries that collide with triggers (the flag is read at query time) and
    // push no rigid body.
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The world box around the shape, from the transform as it stands (also while disabled).
    Bounds GetBounds() const;
    // The shape in the world, with the object's scale applied.
    WorldShape ComputeWorldShape() const;
    // The same from the object's transform, given by a caller that has it at hand (the world keeps
    // it, and so spares the walk through the object).
    WorldShape ComputeWorldShape(const Transform& transform) const;

    SB_NAMED_FIELDS(Collider, SB_FIELD("center", center_) SB_FIELD("isTrigger", isTrigger_))

protected:
    Collider() = default;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // A size field changed: the world rebuilds the shape before its next query.
    void ShapeChanged();
    // Fills the kind and the dimensions scaled by the object's world scale.
    virtual void FillShape(WorldShape& shape, const Vec3& lossyScale) const = 0;

private:
    friend class PhysicsWorld;
    void LeaveWorld();

    Vec3 center_{0, 0, 0};
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;      // the world the collider is in while it is live
    std::size_t worldIndex_ = SIZE_MAX;  // its entry there
};

}  // namespace engine
