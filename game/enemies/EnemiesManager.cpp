/*
 * Creates enemies from pooled templates, answers searches over those in use and passes combat
 * events on to them. A created enemy joins kMyUsingObject, and each search, count and handler
 * walks that list through the same small filters, so an enemy missing from it is neither found nor
 * hit. Searches that return several results fill caches owned by the manager and hand out
 * references to them, so a result must be used or copied before the next search. When a chapter
 * starts loading, the pool is rebuilt from the enemy names that chapter needs.
 */
#include "game/enemies/EnemiesManager.h"

#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/data/LevelRecords.h"
#include "core/data/PublicConst.h"
#include "core/data/TuningValues.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventDefineProgress.h"
#include "core/foundation/scene/AnimatorHelper.h"
#include "engine/anim/Animator.h"
#include "engine/content/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"
#include "game/level/EnemyBornManager.h"
#include "game/level/LevelSettingManager.h"
#include "game/level/SceneGenEnemyStateRunningBase.h"
#include "game/level/SceneGenEnemyStateWaitting.h"
#include "game/player/RoleBodyShellMain.h"

#include <limits>

namespace {

// Left squared to save the root: callers compare it with other squares only, never with a plain
// distance.
float SquaredDistance(const engine::Vec3& _a, const engine::Vec3& _b) {
    const engine::Vec3 d = _a - _b;
    return glm::dot(d, d);
}

}  // namespace

// Clears the pointer only while it still names this object, so a manager destroyed late does not
// wipe out a newer one that has already taken its place.
EnemiesManager::~EnemiesManager() {
    if (skInstance == this) {
        skInstance = nullptr;
    }
}

EnemiesManager* EnemiesManager::kEnemyManagerInstance() {
    // Gives null unless the base's instance and this class's own pointer name the same object, so
    // callers must check the result.
    return skInstance && kInstance == skInstance ? skInstance : nullptr;
}

// ---- Lifecycle -------------------------------------------------------------------------------------------

void EnemiesManager::Awake() {
    using namespace EventDefine;
    ObjectManagerBase<EnemyRoleBase>::Awake();
    skInstance = this;
    // Clears the enemies before the level load is called; the pool is resized later, when the load
    // has started.
    AddRegeistID<E_BeforeCallLoadGameLevel>([this](E_BeforeCallLoadGameLevel) { RemoveAll(true); });
    AddRegeistID<E_StartedLoadGameLevel>(
        [this](E_StartedLoadGameLevel e) { OnStartedLoadGameLevel(e.iSceneIndex); });
    AddRegeistID<E_BulletTimeTriggered>([this](E_BulletTimeTriggered e) { OnBulletTimeTriggered(e.bEnter); });
    AddRegeistID<E_KillAllEnemies>([this](E_KillAllEnemies) { OnKillAllEnemies(); });
    AddRegeistID<E_GameFinishDisplayEvent>([this](E_GameFinishDisplayEvent) { ClearAllUsing(); });
    AddRegeistID<E_BulletHitTarget>([this](const E_BulletHitTarget& e) { OnBulletHitTarget(e); });
    AddRegeistID<E_AttackedByNearWeaponFromPlayer>(
        [this](const E_AttackedByNearWeaponFromPlayer& e) { OnAttackedByNearWeaponFromPlayer(e); });
    AddRegeistID<E_AnnounceTargetsBeBombed>(
        [this](const E_AnnounceTargetsBeBombed& e) { OnAnnounceTargetsBeBombed(e); });
}

void EnemiesManager::Start() {
    ObjectManagerBase<EnemyRoleBase>::Start();
    // The hoster child is optional: without it the spawner state machine is simply not set up and
    // the rest of Start goes on.
    if (engine::Transform* hoster = transform()->Find(kStateHosterName)) {
        kSceneEnemyGenerateStateHoster = hoster->gameObject();
        InitSpawnerStateMachine(*hoster->gameObject());
    }
    // The level tables live in the kept lobby object and start before any chapter scene: the id table
    // of the enemy kinds can only be built once this manager's templates are here.
    if (LevelSettingManager* tables = LevelSettingManager::KInstance) {
        tables->OnInitMyEnemyIni();
    }
    // The load of this manager's own chapter scene was announced before the scene was built, to the
    // manager of the scene being left; the one that came in with the chapter sizes its pool now.
    const GameSceneManager* scene = GameSceneManager::kInstance;
    // Both indices agree only while the current scene is itself the one being loaded, so a manager
    // that starts later does not size its pool here.
    if (scene && scene->CurrentInGameScene() && scene->UnderLoadingSceneIndex == scene->CurrentSceneIndex) {
        OnStartedLoadGameLevel(scene->CurrentSceneIndex);
    }
}

void EnemiesManager::InitSpawnerStateMachine(engine::GameObject& _kHoster) {
    engine::Animator* animator = _kHoster.GetComponent<engine::Animator>();
    if (!animator) {
        return;
    }
    // A trigger set before the machine first steps still reaches it.
    if (SceneGenEnemyStateWaitting* waiting = animator->GetBehaviour<SceneGenEnemyStateWaitting>()) {
        // Each behaviour gets its animator before InitThisStateMachine runs, so the set-up can
        // already use it. Either behaviour may be absent without stopping the other.
        waiting->MyAnimator = engine::Ref<engine::Animator>(animator);
        waiting->InitThisStateMachine();
    }
    if (SceneGenEnemyStateRunningBase* running = animator->GetBehaviour<SceneGenEnemyStateRunningBase>()) {
        running->MyAnimator = engine::Ref<engine::Animator>(animator);
        running->InitThisStateMachine();
    }
}

void EnemiesManager::LateUpdate() {
    // Called each frame, but it does work once at most, as InstancedAllEnemyOnce_ blocks later
    // calls.
    OnLoopInstanceAllEnemyOnce();
}

void EnemiesManager::OnDestroy() {
    ObjectManagerBase<EnemyRoleBase>::OnDestroy();
    if (skInstance == this) {
        skInstance = nullptr;
    }
}

// ---- Creation
// ----------------------------------------------------------------------------------------------

EnemyRoleBase* EnemiesManager::CreateSingleEnemyByPrefabName(const engine::Vec3& _vPos,
                                                             const std::string& _kName,
                                                             const EnemyGrowthUpUnit* _kGrowth) {
    // Checks the name, takes an object from the pool, fills in its values, places it, then
    // activates and lists it. Null comes back from any failed step, so callers have to test the
    // result.
    if (_kName.empty()) {
        engine::Log::Error("敌人预制为空");
        return nullptr;
    }
    // The name comes from the level tables: one that could leave the resources is refused.
    if (!engine::Assets::IsAllowedPath(_kName, "enemy template")) {
        return nullptr;
    }
    engine::GameObject* obj = CreateGameObjectByPrefabName(_kName);
    if (!obj) {
        return nullptr;
    }
    EnemyRoleBase* enemy = obj->GetComponent<EnemyRoleBase>();
    // An object without the enemy component is of no use here and is destroyed, so that it does
    // not stay behind unlisted.
    if (!enemy) {
        engine::Destroy(obj);
        return nullptr;
    }
    // Written before SetActive, so code that runs on activation already sees the grown values.
    // Current and maximum HP start equal; with no growth record the enemy keeps the values it came
    // with.
    if (_kGrowth) {
        enemy->HPMax = _kGrowth->fEnemyGrowth_Hp;
        enemy->fHPCurrent = static_cast<float>(_kGrowth->fEnemyGrowth_Hp);
        enemy->enemyRangeAttackBaseVal = _kGrowth->fEnemyGrowth_RangeAttack;
        enemy->enemyNearAttackBaseVal = _kGrowth->fEnemyGrowth_NearAttack;
        enemy->DropItemPackId = _kGrowth->dropItemPackId;
    }
    // Placed while still inactive, so it does not show up for a moment at its old position.
    enemy->MyLogicPos(_vPos);
    obj->SetActive(true);
    // The parent only groups the enemies in the scene tree; without an app instance or a section
    // the enemy is still created.
    if (ClientApp::kInstance) {
        if (engine::GameObject* section = ClientApp::kInstance->kEnemiesSection.Get()) {
            obj->transform()->SetParent(section->transform());
        }
    }
    // From here on the searches and event handlers can reach the enemy.
    AddUsingObject(enemy);
    return enemy;
}

// The index points into kSrcGameObjects. Only the template's name is taken from there and passed
// on, without a growth record, so the checks on names apply to this route as well.
EnemyRoleBase* EnemiesManager::CreateSingleEnemyByIndex(std::int32_t _iIndex, const engine::Vec3& _vPos) {
    if (_iIndex < 0) {
        engine::Log::Error("CreateSingleEnemyByIndex ……&");
        return nullptr;
    }
    if (static_cast<std::size_t>(_iIndex) >= kSrcGameObjects.size()) {
        engine::Log::Error("CreateSingleEnemyByIndex ……8");
        return nullptr;
    }
    const engine::GameObject* src = kSrcGameObjects[static_cast<std::size_t>(_iIndex)].Get();
    if (!src) {
        engine::Log::Error("CreateSingleEnemyByIndex ……%^*&*(");
        return nullptr;
    }
    return CreateSingleEnemyByPrefabName(_vPos, src->Name());
}

// ---- Queries
// -------------------------------------------------------------------------------------------------

EnemyRoleBase* EnemiesManager::Searchable(const engine::Ref<EnemyRoleBase>& _kRef) {
    // The wider of the two basic filters: a live reference that is not resting in the pool is
    // enough. The HP is not looked at, so a dying enemy still passes.
    EnemyRoleBase* enemy = Live(_kRef);
    return enemy && !enemy->InPoolAndUsePoolFlag() ? enemy : nullptr;
}

// Asks for ValidInUpdate on top of a live reference; used where the enemy is about to be driven,
// such as for killing or animation speed.
EnemyRoleBase* EnemiesManager::Acting(const engine::Ref<EnemyRoleBase>& _kRef) {
    EnemyRoleBase* enemy = Live(_kRef);
    return enemy && enemy->ValidInUpdate() ? enemy : nullptr;
}

// A flag that is false switches its test off; with both false each enemy passes.
bool EnemiesManager::PassesAimHurt(const EnemyRoleBase& _kEnemy, bool _bConsiderCouldAim,
                                   bool _bConsiderCouldHurt) {
    return (!_bConsiderCouldAim || _kEnemy.CouldBeAimed()) && (!_bConsiderCouldHurt || _kEnemy.CouldBeHurt());
}

bool EnemiesManager::ExistAliveEnemy() const {
    for (const engine::Ref<EnemyRoleBase>& ref : kMyUsingObject) {
        // Filters with Acting, while ExistAliveEnemyNum uses Searchable. The two can therefore
        // disagree: an enemy with HP that is out of the pool but not valid in update is counted
        // there and not seen here.
        if (const EnemyRoleBase* enemy = Acting(ref); enemy && enemy->fHPCurrent > 0.0f) {
            return true;
        }
    }
    return false;
}

std::int32_t EnemiesManager::ExistAliveEnemyNum() const {
    std::int32_t count = 0;
    for (const engine::Ref<EnemyRoleBase>& ref : kMyUsingObject) {
        if (const EnemyRoleBase* enemy = Searchable(ref); enemy && enemy->fHPCurrent > 0.0f) {
            ++count;
        }
    }
    return count;
}

// The common filter of the searches: in use, then HP above zero if asked, then the aim and hurt
// tests. Null means rejected, so callers need a single check.
const EnemyRoleBase* EnemiesManager::Candidate(const engine::Ref<EnemyRoleBase>& _kRef, bool _bNeedAlive,
                                               bool _bConsiderCouldAim, bool _bConsiderCouldHurt) {
    const EnemyRoleBase* enemy = Searchable(_kRef);
    return enemy && (!_bNeedAlive || enemy->fHPCurrent > 0.0f) &&
                   PassesAimHurt(*enemy, _bConsiderCouldAim, _bConsiderCouldHurt)
               ? enemy
               : nullptr;
}

// A strip that starts at the point and runs toward greater z; height is ignored and the edges are
// outside. From x 0, z 10 with depth 5 and half width 2, an enemy at x 1, z 12 is in and one at z
// 10 is not.
bool EnemiesManager::InQuad(const engine::Vec3& _vPos, const engine::Vec3& _vPoint, float _fZDistance,
                            float _fXHalfDistance) {
    return _vPoint.x - _fXHalfDistance < _vPos.x && _vPos.x < _vPoint.x + _fXHalfDistance &&
           _vPoint.z < _vPos.z && _vPos.z < _vPoint.z + _fZDistance;
}

const EnemiesManager::EnemyList& EnemiesManager::FindQuadOfrwardAliveEnemies(float _fZDistance,
                                                                             float _fXHalfDistance,
                                                                             const engine::Vec3& _vPoint,
                                                                             bool _bConsiderCouldAim,
                                                                             bool _bConsiderCouldHurt) {
    // This list is shared with FindDistancedAliveEnemy, so a call to either replaces the result of
    // the other.
    kTempListForBaseEnemy.clear();
    for (const engine::Ref<EnemyRoleBase>& ref : kMyUsingObject) {
        const EnemyRoleBase* enemy = Candidate(ref, true, _bConsiderCouldAim, _bConsiderCouldHurt);
        if (enemy && InQuad(enemy->MyLogicPos(), _vPoint, _fZDistance, _fXHalfDistance)) {
            kTempListForBaseEnemy.push_back(ref);
        }
    }
    return kTempListForBaseEnemy;
}

EnemyRoleBase* EnemiesManager::FindNerestQuadForwardAliveEnemy(float _fZDistance, float _fXHalfDistance,
                                                               const engine::Vec3& _vPoint,
                                                               bool _bConsiderCouldAim,
                                                               bool _bConsiderCouldHurt) const {
    EnemyRoleBase* best = nullptr;
    // Starts at the largest float, so the first enemy in the strip is taken whatever its distance.
    // The comparison includes height, although InQuad ignores it.
    float bestDistance = std::numeric_limits<float>::max();
    for (const engine::Ref<EnemyRoleBase>& ref : kMyUsingObject) {
        const EnemyRoleBase* enemy = Candidate(ref, true, _bConsiderCouldAim, _bConsiderCouldHurt);
        if (!enemy || !InQuad(enemy->MyLogicPos(), _vPoint, _fZDistance, _fXHalfDistance)) {
            continue;
        }
        // Strictly nearer replaces: a tie keeps the earlier one.
        if (const float distance = SquaredDistance(enemy->MyLogicPos(), _vPoint); distance < bestDistance) {
            bestDistance = distance;
            best = ref.Get();
        }
    }
    return best;
}

// Picks the smallest lead in z and ignores x and height, so an enemy far to the side can win. The
// best lead starts at the limit, which makes the limit itself still allowed: with limit 10 and
// leads 12, 8 and 3, the result is the one at 3.
EnemyRoleBase* EnemiesManager::FindeFirstAliveFowardEnemy(const engine::Vec3& _vPoint, float _fZDistanceLimit,
                                                          bool _bConsiderCouldAim,
                                                          bool _bConsiderCouldHurt) const {
    EnemyRoleBase* best = nullptr;
    float bestLead = _fZDistanceLimit;
    for (const engine::Ref<EnemyRoleBase>& ref : kMyUsingObject) {
        const EnemyRoleBase* enemy = Candidate(ref, true, _bConsiderCouldAim, _bConsiderCouldHurt);
        // Not above the best so far replaces: a tie takes the later one.
        if (const float lead = enemy ? enemy->MyLogicPos().z - _vPoint.z : -1.0f;
            lead >= 0.0f && lead <= bestLead) {
            bestLead = lead;
            best = ref.Get();
        }
    }
    return best;
}

// Finds the next match at or after _iFrom and returns its index, or -1 at the end. Only the
// enemy's centre is tested, so a body that merely reaches into the box does not count.
std::ptrdiff_t EnemiesManager::NextInBox(const engine::Bounds& _kBox, std::size_t _iFrom, bool _bNeedAlive,
                                         bool _bConsiderCouldAim, bool _bConsiderCouldHurt) const {
    for (std::size_t i = _iFrom; i < kMyUsingObject.size(); ++i) {
        const EnemyRoleBase* enemy =
            Candidate(kMyUsingObject[i], _bNeedAlive, _bConsiderCouldAim, _bConsiderCouldHurt);
        if (enemy && _kBox.Contains(enemy->MyWorldCenterPos())) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

const EnemiesManager::EnemyList& EnemiesManager::FindInBoxEnemyByUsingCenterPos(
    const engine::Collider* _kCollider, bool _bNeedAlive, bool _bConsiderCouldAim, bool _bConsiderCouldHurt) {
    // Emptied before the null check, so a missing collider gives an empty list and not the last
    // result.
    kTempCache.clear();
    if (!_kCollider) {
        return kTempCache;
    }
    const engine::Bounds box = _kCollider->GetBounds();
    // Each search resumes one past the last match, so the whole walk passes over the list once.
    for (std::ptrdiff_t i = NextInBox(box, 0, _bNeedAlive, _bConsiderCouldAim, _bConsiderCouldHurt); i >= 0;
         i = NextInBox(box, static_cast<std::size_t>(i) + 1, _bNeedAlive, _bConsiderCouldAim,
                       _bConsiderCouldHurt)) {
        kTempCache.push_back(kMyUsingObject[static_cast<std::size_t>(i)]);
    }
    return kTempCache;
}

bool EnemiesManager::IfExistBoxEnemyByUsingCenterPos(const engine::Collider* _kCollider, bool _bNeedAlive,
                                                     bool _bConsiderCouldAim,
                                                     bool _bConsiderCouldHurt) const {
    // Stops at the first match and leaves kTempCache alone, so it can be asked without spoiling a
    // list still in use.
    return _kCollider &&
           NextInBox(_kCollider->GetBounds(), 0, _bNeedAlive, _bConsiderCouldAim, _bConsiderCouldHurt) >= 0;
}

const EnemiesManager::EnemyList& EnemiesManager::FindDistancedAliveEnemy(
    const engine::Vec3& _vPoint, float _fDistanceMax, float _fDistanceMin, bool _bIfOmitZLessThanPointIn,
    bool _bConsiderCouldAim, bool _bConsiderCouldHurt) {
    kTempListForBaseEnemy.clear();
    // Both limits are squared to match SquaredDistance, and both are inclusive: with limits 2 and
    // 5, an offset of 3 and 4 gives 25 and is kept. The limits are expected to be zero or more, as
    // squaring loses the sign.
    const float maxSq = _fDistanceMax * _fDistanceMax;
    const float minSq = _fDistanceMin * _fDistanceMin;
    for (const engine::Ref<EnemyRoleBase>& ref : kMyUsingObject) {
        // The alive test is switched off in this call, so the HP plays no part in the result.
        const EnemyRoleBase* enemy = Candidate(ref, false, _bConsiderCouldAim, _bConsiderCouldHurt);
        if (!enemy) {
            continue;
        }
        const engine::Vec3 p = enemy->MyLogicPos();
        // Drops enemies with a smaller z than the point; one level with it stays.
        if (_bIfOmitZLessThanPointIn && p.z < _vPoint.z) {
            continue;
        }
        const float d = SquaredDistance(p, _vPoint);
        if (minSq <= d && d <= maxSq) {
            kTempListForBaseEnemy.push_back(ref);
        }
    }
    return kTempListForBaseEnemy;
}

// The two unnamed parameters have no effect: enemies on both sides of the point count, whether or
// not they can be aimed at.
bool EnemiesManager::ExistEnemyInXZBoxScall(const engine::Vec3& _vPoint, float _fXHalf, float _fZHalf,
                                            bool /*_bIfOmitZLessThanPointIn*/, bool /*_bConsiderCouldAim*/,
                                            bool _bConsiderCouldHurt) const {
    for (const engine::Ref<EnemyRoleBase>& ref : kMyUsingObject) {
        const EnemyRoleBase* enemy = Candidate(ref, true, false, _bConsiderCouldHurt);
        if (enemy && enemy->InXZBoxScall(_vPoint, _fXHalf, _fZHalf)) {
            return true;
        }
    }
    return false;
}

// ---- Placing
// ---------------------------------------------------------------------------------------------------

const std::vector<engine::Vec3>* EnemiesManager::PlayerFrontRebornPoints() {
    // Returns the address of a list that the scene manager hands out by reference, so the list is
    // not this manager's to change; FindEnemyRebornPoint copies it before removing points.
    GameSceneManager* scene = GameSceneManager::kInstance;
    if (!scene) {
        return nullptr;
    }
    const PublicConst& tuning = TuningValues();
    return &scene->FindAllEnemyRebornPointPosZCompared2MainPlayer(tuning.fMinDistanceZAwayFromMainPlayer,
                                                                  tuning.fMaxDistanceZAwayFromMainPlayer);
}

bool EnemiesManager::MoveEnemy2PlayerFrontBornPostion(EnemyRoleBase* _kEnemy) const {
    // A dead enemy is never moved, and without a hero there is no front to move to. False always
    // means the position is unchanged.
    if (!_kEnemy || _kEnemy->fHPCurrent <= 0.0f || !RoleBodyShellMain::Current()) {
        return false;
    }
    const std::vector<engine::Vec3>* points = PlayerFrontRebornPoints();
    if (!points || points->empty()) {
        return false;
    }
    // Relies on Range leaving out its upper bound, since size() is one past the last index.
    const int pick = engine::Random::Range(0, static_cast<int>(points->size()));
    _kEnemy->MyLogicPos((*points)[static_cast<std::size_t>(pick)]);
    return true;
}

// All or nothing: the caller gets exactly _iNumLimit points or null, so a result can be indexed up
// to that number without another check.
const std::vector<engine::Vec3>* EnemiesManager::FindEnemyRebornPoint(std::int32_t _iNumLimit,
                                                                      bool _bLimitEnemyTakePlace) {
    if (_iNumLimit <= 0) {
        return nullptr;
    }
    const std::vector<engine::Vec3>* found = PlayerFrontRebornPoints();
    const std::size_t need = static_cast<std::size_t>(_iNumLimit);
    if (!found || found->size() < need) {
        return nullptr;
    }
    // Both overloads fill this cache, so a returned pointer holds its points only until the next
    // call of either.
    kEnemyRebornPointsTempCache.clear();
    if (!_bLimitEnemyTakePlace) {
        // Without the free-place test the first points are taken in the order found, with no
        // random draw.
        kEnemyRebornPointsTempCache.assign(found->begin(),
                                           found->begin() + static_cast<std::ptrdiff_t>(need));
        return &kEnemyRebornPointsTempCache;
    }
    // A copy, because chosen points are erased from it and the source list has to stay whole. The
    // erase also means that one point cannot be chosen twice.
    std::vector<engine::Vec3> left(*found);
    const float half = TuningValues().fEnemyTakePlaceRadiousBoxOfXZ;
    for (std::size_t draw = 0; draw < need && !left.empty(); ++draw) {
        const std::size_t pick =
            static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(left.size())));
        // A point is taken only if no living, hurtable enemy stands in the square around it; half
        // is the distance from the centre to a side.
        if (!ExistEnemyInXZBoxScall(left[pick], half, half, false, false, true)) {
            kEnemyRebornPointsTempCache.push_back(left[pick]);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
        }
    }
    // A partial result stays in the cache but is not handed out.
    return kEnemyRebornPointsTempCache.size() < need ? nullptr : &kEnemyRebornPointsTempCache;
}

// Leaves the choice to EnemyBornManager and keeps its answer in the shared cache. The number of
// points that come back is not checked here, unlike in the other overload.
const std::vector<engine::Vec3>* EnemiesManager::FindEnemyRebornPoint(std::int32_t _iNumLimit) {
    if (_iNumLimit <= 0 || !EnemyBornManager::KInstance) {
        return nullptr;
    }
    std::optional<std::vector<engine::Vec3>> points =
        EnemyBornManager::KInstance->FindAllEnemyBornPointPos(_iNumLimit);
    if (!points) {
        return nullptr;
    }
    kEnemyRebornPointsTempCache = std::move(*points);
    return &kEnemyRebornPointsTempCache;
}

// A null set counts as not suitable, so callers may pass one.
bool EnemiesManager::IfLayerSuitableForEnemy(const BulletsBase::LayerSet* _kLayers) {
    return _kLayers && _kLayers->contains(kBulletTargetsLayer);
}

// ---- Pool sizing
// -------------------------------------------------------------------------------------------------

std::optional<std::vector<cPoolObjectParemeters>> EnemiesManager::GetAddjustedMyPoolContents(
    std::int32_t _iChapterId) {
    // No value means that the pool should stay as it is: a lobby is loading, the chapter is the
    // one last asked for, or the tables name no enemies for it.
    const GameSceneManager* scene = GameSceneManager::kInstance;
    if ((scene && GameSceneManager::IfIndexLobby(scene->UnderLoadingSceneIndex)) ||
        _iChapterId == iDstFightSceneChapterIniIDTemp) {
        return std::nullopt;
    }
    // Stored before the lookup, so a chapter without names is not looked up again on the next
    // call. Asking for chapter 3 twice in a row gives batches at most once; another chapter in
    // between resets that.
    iDstFightSceneChapterIniIDTemp = _iChapterId;
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    if (!tables || tables->GetDstGameLevelNeedEnemyPrefabNames(&kChapterPrefabNamesTemp, _iChapterId) <= 0) {
        engine::Log::Warning("没有找到章节的预制使用信息:" + std::to_string(_iChapterId));
        return std::nullopt;
    }
    std::vector<cPoolObjectParemeters> batches;
    batches.reserve(kChapterPrefabNamesTemp.size());
    for (const std::string& name : kChapterPrefabNamesTemp) {
        // Each template gets the same capacity, iCap, however often the chapter uses it.
        batches.emplace_back(name, iCap);
    }
    return batches;
}

void EnemiesManager::OnStartedLoadGameLevel(std::int32_t _iSceneIndex) {
    // Entering a lobby leaves the pool of the last chapter standing.
    if (GameSceneManager::IfIndexLobby(_iSceneIndex)) {
        return;
    }
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    // Without the level tables the id is -1, for which GetAddjustedMyPoolContents gives no value,
    // so the pool is left alone.
    const std::int32_t id = tables ? tables->CurrentSceneChapterId() : -1;
    const std::optional<std::vector<cPoolObjectParemeters>> contents = GetAddjustedMyPoolContents(id);
    if (!contents) {
        engine::Log::Warning("不存在MONSTER预制对象调整~：" + std::to_string(id));
        return;
    }
    if (contents->empty()) {
        engine::Log::Warning("不存在MONSTER预制对象调整~#$：" + std::to_string(id));
        return;
    }
    ClearExistPoolObjectsAndReallocateObjects(&*contents);
    engine::Log::Warning("完成对场景的MONSTER对象池重置:" + std::to_string(id));
}

void EnemiesManager::OnLoopInstanceAllEnemyOnce() {
    if (!bNeedInstanceAllEnemyOnce || InstancedAllEnemyOnce_) {
        return;
    }
    // Creates one enemy of each template at the warm-up position and sends it away again shortly
    // after. A template that fails is passed over and the rest still run.
    for (std::size_t i = 0; i < kSrcGameObjects.size(); ++i) {
        if (EnemyRoleBase* enemy = CreateSingleEnemyByIndex(static_cast<std::int32_t>(i), skWarmUpPostion)) {
            enemy->DestroySelf(0.2f, true, true);
        }
    }
    engine::Log::Warning("执行在游戏开始的时候将所有敌人类型实例化一次的操作~");
    // Set even if some templates failed, so the warm-up is not tried again each frame.
    InstancedAllEnemyOnce_ = true;
}

// ---- Handlers
// ------------------------------------------------------------------------------------------------------

void EnemiesManager::OnBulletTimeTriggered(bool _bEnter) {
    // Entering bullet time slows the animators to the tuned factor and leaving it restores the
    // default, not a speed saved earlier. Enemies that are not acting at that moment are skipped.
    const float speed = _bEnter ? TuningValues().cfBulletTimeBaseDltBy : cfEnemyAnimatorDefault;
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    for (const engine::Ref<EnemyRoleBase>& ref : kMyUsingObject) {
        EnemyRoleBase* enemy = Acting(ref);
        if (!enemy) {
            continue;
        }
        if (AnimatorHelper* helper = enemy->MyAnimatorHelperBase()) {
            helper->SetAnimatorSpeed(speed);
        }
        if (!enemy->IfIAmBossEnemy()) {
            continue;
        }
        // A boss also has its lead over the hero recorded on entering: boss z 30 and hero z 18
        // give 12. Leaving needs no hero, while entering without one records nothing.
        if (!_bEnter) {
            enemy->ChargeActivateZPostionDltMoreThanMainForBoss();
        } else if (hero) {
            enemy->SetBossDltWhenBossEnter2BTMoreThanMainPlayer(enemy->MyLogicPos().z -
                                                                hero->MyLogicPostion().z);
        }
    }
}

void EnemiesManager::OnKillAllEnemies() {
    // By index: a death's listeners may list new enemies meanwhile.
    for (std::size_t i = 0; i < kMyUsingObject.size(); ++i) {
        // Looked up afresh on each turn, since an earlier death may have changed the state of
        // enemies further down the list.
        if (EnemyRoleBase* enemy = Acting(kMyUsingObject[i])) {
            enemy->KillSelf(PublicConst::ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_BEHIND);
        }
    }
}

void EnemiesManager::OnBulletHitTarget(const EventDefine::E_BulletHitTarget& _kHit) {
    const BulletsBase* bullet = _kHit.kSrcBullet.Get();
    // The hit goes on if the enemy layer is in either of the bullet's two layer sets. A bullet
    // that no longer exists is dropped here, before its sets are read.
    if (kMyUsingObject.empty() || !bullet ||
        (!IfLayerSuitableForEnemy(&bullet->TargetLayersHSET) &&
         !IfLayerSuitableForEnemy(&bullet->ObstaclesLayersHSET))) {
        return;
    }
    // By index: a hit's listeners may list new enemies meanwhile.
    for (std::size_t i = 0; i < kMyUsingObject.size(); ++i) {
        // The manager does not pick out the struck enemy: each one in use gets the announcement,
        // so OnNormalShootAnnounced is called for bystanders too.
        if (EnemyRoleBase* enemy = Searchable(kMyUsingObject[i])) {
            enemy->OnNormalShootAnnounced(_kHit);
        }
    }
}

void EnemiesManager::OnAttackedByNearWeaponFromPlayer(
    const EventDefine::E_AttackedByNearWeaponFromPlayer& _kHit) {
    // Walked by index for the same reason as bullet hits: a reaction may add to the list, which
    // could invalidate iterators.
    for (std::size_t i = 0; i < kMyUsingObject.size(); ++i) {
        if (EnemyRoleBase* enemy = Searchable(kMyUsingObject[i])) {
            // Each enemy gets its own copy: none sees what another did with the payload.
            const EventDefine::E_AttackedByNearWeaponFromPlayer copy = _kHit;
            enemy->OnNearAttackedAnnounced(copy);
        }
    }
}

void EnemiesManager::OnAnnounceTargetsBeBombed(const EventDefine::E_AnnounceTargetsBeBombed& _kBomb) {
    // The event holds the bomber for the length of this call, so the plain pointer stays valid
    // through the loop.
    const cBombRunningVisualObj* bomber = _kBomb.kBomber.get();
    if (!bomber) {
        return;
    }
    for (std::size_t i = 0; i < kMyUsingObject.size(); ++i) {
        if (EnemyRoleBase* enemy = Searchable(kMyUsingObject[i])) {
            // Called for each enemy in use without looking at the blast's target list here, so
            // GetBombHit has to expect blasts aimed at others.
            enemy->GetBombHit(*bomber);
        }
    }
}
