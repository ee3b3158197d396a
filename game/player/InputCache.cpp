/*
 * Records joystick clicks as timed units and hands them out on demand. OnJoyClicked, run by the
 * event registered in Awake, appends to kAllCacheUnit, and Update prunes that list each frame
 * against real time. The GetValidCachUnit family shares PickValid to choose one unit, then empties
 * the list, so a single press cannot be used twice.
 */
#include "game/player/InputCache.h"

#include "core/data/TuningValues.h"
#include "engine/core/Time.h"

#include <cmath>
#include <utility>

bool InputCache::cCacheUnit::IfValid(float _fNow) const {
    // The end is inclusive and there is no lower bound: with a life of 0.3, a unit stamped 10.0
    // holds up to 10.3, and also for a query time before 10.0.
    return bValid && _fNow <= fTimeStamp + GetValidTimeLenByType(kType);
}

float InputCache::cCacheUnit::GetValidTimeLenByType(PublicConst::INPUT_CAHCE_TYPE _kType) {
    return _kType == PublicConst::INPUT_CAHCE_TYPE::INPUT_CAHCE_TYPE_DEFAULT
               ? TuningValues().fClickCacheValidTimeLen
               : 0.0f;
}

void InputCache::Awake() {
    kInstance = this;
    AddRegeistID<EventDefine::E_JoyClicked>([this](EventDefine::E_JoyClicked e) { OnJoyClicked(e); });
}

void InputCache::OnDestroy() {
    // A newer cache may have taken kInstance in its own Awake; clearing it unconditionally would
    // take that one away.
    if (kInstance == this) {
        kInstance = nullptr;
    }
    EventIDDestroierAndRecorder::OnDestroy();
}

void InputCache::Update() {
    if (kAllCacheUnit.empty()) {
        return;
    }
    const float now = engine::Time::RealtimeSinceStartup();
    kAllCacheUnitTemp.clear();
    for (CacheUnitPtr& unit : kAllCacheUnit) {
        if (unit->IfValid(now)) {
            kAllCacheUnitTemp.push_back(std::move(unit));
        }
    }
    // The moves above leave null pointers in kAllCacheUnit. The swap brings in the kept units in
    // their old order, and the clear drops the nulls, which PickValid would otherwise dereference.
    kAllCacheUnit.swap(kAllCacheUnitTemp);
    kAllCacheUnitTemp.clear();
}

void InputCache::OnJoyClicked(EventDefine::E_JoyClicked _kEvent) {
    auto unit = std::make_shared<cCacheUnit>();
    unit->kType = PublicConst::INPUT_CAHCE_TYPE::INPUT_CAHCE_TYPE_DEFAULT;
    unit->kCacheData = _kEvent.kScreenPos;
    unit->fTimeStamp = engine::Time::RealtimeSinceStartup();
    kAllCacheUnit.push_back(std::move(unit));
}

InputCache::CacheUnitPtr InputCache::PickValid(PublicConst::INPUT_CAHCE_TYPE _kType, float _fTime,
                                               bool _bFarthest) const {
    CacheUnitPtr best;
    float bestDistance = 0;
    for (const CacheUnitPtr& unit : kAllCacheUnit) {
        if (unit->kType != _kType || !unit->IfValid(_fTime)) {
            continue;
        }
        // Absolute, because a caller's _fTime may lie before the stamp. For a query at 10.0, units
        // stamped 9.8 and 9.9 lie 0.2 and 0.1 away: the farthest is the first, the nearest the
        // second.
        const float distance = std::abs(_fTime - unit->fTimeStamp);
        if (!best || (_bFarthest ? distance >= bestDistance : distance <= bestDistance)) {
            best = unit;
            bestDistance = distance;
        }
    }
    return best;
}

InputCache::CacheUnitPtr InputCache::GetValidCachUnit(PublicConst::INPUT_CAHCE_TYPE _kType,
                                                      bool _bTimeLenLong) {
    const float now = engine::Time::RealtimeSinceStartup();
    CacheUnitPtr unit = PickValid(_kType, now, _bTimeLenLong);
    if (unit) {
        // The returned pointer shares ownership, so the chosen unit outlives the clearing.
        kAllCacheUnit.clear();
    }
    return unit;
}

InputCache::CacheUnitPtr InputCache::GetValidCachUnitEarly(PublicConst::INPUT_CAHCE_TYPE _kType,
                                                           float _fTime) {
    CacheUnitPtr unit = PickValid(_kType, _fTime, true);
    kAllCacheUnit.clear();
    return unit;
}

InputCache::CacheUnitPtr InputCache::GetValidCachUnitlate(PublicConst::INPUT_CAHCE_TYPE _kType,
                                                          float _fTime) {
    CacheUnitPtr unit = PickValid(_kType, _fTime, false);
    if (unit) {
        kAllCacheUnit.clear();
    }
    return unit;
}
