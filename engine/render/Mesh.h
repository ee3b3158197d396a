// A mesh built at run time, as plain data: vertices, triangles (three indices each) and per-vertex
// normals. A renderer can hold one; the window draws named shapes only and does not draw these.
#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace engine {

struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::vector<Vec3> normals;

    // Each vertex's normal: the normalised sum of the face normals of the triangles it is on.
    void RecalculateNormals();
};

}  // namespace engine
