// The beginner guide and story dialogs: guide steps, finished-guide entries, dialog lines and the
// dialogs shown when a chapter's levels start.
#pragma once

#include "core/data/types/GuideStepType.h"
#include "core/data/types/IniList.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <string>

class cGuidStepDetail {
public:
    E_GUID_STEP_TYPES kType = E_GUID_STEP_TYPES::E_GUID_STEP_TYPES_StoryPad;
    std::string kPrefabName;       // template of the step's pointer or panel
    float fMaxWaitTimeLen = 0.0f;  // longest wait of the step, seconds
    std::int32_t iStoryIDForStoryPrefab = 0;

    SB_RECORD(cGuidStepDetail, kType, kPrefabName, fMaxWaitTimeLen, iStoryIDForStoryPrefab)
};

class cBeginnerGuideIniData {
public:
    std::int32_t iIniID = 0;
    std::string kContents;
    IniList<cGuidStepDetail> kSteps;  // none until authored

    // The step at that index, or null.
    const cGuidStepDetail* FindStep(std::int32_t _iIndex) const;
    // The guide has exactly _iIndexIn + 1 steps.
    bool IfMaxStepIndex(std::int32_t _iIndexIn) const;
    bool HasSteps() const { return kSteps && !kSteps->empty(); }

    SB_RECORD(cBeginnerGuideIniData, iIniID, kContents, kSteps)
};

// One finished guide, kept in the save.
class cBeginnerGuideUnit {
public:
    cBeginnerGuideUnit() = default;
    cBeginnerGuideUnit(std::int32_t _iIniID, std::int64_t _kActivatedTimeStamp,
                       std::int64_t _kAchievedTimeStamp)
        : iIniID(_iIniID),
          kActivatedTimeStamp(_kActivatedTimeStamp),
          kAchievedTimeStamp(_kAchievedTimeStamp) {}

    std::int32_t iIniID = 0;
    std::int64_t kActivatedTimeStamp = 0;  // local date-time ticks when the guide started
    std::int64_t kAchievedTimeStamp = 0;   // ... and when its last step finished

    SB_RECORD(cBeginnerGuideUnit, iIniID, kActivatedTimeStamp, kAchievedTimeStamp)
};

class cGuidTalkShowUnit {
public:
    std::string kNPCHeadICON;
    std::string kNPCName;
    std::string kShowPicName;  // may stay empty
    float kShowPicDelay = 0.0f;
    std::string kContents;

    // Head icon, speaker and text are all there; the picture may be missing.
    bool IfThisValid() const { return !kNPCHeadICON.empty() && !kNPCName.empty() && !kContents.empty(); }

    SB_RECORD(cGuidTalkShowUnit, kNPCHeadICON, kNPCName, kShowPicName, kShowPicDelay, kContents)
};

class cGuidIniUnit {
public:
    std::int32_t iStoryIniID = 0;
    IniList<cGuidTalkShowUnit> kUnits = EmptyIniList<cGuidTalkShowUnit>();

    SB_RECORD(cGuidIniUnit, iStoryIniID, kUnits)
};

class LevelGuideIni {
public:
    std::int32_t levelndex = 0;
    std::int32_t DialogId = 0;  // story dialog shown when that level starts

    SB_RECORD(LevelGuideIni, levelndex, DialogId)
};

class LevelGuideUnit {
public:
    std::int32_t chapterId = 0;
    IniList<LevelGuideIni> levelGuideInis = EmptyIniList<LevelGuideIni>();

    SB_RECORD(LevelGuideUnit, chapterId, levelGuideInis)
};
