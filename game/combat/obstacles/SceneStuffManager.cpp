/*
 * Runs the level's obstacles: spawns them from named prefabs, ticks them, answers range searches
 * and passes on bullet hits, slashes, bombs and the kill-all event. Spawned obstacles go into the
 * base's in-use list, which the searches walk. Each frame the list of valid enemies and the
 * character is rebuilt first, then the base update runs, then obstacles left behind are culled.
 * The searches that return a list share one buffer, so a caller must be done with a result before
 * the next such search.
 */
#include "game/combat/obstacles/SceneStuffManager.h"

#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/data/LevelRecords.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineProgress.h"
#include "core/foundation/audio/SoundEffectsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/EffectsManager.h"
#include "game/enemies/EnemiesManager.h"
#include "game/player/RoleBodyShellMain.h"

#include <limits>

// Both this and OnDestroy clear the pointer, and only while it still names this manager, so a
// successor is left alone.
SceneStuffManager::~SceneStuffManager() {
    if (skInstance == this) {
        skInstance = nullptr;
    }
}

// Gives null unless both static pointers name the same manager.
SceneStuffManager* SceneStuffManager::MyInstance() {
    return skInstance && kInstance == skInstance ? skInstance : nullptr;
}

// ---- Lifecycle -------------------------------------------------------------------------------------------

void SceneStuffManager::Awake() {
    using namespace EventDefine;
    ObjectManagerBase<SceneStuffObjBase>::Awake();
    skInstance = this;
    AddRegeistID<E_BeforeCallLoadGameLevel>([this](E_BeforeCallLoadGameLevel) { RemoveAll(true); });
    AddRegeistID<E_BulletHitTarget>([this](const E_BulletHitTarget& e) { OnBulletHitTarget(e); });
    AddRegeistID<E_StuffObjBeAttackedByMainSlashAttack>(
        [this](const E_StuffObjBeAttackedByMainSlashAttack& e) { OnAttackedBySlash(e); });
    AddRegeistID<E_KillAllStuff>([this](E_KillAllStuff) { OnKillAllStuff(); });
    AddRegeistID<E_AnnounceTargetsBeBombed>(
        [this](const E_AnnounceTargetsBeBombed& e) { OnAnnounceTargetsBeBombed(e); });
    AddRegeistID<E_GameFinishDisplayEvent>([this](E_GameFinishDisplayEvent) { ClearAllUsing(); });
    // Prefab names are indexed here once; prefabs listed later stay unknown to
    // GetSceneStuffNameById until this runs again.
    OnInitSceneStuffNames();
}

void SceneStuffManager::OnDestroy() {
    ObjectManagerBase<SceneStuffObjBase>::OnDestroy();
    kForColliderObjSrc.clear();
    kMySceneStuffObjCacheTemp.clear();
    kLoopForDeleteTempCache.clear();
    if (skInstance == this) {
        skInstance = nullptr;
    }
}

void SceneStuffManager::OnInitSceneStuffNames() {
    sceneStuffNameDic.clear();
    if (kSrcGameObjects.empty()) {
        engine::Log::Error("杂物ID，名称初始化失败");
        return;
    }
    for (const engine::Ref<engine::GameObject>& ref : kSrcGameObjects) {
        const engine::GameObject* src = ref.Get();
        const SceneStuffObjBase* stuff = src ? src->GetComponent<SceneStuffObjBase>() : nullptr;
        if (!stuff) {
            continue;
        }
        // The first prefab with an id keeps it: if two carry 7, lookups give the earlier name and
        // the later one only causes the warning.
        if (!sceneStuffNameDic.emplace(stuff->iStuffIniID, src->Name()).second) {
            engine::Log::Warning("ID重复：" + std::to_string(stuff->iStuffIniID));
        }
    }
}

// The pointer leads into the table itself, so it holds only until the table is rebuilt or the
// manager goes. An unknown id gives null.
const std::string* SceneStuffManager::GetSceneStuffNameById(int _iId) const {
    auto it = sceneStuffNameDic.find(_iId);
    return it == sceneStuffNameDic.end() ? nullptr : &it->second;
}

// Adds the callbacks to what the base clones, so pooled obstacles need no wiring at spawn. A clone
// without the obstacle component is logged and still returned, unwired; GenerateSceneStuffObj
// turns such an object away.
engine::GameObject* SceneStuffManager::_doClone(engine::GameObject* kSrc, CloneQueue* kCacheQueue,
                                                int iNameStartIndex) {
    engine::GameObject* clone = ObjectManagerBase<SceneStuffObjBase>::_doClone(kSrc, kCacheQueue, iNameStartIndex);
    if (!clone) {
        return nullptr;
    }
    SceneStuffObjBase* stuff = clone->GetComponent<SceneStuffObjBase>();
    if (!stuff) {
        engine::Log::Error("SceneStuffManager _doClone error 1" + clone->Name());
        return clone;
    }
    WireStuff(*stuff);
    return clone;
}

void SceneStuffManager::WireStuff(SceneStuffObjBase& _kStuff) {
    _kStuff.ActionPlayEffect = [](const std::string& _kName, const engine::Vec3& _vPos) {
        EffectsManager::CreateEffectFor_SceneStuffDeath(_kName, _vPos);
    };
    _kStuff.ActionPlaySoundEffect = &SoundEffectsManager::PlaySoundEffect_NamePos;
    // Bound to this manager: a clone that outlives it asks nobody.
    _kStuff.pFunGetAllRole = [manager = engine::Ref<SceneStuffManager>(this)]() -> const RoleList& {
        // Static because the lambda returns a reference: the empty list has to outlive the call.
        static const RoleList kNone;
        const SceneStuffManager* m = manager.Get();
        return m ? m->GetAllEnemyAndMainRole() : kNone;
    };
}

// ---- Spawn ----------------------------------------------------------------------------------------------

SceneStuffObjBase* SceneStuffManager::GenerateSceneStuffObj(const std::string& _kPrefabName,
                                                            const engine::Vec3& _vPos,
                                                            const ObstacleGrowthUint* _kGrowth,
                                                            float _fLifeTimeLen) {
    // Combat obstacles are refused in the lobby. With no scene manager the test is passed over and
    // the spawn goes ahead.
    if (GameSceneManager::kInstance && GameSceneManager::kInstance->CurrentInLobbyScene()) {
        engine::Log::Error("可以在大厅内创建战斗场景杂物么？？");
        return nullptr;
    }
    if (_kPrefabName.empty()) {
        engine::Log::Error("GenerateSceneStuffObj $%^&*()_");
        return nullptr;
    }
    engine::GameObject* obj = CreateGameObjectByPrefabName(_kPrefabName);
    if (!obj) {
        engine::Log::Error("GenerateSceneStuffObj $%^&*()_:" + _kPrefabName);
        return nullptr;
    }
    SceneStuffObjBase* stuff = obj->GetComponent<SceneStuffObjBase>();
    if (!stuff) {
        engine::Log::Error("GenerateSceneStuffObj $%^&*()_:23" + _kPrefabName);
        engine::Destroy(obj);
        return nullptr;
    }
    // Pooled clones were wired when the pool made them; a plain copy is wired here.
    if (!bUsePoolObject) {
        WireStuff(*stuff);
    }
    // Growth goes in ahead of the activation, because that already starts the first move step.
    if (_kGrowth) {
        stuff->OnInitOnBorn(*_kGrowth);
    }
    obj->SetActive(true);
    stuff->MyBasePostion(_vPos);
    // The first move step was started during the activation; a wall step measures from here.
    stuff->RestartMoveAfterPlaced();
    // Zero or less leaves the obstacle's own lifetime as it is.
    if (_fLifeTimeLen > 0.0f) {
        stuff->LifeTimeLeft(_fLifeTimeLen);
    }
    // Listed last, once placed and set up, so that searches do not meet it half ready.
    AddUsingObject(stuff);
    return stuff;
}

// Changes the parent only after the base has accepted the obstacle; a refused one is left
// untouched. With no section the obstacle is still listed and keeps the parent it had.
bool SceneStuffManager::AddUsingObject(SceneStuffObjBase* k) {
    if (!ObjectManagerBase<SceneStuffObjBase>::AddUsingObject(k)) {
        return false;
    }
    if (engine::Transform* section = kSceneStuffGBFatherSection.Get()) {
        k->transform()->SetParent(section);
    }
    return true;
}

// ---- Per frame ------------------------------------------------------------------------------------------

void SceneStuffManager::Update() {
    // One scaled step serves the whole frame: it is stored in AddjustedTimeDlt and also runs the
    // cull timer. Without a ClientApp the stored value stays as it was.
    const float step = ClientApp::TimeDltByTimeScall();
    if (ClientApp::kInstance) {
        AddjustedTimeDlt = step;
    }
    // Has to come before the base update, so that obstacles ticked there work with this frame's
    // roles and not with last frame's.
    RebuildRoles();
    ObjectManagerBase<SceneStuffObjBase>::Update();
    OnLoopCullBehind(step);
}

// Starts from an empty list each time: enemies valid for update first, the character last if there
// is one. With neither, the list stays empty rather than stale.
void SceneStuffManager::RebuildRoles() {
    kForColliderObjSrc.clear();
    if (EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance()) {
        for (const engine::Ref<EnemyRoleBase>& ref : enemies->kMyUsingObject) {
            if (EnemyRoleBase* enemy = ref.Get(); enemy && enemy->ValidInUpdate()) {
                kForColliderObjSrc.emplace_back(enemy);
            }
        }
    }
    if (RoleBodyShellMain* hero = RoleBodyShellMain::Current()) {
        kForColliderObjSrc.emplace_back(hero);
    }
}

void SceneStuffManager::OnLoopCullBehind(float _fTimeDlt) {
    // Counts down and fires at zero or below. The timer is then set to the full pause, not topped
    // up, so overshoot is dropped: 0.01 left and a step of 0.03 give -0.02, and the next wait is
    // still one whole pause.
    fCheckForDeleteTimer -= _fTimeDlt;
    if (fCheckForDeleteTimer > 0.0f) {
        return;
    }
    // Reset before the character test, so a check that finds no character also waits out a full
    // pause before the next try.
    fCheckForDeleteTimer = cfCheckForDeletePause;
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    if (!hero) {
        return;
    }
    const engine::Vec3 at = hero->MyLogicPostion();
    kLoopForDeleteTempCache.clear();
    for (const engine::Ref<SceneStuffObjBase>& ref : kMyUsingObject) {
        SceneStuffObjBase* stuff = Searchable(ref);
        // Dead obstacles are passed over so that they are not killed a second time. The obstacle
        // itself judges whether it is far enough from the character.
        if (stuff && !stuff->Dead() && stuff->IfCheckDistance2DestroySelf(at)) {
            kLoopForDeleteTempCache.push_back(ref);
        }
    }
    // Collected first: a death's listeners may list new obstacles meanwhile.
    for (const engine::Ref<SceneStuffObjBase>& ref : kLoopForDeleteTempCache) {
        // Resolved again, because an earlier death in this loop may have taken this one with it.
        if (SceneStuffObjBase* stuff = ref.Get()) {
            stuff->KillMySelf(false);
        }
    }
    kLoopForDeleteTempCache.clear();
}

// ---- Queries --------------------------------------------------------------------------------------------

SceneStuffObjBase* SceneStuffManager::Searchable(const engine::Ref<SceneStuffObjBase>& _kRef) {
    // Stricter than Live, as the obstacle must also be valid for update. The searches and the cull
    // go through here, while the slash, bomb and kill-all handlers use Live alone and so can reach
    // obstacles the searches leave out.
    SceneStuffObjBase* stuff = Live(_kRef);
    return stuff && stuff->ValidInUpdate() ? stuff : nullptr;
}

bool SceneStuffManager::ExistAliveStuff() const {
    for (const engine::Ref<SceneStuffObjBase>& ref : kMyUsingObject) {
        // Health counts as well as validity: an obstacle still listed at 0 health does not make
        // the answer true.
        if (const SceneStuffObjBase* stuff = Searchable(ref); stuff && stuff->CurrentHP() > 0.0f) {
            return true;
        }
    }
    return false;
}

bool SceneStuffManager::InRange(const SceneStuffObjBase& _kStuff, const engine::Vec3& _vStart, float _fMax,
                                float _fMin) {
    // Obstacles that attacks cannot destroy are no targets, whatever their distance.
    if (!_kStuff.bCouldBeDestroiedByAttack) {
        return false;
    }
    const float d = glm::length(_kStuff.MyBasePostion() - _vStart);
    // Both ends count as inside, and a negative maximum means no upper limit. For 2 to 5, a
    // distance of 5 passes and 1.9 fails; with a maximum of -1 and the same minimum, 40 passes.
    // Height is part of the distance.
    return (_fMax < 0.0f || d <= _fMax) && d >= _fMin;
}

// Fills the shared buffer in list order, so a limited search gives the first matches listed, which
// need not be the nearest.
const SceneStuffManager::StuffList& SceneStuffManager::FillInRange(const engine::Vec3& _vStart, float _fMax,
                                                                   float _fMin, std::size_t _iLimit) {
    kMySceneStuffObjCacheTemp.clear();
    for (const engine::Ref<SceneStuffObjBase>& ref : kMyUsingObject) {
        const SceneStuffObjBase* stuff = Searchable(ref);
        if (!stuff || !InRange(*stuff, _vStart, _fMax, _fMin)) {
            continue;
        }
        kMySceneStuffObjCacheTemp.push_back(ref);
        // Tested after the push, so one match gets in even under a limit of 0.
        if (kMySceneStuffObjCacheTemp.size() >= _iLimit) {
            break;
        }
    }
    return kMySceneStuffObjCacheTemp;
}

const SceneStuffManager::StuffList& SceneStuffManager::FindInRangeSceneStuffTargets(const engine::Vec3& _vStart,
                                                                                    float _fDistanceLimitMax,
                                                                                    int _iNumberLimit,
                                                                                    float _fDistanceLimitMin,
                                                                                    bool /*_bNotUsed*/) {
    // A limit of 0 or less stops after the first match, as a limit of 1 does.
    const std::size_t limit = _iNumberLimit < 1 ? 1u : static_cast<std::size_t>(_iNumberLimit);
    return FillInRange(_vStart, _fDistanceLimitMax, _fDistanceLimitMin, limit);
}

const SceneStuffManager::StuffList& SceneStuffManager::FindAllInRangeSceneStuffTargets(
    const engine::Vec3& _vStart, float _fDistanceLimitMax, float _fDistanceLimitMin) {
    // The largest size stands for no limit, so the whole list is walked.
    return FillInRange(_vStart, _fDistanceLimitMax, _fDistanceLimitMin, std::numeric_limits<std::size_t>::max());
}

SceneStuffObjBase* SceneStuffManager::FindSingleRangeSceneStuffTarget(const engine::Vec3& _vStart,
                                                                      float _fDistanceLimitMax,
                                                                      float _fDistanceLimitMin,
                                                                      bool /*_bNotUsed*/) const {
    // The first match listed wins, near or far. The shared buffer is left alone, so this can be
    // called while a list result is still in use.
    for (const engine::Ref<SceneStuffObjBase>& ref : kMyUsingObject) {
        if (SceneStuffObjBase* stuff = Searchable(ref);
            stuff && InRange(*stuff, _vStart, _fDistanceLimitMax, _fDistanceLimitMin)) {
            return stuff;
        }
    }
    return nullptr;
}

const SceneStuffManager::StuffList& SceneStuffManager::FindAllZRangedSceneStuffTargets(const engine::Vec3& _vStart,
                                                                                       float _fZDlt) {
    kMySceneStuffObjCacheTemp.clear();
    // A start z of 10 with an offset of -4 puts the line at 6: an obstacle at 6.1 is taken, one at
    // exactly 6 is not. Only z is compared, and obstacles that attacks cannot destroy are included
    // too.
    const float z = _vStart.z + _fZDlt;
    for (const engine::Ref<SceneStuffObjBase>& ref : kMyUsingObject) {
        if (const SceneStuffObjBase* stuff = Searchable(ref); stuff && stuff->MyBasePostion().z > z) {
            kMySceneStuffObjCacheTemp.push_back(ref);
        }
    }
    return kMySceneStuffObjCacheTemp;
}

// ---- Handlers -------------------------------------------------------------------------------------------

void SceneStuffManager::OnBulletHitTarget(const EventDefine::E_BulletHitTarget& _kHit) {
    BulletsBase* bullet = _kHit.kSrcBullet.Get();
    SceneStuffObjBase* stuff = FindUsingObjectBySID(_kHit.iTargetBaseObjLocalSID);
    // The bullet may be gone by now and the id may match nothing, so both must resolve before the
    // hit is passed on. An obstacle queued for destruction takes no more hits.
    if (bullet && stuff && !stuff->gameObject()->IsDestroyQueued() && stuff->bCouldBeDestroiedByAttack) {
        stuff->OnAttacked2Do(bullet);
    }
}

void SceneStuffManager::OnAttackedBySlash(const EventDefine::E_StuffObjBeAttackedByMainSlashAttack& _kSlash) {
    // The targets come with the event and not from the in-use list; no list means nothing to do.
    if (!_kSlash.kTargets) {
        return;
    }
    RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    for (const engine::Ref<SceneStuffObjBase>& ref : *_kSlash.kTargets) {
        if (SceneStuffObjBase* stuff = Live(ref); stuff && stuff->bCouldBeDestroiedByAttack) {
            stuff->OnAttacked2Do(hero);
        }
    }
}

void SceneStuffManager::OnAnnounceTargetsBeBombed(const EventDefine::E_AnnounceTargetsBeBombed& _kBomb) {
    const cBombRunningVisualObj* bomber = _kBomb.kBomber.get();
    if (!bomber) {
        return;
    }
    // By index: a death's listeners may list new obstacles meanwhile.
    for (std::size_t i = 0; i < kMyUsingObject.size(); ++i) {
        // Bombs have their own switch, so an obstacle that attacks cannot destroy may still be
        // bombed, and the other way round. No distance is tested here: the bomber is passed to
        // every live obstacle that accepts bombs.
        if (SceneStuffObjBase* stuff = Live(kMyUsingObject[i]); stuff && stuff->bAcceptBombHurt) {
            stuff->OnBombed2SelfEvent(bomber);
        }
    }
}

void SceneStuffManager::OnKillAllStuff() {
    // The size is read anew on each pass, so obstacles that a death appends to the list are
    // reached as well.
    for (std::size_t i = 0; i < kMyUsingObject.size(); ++i) {
        if (SceneStuffObjBase* stuff = Live(kMyUsingObject[i])) {
            stuff->KillMySelf(false);
        }
    }
}
