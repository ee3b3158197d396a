/*
 * Shows a level's configured story the first time the save meets it. The chapter's dialog set is
 * chosen when weapon selection starts and kept in CurrentLevelGuide; each level start then looks
 * up its own entry there, asks for the dialog and stops the main character. A level start that
 * comes before any choice therefore shows nothing. The set is dropped when a load is announced
 * from a scene other than the lobby.
 */
#include "game/level/GameLevelGuideManager.h"

#include "core/app/GameSceneManager.h"
#include "core/data/SaveLoadData.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventManager.h"
#include "game/level/SceneGenEnemyStateRunningBase.h"

using namespace EventDefine;

GameLevelGuideManager::~GameLevelGuideManager() {
    // Another instance may have taken the slot in its own Awake; the test keeps that pointer
    // intact.
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

void GameLevelGuideManager::Awake() {
    KInstance = this;
    AddRegeistID<E_MainPlayerStartSelectWeapon>(
        [this](E_MainPlayerStartSelectWeapon) { OnMainPlayerStartSelectWeapon(); });
    AddRegeistID<E_LevelStartEvent>([this](E_LevelStartEvent) { OnLevelStart(); });
    AddRegeistID<E_BeforeCallLoadGameLevel>(
        [this](E_BeforeCallLoadGameLevel) { OnBeforeCallLoadGameLevel(); });
}

LevelSettingManager::ChapterPtr GameLevelGuideManager::CurrentChapter() {
    return LevelSettingManager::KInstance ? LevelSettingManager::KInstance->CurrentChapter() : nullptr;
}

std::optional<LevelGuideIni> GameLevelGuideManager::GetLevelGuideUnit(std::int32_t _iLevelNumber) const {
    if (!CurrentLevelGuide || !CurrentLevelGuide->levelGuideInis) {
        return std::nullopt;
    }
    for (const LevelGuideIni& ini : *CurrentLevelGuide->levelGuideInis) {
        if (ini.levelndex == _iLevelNumber) {
            return ini;
        }
    }
    return std::nullopt;
}

void GameLevelGuideManager::OnMainPlayerStartSelectWeapon() {
    const LevelSettingManager::ChapterPtr chapter = CurrentChapter();
    if (!bUesdLevelGuide || !chapter || !SceneGenEnemyStateRunningBase::Instance() || !levelGuideUnits) {
        return;
    }
    for (const LevelGuideUnit& unit : *levelGuideUnits) {
        if (unit.chapterId == chapter->kChapterId) {
            CurrentLevelGuide = unit;
            return;
        }
    }
}

void GameLevelGuideManager::OnLevelStart() {
    const LevelSettingManager::ChapterPtr chapter = CurrentChapter();
    const SceneGenEnemyStateRunningBase* running = SceneGenEnemyStateRunningBase::Instance();
    // The lookup at weapon selection leaves CurrentLevelGuide as it was when no unit matches, so
    // it can still hold another chapter's dialogs. Comparing the ids keeps them out of this
    // chapter.
    if (!bUesdLevelGuide || !CurrentLevelGuide || !chapter || !running ||
        CurrentLevelGuide->chapterId != chapter->kChapterId) {
        return;
    }
    // Guide entries count levels from 1, so running index 0 asks for level 1.
    const std::optional<LevelGuideIni> guide = GetLevelGuideUnit(running->iCurrentIndex + 1);
    if (!guide || SaveLoadData::IfShowedStoryNumByID(guide->DialogId)) {
        return;
    }
    EventManager::Call(E_ChangeDialogShowByIniID(guide->DialogId));
    EventManager::Call(E_MainPlayerStopOrResume(true));
}

void GameLevelGuideManager::OnBeforeCallLoadGameLevel() {
    const GameSceneManager* scenes = GameSceneManager::kInstance;
    // Without a scene manager the index falls back to -1, which keeps the guide just as a lobby
    // scene does.
    const std::int32_t leaving = scenes ? scenes->CurrentSceneIndex : -1;
    if (leaving == -1 || GameSceneManager::IfIndexLobby(leaving)) {
        return;
    }
    CurrentLevelGuide.reset();
}
