/*
 * Finds the main camera and converts points between world, viewport and screen space. The viewport
 * conversions do the projection, the screen versions only scale to or from pixels, and rays come
 * from two viewport points. Both viewport conversions must keep the same half-extent formulas to
 * stay each other's inverse. Sizes are read at each call, so a new resolution takes effect at
 * once.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/CameraMaterialPass.h"
#include "engine/render/CameraRenderData.h"
#include "engine/render/Screen.h"

#include <cmath>

namespace engine {

int Screen::Width() {
    return Engine::Current().ScreenData().width;
}
int Screen::Height() {
    return Engine::Current().ScreenData().height;
}
void Screen::SetResolution(int width, int height) {
    auto& s = Engine::Current().ScreenData();
    // At least one pixel each way, since Aspect and the screen conversions divide by these.
    s.width = width > 0 ? width : 1;
    s.height = height > 0 ? height : 1;
}

Camera* Camera::Main() {
    Camera* found = nullptr;
    Engine::Current().WalkObjects([&](GameObject* g) {
        if (g->ActiveInHierarchy() && g->CompareTag("MainCamera")) {
            for (Camera* c : g->GetComponents<Camera>()) {
                if (c->Enabled()) {
                    found = c;
                    break;
                }
            }
        }
        return found == nullptr;
    });
    return found;
}

CameraRenderData* Camera::RenderData() const {
    return GetComponent<CameraRenderData>();
}

void Camera::MaterialPasses(std::vector<CameraMaterialPass*>& out) const {
    out.clear();
    for (CameraMaterialPass* pass : gameObject()->GetComponents<CameraMaterialPass>()) {
        if (pass->Enabled()) {
            out.push_back(pass);
        }
    }
}

int Camera::PixelWidth() const {
    return Screen::Width();
}
int Camera::PixelHeight() const {
    return Screen::Height();
}
float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Transform* t = transform();
    Vec3 local = math::Inverse(t->Rotation()) * (world - t->Position());
    // Half the view height: world units when orthographic, otherwise the extent at depth 1. At 60
    // degrees that is tan(30) = 0.577.
    float halfH = orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * math::kDeg2Rad);
    float halfW = halfH * Aspect();
    if (orthographic_) {
        return {local.x / halfW * 0.5f + 0.5f, local.y / halfH * 0.5f + 0.5f, local.z};
    }
    // Zero depth would divide by zero, so x and y use a tiny depth while the returned z stays 0.
    // Behind the camera z is negative and x and y come out mirrored.
    float z = local.z != 0.0f ? local.z : 1e-6f;
    return {local.x / (z * halfW) * 0.5f + 0.5f, local.y / (z * halfH) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    const Transform* t = transform();
    float halfH = orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * math::kDeg2Rad);
    float halfW = halfH * Aspect();
    float x = (v.x - 0.5f) * 2.0f * halfW;
    float y = (v.y - 0.5f) * 2.0f * halfH;
    // Perspective widens with depth: at 60 degrees the top edge (v.y = 1) at depth 10 is 5.77 up.
    Vec3 local = orthographic_ ? Vec3{x, y, v.z} : Vec3{x * v.z, y * v.z, v.z};
    return t->Position() + t->Rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const {
    return ViewportToWorldPoint(
        {s.x / static_cast<float>(PixelWidth()), s.y / static_cast<float>(PixelHeight()), s.z});
}

Ray Camera::ViewportPointToRay(const Vec2& v) const {
    Vec3 nearPoint = ViewportToWorldPoint({v.x, v.y, near_});
    // One unit deeper than the near point, so the difference is never zero length; orthographic
    // rays come out parallel.
    Vec3 farPoint = ViewportToWorldPoint({v.x, v.y, near_ + 1.0f});
    return {nearPoint, math::Normalized(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vec2& s) const {
    return ViewportPointToRay(
        {s.x / static_cast<float>(PixelWidth()), s.y / static_cast<float>(PixelHeight())});
}

}  // namespace engine
