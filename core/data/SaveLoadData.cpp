/*
 * Holds the game's save record in memory and moves it between disk and game. Awake must run first,
 * as it creates the file set; LoadGameSaveData then reads a record or builds a new one and opens
 * the way for automatic saves. A save hands a copy of the record to a writer thread, and
 * PollWriter later picks up the outcome on the caller's side, where preferences, logs and events
 * are handled. The preference flags tell the next load which form the file has. Quit and
 * destruction both end in one last save and the closing of the writer.
 */
#include "core/data/SaveLoadData.h"

#include "core/data/JoystickTuningTarget.h"
#include "core/data/PublicConst.h"
#include "core/data/TuningLimits.h"
#include "core/data/save/ChapterTable.h"
#include "core/data/save/MetaRules.h"
#include "core/data/save/SaturatingCount.h"
#include "core/data/save/SaveFileSet.h"
#include "core/data/save/SaveFileWriter.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/TimeSystemHelper.h"
#include "core/foundation/util/UT_Helper.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"

#include <algorithm>
#include <string>

namespace {

using engine::Preferences;

std::string TicksText() {
    return std::to_string(TimeSystemHelper::GetCurrentNowDateTime().Ticks());
}

std::string DateText(const engine::DateTime& d) {
    const engine::CivilTime c = d.Civil();
    return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour, c.minute,
                       c.second);
}

}  // namespace

// Falls back to the built-in default while no PublicConst instance exists.
std::int32_t SaveLoadData::CurrentVerison() {
    return PublicConst::kInstance ? PublicConst::kInstance->ciGameCurrentVerison
                                  : PublicConst::ciDefaultGameCurrentVerison;
}

// The temporary SaveFileSet only joins strings and touches no file. The path is returned by value
// because MainPath refers into that temporary, which dies with the statement.
std::string SaveLoadData::skThreadSavePath() {
    return SaveFileSet(UT_Helper::GetPersistentDataPath(), GAME_DATA_NAME_THREAD).MainPath();
}

std::string SaveLoadData::skThreadSavePathPre() {
    return SaveFileSet(UT_Helper::GetPersistentDataPath(), GAME_DATA_NAME_THREAD).PrePath();
}

std::string SaveLoadData::skThreadSavePathTemp() {
    return SaveFileSet(UT_Helper::GetPersistentDataPath(), GAME_DATA_NAME_THREAD).TempPath();
}

float SaveLoadData::Now() {
    // Clock for the auto-save interval only; the time stamps in the record come from
    // TimeSystemHelper.
    return engine::Time::RealtimeSinceStartup();
}

SaveLoadData::SaveLoadData() = default;

SaveLoadData::~SaveLoadData() {
    // A newer component may already have taken over kInstance, and its pointer must survive this
    // one's end.
    if (kInstance == this) {
        kInstance = nullptr;
    }
}

void SaveLoadData::Awake() {
    using namespace EventDefine;
    kInstance = this;
    // A leftover rotation file stays until a load has a whole save file: it may be the only save there is.
    kFiles_ = std::make_shared<SaveFileSet>(UT_Helper::GetPersistentDataPath(), GAME_DATA_NAME_THREAD);

    // Events that arrive before a record is loaded are dropped with a log line, here and in the
    // handlers below, since there is nothing to store them in.
    AddRegeistID<E_CameraAdjustment>([this](E_CameraAdjustment e) {
        if (!bLoadFinished_ || !kMyGameSaveData_) {
            engine::Log::Warning("未读档，还不能存储相机参数~！");
            return;
        }
        // Distance and field of view pass through the tuning limits; the two heights are stored as
        // they come.
        kMyGameSaveData_->SetCameraSaveParemeters(e.hight, tuning_limits::CameraDistance(e.distance),
                                                  e.fLookAtHeightOfPlayer, tuning_limits::CameraFov(e.fov));
        // Brings the next automatic save forward but leaves a short delay, so a run of adjustments
        // need not cause a write each.
        ActivateNextChanceSave(false, true);
    });
    AddRegeistID<E_MainPlayerXJoyAddjustment>([this](E_MainPlayerXJoyAddjustment e) {
        if (!bLoadFinished_ || !kMyGameSaveData_) {
            engine::Log::Warning("未读档，还不能储存摇杆参数~！");
            return;
        }
        // Only the record changes; the values reach disk with whichever save comes next.
        kMyGameSaveData_->SetJoystickParamters(e.fMoveXStartLeft, e.fMoveXStartRight);
    });
    AddRegeistID<E_SlashScreenParemeterAddjustment>([this](E_SlashScreenParemeterAddjustment e) {
        if (!bLoadFinished_ || !kMyGameSaveData_) {
            engine::Log::Warning("未读档，还不能储存滑屏参数~！");
            return;
        }
        kMyGameSaveData_->SetSlashScreenParamters(e.fSlashHoldTimeLenMax, e.fSlashHoldTimeLenMin,
                                                  e.fSlashAbsDistancePixMin, e.fHoldSlashCountTimeSingleDrag,
                                                  e.fSlashAbsDistancePixMinForHoldScreenCheck,
                                                  e.fSlashAbsAngleForHoldSlash);
    });
    AddRegeistID<E_JoyDynamicalSpeedDebug>([this](E_JoyDynamicalSpeedDebug e) {
        if (kInstance != this) {
            engine::Log::Error("!~2223365g");
            return;
        }
        if (!bLoadFinished_ || !kMyGameSaveData_) {
            engine::Log::Error("!~2232323365g");
            return;
        }
        // The width is limited once, so the record and the live joystick get the same value.
        const float width = tuning_limits::JoyWidth(e.fWidth);
        kMyGameSaveData_->SetJoyDynamicalParemeters(e.bUse, e.fA, e.fB, e.fC, e.bUseMask, width);
        if (JoystickTuningTarget* joystick = UpwardLink<JoystickTuningTarget>::Get()) {
            joystick->SetJoyMask(e.bUseMask, width);
        }
    });
}

// HasKey is asked separately because a missing key reads as -1 and would pass for a stored -1.
// _bChanged is only ever raised, so several calls can share it and be followed by a single
// Preferences::Save.
void SaveLoadData::SetPreferenceFlag(const char* _strKey, std::int32_t _iValue, bool& _bChanged) {
    if (!Preferences::HasKey(_strKey) || Preferences::GetInt(_strKey, -1) != _iValue) {
        Preferences::SetInt(_strKey, _iValue);
        _bChanged = true;
    }
}

void SaveLoadData::LoadGameSaveData(const std::function<void()>& _kActionCallBackWhenLoadFinished) {
    iSaveTimes_ = Preferences::GetInt(EXIST_DATA_SAVE, 0);
    bSaveFileBlocked_ = false;
    std::shared_ptr<cGameSaveData> loaded;
    if (kFiles_->AnyExists()) {
        // -1 means that no flag was ever stored; the comparison with 1 below then treats the file
        // as not encrypted.
        iLastSaveEncrypted_ =
            Preferences::HasKey(EXIST_DATA_ENCRYPTED) ? Preferences::GetInt(EXIST_DATA_ENCRYPTED) : -1;
        const SaveFileForm flags{iLastSaveEncrypted_ == 1, Preferences::GetInt(USING_JSON_2_BYTES, 0) == 1};
        if (auto found = kFiles_->Load(flags)) {
            loaded = found->record;
            // The flags describe the file on disk.
            bool changed = false;
            SetPreferenceFlag(EXIST_DATA_ENCRYPTED, found->form.bEncrypted ? 1 : 0, changed);
            SetPreferenceFlag(USING_JSON_2_BYTES, found->form.bJson ? 1 : 0, changed);
            iLastSaveEncrypted_ = found->form.bEncrypted ? 1 : 0;
            if (iSaveTimes_ == 0) {
                // A file that reads whole is the player's progress: a game killed in its first session,
                // or a lost or damaged preference file, leaves no counter to vouch for it.
                engine::Log::Warning(
                    "save file {} loaded though \"{}\" does not vouch for it; the counter is set",
                    found->path, EXIST_DATA_SAVE);
                iSaveTimes_ = 1;
                Preferences::SetInt(EXIST_DATA_SAVE, iSaveTimes_);
                changed = true;
            }
            if (changed) {
                Preferences::Save();
            }
        } else if (kFiles_->Blocked()) {
            // The game goes on with a new record in memory, while SaveGameSaveData refuses even
            // forced saves until another load clears this flag.
            bSaveFileBlocked_ = true;
            engine::Log::Error(
                "save file cannot be opened: {}; it is left as it is and this run does not save",
                kFiles_->BlockedReason());
        }
    }

    if (loaded) {
        kMyGameSaveData_ = std::move(loaded);
        const engine::DateTime now = TimeSystemHelper::GetCurrentNowDateTime();
        kMyGameSaveData_->strLastLoadTime = std::to_string(now.Ticks());
        engine::Log::Info("this time Load Time~{}", DateText(now));
        // The record is repaired for the current version before the callback or any listener sees
        // it.
        kMyGameSaveData_->FixSelf(CurrentVerison());
        if (_kActionCallBackWhenLoadFinished) {
            _kActionCallBackWhenLoadFinished();
        }
        OnLoadFinishedStep();
        // Set after the callback, so on a first load an unforced save requested inside the
        // callback does nothing. The event follows last, when saving is open to its listeners.
        bLoadFinished_ = true;
        EventManager::Call(EventDefine::E_LoadDataFinished());
        return;
    }

    kMyGameSaveData_ = std::make_shared<cGameSaveData>();
    // Must come before OnFirstCreateSaveData2Do, which returns at once while this is false. Unlike
    // on the path above, the callback therefore already runs with the load marked finished.
    bLoadFinished_ = true;
    OnFirstCreateSaveData2Do();
    bLoadFinishedFirstCreateSaveData_ = true;
    if (_kActionCallBackWhenLoadFinished) {
        _kActionCallBackWhenLoadFinished();
    }
    OnLoadFinishedStep();
    // Hands the new record to the writer at once instead of waiting for the automatic save.
    SaveGameSaveData(true);
    EventManager::Call(EventDefine::E_LoadDataFinished());
}

// Fills a new record with its starting values. bFirstCreateSaveFlag is cleared on the way, so a
// second call on the same record changes nothing.
void SaveLoadData::OnFirstCreateSaveData2Do() {
    if (!bLoadFinished_ || !kMyGameSaveData_ || !kMyGameSaveData_->bFirstCreateSaveFlag) {
        return;
    }
    engine::Log::Warning("FirstCreate save data");
    cGameSaveData& s = *kMyGameSaveData_;
    s.bFirstCreateSaveFlag = false;
    s.lFirstCreateSaveTimeStamp = TimeSystemHelper::GetCurrentNowDateTime().Ticks();
    if (const PublicConst* k = PublicConst::kInstance) {
        s.SetCameraSaveParemeters(k->fCameraHight, k->fCameraDistanceFromMainRole,
                                  k->fCameraLookAtHeightOfPlayerFoot, k->fCameraFOV);
        s.SetJoystickParamters(k->cfMoveXStartLeft, k->cfMoveXStartRight);
        s.SetSlashScreenParamters(k->cfSlashHoldTimeLenMax, k->cfSlashHoldTimeLenMin,
                                  k->cfSlashAbsDistancePixMin, k->cfHoldSlashCountTimeSingleDrag,
                                  k->cfSlashAbsDistancePixMinForHoldScreenCheck,
                                  k->cfSlashAbsAngleForHoldSlash);
        s.SetJoyDynamicalParemeters(k->bJoyUseDynamicalSpeedRule, k->fJoySpeedControler_A,
                                    k->fJoySpeedControler_B, k->fJoySpeedControler_C, k->bUseJoyControlerMask,
                                    k->fUseDynamicJoyWidth);
    } else {
        engine::Log::Error("no PublicConst: the new save keeps no tuning values");
    }
    s.fMusicEffectVolume = 0.4f;
    s.fSoundEffectVolume = 0.5f;
    const ChapterTable* chapters = UpwardLink<ChapterTable>::Get();
    // Without a chapter table the mode data is initialised from an empty list, not skipped.
    s.InitBreakThroughModeData(chapters ? chapters->ChapterIdList() : std::vector<std::int32_t>{});
    s.InitPlayerGoldsData();
    s.kMyBackPackage = std::make_shared<cItemPackage>();
    s.kMyBackPackage->RefreshCreateTime();
    s.kMyBackPackage->FixMyList();
    s.OnInitTrainingItemSaveLoadData();
    s.InitPlayerVipCardUnitData();
    s.OnInitWorkSaveLoadData();
    s.kPhy_PowerUnitData = std::make_shared<Phy_PowerUnitData>();
    s.kPhy_PowerUnitData->InitPhy_PowerUnitData(StaminaUpperLimit(), Phy_PowerUnitData::NowSeconds());
    s.kAssistantRecordData = std::make_shared<cAssistantRecordData>();
    s.kMyRedPointData = std::make_shared<cAllRedPointSaveData>();
    s.kMyRedPointData->DoNessaryInit();
    s.kMyBeginnerGuideData = std::make_shared<cAllBeginnerGuideSaveData>();
    s.kMyBeginnerGuideData->DoNessaryInit();
}

void SaveLoadData::OnLoadFinishedStep() {
    SaturatingIncrement(kMyGameSaveData_->iLoadTimes);
    // Makes the next automatic save due in fProtect2PauseTimeLen. With a pause of 60 and a protect
    // length of 5, at time 100 the mark becomes 45, and 45 + 60 = 105. The min keeps an earlier
    // mark, so a save that is due sooner is not put off.
    fLastSaveTime_ = std::min(fLastSaveTime_, Now() - fAutoSaveTimePause + fProtect2PauseTimeLen);
}

// _bForce2 skips only the check for a finished load; a missing record or a blocked file still
// stops the save.
void SaveLoadData::SaveGameSaveData(bool _bForce2) {
    // A save file that could not be opened may be whole: this run never writes over it.
    if (!kMyGameSaveData_ || (!_bForce2 && !bLoadFinished_) || bSaveFileBlocked_) {
        return;
    }
    // Counted before the hand-over because the number travels with the copy and returns as lSeq,
    // which PollWriter stores as the new counter. It stops at its maximum instead of wrapping.
    SaturatingIncrement(iSaveTimes_);
    kMyGameSaveData_->iSaveVerison = CurrentVerison();
    kMyGameSaveData_->strLastSaveTime = TicksText();
    if (!kWriter_) {
        // The form is fixed for the writer's life: the thread never reads this component.
        kWriter_ = std::make_unique<SaveFileWriter>(kFiles_, WriteForm());
    }
    // The writer gets its own copy, so the game can go on changing the record while the write
    // runs.
    kWriter_->Hand(cGameSaveData::CreateBySrc(*kMyGameSaveData_), iSaveTimes_);
    fLastSaveTime_ = Now();
}

// Three strengths: save now, save after the short protect delay, or save at the next LateUpdate
// that runs the automatic step. The first argument wins if both are true.
void SaveLoadData::ActivateNextChanceSave(bool _bIWantSaveNow, bool _bProtect2Pause) {
    if (_bIWantSaveNow) {
        SaveGameSaveData(false);
    } else if (_bProtect2Pause) {
        fLastSaveTime_ = std::min(fLastSaveTime_, Now() - fAutoSaveTimePause + fProtect2PauseTimeLen);
    } else {
        // The elapsed time becomes the pause plus one second, which is over the limit whatever the
        // pause is.
        fLastSaveTime_ = Now() - fAutoSaveTimePause - 1.0f;
    }
}

void SaveLoadData::PollWriter(bool _bAcknowledge) {
    if (!kWriter_) {
        return;
    }
    // The writer thread does not log; its errors wait here to be logged by the caller of this
    // method.
    for (const std::string& error : kWriter_->TakeErrors()) {
        engine::Log::Error("{}", error);
    }
    // Without acknowledgement a finished write is not taken, so its result is not turned into
    // flags or an event by this call.
    if (!_bAcknowledge) {
        return;
    }
    const auto finished = kWriter_->TakeFinished();
    if (!finished) {
        return;
    }
    // The flags follow what is on disk, so they change when a write lands, not when it is asked for.
    Preferences::SetInt(EXIST_DATA_SAVE, static_cast<std::int32_t>(finished->lSeq));
    Preferences::SetInt(EXIST_DATA_ENCRYPTED, finished->form.bEncrypted ? 1 : 0);
    Preferences::SetInt(USING_JSON_2_BYTES, finished->form.bJson ? 1 : 0);
    Preferences::Save();
    iLastSaveEncrypted_ = finished->form.bEncrypted ? 1 : 0;
    engine::Log::Info("Save Finished");
    // Sent after the flags are stored, so a listener that reads the preferences sees the state of
    // the finished write.
    EventManager::Call(EventDefine::E_SaveDataFinished());
}

void SaveLoadData::LateUpdate() {
    const bool stepRuns = bLoadFinished_ && !bStopLateUpdate_ && bUseAutoLoopSave_;
    if (stepRuns && Now() - fLastSaveTime_ > fAutoSaveTimePause) {
        // SaveGameSaveData can return early without moving the mark, as it does for a blocked
        // file; setting it here keeps such a save from being retried every frame.
        fLastSaveTime_ = Now();
        SaveGameSaveData(false);
    }
    // Errors are logged on every frame, but finished writes are acknowledged only while the
    // automatic step is active.
    PollWriter(stepRuns);
}

// Shared by quit and destruction; whichever comes first does the work. The order matters: hand
// over the last copy, wait for the writer, take its result into the preferences, and only then
// drop it.
void SaveLoadData::FlushAndEndWriter() {
    if (bWriterClosed_) {
        return;  // quit came first; destruction follows
    }
    bWriterClosed_ = true;
    if (bLoadFinished_) {
        SaveGameSaveData(false);
    }
    if (!kWriter_) {
        return;
    }
    if (!kWriter_->Finish()) {
        engine::Log::Error("the save writer did not finish in time; the last changes may be lost");
    }
    PollWriter(true);
    kWriter_.reset();
}

void SaveLoadData::OnApplicationQuit() {
    FlushAndEndWriter();
}

void SaveLoadData::OnDestroy() {
    EventIDDestroierAndRecorder::OnDestroy();
    // Runs while kInstance still points here, so listeners of the save-finished event can still
    // reach this component.
    FlushAndEndWriter();
    if (kInstance == this) {
        kInstance = nullptr;
    }
}

// Wipes the save and the preferences, then loads again, which finds no file and builds a new
// record.
void SaveLoadData::ClearGameSaveData(const std::function<void()>& _kActionCallBackWhenLoadFinished) {
    bStopLateUpdate_ = true;
    bool stopped = true;
    if (kWriter_ && kWriter_->Running()) {
        // The writer has to stop before the files are deleted, or a late write would bring the old
        // save back.
        stopped = kWriter_->Stop(kClearWait_);
        if (!stopped) {
            engine::Log::Error("清除存档出现错误~！超时");
        }
    }
    if (kWriter_) {
        // Pending errors are still logged, but a finished write is not announced, as its file is
        // about to be deleted.
        PollWriter(false);
        kWriter_.reset();
    }
    // From here unforced saves are refused. If the clear ends in a quit, the old record still in
    // memory is therefore not written again by the final flush.
    bLoadFinished_ = false;
    // Empties the whole preference store, not just the save flags.
    Preferences::DeleteAll();
    Preferences::Save();
    bStopLateUpdate_ = false;
    kFiles_->DeleteAll();
    // A writer that outlasted the wait might still touch the files, so the game asks to quit
    // instead of starting a new save beside it.
    if (!stopped) {
        engine::Log::Error("清除存档出现错误~！");
        if (engine::Engine* e = engine::Engine::TryCurrent()) {
            e->Quit();
        }
        return;
    }
    iSaveTimes_ = 0;
    // The load sets this only when it finds a file, so the old value would otherwise stay.
    iLastSaveEncrypted_ = 0;
    LoadGameSaveData(_kActionCallBackWhenLoadFinished);
}

// Answers false while there is no component, record or story list, so callers cannot tell "not
// shown" from "not loaded yet".
bool SaveLoadData::IfShowedStoryNumByID(std::int32_t _iID) {
    const SaveLoadData* save = kInstance;
    if (!save || !save->kMyGameSaveData_) {
        return false;
    }
    const auto& stories = save->kMyGameSaveData_->kShowedStoryPadContents;
    return stories && stories->ExistStoryPad(_iID) != nullptr;
}
