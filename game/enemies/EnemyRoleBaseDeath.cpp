// The enemy's death: the steps of the moment it dies (HP, gun, hit box, events, drops, shake), the follow-up
// that hands it back a second later, the born and death effects and the death sound.
#include "core/app/ClientApp.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/audio/SoundEffectsManager.h"
#include "core/foundation/pools/ObjectPoolUnitReturnHelper.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/BulletTarget.h"
#include "game/combat/EffectsManager.h"
#include "game/combat/drops/LevelItemDropsManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/GunBase.h"

namespace {

float Now() {
    return engine::Time::RealtimeSinceStartup();
}

}  // namespace

// The HP test keeps a second kill from repeating the event, because the death step sets HP to 0.
// This path asks for everything except the phone shake.
void EnemyRoleBase::KillSelf(ENEMY_DEATH_KIND _kKind) {
    if (fHPCurrent > 0.0f && ValidInUpdate()) {
        OnEnterDeathRightNow2Do(_kKind, true, true, false);
    }
}

// Does not check whether the enemy is already dead, so the caller must, as KillSelf does. The kind
// and the zero HP are set before the event, so listeners see a finished death and its cause.
void EnemyRoleBase::OnEnterDeathRightNow2Do(ENEMY_DEATH_KIND _kKind, bool _bShutDownAllSpeedControler,
                                            bool _bAnnounceEnterDeath, bool _bShakePhone) {
    SetShaderEffect(0.0f);
    ShowOffAllWarnningShow();
    MyDeathKind = _kKind;
    fHPCurrent = 0.0f;
    if (GunBase* gun = CurrentUsingGun()) {
        gun->Disabled = true;
    }
    // With its collider off, the body stops being a target for bullets while it waits to be handed
    // back.
    if (BulletTarget* target = MyBulletTarget_.Get()) {
        target->ActivateBulletTargetCollider(false);
    }
    if (_bShutDownAllSpeedControler) {
        ClearAllEnemySpeedPlugins();
    }
    if (_bAnnounceEnterDeath) {
        EventManager::Call(EventDefine::E_EnemyEnter2Death(engine::Ref<EnemyRoleBase>(this)));
        // Only range and near kills drop items, so a self-bomb leaves nothing. The test sits
        // inside the announcement, so an unannounced death drops nothing either.
        if (_kKind == ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_RANGE ||
            _kKind == ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_NEAR) {
            EnemyDeathToAddDropItemPack();
        }
    }
    if (_bShakePhone) {
        EventManager::Call(EventDefine::E_PhoneShake(PublicConst::PHONE_SHAKE_TYPE::ENEMY_WAS_KILLED));
    }
    // Must stay last: the drops are rolled at CurrentPos, and event listeners may read it too.
    DoMoveSelfAway2FarAwayWhenEnterDeathAtOnce();
}

void EnemyRoleBase::DoMoveSelfAway2FarAwayWhenEnterDeathAtOnce() {
    if (bIfMoveSelfAway2FarAwayWhenEnterDeathAtOnce) {
        Move2InvalidPostion();
    }
}

// Must be called repeatedly until LastDead is set. For a pooled enemy the first call only starts
// the timer, where a negative value means not started, and later calls wait for it. With a delay
// of 1, a start at 12.0 turns away a call at 12.4 and lets one at 13.0 through. An enemy without a
// pool goes straight on.
void EnemyRoleBase::OnEnterDeathNext2Do() {
    if (LastDead) {
        return;
    }
    if (PoolUseFlag) {
        if (fDelayReturn2PoolTimer < 0.0f) {
            fDelayReturn2PoolTimer = Now() + cfDeathReturnDelay;
            return;
        }
        if (Now() < fDelayReturn2PoolTimer) {
            return;
        }
    }
    LastDead = true;
    if (BulletTarget* target = MyBulletTarget_.Get()) {
        target->ActivateBulletTargetCollider(false);
    }
    // If the death section is missing, the enemy keeps its parent and is still handed back.
    if (ClientApp::kInstance) {
        if (engine::GameObject* section = ClientApp::kInstance->kDeathSection.Get()) {
            transform()->SetParent(section->transform());
        }
    }
    DestroySelf(cfDeathDestroyDelay, false, true);
}

void EnemyRoleBase::EnemyDeathToAddDropItemPack() {
    const LevelItemDropsManager* drops = LevelItemDropsManager::KInstance;
    // A missing manager and an unknown pack id both end in null, so the warning below covers
    // either case.
    const auto pack = drops ? drops->GetEnemyDropItemPackById(DropItemPackId) : nullptr;
    if (!pack) {
        engine::Log::Warning("当前角色 " + std::to_string(enemyId) + " 没有找到掉落包：" +
                             std::to_string(DropItemPackId));
        return;
    }
    DropPackRoll::RollPack(*pack, DroppedItemRunTimeIniInfoUnitDic, CurrentPos());
}

// Wider than the test for drops: a self-bomb makes the death sound although it drops nothing.
bool EnemyRoleBase::IfLastDeathTypeNeedDeathSoundEffect() const {
    return MyDeathKind == ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_RANGE ||
           MyDeathKind == ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_NEAR ||
           MyDeathKind == ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_SELF_BOMBED;
}

// ---- Born and death effects ------------------------------------------------------------------------------

engine::Transform* EnemyRoleBase::MyEffectSection() {
    engine::GameObject* section = ClientApp::kInstance ? ClientApp::kInstance->kEffectSection.Get() : nullptr;
    return section ? section->transform() : nullptr;
}

engine::Transform* EnemyRoleBase::MyEffectDeathFather() {
    engine::Transform* point = MyEffectPlayPointWhenDeath_.Get();
    return point ? point : transform();
}

void EnemyRoleBase::PlayEffectWhenEnterDeath(float _fDelay) {
    if (MyEffectWhenDeath.empty()) {
        engine::Log::Warning("MyEffectWhenDeath 空~！");
        return;
    }
    MakeMyEffectLater(true, _fDelay);
}

void EnemyRoleBase::PlayEffectWhenBorn() {
    if (MyEffectWhenBorn.empty()) {
        engine::Log::Warning("MyEffectWhenBorn 空~！");
        return;
    }
    MakeMyEffectLater(false, fDelayEffectWhenBorn);
}

void EnemyRoleBase::MakeMyEffectLater(bool _bDeath, float _fDelay) {
    // Each kind has its own slot, so a repeated request replaces the waiting one of its kind, but
    // a death effect does not cancel a born effect.
    engine::Sequence& pending = _bDeath ? kPendingDeathEffect : kPendingBornEffect;
    pending.Kill();
    // Bound to the enemy: nothing is made once it has gone, and its return to the pool kills it.
    pending = UT_Helper::SequenceSingleOP([this, _bDeath] { MakeMyEffectNow(_bDeath); }, _fDelay, this);
}

void EnemyRoleBase::MakeMyEffectNow(bool _bDeath) {
    const engine::Transform* point =
        (_bDeath ? MyEffectPlayPointWhenDeath_ : MyEffectPlayPointWhenBorn_).Get();
    const engine::Vec3 at = point ? point->Position() : CurrentPos();
    // The shared section is the default parent, so the effect does not move with the enemy. With
    // the hang flag set, a death effect goes under its play point or, failing that, the enemy; a
    // born effect goes under the enemy itself even when it has a play point.
    engine::Transform* parent = MyEffectSection();
    if (_bDeath && bMyEffectWhenDeathHangOnSelf) {
        parent = MyEffectDeathFather();
    } else if (!_bDeath && bMyEffectWhenBornHangOnSelf) {
        parent = transform();
    }
    OwnedEffect& owned = _bDeath ? kDeathEffect_ : kShowUpEffect_;
    // The slot holds one effect, so the old one must be released before it is overwritten, or
    // nothing would be left to release it by.
    ReleaseOwnedEffect(owned);
    owned =
        OwnEffect(EffectsManager::CreateEffect(_bDeath ? MyEffectWhenDeath : MyEffectWhenBorn, at, parent));
    // The sound waits for the same delay as the effect, and is played even if no effect object
    // came back.
    if (_bDeath && !kEnterDeathSoundEffect.empty() && IfLastDeathTypeNeedDeathSoundEffect() &&
        SoundEffectsManager::kInstance) {
        SoundEffectsManager::kInstance->PlaySingleSoundEffect(kEnterDeathSoundEffect, CurrentPos(), -1.0f,
                                                              -1.0f);
    }
}

// Pooled objects are reused, so the reference alone cannot show whose effect it is. The rebirth
// count noted here marks this one life; a null effect gives an empty handle.
EnemyRoleBase::OwnedEffect EnemyRoleBase::OwnEffect(engine::GameObject* _kEffect) {
    OwnedEffect owned;
    owned.go = _kEffect;
    if (const ObjPoolUnitBridge* unit = _kEffect ? _kEffect->GetComponent<ObjPoolUnitBridge>() : nullptr) {
        owned.iRebornTimes = unit->RebornTimes;
    }
    return owned;
}

engine::GameObject* EnemyRoleBase::OwnedEffectObj(const OwnedEffect& _kEffect) {
    engine::GameObject* effect = _kEffect.go.Get();
    if (!effect) {
        return nullptr;
    }
    const ObjPoolUnitBridge* unit = effect->GetComponent<ObjPoolUnitBridge>();
    // A handle taken at count 4 no longer matches once the object shows 5, so it gives null and
    // the new user's effect is left alone. For objects outside a pool, only the reference decides.
    if (unit && unit->PoolUseFlag && (unit->InPool || unit->RebornTimes != _kEffect.iRebornTimes)) {
        return nullptr;  // its life ended; it is at home or someone else's now
    }
    return effect;
}

void EnemyRoleBase::ReleaseOwnedEffect(OwnedEffect& _kEffect) {
    if (engine::GameObject* effect = OwnedEffectObj(_kEffect)) {
        ObjectPoolUnitReturnHelper* unit = effect->GetComponent<ObjectPoolUnitReturnHelper>();
        if (unit && unit->PoolUseFlag) {
            // A pool member destroyed would be lost to its pool.
            unit->ReturnSelfAtOnce();
        } else {
            // The effect may hang on this enemy, so it is unhooked from its parent before it is
            // parked and destroyed.
            effect->transform()->SetParent(nullptr);
            effect->transform()->SetPosition(skEffectParkPostion);
            engine::Destroy(effect);
        }
    }
    // Emptying the handle makes a second release do nothing.
    _kEffect = {};
}
