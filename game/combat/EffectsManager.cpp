/*
 * Shows pooled effect objects for a limited life, at a place or attached to a parent, with their
 * speed matched to the game's time factor. The CreateEffect overloads and most CreateEffectFor_
 * wrappers fill in defaults and end in CreatePlaced; the muzzle effect goes to
 * CreateEffectUnderParent. Both paths let TakeArmedUnit fetch a unit and start its life, place it,
 * and show it last through ShowUnit. The creators are static and work through kInstance, so they
 * return null while no manager exists. Loading a level returns the shown effects, and destroying
 * the manager deletes them with the pool.
 */
#include "game/combat/EffectsManager.h"

#include "core/app/ClientApp.h"
#include "core/app/EffectUnitSpeedAnnouncer.h"
#include "core/data/PublicConst.h"
#include "core/events/EventDefineApp.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>

EffectsManager::~EffectsManager() {
    // Only the current manager clears the pointer; if a newer one has taken over, its registration
    // stays.
    if (kInstance == this) {
        kInstance = nullptr;
    }
}

void EffectsManager::Awake() {
    SimpleGameObjPoolDstDynamicalT::Awake();
    // A negative answer from the layer lookup becomes layer 0, so SetLayer does not receive a
    // negative default.
    iDefaultLayer = std::max(engine::LayerMask::NameToLayer(PublicConst::cStrLayer_Default), 0);
    kInstance = this;
}

void EffectsManager::Start() {
    AddRegeistID<EventDefine::E_BeforeCallLoadGameLevel>(
        [this](EventDefine::E_BeforeCallLoadGameLevel) { OnBeforeCallLoadScene(); });
    // Assigned before the base Start, so the name is in place when that runs.
    ObjPoolName = cstrMyPoolName;
    SimpleGameObjPoolDstDynamicalT::Start();
}

void EffectsManager::OnDestroy() {
    SimpleGameObjPoolDstDynamicalT::OnDestroy();
    if (kInstance == this) {
        kInstance = nullptr;
    }
    // The clones live under the app object, which outlives a level: without this every entry into a
    // level would leave a full pool behind, and effects still shown would never go.
    for (const auto& ref : MyUsingEffects) {
        // Units already back in the pool are skipped here; the pool node itself is deleted below.
        if (EffectUnit* unit = ref.Get(); unit && !unit->InPool) {
            UT_Helper::DeleteEffectObjectAndMoveAwayFromWorld(unit->gameObject());
        }
    }
    MyUsingEffects.clear();
    MyUsingEffectsCache.clear();
    if (engine::Transform* pool = kDstPool.Get()) {
        // Taken out of the section first, so a manager of the next level makes a fresh node.
        UT_Helper::DeleteEffectObjectAndMoveAwayFromWorld(pool->gameObject());
    }
}

// Gives a fresh clone its follower. A clone without an EffectUnit passes null on, which
// DoAddEffectUnitSpeedAnnouncer accepts.
void EffectsManager::OnCloneSingleObj2Do(engine::GameObject* _objIn) {
    if (_objIn) {
        DoAddEffectUnitSpeedAnnouncer(_objIn->GetComponent<EffectUnit>());
    }
}

// Looks for the follower first in the unit's own field, then on the object, and adds one only if
// both fail. Repeated calls thus give the same follower, which ShowUnit relies on when it asks
// again at each showing.
EffectUnitSpeedAnnouncer* EffectsManager::DoAddEffectUnitSpeedAnnouncer(EffectUnit* _kUnit) {
    if (!_kUnit) {
        return nullptr;
    }
    auto held = _kUnit->AdditionalParemeterForBortherComponentTimeScaleChangedAnnouncer.As<EffectUnitSpeedAnnouncer>();
    if (EffectUnitSpeedAnnouncer* follower = held.Get()) {
        return follower;
    }
    // A follower the template brought along is used rather than doubled.
    auto* follower = _kUnit->gameObject()->GetComponent<EffectUnitSpeedAnnouncer>();
    if (!follower) {
        follower = _kUnit->gameObject()->AddComponent<EffectUnitSpeedAnnouncer>();
    }
    // The follower and the return hook are set together, so a unit prepared here needs nothing
    // more when a later call takes the early return.
    _kUnit->AdditionalParemeterForBortherComponentTimeScaleChangedAnnouncer = follower;
    _kUnit->OnReturn2Pool2DoInAdditionalParemeter = &EffectsManager::OnBeforeObjectReturn2Pool2Do;
    return follower;
}

// Fetches a unit and starts its life, but does not show it: the caller places it first and then
// calls ShowUnit. The two text tails differ between the callers, so a log line tells which path
// failed.
EffectsManager::EffectUnit* EffectsManager::TakeArmedUnit(const std::string& _kName, float _fLifeLen,
                                                          const char* _kLifeErrorTail,
                                                          const char* _kUnitErrorTail) {
    // Tested before the pool is asked, so a refused request does not take an object out of it. A
    // life of 0 is accepted.
    if (_fLifeLen < 0.0f) {
        engine::Log::Error("创建" + _kName + _kLifeErrorTail);
        return nullptr;
    }
    engine::GameObject* obj = PopCacheGameObjByStrKey(_kName);
    if (!obj) {
        return nullptr;
    }
    auto* unit = obj->GetComponent<EffectUnit>();
    if (!unit) {
        // Without an EffectUnit nothing here could time the object or return it, so it is
        // destroyed rather than shown.
        engine::Destroy(obj);
        engine::Log::Error("创建" + _kName + _kUnitErrorTail);
        return nullptr;
    }
    unit->ActivateSelf(_fLifeLen);
    OnSuccessfullyTriggered(unit);
    return unit;
}

engine::GameObject* EffectsManager::ShowUnit(EffectUnit* _kUnit) {
    EffectUnitSpeedAnnouncer* follower = DoAddEffectUnitSpeedAnnouncer(_kUnit);
    // Units are reused, so a follower that is still registered must not be registered for bullet
    // time a second time.
    if (follower && !follower->Regeisted()) {
        follower->RegeistOrRemoveBulletTimeTriggered(true);
    }
    engine::GameObject* obj = _kUnit->gameObject();
    obj->SetActive(true);
    // After showing: a follower shown for the first time learns its systems' own speeds only then.
    if (follower) {
        // An effect created while time is slowed starts at that speed instead of waiting for the
        // next change.
        follower->SetDirectlyStartSpeedPer(ClientApp::CurrentTimeScall());
    }
    return obj;
}

// Position and rotation are world values, so they are set before the parent; the true passed to
// SetParent keeps them as they are. Showing comes last, so the effect does not appear at its
// former place.
engine::GameObject* EffectsManager::PlaceAndShow(EffectUnit* _kUnit, engine::Transform* _kParent,
                                                 const engine::Vec3& _kWorldPos, const engine::Vec3& _kScale,
                                                 const engine::Quat* _kWorldRotation, int _iLayer) {
    engine::GameObject* obj = _kUnit->gameObject();
    engine::Transform* t = obj->transform();
    obj->SetLayer(_iLayer);
    t->SetLocalScale(_kScale);
    t->SetPosition(_kWorldPos);
    // Without a rotation the object keeps the one it came out of the pool with.
    if (_kWorldRotation) {
        t->SetRotation(*_kWorldRotation);
    }
    t->SetParent(_kParent, true);
    return ShowUnit(_kUnit);
}

// The common end of the placed creators. A null rotation means leave it alone, and a zero scale is
// replaced by the template's own before the unit is placed.
engine::GameObject* EffectsManager::CreatePlaced(const std::string& _kName, engine::Transform* _kParent,
                                                 const engine::Vec3& _kWorldPos, const engine::Vec3& _kScale,
                                                 const engine::Quat* _kWorldRotation, int _iLayer, float _fLifeLen) {
    EffectsManager* self = kInstance;
    if (!self) {
        engine::Log::Error("EffectsManager 不存在，无法创建:" + _kName);
        return nullptr;
    }
    EffectUnit* unit = self->TakeArmedUnit(_kName, _fLifeLen, "失败……*&（U", "12323失败……*&（U");
    if (!unit) {
        return nullptr;
    }
    return self->PlaceAndShow(unit, _kParent, _kWorldPos, GetRealNeedScallBySrcScall(_kName, _kScale),
                              _kWorldRotation, _iLayer);
}

// A negative x angle is a signal to leave the rotation alone: (-1, 0, 0) keeps it, while (0, -90,
// 0) is applied as a turn. The other two angles are not looked at for this.
engine::GameObject* EffectsManager::CreateEffect(const std::string& _kName, engine::Transform* _kParent,
                                                 const engine::Vec3& _kWorldPos, const engine::Vec3& _kScale,
                                                 const engine::Vec3& _kEulerAngles, int _iLayer,
                                                 float _fLifeLen) {
    const engine::Quat rotation = engine::math::Euler(_kEulerAngles);
    return CreatePlaced(_kName, _kParent, _kWorldPos, _kScale, _kEulerAngles.x < 0.0f ? nullptr : &rotation,
                        _iLayer, _fLifeLen);
}

engine::GameObject* EffectsManager::CreateEffect_F(const std::string& _kName, engine::Transform* _kParent,
                                                   const engine::Vec3& _kWorldPos, const engine::Vec3& _kScale,
                                                   const engine::Vec3& _kForward, int _iLayer,
                                                   float _fLifeLen) {
    // Here the rotation comes from a direction, so unlike with angles there is no value that
    // leaves it alone.
    const engine::Quat rotation = engine::math::LookRotation(_kForward);
    return CreatePlaced(_kName, _kParent, _kWorldPos, _kScale, &rotation, _iLayer, _fLifeLen);
}

engine::GameObject* EffectsManager::CreateEffectUnderParent(const std::string& _kName,
                                                            engine::Transform* _kParent, float _fLifeLen) {
    // A missing parent or an empty name is a quiet null, whereas a missing manager is logged.
    if (!_kParent || _kName.empty()) {
        return nullptr;
    }
    EffectsManager* self = kInstance;
    if (!self) {
        engine::Log::Error("EffectsManager 不存在，无法创建:" + _kName);
        return nullptr;
    }
    EffectUnit* unit = self->TakeArmedUnit(_kName, _fLifeLen, "失败……%^RTF*&（U", "1f122323失败……*&（U");
    if (!unit) {
        return nullptr;
    }
    engine::Transform* t = unit->transform();
    t->SetLocalScale(self->FindPrefabSrcLocalScall(_kName));
    t->SetParent(_kParent, true);
    // SetParent with true keeps the world placement, so the local position and rotation are
    // cleared afterwards. Cleared before it, they would be recalculated and the effect would not
    // sit on the parent.
    t->SetLocalPosition(engine::Vec3(0.0f));
    t->SetLocalRotation(engine::math::kIdentity);
    return self->ShowUnit(unit);
}

// Only the exact zero vector asks for the template's scale; (0, 1, 1) is used as given. Without a
// manager the answer is zero.
engine::Vec3 EffectsManager::GetRealNeedScallBySrcScall(const std::string& _kName, const engine::Vec3& _kScale) {
    if (_kScale != engine::Vec3(0.0f)) {
        return _kScale;
    }
    return kInstance ? kInstance->FindPrefabSrcLocalScall(_kName) : engine::Vec3(0.0f);
}

// Chooses the given parent, else the app's effect section, else null, which leaves the effect
// without a parent.
engine::Transform* EffectsManager::EffectSectionOr(engine::Transform* _kParent) {
    if (_kParent) {
        return _kParent;
    }
    engine::GameObject* section = ClientApp::kInstance ? ClientApp::kInstance->kEffectSection.Get() : nullptr;
    return section ? section->transform() : nullptr;
}

int EffectsManager::DefaultLayer() {
    return kInstance ? kInstance->iDefaultLayer : 0;
}

// Zero angles are a real rotation here, since x is not negative: the effect is reset to no turn
// and does not keep what the pool left on it.
engine::GameObject* EffectsManager::CreateEffect(const std::string& _kName, const engine::Vec3& _kWorldPos,
                                                 engine::Transform* _kParent) {
    return CreateEffect(_kName, EffectSectionOr(_kParent), _kWorldPos, engine::Vec3(1.0f), engine::Vec3(0.0f),
                        DefaultLayer(), kDefaultLifeLen);
}

// Passing a zero scale gives the effect the size of its template.
engine::GameObject* EffectsManager::CreateEffect_Scall(const engine::Vec3& _kScale, const std::string& _kName,
                                                       const engine::Vec3& _kWorldPos,
                                                       engine::Transform* _kParent) {
    return CreateEffect(_kName, EffectSectionOr(_kParent), _kWorldPos, _kScale, engine::Vec3(0.0f),
                        DefaultLayer(), kDefaultLifeLen);
}

// The second vector is a direction here but a scale in the next overload, where the direction
// comes third. Mixing them up still compiles as long as the number of vectors fits.
engine::GameObject* EffectsManager::CreateEffect(const std::string& _kName, const engine::Vec3& _kWorldPos,
                                                 const engine::Vec3& _kForward, engine::Transform* _kParent) {
    return CreateEffect_F(_kName, EffectSectionOr(_kParent), _kWorldPos, engine::Vec3(1.0f), _kForward,
                          DefaultLayer(), kDefaultLifeLen);
}

engine::GameObject* EffectsManager::CreateEffect(const std::string& _kName, const engine::Vec3& _kWorldPos,
                                                 const engine::Vec3& _kScale, const engine::Vec3& _kForward,
                                                 engine::Transform* _kHost) {
    return CreateEffect_F(_kName, EffectSectionOr(_kHost), _kWorldPos, _kScale, _kForward, DefaultLayer(),
                          kDefaultLifeLen);
}

engine::GameObject* EffectsManager::CreateEffectFor_SceneStuffDeath(const std::string& _kName,
                                                                    const engine::Vec3& _kWorldPos) {
    return CreateEffect(_kName, _kWorldPos, nullptr);
}

// BulletsManager gives this function to each bullet it creates as ActionPlayHitEffect, so its
// parameters must keep fitting that field.
engine::GameObject* EffectsManager::CreateEffectFor_PlayBulletHitEffectForBullet(const std::string& _kName,
                                                                                 const engine::Vec3& _kWorldPos) {
    return CreateEffect(_kName, _kWorldPos, nullptr);
}

engine::GameObject* EffectsManager::CreateEffectFor_EnemyDropItemEffect(const std::string& _kName,
                                                                        const engine::Vec3& _kWorldPos) {
    return CreateEffect(_kName, _kWorldPos, nullptr);
}

engine::GameObject* EffectsManager::CreateEffectFor_BombEffect(const std::string& _kName,
                                                               const engine::Vec3& _kWorldPos) {
    return CreateEffect(_kName, _kWorldPos, nullptr);
}

// The position is in world space even with a host, and the effect then moves along with that host.
// A null host falls back to the effect section.
engine::GameObject* EffectsManager::CreateEffectFor_EnemyNearAttackEffect(const std::string& _kName,
                                                                          const engine::Vec3& _kWorldPos,
                                                                          engine::Transform* _kHost,
                                                                          const engine::Vec3& _kForward) {
    return CreateEffect(_kName, _kWorldPos, _kForward, _kHost);
}

// Attached to the host's origin, so it follows the gun. The life comes from the caller, not from
// kDefaultLifeLen, and a negative one is refused.
engine::GameObject* EffectsManager::CreateEffectFor_PlayGunMuzzelEffect(const std::string& _kName,
                                                                        engine::Transform* _kHost,
                                                                        float _fLifeLen) {
    return CreateEffectUnderParent(_kName, _kHost, _fLifeLen);
}

void EffectsManager::PlayStopAllParticlesSystem(const std::vector<engine::Ref<engine::ParticleSystem>>& _kSystems,
                                                bool _bPlay) {
    for (const auto& ref : _kSystems) {
        engine::ParticleSystem* p = ref.Get();
        if (!p) {
            continue;
        }
        // Cleared in both cases: a play starts from an empty system, and a stop leaves no
        // particles behind to fade out.
        p->Clear();
        if (_bPlay) {
            p->Play();
        } else {
            p->Stop();
        }
    }
}

void EffectsManager::OnBeforeCallLoadScene() {
    for (const auto& ref : MyUsingEffects) {
        EffectUnit* unit = ref.Get();
        if (!unit) {
            engine::Log::Warning("EFFECT UNIT 不应该存在空的~");
            continue;
        }
        // Returns only units that are in use and not yet back, so a unit whose life has already
        // ended is not returned twice.
        if (unit->PoolUseFlag && !unit->InPool) {
            unit->ReturnSelf();
        }
    }
    // Emptied after the walk, once the units have been sent back, so the next level starts with no
    // entries from this one.
    MyUsingEffects.clear();
    MyUsingEffectsCache.clear();
}
