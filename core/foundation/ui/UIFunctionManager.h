// The UI root's service: finds the UI camera and the on-screen joystick, looks icons up by name, turns
// button clicks and panel sounds into sound requests on the bus, shows objects once the save is loaded,
// and starts the level input when the player has chosen how to start.
#pragma once

#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Camera;
class CameraRenderData;
class GameObject;
class Transform;
}  // namespace engine
class Joystick;

class UIFunctionManager : public EventIDDestroierAndRecorder {
public:
    engine::Ref<engine::Camera> kUICamera;
    engine::Ref<engine::CameraRenderData> UICameraAdditionalData;  // the UI camera's render settings
    engine::Ref<Joystick> kMyJoyStick;
    std::vector<std::string> kAllTexICON;  // sprite names; an icon's name is its sprite's name
    std::map<std::string, std::string> MyAllTexICON;
    std::vector<engine::Ref<engine::GameObject>> kNeedOpedAfterLoadGBFinished;
    std::string kDefaultButtonClickSound = "ui_click";
    std::string kSpecialButtonClickSound = "ui_upclick";
    SB_COMPONENT(UIFunctionManager, kMyJoyStick, kAllTexICON, kNeedOpedAfterLoadGBFinished,
                 kDefaultButtonClickSound, kSpecialButtonClickSound)

    std::string TypeName() const override { return "UIFunctionManager"; }

    // The manager of the UI root; none before one is created and after it goes.
    static UIFunctionManager* kInstance() { return sInstance.Get(); }

    // The icon of that name; empty for an empty name or a name without an icon.
    std::string GetTexICON(const std::string& kName) const;
    // The UI root: the parent of the manager's object.
    engine::Transform* UISectionRoot() const;

    void OnClickStart();
    void PlayPointedSoundEffect(const std::string& kSoundName);
    // SoundEffectsManager plays E_PlaySingleSoundEffect; while there is none, the request goes unheard.
    static void GenPlayPointedSoundEffectEvent(const std::string& kNameDst, float fVolume,
                                               float fDelayDelete);
    static void GenPlayPointedSoundEffectEvent(const std::string& kNameDst, const engine::Vec3& kDstPos,
                                               float fVolume, float fDelayDelete);
    void PlayButtonClickDefaultSoundEffect();
    void PlayButtonClickSpecialSoundEffect();

    void OnReturn2CHAEvent(EventDefine::E_OnRetrunFromCHAFinished _kEvent);
    void OnSceneLoaded(EventDefine::E_LoadedGameLevelSuccessful _kEvent);
    void OnSceneUnLoaded(EventDefine::E_UnLoadedGameLevelSuccessful _kEvent);
    void OnLoadDataFinished(EventDefine::E_LoadDataFinished _kEvent);
    void OnChoiceStartCheckLevelFinish(EventDefine::E_ChoiceStartCheckLevelFinish _kEvent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<UIFunctionManager> sInstance;
};
