// What managers and gameplay code need of an actor that lives in a level and may come from a pool:
// a registry by local serial id, the time of its (re)birth, one destroy-or-return operation, the
// per-frame hook its object manager calls, and a visual size for box and rectangle tests.
#pragma once

#include "core/foundation/pools/ObjPoolUnitBridge.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

#include <unordered_map>

class BaseObject : public ObjPoolUnitBridge {
public:
    float fBornTime = -1.0f;                        // real time at the latest rebirth; -1 while not alive
    bool bAnnounceReturn2PoolEvent = false;         // fire E_BaseObjectOnReturn2Pool on return
    bool ExcuteReturn2Pool2UnregeistEvents = true;  // drop every recorded handler on return
    engine::UiRect kMyRectXZ;                       // scratch value handed out by MyRectXZ
    bool Destroing = false;                         // a destroy or return is under way
    bool UsingOnUpdateByManager = false;            // the object manager calls OnUpdateCall
    float fMyVisualR = 0.5f;
    float fMyVisualH = 0.1f;
    float fMyVisualWX = 2.0f;
    float fMyVisualWZ = 2.0f;

    // Where returned and dying objects are parked, out of every query's way.
    static inline const engine::Vec3 skInvalidPostion{-99999.0f, -99999.0f, -99999.0f};
    // Live objects by MyLocalSID; an entry reads empty once its object has gone.
    static inline std::unordered_map<int, engine::Ref<BaseObject>> skBaseObjectManager;

    SB_COMPONENT_DERIVED(BaseObject, ObjPoolUnitBridge, bAnnounceReturn2PoolEvent,
                         ExcuteReturn2Pool2UnregeistEvents, UsingOnUpdateByManager, fMyVisualR, fMyVisualH,
                         fMyVisualWX, fMyVisualWZ)

    // The identity of the carrying scene object.
    int MyLocalSID() const;
    // Seconds since the latest rebirth; 0 while not alive.
    float Born2NowTimeLen() const;

    void OnReborn() override;
    void OnReturnSelf2Pool() override;
    void ForceReturnSelfRightNow() override;

    // A pooled object goes back to its pool at once whatever the delay; others are destroyed after
    // `fDelayRealDelete` seconds of scaled time. False when already destroying, gone or parked.
    bool DestroySelf(float fDelayRealDelete, bool bMoveAwayAtOnce, bool bNeedExcuteMove);
    void Move2InvalidPostion();

    virtual engine::Vec3 MyBasePostion() const;
    virtual void MyBasePostion(const engine::Vec3& kPos);
    virtual const engine::UiRect& MyRectXZ();

    bool NeedRemoveFromManager() const { return Destroing || (PoolUseFlag && InPool); }
    bool ValidInUpdate() const { return !Destroing && !(PoolUseFlag && InPool); }

    // Called every frame by the owning object manager with the frame's step in seconds.
    virtual void OnUpdateCall(float fTimeDlt);

    static BaseObject* FindBaseObject(int iKey);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Someone has asked for the scene object to be destroyed; it goes at the end of the frame.
    bool Gone() const;
};
