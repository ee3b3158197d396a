// A camera: perspective (vertical field of view) or orthographic, looking along its +Z. Converts
// between world, viewport (0-1) and screen points (pixels, origin bottom left, z = depth in world units).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <vector>

namespace engine {

class CameraMaterialPass;
class CameraRenderData;

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
public:
    std::string TypeName() const override { return "Camera"; }

    // The first enabled camera on an active object tagged "MainCamera".
    static Camera* Main();

    // The render-pipeline settings on this camera's object (CameraRenderData.h), or null.
    CameraRenderData* RenderData() const;
    // The enabled full-screen passes on this camera's object (CameraMaterialPass.h), in the order they
    // run; fills the caller's list (emptied first).
    void MaterialPasses(std::vector<CameraMaterialPass*>& out) const;

    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    float NearClip() const { return near_; }
    void SetNearClip(float n) { near_ = n; }
    float FarClip() const { return far_; }
    void SetFarClip(float f) { far_ = f; }
    float Depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t m) { cullingMask_ = m; }
    const Color& BackgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }
    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;
    Ray ScreenPointToRay(const Vec2& screen) const;

    SB_NAMED_FIELDS(Camera,
                    SB_FIELD("fieldOfView", fieldOfView_) SB_FIELD("orthographic", orthographic_)
                        SB_FIELD("orthographicSize", orthographicSize_) SB_FIELD("nearClip", near_)
                            SB_FIELD("farClip", far_) SB_FIELD("depth", depth_)
                                SB_FIELD("cullingMask", cullingMask_) SB_FIELD("background", background_))

private:
    float fieldOfView_ = 60.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
    Color background_{0.19f, 0.3f, 0.47f, 1.0f};
};

}  // namespace engine
