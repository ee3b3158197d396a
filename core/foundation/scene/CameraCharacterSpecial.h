// The camera that shows the character in the lobby only: shown when a lobby scene starts loading and
// hidden when any other scene does.
#pragma once

#include "core/events/EventDefineApp.h"
#include "core/events/EventRegeisterWrapMono.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

class CameraCharacterSpecial : public EventRegeisterWrapMono<CameraCharacterSpecial> {
public:
    engine::Ref<engine::Camera> MyCamera;  // the camera of its own object, bound when created
    SB_COMPONENT_EMPTY(CameraCharacterSpecial)

    std::string TypeName() const override { return "CameraCharacterSpecial"; }

    static CameraCharacterSpecial* kInstance() { return sInstance.Get(); }

    // Shows or hides its object, only when that changes its state.
    void OpenCloseSpecialCamera(bool _bOpen);
    void OnStartedLoadGameLevel(EventDefine::E_StartedLoadGameLevel _kEvent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<CameraCharacterSpecial> sInstance;
};
