// The gun's bullets: taking one from the bullets manager, aiming and arming it, the muzzle flash and
// shot sound under their cool-downs, and the game's spawners as the gun's callbacks.
#include "core/foundation/audio/SoundEffectsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/BulletsManager.h"
#include "game/combat/EffectsManager.h"
#include "game/player/GunBase.h"

#include <algorithm>

// Turns one shot of a volley into a live bullet: a template's name picks a bullet from the
// manager, which is then aimed, listed, armed with the gun's callbacks and offered to the owner's
// veto. ShootOnce enters here for each bullet, while split shots enter one step later, by name,
// and so touch neither ammunition nor the volley count. Both paths share the muzzle-flash and
// shot-sound cool-downs, which OnUpdateCall runs down. A null result means no bullet flies, and
// ShootOnce still counts that shot.
BulletsBase* GunBase::DoShootABullet(float fDelayFlyTime, engine::GameObject* kBulletSrc,
                                     engine::Transform* kStartPos, const engine::Vec3& kDir,
                                     float fTimeScale) {
    if (!kBulletSrc) {
        return nullptr;
    }
    return GenerateSingleBullet(fDelayFlyTime, kBulletSrc->Name(), kStartPos, kDir, fTimeScale);
}

BulletsBase* GunBase::GenerateSingleBullet(float fDelayFlyTime, const std::string& kBulletPrefabName,
                                           engine::Transform* kStartPos, const engine::Vec3& kDir,
                                           float fTimeScale) {
    if (kBulletPrefabName.empty()) {
        return nullptr;
    }
    BulletsManager* manager = BulletsManager::MyInstance();
    if (!manager) {
        engine::Log::Error(BulletsManager::kNoManagerText);
        return nullptr;
    }
    BulletsBase* bullet = manager->TakeBulletByName(kBulletPrefabName);
    if (!bullet) {
        return nullptr;
    }
    bullet->MyLogicPos(kStartPos ? kStartPos->Position() : bullet->MyLogicPos());
    bullet->MyRealStartPosFromTransform = kStartPos;
    bullet->kFlyDirValue = kDir;
    // A volley's bullets are all made in the same call and differ only in this delay: three
    // bullets at 0.1 s apiece get 0, 0.1 and 0.2. Negative delays become 0.
    bullet->StartMoveTimeCauseOfDelayMove = std::max(fDelayFlyTime, 0.0f);
    bullet->fTimeScall = fTimeScale;
    if (bullet->automaticAcquisitionLockTarget && FunctionSearchChainEnemy) {
        bullet->LockTarget(FunctionSearchChainEnemy(bullet, bullet->ObstaclesLayersHSET,
                                                    bullet->automaticAcquisitionLockTargetRange, false));
    }
    // Listing comes before arming, so a bullet the manager refuses causes no flash or sound and
    // never reaches the owner.
    if (!manager->ListTakenBullet(bullet)) {
        return nullptr;
    }
    bullet->SIDGun = MyLocalSID();
    ArmNewBullet(bullet);
    // The veto sees a fully armed bullet, so a refused one may already have flashed, sounded and
    // restarted both cool-downs.
    if (Func2TellUserTriggeredSingleBullet && !Func2TellUserTriggeredSingleBullet(bullet)) {
        manager->RemoveUsingObject(bullet->MyLocalSID(), true);
        return nullptr;
    }
    return bullet;
}

void GunBase::ArmNewBullet(BulletsBase* kBullet) {
    // Only the first bullet of a volley flashes when the interval is positive: it sets the counter
    // to 0.3, say, and the others find it above zero. At exactly 0 the flash still waits, whereas
    // the sound may play.
    if (ActionPlayMuzzel && kBulletMuzzelPos && !kEffectMuzzel.empty() &&
        fLastTimePlayMuzzelTimeCounter < 0.0f) {
        ActionPlayMuzzel(kEffectMuzzel, kBulletMuzzelPos.Get(), fDelayDeleteMuzzelTime);
        fLastTimePlayMuzzelTimeCounter = fMuzzelIntervalMin;
    }
    if (!InShootSoundCold() && ActionPlayShootSound && !kShootSoundEffect.empty()) {
        ActionPlayShootSound(kShootSoundEffect, transform()->Position());
        fShootSoundColdTime = fShootSoundPlayColdMin;
    }
    kBullet->ActionPlayHitEffect = ActionGiven2Bullets;
    kBullet->ActionPlayHitSoundEffect = ActionGiven2BulletsForHitSoundPlaying;
    kBullet->FunctionSearchChainEnemy = FunctionSearchChainEnemy;
    // Split shots come from this gun while it lives; a bullet that outlives its gun splits no more.
    kBullet->FuncGenerateAnotherBullet =
        [gun = engine::Ref<GunBase>(this)](float fDelay, const std::string& kName, engine::Transform* kStart,
                                           const engine::Vec3& kDir, float fScale) -> BulletsBase* {
        // The reference is resolved at each split, not when the bullet is armed, because the gun
        // may go in between.
        GunBase* g = gun.Get();
        return g ? g->GenerateSingleBullet(fDelay, kName, kStart, kDir, fScale) : nullptr;
    };
    kBullet->StartTime = engine::Time::RealtimeSinceStartup();
}

const std::vector<engine::Ref<engine::GameObject>>& GunBase::AllGunMuzzelsGB() {
    // The returned list is refilled in place, so a caller that keeps it across calls needs its own
    // copy.
    kAllGunMuzzelsGB.clear();
    if (const engine::Transform* muzzle = kBulletMuzzelPos.Get()) {
        for (engine::Transform* child : muzzle->Children()) {
            kAllGunMuzzelsGB.emplace_back(child->gameObject());
        }
    }
    return kAllGunMuzzelsGB;
}

void GunBase::SetActionAndFunForGun(GunBase* kGunIn) {
    if (!kGunIn) {
        return;
    }
    // Target search and the owner's veto are not set here; without them bullets fly unlocked and
    // unvetoed.
    kGunIn->ActionPlayMuzzel = EffectsManager::CreateEffectFor_PlayGunMuzzelEffect;
    kGunIn->ActionGiven2Bullets = EffectsManager::CreateEffectFor_PlayBulletHitEffectForBullet;
    kGunIn->ActionGiven2BulletsForHitSoundPlaying = SoundEffectsManager::PlaySoundEffect_NamePos;
    kGunIn->ActionPlayShootSound = SoundEffectsManager::PlaySoundEffect_NamePos;
}
