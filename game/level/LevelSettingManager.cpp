/*
 * Keeps the chapter list and answers from it: the current chapter, level counts, unlock states,
 * map resources, checkpoint starts and the enemy templates a chapter needs. Awake makes the object
 * reachable and links it as the save's chapter table; Start then fills the chapters from the two
 * text tables and builds the enemy id table, so answers about levels depend on Start having run.
 * Queries on the current chapter go through ChapterIndex_, while saved progress is looked up with
 * CurrentSceneChapterId_; SetCurrentChapter sets both.
 */
#include "game/level/LevelSettingManager.h"

#include "core/data/save/CBreakThroughModeData.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineProgress.h"
#include "core/foundation/pools/ObjectManagerBase.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/core/Log.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/level/EnemyBornManager.h"
#include "game/level/LevelTableReader.h"

#include <algorithm>

LevelSettingManager::~LevelSettingManager() {
    // Repeats the cleanup of OnDestroy for an object that goes without that call.
    UpwardLink<ChapterTable>::Uninstall(this);
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

void LevelSettingManager::Awake() {
    using namespace EventDefine;
    KInstance = this;
    UpwardLink<ChapterTable>::Install(this);
    AddRegeistID<E_ChoiceStartCheckLevel>(
        [this](E_ChoiceStartCheckLevel) { ChoiseStartCheckLeveling = true; });
    AddRegeistID<E_ChoiceStartCheckLevelFinish>(
        [this](E_ChoiceStartCheckLevelFinish) { ChoiseStartCheckLeveling = false; });
    AddRegeistID<E_LoadDataFinished>([this](E_LoadDataFinished) { SetChapterUnLockState(); });
}

void LevelSettingManager::Start() {
    OnInitEnemyIniByText();
    OnInitChapterMapPattorn();
    OnInitMyEnemyIni();
}

void LevelSettingManager::OnInitMyEnemyIni() {
    const ObjectManagerBase<EnemyRoleBase>* enemies = ObjectManagerBase<EnemyRoleBase>::kInstance;
    if (!enemies) {
        return;
    }
    cIniUnitWrap<cEnemyIniUnit>::List units;
    for (const engine::Ref<engine::GameObject>& ref : enemies->kSrcGameObjects) {
        const engine::GameObject* src = ref.Get();
        const EnemyRoleBase* enemy = src ? src->GetComponent<EnemyRoleBase>() : nullptr;
        if (!enemy) {
            continue;
        }
        auto unit = std::make_shared<cEnemyIniUnit>();
        unit->iID = enemy->enemyId;
        unit->kPrefabName = src->Name();
        units.push_back(std::move(unit));
    }
    // The table is replaced as a whole, so calling this again after the templates have changed
    // leaves no old ids behind.
    MyEnemyIni = std::make_shared<cIniUnitWrap<cEnemyIniUnit>>(&units);
    engine::Log::Warning("敌人配置包装类初始化完成");
}

void LevelSettingManager::OnDestroy() {
    EventIDDestroierAndRecorder::OnDestroy();
    UpwardLink<ChapterTable>::Uninstall(this);
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

void LevelSettingManager::OnInitEnemyIniByText() {
    const engine::TextAsset* text = kMainTargetText.Get();
    if (!text) {
        return;
    }
    const EnemyBornManager* grid = EnemyBornManager::KInstance;
    // Cell numbers run row by row and so depend on the column count: counted from 0, the third
    // cell of the second row is 7 with five columns but 6 with four. A live grid's own count takes
    // precedence over the default.
    const std::int32_t columns = grid ? grid->ColumnCount() : ciDefaultBornGridColumns;
    LevelTableReader::ReadWaveTable(text->Text(), Chapters(), columns);
}

void LevelSettingManager::OnInitChapterMapPattorn() {
    if (const engine::TextAsset* text = kMapPattornText.Get()) {
        LevelTableReader::ReadMapPatternTable(text->Text(), Chapters());
    }
}

std::vector<LevelSettingManager::ChapterPtr> LevelSettingManager::Chapters() const {
    // A missing list reads as an empty one, so callers can loop without a check. The vector is a
    // copy but its pointers are shared: a change made to a chapter through it reaches the stored
    // chapter.
    return kChapterUnitList.value_or(std::vector<ChapterPtr>{});
}

LevelSettingManager::ChapterPtr LevelSettingManager::CurrentChapter() const {
    const std::vector<ChapterPtr> chapters = Chapters();
    if (ChapterIndex_ < 0 || ChapterIndex_ >= static_cast<std::int32_t>(chapters.size())) {
        return nullptr;
    }
    return chapters[static_cast<std::size_t>(ChapterIndex_)];
}

void LevelSettingManager::SetCurrentChapter(std::int32_t _iIndex) {
    // An index outside the list is stored too. CurrentChapter then gives none, while the chapter
    // id stays that of the last chapter found.
    ChapterIndex_ = _iIndex;
    if (const ChapterPtr chapter = CurrentChapter()) {
        CurrentSceneChapterId_ = chapter->kChapterId;
    }
}

std::vector<std::int32_t> LevelSettingManager::ChapterIdList() const {
    std::vector<std::int32_t> ids;
    for (const ChapterPtr& chapter : Chapters()) {
        if (chapter) {
            ids.push_back(chapter->kChapterId);
        }
    }
    return ids;
}

LevelSettingManager::ChapterPtr LevelSettingManager::GetChapterUnitById(std::int32_t _iNumber) const {
    return LevelTableReader::ChapterAt(Chapters(), _iNumber);
}

LevelSettingManager::ChapterPtr LevelSettingManager::FirstChapterWithId(std::int32_t _iChapterId) const {
    for (const ChapterPtr& chapter : Chapters()) {
        if (chapter && chapter->kChapterId == _iChapterId) {
            return chapter;
        }
    }
    return nullptr;
}

namespace {

// One past the iIndex of the list's last level; 0 for an empty list.
template <class Level>
std::int32_t LastLevelCount(const IniList<Level>& _kLevels) {
    // Only the last entry is looked at, so the list must be in ascending order of iIndex. A last
    // iIndex of 9 means 10 levels, even if some indices in between are not listed.
    return _kLevels && !_kLevels->empty() ? _kLevels->back().iIndex + 1 : 0;
}

std::int32_t LevelCount(const CChapterUnit& _kChapter) {
    // The two lists may end at different levels: last indices of 9 for enemies and 11 for
    // obstacles give 12 levels.
    return std::max(LastLevelCount(_kChapter.kTotalLevelUnit), LastLevelCount(_kChapter.kObstacleLevelUint));
}

}  // namespace

std::int32_t LevelSettingManager::GetChapterLevelMaxCountById(std::int32_t _iChapterId) const {
    const ChapterPtr chapter = FirstChapterWithId(_iChapterId);
    return chapter ? LevelCount(*chapter) : 0;
}

std::int32_t LevelSettingManager::GetCurrentChapterLevelMaxCount() const {
    // Ten levels give index 9. The clamp turns the -1 of a missing or empty chapter into 0, the
    // same answer as for a chapter with one level.
    return std::max(GetCurrentChapterLevelCount() - 1, 0);
}

std::int32_t LevelSettingManager::GetCurrentChapterLevelCount() const {
    const ChapterPtr chapter = CurrentChapter();
    return chapter ? LevelCount(*chapter) : 0;
}

std::int32_t LevelSettingManager::GetCurrentUnLockMaxChapterIndex() const {
    const std::vector<ChapterPtr> chapters = Chapters();
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        // An absent entry counts as locked, so the result can be the position of an empty slot.
        if (!chapters[i] || !chapters[i]->UnLock) {
            return static_cast<std::int32_t>(i);
        }
    }
    return static_cast<std::int32_t>(chapters.size());
}

std::int32_t LevelSettingManager::GetChapter() const {
    std::int32_t id = -1;
    for (const ChapterPtr& chapter : Chapters()) {
        // The scan runs to the end of the list, so the last unlocked chapter decides, even behind
        // a locked one; -1 means none is unlocked.
        id = chapter && chapter->UnLock ? chapter->kChapterId : id;
    }
    return id;
}

void LevelSettingManager::SetChapterUnLockState() {
    const std::vector<ChapterPtr> chapters = Chapters();
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        // The first chapter has no predecessor and is given its own id. An absent entry also
        // leaves the state of the chapter after it untouched.
        const ChapterPtr& previous = chapters[i == 0 ? 0 : i - 1];
        if (chapters[i] && previous) {
            chapters[i]->SetCurrentChapterUnLockState(static_cast<std::int32_t>(i), previous->kChapterId);
        }
    }
}

std::optional<std::int32_t> LevelSettingManager::SavedFinishedLevel() const {
    const auto record = CChapterUnit::SavedChapterRecord(CurrentSceneChapterId_);
    return record ? std::optional<std::int32_t>(record->iFinishedLevel) : std::nullopt;
}

bool LevelSettingManager::CanJumpCheckStartLevel() const {
    if (!busedLevelJump) {
        return false;
    }
    const ChapterPtr chapter = CurrentChapter();
    // This check has to come before the call to front() below, which needs a list with at least
    // one entry.
    if (!chapter || chapter->ChioseStartLevelInitNum() == 0) {
        engine::Log::Error("关卡检查点配置错误！！没有关卡检查点配置");
        return false;
    }
    // Without the chapter's saved progress nothing has been reached yet.
    const std::optional<std::int32_t> finished = SavedFinishedLevel();
    // The first entry is taken as the lowest checkpoint: with checkpoints at 5 and 10, a best
    // level of 4 refuses the jump and 5 allows it.
    return finished && *finished >= chapter->kChioseStartLevelInit->front().checkLevelIndex;
}

ChioseStartLevelInit LevelSettingManager::GetCheckLevelInit(std::int32_t /*_iIndex*/) const {
    const ChapterPtr chapter = CurrentChapter();
    const std::optional<std::int32_t> finished = SavedFinishedLevel();
    if (chapter && finished && chapter->kChioseStartLevelInit) {
        const auto& choices = *chapter->kChioseStartLevelInit;
        // Reading from the back finds the latest reached checkpoint first, provided the list
        // ascends: with 5, 10 and 15 and a best level of 12, 15 fails and 10 is returned.
        for (auto it = choices.rbegin(); it != choices.rend(); ++it) {
            if (it->checkLevelIndex <= *finished) {
                return *it;
            }
        }
    }
    // Also the answer when there is no current chapter, saved record or checkpoint list.
    ChioseStartLevelInit first;
    first.checkLevelIndex = 1;
    first.mcLv = 1;
    return first;
}

std::shared_ptr<ClevelMapPattern> LevelSettingManager::GetCurrentMapPattern(std::int32_t _iLevelIndex) const {
    const auto makeDefault = [] {
        auto pattern = std::make_shared<ClevelMapPattern>();
        pattern->kMapBGPrefabName = kDefaultMapBGPrefabName;
        pattern->kMapPatternPrefabName = kDefaultMapPatternPrefabName;
        return pattern;
    };
    const ChapterPtr chapter = CurrentChapter();
    const std::int32_t count = chapter ? chapter->ChapterMapPatternsNum() : 0;
    // A missing chapter has a count of 0, so this range test catches it too and the chapter is not
    // dereferenced below.
    if (_iLevelIndex < 0 || _iLevelIndex >= count) {
        engine::Log::Warning("获取地图配置错误!! :{} ,使用默认配置", _iLevelIndex);
        return makeDefault();
    }
    const std::shared_ptr<ClevelMapPattern>& stored =
        (*chapter->kChapterMapPatterns)[static_cast<std::size_t>(_iLevelIndex)].clevelMapPattern;
    if (!stored) {
        return makeDefault();
    }
    // The defaults are written into the shared record, so later requests for this level find them
    // there. An empty background name replaces both names, including a pattern name that was set.
    if (stored->kMapBGPrefabName.empty()) {
        stored->kMapBGPrefabName = kDefaultMapBGPrefabName;
        stored->kMapPatternPrefabName = kDefaultMapPatternPrefabName;
    }
    return stored;
}

std::shared_ptr<cEnemyIniUnit> LevelSettingManager::GetEnemyIniByID(std::int32_t _iID) const {
    return MyEnemyIni ? MyEnemyIni->FindContentByID(_iID) : nullptr;
}

std::int32_t LevelSettingManager::GetDstGameLevelNeedEnemyPrefabNames(std::vector<std::string>* _kResult,
                                                                      std::int32_t _iDstChapterID) const {
    if (!_kResult) {
        return 0;
    }
    // Cleared before the chapter is looked up, so an unknown id leaves an empty list and not the
    // names of an earlier call.
    _kResult->clear();
    ChapterPtr chapter;
    for (const ChapterPtr& c : Chapters()) {
        // There is no early exit: among chapters with the same id the last one wins, whereas
        // FirstChapterWithId takes the first.
        chapter = c && c->kChapterId == _iDstChapterID ? c : chapter;
    }
    if (!chapter || !chapter->TotalGenerateIdList) {
        return 0;
    }
    for (const std::int32_t id : *chapter->TotalGenerateIdList) {
        const std::shared_ptr<cEnemyIniUnit> enemy = GetEnemyIniByID(id);
        // Names are compared, not ids, so two enemy ids with the same template add one entry. Ids
        // missing from the enemy table are passed over, and without that table the result is
        // empty.
        if (enemy && std::find(_kResult->begin(), _kResult->end(), enemy->kPrefabName) == _kResult->end()) {
            _kResult->push_back(enemy->kPrefabName);
        }
    }
    return static_cast<std::int32_t>(_kResult->size());
}
