// The gun's life: creation, the per-frame step with its timers and holds, the volley and the
// big-brother refill.
#include "game/player/GunBase.h"

#include "core/app/ClientApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <climits>
#include <string>

void GunBase::Awake() {
    WeaponBase::Awake();
    TotalShootTimes = 0;
    WeaponType = WEAPON_TYPE::WEAPON_TYPE_RANGED;
    CurrentTriggeredAfterShootingTimes = 0;
    RefreshMyBBGunIniIDHSet();
}

void GunBase::RefreshMyBBGunIniIDHSet() {
    MyBBGunIniIDHSet.clear();
    for (const int id : kMyBBGunIniIDLimit) {
        if (MyBBGunIniIDHSet.insert(id).second) {
            continue;
        }
        // The ids after a duplicate are left out: the list is a content fault to be mended.
        const std::string text = kDuplicateBBGunIDText + std::to_string(iGunIniID);
        engine::Log::Error(text + " 兄弟枪ID重复:" + std::to_string(id) + " (" + gameObject()->Name() + ")");
        if (ClientApp::kInstance) {
            ClientApp::kInstance->EditorStopPlaying(text);
        }
        return;
    }
}

void GunBase::Update() {
    // A lock that died or went back to its pool is dropped for good, even if its object comes back.
    if (!UT_Helper::IsLiveInScene(kCurrentLockTargetFromUser.Get())) {
        kCurrentLockTargetFromUser.Reset();
    }
    // The owner has just locked a new target: give the aim a moment before the next shot.
    if (engine::Time::RealtimeSinceStartup() - sLastAimLockTime < sShootOnceTimeDelay) {
        return;
    }
    OnUpdateCall(engine::Time::DeltaTime());
}

void GunBase::OnUpdateCall(float fTimeDlt) {
    WeaponBase::OnUpdateCall(fTimeDlt);
    if (bPaused) {
        return;
    }
    TempPauseTimeLen -= fTimeScale * fTimeDlt;
    if (TempPauseTimeLen > 0.0f || Disabled || !ValidInUpdate()) {
        return;
    }
    const float d = std::max(fTimeScale, 0.0f) * fTimeDlt;
    fShootSoundColdTime -= d;
    fLastTimeShootWaited += d;
    fLastTimePlayMuzzelTimeCounter -= d;
    if (bAutoShoot) {
        ShootOnce(false, false);
    }
    SupportMyBrotherGuns();
}

bool GunBase::ShootOnce(bool bOmitColdTime, bool bOmitUseAge) {
    if (!bOmitColdTime && fLastTimeShootWaited < fSpeedOfShoot) {
        return false;
    }
    // The last unit is never spent: with 1 left and a cost of 1 the gun holds its fire.
    if (!bOmitUseAge && fUseAge - fUseAgeCastEveryTime <= 0.0f) {
        return false;
    }
    const auto consistent = [this](int iTemplate) {
        return !kBaseBulletStartPos.empty() && kDstDirCaculatePos.size() == kBaseBulletStartPos.size() &&
               iTemplate >= 0 && static_cast<std::size_t>(iTemplate) < kBulletSrc.size();
    };
    int i = iUseBulletSrcIndex;
    if (!consistent(i)) {
        return false;
    }
    float delay = 0.0f;
    for (int n = 0; n < iBulletsNumOnce; ++n) {
        // A bullet's veto may have changed the lists under the volley.
        if (!consistent(i)) {
            break;
        }
        const int templates = static_cast<int>(kBulletSrc.size());
        if (differentKey && randomKey &&
            (!probabilityRandomKey || probability > static_cast<float>(engine::Random::Range(0, 101)))) {
            i = engine::Random::Range(0, templates);
        }
        const int points = static_cast<int>(kBaseBulletStartPos.size());
        const std::size_t k = static_cast<std::size_t>((iUseCounter % points + points) % points);
        engine::Transform* start = kBaseBulletStartPos[k].Get();
        const engine::Transform* aim = kDstDirCaculatePos[k].Get();
        if (start && aim) {
            engine::Vec3 dir = engine::math::Normalized(aim->Position() - start->Position());
            if (bForbidenShootBulletYDir) {
                dir.y = 0.0f;
                dir = engine::math::Normalized(dir);
            }
            DoShootABullet(delay, kBulletSrc[static_cast<std::size_t>(i)].Get(), start, dir, 1.0f);
        } else {
            engine::Log::Error("GunBase 子弹起点或瞄准点丢失:" + std::to_string(iGunIniID));
        }
        iUseCounter = iUseCounter == INT_MAX ? 0 : iUseCounter + 1;
        // In order, without wrapping: the rest of the volley keeps the last template.
        if (differentKey && !randomKey && !probabilityRandomKey && i < templates - 1) {
            ++i;
        }
        delay += fEveryBulletDelayGenFlyTime;
    }
    EventManager::Call(EventDefine::E_GunShoot(engine::Ref<GunBase>(this)));
    fLastTimeShootWaited = 0.0f;
    ++TotalShootTimes;
    fUseAge -= fUseAgeCastEveryTime;
    return true;
}

void GunBase::SupportMyBrotherGuns() {
    if (!IAmBigBrother || MyBrotherGuns.empty() ||
        eBBGSupportKind != E_BBGUN_SUPPORT_OTHER_GUN_KIND::E_BBGUN_S_addUseAgeBySelfShootingTimes) {
        return;
    }
    if (CurrentTriggeredAfterShootingTimes == TotalShootTimes) {
        return;
    }
    // Only 0 is a multiple of 0, so a count of 0 never refills (and never divides by zero).
    const bool due =
        iTriggeredAfterMyShoottingTimes != 0 && TotalShootTimes % iTriggeredAfterMyShoottingTimes == 0;
    if (!due && fAddUseageForMyBBGunWhenTriggered > 0.0f) {
        return;
    }
    CurrentTriggeredAfterShootingTimes = TotalShootTimes;
    for (const engine::Ref<GunBase>& ref : MyBrotherGuns) {
        if (GunBase* brother = ref.Get(); brother && MyBBGunIniIDHSet.contains(brother->iGunIniID)) {
            brother->AddjustMyUseAge(fAddUseageForMyBBGunWhenTriggered);
        }
    }
}

void GunBase::AddjustMyUseAge(float fUseAgeDlt) {
    fUseAge = std::min(fUseAge + fUseAgeDlt, kMaxUseAge);
}

void GunBase::Paused(bool bDstStatus) {
    OnSetPause(bDstStatus);
    bPaused = bDstStatus;
}

void GunBase::OnSetPause(bool /*bDstStatus*/) {}

engine::Transform* GunBase::CurrentLockTargetFromUser() const {
    engine::Transform* t = kCurrentLockTargetFromUser.Get();
    return UT_Helper::IsLiveInScene(t) ? t : nullptr;
}

void GunBase::SetMyBortherGuns(const std::vector<engine::Ref<GunBase>>& kIn,
                               bool bClearCurrentTriggerContionPars) {
    if (bClearCurrentTriggerContionPars) {
        CurrentTriggeredAfterShootingTimes = 0;
    }
    MyBrotherGuns.clear();
    MyBrotherGuns.insert(MyBrotherGuns.end(), kIn.begin(), kIn.end());
}
