// The scene singleton that owns every live actor of one kind T (a BaseObject kind): ticks each one per
// frame through OnUpdateCall, drops those that started destroying or went back to their pool, makes new
// ones from its templates (through its own pool or by plain instantiation), and answers lookups by id
// and box searches. The manager and its pool are one component.
#pragma once

#include "core/foundation/pools/BaseObject.h"
#include "core/foundation/pools/SimpleGameObjPool.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

template <class T>
class ObjectManagerBase : public SimpleGameObjPool {
    static_assert(std::is_base_of_v<BaseObject, T>, "managers own BaseObject kinds");

public:
    static inline ObjectManagerBase<T>* kInstance = nullptr;  // the manager of T; cleared when it goes

    std::vector<engine::Ref<T>> kMyUsingObject;                 // live actors in the order they came
    std::vector<engine::Ref<T>> kMyUsingObjectCache;            // spare list, swapped every frame
    std::unordered_map<int, engine::Ref<T>> kMyUsingObjectDic;  // live actors by MyLocalSID
    std::vector<int> kTempCacheInt;                             // ids to purge from the map
    float AddjustedTimeDlt = -1.0f;    // > 0: the step handed to every actor instead of the frame step
    bool bUsePoolObject = false;       // make actors from the pool; else instantiate and destroy them
    int iCap = 8;                      // the pool's batch size per template
    int iEverySrcObjCloneSafeCap = 4;  // the pool's refill threshold
    std::vector<engine::Ref<engine::GameObject>> kSrcGameObjects;  // templates, set in the scene
    engine::Ref<engine::Transform> kDstPoolFather;
    engine::Ref<engine::Transform> kDstPool;
    std::vector<engine::Ref<T>> kManagerListTCacheTemp;  // the one list the box search fills

    SB_COMPONENT_DERIVED(ObjectManagerBase, SimpleGameObjPool, bUsePoolObject, iCap, iEverySrcObjCloneSafeCap,
                         kSrcGameObjects)

    ~ObjectManagerBase() override {
        if (kInstance == this) {
            kInstance = nullptr;
        }
    }

    // The name of T, as logs and the pool node call it.
    std::string MyContentTypeName() const { return engine::ShortTypeName(typeid(T)); }

    // False for none, or when an actor with the same id is live.
    virtual bool AddUsingObject(T* k) {
        if (!k) {
            return false;
        }
        const int id = k->MyLocalSID();
        if (kMyUsingObjectDic.contains(id)) {
            return false;
        }
        kMyUsingObject.emplace_back(k);
        kMyUsingObjectDic.emplace(id, engine::Ref<T>(k));
        return true;
    }

    // Without bSet2Destroing nothing changes: the actor leaves by itself once it destroys or returns.
    virtual bool RemoveUsingObject(int iSID, bool bSet2Destroing) {
        T* k = FindUsingObjectBySID(iSID);
        if (!k) {
            return false;
        }
        if (bSet2Destroing) {
            k->DestroySelf(2.0f, false, true);
        }
        return true;
    }

    virtual void RemoveAll(bool bDestroy) {
        if (bDestroy) {
            for (std::size_t i = 0; i < kMyUsingObject.size(); ++i) {
                if (T* k = Live(kMyUsingObject[i])) {
                    k->DestroySelf(0.0f, false, true);
                }
            }
        }
        kMyUsingObject.clear();
        kMyUsingObjectDic.clear();
    }

    // Pooled actors go back at once, others are moved away and destroyed after 2 s; the list is left to
    // the next step.
    void ClearAllUsing() {
        for (std::size_t i = 0; i < kMyUsingObject.size(); ++i) {
            if (T* k = Live(kMyUsingObject[i])) {
                k->DestroySelf(2.0f, false, true);
            }
        }
    }

    T* FindUsingObjectBySID(int iSID) const {
        auto it = kMyUsingObjectDic.find(iSID);
        return it == kMyUsingObjectDic.end() ? nullptr : it->second.Get();
    }
    template <class K>
    K* FindUsingObjectBySID_K(int iSID) const {
        return dynamic_cast<K*>(FindUsingObjectBySID(iSID));
    }

    virtual void OnInitObjPool() {
        if (!bUsePoolObject) {
            return;
        }
        if (InitedPool) {
            engine::Log::Error("开始创建对象池 失败 重复创建~！ObjectPoolsSection");
            return;
        }
        const std::string name = MyContentTypeName();
        engine::Log::Info("开始创建对象池:" + name);
        if (iCap <= 0 || kSrcGameObjects.empty()) {
            engine::Log::Error("开始创建对象池 失败 基本参数错误~！");
            return;
        }
        if (!CreatePoolTransform(name, kDstPoolFather, kDstPool)) {
            engine::Log::Error("EffectsManager 创建对象池失败~！");
        }
        if (InitSimpleGameObjPool(&kSrcGameObjects, iCap, kDstPool.Get(), "[" + name + "_Pool]",
                                  iEverySrcObjCloneSafeCap)) {
            engine::Log::Info(" 创建对象池成功:" + name);
        } else {
            engine::Log::Error(" 创建对象池失败~！！" + name);
        }
    }

    // The caller places, activates and adds what it gets.
    virtual engine::GameObject* CreateGameObjectByPrefab(engine::GameObject* kPrefabIn) {
        if (!kPrefabIn) {
            return nullptr;
        }
        if (bUsePoolObject) {
            return PopCacheGameObjByStrKey(kPrefabIn->Name());
        }
        return engine::Instantiate(kPrefabIn);
    }
    virtual engine::GameObject* CreateGameObjectByPrefabName(const std::string& kName) {
        if (kName.empty()) {
            engine::Log::Error("CreateGameObjectByPrefabName 空名字");
            return nullptr;
        }
        if (bUsePoolObject) {
            return PopCacheGameObjByStrKey(kName);
        }
        for (const auto& ref : kSrcGameObjects) {
            if (engine::GameObject* src = ref.Get(); src && src->Name() == kName) {
                return engine::Instantiate(src);
            }
        }
        engine::Log::Error("CreateGameObjectByPrefabName 没有找到名字:" + kName);
        return nullptr;
    }

    // The live actors inside a band ahead of a point: x within fWidthHalf either side, z from the point
    // to fZDistance ahead; heights are never compared. With both flags an actor's XZ rectangle need
    // only overlap the band. The result is the manager's one list: read it before the next search.
    const std::vector<engine::Ref<T>>& M_FindAllInBoxRangeObject(const engine::Vec3& kSrcPointStart,
                                                                 float fWidthHalf, float fZDistance,
                                                                 int iNumLimit, bool bOmitYPos,
                                                                 bool bUseRectCheck) {
        kManagerListTCacheTemp.clear();
        if (iNumLimit == 0) {
            return kManagerListTCacheTemp;
        }
        const std::size_t limit = iNumLimit < 0 ? 2147483646u : static_cast<std::size_t>(iNumLimit);
        const float xMin = kSrcPointStart.x - fWidthHalf;
        const float xMax = kSrcPointStart.x + fWidthHalf;
        const float zMin = kSrcPointStart.z;
        const float zMax = kSrcPointStart.z + fZDistance;
        const engine::UiRect band{xMin, zMin, 2.0f * fWidthHalf, fZDistance};
        for (const auto& ref : kMyUsingObject) {
            T* k = Live(ref);
            if (!k || k->Destroing || (k->PoolUseFlag && k->InPool)) {
                continue;
            }
            bool hit;
            if (bOmitYPos && bUseRectCheck) {
                hit = k->MyRectXZ().Overlaps(band);
            } else {
                const engine::Vec3 p = k->MyBasePostion();
                hit = xMin < p.x && p.x < xMax && zMin < p.z && p.z < zMax;
            }
            if (hit) {
                kManagerListTCacheTemp.push_back(ref);
                if (kManagerListTCacheTemp.size() >= limit) {
                    break;
                }
            }
        }
        return kManagerListTCacheTemp;
    }

protected:
    void Awake() override { kInstance = this; }
    void Start() override { OnInitObjPool(); }
    void Update() override { OnUpdateUsingObjects(); }
    void OnDestroy() override {
        SimpleGameObjPool::OnDestroy();
        ClearPool();
        kMyUsingObjectDic.clear();
        kMyUsingObject.clear();
        kMyUsingObjectCache.clear();
        if (kInstance == this) {
            kInstance = nullptr;
        }
    }

    // One tick of every live actor; rebuilds the list into the spare one and swaps them.
    void OnUpdateUsingObjects() {
        if (kMyUsingObject.empty()) {
            return;
        }
        const float d = AddjustedTimeDlt > 0.0f ? AddjustedTimeDlt : engine::Time::DeltaTime();
        kMyUsingObjectCache.clear();
        bool dropped = false;
        for (std::size_t i = 0; i < kMyUsingObject.size(); ++i) {
            T* k = Live(kMyUsingObject[i]);
            if (!k || k->NeedRemoveFromManager()) {
                dropped = true;
                continue;
            }
            if (k->UsingOnUpdateByManager) {
                k->OnUpdateCall(d);
            }
            if (!k->NeedRemoveFromManager()) {
                kMyUsingObjectCache.push_back(kMyUsingObject[i]);
            } else {
                dropped = true;
            }
        }
        kMyUsingObject.swap(kMyUsingObjectCache);
        // The map holds the listed actors: with none dropped from the list there is nothing to purge.
        if (!dropped) {
            return;
        }
        kTempCacheInt.clear();
        for (const auto& [id, ref] : kMyUsingObjectDic) {
            T* k = Live(ref);
            if (!k || k->NeedRemoveFromManager()) {
                kTempCacheInt.push_back(id);
            }
        }
        for (int id : kTempCacheInt) {
            kMyUsingObjectDic.erase(id);
        }
    }

    // The actor, unless it has gone or is to go at the end of this frame.
    static T* Live(const engine::Ref<T>& ref) {
        T* k = ref.Get();
        return k && !k->gameObject()->IsDestroyQueued() ? k : nullptr;
    }
};
