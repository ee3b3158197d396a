/*
 * Carries a waiting explosion from its request to its blast. Make fills a fresh record,
 * OnUpdateSelf takes the elapsed time off its delay and calls OnBombSelf when the time is up, and
 * ExcuteBombIMME skips the wait. BombedAlready is what keeps these two callers from setting off
 * the same bomb twice, since OnBombSelf itself does not check it.
 */
#include "game/combat/bombs/BombRunningVisualObjOps.h"

#include "core/data/BombRecords.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "core/foundation/audio/SoundEffectsManager.h"
#include "game/combat/EffectsManager.h"
#include "game/combat/bombs/BombLogicManger.h"

#include <cstdint>

namespace {

std::int32_t NextRunningSID() {
    static std::int32_t next = 0;
    return ++next;
}

}  // namespace

std::shared_ptr<cBombRunningVisualObj> BombRunningVisualObjOps::Make(std::shared_ptr<cBombIniInfo> _kIni,
                                                                     const engine::Vec3& _kPostion,
                                                                     std::any _kSrc, float _fDelay) {
    auto bomb = std::make_shared<cBombRunningVisualObj>();
    bomb->RunningSID = NextRunningSID();
    bomb->BombIni = std::move(_kIni);
    bomb->fDelayTimeLen = _fDelay;
    bomb->BombedAlready = false;
    bomb->MyPostion = _kPostion;
    bomb->SrcBombBindInfo = std::move(_kSrc);
    return bomb;
}

// A delay of 0 with a step of 0.02 becomes -0.02 and goes off in that first step; a delay equal to
// the step lands on exactly 0 and waits for the next one.
bool BombRunningVisualObjOps::OnUpdateSelf(cBombRunningVisualObj& _kBomb, float _fTimeDlt) {
    _kBomb.fDelayTimeLen -= _fTimeDlt;
    if (_kBomb.BombedAlready) {
        return true;
    }
    if (_kBomb.fDelayTimeLen < 0.0f) {
        OnBombSelf(_kBomb);
        _kBomb.BombedAlready = true;
        return true;
    }
    return false;
}

void BombRunningVisualObjOps::OnBombSelf(cBombRunningVisualObj& _kBomb) {
    const BombLogicManger* manager = BombLogicManger::Instance;
    if (!manager) {
        return;
    }
    const cBombIniInfo* ini = _kBomb.BombIni.get();
    // The search writes into the bomb's own list and runs before the check for a missing
    // configuration, so it must accept a null one.
    manager->SearBombTargets(ini, &_kBomb.MyTargetsSID, _kBomb.MyPostion);
    if (!ini) {
        return;
    }
    if (!ini->kBombEffect.empty()) {
        EffectsManager::CreateEffectFor_BombEffect(ini->kBombEffect, _kBomb.MyPostion);
    }
    SoundEffectsManager::PlaySoundEffect_NamePos(ini->kBombSoundEffect, _kBomb.MyPostion);
    // The phone only vibrates along with a camera shake.
    if (ini->emCameraShakeKind == PublicConst::CAMERA_SHAKE_TYPE::PLAYER_CLOSE_COMBAT_NONE) {
        return;
    }
    EventManager::Call(EventDefine::E_Shake(ini->emCameraShakeKind, true));
    if (ini->emPhoneShakeKind != PublicConst::PHONE_SHAKE_TYPE::PHONE_SHAKE_TYPE_NONE) {
        EventManager::Call(EventDefine::E_PhoneShake(ini->emPhoneShakeKind));
    }
}

void BombRunningVisualObjOps::ExcuteBombIMME(cBombRunningVisualObj& _kBomb) {
    if (_kBomb.fDelayTimeLen >= 0.0f) {
        _kBomb.fDelayTimeLen = -1.0f;
    }
    // Setting the mark here makes the next OnUpdateSelf return true without a second blast.
    if (!_kBomb.BombedAlready) {
        OnBombSelf(_kBomb);
        _kBomb.BombedAlready = true;
    }
}
