/*
 * Keeps one reachable instance of the lobby camera and switches its object on or off from the
 * level-loading event. Awake publishes the instance and subscribes, the event handler decides by
 * scene index, and OnDestroy withdraws the instance.
 */
#include "core/foundation/scene/CameraCharacterSpecial.h"

#include "core/app/GameSceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void CameraCharacterSpecial::Awake() {
    sInstance = engine::Ref<CameraCharacterSpecial>(this);
    MyCamera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    AddRegeistID<EventDefine::E_StartedLoadGameLevel>(
        [this](EventDefine::E_StartedLoadGameLevel e) { OnStartedLoadGameLevel(e); });
}

void CameraCharacterSpecial::OnDestroy() {
    // A later instance may already have taken the slot in its own Awake, so only the current
    // holder clears it.
    if (sInstance.Get() == this) {
        sInstance.Reset();
    }
    EventRegeisterWrapMono::OnDestroy();
}

void CameraCharacterSpecial::OpenCloseSpecialCamera(bool _bOpen) {
    if (gameObject()->ActiveSelf() != _bOpen) {
        // This deactivates the camera's whole object, this component included, so showing it again
        // depends on the loading event still reaching the handler.
        gameObject()->SetActive(_bOpen);
    }
}

void CameraCharacterSpecial::OnStartedLoadGameLevel(EventDefine::E_StartedLoadGameLevel _kEvent) {
    OpenCloseSpecialCamera(GameSceneManager::IfIndexLobby(_kEvent.iSceneIndex));
}
