/*
 * Works out ray hits and world bounds for boxes, spheres and capsules without calling Bullet.
 * RaycastShape turns the ray into the shape's own frame, where the shape is centred on the origin
 * and lined up with the axes, runs the test for its kind, and turns the normal back. Rotation
 * keeps lengths, so a distance found in the local frame also holds in the world.
 */
#include "engine/physics/WorldShape.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Entry distance of a ray starting outside a sphere at the local origin; false when it misses.
bool RaySphere(const Vec3& o, const Vec3& d, float r, float& t) {
    // With a unit d, the crossings solve t² + 2bt + c = 0. From (0, 0, -5) along +z with r = 1, b
    // is -5, c is 24 and disc is 1, so the entry is at t = 4.
    float b = glm::dot(o, d);
    float c = glm::dot(o, o) - r * r;
    float disc = b * b - c;
    if (disc < 0.0f) {
        return false;
    }
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

// Clips the ray against the three pairs of faces: it is inside the box between the last entry and
// the first exit. From (-3, 0, 0) along +x with half size 1, the x faces give 2 and 4, so t is 2
// and the normal is (-1, 0, 0).
bool RayBox(const Vec3& o, const Vec3& d, const Vec3& h, float& t, Vec3& normal) {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, and the ray either stays between
        // them or misses.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > h[i]) {
                return false;
            }
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
        }
        exit = std::min(exit, t2);
        if (enter > exit) {
            return false;
        }
    }
    if (enterAxis < 0 || enter < 0.0f) {
        return false;  // behind the ray, or the ray starts inside
    }
    t = enter;
    normal = Vec3{0, 0, 0};
    normal[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

bool RayCapsule(const Vec3& o, const Vec3& d, float r, float halfSegment, int axis, float& t, Vec3& normal) {
    Vec3 a{0, 0, 0};
    a[axis] = 1.0f;
    Vec3 nearest = a * math::Clamp(o[axis], -halfSegment, halfSegment);
    // Both cap balls lie within the capsule, so this also ensures the outside start that RaySphere
    // needs.
    if (math::SqrMagnitude(o - nearest) < r * r) {
        return false;  // starts inside
    }
    bool found = false;
    // The side of the cylinder between the cap centres.
    Vec3 op = o - a * o[axis];
    // Without their parts along the axis, the cylinder test becomes a circle test. dp is shorter
    // than a unit when the ray slants, hence qa in the quadratic.
    Vec3 dp = d - a * d[axis];
    float qa = glm::dot(dp, dp);
    // A ray along the axis can only enter through a cap, and a capsule with no segment is just a
    // ball.
    if (qa > 1e-12f && halfSegment > 0.0f) {
        float qb = glm::dot(op, dp);
        float qc = glm::dot(op, op) - r * r;
        float disc = qb * qb - qa * qc;
        if (disc >= 0.0f) {
            float tc = (-qb - std::sqrt(disc)) / qa;
            float y = o[axis] + tc * d[axis];
            if (tc >= 0.0f && std::abs(y) <= halfSegment) {
                t = tc;
                normal = (op + dp * tc) / r;
                found = true;
            }
        }
    }
    // The caps; the first entry into the union is the nearest entry into any of its parts.
    for (float s : {-halfSegment, halfSegment}) {
        float ts = 0.0f;
        Vec3 oc = o - a * s;
        if (RaySphere(oc, d, r, ts) && (!found || ts < t)) {
            t = ts;
            normal = (oc + d * ts) / r;
            found = true;
        }
    }
    return found;
}

}  // namespace

bool RaycastShape(const WorldShape& shape, const Vec3& origin, const Vec3& unitDirection, float maxDistance,
                  ShapeRayHit& hit) {
    // The conjugate undoes the rotation only for a unit quaternion.
    Quat toLocal = glm::conjugate(shape.rotation);
    Vec3 o = toLocal * (origin - shape.position);
    Vec3 d = toLocal * unitDirection;
    float t = 0.0f;
    Vec3 n{0, 0, 0};
    bool found = false;
    switch (shape.kind) {
        case ShapeKind::Box:
            found = RayBox(o, d, shape.halfExtents, t, n);
            break;
        case ShapeKind::Sphere:
            if (shape.radius > 0.0f && math::SqrMagnitude(o) >= shape.radius * shape.radius) {
                found = RaySphere(o, d, shape.radius, t);
                n = (o + d * t) / shape.radius;
            }
            break;
        case ShapeKind::Capsule:
            found =
                shape.radius > 0.0f && RayCapsule(o, d, shape.radius, shape.halfSegment, shape.axis, t, n);
            break;
    }
    if (!found || t > maxDistance) {
        return false;
    }
    hit.distance = t;
    hit.point = origin + unitDirection * t;
    hit.normal = math::Normalized(shape.rotation * n);
    return true;
}

Bounds ShapeBounds(const WorldShape& shape) {
    Bounds b;
    b.center = shape.position;
    switch (shape.kind) {
        case ShapeKind::Box: {
            // glm matrices are indexed by column first. A box with half size (2, 1, 1) turned 90
            // degrees about z gets extents (1, 2, 1).
            glm::mat3 r = glm::mat3_cast(shape.rotation);
            for (int i = 0; i < 3; ++i) {
                // Row i of the rotation: how much each local axis reaches along world axis i.
                b.extents[i] = std::abs(r[0][i]) * shape.halfExtents.x +
                               std::abs(r[1][i]) * shape.halfExtents.y +
                               std::abs(r[2][i]) * shape.halfExtents.z;
            }
            break;
        }
        case ShapeKind::Sphere:
            b.extents = Vec3{shape.radius, shape.radius, shape.radius};
            break;
        case ShapeKind::Capsule: {
            Vec3 a{0, 0, 0};
            a[shape.axis] = 1.0f;
            // The segment's reach on each axis plus the radius: upright along y with halfSegment 1
            // and radius 0.5, this gives (0.5, 1.5, 0.5).
            b.extents = glm::abs(shape.rotation * a) * shape.halfSegment +
                        Vec3{shape.radius, shape.radius, shape.radius};
            break;
        }
    }
    return b;
}

}  // namespace engine
