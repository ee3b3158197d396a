// The game's one application object: kept across scene loads, it holds the main character and camera,
// the sections spawned things go under, the game time scale (requests, pause, bullet time), the
// app-state machine, and the device tier and vibration.
#pragma once

#include "core/app/MainPlayerView.h"
#include "core/app/PhoneLevelType.h"
#include "core/app/SystemTimeScaleUnit.h"
#include "core/data/PublicConst.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
class Animator;
class Camera;
class GameObject;
}  // namespace engine
class PhoneBrand;

class ClientApp : public EventIDDestroierAndRecorder {
public:
    using APP_STATE = PublicConst::CLIENT_APP_GAME_STATE;

    // ---- Instance and shared references ---------------------------------------------------------
    static inline ClientApp* kInstance = nullptr;  // cleared when the component goes

    engine::Ref<RoleBodyShellMain> kCurrentMainPlayer;      // the character stores itself here
    engine::Ref<engine::Camera> kSceneMainCamera;           // set in the scene
    engine::Ref<engine::GameObject> kEffectSection;         // "EffectionSection"
    engine::Ref<engine::GameObject> kEnemiesSection;        // "EnemiesSection"
    engine::Ref<engine::GameObject> kFlyingBulletsSection;  // "FlyingBulletsSection"
    engine::Ref<engine::GameObject> kDeathSection;          // "DeathZone"

    std::optional<float> MainPlayerLogicPostionZ() const;

    // ---- Game time scale ------------------------------------------------------------------------
    // Appends a request of kind T (multiplying or additive) and sets the engine scale at once; any
    // other T adds nothing and gives 0.
    template <class T>
    std::int32_t AddTimeScale(float _fBy, float _fTimeDuration) {
        if constexpr (std::is_same_v<T, cSystemTimeScaleByUnit>) {
            return Keep(kAllBy, std::make_unique<T>(_fBy, _fTimeDuration));
        } else if constexpr (std::is_same_v<T, cSystemTimeScaleAddSubUnit>) {
            return Keep(kAllAddSub, std::make_unique<T>(_fBy, _fTimeDuration));
        } else {
            return 0;
        }
    }
    void RemoveTimeScale(std::int32_t _iSID);
    // The request with that id (multiplying first), expired or not, until it is dropped; else null.
    cSystemTimeScaleUnitBase* FindTimeScallPublic(std::int32_t _iSID) const;
    // Drops every request but a pending pause, so the pause stays consistent with Paused().
    void ClearAllTimeScaleAddjust();
    void PauseGame();
    void ResumeGame();
    bool Paused() const { return iPauseTimeScaleSID != 0; }
    // (1 + Σ additive) × Π |multiplying| over live requests, clamped to [0, 10].
    float CurrentGameTimeScaleForSystemAddjustment() const;
    static float CurrentGameTimeScale();
    void RefreshSystemTimeScaleRightNow() const;
    // As last announced by E_BulletTimeTriggered; the character that announced it takes it along when
    // it goes or another one takes its place.
    bool InBulletTime() const;
    // The game's one clock, static so that every user reads the same rule, also with no app object
    // (then: no bullet time, factor 1).
    // The bullet-time base factor in bullet time, else the combined factor.
    static float CurrentTimeScall();
    // One frame of game time: the engine's frame step (already × the combined factor s) ×
    // CurrentTimeScall, so unscaled × s × s, × s × the base factor in bullet time, 0 while paused.
    static float TimeDltByTimeScall();
    // cfBulletTimeBaseDltBy: game time's factor in bullet time, also the speed chargers'.
    static float BulletTimeBaseDltBy();

    static constexpr float kPauseDuration = std::numeric_limits<float>::max();
    static constexpr float kLoadSaveDelay = 1.5f;  // after the app starts

    // ---- Start-up ------------------------------------------------------------------------------
    bool GameAppStarted() const { return fGameAppStartTime > 0; }
    bool InPreStart() const { return CurrentClientAppStatus == APP_STATE::CLIENT_APP_GAME_STATE_PRE_START; }
    bool InUpdating() const { return CurrentClientAppStatus == APP_STATE::CLIENT_APP_GAME_STATE_UPDATING; }
    bool InGaming() const { return CurrentClientAppStatus == APP_STATE::CLIENT_APP_GAME_STATE_GAMING; }
    void EditorStopPlaying(const std::string& message) const;
    void ReStart();

    // ---- Device tier and vibration -------------------------------------------------------------
    void OnInitUserPhoneLevelAndSetAdaptation();
    void SetUserPhoneLevel(const std::vector<PhoneBrand>* PhoneBrandList);
    void SetAdaptation() const;
    // Estimate from the hardware; nothing at start-up calls it.
    std::int32_t GetDevicePerformanceLevel() const;
    void PhoneShakeOpen(PublicConst::PHONE_SHAKE_TYPE type);

    // ---- Fields --------------------------------------------------------------------------------
    std::int32_t iPauseTimeScaleSID = 0;  // the pause request, 0 when not paused
    float fGameAppStartTime = -1.0f;      // real time at the end of the first frame
    engine::Ref<engine::Animator> MyAnimator;
    APP_STATE LastClientAppStatus = APP_STATE::CLIENT_APP_GAME_STATE_PRE_START;
    APP_STATE CurrentClientAppStatus = APP_STATE::CLIENT_APP_GAME_STATE_PRE_START;
    bool bUsedPhoneLevel = false;       // set in the scene: apply the device tier
    engine::Vec2 InitScreenSize{0, 0};  // pixels, when the app was made
    PHONE_lEVEL_TYPE UserPhoneLevel = PHONE_lEVEL_TYPE::LOW;
    static constexpr const char* phoneMassagePrefabPath = "Prefabs/Functions/PhoneMassageTable";
    bool beginShake = false;
    bool shakeLock = false;  // one vibration step is running
    float shakeLockTime = 0.0f;

    std::vector<std::unique_ptr<cSystemTimeScaleByUnit>> kAllBy;
    std::vector<std::unique_ptr<cSystemTimeScaleByUnit>> kAllByTemp;
    std::vector<std::unique_ptr<cSystemTimeScaleAddSubUnit>> kAllAddSub;
    std::vector<std::unique_ptr<cSystemTimeScaleAddSubUnit>> kAllAddSubTemp;
    bool bBulletTimeAnnounced = false;             // the last E_BulletTimeTriggered said on
    engine::InstanceId iBulletTimeMainPlayer = 0;  // the character current then; 0: none

    SB_COMPONENT(ClientApp, kSceneMainCamera, bUsedPhoneLevel)

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    template <class T>
    std::int32_t Keep(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> unit) {
        const std::int32_t id = unit->GetMySID();
        list.push_back(std::move(unit));
        RefreshSystemTimeScaleRightNow();
        return id;
    }
    template <class T>
    static void DropExpired(std::vector<std::unique_ptr<T>>& live, std::vector<std::unique_ptr<T>>& spare);

    void ChargeLoadGameSaveData();
    void OnBulletTimeTriggered(bool bEnter);
    void OnSystemPauseEvent(bool bPause);
    void OnGameDataLoadFinished();
    void OnSceneUnLoaded(std::int32_t iSceneIndex);
};
