// The link between a pooled scene object and the pool that cloned it: the pool's return callback, the
// identity of the template, and the reuse counters. Objects that no pool made carry it inert.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <functional>

class ObjPoolUnitBridge : public EventIDDestroierAndRecorder {
public:
    // The pool's return function: the returning object and the identity of its template.
    using ReturnBackAction = std::function<void(engine::GameObject*, int)>;

    int RebornTimes = 0;                              // times taken out of the pool and activated
    bool InPool = false;                              // parked in its pool
    int SIDSrcObj = 0;                                // identity of the template it was cloned from
    bool PoolUseFlag = false;                         // made by a pool; only such objects go back
    ReturnBackAction MyReturnBackAction;              // the pool's return function
    engine::Vec3 kLocalScaleSrc{0.0f, 0.0f, 0.0f};    // scale of kLocalScaleTrans before the change
    engine::Ref<engine::Transform> kLocalScaleTrans;  // child whose scale was changed for one use

    // Run-time state only: a clone starts from the defaults whatever its template held.
    SB_COMPONENT_EMPTY(ObjPoolUnitBridge)

    // Called once by the pool right after cloning.
    virtual void OnFirstCreateByPoolNeed2Do(ReturnBackAction kAction, int iSIDSrcObj);
    virtual void OnReborn();
    virtual void OnReturnSelf2Pool();
    virtual void OnBeforeReturn() {}
    virtual void ForceReturnSelfRightNow();

    // Gives a child another local scale for this use; every later return restores the recorded one.
    void SetTempScalAddjust(const engine::Vec3& kTempScale, engine::Transform* kChild);

    bool NeedRemoveFromManagerWhileInPool() const { return PoolUseFlag && InPool; }
    bool InPoolAndUsePoolFlag() const { return PoolUseFlag && InPool; }
};
