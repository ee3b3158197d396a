// An axis-aligned box in world space: a collider's world bounds, and the box searches of game code.
#pragma once

#include "engine/math/Math.h"

namespace engine {

struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};  // half the size on each axis

    Bounds() = default;
    Bounds(const Vec3& c, const Vec3& size) : center(c), extents(size * 0.5f) {}

    Vec3 Size() const { return extents * 2.0f; }
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    void SetMinMax(const Vec3& min, const Vec3& max);
    // Inside or on the surface.
    bool Contains(const Vec3& point) const;
};

}  // namespace engine
