/*
 * Loads the enemy records when E_UpdateGameFinished arrives and keeps them in an id index that
 * GetEnemyIniByID reads. Awake registers for that event, so it must run before the updating state
 * ends.
 */
#include "core/data/GameIniUnitManager.h"

#include "core/events/EventDefineApp.h"

GameIniUnitManager::~GameIniUnitManager() {
    // Only the current instance clears the pointer, so a later one that took over in Awake stays
    // reachable.
    if (kInstance == this) {
        kInstance = nullptr;
    }
}

void GameIniUnitManager::Awake() {
    kInstance = this;
    AddRegeistID<EventDefine::E_UpdateGameFinished>(
        [this](EventDefine::E_UpdateGameFinished) { InitIniUnits(); });
}

void GameIniUnitManager::OnDestroy() {
    EventIDDestroierAndRecorder::OnDestroy();
    if (kInstance == this) {
        kInstance = nullptr;
    }
}

std::shared_ptr<cEnemyIniUnit> GameIniUnitManager::GetEnemyIniByID(std::int32_t _iID) const {
    return MyEnemyIni ? MyEnemyIni->FindContentByID(_iID) : nullptr;
}

void GameIniUnitManager::InitIniUnits() {
    if (Inited) {
        engine::Log::Error("LoadEnemyIniUnits error INITED ALREADY~~");
        return;
    }
    if (!LoadEnemyIniUnitsFromResources()) {
        engine::Log::Error("LoadEnemyIniUnitsFromResources error~~");
        return;
    }
    // Set only after a successful load, so a failed one can be tried again by another call.
    Inited = true;
    engine::Log::Info("GameIniUnitManager ini finished~!");
}

bool GameIniUnitManager::LoadEnemyIniUnitsFromResources() {
    engine::Log::Info("开始加载 LoadEnemyIniUnitsFromResources");
    const auto list =
        LoadIniUnitBase<cEnemyIniUnit>(std::string(IniResourcesFolderNamePre) + IniResourcesEnemyIniUnit);
    if (!list) {
        engine::Log::Error("LoadEnemyIniUnitsFromResources FAILED1 :空");
        return false;
    }
    // The wrap copies the vector, so the pointer to the local list need only last through the
    // constructor.
    MyEnemyIni = std::make_shared<cIniUnitWrap<cEnemyIniUnit>>(&*list);
    engine::Log::Info("加载 LoadEnemyIniUnitsFromResources 完成 :{}", list->size());
    return true;
}
