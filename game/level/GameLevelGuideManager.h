// The level guide of a game scene: when a level of a chapter starts, shows that level's configured story
// once per save on the story pad and stops the main character until the dialog is over (the pad lets it
// go again). The dialogs of each chapter are authored in the scene.
#pragma once

#include "core/data/types/GuideRecords.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "game/level/LevelSettingManager.h"

#include <cstdint>
#include <optional>

class GameLevelGuideManager : public EventIDDestroierAndRecorder {
public:
    static inline GameLevelGuideManager* KInstance = nullptr;  // cleared when it goes

    bool bUesdLevelGuide = true;                                               // the guide is on
    IniList<LevelGuideUnit> levelGuideUnits = EmptyIniList<LevelGuideUnit>();  // dialogs per chapter
    std::optional<LevelGuideUnit> CurrentLevelGuide;                           // the chapter being played

    SB_COMPONENT(GameLevelGuideManager, bUesdLevelGuide, levelGuideUnits)

    ~GameLevelGuideManager() override;

    // The level tables' current chapter; none without tables.
    static LevelSettingManager::ChapterPtr CurrentChapter();
    // The first entry of the current chapter's dialogs for a 1-based level number.
    std::optional<LevelGuideIni> GetLevelGuideUnit(std::int32_t _iLevelNumber) const;

protected:
    void Awake() override;

private:
    void OnMainPlayerStartSelectWeapon();
    void OnLevelStart();
    void OnBeforeCallLoadGameLevel();
};
