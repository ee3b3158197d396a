/*
 * Turns game events into field-of-view changes and tweened shakes of the camera's own local
 * transform. A shake event looks up a preset and either plays it at once or stores it in the
 * pending fields, from which the melee hit handlers play it later. Both routes end in BiginShake,
 * which builds the tween sequence. Shakes work in local space, so they add to whatever the parent
 * transform does instead of competing with it.
 */
#include "game/player/camera/CameraFollowControler.h"

#include "core/app/ClientApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/player/camera/CameraShake.h"

void CameraFollowControler::Awake() {
    sInstance = engine::Ref<CameraFollowControler>(this);
    // Takes over the field of view set on the camera, so the field is right before the first
    // adjustment event arrives.
    if (const engine::Camera* camera = GetComponent<engine::Camera>()) {
        fov = camera->FieldOfView();
    }
    AddRegeistID<EventDefine::E_CameraAdjustment>([this](EventDefine::E_CameraAdjustment e) {
        ParamAdjust(e.hight, e.distance, e.fLookAtHeightOfPlayer, e.fov);
    });
    AddRegeistID<EventDefine::E_Shake>([this](EventDefine::E_Shake e) { CameraShakeOpen(e); });
    AddRegeistID<EventDefine::E_StuffObjBeAttackedByMainSlashAttack>(
        [this](EventDefine::E_StuffObjBeAttackedByMainSlashAttack e) { HitStuffInMelle(e); });
    AddRegeistID<EventDefine::E_EnemyGetCloseHurtPlayer>(
        [this](EventDefine::E_EnemyGetCloseHurtPlayer e) { HitEnemyInMelle(e); });
}

void CameraFollowControler::Start() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Error("CameraFollowControler 找不到相机: {}", Name());
        return;
    }
    kMyCamera = engine::Ref<engine::Camera>(camera);
    if (ClientApp* app = ClientApp::kInstance) {
        // Publishes the camera for the rest of the game; without an app the controller still works
        // with its own reference.
        app->kSceneMainCamera = kMyCamera;
    }
}

void CameraFollowControler::ParamAdjust(float /*_fHight*/, float /*_fDistance*/,
                                        float /*_fLookAtHeightOfPlayer*/, float _fFov) {
    AddjustCameraParemeters(_fFov);
}

void CameraFollowControler::AddjustCameraParemeters(float _fFov) {
    fov = _fFov;
    // The handlers are registered in Awake but the camera is bound in Start, so an adjustment
    // arriving in between has to bind it here.
    if (!kMyCamera) {
        kMyCamera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    }
    if (engine::Camera* camera = kMyCamera.Get()) {
        camera->SetFieldOfView(fov);
    }
}

void CameraFollowControler::CameraShakeOpen(EventDefine::E_Shake _kEvent) {
    if (!bUseCamaeraShake) {
        return;
    }
    const CameraShake* shakes = CameraShake::instance();
    const ShakeData* data = shakes ? shakes->GetShakeData(_kEvent.type) : nullptr;
    // An unknown preset drops the event and leaves the pending melee shake as it was.
    if (!data) {
        return;
    }
    if (_kEvent.ImmediatelyTriggered) {
        BiginShake(data->tYPE, data->shakeTra, data->shakeTime, data->shakeFrequency, data->randomness,
                   data->snapping, data->fadeOut, data->easeType);
        return;
    }
    // Only stored here: nothing moves until a melee hit arrives, and a second event before that
    // hit replaces the first.
    shakeTape = data->tYPE;
    shakeTime = data->shakeTime;
    shakeTra = data->shakeTra;
    shakeFrequency = data->shakeFrequency;
    randomness = data->randomness;
    snapping = data->snapping;
    fadeOut = data->fadeOut;
    easeType = data->easeType;
}

void CameraFollowControler::HitStuffInMelle(const EventDefine::E_StuffObjBeAttackedByMainSlashAttack&) {
    PlayPendingMeleeShake();
}

void CameraFollowControler::HitEnemyInMelle(const EventDefine::E_EnemyGetCloseHurtPlayer&) {
    PlayPendingMeleeShake();
}

void CameraFollowControler::PlayPendingMeleeShake() {
    if (bUseCamaeraShake) {
        // Playing does not clear the pending values, so further hits repeat the same shake until
        // another preset is stored.
        BiginShake(shakeTape, shakeTra, shakeTime, shakeFrequency, randomness, snapping, fadeOut, easeType);
    }
}

void CameraFollowControler::BiginShake(PublicConstTypes::SHAKE_TYPE _eShakeTape,
                                       const engine::Vec3& _vShakeTra, float _fShakeTime,
                                       std::int32_t _iShakeFrequency, float _fRandomness, bool _bSnapping,
                                       bool _bFadeOut, engine::Ease _eEaseType) {
    using Kind = PublicConstTypes::SHAKE_TYPE;
    // Tested before the sequence is replaced, so an unsupported type leaves the handle of the last
    // shake in place.
    if (_eShakeTape != Kind::SHAKE_POSTION && _eShakeTape != Kind::SHAKE_ROTATION) {
        return;
    }
    engine::Transform* camera = transform();
    // The two tweens are appended, so they run one after the other: a 0.5 s shake takes 2.5 s in
    // all with its return.
    sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(gameObject());
    if (_eShakeTape == Kind::SHAKE_ROTATION) {
        sequence.Append(engine::DOShakeRotation(camera, _fShakeTime, _vShakeTra, _iShakeFrequency,
                                                _fRandomness, _bFadeOut)
                            .SetEase(_eEaseType));
        // Rest is a local rotation of zero, not the rotation held before the shake, so the camera
        // has to be mounted unrotated below its parent. Overlapping shakes also head for the same
        // pose this way.
        sequence.Append(engine::DOLocalRotate(camera, engine::math::kZero, cfShakeReturnDuration)
                            .SetEase(engine::Ease::InCubic));
    } else {
        // Snapping exists for the position shake only; the rotation branch ignores that argument.
        sequence.Append(engine::DOShakePosition(camera, _fShakeTime, _vShakeTra, _iShakeFrequency,
                                                _fRandomness, _bSnapping, _bFadeOut)
                            .SetEase(_eEaseType));
        // As with rotation, rest is the parent's origin: a local offset given to the camera would
        // be lost after the first position shake.
        sequence.Append(engine::DOLocalMove(camera, engine::math::kZero, cfShakeReturnDuration)
                            .SetEase(engine::Ease::InCubic));
    }
}
