// The main camera below the follow rig: it makes itself the scene's main camera, owns the field of view
// and plays the camera shakes. A shake is a preset of CameraShake played as a tween of the camera's local
// position or rotation, then a return to rest. A bomb asks for its shake at once; a melee strike only
// sets the pending melee shake, which each melee hit (a slash on scene objects, an enemy touching the
// character) plays.
#pragma once

#include "core/data/types/PublicConstTypes.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventRegeisterWrapMono.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <string>

namespace engine {
class Camera;
}

class CameraFollowControler : public EventRegeisterWrapMono<CameraFollowControler> {
public:
    float fov = 60.0f;              // the current field of view; the camera's own when made
    bool bUseCamaeraShake = false;  // shakes play only when set
    // The pending melee shake, overwritten by each E_Shake that is not for now.
    float shakeTime = 1.0f;
    engine::Vec3 shakeTra{0, 0, 0};
    std::int32_t shakeFrequency = 10;
    float randomness = 90.0f;
    bool snapping = false;
    bool fadeOut = true;
    engine::Ease easeType = engine::Ease::OutQuad;
    PublicConstTypes::SHAKE_TYPE shakeTape = PublicConstTypes::SHAKE_TYPE::SHAKE_POSTION;
    engine::Ref<engine::Camera> kMyCamera;  // bound at start
    engine::Sequence sequence;              // the shake played last
    SB_COMPONENT(CameraFollowControler, bUseCamaeraShake, shakeTime, shakeTra, shakeFrequency, randomness,
                 snapping, fadeOut, easeType, shakeTape)

    // A shake's return to rest.
    static constexpr float cfShakeReturnDuration = 2.0f;

    std::string TypeName() const override { return "CameraFollowControler"; }

    // The controller made last; none before one is made and after it goes.
    static CameraFollowControler* kInstance() { return sInstance.Get(); }

    // Handler of E_CameraAdjustment: only the field of view is the camera's.
    void ParamAdjust(float _fHight, float _fDistance, float _fLookAtHeightOfPlayer, float _fFov);
    void AddjustCameraParemeters(float _fFov);
    void CameraShakeOpen(EventDefine::E_Shake _kEvent);
    void HitStuffInMelle(const EventDefine::E_StuffObjBeAttackedByMainSlashAttack& _kEvent);
    void HitEnemyInMelle(const EventDefine::E_EnemyGetCloseHurtPlayer& _kEvent);
    // Plays one shake of the camera's local position or rotation, then its return to rest; a type that
    // is neither plays nothing. An earlier shake keeps running.
    void BiginShake(PublicConstTypes::SHAKE_TYPE _eShakeTape, const engine::Vec3& _vShakeTra,
                    float _fShakeTime, std::int32_t _iShakeFrequency, float _fRandomness, bool _bSnapping,
                    bool _bFadeOut, engine::Ease _eEaseType);

protected:
    void Awake() override;
    void Start() override;

private:
    void PlayPendingMeleeShake();

    static inline engine::Ref<CameraFollowControler> sInstance;
};
