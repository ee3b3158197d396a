// A chapter with its levels, start-level choices and map resources, and the background sections
// streamed along +Z.
#pragma once

#include "core/data/LevelRecords.h"
#include "core/data/types/IniList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CChapterPlayingRecord;

class ChioseStartLevelInit {
public:
    std::int32_t checkLevelIndex = 0;  // offered once the chapter's best level has reached it
    std::int32_t mcLv = 0;             // character level of a run started there

    SB_RECORD(ChioseStartLevelInit, checkLevelIndex, mcLv)
};

class ClevelMapPattern {
public:
    std::string kMapPatternPrefabName;  // under "Prefabs/MapSections/"
    std::string kMapBGPrefabName;
    float deviationDis = 0.0f;

    SB_RECORD(ClevelMapPattern, kMapPatternPrefabName, kMapBGPrefabName, deviationDis)
};

class CChapterMapPattern {
public:
    std::int32_t levelIndex = 0;
    std::shared_ptr<ClevelMapPattern> clevelMapPattern;

    SB_RECORD(CChapterMapPattern, levelIndex, clevelMapPattern)
};

class cMapBGUnit {
public:
    engine::Ref<engine::GameObject> kSrcInstance;  // template of one background section
    float fMyLength = 0.0f;                        // length of a section along +Z
    float fZMaxForShow = 100.0f;                   // renderers on while the section is at most this far ahead
    float fZMinForShow = -50.0f;                   // ... and at least this
    float fBeyondDistanceOfZ2CreateNew = 200.0f;   // add a section while the farthest is nearer than this

    SB_RECORD(cMapBGUnit, kSrcInstance, fMyLength, fZMaxForShow, fZMinForShow, fBeyondDistanceOfZ2CreateNew)
};

class CChapterUnit {
public:
    static constexpr const char* kDefaultChapterName = "新章节";

    std::string kChapterName = kDefaultChapterName;  // nothing reads it
    std::int32_t kChapterId = 0;                     // key of the chapter's save progress and rewards
    std::int32_t enterChapterUsedPower = 2;          // stamina spent to enter from the lobby
    IniList<CLevelUnit> kTotalLevelUnit = EmptyIniList<CLevelUnit>();
    IniList<CSideLevelUnit> kSideLevelUnit = EmptyIniList<CSideLevelUnit>();
    IniList<CLevelObstacleUint> kObstacleLevelUint = EmptyIniList<CLevelObstacleUint>();
    IniList<ChioseStartLevelInit> kChioseStartLevelInit = EmptyIniList<ChioseStartLevelInit>();
    IniList<CChapterMapPattern> kChapterMapPatterns = EmptyIniList<CChapterMapPattern>();
    IniList<std::int32_t> TotalGenerateIdList = EmptyIniList<std::int32_t>();  // every spawned id, once each
    bool UnLock = false;

    std::int32_t TotalLevelUnitNum() const { return IniListCount(kTotalLevelUnit); }
    std::int32_t SideLevelUnitNum() const { return IniListCount(kSideLevelUnit); }
    std::int32_t ObstacleLevelUintNum() const { return IniListCount(kObstacleLevelUint); }
    std::int32_t ChioseStartLevelInitNum() const { return IniListCount(kChioseStartLevelInit); }
    std::int32_t ChapterMapPatternsNum() const { return IniListCount(kChapterMapPatterns); }

    // Unlocks chapter `_ChapterIndex` of the chapter list when the lock is off, it is the first, or the
    // save shows the previous chapter (`_ChapterId`) played to its last level. Never locks again.
    void SetCurrentChapterUnLockState(std::int32_t _ChapterIndex, std::int32_t _ChapterId);

    // The save's progress of a chapter; none, logged by the lookup, when the save holds no such record.
    static std::shared_ptr<CChapterPlayingRecord> SavedChapterRecord(std::int32_t _iChapterId);

    SB_RECORD(CChapterUnit, kChapterName, kChapterId, enterChapterUsedPower, kTotalLevelUnit, kSideLevelUnit,
              kObstacleLevelUint, kChioseStartLevelInit, kChapterMapPatterns, TotalGenerateIdList, UnLock)
};
