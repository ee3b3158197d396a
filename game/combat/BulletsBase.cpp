// The bullet's life: what it sets up when made, what it resets for its next use, its layer tables, its
// gun and target handles, and the pool of hit records.
#include "game/combat/BulletsBase.h"

#include "core/foundation/util/UT_Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/player/WeaponBase.h"

// LockTarget passes on whatever its handle yields, so the test must also cope with null.
bool BulletsBase::NotLive(const engine::Transform* t) {
    return !UT_Helper::IsLiveInScene(t);
}

void BulletsBase::Awake() {
    BaseObject::Awake();
    OnAwake2AddGravitySupport();
    kMyAllParticleSystem.clear();
    for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        kMyAllParticleSystem.emplace_back(ps);
    }
    BuildLayerTables();
    kMyAllRenderer.clear();
    // When hiding is off the list stays empty, and OnChargeHideShowAfterHit then has nothing to
    // switch.
    if (bIfHideShowAfterHit) {
        for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
            kMyAllRenderer.emplace_back(r);
        }
    }
    bAnnounceReturn2PoolEvent = true;
    if (bMyUsingHPIni) {
        fMyHPRunningTime = fMyHP;
    }
    IniBulletRunningInfoAfterHitTargets();
    if (bUseChainMode) {
        iCurrentChainAttackNumber = 0;
    }
    timer = 0.0f;
    // With the default angle of 180 this starts at -180, the negative edge of the range.
    CanisterShotTheCurrentAngle =
        bUseCanisterShot ? -static_cast<float>(DuringTheCampaignCanisterShotNumScatteringAngle) : 0.0f;
    kBombUnitsCacheTemp = std::make_shared<std::vector<EventDefine::GroupBombUnit>>();
}

void BulletsBase::OnEnable() {
    BaseObject::OnEnable();
    // Out of the pool's node, which sits 99999 units out: a position set under it is kept only to
    // about a hundredth of a unit.
    if (PoolUseFlag) {
        transform()->SetParent(nullptr);
    }
    ActivateMyEffectObject(false);
}

void BulletsBase::OnDestroy() {
    BaseObject::OnDestroy();
    DisableBulletRigbody(true);
}

// Drops the target and the rotation of this use, so neither carries over to the next one.
void BulletsBase::OnBeforeReturn() {
    BaseObject::OnBeforeReturn();
    kLockTarget.Reset();
    LookAtKey = false;
    transform()->SetLocalRotation(engine::math::kIdentity);
}

// A pooled bullet is reset on its way in, so it is already parked with fresh run-time values; one
// without a pool skips this.
void BulletsBase::OnReturnSelf2Pool() {
    if (PoolUseFlag) {
        ResetMySelfData2FirstTimeAdd2Scene();
    }
    BaseObject::OnReturnSelf2Pool();
}

// Puts back run-time state only; the authored values stay as the template set them. A new field
// that changes in flight needs its starting value here as well as in Awake, since Awake is not
// where a reused bullet gets its values back.
void BulletsBase::ResetMySelfData2FirstTimeAdd2Scene() {
    if (bMyUsingHPIni) {
        fMyHPRunningTime = fMyHP;
    }
    if (bUseChainMode) {
        iCurrentChainAttackNumber = 0;
    }
    // Started() tests for a value above 0, so -1 marks the bullet as not fired.
    StartTime = -1.0f;
    TimeUseTotal = 0.0f;
    fTimeScall = 1.0f;
    fLockTargetTimer = 9999.0f;
    // Lets the next MyLogicPos call seed LastFramePos again; otherwise the first path ray of the
    // next use would start where this use ended.
    bFirstSetLastFramePos = false;
    LastHitCheckTargetSID = -1;
    StartMoveTimeCauseOfDelayMove = -1.0f;
    TotalWaitCauseOfDelay = 0.0f;
    OnChargeHideShowAfterHit(true);
    CouldStartMoveCauseOfDelayMoveKey = false;
    timer = 0.0f;
    fCaculatedValueForParabolicLastFrame = 0.0f;
    // The next use launches again, from a still body.
    DisableBulletRigbody(true);
    bHandledGravitySupport = false;
    fGravitySpeedWhenPaused = 0.0f;
    // Whoever fires it next hands it its own gun; a bullet made without one must not keep the last.
    SIDGun = 0;
    // These callbacks belong to one use too, and clearing them also releases whatever they
    // captured.
    FunctionSearchChainEnemy = nullptr;
    FuncGenerateAnotherBullet = nullptr;
}

engine::Vec3 BulletsBase::MyLogicPos() const {
    return transform()->Position();
}

// Only the first position of a use is copied to LastFramePos. Later calls leave it alone, so it
// can still hold the start of the step while the bullet moves on.
void BulletsBase::MyLogicPos(const engine::Vec3& kPos) {
    transform()->SetPosition(kPos);
    if (!bFirstSetLastFramePos) {
        bFirstSetLastFramePos = true;
        LastFramePos = kPos;
    }
}

engine::Transform* BulletsBase::LockTarget() const {
    engine::Transform* t = kLockTarget.Get();
    return NotLive(t) ? nullptr : t;
}

void BulletsBase::LockTarget(engine::Transform* kTarget) {
    kLockTarget = kTarget;
}

// Unlike LockTarget(), this also clears the handle. A target parked in its pool and later taken
// out again would otherwise count as live and be steered onto once more.
engine::Transform* BulletsBase::LiveLockTarget() {
    engine::Transform* t = LockTarget();
    if (!t) {
        kLockTarget.Reset();
    }
    return t;
}

void BulletsBase::Paused(bool bValue) {
    // The hook must run before the assignment: OnSetPause compares the new value with the old
    // bPaused, and in the other order it would never see a change.
    OnSetPause(bValue);
    bPaused = bValue;
}

void BulletsBase::OnSetPause(bool bDst) {
    if (bDst != bPaused) {
        DisableBulletRigbody(bDst);
    }
}

// Caches the gun by id and looks it up again only when SIDGun differs from the id last looked up.
// The id is stored even if nothing is found, so a failed lookup is not repeated until SIDGun
// changes. The handle is weak, so a destroyed gun reads as null.
WeaponBase* BulletsBase::MyGunFather() const {
    if (SIDGun != iMyGunFatherSID) {
        iMyGunFatherSID = SIDGun;
        kMyGunFather = WeaponBase::FindWeapon(SIDGun);
    }
    return kMyGunFather.Get();
}

// OnKilled2Do runs once, on the call that takes the HP to 0 or below. With 2 HP and 1.01 lost per
// call, 0.99 is left, then -0.02 and the hook runs; a third call returns at the top. A negative
// amount costs HP as well.
void BulletsBase::SubHP(float fAmount) {
    if (!bMyUsingHPIni || fMyHPRunningTime <= 0.0f) {
        return;
    }
    fMyHPRunningTime -= std::abs(fAmount);
    if (fMyHPRunningTime <= 0.0f) {
        OnKilled2Do();
    }
}

// Derives the name sets, the effect table and the ray masks from the authored lists. Changing
// those lists afterwards has no effect until this runs again.
void BulletsBase::BuildLayerTables() {
    TargetLayersHSET.clear();
    ObstaclesLayersHSET.clear();
    kLayerEffects.clear();
    // Targets first, so that a layer in both lists takes the obstacle entry.
    AddLayerList(kTargetLayers, kTargetEffectForLayers, kTargetSoundOnHitForLayers, TargetLayersHSET);
    AddLayerList(kObstaclesLayers, kTargetEffectForObstaclesLayers, kTargetSoundOnHitForObstaclesLayers,
                 ObstaclesLayersHSET);
    // The masks come from the sets, not the lists, so they hold exactly the names that passed
    // AddLayerList.
    iTargetMask = 0;
    for (const std::string& name : TargetLayersHSET) {
        iTargetMask |= UT_Helper::LayerMaskOfName(name);
    }
    iObstaclesMask = 0;
    for (const std::string& name : ObstaclesLayersHSET) {
        iObstaclesMask |= UT_Helper::LayerMaskOfName(name);
    }
}

// A length mismatch is logged but not fatal: with three layers and two effects, the third layer is
// still tested for hits and just gets an empty effect name, which PlayHitEffect skips.
void BulletsBase::AddLayerList(const std::vector<std::string>& kLayers,
                               const std::vector<std::string>& kEffects,
                               const std::vector<std::string>& kSounds, LayerSet& kInto) {
    if (kEffects.size() != kLayers.size() || kSounds.size() != kLayers.size()) {
        engine::Log::Error("子弹目标特效与目标音效数量配置不一致：" + gameObject()->Name());
    }
    for (std::size_t i = 0; i < kLayers.size(); ++i) {
        const std::string& name = kLayers[i];
        if (name.empty()) {
            engine::Log::Error("目标层存在空~！");
            continue;
        }
        // Within one list the first entry for a name wins. The check covers only this list's set,
        // so a name in both lists passes it twice.
        if (!kInto.insert(name).second) {
            engine::Log::Error("_kEffectLayerSrc 效果层重复~！");
            continue;
        }
        // Assignment rather than insertion, because the obstacle pass has to overwrite an entry
        // left by the target pass.
        kLayerEffects[name] = {i < kEffects.size() ? kEffects[i] : std::string(),
                               i < kSounds.size() ? kSounds[i] : std::string()};
    }
}

// A layer in neither list gives the shared empty pair. The reference otherwise points into
// kLayerEffects, so it must not be kept across a rebuild of the tables.
const BulletsBase::EffectPair& BulletsBase::GetLayerEffect(int iLayer) const {
    auto it = kLayerEffects.find(engine::LayerMask::LayerToName(iLayer));
    return it == kLayerEffects.end() ? kPairStringEmpty : it->second;
}

// Effect and sound are independent: either one is skipped if its name is empty or its callback is
// unset.
void BulletsBase::PlayHitEffect(const EffectPair& kPair, const engine::Vec3& kPoint) const {
    if (!kPair.first.empty() && ActionPlayHitEffect) {
        ActionPlayHitEffect(kPair.first, kPoint);
    }
    if (!kPair.second.empty() && ActionPlayHitSoundEffect) {
        ActionPlayHitSoundEffect(kPair.second, kPoint);
    }
}

void BulletsBase::ActivateMyEffectObject(bool bOn) {
    for (const auto& ref : kMyAllParticleSystem) {
        engine::ParticleSystem* ps = ref.Get();
        if (!ps) {
            return;
        }
        if (bOn && !ps->IsPlaying()) {
            ps->Play();
        } else if (!bOn && ps->IsPlaying()) {
            ps->Stop();
        }
    }
}

void BulletsBase::OnChargeHideShowAfterHit(bool bShow) {
    for (const auto& ref : kMyAllRenderer) {
        if (engine::Renderer* r = ref.Get(); r && r->Enabled() != bShow) {
            r->SetEnabled(bShow);
        }
    }
}

// Each bullet's Awake calls this, but the static flag lets only the first one fill the pool that
// all bullets share.
void BulletsBase::IniBulletRunningInfoAfterHitTargets() {
    if (skHitRecordsFilled) {
        return;
    }
    skHitRecordsFilled = true;
    for (int i = 0; i < kHitRecordPoolSize; ++i) {
        skFreeHitRecords.push_back(std::make_unique<cBulletRunningInfoAfterHitTarget>());
    }
}

// The caller owns the returned record and should hand it to ReturnBulletRunningInfoAfterHitTargets
// for reuse; dropping it merely frees it. A null bullet gives null.
BulletsBase::HitRecord BulletsBase::GenerateBulletRunningInfoAfterHitTarget(const BulletsBase* kBullet,
                                                                            float fHurt) {
    if (!kBullet) {
        return nullptr;
    }
    HitRecord record;
    // An empty pool is no failure: a new record is made, and as it joins the pool on return, the
    // pool can grow beyond kHitRecordPoolSize.
    if (skFreeHitRecords.empty()) {
        record = std::make_unique<cBulletRunningInfoAfterHitTarget>();
    } else {
        record = std::move(skFreeHitRecords.front());
        skFreeHitRecords.pop_front();
    }
    record->iBulletSID = kBullet->MyLocalSID();
    record->fBulletHurt = fHurt;
    record->bBulletPenetrable = kBullet->bMyUsingHPIni;
    return record;
}

// Takes ownership and wipes the record, so a free one carries id -1 and no old hurt. Null is
// ignored.
void BulletsBase::ReturnBulletRunningInfoAfterHitTargets(HitRecord kRecord) {
    if (!kRecord) {
        return;
    }
    *kRecord = cBulletRunningInfoAfterHitTarget{};
    skFreeHitRecords.push_back(std::move(kRecord));
}

void BulletsBase::ReturnBulletRunningInfoAfterHitTargets(std::unordered_map<int, HitRecord>& kRecords) {
    // Moving leaves null records under their ids, so the map has to be cleared after the loop.
    for (auto& [id, record] : kRecords) {
        ReturnBulletRunningInfoAfterHitTargets(std::move(record));
    }
    kRecords.clear();
}
