// A collider's shape placed in the world with its object's scale applied: what the physics world
// keeps in step with Bullet, and what ray tests and world bounds are worked out from.
#pragma once

#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule };

struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 position{0, 0, 0};     // world centre of the shape
    Quat rotation{1, 0, 0, 0};  // world rotation of the object
    Vec3 halfExtents{0, 0, 0};  // box: scaled half size
    float radius = 0.0f;        // sphere and capsule: scaled radius
    float halfSegment = 0.0f;   // capsule: half the length between the two cap centres
    int axis = 1;               // capsule: local axis 0 = X, 1 = Y, 2 = Z

    bool SameDimensions(const WorldShape& o) const {
        return kind == o.kind && halfExtents == o.halfExtents && radius == o.radius &&
               halfSegment == o.halfSegment && axis == o.axis;
    }
};

struct ShapeRayHit {
    float distance = 0.0f;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
};

// The first surface point along a unit direction within maxDistance. A ray that starts inside the
// shape does not hit it, as a ray leaving a wall should not report the wall.
bool RaycastShape(const WorldShape& shape, const Vec3& origin, const Vec3& unitDirection, float maxDistance,
                  ShapeRayHit& hit);

// The smallest world box around the shape.
Bounds ShapeBounds(const WorldShape& shape);

}  // namespace engine
