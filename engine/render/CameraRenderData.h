// A camera's settings for the render pipeline, beside the camera on its object: whether the camera
// draws a frame of its own (base) or on top of a base camera's (overlay), and the overlay cameras a
// base camera draws after itself, in order. Plain data: game code sets up the stacks, the window
// draws every camera alike.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Fields.h"
#include "engine/render/Camera.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class CameraRenderType : std::int32_t {
    Base = 0,
    Overlay = 1,
};

class CameraRenderData : public Component {
public:
    std::string TypeName() const override { return "CameraRenderData"; }

    CameraRenderType RenderType() const { return renderType_; }
    void SetRenderType(CameraRenderType t) { renderType_ = t; }
    // Weak handles: a camera that goes reads as empty in the stack until someone takes it out.
    std::vector<Ref<Camera>>& CameraStack() { return cameraStack_; }
    const std::vector<Ref<Camera>>& CameraStack() const { return cameraStack_; }

    SB_NAMED_FIELDS(CameraRenderData,
                    SB_FIELD("renderType", renderType_) SB_FIELD("cameraStack", cameraStack_))

private:
    CameraRenderType renderType_ = CameraRenderType::Base;
    std::vector<Ref<Camera>> cameraStack_;
};

}  // namespace engine
