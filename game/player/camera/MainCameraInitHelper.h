// Keeps the main camera's stack of overlay cameras in order: the lobby character camera, then (unless
// switched off) the UI camera drawn on top. Scenes bring their own main camera while those two are kept
// across loads, so it looks again twice a second.
#pragma once

#include "core/foundation/pools/InitBaseObject.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Camera;
class CameraRenderData;
}  // namespace engine

class MainCameraInitHelper : public InitBaseObject {
public:
    engine::Ref<engine::Camera> kMyCamera;                     // the camera of its own object
    engine::Ref<engine::CameraRenderData> kMyCameraStackData;  // its render settings, bound on first use
    bool bAddUICamera2CameraStack = true;                      // the UI camera is an overlay of this one
    float fLastFixSetMyStacCameraTime = -1.0f;                 // real time of the last check
    SB_COMPONENT_DERIVED(MainCameraInitHelper, InitBaseObject, bAddUICamera2CameraStack)

    static constexpr float cfFixStackInterval = 0.5f;  // real seconds between checks

    std::string TypeName() const override { return "MainCameraInitHelper"; }

    void OnDoAwake() override;
    void OnLateUpdate() override;
    // The stack check, at most once every cfFixStackInterval of real time.
    void FixSetMyStacCamera();
};
