/*
 * Advances four lists of position controllers by one physics step and adds up their changes into a
 * single offset for the caller to apply. Each pass steps the started controllers, reads their
 * change and then prunes the list through the shared spare vector kCacheTemp, so passes must run
 * one after another. The Clear, Remove and Pause methods edit the same lists between steps.
 */
#include "core/foundation/motion/PostionDltControlerManager.h"

#include "core/app/ClientApp.h"
#include "core/data/TuningValues.h"

#include <algorithm>

engine::Vec3 PostionDltControlerManager::OnFixedUpdate(float _fDltTime, float _fCurrentTime,
                                                       const engine::Vec3& _kSrcPostion) {
    (void)_kSrcPostion;
    const float x = ChargeUpdate(AllX, _fDltTime, _fCurrentTime);
    TotalXAddjustment = {x, 0.0f, 0.0f};
    const float y = ChargeUpdate(AllY, _fDltTime, _fCurrentTime);
    TotalYAddjustment = {0.0f, y, 0.0f};
    const float z = ChargeUpdate(AllZ, _fDltTime, _fCurrentTime);
    TotalZAddjustment = {0.0f, 0.0f, z};
    const engine::Vec3 f = ChargeUpdateFree(AllFree, _fDltTime, _fCurrentTime);
    TotalFreeAddjustment = f;
    const engine::Vec3 result{x + f.x, y + f.y, z + f.z};
    // The totals hold values only while the step runs; callers get the sum from the return value.
    TotalXAddjustment = TotalYAddjustment = TotalZAddjustment = TotalFreeAddjustment = engine::Vec3(0.0f);
    return result;
}

float PostionDltControlerManager::ChargeUpdate(std::vector<Controler>& list, float dt, float t) {
    kCacheTemp.clear();
    if (list.empty()) {
        return 0.0f;
    }
    const bool bulletTime = ClientApp::kInstance && ClientApp::kInstance->InBulletTime();
    const float k = bulletTime ? TuningValues().cfPostionChangerDltBy : 1.0f;
    float sum = 0.0f;
    for (const Controler& c : list) {
        // A controller whose start time lies ahead is skipped, so it does not age while it waits.
        // A paused one is visited but adds 0 and keeps its life.
        if (c && c->Started(t)) {
            c->OnFixedUpdate(dt, t, k);
            sum += c->GetDltChanged(t);
        }
    }
    // Pruning waits until the loop is over, because changing the vector while iterating would
    // invalidate the iteration.
    KeepUnexpired(list);
    return sum;
}

engine::Vec3 PostionDltControlerManager::ChargeUpdateFree(std::vector<Controler>& list, float dt, float t) {
    kCacheTemp.clear();
    if (list.empty()) {
        return engine::Vec3(0.0f);
    }
    engine::Vec3 sum(0.0f);
    for (const Controler& c : list) {
        if (c && c->Started(t)) {
            // The constant factor of 1 means a free controller is not slowed or restarted by
            // bullet time.
            c->OnFixedUpdate(dt, t, 1.0f);
            sum += c->GetFreeDltChanged(t);
        }
    }
    KeepUnexpired(list);
    return sum;
}

// Survivors are moved to the spare list in order and the two vectors swap, which reuses their
// storage from step to step. Null entries are dropped along with the expired ones.
void PostionDltControlerManager::KeepUnexpired(std::vector<Controler>& list) {
    for (Controler& c : list) {
        if (c && c->LifeLen >= 0.0f) {
            kCacheTemp.push_back(std::move(c));
        }
    }
    list.swap(kCacheTemp);
    kCacheTemp.clear();
}

bool PostionDltControlerManager::IfExistWorkingPostionCharger(float _fTimeNow) const {
    for (const auto* list : {&AllX, &AllY, &AllZ, &AllFree}) {
        for (const Controler& c : *list) {
            if (c && c->Started(_fTimeNow)) {
                return true;
            }
        }
    }
    return false;
}

void PostionDltControlerManager::ClearAllX() {
    AllX.clear();
    TotalXAddjustment = engine::Vec3(0.0f);
}

void PostionDltControlerManager::ClearAllY() {
    AllY.clear();
    TotalYAddjustment = engine::Vec3(0.0f);
}

void PostionDltControlerManager::ClearAllZ() {
    AllZ.clear();
    TotalZAddjustment = engine::Vec3(0.0f);
}

void PostionDltControlerManager::ClearAllFree() {
    AllFree.clear();
    TotalFreeAddjustment = engine::Vec3(0.0f);
}

// Removes the first match and keeps the order of the rest; an id that is not in the list changes
// nothing.
void PostionDltControlerManager::RemoveSingle(std::vector<Controler>& list, std::int32_t _iSID) {
    auto it = std::find_if(list.begin(), list.end(),
                           [_iSID](const Controler& c) { return c && c->SID() == _iSID; });
    if (it != list.end()) {
        list.erase(it);
    }
}

// Affects only controllers already in the list; one appended later keeps its own Paused value.
void PostionDltControlerManager::PauseResume(std::vector<Controler>& list, bool _bPause) {
    for (const Controler& c : list) {
        if (c) {
            c->Paused = _bPause;
        }
    }
}
