/*
 * Rebuilds a mesh's vertex normals from its triangles, replacing the old ones.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

namespace engine {

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3(0, 0, 0));
    const auto count = static_cast<int>(vertices.size());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t];
        const int b = triangles[t + 1];
        const int c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            Log::Error("Mesh: triangle {} names a vertex out of range", t / 3);
            continue;
        }
        // Left unnormalised on purpose: its length is twice the triangle's area, so larger
        // triangles pull a shared vertex's normal harder.
        const Vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vec3& n : normals) {
        n = math::Normalized(n);
    }
}

}  // namespace engine
