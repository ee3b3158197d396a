/*
 * Keeps the unscaled box size and turns it into world half extents when the base class asks.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const Vec3& size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::FillShape(WorldShape& shape, const Vec3& lossyScale) const {
    shape.kind = ShapeKind::Box;
    // The absolute value keeps a mirrored scale usable: size 2 at scale -3 gives half extent 3.
    shape.halfExtents = glm::abs(size_ * lossyScale) * 0.5f;
}

}  // namespace engine
