// The aiming reticle: dragging the joystick steers it up and down within a band of the screen, while its
// x follows the character's screen x (or stays within a small margin of it). It can glide to a world point
// set from outside instead, and turns its screen point into a world point by a ray against obstacles and
// enemies. The reticle is kept as a screen point (pixels, origin bottom left).
#pragma once

#include "core/foundation/ui/UISystemBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"

#include <string>

class UIAimingFocus : public UISystemBase<UIAimingFocus> {
public:
    static inline UIAimingFocus* kInstance = nullptr;  // cleared when it goes

    float fAimMoveSpeedX = 500.0f;
    float fAimMoveSpeedY = 500.0f;
    float fYMin = 200.0f;
    float fYMax = 600.0f;
    float fLerpValX = 0.09f;
    float fLerpValY = 0.3f;
    bool bAimingXMoveByPlayer = true;
    float fXMoveByJoyAddjustmentAbs = 20.0f;
    float fYValueTopBottomABS = 0.9f;
    float fDefaultMoveDltYABS = 0.1f;
    float fKeepWhenXJopInABS = 0.2f;
    float fKeepWhenYJoyInABS = 0.1f;
    bool bSetPosFromOut = false;
    engine::Vec3 kVecWorldPos2Aim{0.0f, 0.0f, 0.0f};

    SB_COMPONENT_DERIVED(UIAimingFocus, UISystemBase<UIAimingFocus>, fAimMoveSpeedX, fAimMoveSpeedY, fYMin,
                         fYMax, fLerpValX, fLerpValY, bAimingXMoveByPlayer, fXMoveByJoyAddjustmentAbs,
                         fYValueTopBottomABS, fDefaultMoveDltYABS, fKeepWhenXJopInABS, fKeepWhenYJoyInABS)
    std::string TypeName() const override { return "UIAimingFocus"; }

    static constexpr float cfNoDrag = -9999.0f;

    engine::Image* MyAiming() const { return kMyAiming.Get(); }
    // The reticle's screen point, z 0.
    engine::Vec3 MyAimingScreenPos() const;
    // The main camera's screen point of `kVecWorldPos2Aim`.
    engine::Vec3 GetScreenPosByOutPos() const;
    // The first obstacle or enemy under the reticle within the distance, else the ray's point at it; zero
    // without a main camera.
    engine::Vec3 GetMyAimingCenterWorldPos(float _fDistance2Set) const;
    float LastJoyXPos() const { return fLastJoyXPos; }
    float LastJoyYPos() const { return fLastJoyYPos; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Vec2 _caculateDstPos(const engine::Vec2& _kAt);
    engine::Vec2 DragStep(const engine::Vec2& _kAt, float _fH, float _fV);
    void PlaceReticle(const engine::Vec2& _kScreen);

    engine::Ref<engine::Image> kMyAiming;
    float fLastJoyXPos = cfNoDrag;
    float fLastJoyYPos = cfNoDrag;
};
