/*
 * Runs an actor's life from registration to destruction or return to its pool. Enabling the object
 * leads to OnReborn, which makes it usable again; DestroySelf ends that use, either queuing a real
 * destroy or going through OnBeforeReturn and OnReturnSelf2Pool. Destroing is set early in that
 * path and cleared only by the next rebirth, so one life ends once.
 */
#include "core/foundation/pools/BaseObject.h"

#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

int BaseObject::MyLocalSID() const {
    return gameObject()->GetInstanceID();
}

float BaseObject::Born2NowTimeLen() const {
    if (fBornTime < 0.0f) {
        return 0.0f;
    }
    return engine::Time::RealtimeSinceStartup() - fBornTime;
}

void BaseObject::Awake() {
    // Assignment replaces an older entry under the same id, which is why OnDestroy compares the
    // pointer before erasing.
    skBaseObjectManager[MyLocalSID()] = engine::Ref<BaseObject>(this);
}

void BaseObject::OnEnable() {
    OnReborn();
}

void BaseObject::OnDestroy() {
    ObjPoolUnitBridge::OnDestroy();
    // Only our own entry: a later registration under the same id must stay findable.
    auto it = skBaseObjectManager.find(MyLocalSID());
    if (it != skBaseObjectManager.end() && it->second.Get() == this) {
        skBaseObjectManager.erase(it);
    }
}

BaseObject* BaseObject::FindBaseObject(int iKey) {
    auto it = skBaseObjectManager.find(iKey);
    return it == skBaseObjectManager.end() ? nullptr : it->second.Get();
}

void BaseObject::OnReborn() {
    ObjPoolUnitBridge::OnReborn();
    // DestroySelf left this set when the object was returned; without the reset a reused object
    // would refuse to be destroyed and managers would drop it.
    Destroing = false;
    fBornTime = engine::Time::RealtimeSinceStartup();
}

void BaseObject::OnReturnSelf2Pool() {
    ObjPoolUnitBridge::OnReturnSelf2Pool();
    fBornTime = -1.0f;
    if (bAnnounceReturn2PoolEvent) {
        // Sent before the handlers are dropped below, so this object's own registrations still
        // exist while the event runs.
        EventManager::Call(EventDefine::E_BaseObjectOnReturn2Pool(MyLocalSID()));
    }
    if (ExcuteReturn2Pool2UnregeistEvents && !RegeistIDs().empty()) {
        RemoveAllRegeists();
    }
}

void BaseObject::ForceReturnSelfRightNow() {
    if (!PoolUseFlag || InPool || Destroing) {
        return;
    }
    DestroySelf(-1.0f, true, true);
}

bool BaseObject::Gone() const {
    return gameObject()->IsDestroyQueued();
}

bool BaseObject::DestroySelf(float fDelayRealDelete, bool bMoveAwayAtOnce, bool bNeedExcuteMove) {
    if (Gone() || Destroing || (PoolUseFlag && InPool)) {
        return false;
    }
    if (PoolUseFlag) {
        OnBeforeReturn();
    }
    // Set before the steps below, so a nested DestroySelf call returns false.
    Destroing = true;
    if (fDelayRealDelete <= 0.0f) {
        if (!PoolUseFlag) {
            engine::Destroy(gameObject());
        }
        if (bNeedExcuteMove) {
            Move2InvalidPostion();
        }
        // A pooled object carries on to the return at the end.
        if (!PoolUseFlag) {
            return true;
        }
    } else if (!PoolUseFlag) {
        if (bNeedExcuteMove) {
            // Bound to this component: nothing runs once the object has gone.
            UT_Helper::SequenceSingleOP([this] { Move2InvalidPostion(); }, fDelayRealDelete * 2.0f / 3.0f,
                                        this);
        }
        engine::Destroy(gameObject(), fDelayRealDelete);
    }
    if (bMoveAwayAtOnce && bNeedExcuteMove) {
        Move2InvalidPostion();
    }
    if (PoolUseFlag) {
        OnReturnSelf2Pool();
    }
    return true;
}

void BaseObject::Move2InvalidPostion() {
    // The object lives as long as this component: a destroy still queued goes at the end of the frame.
    gameObject()->SetActive(false);
    gameObject()->transform()->SetPosition(skInvalidPostion);
}

engine::Vec3 BaseObject::MyBasePostion() const {
    return gameObject()->transform()->Position();
}

void BaseObject::MyBasePostion(const engine::Vec3& kPos) {
    gameObject()->transform()->SetPosition(kPos);
}

// The rectangle's y holds world z. An actor at x 3, z 5 with fMyVisualR 0.5 gives x 2.5, y 4.5 and
// sides of 1. The next call overwrites the returned value.
const engine::UiRect& BaseObject::MyRectXZ() {
    const engine::Vec3 p = MyBasePostion();
    kMyRectXZ.x = p.x - fMyVisualR;
    kMyRectXZ.y = p.z - fMyVisualR;
    kMyRectXZ.width = 2.0f * fMyVisualR;
    kMyRectXZ.height = 2.0f * fMyVisualR;
    return kMyRectXZ;
}

void BaseObject::OnUpdateCall(float fTimeDlt) {
    (void)fTimeDlt;
}
