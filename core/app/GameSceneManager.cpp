/*
 * Turns the engine's scene signals into game events and keeps the current level's map patterns and
 * reborn points for others to query. LoadDstSceneAsync announces a switch, which empties those
 * lists, and the engine's signals come back as loaded and unloaded events that this class handles
 * too. Once the map resources are ready, OnInitedLevelMapRes finds the map root and fills the
 * lists, and pattern events refresh them from then on. Update ticks the patterns.
 */
#include "core/app/GameSceneManager.h"

#include "core/app/ClientApp.h"
#include "core/app/ShellScreens.h"
#include "core/data/SaveLoadData.h"
#include "core/events/EventDefineApp.h"
#include "core/foundation/util/UT_Helper.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/level/MapPatternBase.h"

#include <glm/geometric.hpp>

using namespace EventDefine;

namespace {
constexpr float kPointsRefreshDelay = 0.5f;
constexpr const char* kMapRootTag = "MapRoot";
constexpr const char* kBornPointTag = "MapTagPlayerBornPostion";

const char* ModeName(engine::LoadSceneMode mode) {
    return mode == engine::LoadSceneMode::Single ? "Single" : "Additive";
}
}  // namespace

void GameSceneManager::Awake() {
    kInstance = this;
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    // The slots hold a Ref instead of the bare pointer, so a signal arriving after this object has
    // gone does nothing.
    const engine::Ref<GameSceneManager> self(this);
    loadedSlot_ = scenes.SceneLoaded.Connect([self](engine::Scene& s, engine::LoadSceneMode m) {
        if (self) {
            self->OnSceneLoaded(s, m);
        }
    });
    unloadedSlot_ = scenes.SceneUnloaded.Connect([self](engine::Scene& s) {
        if (self) {
            self->OnSceneUnloaded(s);
        }
    });
    // These events include the ones OnSceneLoaded and OnSceneUnloaded send, so the lobby and level
    // rules hang on the events and not directly on the engine's signals.
    AddRegeistID<E_LoadedGameLevelSuccessful>(
        [this](E_LoadedGameLevelSuccessful e) { OnNewSceneLoaded(e.iSceneIndex); });
    AddRegeistID<E_UnLoadedGameLevelSuccessful>(
        [this](E_UnLoadedGameLevelSuccessful e) { OnNewSceneUnLoaded(e.iSceneIndex); });
    AddRegeistID<E_BeforeCallLoadGameLevel>(
        [this](E_BeforeCallLoadGameLevel e) { OnBeforeCallLoadScene(e.iTargetSceneIndex); });
    AddRegeistID<E_InitedLevelMapRes>([this](E_InitedLevelMapRes) { OnInitedLevelMapRes(); });
}

void GameSceneManager::OnDestroy() {
    EventIDDestroierAndRecorder::OnDestroy();
    // At shutdown the engine may already be gone, and then there is nothing left to disconnect
    // from.
    if (engine::Engine* e = engine::Engine::TryCurrent()) {
        e->Scenes().SceneLoaded.Disconnect(loadedSlot_);
        e->Scenes().SceneUnloaded.Disconnect(unloadedSlot_);
    }
    if (kInstance == this) {
        kInstance = nullptr;
    }
}

void GameSceneManager::Update() {
    // A tick may stream the next pattern in, which replaces kAllMapPattern; the walk stays on the
    // patterns it started with, and a streamed one ticks from the next frame.
    tickingPatterns_.assign(kAllMapPattern.begin(), kAllMapPattern.end());
    for (const auto& p : tickingPatterns_) {
        // Resolved just before use, because an earlier tick in the same walk may have destroyed
        // this pattern.
        if (MapPatternBase* pattern = p.Get()) {
            pattern->OnUpdate();
        }
    }
    // Lets go of the references but keeps the buffer for the next frame.
    tickingPatterns_.clear();
}

// ---- Scene switching ----------------------------------------------------------------------------

void GameSceneManager::LoadDstSceneAsync(std::int32_t _iSceneIndex) {
    // The index is stored and the "before" event sent ahead of the request, so handlers can show
    // the loading screen and drop the old level's lists first. E_StartedLoadGameLevel only says
    // that the load was requested, not that the scene is there.
    UnderLoadingSceneIndex = _iSceneIndex;
    EventManager::Call(E_BeforeCallLoadGameLevel(_iSceneIndex));
    engine::Engine::Current().Scenes().LoadSceneAsync(_iSceneIndex);
    EventManager::Call(E_StartedLoadGameLevel(_iSceneIndex));
}

// Takes the same asynchronous route, so the scene need not be ready when this returns.
void GameSceneManager::LoadDstSceneDirectly(std::int32_t _iSceneIndex) {
    LoadDstSceneAsync(_iSceneIndex);
}

void GameSceneManager::Load2MiddleScene() {
    if (!CurrentInLobbyScene()) {
        LoadDstSceneAsync(MiddleSceneIndex);
    }
}

void GameSceneManager::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode) {
    // Stored before the event goes out, so handlers that ask this manager already read the new
    // scene.
    CurrentSceneIndex = scene.BuildIndex();
    engine::Log::Warning("场景加载:{}  load模式:{}", scene.Name(), ModeName(mode));
    EventManager::Call(E_LoadedGameLevelSuccessful(CurrentSceneIndex));
}

void GameSceneManager::OnSceneUnloaded(engine::Scene& scene) {
    LastUnloadedSceneIndex = scene.BuildIndex();
    engine::Log::Warning("场景卸载:{}", scene.Name());
    EventManager::Call(E_UnLoadedGameLevelSuccessful(LastUnloadedSceneIndex));
}

void GameSceneManager::OnNewSceneLoaded(std::int32_t i) {
    engine::Log::Info("GameSceneManager 收到场景加载事件:{}", i);
    SaveLoadData* save = SaveLoadData::kInstance;
    // Levels switch the looping save off and the lobby switches it on again. Level selection opens
    // only once the app's first frame has ended, so a scene loaded during start-up does not bring
    // it up.
    if (!IfIndexLobby(i)) {
        if (save) {
            save->SetUseAutoLoopSave(false);
        }
        if (ClientApp::kInstance && ClientApp::kInstance->GameAppStarted()) {
            EventManager::Call(E_OpenLevelSelectUI());
        }
    } else if (save) {
        save->SetUseAutoLoopSave(true);
    }
}

void GameSceneManager::OnNewSceneUnLoaded(std::int32_t i) {
    engine::Log::Info("GameSceneManager 收到场景卸载事件:{}", i);
    ClearCacheInfo();
}

void GameSceneManager::OnBeforeCallLoadScene(std::int32_t t) {
    // Going to the lobby shows no loading screen, but the lists are emptied either way, since
    // their patterns belong to the level being left.
    if (!IfIndexLobby(t)) {
        if (ShellScreens* screens = UpwardLink<ShellScreens>::Get()) {
            screens->OpenLoading();
        }
    }
    ClearCacheInfo();
}

void GameSceneManager::ClearCacheInfo() {
    kAllMapPattern = {};
    kCurrentEnemyRebornPoints.clear();
    kCurrentMainAllRebornPoints.clear();
}

// ---- Level map data -----------------------------------------------------------------------------

void GameSceneManager::OnInitedLevelMapRes() {
    // The patterns and the born point are in place before the event, so its listeners can query
    // them at once. The event is also sent when no map root was found; the lists are then empty.
    OnInitMapRoot();
    MainPlayerBornPostionTransformGB = engine::GameObject::FindWithTag(kBornPointTag);
    EventManager::Call(E_InitedLevelMapLogicManagementInfo());
}

void GameSceneManager::OnInitMapRoot() {
    // Cleared before the search, so a level without a root does not go on with the previous
    // level's points.
    ClearCacheInfo();
    kSectionMapRoot = engine::GameObject::FindWithTag(kMapRootTag);
    if (!kSectionMapRoot) {
        engine::Log::Error("OnInitMapRoot ERROR");
        return;
    }
    RefreshAllMapPattern();
    // Subscribed once, at the first level that has a root; repeating it for each level would
    // multiply the refreshes. A created pattern triggers a full refresh at once and a points
    // refresh half a second later, an invalidated one only the latter.
    if (!EventRegeisted) {
        AddRegeistID<E_PatternCreated_1>([this](E_PatternCreated_1) { RefreshAllMapPattern(); });
        AddRegeistID<E_PatternInvalid>([this](E_PatternInvalid) { ScheduleRefreshOfPoints(); });
        AddRegeistID<E_PatternCreated_1>([this](E_PatternCreated_1) { ScheduleRefreshOfPoints(); });
        EventRegeisted = true;
    }
}

// Rebuilds only the two point lists, from the patterns already known; it does not search the map
// root again.
void GameSceneManager::ScheduleRefreshOfPoints() {
    UT_Helper::SequenceSingleOP(
        [this] {
            OnlyRefreshAllRebornPoints();
            OnlyRefreshAllEnemyRebornPoints();
        },
        kPointsRefreshDelay, this);
}

void GameSceneManager::RefreshAllMapPattern() {
    engine::GameObject* root = kSectionMapRoot.Get();
    if (!root) {
        engine::Log::Error("RefreshAllMapPattern ERROR");
        return;
    }
    std::vector<engine::Ref<MapPatternBase>> found;
    for (MapPatternBase* p : root->GetComponentsInChildren<MapPatternBase>()) {
        found.emplace_back(p);
    }
    // A new list, not the old one refilled: a walk over the old one may be running.
    kAllMapPattern = found;
    kCurrentMainAllRebornPoints.clear();
    kCurrentEnemyRebornPoints.clear();
    // Walks the local list, which stays fixed even if initialising a pattern leads to another
    // refresh. Initialisation comes before the points are asked for.
    for (const auto& ref : found) {
        MapPatternBase* p = ref.Get();
        if (!p) {
            continue;
        }
        p->InitThisPartenBase(true);
        const std::vector<engine::Vec3> main = p->GetMyAllMainRebornPoints();
        kCurrentMainAllRebornPoints.insert(kCurrentMainAllRebornPoints.end(), main.begin(), main.end());
        const std::vector<engine::Vec3>& enemy = p->GetAllEnemyBornPoints();
        kCurrentEnemyRebornPoints.insert(kCurrentEnemyRebornPoints.end(), enemy.begin(), enemy.end());
    }
}

void GameSceneManager::OnlyRefreshAllRebornPoints() {
    kCurrentMainAllRebornPoints.clear();
    // A pattern's answer may refresh the list.
    const std::vector<engine::Ref<MapPatternBase>> patterns = kAllMapPattern;
    for (const auto& ref : patterns) {
        MapPatternBase* p = ref.Get();
        // Nothing is initialised here: patterns not yet initialised, or no longer valid, are
        // passed over, which is how an invalidated pattern's points leave the list.
        if (p && p->Inited && p->ValidFlag) {
            const std::vector<engine::Vec3> main = p->GetMyAllMainRebornPoints();
            kCurrentMainAllRebornPoints.insert(kCurrentMainAllRebornPoints.end(), main.begin(), main.end());
        }
    }
}

void GameSceneManager::OnlyRefreshAllEnemyRebornPoints() {
    kCurrentEnemyRebornPoints.clear();
    // A pattern's answer may refresh the list.
    const std::vector<engine::Ref<MapPatternBase>> patterns = kAllMapPattern;
    for (const auto& ref : patterns) {
        MapPatternBase* p = ref.Get();
        if (p && p->Inited && p->ValidFlag) {
            const std::vector<engine::Vec3>& enemy = p->GetAllEnemyBornPoints();
            kCurrentEnemyRebornPoints.insert(kCurrentEnemyRebornPoints.end(), enemy.begin(), enemy.end());
        }
    }
}

engine::Vec3 GameSceneManager::FindNeanestRebornPoint(const engine::Vec3& _kPostion) const {
    // With no points known the caller gets its own position back, so a character placed by the
    // result stays where it is.
    if (kCurrentMainAllRebornPoints.empty()) {
        return _kPostion;
    }
    // Starts from the first point, so a far-away point still wins over the zero vector.
    engine::Vec3 best = kCurrentMainAllRebornPoints.front();
    float bestDistance = glm::distance(_kPostion, best);
    for (const engine::Vec3& q : kCurrentMainAllRebornPoints) {
        const float d = glm::distance(_kPostion, q);
        // Strictly nearer only, so a tie keeps the earlier point: seen from z 0, points at z 10,
        // -4 and 4 give -4.
        if (bestDistance > d) {
            best = q;
            bestDistance = d;
        }
    }
    return best;
}

// Returns a reference to a shared buffer that the next call overwrites; copy the result to keep it
// longer.
const std::vector<engine::Vec3>& GameSceneManager::FindAllEnemyRebornPointPosZCompared2MainPlayer(
    float _fDltMin, float _fDltMax) {
    kCacheTemp.clear();
    for (const engine::Vec3& q : kCurrentEnemyRebornPoints) {
        const std::optional<float> z =
            ClientApp::kInstance ? ClientApp::kInstance->MainPlayerLogicPostionZ() : std::nullopt;
        // Without a player position the window has no centre, so points gathered so far are
        // discarded and the result is empty.
        if (!z) {
            kCacheTemp.clear();
            break;
        }
        // Both ends count: with the player at z 100, a minimum of -5 and a maximum of 20 keep
        // points from z 95 to 120.
        if (*z + _fDltMin <= q.z && q.z <= *z + _fDltMax) {
            kCacheTemp.push_back(q);
        }
    }
    return kCacheTemp;
}

engine::Vec3 GameSceneManager::GetMainPlayerBornPostion() const {
    // The reference is empty when no object carried the tag or when that object has since been
    // destroyed. The origin returned then looks like a real position; only the log tells them
    // apart.
    if (engine::GameObject* born = MainPlayerBornPostionTransformGB.Get()) {
        return born->transform()->Position();
    }
    engine::Log::Error("没有找到主角色的出生地点~");
    return {0, 0, 0};
}
