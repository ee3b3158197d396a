/*
 * Moves a role's body once per fixed step. FixedUpdate adds up the displacements of the speed
 * controllers, the position curves, the plugins and PostionChangeDltOtherWay, lets FixMyCurrentPos
 * hold X back from obstacles, and writes the transform. The speed really reached is stored, and
 * its X part sets how far the next step looks for obstacles. Awake has to come first, since it
 * collects the components and marker children used later.
 */
#include "game/player/RoleBodyShellBase.h"

#include "core/app/ClientApp.h"
#include "core/data/PublicConst.h"
#include "core/foundation/motion/SpeedPluginsChargerManager.h"
#include "core/foundation/scene/AnimatorHelper.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/player/RolePhyHelper.h"
#include "game/player/RoleSpeedControlerBase.h"

#include <algorithm>
#include <cmath>

engine::Vec3 RoleBodyShellBase::CurrentPos() const {
    return transform()->Position();
}

float RoleBodyShellBase::LastXSpeedABS() const {
    return std::fabs(LastXSpeed);
}

float RoleBodyShellBase::LastYSpeedABS() const {
    return std::fabs(LastYSpeed);
}

float RoleBodyShellBase::LastZSpeedABS() const {
    return std::fabs(LastZSpeed);
}

float RoleBodyShellBase::SafeDistanceForCheck() const {
    // Looks ahead twice the distance covered on X in the last step: at speed 12 and a step of 0.02
    // that is 0.48. A body at rest has speed 0, so the minimum keeps the ray from having no
    // length.
    return std::max(2.0f * LastXSpeedABS() * engine::Time::FixedDeltaTime(), kMinCheckLength);
}

AnimatorHelper* RoleBodyShellBase::MyAnimatorHelperBase() const {
    return MyAnimatorHelperBase_.Get();
}

RolePhyHelper* RoleBodyShellBase::MyPhyHelperBase() const {
    return MyPhyHelperBase_.Get();
}

engine::Collider* RoleBodyShellBase::MyCollider() const {
    return MyCollider_.Get();
}

SpeedPluginsChargerManager* RoleBodyShellBase::MySpeedPluginsChargerManager() const {
    return MySpeedPluginsChargerManager_.Get();
}

RoleSpeedControlerBase* RoleBodyShellBase::SpeedControlerX() const {
    return SpeedControlerX_.Get();
}

RoleSpeedControlerBase* RoleBodyShellBase::SpeedControlerY() const {
    return SpeedControlerY_.Get();
}

RoleSpeedControlerBase* RoleBodyShellBase::SpeedControlerZ() const {
    return SpeedControlerZ_.Get();
}

// The axis slots only give access by axis. The fixed step goes through kAllSpeedControlerBase_, so
// entering a controller here does not by itself make it move the body.
void RoleBodyShellBase::SetSpeedControlerX(RoleSpeedControlerBase* _kControler) {
    SpeedControlerX_ = _kControler;
}

void RoleBodyShellBase::SetSpeedControlerY(RoleSpeedControlerBase* _kControler) {
    SpeedControlerY_ = _kControler;
}

void RoleBodyShellBase::SetSpeedControlerZ(RoleSpeedControlerBase* _kControler) {
    SpeedControlerZ_ = _kControler;
}

void RoleBodyShellBase::Awake() {
    BaseObject::Awake();
    const engine::GameObject* go = gameObject();
    MyAnimatorHelperBase_ = go->GetComponent<AnimatorHelper>();
    MyPhyHelperBase_ = go->GetComponent<RolePhyHelper>();
    MySpeedControler_.clear();
    for (RoleSpeedControlerBase* controler : go->GetComponents<RoleSpeedControlerBase>()) {
        MySpeedControler_.emplace_back(controler);
    }
    MyCollider_ = go->GetComponent<engine::Collider>();
    MySpeedPluginsChargerManager_ = go->GetComponent<SpeedPluginsChargerManager>();
    // The animator helper's state scripts free and restore the body's locks through this helper.
    if (AnimatorHelper* helper = MyAnimatorHelperBase_.Get()) {
        // Needs MyPhyHelperBase_ already looked up above, or an empty reference would be passed
        // on.
        helper->SetOwnerPhyHelper(MyPhyHelperBase_);
    }
    IntiAllRoleAssPos();
    InitAllSpeedControler();
}

void RoleBodyShellBase::IntiAllRoleAssPos() {
    // The paths are relative to this transform, so the markers must sit under its direct child
    // AssPosTrans.
    const engine::Transform* self = transform();
    kFrontTrans = self->Find("AssPosTrans/Front");
    kLeftTrans = self->Find("AssPosTrans/Left");
    kRightTrans = self->Find("AssPosTrans/Right");
    kBottomTrans = self->Find("AssPosTrans/Bottom");
    kBackTrans = self->Find("AssPosTrans/Back");
    kUpTrans = self->Find("AssPosTrans/Up");
    kMiddleTrans = self->Find("AssPosTrans/Middle");
}

// Takes a snapshot: a controller added to the object afterwards is not stepped until this runs
// again. Clearing first keeps a repeated call from stepping one twice.
void RoleBodyShellBase::InitAllSpeedControler() {
    kAllSpeedControlerBase_.clear();
    for (RoleSpeedControlerBase* controler : gameObject()->GetComponents<RoleSpeedControlerBase>()) {
        kAllSpeedControlerBase_.emplace_back(controler);
    }
}

engine::Vec3 RoleBodyShellBase::OnFixedUpdateMyAllSpeedControlers() {
    engine::Vec3 sum = engine::math::kZero;
    const float step = engine::Time::FixedDeltaTime();
    const float now = engine::Time::FixedTime();
    for (const engine::Ref<RoleSpeedControlerBase>& ref : kAllSpeedControlerBase_) {
        if (RoleSpeedControlerBase* controler = ref.Get()) {
            // A fresh zero for each controller, so one that writes nothing adds nothing and cannot
            // repeat its neighbour's move. Moves of 0.24 on X and 0.36 on Z sum to (0.24, 0,
            // 0.36).
            engine::Vec3 delta = engine::math::kZero;
            controler->OnFixedUpdateMyFunction(step, delta, now);
            sum += delta;
        }
    }
    return sum;
}

void RoleBodyShellBase::FixedUpdate() {
    const engine::Vec3 current = CurrentPos();
    // Stored before the switch is tested, so LastFramePos is kept up even when something else
    // moves the body; the Last speeds then keep their old values.
    LastFramePos = current;
    if (!UseFixedUpdata2ControlPostionChange) {
        return;
    }
    const float step = engine::Time::FixedDeltaTime();
    const float now = engine::Time::FixedTime();
    // With the switch off the controllers are not called at all, rather than called and their
    // result dropped.
    const engine::Vec3 speeders =
        UseSpeedControlerSwitch ? OnFixedUpdateMyAllSpeedControlers() : engine::math::kZero;
    const engine::Vec3 curves =
        UsePostionChargerSwitch && PostionChargerManager.IfExistWorkingPostionCharger(now)
            ? PostionChargerManager.OnFixedUpdate(step, now, current)
            : engine::math::kZero;
    engine::Vec3 plugins = engine::math::kZero;
    // The plugins depend on neither of the two switches above, only on the manager being there.
    if (SpeedPluginsChargerManager* manager = MySpeedPluginsChargerManager_.Get()) {
        bool caculated = false;
        plugins = manager->OnUpdateMyContents(now, step, caculated);
    }
    const engine::Vec3 total = plugins + (speeders + curves + PostionChangeDltOtherWay());
    // The limit is applied to the whole sum, so no single source can carry the body past an
    // obstacle that the combined move would reach.
    const engine::Vec3 next = FixMyCurrentPos(current, total);
    transform()->SetPosition(next);
    // Taken from the corrected position, not the planned move: if 0.24 was wanted but an obstacle
    // allowed 0.1, a step of 0.02 gives 5 and not 12. The signs are kept; the ABS getters remove
    // them.
    const engine::Vec3 speed = (next - LastFramePos) / step;
    LastXSpeed = speed.x;
    LastYSpeed = speed.y;
    LastZSpeed = speed.z;
}

engine::Vec3 RoleBodyShellBase::FixMyCurrentPos(const engine::Vec3& _vSrc, const engine::Vec3& _vDlt) const {
    engine::Vec3 target = _vSrc + _vDlt;
    // Only X is checked against obstacles, so a step without sideways motion needs no ray, and Y
    // and Z always pass through unchanged.
    if (_vDlt.x == 0.0f) {
        return target;
    }
    bool hit = false;
    if (_vDlt.x > 0.0f) {
        const engine::Vec3 safe =
            CaculateSafePos(hit, _vSrc, DirMyRight(), SafeDistance(), SafeDistanceForCheck());
        // Shortens the move only if it would go past the safe point. From x 0 with a move of 0.24,
        // an obstacle hit at 0.45 and a safe distance of 0.4, the safe point is 0.05 and X ends
        // there. A body already too close gets a safe point behind it and is pushed back.
        if (hit && safe.x <= target.x) {
            target.x = safe.x;
        }
    } else {
        const engine::Vec3 safe =
            CaculateSafePos(hit, _vSrc, DirMyLeft(), SafeDistance(), SafeDistanceForCheck());
        // Mirrored for the left, where going too far means a smaller x than the safe point.
        if (hit && safe.x >= target.x) {
            target.x = safe.x;
        }
    }
    return target;
}

engine::Vec3 RoleBodyShellBase::CaculateSafePos(bool& _bChanged, const engine::Vec3& _vStart,
                                                const engine::Vec3& _vDir, float _fSafeDistance,
                                                float _fCheckLength) {
    _bChanged = false;
    engine::Vec3 point;
    if (!UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayer(_vStart, _vDir, PublicConst::cStrLayer_Obstacles,
                                                             point, _fCheckLength)) {
        // Just a filler when nothing is hit: callers must test _bChanged, since taking this point
        // as a limit would pin the body to its start.
        return _vStart;
    }
    _bChanged = true;
    // Steps back from the hit point against the ray's direction, so the gap is measured from the
    // obstacle's surface and not from its centre.
    return UT_Helper::CaculateDstVector3(point, -_vDir, _fSafeDistance);
}

engine::Vec3 RoleBodyShellBase::GetMyScreenPos() const {
    const ClientApp* app = ClientApp::kInstance;
    const engine::Camera* camera = app ? app->kSceneMainCamera.Get() : nullptr;
    // Without an app or a scene camera the answer is zero, which a caller cannot tell from a real
    // point at the screen's origin.
    return camera ? camera->WorldToScreenPoint(CurrentPos()) : engine::math::kZero;
}

std::optional<float> RoleBodyShellBase::ContactRadiusOf(const engine::Collider& _kCollider) {
    // Creation only: the collider's kind is told apart once.
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&_kCollider)) {
        // Height plays no part: a box of 2 on X and 4 on Z gives 3 whatever its Y.
        return (box->Size().x + box->Size().z) * 0.5f;
    }
    if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&_kCollider)) {
        return capsule->Radius();
    }
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&_kCollider)) {
        return sphere->Radius();
    }
    // A collider of any other kind has no radius here, so the caller has to handle an empty
    // answer.
    return std::nullopt;
}
