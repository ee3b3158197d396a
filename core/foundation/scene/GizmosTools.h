// Geometry of a circular sector: a fan-shaped mesh (the character's aim-range display) and its
// outline as debug lines. Angles are whole degrees.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

#include <functional>
#include <memory>

class GizmosTools {
public:
    using LineSink = std::function<void(const engine::Vec3& from, const engine::Vec3& to)>;

    // A fan about `axis` around the forward axis, of radius |offset| + radius, one triangle per step
    // plus the closing one. A negative step count gives an empty mesh and an error.
    static std::shared_ptr<engine::Mesh> SemicircleMesh(float radius, int angle, const engine::Vec3& axis,
                                                        float offset, int iAnglePerTriggle);

    static void DrawWireSemicircle(const engine::Vec3& origin, const engine::Vec3& direction, float radius,
                                   int angle);
    static void DrawWireSemicircle(const engine::Vec3& origin, const engine::Vec3& direction, float radius,
                                   int angle, const engine::Vec3& axis);

    // Where the outline's lines go; without a sink nothing is drawn.
    static void SetLineSink(LineSink sink);
};
