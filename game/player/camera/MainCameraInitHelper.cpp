/*
 * Rebuilds the camera's overlay stack whenever its size is not the expected one. The late update
 * asks for the check, a real-time throttle lets it through, and the stack is then emptied and
 * refilled from the character camera and UI camera that two singletons hold. A stack left short
 * because a camera was not there yet is rebuilt at a later check.
 */
#include "game/player/camera/MainCameraInitHelper.h"

#include "core/foundation/scene/CameraCharacterSpecial.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRenderData.h"

#include <algorithm>
#include <vector>

namespace {

bool Holds(const std::vector<engine::Ref<engine::Camera>>& _kStack, const engine::Camera* _kCamera) {
    return std::any_of(_kStack.begin(), _kStack.end(),
                       [_kCamera](const engine::Ref<engine::Camera>& c) { return c.Get() == _kCamera; });
}

}  // namespace

void MainCameraInitHelper::OnDoAwake() {
    kMyCamera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    if (!kMyCamera) {
        engine::Log::Error("OnDoAwake 找不到相机");
    }
}

void MainCameraInitHelper::OnLateUpdate() {
    InitBaseObject::OnLateUpdate();
    FixSetMyStacCamera();
}

void MainCameraInitHelper::FixSetMyStacCamera() {
    const float now = engine::Time::RealtimeSinceStartup();
    // The negative start value lets the first call through at once. After a check at 10.0 s, a
    // call at 10.3 s returns here and one at 10.5 s goes on.
    if (fLastFixSetMyStacCameraTime >= 0.0f && now - fLastFixSetMyStacCameraTime < cfFixStackInterval) {
        return;
    }
    // Stamped before the lookups, so a check that fails also waits out the interval and its errors
    // are not logged every frame.
    fLastFixSetMyStacCameraTime = now;

    engine::Camera* camera = kMyCamera.Get();
    if (!camera) {
        engine::Log::Error("OnDoAwake 找不到相机1");
        return;
    }
    if (!kMyCameraStackData) {
        kMyCameraStackData = engine::Ref<engine::CameraRenderData>(camera->RenderData());
    }
    engine::CameraRenderData* data = kMyCameraStackData.Get();
    if (!data) {
        engine::Log::Error("OnDoAwake 找不到STACK数据");
        return;
    }
    std::vector<engine::Ref<engine::Camera>>& stack = data->CameraStack();
    // A matching count ends the check here, so the rebuild and its log line run only when the
    // stack is off.
    if (stack.size() == (bAddUICamera2CameraStack ? 2u : 1u)) {
        return;
    }
    stack.clear();

    const CameraCharacterSpecial* special = CameraCharacterSpecial::kInstance();
    engine::Camera* characterCamera = special ? special->MyCamera.Get() : nullptr;
    if (!characterCamera) {
        engine::Log::Error("FixSetMyStacCamera 找不到大厅角色相机");
    } else if (!Holds(stack, characterCamera)) {
        stack.emplace_back(characterCamera);
    }

    const UIFunctionManager* ui = UIFunctionManager::kInstance();
    engine::Camera* uiCamera = ui ? ui->kUICamera.Get() : nullptr;
    engine::CameraRenderData* uiData = ui ? ui->UICameraAdditionalData.Get() : nullptr;
    if (!ui) {
        engine::Log::Error("FixSetMyStacCamera 找不到UIFunctionManager");
    } else if (!uiCamera) {
        engine::Log::Error("FixSetMyStacCamera 找不到UI相机");
    } else if (!uiData) {
        engine::Log::Error("FixSetMyStacCamera 找不到UI相机的STACK数据");
    } else if (bAddUICamera2CameraStack) {
        // The render type follows the switch: an overlay is drawn as part of this camera's stack,
        // while a base camera renders by itself and must not stay in it.
        uiData->SetRenderType(engine::CameraRenderType::Overlay);
        if (!Holds(stack, uiCamera)) {
            stack.emplace_back(uiCamera);
        }
    } else {
        uiData->SetRenderType(engine::CameraRenderType::Base);
        std::erase_if(stack,
                      [uiCamera](const engine::Ref<engine::Camera>& c) { return c.Get() == uiCamera; });
    }
    engine::Log::Info("Fix Camera finished~!");
}
