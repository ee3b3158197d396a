/*
 * Keeps the bullet time and pause flags of the held chargers in step with the announced state, and
 * adds up their displacement. The handlers set in Awake store the latest state as well as passing
 * it on, so that chargers added later can be given it. A step sums first and removes expired
 * chargers afterwards.
 */
#include "core/foundation/motion/SpeedPluginsChargerManager.h"

#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineCombat.h"

void SpeedPluginsChargerManager::Awake() {
    using namespace EventDefine;
    AddRegeistID<E_BulletTimeTriggered>([this](E_BulletTimeTriggered e) {
        bBulletEventEnter = e.bEnter;
        for (const Charger& k : *kAllSpeedCharger.GetListContents(false)) {
            k->BulletTimeEffect = e.bEnter;
        }
    });
    AddRegeistID<E_GamePauseResume>([this](E_GamePauseResume e) {
        bCurrentPaused = e.bPause;
        for (const Charger& k : *kAllSpeedCharger.GetListContents(false)) {
            k->Paused = e.bPause;
        }
    });
}

std::int32_t SpeedPluginsChargerManager::AddSpeedChargerUnitBase(const Charger& _k) {
    if (!_k) {
        return 0;
    }
    // The handlers reach only chargers already held, so one added during bullet time or a pause
    // must take the stored state here.
    _k->BulletTimeEffect = bBulletEventEnter;
    _k->Paused = bCurrentPaused;
    return kAllSpeedCharger.AddContent(_k->SID(), _k) ? _k->SID() : 0;
}

bool SpeedPluginsChargerManager::RemoveSpeedChargerUnitBase(const Charger& _k) {
    if (!_k) {
        return false;
    }
    return RemoveSpeedChargerUnitBase(_k->SID());
}

bool SpeedPluginsChargerManager::RemoveSpeedChargerUnitBase(std::int32_t _iK) {
    if (!kAllSpeedCharger.ContainsKey(_iK)) {
        return false;
    }
    kAllSpeedCharger.RemoveContent(_iK);
    return true;
}

SpeedPluginsChargerManager::Charger SpeedPluginsChargerManager::GetSpeedChargerUnitByID(
    std::int32_t _iSID) const {
    return kAllSpeedCharger.GetContent(_iSID);
}

void SpeedPluginsChargerManager::ClearAll() {
    kAllSpeedCharger.clear();
}

engine::Vec3 SpeedPluginsChargerManager::OnUpdateMyContents(float _fCurrentTime, float _fDltTime,
                                                            bool& _bCaculated) {
    _bCaculated = false;
    engine::Vec3 sum(0.0f);
    if (kAllSpeedCharger.Count() == 0) {
        return sum;
    }
    kTempInt.clear();
    for (const Charger& k : *kAllSpeedCharger.GetListContents(false)) {
        sum += k->UpdateSelf(_fCurrentTime, _fDltTime);
        // Tested after the step, so a charger's last displacement still counts. The id is only
        // noted, because removing here would change the list being walked.
        if (!k->IfValid(_fCurrentTime)) {
            kTempInt.push_back(k->SID());
        }
    }
    for (std::int32_t id : kTempInt) {
        kAllSpeedCharger.RemoveContent(id);
    }
    // Stays true when the sum is zero or this step dropped the last charger.
    _bCaculated = true;
    return sum;
}
