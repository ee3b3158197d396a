/*
 * Builds the 3D picture with no depth buffer, so the order of painting decides what hides what.
 * DrawScene walks the objects, asks ShapeOf for triangles in the object's own space, moves them to
 * world and then camera space, drops those facing away, gives the rest one flat shade and cuts
 * them at the near plane. What is left is projected to pixels and gathered in one list with the
 * particle squares, which can be sorted and painted only once the whole walk is done. The shape
 * functions append to the vector they get, so DrawScene clears it before each renderer.
 */
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/window/Drawing.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

struct Tri {
    Vec3 p[3];  // world
};

// The corners go round the edge in order. Both halves share the diagonal from a to c and keep that
// winding, so their normals point to the same side.
void AddQuad(std::vector<Tri>& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    out.push_back({{a, b, c}});
    out.push_back({{a, c, d}});
}

// Unit shapes in their own space, outward winding.
void Box(std::vector<Tri>& out, const Vec3& centre, const Vec3& size) {
    Vec3 h = size * 0.5f;
    Vec3 v[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the + side in x, y and z: i = 5 is (+x, -y, +z). The face
        // lists below rely on this numbering.
        v[i] = centre + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    }
    // Here the edges v0 to v2 (+y) and v0 to v3 (+x +y) have a cross product along -z, which is
    // outward. A face listed the other way round would be culled from outside.
    AddQuad(out, v[0], v[2], v[3], v[1]);  // -z
    AddQuad(out, v[4], v[5], v[7], v[6]);  // +z
    AddQuad(out, v[0], v[4], v[6], v[2]);  // -x
    AddQuad(out, v[1], v[3], v[7], v[5]);  // +x
    AddQuad(out, v[0], v[1], v[5], v[4]);  // -y
    AddQuad(out, v[2], v[6], v[7], v[3]);  // +y
}

Vec3 SpherePoint(float theta, float phi) {
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

// A sphere, or a capsule when `half` (half the straight part) is above 0, along Y.
void Capsule(std::vector<Tri>& out, const Vec3& centre, float radius, float half, int axis) {
    const int rings = 8, segs = 12;
    auto place = [&](Vec3 p) {
        p *= radius;
        // Upper points move up by half and the others down, so the band of quads between the two
        // groups stretches into the straight part. With half = 0 nothing moves and the sphere
        // stays whole.
        p.y += p.y >= 0 ? half : -half;
        // Both swaps are rotations, not mirrorings, so the winding stays outward. Axis 0 lays the
        // length along X and 2 along Z; other values leave it on Y.
        if (axis == 0) {
            p = {p.y, -p.x, p.z};
        } else if (axis == 2) {
            p = {p.x, -p.z, p.y};
        }
        return centre + p;
    };
    for (int r = 0; r < rings; ++r) {
        float t0 = math::kPi * static_cast<float>(r) / rings,
              t1 = math::kPi * static_cast<float>(r + 1) / rings;
        for (int s = 0; s < segs; ++s) {
            float p0 = 2 * math::kPi * static_cast<float>(s) / segs,
                  p1 = 2 * math::kPi * static_cast<float>(s + 1) / segs;
            AddQuad(out, place(SpherePoint(t0, p0)), place(SpherePoint(t0, p1)), place(SpherePoint(t1, p1)),
                    place(SpherePoint(t1, p0)));
        }
    }
}

void ShapeOf(GameObject* go, const std::string& mesh, std::vector<Tri>& out) {
    if (mesh == "Cube") {
        Box(out, {0, 0, 0}, {1, 1, 1});
    } else if (mesh == "Sphere") {
        Capsule(out, {0, 0, 0}, 0.5f, 0, 1);
    } else if (mesh == "Capsule") {
        Capsule(out, {0, 0, 0}, 0.5f, 0.5f, 1);
    } else if (mesh == "Cylinder") {
        Capsule(out, {0, 0, 0}, 0.5f, 0.5f, 1);
    } else if (mesh == "Plane") {
        // A very thin box instead of a single face: it has an outward side above and below, so it
        // shows from both in spite of the culling. The quad does the same along z.
        Box(out, {0, 0, 0}, {10, 0.001f, 10});
    } else if (mesh == "Quad") {
        Box(out, {0, 0, 0}, {1, 1, 0.001f});
    } else {
        // Other mesh names have no shape of their own here, so the object is drawn as its
        // colliders. With none of the three kinds below it adds no triangles.
        for (Collider* c : go->GetComponents<Collider>()) {
            if (auto* b = dynamic_cast<BoxCollider*>(c)) {
                Box(out, b->Center(), b->Size());
            } else if (auto* s = dynamic_cast<SphereCollider*>(c)) {
                Capsule(out, s->Center(), s->Radius(), 0, 1);
            } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
                // Height counts the round ends: height 2 and radius 0.5 leave half = 0.5. A height
                // under twice the radius gives 0, a plain sphere.
                float half = std::max(0.0f, cap->Height() * 0.5f - cap->Radius());
                Capsule(out, cap->Center(), cap->Radius(), half, cap->Direction());
            }
        }
    }
}

struct Projected {
    ImVec2 p[3];
    float depth;
    ImU32 color;
};

// The part of a camera-space triangle at or beyond the near plane, as a convex polygon of up to four
// corners; the count of corners (0 when the triangle lies wholly in front of the plane).
int ClipToNear(const Vec3 (&c)[3], float nearZ, Vec3 (&out)[4]) {
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const Vec3& a = c[i];
        const Vec3& b = c[(i + 1) % 3];
        const bool aIn = a.z >= nearZ;
        const bool bIn = b.z >= nearZ;
        if (aIn) {
            out[count++] = a;
        }
        if (aIn != bIn) {
            // The ends lie on different sides of the plane, so b.z - a.z is not 0. With nearZ 0.3,
            // a.z -0.7 and b.z 1.3, f is 0.5. Two corners inside give 2 kept and 2 cut points, one
            // inside gives 1 and 2.
            float f = (nearZ - a.z) / (b.z - a.z);
            out[count++] = a + (b - a) * f;
        }
    }
    return count;
}

}  // namespace

void DrawScene(const DrawContext& ctx) {
    Camera* cam = Camera::Main();
    if (!cam || !ctx.list) {
        return;
    }
    const Vec3 camPos = cam->transform()->Position();
    const Quat invRot = math::Inverse(cam->transform()->Rotation());
    const float tanHalf = std::tan(cam->FieldOfView() * 0.5f * math::kDeg2Rad);
    const float aspect = ctx.width / std::max(1.0f, ctx.height);
    // project divides by z, so the plane must stay ahead of the camera whatever the camera's
    // setting is.
    const float nearZ = std::max(0.01f, cam->NearClip());
    const Vec3 light = math::Normalized(Vec3{-0.4f, -1.0f, 0.6f});

    // Needs a camera-space point with z above 0. The field of view is the vertical one, so x is
    // also divided by the aspect. A point straight ahead lands in the middle; y is turned over
    // because pixels run downwards.
    auto project = [&](const Vec3& c) {
        float x = c.x / (c.z * tanHalf * aspect), y = c.y / (c.z * tanHalf);
        return ImVec2{(x + 1) * 0.5f * ctx.width, (1 - y) * 0.5f * ctx.height};
    };

    std::vector<Projected> tris;
    std::vector<Tri> shape;
    Engine::Current().WalkObjects([&](GameObject* go) {
        if (!go->ActiveInHierarchy() || !(cam->CullingMask() & (1u << go->Layer()))) {
            return true;
        }
        for (Renderer* r : go->GetComponents<Renderer>()) {
            if (!r->IsVisible()) {
                continue;
            }
            shape.clear();
            ShapeOf(go, r->MeshName(), shape);
            Color base = r->SharedMaterial() ? r->SharedMaterial()->GetColor() : Color::White();
            const Mat4& m = go->transform()->LocalToWorldMatrix();
            for (const Tri& t : shape) {
                Vec3 w[3], c[3];
                for (int i = 0; i < 3; ++i) {
                    w[i] = Vec3(m * Vec4(t.p[i], 1));
                    c[i] = invRot * (w[i] - camPos);
                }
                Vec3 n = glm::cross(w[1] - w[0], w[2] - w[0]);
                // Depends on the outward winding. A triangle without area, such as half of each
                // quad at a sphere's top pole, has n = 0 and is dropped here too, before it could
                // be normalized.
                if (glm::dot(n, w[0] - camPos) >= 0) {
                    continue;  // facing away
                }
                n = math::Normalized(n);
                // The light vector points the way the light travels, hence the minus. Faces turned
                // from it keep 0.35; a face pointing straight up gets about 0.35 + 0.65 * 0.81 =
                // 0.88.
                float shade = 0.35f + 0.65f * std::max(0.0f, -glm::dot(n, light));
                ImU32 color =
                    ImGui::ColorConvertFloat4ToU32({base.r * shade, base.g * shade, base.b * shade, base.a});
                // A triangle crossing the near plane is cut to its part in front, so that long floors and
                // walls that reach behind the camera still show.
                Vec3 poly[4];
                int count = ClipToNear(c, nearZ, poly);
                // Splits the convex polygon into a fan from its first corner: 3 corners make one
                // triangle, 4 make two, 0 none.
                for (int k = 1; k + 1 < count; ++k) {
                    const Vec3 tri[3] = {poly[0], poly[k], poly[k + 1]};
                    Projected p;
                    for (int i = 0; i < 3; ++i) {
                        p.p[i] = project(tri[i]);
                    }
                    p.depth = (tri[0].z + tri[1].z + tri[2].z) / 3.0f;
                    p.color = color;
                    tris.push_back(p);
                }
            }
        }
        for (ParticleSystem* ps : go->GetComponents<ParticleSystem>()) {
            if (!ps->IsActiveAndEnabled() || !ps->IsAlive()) {
                continue;
            }
            Vec3 c = invRot * (go->transform()->Position() - camPos);
            if (c.z < nearZ) {
                continue;
            }
            // The square is built in camera space, so it faces the viewer. Its side is half the
            // start size.
            float half = ps->StartSize() * 0.25f;
            ImVec2 a = project({c.x - half, c.y - half, c.z}), b = project({c.x + half, c.y + half, c.z});
            Color col = ps->StartColor();
            ImU32 u = ImGui::ColorConvertFloat4ToU32(
                {col.r, col.g, col.b, col.a * (ps->IsPlaying() ? 0.9f : 0.5f)});
            // The two halves of the square. Taking 0.01 off the depth sorts them after a surface
            // at the same distance, so they are painted over it.
            tris.push_back({{a, {b.x, a.y}, b}, c.z - 0.01f, u});
            tris.push_back({{a, b, {a.x, b.y}}, c.z - 0.01f, u});
        }
        return true;
    });
    // One mean depth stands for a whole triangle, so the order is by triangle and not by pixel.
    std::sort(tris.begin(), tris.end(),
              [](const Projected& a, const Projected& b) { return a.depth > b.depth; });
    for (const Projected& t : tris) {
        ctx.list->AddTriangleFilled(t.p[0], t.p[1], t.p[2], t.color);
    }
}

}  // namespace engine
