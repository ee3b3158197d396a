/*
 * Moves the aiming reticle once per frame and answers where it points in the scene. LateUpdate
 * reads the reticle's present screen point, lets _caculateDstPos choose the next one, and writes
 * it back through PlaceReticle, so the rectangle itself holds the position. The outside target
 * comes first, then a joystick drag, and otherwise the reticle stays put. The last joystick values
 * carry over between frames and are set to cfNoDrag when no drag is under way, which makes the
 * next drag start afresh.
 */
#include "screens/inlevel/UIAimingFocus.h"

#include "core/foundation/ui/Joystick.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/player/RoleBodyShellMain.h"
#include "screens/inlevel/ScreenMarks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr float kOutLerp = 0.15f;
constexpr float kStillDy = 0.01f;
// Lies between cfNoDrag (-9999) and any real stick value, so the unset state is found without
// comparing floats for equality.
constexpr float kFirstDragBelow = -9000.0f;

// Bounds authored the wrong way round give the upper one rather than undefined order.
float Between(float _fValue, float _fLow, float _fHigh) {
    return std::min(std::max(_fValue, _fLow), _fHigh);
}

const std::vector<std::string>& AimLayers() {
    // Static because the ray test receives a pointer to this list.
    static const std::vector<std::string> layers{"Obstacles", "Enemy"};
    return layers;
}
}  // namespace

void UIAimingFocus::Awake() {
    UISystemBase<UIAimingFocus>::Awake();
    kInstance = this;
    const engine::Transform* aiming = transform()->Find("AimingFocus");
    kMyAiming =
        engine::Ref<engine::Image>(aiming ? aiming->gameObject()->GetComponent<engine::Image>() : nullptr);
    if (!kMyAiming) {
        engine::Log::Error("没有找到 AimingFocus");
    }
}

void UIAimingFocus::OnDestroy() {
    // An older instance destroyed after a newer one woke must not clear the newer one's pointer.
    if (kInstance == this) {
        kInstance = nullptr;
    }
    UISystemBase<UIAimingFocus>::OnDestroy();
}

engine::Vec3 UIAimingFocus::MyAimingScreenPos() const {
    const engine::Image* aiming = kMyAiming.Get();
    const engine::Vec2 at = aiming ? screen_marks::ScreenPointOf(aiming->Rect()) : engine::Vec2{0.0f, 0.0f};
    return {at.x, at.y, 0.0f};
}

engine::Vec3 UIAimingFocus::GetScreenPosByOutPos() const {
    const engine::Vec2 at = screen_marks::WorldToScreen(screen_marks::SceneCamera(), kVecWorldPos2Aim);
    return {at.x, at.y, 0.0f};
}

engine::Vec3 UIAimingFocus::GetMyAimingCenterWorldPos(float _fDistance2Set) const {
    const engine::Camera* camera = screen_marks::SceneCamera();
    if (!camera) {
        return engine::math::kZero;
    }
    const engine::Vec3 at = MyAimingScreenPos();
    const engine::Ray ray = camera->ScreenPointToRay({at.x, at.y});
    engine::Vec3 hit;
    if (UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayers(ray.origin, ray.direction, &AimLayers(), hit,
                                                             _fDistance2Set)) {
        return hit;
    }
    return ray.GetPoint(_fDistance2Set);
}

void UIAimingFocus::PlaceReticle(const engine::Vec2& _kScreen) {
    if (engine::Image* aiming = kMyAiming.Get()) {
        screen_marks::PlaceAt(aiming->Rect(), _kScreen);
    }
}

void UIAimingFocus::LateUpdate() {
    if (!kMyAiming) {
        return;
    }
    const engine::Vec3 at = MyAimingScreenPos();
    PlaceReticle(_caculateDstPos({at.x, at.y}));
}

engine::Vec2 UIAimingFocus::_caculateDstPos(const engine::Vec2& _kAt) {
    if (bSetPosFromOut) {
        const engine::Vec3 to = GetScreenPosByOutPos();
        // Covers 15% of the remaining distance per frame: from x 100 towards 300 the first step
        // reaches 130. The stick values are left as they are on this path.
        return _kAt + (engine::Vec2{to.x, to.y} - _kAt) * kOutLerp;
    }
    const UIFunctionManager* ui = UIFunctionManager::kInstance();
    const Joystick* joy = ui ? ui->kMyJoyStick.Get() : nullptr;
    if (joy && joy->gameObject()->ActiveInHierarchy() && joy->bDragging) {
        return DragStep(_kAt, joy->Horizontal(), joy->Vertical());
    }
    fLastJoyXPos = cfNoDrag;
    fLastJoyYPos = cfNoDrag;
    return _kAt;
}

engine::Vec2 UIAimingFocus::DragStep(const engine::Vec2& _kAt, float _fH, float _fV) {
    // The first frame of a drag has nothing to compare with, so it only records the stick and the
    // reticle doesn't jump.
    if (fLastJoyYPos < kFirstDragBelow) {
        fLastJoyYPos = _fV;
        fLastJoyXPos = _fH;
        return _kAt;
    }
    float dy = _fV - fLastJoyYPos;
    // A stick held still near the top or bottom keeps the reticle moving as if it had moved by
    // fDefaultMoveDltYABS. Held in the middle, it moves the reticle only if it is pushed far
    // enough sideways.
    if (std::fabs(dy) < kStillDy) {
        if (_fV > fYValueTopBottomABS) {
            dy = fDefaultMoveDltYABS;
        } else if (_fV < -fYValueTopBottomABS) {
            dy = -fDefaultMoveDltYABS;
        } else if (std::fabs(_fH) < fKeepWhenXJopInABS) {
            return _kAt;
        }
    } else if (std::fabs(_fH) < fKeepWhenXJopInABS && std::fabs(dy) < fKeepWhenYJoyInABS) {
        // The last vertical value isn't updated on this return, so a slow drag adds up over
        // several frames until its distance passes the threshold.
        return _kAt;
    }
    // The goal is clamped, not the result. At the default speeds a stick move of 0.2 from y 300
    // sets the goal at 400, and the 0.3 lerp below brings the reticle to 330 this frame.
    const float goalY = Between(_kAt.y + dy * fAimMoveSpeedY, fYMin, fYMax);
    float goalX = _kAt.x;
    // Without a character the goal stays at the present x, so only y changes.
    if (const RoleBodyShellMain* role = RoleBodyShellMain::Current()) {
        const float roleX = role->GetMyScreenPos().x;
        goalX = bAimingXMoveByPlayer
                    ? roleX
                    : Between(_kAt.x + (_fH - fLastJoyXPos) * fAimMoveSpeedX,
                              roleX - fXMoveByJoyAddjustmentAbs, roleX + fXMoveByJoyAddjustmentAbs);
    }
    fLastJoyYPos = _fV;
    return {_kAt.x + (goalX - _kAt.x) * fLerpValX, _kAt.y + (goalY - _kAt.y) * fLerpValY};
}
