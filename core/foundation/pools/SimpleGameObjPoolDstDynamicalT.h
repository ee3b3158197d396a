// A pool of life-timed units of kind T (an ObjectPoolUnitReturnHelper kind): builds itself under
// "ObjectPoolsSection" before the first frame, gives every clone a T, and counts down every unit it
// handed out on the game's time scale until the unit returns itself.
#pragma once

#include "core/app/ClientApp.h"
#include "core/app/TimeScaleChangeAnnouncerBase.h"
#include "core/foundation/pools/ObjectPoolUnitReturnHelper.h"
#include "core/foundation/pools/SimpleGameObjPool.h"
#include "engine/core/Log.h"

#include <string>
#include <type_traits>
#include <vector>

template <class T>
class SimpleGameObjPoolDstDynamicalT : public SimpleGameObjPool {
    static_assert(std::is_base_of_v<ObjectPoolUnitReturnHelper, T>,
                  "timed pools hold ObjectPoolUnitReturnHelper kinds");

public:
    std::vector<engine::Ref<engine::GameObject>> kSrcEffectGameObjects;  // templates
    int iCap = 12;                                                       // batch size per template
    int iEverySrcObjCloneSafeCap = 4;                                    // refill threshold
    std::string ObjPoolName = "DTObjPool";                               // the pool node's name
    engine::Ref<engine::Transform> kDstPoolFather;
    engine::Ref<engine::Transform> kDstPool;
    std::vector<engine::Ref<T>> MyUsingEffects;       // units handed out and still running
    std::vector<engine::Ref<T>> MyUsingEffectsCache;  // swapped with MyUsingEffects every frame

    SB_COMPONENT_DERIVED(SimpleGameObjPoolDstDynamicalT, SimpleGameObjPool, kSrcEffectGameObjects, iCap,
                         iEverySrcObjCloneSafeCap, ObjPoolName)

    // A unit just given its life and about to be shown.
    void OnSuccessfullyTriggered(T* kScript) {
        if (kScript) {
            MyUsingEffects.emplace_back(kScript);
        }
    }

    // One frame of game time for every running unit (slow in bullet time, still while paused).
    virtual void OnUpdateAllUsingHelper() {
        if (MyUsingEffects.empty()) {
            return;
        }
        const float delta = ClientApp::TimeDltByTimeScall();
        MyUsingEffectsCache.clear();
        for (std::size_t i = 0; i < MyUsingEffects.size(); ++i) {
            T* unit = MyUsingEffects[i].Get();
            if (!unit) {
                continue;
            }
            if (unit->SelfActived()) {
                unit->OnUpdate(delta);
            }
            if (unit->SelfActived()) {
                MyUsingEffectsCache.push_back(MyUsingEffects[i]);
            }
        }
        MyUsingEffects.swap(MyUsingEffectsCache);
    }

    // The pre-return step installed on each unit: a time-scale follower is reset and unsubscribed.
    static void OnBeforeObjectReturn2Pool2Do(engine::Component* kAdditionalObject) {
        if (auto* follower = dynamic_cast<TimeScaleChangeAnnouncerBase*>(kAdditionalObject)) {
            follower->OnBeforeReturn2Pool();
            follower->RegeistOrRemoveBulletTimeTriggered(false);
        }
    }

protected:
    void Awake() override {
        UseDynamicalTypeT = true;
        DstDynamicalT = [](engine::GameObject* obj) {
            if (!obj->GetComponent<T>()) {
                obj->AddComponent<T>();
            }
        };
    }
    void Start() override {
        if (!CreatePoolTransform(ObjPoolName, kDstPoolFather, kDstPool)) {
            engine::Log::Error("EffectsManager 创建对象池失败~！");
        }
        if (InitSimpleGameObjPool(&kSrcEffectGameObjects, iCap, kDstPool.Get(), "[" + ObjPoolName + "_Pool]",
                                  iEverySrcObjCloneSafeCap)) {
            engine::Log::Info("EffectsManager 创建对象池成功:" + ObjPoolName);
        } else {
            engine::Log::Error("EffectsManager 创建对象池失败~！！" + ObjPoolName);
        }
    }
    void Update() override { OnUpdateAllUsingHelper(); }
};
