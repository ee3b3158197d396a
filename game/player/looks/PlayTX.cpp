/*
 * Each shot event sets the firing gun's two effect callbacks to the spawner's functions, so a
 * newly used gun needs no registration; a null gun is ignored.
 */
#include "game/player/looks/PlayTX.h"

#include "core/events/EventDefine.h"
#include "game/combat/EffectsManager.h"
#include "game/player/GunBase.h"

void PlayTX::Awake() {
    AddRegeistID<EventDefine::E_GunShoot>([](EventDefine::E_GunShoot e) { OnGunShoot(e.kSrcGun.Get()); });
}

void PlayTX::OnGunShoot(GunBase* _kGun) {
    if (!_kGun) {
        return;
    }
    _kGun->ActionPlayMuzzel = EffectsManager::CreateEffectFor_PlayGunMuzzelEffect;
    _kGun->ActionGiven2Bullets = EffectsManager::CreateEffectFor_PlayBulletHitEffectForBullet;
}
