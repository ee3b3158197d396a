/*
 * Sets up the shared UI services in Awake, then answers bus events and calls from panels. Awake
 * fills the icon map, looks up the joystick and the UI camera below the UI root and registers the
 * handlers. A start, whether it comes by message, by direct call or from the level check event,
 * goes through OnClickStart, which shows the joystick and announces the start; loading the lobby
 * scene hides the joystick again. The panel and button sound helpers drop an empty name and end in
 * one E_PlaySingleSoundEffect event.
 */
#include "core/foundation/ui/UIFunctionManager.h"

#include "core/app/GameSceneManager.h"
#include "core/foundation/ui/Joystick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRenderData.h"

std::string UIFunctionManager::GetTexICON(const std::string& kName) const {
    if (kName.empty()) {
        return {};
    }
    auto it = MyAllTexICON.find(kName);
    return it == MyAllTexICON.end() ? std::string() : it->second;
}

engine::Transform* UIFunctionManager::UISectionRoot() const {
    return transform()->Parent();
}

void UIFunctionManager::Awake() {
    sInstance = engine::Ref<UIFunctionManager>(this);

    MyAllTexICON.clear();
    // Builds the lookup map from the authored list. Blank entries are skipped, and a repeated name
    // is logged and keeps its first entry, so {"a", "", "a"} gives one icon and one error.
    for (const std::string& sprite : kAllTexICON) {
        if (sprite.empty()) {
            continue;
        }
        if (MyAllTexICON.contains(sprite)) {
            engine::Log::Error("贴图资源重名:{}", sprite);
            continue;
        }
        MyAllTexICON.emplace(sprite, sprite);
    }

    engine::Transform* root = UISectionRoot();
    if (root) {
        if (engine::Transform* joy = root->Find("UIJoy/JoyStickDetail")) {
            // The field is replaced just when the path leads to a Joystick; otherwise a reference
            // already set on the component stays in use.
            if (auto* found = joy->gameObject()->GetComponent<Joystick>()) {
                kMyJoyStick = engine::Ref<Joystick>(found);
            }
        }
    }
    // The drag set-up runs before the object is hidden; from here the joystick stays inactive
    // until OnClickStart shows it.
    if (Joystick* joystick = kMyJoyStick.Get()) {
        joystick->Init2DoOnDrag();
        joystick->gameObject()->SetActive(false);
    }

    // The start key of the in-level screens calls it by name.
    engine::Messages::Register(this, "OnClickStart", [this](const engine::Message&) { OnClickStart(); });

    AddRegeistID<EventDefine::E_OnRetrunFromCHAFinished>([this](auto e) { OnReturn2CHAEvent(e); });
    AddRegeistID<EventDefine::E_LoadedGameLevelSuccessful>([this](auto e) { OnSceneLoaded(e); });
    AddRegeistID<EventDefine::E_UnLoadedGameLevelSuccessful>([this](auto e) { OnSceneUnLoaded(e); });
    AddRegeistID<EventDefine::E_LoadDataFinished>([this](auto e) { OnLoadDataFinished(e); });

    engine::Transform* cameraObject = root ? root->Find("UICamera") : nullptr;
    if (!cameraObject) {
        engine::Log::Error("找不到UI相机~！");
        return;
    }
    // Both camera checks leave Awake early, so kUICamera stays empty and UISystemBase::Start
    // reports that for the panels it cannot bind.
    auto* camera = cameraObject->gameObject()->GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Error("找不到UI相机~11！");
        return;
    }
    kUICamera = engine::Ref<engine::Camera>(camera);
    UICameraAdditionalData = engine::Ref<engine::CameraRenderData>(camera->RenderData());
    // Registered last, after the camera is found, so the start after the level check depends on
    // that lookup having succeeded.
    AddRegeistID<EventDefine::E_ChoiceStartCheckLevelFinish>(
        [this](auto e) { OnChoiceStartCheckLevelFinish(e); });
}

void UIFunctionManager::OnDestroy() {
    // Another manager may have taken the static reference in its own Awake; it must not be cleared
    // by the one going away.
    if (sInstance.Get() == this) {
        sInstance.Reset();
    }
    EventIDDestroierAndRecorder::OnDestroy();
}

void UIFunctionManager::OnClickStart() {
    // SetActive is skipped when the joystick is already showing. The start event below is sent in
    // either case, even without a joystick.
    if (Joystick* joystick = kMyJoyStick.Get(); joystick && !joystick->gameObject()->ActiveSelf()) {
        joystick->gameObject()->SetActive(true);
    }
    EventManager::Call(EventDefine::E_StartKeyTriggered{});
}

void UIFunctionManager::PlayPointedSoundEffect(const std::string& kSoundName) {
    if (kSoundName.empty()) {
        return;
    }
    // Volume and delete delay are both handed on as -1, and the overload without a position adds
    // the origin (0, 0, 0).
    GenPlayPointedSoundEffectEvent(kSoundName, -1, -1);
}

void UIFunctionManager::GenPlayPointedSoundEffectEvent(const std::string& kNameDst, float fVolume,
                                                       float fDelayDelete) {
    GenPlayPointedSoundEffectEvent(kNameDst, engine::Vec3{0, 0, 0}, fVolume, fDelayDelete);
}

void UIFunctionManager::GenPlayPointedSoundEffectEvent(const std::string& kNameDst,
                                                       const engine::Vec3& kDstPos, float fVolume,
                                                       float fDelayDelete) {
    EventManager::Call(EventDefine::E_PlaySingleSoundEffect(kNameDst, kDstPos, fVolume, fDelayDelete));
}

void UIFunctionManager::PlayButtonClickDefaultSoundEffect() {
    PlayPointedSoundEffect(kDefaultButtonClickSound);
}

void UIFunctionManager::PlayButtonClickSpecialSoundEffect() {
    PlayPointedSoundEffect(kSpecialButtonClickSound);
}

void UIFunctionManager::OnReturn2CHAEvent(EventDefine::E_OnRetrunFromCHAFinished) {}

void UIFunctionManager::OnSceneLoaded(EventDefine::E_LoadedGameLevelSuccessful _kEvent) {
    engine::Log::Info("UIFunctionManager 收到场景加载事件:{}", _kEvent.iSceneIndex);
    GameSceneManager* scenes = GameSceneManager::kInstance;
    // Other scenes leave the joystick as it is, and so does a load that arrives while there is no
    // scene manager.
    if (scenes && scenes->CurrentInLobbyScene()) {
        if (Joystick* joystick = kMyJoyStick.Get(); joystick && joystick->gameObject()->ActiveSelf()) {
            joystick->gameObject()->SetActive(false);
        }
    }
}

void UIFunctionManager::OnSceneUnLoaded(EventDefine::E_UnLoadedGameLevelSuccessful _kEvent) {
    engine::Log::Info("UIFunctionManager 收到场景卸载事件:{}", _kEvent.iSceneIndex);
}

void UIFunctionManager::OnLoadDataFinished(EventDefine::E_LoadDataFinished) {
    for (auto& ref : kNeedOpedAfterLoadGBFinished) {
        // Entries whose object is gone or was never set are passed over.
        if (engine::GameObject* g = ref.Get()) {
            g->SetActive(true);
        }
    }
}

void UIFunctionManager::OnChoiceStartCheckLevelFinish(EventDefine::E_ChoiceStartCheckLevelFinish) {
    OnClickStart();
}
