// Loads the id-keyed enemy records from their holder template once the app's updating state ends,
// and answers them by id.
#pragma once

#include "core/data/IniUnitWrap.h"
#include "core/data/UnitSectionIniMonoHoster.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameIniUnitManager : public EventIDDestroierAndRecorder {
public:
    static constexpr const char* cStrGameIniSectionCache = "GameIniSectionCache";
    static constexpr const char* IniResourcesFolderNamePre = "Prefabs/IniUnits/";
    static constexpr const char* IniResourcesEnemyIniUnit = "EnemyIniUnits";

    // The manager; cleared when it goes.
    static inline GameIniUnitManager* kInstance = nullptr;

    bool Inited = false;
    std::shared_ptr<cIniUnitWrap<cEnemyIniUnit>> MyEnemyIni;

    ~GameIniUnitManager() override;

    // None before the records are loaded.
    std::shared_ptr<cEnemyIniUnit> GetEnemyIniByID(std::int32_t _iID) const;
    void InitIniUnits();

    // The record list of the holder template at that resource path, or none (also when the holder's
    // list is none). The entries are the holder's own records, shared, not copied.
    template <class T>
    static std::optional<std::vector<std::shared_ptr<T>>> LoadIniUnitBase(std::string_view _kDst);

    SB_COMPONENT_EMPTY(GameIniUnitManager)

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool LoadEnemyIniUnitsFromResources();
};

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> GameIniUnitManager::LoadIniUnitBase(std::string_view _kDst) {
    if (_kDst.empty()) {
        return std::nullopt;
    }
    engine::GameObject* holder = engine::Resources::LoadTemplate(_kDst);
    if (!holder) {
        engine::Log::Error("LoadIniUnitBase FAILED2 :" + std::string(T::kRecordName));
        return std::nullopt;
    }
    auto* section = holder->GetComponent<UnitSectionIniMonoHosterBase<T>>();
    if (!section) {
        engine::Log::Error("LoadIniUnitBase FAILED3 :" + std::string(T::kRecordName));
        return std::nullopt;
    }
    return section->kMyIniUnitSrc;
}
