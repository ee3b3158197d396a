/*
 * Keeps unscaled capsule dimensions and scales them to a world radius and half segment on demand,
 * while each accepted change is reported through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // FillShape indexes the scale with this value, so another number is refused and the old
    // direction stays.
    if (direction < 0 || direction > 2) {
        Log::Error("{}: capsule direction {} is not 0, 1 or 2", Name(), direction);
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::FillShape(WorldShape& shape, const Vec3& lossyScale) const {
    Vec3 s = glm::abs(lossyScale);
    int a = direction_;
    // For direction 1 these are axes 2 and 0.
    float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    shape.kind = ShapeKind::Capsule;
    shape.axis = a;
    shape.radius = std::abs(radius_) * across;
    // Radius 0.5 and height 2 along Y at scale (1, 3, 2) give radius 1, height 6 and half segment
    // 2.
    float height = std::abs(height_) * s[a];
    // A capsule shorter than its diameter is a sphere.
    shape.halfSegment = std::max(0.0f, height * 0.5f - shape.radius);
}

}  // namespace engine
