/*
 * Fills one queue of inactive clones per template, hands them out by template name and takes them
 * back through a callback. Names lead to templates, and template ids lead to queues and clone
 * counters, so a returning clone needs only the id it was given at creation. parked_ mirrors the
 * ids in the queues, and code that adds or removes a queued clone must update both. Initialisation
 * has to succeed before pops and returns work; ClearPool ends that state.
 */
#include "core/foundation/pools/SimpleGameObjPool.h"

#include "core/data/PublicConst.h"
#include "core/foundation/pools/BaseObject.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <string>

namespace {

// Destroyed, or to be destroyed at the end of this frame: no longer the pool's.
bool IsGone(const engine::GameObject* obj) {
    return !obj || obj->IsDestroyQueued();
}

}  // namespace

ObjPoolUnitBridge::ReturnBackAction SimpleGameObjPool::ReturnAction() {
    // A handle, not `this`: a clone may outlive its pool.
    return [pool = engine::Ref<SimpleGameObjPool>(this)](engine::GameObject* obj, int iSrc) {
        if (SimpleGameObjPool* p = pool.Get()) {
            p->OnReturnCallBack(obj, iSrc);
        }
    };
}

// Arguments are checked before any state changes, so a rejected call leaves the pool as it was.
bool SimpleGameObjPool::InitSimpleGameObjPool(
    const std::vector<engine::Ref<engine::GameObject>>* kSrcSeffectList, int iCap,
    engine::Transform* kObjParent, const std::string& kTitle, int iSafeCap) {
    if (QuitAlready) {
        return false;
    }
    if (InitedPool) {
        engine::Log::Error("重复 INIT:" + Name());
        return false;
    }
    if (!kSrcSeffectList) {
        engine::Log::Error(kTitle + " 对象池初始化失败~1");
        return false;
    }
    if (kSrcSeffectList->empty()) {
        engine::Log::Error(kTitle + " 对象池初始化失败~2");
        return false;
    }
    if (iCap <= 0) {
        engine::Log::Error(kTitle + "对象池初始化失败~3");
        return false;
    }
    // Batch sizes must be indexed before the first clone is made, because _getCapBySrcName looks
    // them up there.
    OnInitSrcPointedResourceParemeters();
    iCapDlt = iCap;
    strTitle = kTitle;
    CacheObjParent = kObjParent;
    kSrcSeffectDic.emplace();
    kPoolEffects.clear();
    kPoolEffectsNums.clear();
    parked_.clear();
    for (std::size_t i = 0; i < kSrcSeffectList->size(); ++i) {
        engine::GameObject* src = (*kSrcSeffectList)[i].Get();
        if (!src) {
            engine::Log::Error(Name() + "对象池在初始化对象内容的时候，存在空的目的对象 INDEX：" +
                               std::to_string(i) + "节点Title:::" + kTitle);
            continue;
        }
        kSrcSeffectDic->try_emplace(src->Name(), src);
        const int id = src->GetInstanceID();
        kPoolEffectsNums.try_emplace(id, 0);
        // A template listed twice keeps its one queue and gets a single first batch.
        if (kPoolEffects.contains(id)) {
            continue;
        }
        CloneQueue& q = kPoolEffects[id];
        if (!DoCloneWrap(&q, 0, src->Name(), src)) {
            engine::Log::Error(Name() + "￥#%……InitSimpleGameObjPool 失败:" + src->Name());
            return false;
        }
    }
    // Set only after every listed template was handled, so a failed start leaves pops and returns
    // refused.
    InitedPool = true;
    // The threshold stays at 1 or more, so an empty queue is refilled on a pop.
    SafeCap = iSafeCap > 0 ? iSafeCap : 2;
    return true;
}

// Rebuilds the lookup from the raw list. Records with an empty name or a batch below 1 are left
// out and the first record of a name wins, so a record found here has a positive batch size.
void SimpleGameObjPool::OnInitSrcPointedResourceParemeters() {
    kDicSrcPointedResourceParemeters.clear();
    for (const cPoolObjectParemeters& p : kSrcPointedResourceParemeters) {
        if (p.kNameSrc.empty()) {
            engine::Log::Error("OnInitSrcPointedResourceParemeters 存在空:" + strTitle);
            continue;
        }
        if (p.iNumAddBy <= 0) {
            engine::Log::Error("OnInitSrcPointedResourceParemeters 数量错误:" + strTitle + "  " + p.kNameSrc);
            continue;
        }
        if (!kDicSrcPointedResourceParemeters.try_emplace(p.kNameSrc, p).second) {
            engine::Log::Error(std::string("OnInitSrcPointedResourceParemeters 存在重复:") +
                               std::string(cPoolObjectParemeters::kRecordName));
        }
    }
}

// A template with a valid record of 5 grows by 5 at a time, and one without a record by iCapDlt.
// The 0 for an empty name makes DoCloneWrap fail.
int SimpleGameObjPool::_getCapBySrcName(const std::string& kName) const {
    if (kName.empty()) {
        engine::Log::Error(Name() + "_getCapBySrcName 名字空");
        return 0;
    }
    if (const cPoolObjectParemeters* p = GetSrcPointedResourceParemeters(kName)) {
        return p->iNumAddBy;
    }
    return iCapDlt;
}

// Adds one batch to the queue, numbering clones from iStartNameIndex. With a start of 12 and a
// batch of 12, the names end in -12 to -23 and the counter moves to 24.
bool SimpleGameObjPool::DoCloneWrap(CloneQueue* kQIn, int iStartNameIndex, const std::string& kSrcName,
                                    engine::GameObject* kSrcGB) {
    if (kSrcName.empty()) {
        engine::Log::Error(Name() + "DoCloneWrap 3" + kSrcName);
        return false;
    }
    if (!kSrcGB) {
        engine::Log::Error(Name() + "DoCloneWrap 1" + kSrcName);
        return false;
    }
    if (!kQIn) {
        engine::Log::Error(Name() + "DoCloneWrap 2" + kSrcName);
        return false;
    }
    const int n = _getCapBySrcName(kSrcName);
    if (n <= 0) {
        engine::Log::Error(Name() + "DoCloneWrap 4" + kSrcName);
        return false;
    }
    const int id = kSrcGB->GetInstanceID();
    for (int i = 0; i < n; ++i) {
        if (engine::GameObject* clone = _doClone(kSrcGB, kQIn, iStartNameIndex + i)) {
            OnCloneSingleObj2Do(clone);
        }
    }
    // The counter moves by the whole batch even when a single clone failed, so the next batch does
    // not reuse its numbers.
    kPoolEffectsNums[id] += n;
    return true;
}

engine::GameObject* SimpleGameObjPool::_doClone(engine::GameObject* kSrc, CloneQueue* kCacheQueue,
                                                int iNameStartIndex) {
    if (!kSrc || !kCacheQueue) {
        return nullptr;
    }
    // Deactivated before its hooks could run: a parked clone is created when it is first shown.
    engine::Engine::DeferActivation defer;
    engine::GameObject* clone = engine::Instantiate(kSrc, CacheObjParent.Get(), false);
    if (!clone) {
        engine::Log::Error(Name() + "对象池克隆模板失败:" + kSrc->Name());
        return nullptr;
    }
    clone->SetName(kSrc->Name() + "-" + std::to_string(iNameStartIndex));
    clone->SetActive(false);
    // This step must come before the bridge lookup, since the component it adds may itself be the
    // ObjPoolUnitBridge.
    if (UseDynamicalTypeT && DstDynamicalT) {
        DstDynamicalT(clone);
    }
    auto* bridge = clone->GetComponent<ObjPoolUnitBridge>();
    if (!bridge) {
        engine::Log::Error(Name() + "ObjPoolUnitBridge 为空~！");
        return nullptr;
    }
    // The clone carries its template's id from here on; OnReturnCallBack uses that id to find the
    // queue.
    bridge->OnFirstCreateByPoolNeed2Do(ReturnAction(), kSrc->GetInstanceID());
    kCacheQueue->emplace_back(clone);
    parked_.insert(clone->GetInstanceID());
    ++EnqueTotal;
    return clone;
}

void SimpleGameObjPool::OnCloneSingleObj2Do(engine::GameObject* objIn) {
    (void)objIn;
}

// From now on initialising, popping and returning leave at once.
void SimpleGameObjPool::OnApplicationQuit() {
    QuitAlready = true;
}

void SimpleGameObjPool::DropGoneClones(CloneQueue& q) {
    std::erase_if(q, [this](const engine::Ref<engine::GameObject>& ref) {
        if (!IsGone(ref.Get())) {
            return false;
        }
        // The reference still gives the id after its object has gone, which keeps parked_ in step
        // with the queue.
        parked_.erase(ref.Id());
        return true;
    });
}

bool SimpleGameObjPool::_reAllocateCache(const std::string& kName) {
    engine::GameObject* tmpl = FindPrefabSrcByName(kName);
    if (!tmpl) {
        engine::Log::Error("_reAllocateCache 没有找到指定的原始对象模板：" + kName);
        return false;
    }
    const int id = tmpl->GetInstanceID();
    auto q = kPoolEffects.find(id);
    if (q == kPoolEffects.end()) {
        engine::Log::Error("_reAllocateCache ERROR:" + std::to_string(id));
        return false;
    }
    // Numbering goes on from the template's counter, so a refill does not repeat names from
    // earlier batches.
    return DoCloneWrap(&q->second, kPoolEffectsNums[id], kName, tmpl);
}

// Hands out the clone that has been parked longest. The caller gets it inactive and has to place
// and activate it.
engine::GameObject* SimpleGameObjPool::PopCacheGameObjByStrKey(const std::string& kKey) {
    if (QuitAlready) {
        return nullptr;
    }
    if (!InitedPool) {
        engine::Log::Error(Name() + "PopCacheGameObjByStrKey 对象池未初始化:" + Name());
        return nullptr;
    }
    if (kKey.empty()) {
        return nullptr;
    }
    auto src = kSrcSeffectDic->find(kKey);
    if (src == kSrcSeffectDic->end()) {
        engine::Log::Error("未找到特效" + kKey);
        return nullptr;
    }
    // The identity the queue was made under, even if the template itself has gone since.
    auto q = kPoolEffects.find(src->second.Id());
    if (q == kPoolEffects.end()) {
        return nullptr;
    }
    CloneQueue& queue = q->second;
    // Gone clones must leave before the count, or they would hold off a refill and could turn up
    // at the front.
    DropGoneClones(queue);
    // With a threshold of 4, 3 parked clones and a batch of 12, the queue grows to 15 and this pop
    // leaves 14. A failed refill is only logged, because the clones still parked can be served.
    if (static_cast<int>(queue.size()) < SafeCap && !_reAllocateCache(kKey)) {
        engine::Log::Error(Name() + "￥#%……_reAllocateCache 失败:" + kKey);
    }
    if (queue.empty()) {
        return nullptr;
    }
    engine::GameObject* obj = queue.front().Get();
    // Without this the clone's later return would look like a second one and be ignored.
    parked_.erase(queue.front().Id());
    queue.pop_front();
    return obj;
}

// Puts a used clone at the back of its template's queue. Clones that are gone, or whose template
// id has no queue, are ignored without a message.
void SimpleGameObjPool::OnReturnCallBack(engine::GameObject* kCloneObjUsedOff, int iHashCodeSrc) {
    if (QuitAlready) {
        return;
    }
    if (!InitedPool) {
        engine::Log::Error(Name() + "OnReturnCallBack 对象池未初始化:" + Name());
        return;
    }
    if (IsGone(kCloneObjUsedOff)) {
        return;
    }
    auto q = kPoolEffects.find(iHashCodeSrc);
    if (q == kPoolEffects.end()) {
        return;
    }
    // A second return of a parked clone would let two takers share it.
    if (!parked_.insert(kCloneObjUsedOff->GetInstanceID()).second) {
        return;
    }
    kCloneObjUsedOff->transform()->SetParent(CacheObjParent.Get());
    kCloneObjUsedOff->SetActive(false);
    q->second.emplace_back(kCloneObjUsedOff);
    ++ReturnTotal;
}

// Gives null before initialisation, for an unknown name, and when the template itself has been
// destroyed.
engine::GameObject* SimpleGameObjPool::FindPrefabSrcByName(const std::string& kNameIn) const {
    if (!kSrcSeffectDic) {
        return nullptr;
    }
    auto it = kSrcSeffectDic->find(kNameIn);
    return it == kSrcSeffectDic->end() ? nullptr : it->second.Get();
}

engine::Vec3 SimpleGameObjPool::FindPrefabSrcLocalScall(const std::string& kNameIn) const {
    const engine::GameObject* src = FindPrefabSrcByName(kNameIn);
    return src ? src->transform()->LocalScale() : engine::Vec3(0.0f);
}

const cPoolObjectParemeters* SimpleGameObjPool::GetSrcPointedResourceParemeters(
    const std::string& kName) const {
    auto it = kDicSrcPointedResourceParemeters.find(kName);
    return it == kDicSrcPointedResourceParemeters.end() ? nullptr : &it->second;
}

// Adds a batch however many clones are already parked. A bad name is logged and the rest still get
// theirs; a name given twice gets two batches.
void SimpleGameObjPool::ReAllocateCachePointedObjects(const std::vector<std::string>* kPointed) {
    engine::Log::Warning("ReAllocateCachePointedObjects:" + strTitle);
    if (!InitedPool) {
        engine::Log::Error(Name() + "ReAllocateCachePointedObjects #$%^&*");
        return;
    }
    if (!kPointed) {
        engine::Log::Error(Name() + "ReAllocateCachePointedObjects 2#$%^&*");
        return;
    }
    if (kPointed->empty()) {
        engine::Log::Error(Name() + "ReAllocateCachePointedObjects 3#$%^&*");
        return;
    }
    for (const std::string& name : *kPointed) {
        if (name.empty()) {
            engine::Log::Error("ReAllocateCachePointedObjects 出现错误……&*");
            continue;
        }
        if (!_reAllocateCache(name)) {
            engine::Log::Error("ReAllocateCachePointedObjects 出现错误…$%^&&*");
        }
    }
}

// Reaches only clones waiting in the queue; those handed out are not in it and live on.
void SimpleGameObjPool::DestroyParked(CloneQueue& q) {
    for (const engine::Ref<engine::GameObject>& ref : q) {
        parked_.erase(ref.Id());
        if (engine::GameObject* obj = ref.Get()) {
            engine::Destroy(obj);
        }
    }
    q.clear();
}

void SimpleGameObjPool::ClearAllPoolObjects() {
    if (!InitedPool) {
        return;
    }
    engine::Log::Warning(Name() + "开始清除池中的缓存对象(模板对象不会被清除):" + strTitle);
    for (auto& [id, q] : kPoolEffects) {
        auto num = kPoolEffectsNums.find(id);
        if (num == kPoolEffectsNums.end()) {
            engine::Log::Error("ClearAllPoolObjects 中出现异常4324~");
            return;
        }
        DestroyParked(q);
        // The queue and its counter stay in their maps, empty and at 0, because refills and
        // returns look them up by template id. Clones still in use can therefore come back later.
        num->second = 0;
    }
    engine::Log::Warning(Name() + "完成对清除池中的缓存对象(模板对象不会被清除):" + strTitle);
}

// A missing or empty list is turned away before anything is destroyed. Templates not named stay
// empty until their next pop refills them.
void SimpleGameObjPool::ClearExistPoolObjectsAndReallocateObjects(const std::vector<std::string>* kPointed) {
    if (!kPointed) {
        engine::Log::Error("ClearExistPoolObjectsAndReallocateObjects %^&");
        return;
    }
    if (kPointed->empty()) {
        engine::Log::Error("ClearExistPoolObjectsAndReallocateObjects @#$%^&%^&");
        return;
    }
    ClearAllPoolObjects();
    ReAllocateCachePointedObjects(kPointed);
}

void SimpleGameObjPool::ClearExistPoolObjectsAndReallocateObjects(
    const std::vector<cPoolObjectParemeters>* kPointed) {
    if (!kPointed || kPointed->empty()) {
        return;
    }
    // The new records must be in place before the refill, which reads its batch sizes from them. A
    // named record with a batch of 0 is dropped by the validation, so that template grows by
    // iCapDlt.
    ResetSrcPointedResourceParemeters(*kPointed);
    std::vector<std::string> names;
    for (const cPoolObjectParemeters& p : *kPointed) {
        if (!p.kNameSrc.empty()) {
            names.push_back(p.kNameSrc);
        }
    }
    // If no record had a name, this call stops at the empty list and the parked clones survive,
    // though the records have already been replaced.
    ClearExistPoolObjectsAndReallocateObjects(&names);
}

void SimpleGameObjPool::ResetSrcPointedResourceParemeters(const std::vector<cPoolObjectParemeters>& kNewIn) {
    engine::Log::Warning("ResetSrcPointedResourceParemeters 重置~！");
    kSrcPointedResourceParemeters = kNewIn;
    OnInitSrcPointedResourceParemeters();
}

// Destroys the parked clones and forgets templates, queues and counters. A clone still in use is
// not destroyed, and its later return is refused because InitedPool is false.
void SimpleGameObjPool::ClearPool() {
    engine::Log::Warning(Name() + "开始反初始化对象池:" + strTitle);
    if (Cleared) {
        engine::Log::Error(Name() + "重复调用 ClearPool");
        return;
    }
    if (!kSrcSeffectDic) {
        engine::Log::Error(Name() + "ClearPool kSrcSeffectDic == null" + strTitle);
        return;
    }
    kSrcSeffectDic->clear();
    for (auto& [id, q] : kPoolEffects) {
        // The queues must be emptied here before the map is cleared, since dropping a reference
        // does not go through engine::Destroy.
        DestroyParked(q);
    }
    kPoolEffects.clear();
    kPoolEffectsNums.clear();
    parked_.clear();
    CacheObjParent.Reset();
    InitedPool = false;
    EnqueTotal = 0;
    ReturnTotal = 0;
    Cleared = true;
}

bool SimpleGameObjPool::CreatePoolTransform(const std::string& kMyPoolSectionName,
                                            engine::Ref<engine::Transform>& kMyPoolFather,
                                            engine::Ref<engine::Transform>& kMyPoolSection) {
    // Both results are emptied first, so a caller sees no old node after a failure.
    kMyPoolFather.Reset();
    kMyPoolSection.Reset();
    if (kMyPoolSectionName.empty()) {
        return false;
    }
    engine::GameObject* app = engine::GameObject::FindWithTag(PublicConst::cStrTag_AppSection);
    if (!app) {
        return false;
    }
    // Existing nodes are reused, so pools share one father node, and pools with the same section
    // name share that section too.
    engine::Transform* father = app->transform()->Find(PublicConst::cStrPoolObjectFatherSectionName);
    if (!father) {
        father = engine::GameObject::Create(PublicConst::cStrPoolObjectFatherSectionName, app->transform())
                     ->transform();
        // Only a newly made father is moved; one that already exists keeps its place.
        father->SetPosition(BaseObject::skInvalidPostion);
    }
    engine::Transform* section = father->Find(kMyPoolSectionName);
    if (!section) {
        section = engine::GameObject::Create(kMyPoolSectionName, father)->transform();
    }
    kMyPoolFather = father;
    kMyPoolSection = section;
    return true;
}
