/*
 * Converts corner form to the stored centre and half size, and tests points against the corners
 * derived from them.
 */
#include "engine/physics/Bounds.h"

namespace engine {

// Needs min no greater than max on each axis; swapped corners give negative extents, and Contains
// then finds nothing.
void Bounds::SetMinMax(const Vec3& min, const Vec3& max) {
    center = (min + max) * 0.5f;
    extents = (max - min) * 0.5f;
}

bool Bounds::Contains(const Vec3& point) const {
    Vec3 lo = Min();
    Vec3 hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

}  // namespace engine
