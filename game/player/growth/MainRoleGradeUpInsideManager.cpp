#include "game/player/growth/MainRoleGradeUpInsideManager.h"

#include "core/app/GameSceneManager.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventManager.h"
#include "engine/core/Log.h"
#include "game/level/LevelSettingManager.h"

#include <algorithm>
#include <cmath>
#include <string>

MainRoleGradeUpInsideManager::~MainRoleGradeUpInsideManager() {
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

void MainRoleGradeUpInsideManager::Awake() {
    using namespace EventDefine;
    KInstance = this;
    // Reset at creation rather than at start, so the character's start (which loads the thresholds)
    // may come first whatever the order of the scene's objects.
    InitExpData();
    AddRegeistID<E_EnemyDropItemGold>([this](E_EnemyDropItemGold) { AddMcExp(1.0f); });
    AddRegeistID<E_SelectPowerUp>([this](E_SelectPowerUp) { level_up = false; });
    AddRegeistID<E_ChoiceStartCheckLevel>(
        [this](E_ChoiceStartCheckLevel e) { OnChoiceStartCheckLevel(e.currentMainRoleLV); });
    AddRegeistID<E_MainPlayerEnterSceneLoaded>([this](E_MainPlayerEnterSceneLoaded) {
        // Without level tables no chapter is known, and the run goes on without growth (no fault of
        // the chapter's own table, so no error).
        if (!LevelSettingManager::KInstance) {
            McLvExp.clear();
            engine::Log::Info(kNoLevelTablesText);
            return;
        }
        LoadChapterExp(CurrentChapterId());
    });
    AddRegeistID<E_BeforeCallLoadGameLevel>([this](E_BeforeCallLoadGameLevel) {
        if (GameSceneManager::LeavingNonLobbyScene()) {
            InitExpData();
        }
    });
}

void MainRoleGradeUpInsideManager::OnDestroy() {
    EventIDDestroierAndRecorder::OnDestroy();
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

void MainRoleGradeUpInsideManager::InitExpData() {
    level_up = false;
    mcExp = 0.0f;
    McLv = 1;
    LvMax_ = false;
    McLvExp.clear();
}

std::optional<std::int32_t> MainRoleGradeUpInsideManager::CurrentChapterId() {
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    if (!tables || tables->CurrentSceneChapterId() < 0) {
        return std::nullopt;
    }
    return tables->CurrentSceneChapterId();
}

void MainRoleGradeUpInsideManager::LoadChapterExp(std::optional<std::int32_t> _iChapterId) {
    McLvExp.clear();
    if (_iChapterId && McLvExpForChapter) {
        for (const std::shared_ptr<MainRoleLVUpUnit>& unit : *McLvExpForChapter) {
            if (unit && unit->chapterId == *_iChapterId) {
                McLvExp = unit->McLvExp.value_or(std::vector<float>{});
                return;
            }
        }
    }
    engine::Log::Error(kNoChapterExpText);
}

bool MainRoleGradeUpInsideManager::McLevel_Up() const {
    return McLv >= 0 && static_cast<std::size_t>(McLv) < McLvExp.size() &&
           mcExp >= McLvExp[static_cast<std::size_t>(McLv)];
}

void MainRoleGradeUpInsideManager::AddMcExp(float _fAdd) {
    if (McLvExp.empty()) {
        engine::Log::Error(kNoExpListText);
        return;
    }
    if (LvMax_) {
        return;
    }
    const auto count = static_cast<std::int32_t>(McLvExp.size());
    // A level with no threshold to leave it by is the top one (a table of one threshold starts there).
    if (McLv >= count) {
        LvMax_ = true;
        NoticeExp(1.0f);
        return;
    }
    mcExp += _fAdd;
    if (!level_up && McLevel_Up()) {
        level_up = true;
        ++McLv;
        if (McLv >= count) {
            LvMax_ = true;
            NoticeExp(1.0f);
            return;
        }
    }
    NoticeExp(CurrentLevelFill());
}

float MainRoleGradeUpInsideManager::CurrentLevelFill() const {
    const float from = McLvExp[static_cast<std::size_t>(McLv - 1)];
    const float to = McLvExp[static_cast<std::size_t>(McLv)];
    // Two equal thresholds would divide by zero: such a level is crossed at once, its bar full.
    return to > from ? (mcExp - from) / (to - from) : 1.0f;
}

void MainRoleGradeUpInsideManager::NoticeExp(float _fPer) {
    EventManager::Call(EventDefine::E_UIHUDNoticeExpEvent(_fPer));
}

void MainRoleGradeUpInsideManager::OnChoiceStartCheckLevel(std::int32_t _iMainRoleLV) {
    if (McLv < 1) {
        return;
    }
    if (McLvExp.empty()) {
        // The checkpoint came before the chapter's thresholds: there is no experience to start from.
        engine::Log::Error(kNoExpListText);
        return;
    }
    const auto count = static_cast<std::int32_t>(McLvExp.size());
    std::int32_t level = _iMainRoleLV;
    if (level >= count) {
        engine::Log::Error(kCheckLevelTooHighText + std::to_string(level));
        level = count - 1;
    }
    // Level 0 (or below, or a table of one threshold) has no experience of its own: the run starts at 1.
    level = std::max(level, 1);
    McLv = level;
    mcExp = McLvExp[static_cast<std::size_t>(level - 1)];
}

void MainRoleGradeUpInsideManager::OnStartLevelUP() {
    if (!level_up) {
        return;
    }
    EventManager::Call(EventDefine::E_LevelUpInStage(static_cast<std::int32_t>(std::trunc(mcExp)), McLv));
    engine::Log::Warning(kLevelUpText);
}
