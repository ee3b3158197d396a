/*
 * Keeps a list of pending explosions and steps them until they go off. Requests come as events or
 * direct calls, are resolved from an ID to a shared configuration, and are queued as running
 * bombs. Update collects the unfinished ones in a cache, announces the finished ones by event,
 * then swaps the two lists. Handlers of that event may add or clear bombs in the middle of the
 * pass, so the list, the cache and the walk cursor have to stay consistent with each other.
 */
#include "game/combat/bombs/BombLogicManger.h"

#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Log.h"
#include "game/combat/bombs/BombRunningVisualObjOps.h"
#include "game/combat/obstacles/SceneStuffManager.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"
#include "game/enemies/EnemiesManager.h"
#include "game/player/RoleBodyShellMain.h"

#include <limits>
#include <string>

BombLogicManger::~BombLogicManger() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void BombLogicManger::Awake() {
    Instance = this;
    // The configurations are prepared before the handlers are registered, so a request arriving
    // through them finds the list ready.
    OnRefreshBombIniRunningData();
    using namespace EventDefine;
    AddRegeistID<E_CreateGroupBomb>([this](const E_CreateGroupBomb& e) {
        if (e.kAllBomb) {
            AddGroupBomb(*e.kAllBomb);
        }
    });
    AddRegeistID<E_CreateSingleBomb>([this](const E_CreateSingleBomb& e) {
        AddSingleBombByIniID(e.iIniID, e.kPostion, e.kSrcBombInfo, e.fDelay);
    });
    AddRegeistID<E_ClearAllUsingBombing>(
        [this](const E_ClearAllUsingBombing& e) { ClearAllWaittingBombing(e.fDelay); });
    AddRegeistID<E_BeforeCallLoadGameLevel>(
        [this](const E_BeforeCallLoadGameLevel&) { ClearAllWaittingBombing(-1.0f); });
}

void BombLogicManger::OnDestroy() {
    EventIDDestroierAndRecorder::OnDestroy();
    // The delayed clear captures this, so it must be killed before the manager goes.
    ClearMyClearUsingSQ();
    DropAllWaittingBombing();
    if (Instance == this) {
        Instance = nullptr;
    }
}

void BombLogicManger::OnRefreshBombIniRunningData() {
    if (bUseIniFromTxt) {
        if (!kTxtIniData.Get()) {
            engine::Log::Error("$%^&*(gh");
            return;
        }
        // No text form of the configurations exists: the mode leaves none.
        kBombIniRunningData = EmptyIniList<std::shared_ptr<cBombIniInfo>>();
    }
    if (!kBombIniRunningData) {
        return;
    }
    for (const std::shared_ptr<cBombIniInfo>& ini : *kBombIniRunningData) {
        // A hole in the list is reported, but the configurations after it still get their sets.
        if (!ini) {
            engine::Log::Error("爆炸管理器中出现问题 $%^&*GH");
            continue;
        }
        ini->ResetMyTargetsLayersAndTags();
    }
}

// ---- Requests
// -----------------------------------------------------------------------------------------------

void BombLogicManger::AddGroupBomb(const std::vector<EventDefine::GroupBombUnit>& _kAllBomb) {
    // By index: the sender's list is read at once, but a handler may reuse it.
    for (std::size_t i = 0; i < _kAllBomb.size(); ++i) {
        const EventDefine::GroupBombUnit& unit = _kAllBomb[i];
        AddSingleBombByIniID(unit.first, unit.second, unit.third, unit.forth);
    }
}

void BombLogicManger::AddSingleBombByIniID(std::int32_t _iIniID, const engine::Vec3& _kPostion,
                                           std::any _kSrc, float _fDelay) {
    std::shared_ptr<cBombIniInfo> ini = FindSingleBombDataByIni(_iIniID);
    if (!ini) {
        engine::Log::Error("没有找到对应爆炸的配置:" + std::to_string(_iIniID));
        return;
    }
    AddSingleBombByIniInstance(std::move(ini), _kPostion, std::move(_kSrc), _fDelay);
}

// Linear search in which the first match wins, so a later entry with the same ID is never reached.
// The shared pointer keeps the configuration alive for its holder even if the list is replaced.
std::shared_ptr<cBombIniInfo> BombLogicManger::FindSingleBombDataByIni(std::int32_t _iIniID) const {
    if (!kBombIniRunningData) {
        engine::Log::Error("kBombIniRunningData 为空");
        return nullptr;
    }
    for (const std::shared_ptr<cBombIniInfo>& ini : *kBombIniRunningData) {
        if (ini && ini->iBombIniID == _iIniID) {
            return ini;
        }
    }
    engine::Log::Error("没有找到爆炸对应ID" + std::to_string(_iIniID));
    return nullptr;
}

void BombLogicManger::AddSingleBombByIniInstance(std::shared_ptr<cBombIniInfo> _kIni,
                                                 const engine::Vec3& _kPostion, std::any _kSrc,
                                                 float _fDelay) {
    kAllWaittingBombing.push_back(
        BombRunningVisualObjOps::Make(std::move(_kIni), _kPostion, std::move(_kSrc), _fDelay));
}

// ---- Clearing
// -----------------------------------------------------------------------------------------------

void BombLogicManger::ClearAllWaittingBombing(float _fDelay) {
    // One delayed clear is pending at a time: a new call cancels the previous one, even if that
    // was due sooner. Bombs requested during the delay are dropped too, since the list is emptied
    // when the callback runs.
    ClearMyClearUsingSQ();
    kDelayClearAllWaittingBombing = UT_Helper::SequenceSingleOP(
        [this] {
            DropAllWaittingBombing();
            ClearMyClearUsingSQ();
        },
        _fDelay, this);
}

void BombLogicManger::ClearMyClearUsingSQ() {
    kDelayClearAllWaittingBombing.Kill(false);
    kDelayClearAllWaittingBombing = engine::Sequence();
}

void BombLogicManger::DropAllWaittingBombing() {
    // Both lists go: during a walk the cache already holds the bombs that survived so far, and the
    // final swap would bring them back.
    kAllWaittingBombing.clear();
    kAllWaittingBombingCache.clear();
    // The maximum wraps to 0 on the loop's ++iWalkCursor, which is well defined for an unsigned
    // type; setting 0 here would skip the first new bomb.
    if (bWalking) {
        // The walk goes on from the start of the (new) list: what is requested after the clear is
        // still walked in this pass.
        iWalkCursor = std::numeric_limits<std::size_t>::max();
    }
}

// ---- Step
// ---------------------------------------------------------------------------------------------------

void BombLogicManger::Update() {
    if (kAllWaittingBombing.empty()) {
        return;
    }
    // Outside a game scene the bombs stay queued but are not stepped.
    const GameSceneManager* scene = GameSceneManager::kInstance;
    if (!scene || !scene->CurrentInGameScene()) {
        return;
    }
    const float step = ClientApp::TimeDltByTimeScall();
    kAllWaittingBombingCache.clear();
    bWalking = true;
    // By index: the announcements' handlers may request more explosions, which are walked in this
    // same pass (a chain of obstacles goes off in one frame).
    for (iWalkCursor = 0; iWalkCursor < kAllWaittingBombing.size(); ++iWalkCursor) {
        // A copy of the pointer, not a reference: a handler called below may grow or clear the
        // list, which would leave a reference dangling.
        std::shared_ptr<cBombRunningVisualObj> bomb = kAllWaittingBombing[iWalkCursor];
        if (!bomb) {
            continue;
        }
        // True ends the bomb: it is announced and left out of the cache. With A, B, C waiting, if
        // only B goes off and its handler requests D, the walk continues to D and the cache ends
        // as A, C, D.
        if (BombRunningVisualObjOps::OnUpdateSelf(*bomb, step)) {
            EventManager::Call(EventDefine::E_AnnounceTargetsBeBombed(bomb));
        } else {
            kAllWaittingBombingCache.push_back(std::move(bomb));
        }
    }
    bWalking = false;
    // The survivors become the list, and the clear after it releases the old entries, including
    // the bombs that went off.
    kAllWaittingBombing.swap(kAllWaittingBombingCache);
    kAllWaittingBombingCache.clear();
}

// ---- Targets
// ------------------------------------------------------------------------------------------------

std::int32_t BombLogicManger::SearBombTargets(const cBombIniInfo* _kIni, std::vector<std::int32_t>* _kTargets,
                                              const engine::Vec3& _kPostion) const {
    // With a null argument the target list is left untouched, not emptied.
    if (!_kIni || !_kTargets) {
        return 0;
    }
    std::vector<std::int32_t>& out = *_kTargets;
    out.clear();
    // Skips null and no longer valid objects and hands out IDs, so the caller holds no pointer to
    // a target.
    const auto add = [&out](const BaseObject* target) {
        if (target && target->ValidInUpdate()) {
            out.push_back(target->MyLocalSID());
        }
    };
    const std::set<std::string>& kinds = _kIni->SetTargetsLayers;
    const float r = _kIni->fBombR;
    if (kinds.count(kTargetEnemy)) {
        if (EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance()) {
            for (const engine::Ref<EnemyRoleBase>& enemy :
                 enemies->FindDistancedAliveEnemy(_kPostion, r, 0.0f, false, true, false)) {
                add(enemy.Get());
            }
        }
    }
    if (kinds.count(kTargetPlayer)) {
        const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
        // The bound is strict: with a radius of 3, a player at exactly 3 is not hit.
        if (hero && engine::math::Distance(hero->CurrentPos(), _kPostion) < r) {
            add(hero);
        }
    }
    if (kinds.count(kTargetSceneStuff)) {
        if (SceneStuffManager* stuff = SceneStuffManager::MyInstance()) {
            for (const engine::Ref<SceneStuffObjBase>& obstacle :
                 stuff->FindAllInRangeSceneStuffTargets(_kPostion, r, 0.0f)) {
                add(obstacle.Get());
            }
        }
    }
    return static_cast<std::int32_t>(out.size());
}
