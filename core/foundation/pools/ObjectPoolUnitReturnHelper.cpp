/*
 * Counts down a pooled unit's life and sends the unit home when it runs out. ActivateSelf sets
 * LifeLen, OnUpdate subtracts frame time from it, and both expiry and ReturnSelf go through
 * OnBeforeReturn and then OnReturnSelf2Pool. A negative LifeLen marks a unit that is not running.
 * Awake registers the unit under its object's id, and OnDestroy takes that entry out.
 */
#include "core/foundation/pools/ObjectPoolUnitReturnHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

int ObjectPoolUnitReturnHelper::MySID() const {
    return gameObject()->GetInstanceID();
}

void ObjectPoolUnitReturnHelper::Awake() {
    skReturnnerObjectManager[MySID()] = engine::Ref<ObjectPoolUnitReturnHelper>(this);
}

void ObjectPoolUnitReturnHelper::OnEnable() {
    ObjPoolUnitBridge::OnReborn();
}

void ObjectPoolUnitReturnHelper::OnDestroy() {
    ObjPoolUnitBridge::OnDestroy();
    // Only our own entry: a later registration under the same id must stay findable.
    auto it = skReturnnerObjectManager.find(MySID());
    if (it != skReturnnerObjectManager.end() && it->second.Get() == this) {
        skReturnnerObjectManager.erase(it);
    }
}

bool ObjectPoolUnitReturnHelper::SelfActived() const {
    // The object's own flag: a unit under a hidden parent still lives out its time and goes home.
    return !InPool && gameObject()->ActiveSelf() && !gameObject()->IsDestroyQueued() && LifeLen >= 0.0f;
}

void ObjectPoolUnitReturnHelper::ActivateSelf(float fTimeLen) {
    if (SelfActived()) {
        engine::Log::Warning("重复调用 ActivateSelf 出错%……&*（U）");
        return;
    }
    if (fTimeLen < 0.0f) {
        engine::Log::Warning("ActivateSelf 出错%……&*（U）");
        // A negative request becomes a tiny life, so the unit still goes home through the normal
        // countdown.
        LifeLen = 0.001f;
        return;
    }
    LifeLen = fTimeLen;
}

bool ObjectPoolUnitReturnHelper::OnUpdate(float fDltRealUseTime) {
    if (!SelfActived()) {
        return false;
    }
    LifeLen -= fDltRealUseTime;
    if (LifeLen >= 0.0f) {
        return true;
    }
    // Marked as stopped before the callbacks, so SelfActived already reads false inside them. With
    // 0.01 left and a 0.016 step, life falls to -0.006 and the unit returns; exactly 0 still
    // counts as running.
    LifeLen = -1.0f;
    OnBeforeReturn();
    OnReturnSelf2Pool();
    return false;
}

void ObjectPoolUnitReturnHelper::ReturnSelf() {
    LifeLen = -1.0f;
    OnBeforeReturn();
    OnReturnSelf2Pool();
}

void ObjectPoolUnitReturnHelper::ReturnSelfAtOnce() {
    ReturnSelf();
}

void ObjectPoolUnitReturnHelper::OnBeforeReturn() {
    if (OnReturn2Pool2DoInAdditionalParemeter) {
        OnReturn2Pool2DoInAdditionalParemeter(
            AdditionalParemeterForBortherComponentTimeScaleChangedAnnouncer.Get());
    }
}
