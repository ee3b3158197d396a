// The level tables: the chapter list authored on the kept lobby object, whose levels, waves, obstacle
// rows and map patterns come from two text tables read once when it first starts; the chapter being
// played, the chapters' unlock states once the save is loaded, and the level-count, map and
// checkpoint-start answers the level flow and the screens ask. While it lives it is the save's
// chapter table (UpwardLink<ChapterTable>).
#pragma once

#include "core/data/ChapterRecords.h"
#include "core/data/IniUnitWrap.h"
#include "core/data/save/ChapterTable.h"
#include "core/data/types/IniList.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LevelSettingManager : public EventIDDestroierAndRecorder, public ChapterTable {
public:
    using ChapterPtr = std::shared_ptr<CChapterUnit>;

    static constexpr const char* kDefaultMapBGPrefabName = "MapBGSection";
    static constexpr const char* kDefaultMapPatternPrefabName = "MAP_F_01";
    // Column count the cells of the wave table are numbered with while no born grid is live (the
    // tables are read in the lobby): the game scenes' grids are authored with as many columns.
    static constexpr std::int32_t ciDefaultBornGridColumns = 5;

    static inline LevelSettingManager* KInstance = nullptr;  // cleared when it goes

    bool bUsedChapterLock = true;
    IniList<ChapterPtr> kChapterUnitList = EmptyIniList<ChapterPtr>();
    engine::Ref<engine::TextAsset> kMainTargetText;        // the wave table
    engine::Ref<engine::TextAsset> kSubordinateEnemyText;  // authored, never read
    engine::Ref<engine::TextAsset> kMapPattornText;        // the map-pattern table
    bool busedLevelJump = false;                           // a chapter may start from a checkpoint level
    bool ChoiseStartCheckLeveling = false;                 // a checkpoint-start choice is under way
    // Enemy id to template name; none until the enemies' templates are there to build it from.
    std::shared_ptr<cIniUnitWrap<cEnemyIniUnit>> MyEnemyIni;

    SB_COMPONENT(LevelSettingManager, bUsedChapterLock, kChapterUnitList, kMainTargetText,
                 kSubordinateEnemyText, kMapPattornText, busedLevelJump)

    ~LevelSettingManager() override;

    std::int32_t ChapterIndex() const { return ChapterIndex_; }
    std::int32_t CurrentSceneChapterId() const { return CurrentSceneChapterId_; }
    // The chapter at ChapterIndex; none below 0 or past the list.
    ChapterPtr CurrentChapter() const;
    // ChapterIndex = index; the chapter's id becomes the current one when there is a chapter there.
    void SetCurrentChapter(std::int32_t _iIndex);

    std::vector<std::int32_t> ChapterIdList() const override;
    // The chapter at 1-based position n (the tables' chapter number), or none.
    ChapterPtr GetChapterUnitById(std::int32_t _iNumber) const;
    // Levels of the first chapter of that id: one past the last listed enemy or obstacle level index.
    std::int32_t GetChapterLevelMaxCountById(std::int32_t _iChapterId) const override;
    // 0-based index of the current chapter's last level (0 with none).
    std::int32_t GetCurrentChapterLevelMaxCount() const;
    // Levels of the current chapter, as GetChapterLevelMaxCountById counts them (0 with none).
    std::int32_t GetCurrentChapterLevelCount() const;
    // Position of the first locked chapter; the chapter count when all are unlocked.
    std::int32_t GetCurrentUnLockMaxChapterIndex() const;
    void SetChapterUnLockState();
    bool CanJumpCheckStartLevel() const;
    // The latest checkpoint the saved best level reaches; {1, 1} when none does. The argument is unused.
    ChioseStartLevelInit GetCheckLevelInit(std::int32_t _iIndex) const;
    // The map resources of a 0-based level of the current chapter, the defaults when it has none.
    std::shared_ptr<ClevelMapPattern> GetCurrentMapPattern(std::int32_t _iLevelIndex) const;
    std::shared_ptr<cEnemyIniUnit> GetEnemyIniByID(std::int32_t _iID) const;
    // Fills the list with the enemy template names the chapter of that id spawns, each once, in order of
    // first use; their count.
    std::int32_t GetDstGameLevelNeedEnemyPrefabNames(std::vector<std::string>* _kResult,
                                                     std::int32_t _iDstChapterID) const;

    // The save's chapter table.
    std::int32_t GetChapter() const override;
    bool UsedChapterLock() const override { return bUsedChapterLock; }

    // Reads both tables into the chapter list (done once, when it first starts).
    void OnInitEnemyIniByText();
    void OnInitChapterMapPattorn();
    // The enemy id table from the enemies manager's templates; left as it is while there is no manager.
    void OnInitMyEnemyIni();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<ChapterPtr> Chapters() const;
    ChapterPtr FirstChapterWithId(std::int32_t _iChapterId) const;
    // The save's best level of the current chapter; none without a record.
    std::optional<std::int32_t> SavedFinishedLevel() const;

    std::int32_t ChapterIndex_ = -1;
    std::int32_t CurrentSceneChapterId_ = -1;
};
