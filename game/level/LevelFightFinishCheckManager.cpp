#include "game/level/LevelFightFinishCheckManager.h"

#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/RoleBodyShellMain.h"

#include <optional>

namespace {

// A live enemy of the manager's list: present, HP above 0, not in its pool, not being destroyed.
const EnemyRoleBase* LiveEnemy(const engine::Ref<EnemyRoleBase>& _kRef) {
    const EnemyRoleBase* enemy = _kRef.Get();
    return enemy && !enemy->Dead() && !enemy->InPool && !enemy->Destroing ? enemy : nullptr;
}

// The live enemy of smallest z (the earlier on a tie); none without one.
std::optional<engine::Vec3> NearestEnemy() {
    const EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
    std::optional<engine::Vec3> best;
    if (!enemies) {
        return best;
    }
    for (const engine::Ref<EnemyRoleBase>& ref : enemies->kMyUsingObject) {
        if (const EnemyRoleBase* enemy = LiveEnemy(ref)) {
            const engine::Vec3 at = enemy->MyLogicPos();
            if (!best || at.z < best->z) {
                best = at;
            }
        }
    }
    return best;
}

// The live enemy of largest z above 0 (the earlier on a tie); the zero point without one.
engine::Vec3 FarthestEnemy() {
    engine::Vec3 best(0.0f);
    const EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
    if (!enemies) {
        return best;
    }
    for (const engine::Ref<EnemyRoleBase>& ref : enemies->kMyUsingObject) {
        if (const EnemyRoleBase* enemy = LiveEnemy(ref)) {
            const engine::Vec3 at = enemy->MyLogicPos();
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
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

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
    const float z = checkPiontBeUsedFowardOrAfter ? CountFristGrentePos().z : CountFinalGrentePos().z;
    transform()->SetPosition(engine::Vec3(0.0f, 0.0f, z + _fOffset));
}

engine::Vec3 LevelFightFinishCheckManager::CountFristGrentePos() const {
    return NearestEnemy().value_or(engine::Vec3(0.0f));
}

engine::Vec3 LevelFightFinishCheckManager::CountFinalGrentePos() const {
    return FarthestEnemy();
}

RoleBodyShellMain* LevelFightFinishCheckManager::Player() {
    return ClientApp::kInstance ? ClientApp::kInstance->kCurrentMainPlayer.Get() : nullptr;
}

void LevelFightFinishCheckManager::PlayerArriveCheckPoint() {
    EventManager::Call(EventDefine::E_MainRoleArriveLevelFinishEvent());
    SetCheckPiontState(false);
}

void LevelFightFinishCheckManager::Update() {
    const RoleBodyShellMain* player = Player();
    if (player && player->MyLogicPostion().z >= transform()->Position().z) {
        PlayerArriveCheckPoint();
    }
}
