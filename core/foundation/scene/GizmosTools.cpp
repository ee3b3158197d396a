/*
 * Builds circular sectors by turning a direction about an axis in whole-degree steps, either as
 * mesh vertices or as line segments. Both start half the angle to one side and end half the angle
 * to the other. Lines go through one sink shared by the whole program, so setting it affects every
 * caller.
 */
#include "core/foundation/scene/GizmosTools.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <utility>

namespace {

GizmosTools::LineSink& Sink() {
    static GizmosTools::LineSink sink;
    return sink;
}

void DrawLine(const engine::Vec3& from, const engine::Vec3& to) {
    if (Sink()) {
        Sink()(from, to);
    }
}

engine::Vec3 Turn(const engine::Vec3& v, int degrees, const engine::Vec3& axis) {
    return engine::math::AngleAxis(static_cast<float>(degrees), axis) * v;
}

}  // namespace

std::shared_ptr<engine::Mesh> GizmosTools::SemicircleMesh(float radius, int angle, const engine::Vec3& axis,
                                                          float offset, int iAnglePerTriggle) {
    auto mesh = std::make_shared<engine::Mesh>();
    // A step of 0 would divide by zero, so it counts as no steps and yields one triangle between
    // the two edges. The count is negative only when angle and step have opposite signs.
    const int n = iAnglePerTriggle == 0 ? 0 : angle / iAnglePerTriggle;
    if (n < 0) {
        engine::Log::Error("SemicircleMesh: angle {} and step {} give no triangles", angle, iAnglePerTriggle);
        return mesh;
    }
    // The half angle is an integer division, so an odd angle loses a degree: 45 spans -22 to 22.
    const engine::Vec3 first = Turn(engine::math::kForward, -(angle / 2), axis);
    const engine::Vec3 last = Turn(engine::math::kForward, angle / 2, axis);
    const float r = std::abs(offset) + radius;

    mesh->vertices.reserve(static_cast<std::size_t>(n) + 3);
    mesh->vertices.emplace_back(0, 0, 0);
    mesh->vertices.push_back(r * first);
    // For an angle of 90 and a step of 30, n is 3: the rays lie at -45, -15 and 15, and the last
    // edge at 45. The ray for k = 0 repeats the first edge. Any remainder of the division widens
    // the closing triangle.
    for (int k = 0; k < n; ++k) {
        mesh->vertices.push_back(r * Turn(first, k * iAnglePerTriggle, axis));
    }
    mesh->vertices.push_back(r * last);

    mesh->triangles.reserve((static_cast<std::size_t>(n) + 1) * 3);
    // Vertex 0 is the centre and the rim holds n + 2 points, so n + 1 triangles use indices up to
    // n + 2, the last vertex.
    for (int k = 0; k <= n; ++k) {
        mesh->triangles.insert(mesh->triangles.end(), {0, k + 1, k + 2});
    }
    mesh->RecalculateNormals();
    return mesh;
}

void GizmosTools::DrawWireSemicircle(const engine::Vec3& origin, const engine::Vec3& direction, float radius,
                                     int angle) {
    DrawWireSemicircle(origin, direction, radius, angle, engine::math::kUp);
}

void GizmosTools::DrawWireSemicircle(const engine::Vec3& origin, const engine::Vec3& direction, float radius,
                                     int angle, const engine::Vec3& axis) {
    const engine::Vec3 firstDir = Turn(direction, -(angle / 2), axis);
    const engine::Vec3 first = origin + radius * firstDir;
    const engine::Vec3 last = origin + radius * Turn(direction, angle / 2, axis);
    // A full circle has no straight sides, so the two radii are left out; its first and last
    // points coincide at -180 and 180 degrees.
    const bool full = angle == 360;
    if (!full) {
        DrawLine(origin, first);
    }
    engine::Vec3 previous = first;
    if (full || angle > 0) {
        // The arc advances one degree per line. For 90 it runs from -45 to 44, and the line after
        // the loop closes the final degree.
        for (int i = 0; i < angle; ++i) {
            const engine::Vec3 next = origin + radius * Turn(firstDir, i, axis);
            DrawLine(previous, next);
            previous = next;
        }
    }
    DrawLine(previous, last);
    if (!full) {
        DrawLine(last, origin);
    }
}

void GizmosTools::SetLineSink(LineSink sink) {
    Sink() = std::move(sink);
}
