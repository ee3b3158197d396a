// The light pooled unit for things with a fixed life time (effects, one-shot sounds, drops): its pool
// counts its life down every frame and it returns itself when the life runs out.
#pragma once

#include "core/foundation/pools/ObjPoolUnitBridge.h"

#include <functional>
#include <unordered_map>

class ObjectPoolUnitReturnHelper : public ObjPoolUnitBridge {
public:
    float LifeLen = -1.0f;  // remaining life in seconds; -1 when not running
    // A sibling component (the time-scale follower) handed to the callback below.
    engine::Ref<engine::Component> AdditionalParemeterForBortherComponentTimeScaleChangedAnnouncer;
    // Run just before the unit returns to its pool.
    std::function<void(engine::Component*)> OnReturn2Pool2DoInAdditionalParemeter;

    // Live units by MySID; an entry reads empty once its unit has gone.
    static inline std::unordered_map<int, engine::Ref<ObjectPoolUnitReturnHelper>> skReturnnerObjectManager;

    SB_COMPONENT_EMPTY(ObjectPoolUnitReturnHelper)

    // The identity of the carrying scene object.
    int MySID() const;
    // Out of the pool, its object active and its life running.
    bool SelfActived() const;

    // Starts the life; pools call it on a freshly popped, still inactive unit.
    virtual void ActivateSelf(float fTimeLen);
    // One frame of life; true while the unit runs on, false once it stopped or returned itself.
    virtual bool OnUpdate(float fDltRealUseTime);
    void ReturnSelf();
    void ReturnSelfAtOnce();

    void OnBeforeReturn() override;

    // The registered unit with that id when it is a T.
    template <class T>
    static T* FindRetunnerObject(int iKey) {
        auto it = skReturnnerObjectManager.find(iKey);
        return it == skReturnnerObjectManager.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
