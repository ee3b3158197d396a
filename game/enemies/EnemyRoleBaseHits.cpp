// The damage an enemy takes from the character's bullets, slashes and bombs, the numbers it posts for
// each, the knock-back of a slash, and the hit effects and sound.
#include "core/app/ClientApp.h"
#include "core/app/EffectUnitSpeedAnnouncer.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/audio/SoundEffectsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/BombSrcInfo.h"
#include "game/combat/BulletsBase.h"
#include "game/combat/EffectsManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/RoleBodyShellMain.h"

#include <algorithm>
#include <cmath>

namespace {

using FONT = PublicConst::FONT_FLOAT_KIND;
using SRC = cRunningTimeBombSrcInfoBase::SRC_TYPE;

// With no ClientApp instance this reports that bullet time is off, so callers need no null check
// of their own.
bool InBulletTime() {
    return ClientApp::kInstance && ClientApp::kInstance->InBulletTime();
}

// While PublicConst has no instance, the pause comes from a default-constructed one, so the slash
// filter has a value to compare with even then.
float SlashMinPause() {
    return PublicConst::kInstance ? PublicConst::kInstance->fSlashAttackEffectMinTimePause
                                  : PublicConst{}.fSlashAttackEffectMinTimePause;
}

}  // namespace

void EnemyRoleBase::TakeDamage(float _fDamage, PublicConst::FONT_FLOAT_KIND _kFont, ENEMY_DEATH_KIND _kKind,
                               bool _bShakePhone) {
    // HP is not clamped and may end below zero. Nothing here checks for an enemy that is already
    // dead, so a caller must test fHPCurrent first, as the bullet, slash and bomb handlers do;
    // otherwise the death step below would run again.
    fHPCurrent -= _fDamage;
    // Posted before the death test, so the killing hit shows its number too. The cast drops the
    // fraction: 12.9 damage takes 12.9 HP but is posted as 12.
    EventManager::Call(EventDefine::E_EnemyRoleTakeDamageDisplayEvent(
        _kFont, static_cast<std::int32_t>(_fDamage), engine::Ref<EnemyRoleBase>(this)));
    if (fHPCurrent <= 0.0f) {
        OnEnterDeathRightNow2Do(_kKind, true, true, _bShakePhone);
    }
}

// ---- Bullets
// ------------------------------------------------------------------------------------------------

void EnemyRoleBase::OnNormalShootAnnounced(const EventDefine::E_BulletHitTarget& _kEvent) {
    const BulletTarget* target = MyBulletTarget_.Get();
    // The SID in the event is that of the bullet target, not of the enemy itself, while slashes
    // and bombs are matched against the enemy's own MyLocalSID().
    if (target && target->MyLocalSID() == _kEvent.iTargetBaseObjLocalSID) {
        OnAttackedByNormalShoot(_kEvent.kSrcBullet.Get(), true);
    }
}

void EnemyRoleBase::OnAttackedByNormalShoot(const BulletsBase* _kBullet, bool _bPlayOnHit) {
    // A second hit in the frame of the death finds HP at 0; a pooled enemy at rest is never hit.
    if (fHPCurrent <= 0.0f || !_kBullet || !ValidInUpdate()) {
        return;
    }
    bool critical = false;
    const float damage = GetBulletHurtEnemyVal(_kBullet, critical);
    TakeDamage(damage, critical ? FONT::FONT_FLOAT_KIND_CRIT : FONT::FONT_FLOAT_KIND_NORMAL,
               ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_RANGE, true);
    if (_bPlayOnHit) {
        PlayOnHitEffect(true, 0);
    }
    // Reached whatever HP TakeDamage leaves, so a killing shot asks for the sound as well.
    ChargePlayUnderAttackedSoundEffect();
}

float EnemyRoleBase::GetBulletHurtEnemyVal(const BulletsBase* _kBullet, bool& _bCritical) const {
    // Cleared first because the fallback below never reaches CountGENDMGValue, which would leave
    // the caller's flag as it was. With no hero or sheet the damage is 0, yet the hit still posts
    // its number and plays its effects.
    _bCritical = false;
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    const ValueLogicObjectBase* sheet = hero ? hero->kValueLogicObjectBase() : nullptr;
    return _kBullet && sheet ? sheet->CountGENDMGValue(_bCritical, _kBullet->POWRateDMG) : 0.0f;
}

// ---- Slashes
// ------------------------------------------------------------------------------------------------

bool EnemyRoleBase::IfNAFromPlayerValidCauseOfTimeAndIndex(std::int32_t _iSlashIndex) const {
    // A new slash index passes at once; only a repeat of the last one has to wait. With a pause of
    // 0.3 and index 2 taken at 10.0, index 2 at 10.2 is refused, index 2 at 10.5 passes, and index
    // 3 would pass at 10.1.
    if (_iSlashIndex != iLastMainPlayerAttackSlashIndex) {
        return true;
    }
    return engine::Time::RealtimeSinceStartup() - fLastMainPlayerAttackSlashTimeStamp >= SlashMinPause();
}

void EnemyRoleBase::OnNearAttackedAnnounced(const EventDefine::E_AttackedByNearWeaponFromPlayer& _kEvent) {
    // One event carries the SIDs of the enemies that the slash reached. A null set, an enemy not
    // in it, and an enemy with no HP left are all dropped before any state changes.
    if (!_kEvent.kTargetSID || !_kEvent.kTargetSID->contains(MyLocalSID()) || fHPCurrent <= 0.0f ||
        !ValidInUpdate()) {
        return;
    }
    const bool bulletTime = InBulletTime();
    if (!bulletTime && !IfNAFromPlayerValidCauseOfTimeAndIndex(_kEvent.iSlashAttackIndex)) {
        return;
    }
    // Bullet time skips both the repeat filter and this record, so the first slash after it is
    // compared with the last one taken before it began.
    if (!bulletTime) {
        iLastMainPlayerAttackSlashIndex = _kEvent.iSlashAttackIndex;
        fLastMainPlayerAttackSlashTimeStamp = engine::Time::RealtimeSinceStartup();
    }
    const engine::Vec3 away = CurrentPos() - _kEvent.kAttackerPosStart;
    const float length = glm::length(away);
    // An attacker at exactly the enemy's position gives length 0; the zero vector avoids a
    // division by zero.
    const engine::Vec3 d = length > 0.0f ? away / length : engine::math::kZero;
    const engine::Vec3 ahead{0.0f, 0.0f, 1.0f};
    // Blends from straight along +z (fLerpPunchBack 0) to directly away from the attacker (1). At
    // 0.5 with the attacker on the -x side, d is (1, 0, 0) and dir becomes (0.5, 0, 0.5), which is
    // shorter than a unit vector and is passed on that way.
    const engine::Vec3 dir = ahead + (d - ahead) * std::clamp(fLerpPunchBack, 0.0f, 1.0f);
    if (_kEvent.fPunchBackSpeed > 0.0f && bIfStepBackWhenNearAttacked) {
        OnHitBack2Move(_kEvent.fPunchBackSpeed, _kEvent.fPunchBackLen, dir);
    }
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    const float damage = hero ? hero->GetPlayerNearAttackVal2Enemy(this) : 0.0f;
    TakeDamage(damage, FONT::FONT_FLOAT_KIND_NORMAL, ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_NEAR, true);
    // In bullet time the effect slot comes from the enemy rather than from the slash index in the
    // event.
    PlayOnHitEffect(false, bulletTime ? BulletTimeNearAttackedEffectPosIndex() : _kEvent.iSlashAttackIndex);
    ChargePlayUnderAttackedSoundEffect();
}

// ---- Bombs
// --------------------------------------------------------------------------------------------------

void EnemyRoleBase::GetBombHit(const cBombRunningVisualObj& _kBomber) {
    const cRunningTimeBombSrcInfoBase* source = AsBombSrcInfo(_kBomber.SrcBombBindInfo);
    const std::vector<std::int32_t>& targets = _kBomber.MyTargetsSID;
    // The explosion does nothing to an enemy missing from the bomb's own target list, however near
    // it stands.
    if (!source || std::find(targets.begin(), targets.end(), MyLocalSID()) == targets.end()) {
        return;
    }
    // A bomb lists only enemies that could be aimed at; one already dead must not die twice.
    if (fHPCurrent <= 0.0f || !ValidInUpdate()) {
        return;
    }
    // The source kind decides what the damage is based on: scene stuff takes a share of this
    // enemy's HPMax, so 0.25 of 200 gives 50, while bullets multiply their own rate and attack, so
    // 1.5 times 40 gives 60.
    float raw = 0.0f;
    switch (source->kSrcType) {
        case SRC::SRC_TYPE_SCENE_STUFF: {
            const auto* stuff =
                BombSrcOfKind<cRunningTimeBombSrcInfo_SceneStuff>(source, SRC::SRC_TYPE_SCENE_STUFF);
            if (!stuff) {
                return;
            }
            raw = stuff->BLKDMG * static_cast<float>(HPMax);
            break;
        }
        case SRC::SRC_TYPE_ENEMY_BULLET: {
            const auto* bullet =
                BombSrcOfKind<cRunnintTimeBombSrcInfo_EnemyBullet>(source, SRC::SRC_TYPE_ENEMY_BULLET);
            if (!bullet) {
                return;
            }
            raw = bullet->BLTBLKDMGRate * bullet->ENMATK;
            break;
        }
        case SRC::SRC_TYPE_MAIN_BULLET: {
            const auto* bullet =
                BombSrcOfKind<cRunnintTimeBombSrcInfo_MainPlayerBullet>(source, SRC::SRC_TYPE_MAIN_BULLET);
            if (!bullet) {
                return;
            }
            raw = bullet->BLTBLKDMGRate * bullet->MCATK;
            break;
        }
        case SRC::SRC_TYPE_ENEMY:
            return;  // a bomber's explosion hurts the character only
        default:
            // A source kind not handled above is only logged and leaves HP untouched.
            engine::Log::Error("找不到爆炸拥有者，运行场景物爆炸");
            return;
    }
    // Both bullet kinds and scene stuff count as a ranged death, but only a bomb from the main
    // character's bullet passes true for the phone shake.
    TakeDamage(ExplosionHurt(raw, 1.0f), FONT::FONT_FLOAT_KIND_NORMAL,
               ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_RANGE, source->kSrcType == SRC::SRC_TYPE_MAIN_BULLET);
    PlayOnHitEffect(true, 0);
}

// ---- Feedback
// -----------------------------------------------------------------------------------------------

void EnemyRoleBase::PlayOnHitEffect(bool _bFromBullet, int _iSlashIndex) {
    PlayHurtFlash();
    if (!kHitEffectName.empty()) {
        OnPlayEffectHitDetail(kHitEffectName, MyWorldCenterPos());
    }
    // Bullets and bombs stop after the common effect. A slash goes on to its own entry, and an
    // index outside the list simply gets no second effect.
    if (_bFromBullet || _iSlashIndex < 0 ||
        _iSlashIndex >= static_cast<int>(kMyNearAttackedEffectPos.size())) {
        return;
    }
    if (const cNearAttackedEffectIni* entry =
            kMyNearAttackedEffectPos[static_cast<std::size_t>(_iSlashIndex)].get()) {
        const engine::Transform* point = entry->kPostion.Get();
        // An entry without a position point still shows its effect, at the enemy's centre.
        OnPlayEffectHitDetail(entry->kEffectName, point ? point->Position() : MyWorldCenterPos());
    }
}

void EnemyRoleBase::OnPlayEffectHitDetail(const std::string& _kName, const engine::Vec3& _vPos) {
    if (_kName.empty()) {
        return;
    }
    const bool bulletTime = InBulletTime();
    // Keeps a negative lookup result from being passed on as a layer.
    const int layer = std::max(engine::LayerMask::NameToLayer("Default"), 0);
    engine::GameObject* effect = EffectsManager::CreateEffect(
        _kName, MyEffectSection(), _vPos, {1.0f, 1.0f, 1.0f}, engine::math::kZero, layer,
        bulletTime ? cfHitEffectLifeInBulletTime : cfHitEffectLife);
    // In bullet time the effect has its own lifetime and also starts at the current time scale. An
    // effect without the announcer component keeps its own speed.
    if (effect && bulletTime) {
        if (EffectUnitSpeedAnnouncer* speed = effect->GetComponent<EffectUnitSpeedAnnouncer>()) {
            speed->SetDirectlyStartSpeedPer(ClientApp::CurrentTimeScall());
        }
    }
}

void EnemyRoleBase::ChargePlayUnderAttackedSoundEffect() {
    if (!kSoundEffectForUnderAttacked.empty() && SoundEffectsManager::kInstance) {
        SoundEffectsManager::kInstance->PlaySingleSoundEffect(kSoundEffectForUnderAttacked, CurrentPos(),
                                                              -1.0f, -1.0f);
    }
}
