/*
 * Turns the positions of the live enemies and obstacles into one z value, puts the marker there
 * and waits for the main character to reach it. SetCheckPiontPos activates the object and places
 * it; Update compares z values and, on arrival, sends the event and deactivates the object, so one
 * arming gives one arrival. Level end, the final display and a load from outside the lobby all put
 * the marker back at its hidden rest place.
 */
#include "game/level/LevelFightFinishCheckManager.h"

#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/obstacles/SceneStuffManager.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/RoleBodyShellMain.h"

#include <optional>

namespace {

// A live enemy of the manager's list: present, HP above 0, not in its pool, not being destroyed; its
// place is its logic position.
const EnemyRoleBase* Live(const engine::Ref<EnemyRoleBase>& _kRef) {
    const EnemyRoleBase* enemy = _kRef.Get();
    return enemy && !enemy->Dead() && !enemy->InPool && !enemy->Destroing ? enemy : nullptr;
}
engine::Vec3 PlaceOf(const EnemyRoleBase& _kEnemy) {
    return _kEnemy.MyLogicPos();
}

// A live obstacle: present, HP above 0, not being destroyed, not in its pool; its place is its
// object's world position.
const SceneStuffObjBase* Live(const engine::Ref<SceneStuffObjBase>& _kRef) {
    const SceneStuffObjBase* stuff = _kRef.Get();
    return stuff && stuff->CurrentHP() > 0.0f && !stuff->Destroing && !stuff->InPool ? stuff : nullptr;
}
engine::Vec3 PlaceOf(const SceneStuffObjBase& _kStuff) {
    return _kStuff.transform()->Position();
}

// The live actor of smallest z (the earlier on a tie); none without a manager or a live one.
template <class Manager>
std::optional<engine::Vec3> Nearest(const Manager* _kManager) {
    // Starting from no value rather than from zero lets actors with negative z count: of two at z
    // -3 and 4, the one at -3 is returned.
    std::optional<engine::Vec3> best;
    if (!_kManager) {
        return best;
    }
    for (const auto& ref : _kManager->kMyUsingObject) {
        // Live and PlaceOf are chosen by the element type of the list, so a manager of another
        // kind of actor needs its own pair of overloads.
        if (const auto* actor = Live(ref)) {
            const engine::Vec3 at = PlaceOf(*actor);
            if (!best || at.z < best->z) {
                best = at;
            }
        }
    }
    return best;
}

// The live actor of largest z above 0 (the earlier on a tie); the zero point without one.
template <class Manager>
engine::Vec3 Farthest(const Manager* _kManager) {
    engine::Vec3 best(0.0f);
    if (!_kManager) {
        return best;
    }
    for (const auto& ref : _kManager->kMyUsingObject) {
        if (const auto* actor = Live(ref)) {
            const engine::Vec3 at = PlaceOf(*actor);
            // The zero start value acts as a floor: actors at z -3 and -1 both lose to it, while 4
            // followed by 9 ends at 9.
            best = at.z > best.z ? at : best;
        }
    }
    return best;
}

}  // namespace

LevelFightFinishCheckManager::~LevelFightFinishCheckManager() {
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

void LevelFightFinishCheckManager::Awake() {
    using namespace EventDefine;
    KInstance = this;
    AddRegeistID<E_FinishSingleLevel>([this](E_FinishSingleLevel) { HideAtHome(); });
    AddRegeistID<E_GameFinishDisplayEvent>([this](E_GameFinishDisplayEvent) { HideAtHome(); });
    AddRegeistID<E_BeforeCallLoadGameLevel>([this](E_BeforeCallLoadGameLevel) {
        const GameSceneManager* scenes = GameSceneManager::kInstance;
        // Only a confirmed lobby scene skips the reset; with no scene manager the marker is hidden
        // as well.
        if (!(scenes && scenes->CurrentInLobbyScene())) {
            HideAtHome();
        }
    });
}

void LevelFightFinishCheckManager::Start() {
    HideAtHome();
}

void LevelFightFinishCheckManager::OnDestroy() {
    EventIDDestroierAndRecorder::OnDestroy();
    // The destructor makes the same test; whichever runs second no longer finds this object in the
    // slot and leaves it alone.
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

// Switching off goes together with the move: a marker left active at its parent's origin would
// count as reached by a character at that z or beyond.
void LevelFightFinishCheckManager::HideAtHome() {
    SetCheckPiontState(false);
    transform()->SetLocalPosition(engine::Vec3(0.0f));
}

bool LevelFightFinishCheckManager::Armed() const {
    return gameObject()->ActiveSelf();
}

void LevelFightFinishCheckManager::SetCheckPiontState(bool _bActive) {
    if (gameObject()->ActiveSelf() != _bActive) {
        gameObject()->SetActive(_bActive);
    }
}

void LevelFightFinishCheckManager::SetCheckPiontPos(float _fOffset) {
    SetCheckPiontState(true);
    // Only z comes from the chosen actor. With the nearest one at z 20 and an offset of 5 the
    // marker stands at z 25; with no live actor it stands at the offset itself.
    const float z = checkPiontBeUsedFowardOrAfter ? CountFristGrentePos().z : CountFinalGrentePos().z;
    transform()->SetPosition(engine::Vec3(0.0f, 0.0f, z + _fOffset));
}

engine::Vec3 LevelFightFinishCheckManager::CountFristGrentePos() const {
    const std::optional<engine::Vec3> enemy = Nearest(EnemiesManager::kEnemyManagerInstance());
    const std::optional<engine::Vec3> obstacle = Nearest(SceneStuffManager::MyInstance());
    if (enemy && obstacle) {
        return obstacle->z < enemy->z ? *obstacle : *enemy;
    }
    // At most one side has a value here, and it is taken whatever its z, so an empty list never
    // competes as a point at z 0.
    return enemy.value_or(obstacle.value_or(engine::Vec3(0.0f)));
}

engine::Vec3 LevelFightFinishCheckManager::CountFinalGrentePos() const {
    const engine::Vec3 enemy = Farthest(EnemiesManager::kEnemyManagerInstance());
    const engine::Vec3 obstacle = Farthest(SceneStuffManager::MyInstance());
    // A side without a candidate arrives as z 0 and loses to anything above it: no enemy and an
    // obstacle at z 12 gives the obstacle.
    return enemy.z >= obstacle.z ? enemy : obstacle;
}

RoleBodyShellMain* LevelFightFinishCheckManager::Player() {
    return ClientApp::kInstance ? ClientApp::kInstance->kCurrentMainPlayer.Get() : nullptr;
}

void LevelFightFinishCheckManager::PlayerArriveCheckPoint() {
    // The marker still counts as armed while this call runs; it is hidden afterwards.
    EventManager::Call(EventDefine::E_MainRoleArriveLevelFinishEvent());
    SetCheckPiontState(false);
}

void LevelFightFinishCheckManager::Update() {
    const RoleBodyShellMain* player = Player();
    // This tests position, not crossing, so a character already beyond a newly placed marker
    // arrives at the next update.
    if (player && player->MyLogicPostion().z >= transform()->Position().z) {
        PlayerArriveCheckPoint();
    }
}
