// The camera rig of a game scene: after every frame's updates it puts itself at a height and a distance
// behind the main character, keeps clear of the level's side walls and turns smoothly toward a point
// above the character. The main camera hangs below it. Height, distance and look height come from the
// save and from the camera tuning panel.
#pragma once

#include "core/events/EventDefineApp.h"
#include "core/events/EventRegeisterWrapMono.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <optional>
#include <string>

namespace engine {
class Transform;
}

class CameraFollowingCenter : public EventRegeisterWrapMono<CameraFollowingCenter> {
public:
    engine::Ref<engine::Transform> playerTran;  // the followed character, bound on the first frame with one
    float hight = 0.0f;                         // above the character
    float distance = 0.0f;                      // behind it, along -Z
    engine::Vec3 ve{0, 0, 0};                   // velocity state of the damped move
    float fLookAtHeightOfPlayer = 2.0f;         // the looked-at point, above the character's feet
    float fMinDistanceFromLeftOrRight = 4.0f;   // side-wall probe length and the distance kept from a wall
    float fLookLerp = 0.2f;                     // share of the turn toward the look point per frame
    float XFollowMin = 0.0f;                    // pointer-follow test mode: half-width not followed
    float XFollowCoefficient = 0.5f;            // pointer-follow test mode: share followed beyond it
    float XFollowNum = 0.0f;                    // pointer-follow test mode: the x last worked out
    SB_COMPONENT(CameraFollowingCenter, hight, distance, fLookAtHeightOfPlayer, fMinDistanceFromLeftOrRight,
                 fLookLerp, XFollowMin, XFollowCoefficient)

    // The follow rig never smooths its move: it arrives within the frame.
    static constexpr float cfFollowSmoothTime = 0.0f;

    std::string TypeName() const override { return "CameraFollowingCenter"; }

    // The rig made last; none before one is made and after it goes.
    static CameraFollowingCenter* kInstance() { return sInstance.Get(); }

    // Handler of E_CameraAdjustment: takes height, distance and look height; the field of view belongs
    // to the main camera.
    void ParamAdjust(float _fHight, float _fDistance, float _fLookAtHeightOfPlayer, float _fFov);
    void AddjustCameraParemeters(float _fHight, float _fDistance, float _fLookAtHeightOfPlayer, float _fFov);
    // Handler of E_LoadDataFinished: the saved height, distance and look height.
    void OnGameDataLoaded();

    // Where x ends up between the side walls found by the probes (the walls' x where hit).
    static float KeepClearOfSideWalls(float _fX, std::optional<float> _fLeftWallX,
                                      std::optional<float> _fRightWallX, float _fKeep);
    // The x the pointer-follow test mode follows for a character at `_fPlayerX`; sets XFollowNum.
    float TestModeFollowX(float _fPlayerX);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // The first hit of a side-wall probe from `_vFrom` along `_vDir` on "Obstacles" tagged `_strTag`.
    std::optional<float> ProbeWallX(const engine::Vec3& _vFrom, const engine::Vec3& _vDir,
                                    const char* _strTag) const;

    static inline engine::Ref<CameraFollowingCenter> sInstance;
};
