/*
 * Switches a pooled object between parked and in use, and hands it back through the callback its
 * pool supplied. Objects without PoolUseFlag pass through rebirth and return unchanged.
 */
#include "core/foundation/pools/ObjPoolUnitBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void ObjPoolUnitBridge::OnFirstCreateByPoolNeed2Do(ReturnBackAction kAction, int iSIDSrcObj) {
    // A new clone counts as parked until its first OnReborn.
    InPool = true;
    if (!kAction) {
        engine::Log::Error("对象池初始化过程中,传入空~！");
    }
    MyReturnBackAction = std::move(kAction);
    SIDSrcObj = iSIDSrcObj;
    PoolUseFlag = true;
}

void ObjPoolUnitBridge::OnReborn() {
    if (!PoolUseFlag) {
        return;
    }
    InPool = false;
    ++RebornTimes;
}

void ObjPoolUnitBridge::OnReturnSelf2Pool() {
    if (!PoolUseFlag) {
        return;
    }
    if (!MyReturnBackAction) {
        engine::Log::Error("MyReturnBackAction 为空,无法归还！");
        return;
    }
    // Set before the callback, so code run by it already sees the object as parked.
    InPool = true;
    // Copied first: the pool may clear or replace the callback while it runs.
    ReturnBackAction action = MyReturnBackAction;
    action(gameObject(), SIDSrcObj);
    if (engine::Transform* t = kLocalScaleTrans.Get()) {
        t->SetLocalScale(kLocalScaleSrc);
    }
}

void ObjPoolUnitBridge::ForceReturnSelfRightNow() {
    if (!PoolUseFlag || InPool) {
        return;
    }
    // Runs while InPool is still false, so overrides see the object as in use.
    OnBeforeReturn();
    OnReturnSelf2Pool();
}

void ObjPoolUnitBridge::SetTempScalAddjust(const engine::Vec3& kTempScale, engine::Transform* kChild) {
    if (!kChild) {
        return;
    }
    kLocalScaleTrans = kChild;
    kLocalScaleSrc = kChild->LocalScale();
    kChild->SetLocalScale(kTempScale);
}
