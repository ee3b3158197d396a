// The one record of everything the player keeps between runs: the header, control, camera and volume
// settings, and the progress sections. The save layer owns the live record and writes snapshots of it.
#pragma once

#include "core/data/save/CBreakThroughModeData.h"
#include "core/data/save/CTotalStoryPadContentUnit.h"
#include "core/data/save/CurrencyUnitData.h"
#include "core/data/save/TrainingItemSaveLoadData.h"
#include "core/data/save/WorkSaveLoadData.h"
#include "core/data/save/cAllBeginnerGuideSaveData.h"
#include "core/data/save/cAllRedPointSaveData.h"
#include "core/data/save/cAssistantRecordData.h"
#include "core/data/save/cItemPackage.h"
#include "engine/core/DateTime.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Groups the player's persistent state in one object: settings are plain values, and progress is
// held in sections behind shared pointers. A newly built record has all but one section null, and
// the inline getters answer zero or false for a null section instead of failing. A record that has
// been read goes through FixSelf before the Init, Add, UnLock and DataChange methods work on it.
// CreateBySrc then takes the copy meant for writing, so the writer does not share sections with
// the live record.
class TrainingItemUintBase;

// A plain C++ copy of the record shares its sections with the source, because copying a shared_ptr
// copies only the reference. Use CreateBySrc when later changes to the live record must not show
// in the copy.
class cGameSaveData {
public:
    // Save versions in which the work and stamina sections took their present form; a save older than a
    // section's birth version gets that section afresh.
    static constexpr std::int32_t ciWorkSaveLoadDataBornVer = 2031;
    // With 2031 as birth version, a save of version 2030 counts as older and a save of version
    // 2031 does not.
    static constexpr std::int32_t ciPhy_PowerUnitDataBornVer = 2031;

    // The default of 0 lies below both birth versions, so a record that was never stamped counts
    // as older than either section.
    std::int32_t iSaveVerison = 0;
    bool bFirstCreateSaveFlag = true;
    std::int64_t lFirstCreateSaveTimeStamp = 0;  // local ticks
    std::int32_t iLoadTimes = 0;
    // Stays empty until a load is noted. GetLastLoadeTime turns the empty text into the smallest
    // date-time, so "never loaded" sorts before any real time.
    std::string strLastLoadTime;  // decimal local ticks
    std::string strLastSaveTime;
    float fCameraHight = 0.0f;
    float fCameraDistanceFromMainRole = 0.0f;
    float fCameraLookAtHeightOfPlayerFoot = 0.0f;
    float fCameraFOV = 0.0f;
    float fMoveXStartLeft = 0.0f;
    float fMoveXStartRight = 0.0f;
    float fSlashHoldTimeLenMax = 0.0f;
    float fSlashHoldTimeLenMin = 0.0f;
    float fSlashAbsDistancePixMin = 0.0f;
    float fHoldSlashCountTimeSingleDrag = 0.0f;
    float fSlashAbsDistancePixMinForHoldScreenCheck = 0.0f;
    float fSlashAbsAngleForHoldSlash = 0.0f;
    bool bJoyUseDynamicalSpeedRule = false;
    float fJoySpeedControler_A = 0.0f;
    float fJoySpeedControler_B = 0.0f;
    float fJoySpeedControler_C = 0.0f;
    bool bUseJoyControlerMask = false;
    float fUseDynamicJoyWidth = 0.0f;
    float fSoundEffectVolume = 0.0f;
    float fMusicEffectVolume = 0.0f;
    // Null in a newly built record, like the other section pointers without an initializer below;
    // code that uses a section directly has to test it first.
    std::shared_ptr<CBreakThroughModeData> cBreakThroughModeData;
    std::shared_ptr<GoldsUnitData> playerGoldsUnitData;
    // The only section that exists as soon as the record is constructed.
    std::shared_ptr<CTotalStoryPadContentUnit> kShowedStoryPadContents =
        std::make_shared<CTotalStoryPadContentUnit>();
    std::shared_ptr<cItemPackage> kMyBackPackage;
    std::shared_ptr<TrainingItemSaveLoadData> kTrainingItemSaveLoadData;
    std::shared_ptr<VipCardUnitData> playerVipCardUnitData;
    // Kept as a plain flag, so unlike the training unlock it can be read without a section being
    // present.
    bool equipSysTemUnLock = false;
    std::shared_ptr<WorkSaveLoadData> kWorkSaveLoadData;
    std::shared_ptr<Phy_PowerUnitData> kPhy_PowerUnitData;
    std::shared_ptr<cAssistantRecordData> kAssistantRecordData;
    std::shared_ptr<cAllRedPointSaveData> kMyRedPointData;
    std::shared_ptr<cAllBeginnerGuideSaveData> kMyBeginnerGuideData;

    // The snapshot handed to the background writer: copies of everything; a missing section stays
    // missing, except the backpack, which becomes a new empty one.
    static std::shared_ptr<cGameSaveData> CreateBySrc(const cGameSaveData& _kSrc);
    // Upgrades a record just read: sections older than their birth version are replaced, missing ones made.
    void FixSelf(std::int32_t _iRightVerision);

    engine::DateTime GetLastLoadeTime() const { return TimeOfText(strLastLoadTime); }
    engine::DateTime GetLastSaveTime() const { return TimeOfText(strLastSaveTime); }

    // All four parameters are floats, so swapped arguments still compile; their order is the order
    // in which the camera fields are declared.
    void SetCameraSaveParemeters(float _fCameraHight, float _fCameraDistanceFromMainRole,
                                 float _fCameraLookAtHeightOfPlayerFoot, float _fCameraFOV);
    void SetJoystickParamters(float _fMoveXStartLeft, float _fMoveXStartRight);
    // The longest hold time comes before the shortest, as in the fields. Passing them the other
    // way round compiles silently.
    void SetSlashScreenParamters(float _fSlashHoldTimeLenMax, float _fSlashHoldTimeLenMin,
                                 float _fSlashAbsDistancePixMin, float _fHoldSlashCountTimeSingleDrag,
                                 float _fSlashAbsDistancePixMinForHoldScreenCheck,
                                 float _fSlashAbsAngleForHoldSlash);
    // Flags and floats convert into each other implicitly, so a shifted argument list also
    // compiles; check each position when changing a call.
    void SetJoyDynamicalParemeters(bool _bJoyUseDynamicalSpeedRule, float _fJoySpeedControler_A,
                                   float _fJoySpeedControler_B, float _fJoySpeedControler_C,
                                   bool _bUseJoyControlerMask, float _fUseDynamicJoyWidth);

    void InitBreakThroughModeData(const std::vector<std::int32_t>& _ChapterIDList);

    // A missing section reads as 0 gold, so the result alone does not tell an empty purse from a
    // section that was not made yet.
    std::int32_t PlayerGoldsNum() const {
        return playerGoldsUnitData ? playerGoldsUnitData->playerGoldsNum : 0;
    }
    void InitPlayerGoldsData();
    bool PlayerGoldsDataChange(std::int32_t _changeNum);

    void OnInitTrainingItemSaveLoadData();
    // The null test comes first and short-circuits, so a record without the training section
    // simply reads as locked.
    bool TrainingSystemUnLock() const {
        return kTrainingItemSaveLoadData && kTrainingItemSaveLoadData->TrainingSystemUnLock();
    }
    void UnLockTrainingSystem();
    void AddNewTrainingSystemItem(std::int32_t _TrainingItemId);
    // The item is passed as a raw pointer, so no ownership changes hands, and the forward
    // declaration above is enough for this header. The level comes back through _nextLv,
    // separately from the success result.
    bool TrainingItemLevelUp(TrainingItemUintBase* _trainingItemUintBase, std::int32_t& _nextLv);
    // Pays a training cost: type 1 in VIP cards, type 0 in gold; other types fail.
    bool TrainingItenLevelUpExpend(std::int32_t _type, std::int32_t _value);

    // Follows the gold getter: a missing section reads as 0 cards.
    std::int32_t PlayerVipCardNum() const {
        return playerVipCardUnitData ? playerVipCardUnitData->playerVipCardNum : 0;
    }
    void InitPlayerVipCardUnitData();
    bool PlayerVipCardDataChange(std::int32_t _changeNum);

    // Repeated calls change nothing further.
    void UnLockEquipSysTem() { equipSysTemUnLock = true; }

    void OnInitWorkSaveLoadData();
    void UnLockWorkingSystem();
    // The result shares ownership, so a unit the caller holds stays alive even after it is removed
    // from the list.
    std::shared_ptr<WorkSaveDataUnit> GetWorkSaveDataUnitById(std::int32_t _id) const;
    // The raw pointer does not keep the list alive, and a SaveList can itself be none, so callers
    // need two checks: the pointer, then the list.
    const SaveList<WorkSaveDataUnit>* GetAllWorkSaveDataUnit() const;
    std::shared_ptr<WorkSaveDataUnit> AddNewWorkSaveDataUnit(std::int32_t _id);
    void DeleteWorkSaveDataUnit(std::int32_t _id);
    std::shared_ptr<WorkSaveDataUnit> IfGetWorkingAward(std::int32_t _id);
    std::int64_t Get2DatesSenconds(std::int32_t _id) const;

    void AddTotalEnterChapterCounts(std::int32_t _iDltAdd);
    void AddEnterIndexedChapterCounts(std::int32_t _iLevelIndex, std::int32_t _iDltAdd);
    void SetEnterGuideEnterLevelIndex(std::int32_t _iLevelIndex);

    void AddBeginnerGuideSaveDataUnit(const std::shared_ptr<cBeginnerGuideUnit>& _kUnit);

    // Every data member above is named here. A new field must be added to this list as well, or
    // the reflected record will not include it.
    SB_RECORD(cGameSaveData, iSaveVerison, bFirstCreateSaveFlag, lFirstCreateSaveTimeStamp, iLoadTimes,
              strLastLoadTime, strLastSaveTime, fCameraHight, fCameraDistanceFromMainRole,
              fCameraLookAtHeightOfPlayerFoot, fCameraFOV, fMoveXStartLeft, fMoveXStartRight,
              fSlashHoldTimeLenMax, fSlashHoldTimeLenMin, fSlashAbsDistancePixMin,
              fHoldSlashCountTimeSingleDrag, fSlashAbsDistancePixMinForHoldScreenCheck,
              fSlashAbsAngleForHoldSlash, bJoyUseDynamicalSpeedRule, fJoySpeedControler_A,
              fJoySpeedControler_B, fJoySpeedControler_C, bUseJoyControlerMask, fUseDynamicJoyWidth,
              fSoundEffectVolume, fMusicEffectVolume, cBreakThroughModeData, playerGoldsUnitData,
              kShowedStoryPadContents, kMyBackPackage, kTrainingItemSaveLoadData, playerVipCardUnitData,
              equipSysTemUnLock, kWorkSaveLoadData, kPhy_PowerUnitData, kAssistantRecordData, kMyRedPointData,
              kMyBeginnerGuideData)

private:
    // Empty text: the smallest date-time; otherwise the text's ticks.
    static engine::DateTime TimeOfText(const std::string& _kTicks);
};
