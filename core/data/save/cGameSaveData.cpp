/*
 * Holds the player's whole save as a set of separately owned sections and passes game calls on to
 * the right one. FixSelf brings a loaded save into usable shape by creating absent sections and
 * replacing those too old to keep, and CreateBySrc makes a snapshot with its own sections. Most
 * forwarding methods tolerate a missing section by doing nothing or returning a failure value, so
 * FixSelf should run before they are relied on. Costs and rewards in gold or VIP cards go through
 * signed change calls.
 */
#include "core/data/save/cGameSaveData.h"

#include "core/data/save/MetaRules.h"
#include "core/data/save/SaturatingCount.h"
#include "core/data/save/TrainingItemUintBase.h"
#include "core/foundation/util/TimeSystemHelper.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/core/Log.h"

#include <charconv>

namespace {

// A missing section stays missing in the copy, and the copy function runs only on one that exists.
template <class T>
std::shared_ptr<T> CopyOrNone(const std::shared_ptr<T>& section, auto copy) {
    return section ? copy(*section) : nullptr;
}

// The starting values are read at this moment, so a section made before a StaminaLimitSource is
// installed starts from the default limit.
std::shared_ptr<Phy_PowerUnitData> NewPhy_PowerSection() {
    auto section = std::make_shared<Phy_PowerUnitData>();
    section->InitPhy_PowerUnitData(StaminaUpperLimit(), Phy_PowerUnitData::NowSeconds());
    return section;
}

// Initialises first, so FixSelf works on a section whose stamp and list are already in place. It
// receives the current version and then the saved one.
template <class T>
std::shared_ptr<T> NewVersionedSection(std::int32_t _iCurrentVer, std::int32_t _iSavedDataVer) {
    auto section = std::make_shared<T>();
    section->DoNessaryInit();
    section->FixSelf(_iCurrentVer, _iSavedDataVer);
    return section;
}

}  // namespace

std::shared_ptr<cGameSaveData> cGameSaveData::CreateBySrc(const cGameSaveData& _kSrc) {
    // Every value field as it stands; each section is then replaced by its own copy.
    auto copy = std::make_shared<cGameSaveData>(_kSrc);
    // The copy constructor above copied only the section pointers, so until replaced each section
    // is shared with the source. A new section type needs a line here too, or changes to the live
    // save would show in the snapshot.
    copy->cBreakThroughModeData =
        CopyOrNone(_kSrc.cBreakThroughModeData, [](const auto& s) { return s.InstanceFromSelf(); });
    copy->playerGoldsUnitData =
        CopyOrNone(_kSrc.playerGoldsUnitData, [](const auto& s) { return s.InstanceOnSelf(); });
    copy->kShowedStoryPadContents =
        CopyOrNone(_kSrc.kShowedStoryPadContents, [](const auto& s) { return s.CopySelf(); });
    // Unlike the other sections, a missing backpack becomes an empty one in the copy instead of
    // staying null.
    copy->kMyBackPackage =
        _kSrc.kMyBackPackage ? _kSrc.kMyBackPackage->CopySelf() : std::make_shared<cItemPackage>();
    copy->kTrainingItemSaveLoadData =
        CopyOrNone(_kSrc.kTrainingItemSaveLoadData, [](const auto& s) { return s.InstanceOnSelf(); });
    copy->playerVipCardUnitData =
        CopyOrNone(_kSrc.playerVipCardUnitData, [](const auto& s) { return s.InstanceOnSelf(); });
    copy->kWorkSaveLoadData =
        CopyOrNone(_kSrc.kWorkSaveLoadData, [](const auto& s) { return s.InstanceOnSelf(); });
    copy->kPhy_PowerUnitData =
        CopyOrNone(_kSrc.kPhy_PowerUnitData, [](const auto& s) { return s.InstanceOnSelf(); });
    copy->kAssistantRecordData =
        CopyOrNone(_kSrc.kAssistantRecordData, [](const auto& s) { return s.CloneSelf(); });
    // CloneSelf is a member template called on a generic lambda's parameter, so the template
    // keyword is required for it to parse.
    copy->kMyRedPointData = CopyOrNone(
        _kSrc.kMyRedPointData, [](const auto& s) { return s.template CloneSelf<cAllRedPointSaveData>(); });
    copy->kMyBeginnerGuideData = CopyOrNone(_kSrc.kMyBeginnerGuideData, [](const auto& s) {
        return s.template CloneSelf<cAllBeginnerGuideSaveData>();
    });
    return copy;
}

// Afterwards every section handled here exists. Existing ones without a version test are left
// alone.
void cGameSaveData::FixSelf(std::int32_t _iRightVerision) {
    // The save's version is read but not raised here. Calling this again while it is still below a
    // birth version would replace those sections a second time.
    const std::int32_t v = iSaveVerison;
    // Sections every version has held: made only when missing, with their first-creation values.
    if (!cBreakThroughModeData) {
        // Created without chapters; InitBreakThroughModeData supplies the ids.
        cBreakThroughModeData = std::make_shared<CBreakThroughModeData>();
    }
    if (!playerGoldsUnitData) {
        // The Init methods create the section themselves when it is null, so no allocation is
        // needed here.
        InitPlayerGoldsData();
    }
    if (!kShowedStoryPadContents) {
        kShowedStoryPadContents = std::make_shared<CTotalStoryPadContentUnit>();
    }
    if (!kMyBackPackage) {
        kMyBackPackage = std::make_shared<cItemPackage>();
        kMyBackPackage->RefreshCreateTime();
        kMyBackPackage->FixMyList();
    }
    if (!kTrainingItemSaveLoadData) {
        OnInitTrainingItemSaveLoadData();
    }
    if (!playerVipCardUnitData) {
        InitPlayerVipCardUnitData();
    }
    if (!kAssistantRecordData) {
        kAssistantRecordData = std::make_shared<cAssistantRecordData>();
    }
    // Sections that changed form: a save older than their birth version gets them afresh.
    if (!kWorkSaveLoadData || v < ciWorkSaveLoadDataBornVer) {
        // A new object is needed even when one exists, because OnInitWorkSaveLoadData keeps units
        // already in the list. The result is locked and empty.
        kWorkSaveLoadData = std::make_shared<WorkSaveLoadData>();
        kWorkSaveLoadData->OnInitWorkSaveLoadData();
    }
    if (!kPhy_PowerUnitData || v < ciPhy_PowerUnitDataBornVer) {
        // An old section is discarded whole, including the stamina stored in it.
        kPhy_PowerUnitData = NewPhy_PowerSection();
    }
    if (!kMyRedPointData || v < cAllRedPointSaveData::ciMyBornVer) {
        // Badge records from a save older than the birth version are dropped, not converted.
        kMyRedPointData = NewVersionedSection<cAllRedPointSaveData>(_iRightVerision, v);
    }
    if (!kMyBeginnerGuideData || v < cAllBeginnerGuideSaveData::ciMyBornVer) {
        // As with the badges, guides finished in such an old save no longer count as finished.
        kMyBeginnerGuideData = NewVersionedSection<cAllBeginnerGuideSaveData>(_iRightVerision, v);
    }
}

engine::DateTime cGameSaveData::TimeOfText(const std::string& _kTicks) {
    // Empty text means no time was stored, so it yields the default time without an error in the
    // log.
    if (_kTicks.empty()) {
        return engine::DateTime();
    }
    std::int64_t ticks = 0;
    // from_chars stops at the first character it cannot use, so the end is compared as well:
    // "123abc" parses 123 but is refused. A number too large for 64 bits sets ec, and "-5" parses
    // but fails the sign test.
    const auto [end, ec] = std::from_chars(_kTicks.data(), _kTicks.data() + _kTicks.size(), ticks);
    if (ec != std::errc{} || end != _kTicks.data() + _kTicks.size() || ticks < 0) {
        engine::Log::Error("save time text is not a tick count: {}", _kTicks);
        return engine::DateTime();
    }
    return engine::DateTime(ticks, engine::DateTimeKind::Local);
}

// This setter and the three input setters below store their values as given, with no range or
// order checks, so a minimum above its maximum is accepted.
void cGameSaveData::SetCameraSaveParemeters(float _fCameraHight, float _fCameraDistanceFromMainRole,
                                            float _fCameraLookAtHeightOfPlayerFoot, float _fCameraFOV) {
    fCameraHight = _fCameraHight;
    fCameraDistanceFromMainRole = _fCameraDistanceFromMainRole;
    fCameraLookAtHeightOfPlayerFoot = _fCameraLookAtHeightOfPlayerFoot;
    fCameraFOV = _fCameraFOV;
}

void cGameSaveData::SetJoystickParamters(float _fMoveXStartLeft, float _fMoveXStartRight) {
    fMoveXStartLeft = _fMoveXStartLeft;
    fMoveXStartRight = _fMoveXStartRight;
}

void cGameSaveData::SetSlashScreenParamters(float _fSlashHoldTimeLenMax, float _fSlashHoldTimeLenMin,
                                            float _fSlashAbsDistancePixMin,
                                            float _fHoldSlashCountTimeSingleDrag,
                                            float _fSlashAbsDistancePixMinForHoldScreenCheck,
                                            float _fSlashAbsAngleForHoldSlash) {
    fSlashHoldTimeLenMax = _fSlashHoldTimeLenMax;
    fSlashHoldTimeLenMin = _fSlashHoldTimeLenMin;
    fSlashAbsDistancePixMin = _fSlashAbsDistancePixMin;
    fHoldSlashCountTimeSingleDrag = _fHoldSlashCountTimeSingleDrag;
    fSlashAbsDistancePixMinForHoldScreenCheck = _fSlashAbsDistancePixMinForHoldScreenCheck;
    fSlashAbsAngleForHoldSlash = _fSlashAbsAngleForHoldSlash;
}

void cGameSaveData::SetJoyDynamicalParemeters(bool _bJoyUseDynamicalSpeedRule, float _fJoySpeedControler_A,
                                              float _fJoySpeedControler_B, float _fJoySpeedControler_C,
                                              bool _bUseJoyControlerMask, float _fUseDynamicJoyWidth) {
    bJoyUseDynamicalSpeedRule = _bJoyUseDynamicalSpeedRule;
    fJoySpeedControler_A = _fJoySpeedControler_A;
    fJoySpeedControler_B = _fJoySpeedControler_B;
    fJoySpeedControler_C = _fJoySpeedControler_C;
    bUseJoyControlerMask = _bUseJoyControlerMask;
    fUseDynamicJoyWidth = _fUseDynamicJoyWidth;
}

// An existing section is kept and given the new id list; only a missing one is created.
void cGameSaveData::InitBreakThroughModeData(const std::vector<std::int32_t>& _ChapterIDList) {
    if (!cBreakThroughModeData) {
        cBreakThroughModeData = std::make_shared<CBreakThroughModeData>();
    }
    cBreakThroughModeData->InitBreakThroughModeData(_ChapterIDList);
}

// Calling this with a section present runs InitGoldsData on it again.
void cGameSaveData::InitPlayerGoldsData() {
    if (!playerGoldsUnitData) {
        playerGoldsUnitData = std::make_shared<GoldsUnitData>();
    }
    playerGoldsUnitData->InitGoldsData();
}

// A positive number adds and a negative one spends. False means that there is no gold section or
// that it refused the change.
bool cGameSaveData::PlayerGoldsDataChange(std::int32_t _changeNum) {
    return playerGoldsUnitData && playerGoldsUnitData->PlayerGoldsNumChange(_changeNum);
}

void cGameSaveData::OnInitTrainingItemSaveLoadData() {
    if (!kTrainingItemSaveLoadData) {
        kTrainingItemSaveLoadData = std::make_shared<TrainingItemSaveLoadData>();
    }
    kTrainingItemSaveLoadData->OnInitTrainingItemSaveLoadData();
}

void cGameSaveData::UnLockTrainingSystem() {
    if (kTrainingItemSaveLoadData) {
        kTrainingItemSaveLoadData->UnLockTrainingSystem();
    }
}

void cGameSaveData::AddNewTrainingSystemItem(std::int32_t _TrainingItemId) {
    if (kTrainingItemSaveLoadData) {
        kTrainingItemSaveLoadData->AddTrainingItem(_TrainingItemId);
    }
}

bool cGameSaveData::TrainingItemLevelUp(TrainingItemUintBase* _trainingItemUintBase, std::int32_t& _nextLv) {
    // Set before any check, so the caller reads -1 rather than a stale level when the call fails
    // early.
    _nextLv = -1;
    if (!_trainingItemUintBase || !kTrainingItemSaveLoadData) {
        return false;
    }
    // Passing this save along gives the training section access to the gold and VIP card balances.
    return kTrainingItemSaveLoadData->TrainingItemLVUP(*_trainingItemUintBase, _nextLv, *this);
}

// Takes the cost as a positive amount and negates it: a gold cost of 100 becomes a change of -100.
// An unlisted type charges nothing and returns false, so it is not treated as free.
bool cGameSaveData::TrainingItenLevelUpExpend(std::int32_t _type, std::int32_t _value) {
    using Type = PublicConstTypes::TRAINGIN_ITEM_EXPEND_TYPE;
    switch (static_cast<Type>(_type)) {
        case Type::T_ITEM_EX_TYPE_VIPCARD:
            return PlayerVipCardDataChange(-_value);
        case Type::T_ITEM_EX_TYPE_GOLD:
            return PlayerGoldsDataChange(-_value);
        default:
            return false;
    }
}

void cGameSaveData::InitPlayerVipCardUnitData() {
    if (!playerVipCardUnitData) {
        playerVipCardUnitData = std::make_shared<VipCardUnitData>();
    }
    // InitGoldsData here is the VIP card section's own method; the gold section is not involved.
    playerVipCardUnitData->InitGoldsData();
}

bool cGameSaveData::PlayerVipCardDataChange(std::int32_t _changeNum) {
    return playerVipCardUnitData && playerVipCardUnitData->PlayerVipCardNumChange(_changeNum);
}

// Running this on an unlocked section locks it again, though its units remain.
void cGameSaveData::OnInitWorkSaveLoadData() {
    if (!kWorkSaveLoadData) {
        kWorkSaveLoadData = std::make_shared<WorkSaveLoadData>();
    }
    kWorkSaveLoadData->OnInitWorkSaveLoadData();
}

void cGameSaveData::UnLockWorkingSystem() {
    if (kWorkSaveLoadData) {
        kWorkSaveLoadData->UnLockWorkingSystem();
    }
}

// Null can mean a missing section, a locked one or no unit with that id; the result alone does not
// tell which.
std::shared_ptr<WorkSaveDataUnit> cGameSaveData::GetWorkSaveDataUnitById(std::int32_t _id) const {
    return kWorkSaveLoadData ? kWorkSaveLoadData->GetWorkSaveDataUnitById(_id) : nullptr;
}

const SaveList<WorkSaveDataUnit>* cGameSaveData::GetAllWorkSaveDataUnit() const {
    return kWorkSaveLoadData ? kWorkSaveLoadData->GetAllWorkSaveDataUnit() : nullptr;
}

std::shared_ptr<WorkSaveDataUnit> cGameSaveData::AddNewWorkSaveDataUnit(std::int32_t _id) {
    return kWorkSaveLoadData ? kWorkSaveLoadData->AddNewWorkSaveDataUnit(_id) : nullptr;
}

void cGameSaveData::DeleteWorkSaveDataUnit(std::int32_t _id) {
    if (kWorkSaveLoadData) {
        kWorkSaveLoadData->DeleteWorkSaveDataUnit(_id);
    }
}

// The returned unit is a new object, so callers should drop any pointer they held to the job's
// previous run.
std::shared_ptr<WorkSaveDataUnit> cGameSaveData::IfGetWorkingAward(std::int32_t _id) {
    return kWorkSaveLoadData ? kWorkSaveLoadData->IfGetWorkingAward(_id) : nullptr;
}

std::int64_t cGameSaveData::Get2DatesSenconds(std::int32_t _id) const {
    // The same -1 that the section returns when the job has no run, so callers need only one test.
    return kWorkSaveLoadData ? kWorkSaveLoadData->Get2DatesSenconds(_id) : -1;
}

void cGameSaveData::AddTotalEnterChapterCounts(std::int32_t /*_iDltAdd*/) {
    // One per entry, whatever the caller passes (the lobby passes 1).
    if (kAssistantRecordData) {
        // The chapter counters are separate: this call leaves them alone, and
        // AddEnterIndexedChapterCounts leaves the total alone.
        SaturatingIncrement(kAssistantRecordData->iTotalChapterEnterCounts);
    }
}

void cGameSaveData::AddEnterIndexedChapterCounts(std::int32_t _iLevelIndex, std::int32_t /*_iDltAdd*/) {
    if (!kAssistantRecordData) {
        return;
    }
    // Index 5, or a negative one, has no counter, so such an entry is not counted here. The amount
    // passed in is ignored as well.
    if (std::int32_t* counter = kAssistantRecordData->ChapterCounter(_iLevelIndex)) {
        SaturatingIncrement(*counter);
    }
}

void cGameSaveData::SetEnterGuideEnterLevelIndex(std::int32_t _iLevelIndex) {
    if (kAssistantRecordData) {
        // Stored unchecked; -1 puts it back to none.
        kAssistantRecordData->iEnteredLevel_Guid = _iLevelIndex;
    }
}

void cGameSaveData::AddBeginnerGuideSaveDataUnit(const std::shared_ptr<cBeginnerGuideUnit>& _kUnit) {
    if (!_kUnit) {
        return;
    }
    if (!kMyBeginnerGuideData) {
        // The section is not created here, so the finished guide is not recorded. Run FixSelf
        // first.
        engine::Log::Error("UNKNOWN ERROR~~");
        return;
    }
    if (!kMyBeginnerGuideData->IfExistPointedGuideUnit(_kUnit->iIniID)) {
        kMyBeginnerGuideData->AddExistPointedGuideUnit(_kUnit);
    }
}

// The limit is asked for on each call, so it follows the installed source; without one the default
// constant applies.
std::int32_t StaminaUpperLimit() {
    const StaminaLimitSource* stamina = UpwardLink<StaminaLimitSource>::Get();
    return stamina ? stamina->Phy_PowerUPLimit() : ciDefaultPhy_PowerUPLimit;
}
