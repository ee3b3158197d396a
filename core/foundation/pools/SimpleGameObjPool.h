// Keeps, per template, a queue of inactive clones parked under one node; hands a clone out by the
// template's name, refills a queue by a batch before it runs dry, and takes clones back through the
// return callback every clone's ObjPoolUnitBridge holds. The pool only grows.
//
// A clone that someone else destroys leaves the pool's books: it is skipped when it comes up and never
// handed out or queued again.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "core/foundation/pools/ObjPoolUnitBridge.h"
#include "core/foundation/pools/cPoolObjectParemeters.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class SimpleGameObjPool : public EventIDDestroierAndRecorder {
public:
    using CloneQueue = std::deque<engine::Ref<engine::GameObject>>;

    // Template name -> template; the first template of a name wins. Absent until initialisation.
    std::optional<std::map<std::string, engine::Ref<engine::GameObject>>> kSrcSeffectDic;
    std::map<int, CloneQueue> kPoolEffects;         // template identity -> parked clones, oldest first
    std::map<int, int> kPoolEffectsNums;            // template identity -> clones made; the next number
    int iCapDlt = 20;                               // batch size of templates without their own record
    std::string strTitle;                           // the pool's title in messages
    engine::Ref<engine::Transform> CacheObjParent;  // where parked clones live
    bool InitedPool = false;
    int ReturnTotal = 0;             // clones taken back
    int SafeCap = 4;                 // a pop refills first below this many parked clones
    int EnqueTotal = 0;              // clones created and queued
    bool UseDynamicalTypeT = false;  // every clone gets DstDynamicalT's component
    std::function<void(engine::GameObject*)> DstDynamicalT;  // adds that component if it is missing
    bool Cleared = false;                                    // ClearPool has run
    bool QuitAlready = false;  // the application quits: every request is ignored
    std::vector<cPoolObjectParemeters> kSrcPointedResourceParemeters;  // per-template batch sizes
    std::map<std::string, cPoolObjectParemeters> kDicSrcPointedResourceParemeters;  // validated form

    SB_COMPONENT(SimpleGameObjPool, kSrcPointedResourceParemeters)

    bool InitSimpleGameObjPool(const std::vector<engine::Ref<engine::GameObject>>* kSrcSeffectList, int iCap,
                               engine::Transform* kObjParent, const std::string& kTitle, int iSafeCap);
    // A parked clone of the named template, still inactive and under the pool node; none on failure.
    engine::GameObject* PopCacheGameObjByStrKey(const std::string& kKey);
    // The return callback every clone gets.
    void OnReturnCallBack(engine::GameObject* kCloneObjUsedOff, int iHashCodeSrc);

    engine::GameObject* FindPrefabSrcByName(const std::string& kNameIn) const;
    // The template's local scale; zero when there is no such template.
    engine::Vec3 FindPrefabSrcLocalScall(const std::string& kNameIn) const;
    const cPoolObjectParemeters* GetSrcPointedResourceParemeters(const std::string& kName) const;

    // One more batch for each named template.
    void ReAllocateCachePointedObjects(const std::vector<std::string>* kPointed);
    // Destroys every parked clone (templates stay) and numbers new clones from 0 again.
    void ClearAllPoolObjects();
    void ClearExistPoolObjectsAndReallocateObjects(const std::vector<std::string>* kPointed);
    void ClearExistPoolObjectsAndReallocateObjects(const std::vector<cPoolObjectParemeters>* kPointed);
    void ResetSrcPointedResourceParemeters(const std::vector<cPoolObjectParemeters>& kNewIn);
    // Tears the pool down.
    void ClearPool();

    // Finds or makes "ObjectPoolsSection" under the object tagged "AppSection", and the pool's node in it.
    static bool CreatePoolTransform(const std::string& kMyPoolSectionName,
                                    engine::Ref<engine::Transform>& kMyPoolFather,
                                    engine::Ref<engine::Transform>& kMyPoolSection);

protected:
    // After each successful clone.
    virtual void OnCloneSingleObj2Do(engine::GameObject* objIn);
    virtual engine::GameObject* _doClone(engine::GameObject* kSrc, CloneQueue* kCacheQueue,
                                         int iNameStartIndex);
    void OnApplicationQuit() override;

private:
    void OnInitSrcPointedResourceParemeters();
    int _getCapBySrcName(const std::string& kName) const;
    bool DoCloneWrap(CloneQueue* kQIn, int iStartNameIndex, const std::string& kSrcName,
                     engine::GameObject* kSrcGB);
    bool _reAllocateCache(const std::string& kName);
    // Drops clones that have been destroyed behind the pool's back.
    void DropGoneClones(CloneQueue& q);
    void DestroyParked(CloneQueue& q);
    ObjPoolUnitBridge::ReturnBackAction ReturnAction();

    std::unordered_set<engine::InstanceId> parked_;  // clones in a queue: one can be queued only once
};
