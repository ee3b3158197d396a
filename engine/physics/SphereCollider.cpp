/*
 * Turns a sphere collider's local radius and its object's world scale into the sphere that the
 * physics world uses.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::FillShape(WorldShape& shape, const Vec3& lossyScale) const {
    Vec3 s = glm::abs(lossyScale);
    shape.kind = ShapeKind::Sphere;
    // Signs are dropped, so mirrored objects work: radius 0.5 under scale (1, -3, 2) gives 1.5.
    shape.radius = std::abs(radius_) * std::max({s.x, s.y, s.z});
}

}  // namespace engine
