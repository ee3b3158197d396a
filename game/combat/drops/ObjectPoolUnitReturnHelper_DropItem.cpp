/*
 * Runs one pooled item on the ground from spawn to pickup. Init2Use shows the child model named by
 * the record and takes its radius, and ActivateMyMovement plays the movement steps. OnUpdate then
 * compares the hero's distance: within the magnet range the item starts following, within the pick
 * range it announces itself on the bus, plays its sound and effect and goes back to the pool.
 * OnBeforeReturn wipes the state of that use, so the unit can be set up again for another item.
 */
#include "game/combat/drops/ObjectPoolUnitReturnHelper_DropItem.h"

#include "core/app/ClientApp.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/audio/SoundEffectsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/combat/EffectsManager.h"
#include "game/combat/drops/OnGroundDroppedItemManager.h"
#include "game/player/RoleBodyShellMain.h"

#include <algorithm>
#include <cmath>

namespace {

// Height is ignored: from (0, 5, 0) to (3, 0, 4) is 5.
float GroundDistance(const engine::Vec3& _a, const engine::Vec3& _b) {
    return std::hypot(_a.x - _b.x, _a.z - _b.z);
}

}  // namespace

void ObjectPoolUnitReturnHelper_DropItem::OnFirstCreateByPoolNeed2Do(ReturnBackAction kAction,
                                                                     int iSIDSrcObj) {
    ObjectPoolUnitReturnHelper::OnFirstCreateByPoolNeed2Do(std::move(kAction), iSIDSrcObj);
    FindRootAndHideDetails();
}

void ObjectPoolUnitReturnHelper_DropItem::FindRootAndHideDetails() {
    kRootOfDetails_ = transform()->Find(cStrRootDetail);
    ShowOffAllDetails();
}

void ObjectPoolUnitReturnHelper_DropItem::Init2Use(
    const std::shared_ptr<cDroppedItemRunTimeIniInfoUnit>& _kRecord) {
    if (!_kRecord) {
        engine::Log::Error("Set2Use ERROR");
        return;
    }
    // Leftovers of an earlier use are dropped first, which means SetMyHangEffectObj and
    // SetPickedEffect have to be called after Init2Use or their settings are lost.
    ReleaseHangEffect();
    kPickedSoundEffect_.clear();
    kPickedEffect_.clear();
    kRunningTimeIniInfo_ = _kRecord;
    const std::string& name = _kRecord->kPrefabName;
    engine::Transform* detail = FindSingleDetail(name);
    if (!detail) {
        engine::Log::Error("Set2Use error:" + name);
        return;
    }
    fROfThisDroppedItem_ = -1.0f;
    // The capsule is read only when the name is not cached yet, so models sharing a name must
    // share a radius.
    if (auto cached = skDicDroppedItemColliderR.find(name); cached != skDicDroppedItemColliderR.end()) {
        fROfThisDroppedItem_ = cached->second;
    } else {
        const auto* capsule = detail->gameObject()->GetComponent<engine::CapsuleCollider>();
        if (!capsule) {
            engine::Log::Error("Set2Use error 1:" + name);
            return;
        }
        fROfThisDroppedItem_ = capsule->Radius();
        skDicDroppedItemColliderR.emplace(name, fROfThisDroppedItem_);
    }
    ShowSingleDetail(name);
}

void ObjectPoolUnitReturnHelper_DropItem::ActivateMyMovement(
    const std::vector<std::shared_ptr<cRunningTimeDroppedMovingUnitInfo>>& _kSteps) {
    ClearMyMovmentSeq();
    if (_kSteps.empty()) {
        return;
    }
    engine::Transform* t = transform();
    engine::Vec3 p = t->Position();
    const float height = p.y;
    engine::Sequence seq = engine::Tweens::NewSequence();
    bool any = false;
    for (const auto& step : _kSteps) {
        if (!step) {
            continue;
        }
        // Each destination is computed from the previous one, not from the item's current
        // position, so the steps chain; the starting height is kept throughout.
        p = cRunningTimeDroppedMovingUnitInfo::ComputeMoveDstPostion(step.get(), p);
        seq.Append(
            engine::DOMove(t, engine::Vec3(p.x, height, p.z), step->fTimeLen).SetEase(step->kMoveEase));
        any = true;
    }
    if (!any) {
        seq.Kill();
        engine::Log::Warning("没有生成实际有效地SEQENCE ^tyuhij");
        return;
    }
    seq.SetTarget(this);
    MyMovmentSeqence = seq;
}

bool ObjectPoolUnitReturnHelper_DropItem::MovementRunning() const {
    return MyMovmentSeqence.IsActive();
}

void ObjectPoolUnitReturnHelper_DropItem::ClearMyMovmentSeq() {
    MyMovmentSeqence.Kill();
    MyMovmentSeqence = {};
}

float ObjectPoolUnitReturnHelper_DropItem::AttractedByMainPlayerRAdditional() const {
    return kRunningTimeIniInfo_ && kRunningTimeIniInfo_->kRunningTimeInfo
               ? kRunningTimeIniInfo_->kRunningTimeInfo->fAdditionalAttractedDistance
               : 0.0f;
}

// With a base of 2, a radius of 0.5, an extra of 1 and a fever factor of 2 the range is (2 + 0.5 +
// 1) * 2 = 7. Without a manager the base counts as 0.
float ObjectPoolUnitReturnHelper_DropItem::MagnetRange(const RoleBodyShellMain& _kHero) const {
    const OnGroundDroppedItemManager* manager = OnGroundDroppedItemManager::kInstance;
    const float base = manager ? manager->DroppedItemAttractedByMainPlayerDistance() : 0.0f;
    return (base + fROfThisDroppedItem_ + AttractedByMainPlayerRAdditional()) *
           _kHero.FeverTimeAttractedDistanceDlt();
}

// Neither the record's extra distance nor the fever factor widens this range; they draw items in
// from farther away but do not change how close a pickup needs to be.
float ObjectPoolUnitReturnHelper_DropItem::PickRange() const {
    const OnGroundDroppedItemManager* manager = OnGroundDroppedItemManager::kInstance;
    return (manager ? manager->fDroppedItemPickedByMainPlayerDistance : 0.0f) + fROfThisDroppedItem_;
}

bool ObjectPoolUnitReturnHelper_DropItem::InAttractedRangeFromMainPlayer() const {
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    return hero &&
           GroundDistance(hero->transform()->Position(), transform()->Position()) < MagnetRange(*hero);
}

bool ObjectPoolUnitReturnHelper_DropItem::InPickedRangeFromMainPlayer() const {
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    return hero && GroundDistance(hero->transform()->Position(), transform()->Position()) < PickRange();
}

bool ObjectPoolUnitReturnHelper_DropItem::OnUpdate(float fDltRealUseTime) {
    if (!ObjectPoolUnitReturnHelper::OnUpdate(fDltRealUseTime)) {
        return false;
    }
    if (!OnMoveAndPick(fDltRealUseTime)) {
        return true;
    }
    // The pickup has already been announced at this point, and it has to be, because
    // OnBeforeReturn drops the record the event is built from. False tells the caller that this
    // use of the unit is over.
    LifeLen = -1.0f;
    OnBeforeReturn();
    OnReturnSelf2Pool();
    return false;
}

bool ObjectPoolUnitReturnHelper_DropItem::OnMoveAndPick(float _fDlt) {
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    const OnGroundDroppedItemManager* manager = OnGroundDroppedItemManager::kInstance;
    if (!hero || !manager) {
        return false;
    }
    engine::Transform* t = transform();
    // The flag holds until the item returns, so a hero who runs out of range is still followed.
    // The step that sets it only stops the item's own movement, so the two do not compete; the
    // pull begins with the next step.
    if (AlreadyInAttractedByMainPlayerStatus_) {
        const engine::Vec3 target = hero->transform()->Position();
        engine::Vec3 p = t->Position();
        const engine::Vec3 toHero(target.x - p.x, 0.0f, target.z - p.z);
        if (manager->bUseAttractedLerp) {
            // The share is taken per step whatever its length: 0.2 of a gap of 5 moves 1, and the
            // next step moves 0.8 of the remaining 4.
            const float share = std::clamp(manager->fUseAttractedLerp, 0.0f, 1.0f);
            p.x += toHero.x * share;
            p.z += toHero.z * share;
        } else {
            const engine::Vec3 dir = engine::math::Normalized(toHero);
            // With A = 10, B = 5, C = 0.1 and a time of 0.1 the item moves 0.1 + 0.5 + 0.1 = 0.7
            // towards the hero; the C part does not depend on the time.
            const float step = manager->fItemAttractedByMainPlayerA * _fDlt * _fDlt +
                               manager->fItemAttractedByMainPlayerB * _fDlt +
                               manager->fItemAttractedByMainPlayerC;
            p.x += dir.x * step;
            p.z += dir.z * step;
        }
        t->SetPosition(p);
    } else if (InAttractedRangeFromMainPlayer()) {
        AlreadyInAttractedByMainPlayerStatus_ = true;
        ClearMyMovmentSeq();
    }
    // Tested even when the item was not attracted before, so one that lands at the hero's feet is
    // picked up at once.
    if (!InPickedRangeFromMainPlayer()) {
        return false;
    }
    if (kRunningTimeIniInfo_) {
        EventManager::Call(
            EventDefine::E_OnGroundItemWouldBePickedByMainPlayer(kRunningTimeIniInfo_->kRunningTimeInfo));
    }
    ShowOffAllDetails();
    PlayPickEffect();
    return true;
}

// Hiding everything first leaves at most one model visible; an unknown name leaves none, and a
// null current detail.
void ObjectPoolUnitReturnHelper_DropItem::ShowSingleDetail(const std::string& _kName) {
    ShowOffAllDetails();
    engine::Transform* detail = FindSingleDetail(_kName);
    kCurrentDroppedItemDetail_ = detail;
    if (detail) {
        detail->gameObject()->SetActive(true);
    }
}

engine::Transform* ObjectPoolUnitReturnHelper_DropItem::FindSingleDetail(const std::string& _kName) const {
    const engine::Transform* root = kRootOfDetails_.Get();
    if (!root) {
        return nullptr;
    }
    for (int i = 0; i < root->ChildCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        if (child && child->gameObject()->Name() == _kName) {
            return child;
        }
    }
    return nullptr;
}

void ObjectPoolUnitReturnHelper_DropItem::ShowOffAllDetails() {
    const engine::Transform* root = kRootOfDetails_.Get();
    if (!root) {
        return;
    }
    for (int i = 0; i < root->ChildCount(); ++i) {
        if (engine::Transform* child = root->GetChild(i)) {
            child->gameObject()->SetActive(false);
        }
    }
}

void ObjectPoolUnitReturnHelper_DropItem::SetMyHangEffectObj(engine::GameObject* _kObj) {
    ReleaseHangEffect();
    kHangEffectObj_ = _kObj;
    const auto* unit = _kObj ? _kObj->GetComponent<ObjPoolUnitBridge>() : nullptr;
    // The count is noted so ReleaseHangEffect can tell whether the pooled effect has been reused:
    // hung at 4 and found at 5, it belongs to someone else.
    iHangEffectRebornTimes_ = unit ? unit->RebornTimes : 0;
}

void ObjectPoolUnitReturnHelper_DropItem::ReleaseHangEffect() {
    engine::GameObject* effect = kHangEffectObj_.Get();
    kHangEffectObj_.Reset();
    if (!effect || !effect->ActiveSelf()) {
        return;
    }
    // A pooled effect whose life ended since may already serve someone else: leave it alone.
    const auto* unit = effect->GetComponent<ObjPoolUnitBridge>();
    if (unit && unit->PoolUseFlag && (unit->InPool || unit->RebornTimes != iHangEffectRebornTimes_)) {
        return;
    }
    engine::GameObject* section = ClientApp::kInstance ? ClientApp::kInstance->kEffectSection.Get() : nullptr;
    // The effect is handed to the common effect section, or left with no parent when there is
    // none, so it no longer hangs on the item.
    effect->transform()->SetParent(section ? section->transform() : nullptr, true);
}

void ObjectPoolUnitReturnHelper_DropItem::SetPickedEffect(const std::string& _kSound,
                                                          const std::string& _kEffect) {
    kPickedSoundEffect_ = _kSound;
    kPickedEffect_ = _kEffect;
}

void ObjectPoolUnitReturnHelper_DropItem::PlayPickEffect() {
    const engine::Vec3 at = transform()->Position();
    if (!kPickedSoundEffect_.empty()) {
        SoundEffectsManager::PlaySoundEffect_NamePos(kPickedSoundEffect_, at);
    }
    if (!kPickedEffect_.empty()) {
        EffectsManager::CreateEffect(kPickedEffect_, at);
    }
}

void ObjectPoolUnitReturnHelper_DropItem::OnBeforeReturn() {
    ObjectPoolUnitReturnHelper::OnBeforeReturn();
    LifeLen = -1.0f;  // also when forced home: a unit at home has no life running
    ReleaseHangEffect();
    ShowOffAllDetails();
    kPickedSoundEffect_.clear();
    kPickedEffect_.clear();
    kRunningTimeIniInfo_.reset();
    fROfThisDroppedItem_ = 0.0f;
    kCurrentDroppedItemDetail_.Reset();
    // Without this reset the next use would fly at the hero from its first step, whatever the
    // distance. The movement is killed as well, so no tween moves a unit at home.
    AlreadyInAttractedByMainPlayerStatus_ = false;
    ClearMyMovmentSeq();
}
