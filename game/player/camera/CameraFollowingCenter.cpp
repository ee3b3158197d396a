/*
 * Computes each frame where the camera rig stands and which way it faces. The save and the
 * adjustment event only write the height, distance and look height; LateUpdate reads them, so a
 * change shows on its next run. There the wanted position is built from the character's feet,
 * corrected for side walls, applied to the rig, and only then used to work out the turn. Running
 * after the updates means the character has already moved for this frame.
 */
#include "game/player/camera/CameraFollowingCenter.h"

#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/data/PublicConst.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/TestManager.h"

#include <cmath>

void CameraFollowingCenter::Awake() {
    sInstance = engine::Ref<CameraFollowingCenter>(this);
    AddRegeistID<EventDefine::E_LoadDataFinished>(
        [this](EventDefine::E_LoadDataFinished) { OnGameDataLoaded(); });
    AddRegeistID<EventDefine::E_CameraAdjustment>([this](EventDefine::E_CameraAdjustment e) {
        ParamAdjust(e.hight, e.distance, e.fLookAtHeightOfPlayer, e.fov);
    });
    // A rig of a scene loaded after the save came too late for its announcement: it reads the save now.
    if (SaveLoadData::kInstance && SaveLoadData::kInstance->LoadFinished()) {
        OnGameDataLoaded();
    }
}

void CameraFollowingCenter::ParamAdjust(float _fHight, float _fDistance, float _fLookAtHeightOfPlayer,
                                        float _fFov) {
    AddjustCameraParemeters(_fHight, _fDistance, _fLookAtHeightOfPlayer, _fFov);
}

void CameraFollowingCenter::AddjustCameraParemeters(float _fHight, float _fDistance,
                                                    float _fLookAtHeightOfPlayer, float /*_fFov*/) {
    hight = _fHight;
    distance = _fDistance;
    fLookAtHeightOfPlayer = _fLookAtHeightOfPlayer;
}

void CameraFollowingCenter::OnGameDataLoaded() {
    const SaveLoadData* save = SaveLoadData::kInstance;
    const cGameSaveData* data = save ? save->MyGameSaveData().get() : nullptr;
    // Without save data the current values stay in force.
    if (!data) {
        return;
    }
    hight = data->fCameraHight;
    distance = data->fCameraDistanceFromMainRole;
    fLookAtHeightOfPlayer = data->fCameraLookAtHeightOfPlayerFoot;
}

float CameraFollowingCenter::KeepClearOfSideWalls(float _fX, std::optional<float> _fLeftWallX,
                                                  std::optional<float> _fRightWallX, float _fKeep) {
    // With walls on both sides the rig takes the middle, whatever x was asked for: walls at -3 and
    // 5 give 1.
    if (_fLeftWallX && _fRightWallX) {
        return (*_fLeftWallX + *_fRightWallX) * 0.5f;
    }
    if (_fLeftWallX) {
        // The probe is as long as the kept distance, so a hit means the target is too close and
        // this moves it away: with a keep of 4, a target at -2 and a wall at -5 give -1.
        return *_fLeftWallX + _fKeep;
    }
    if (_fRightWallX) {
        return *_fRightWallX - _fKeep;
    }
    return _fX;
}

float CameraFollowingCenter::TestModeFollowX(float _fPlayerX) {
    if (std::fabs(_fPlayerX) > XFollowMin) {
        // Subtracting the half-width first makes the follow start from 0 at its edge instead of
        // jumping. With a half-width of 2 and a coefficient of 0.5, a character at 5 gives 1.5 and
        // one at -5 gives -1.5.
        XFollowNum = _fPlayerX > 0.0f ? (_fPlayerX - XFollowMin) * XFollowCoefficient
                                      : XFollowCoefficient * (XFollowMin + _fPlayerX);
    } else {
        XFollowNum = 0.0f;
    }
    return XFollowNum;
}

std::optional<float> CameraFollowingCenter::ProbeWallX(const engine::Vec3& _vFrom, const engine::Vec3& _vDir,
                                                       const char* _strTag) const {
    engine::Vec3 point;
    if (UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayerAndTag(
            _vFrom, _vDir, PublicConst::cStrLayer_Obstacles, _strTag, point, fMinDistanceFromLeftOrRight)) {
        return point.x;
    }
    return std::nullopt;
}

void CameraFollowingCenter::LateUpdate() {
    const GameSceneManager* scenes = GameSceneManager::kInstance;
    if (!scenes || !scenes->CurrentInGameScene()) {
        return;
    }
    // The character may appear later than the rig, so binding is retried each frame until one
    // exists, and the rig stays put meanwhile.
    if (!playerTran) {
        const ClientApp* app = ClientApp::kInstance;
        RoleBodyShellMain* player = app ? app->kCurrentMainPlayer.Get() : nullptr;
        if (!player) {
            return;
        }
        playerTran = engine::Ref<engine::Transform>(player->transform());
    }
    const engine::Vec3 feet = playerTran->Position();
    engine::Vec3 target{feet.x, feet.y + hight, feet.z - distance};
    if (TestManager::TESTKEY) {
        target.x = TestModeFollowX(feet.x);
    }
    target.x =
        KeepClearOfSideWalls(target.x, ProbeWallX(target, engine::math::kLeft, PublicConst::cStrTag_LeftWall),
                             ProbeWallX(target, engine::math::kRight, PublicConst::cStrTag_RightWall),
                             fMinDistanceFromLeftOrRight);

    engine::Transform* rig = transform();
    rig->SetPosition(
        engine::math::SmoothDamp(rig->Position(), target, ve, cfFollowSmoothTime, engine::Time::DeltaTime()));

    // Uses the corrected x rather than the character's, so once the rig has reached its target the
    // look direction has no sideways part: near a wall the camera keeps facing straight ahead
    // instead of swinging toward the character.
    const engine::Vec3 lookAt{target.x, feet.y + fLookAtHeightOfPlayer, feet.z};
    const engine::Vec3 forward = rig->Forward();
    // Has to follow SetPosition, since the direction is measured from the rig's new place.
    const engine::Vec3 toLook = engine::math::Normalized(lookAt - rig->Position());
    const engine::Vec3 turned = forward + (toLook - forward) * engine::math::Clamp01(fLookLerp);
    // Opposite directions blended half and half cancel out, and a vector of almost no length gives
    // no facing; the rig then keeps its old one.
    if (glm::length(turned) > 1e-5f) {
        rig->SetForward(turned);
    }
}
