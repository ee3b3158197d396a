// The save layer: loads the save record at start (or makes a new one), writes snapshots of it in the
// background when asked, on a timer in the lobby and after settings change, and keeps three preference
// flags that say whether a save exists, whether the file is gzip-compressed and which form it has.
#pragma once

#include "core/data/save/SaveFileCodec.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/reflect/Fields.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class cGameSaveData;
class SaveFileSet;
class SaveFileWriter;

class SaveLoadData : public EventIDDestroierAndRecorder {
public:
    static constexpr const char* GAME_DATA_NAME_THREAD = "GameDataThreadSave";
    static constexpr const char* EXIST_DATA_SAVE = "ExistDataSave";
    static constexpr const char* EXIST_DATA_ENCRYPTED = "ExistDataEncrypted";
    static constexpr const char* USING_JSON_2_BYTES = "UsingJson2Bytes";

    // The component; cleared when it goes.
    static inline SaveLoadData* kInstance = nullptr;

    // Scene-set values.
    float fAutoSaveTimePause = 7.77f;  // auto-save interval, real seconds
    bool bUseJsonTransform = false;    // JSON text instead of the binary object form
    bool bEncryptSaveData = true;      // gzip-compress the file
    SB_RECORD(SaveLoadData, fAutoSaveTimePause, bUseJsonTransform, bEncryptSaveData)

    static constexpr float fProtect2PauseTimeLen = 2.313f;

    // Reads the save, or makes a new record when there is none that can be read (kept in memory only
    // when the save file cannot be opened); fires E_LoadDataFinished at the end.
    void LoadGameSaveData(const std::function<void()>& _kActionCallBackWhenLoadFinished = {});
    // Snapshots the record and hands it to the writer; refused before the load unless forced, and
    // refused all run when the load could not open the save file.
    void SaveGameSaveData(bool _bForce2);
    // Save now, or make the next auto-save come within fProtect2PauseTimeLen, or due on the next frame.
    void ActivateNextChanceSave(bool _bIWantSaveNow, bool _bProtect2Pause);
    // Stops the writer, deletes the save and the preferences and loads again (a fresh record).
    void ClearGameSaveData(const std::function<void()>& _kActionCallBackWhenLoadFinished = {});

    const std::shared_ptr<cGameSaveData>& MyGameSaveData() const { return kMyGameSaveData_; }
    // The story dialog has been shown at least once (the character's tutorial gates and the story pad
    // read it); false without a save or before it is loaded.
    static bool IfShowedStoryNumByID(std::int32_t _iID);
    bool LoadFinished() const { return bLoadFinished_; }
    bool LoadFinishedFirstCreateSaveData() const { return bLoadFinishedFirstCreateSaveData_; }
    bool UseAutoLoopSave() const { return bUseAutoLoopSave_; }
    void SetUseAutoLoopSave(bool _bUse) { bUseAutoLoopSave_ = _bUse; }
    std::int32_t iSaveTimes() const { return iSaveTimes_; }
    std::int32_t iLastSaveEncrypted() const { return iLastSaveEncrypted_; }
    float fLastSaveTime() const { return fLastSaveTime_; }
    static std::int32_t CurrentVerison();

    static std::string skThreadSavePath();
    static std::string skThreadSavePathPre();
    static std::string skThreadSavePathTemp();

    // The form new writes take.
    SaveFileForm WriteForm() const { return {bEncryptSaveData, bUseJsonTransform}; }
    // The writer, once the first save request made it (tests).
    SaveFileWriter* Writer() const { return kWriter_.get(); }
    // Longest wait for the writer when the save is cleared (tests shorten it).
    void SetClearWait(std::chrono::milliseconds _kWait) { kClearWait_ = _kWait; }

    SaveLoadData();
    ~SaveLoadData() override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void OnFirstCreateSaveData2Do();
    void OnLoadFinishedStep();
    // Collects the writer's failures (logged) and, when `_bAcknowledge`, its finished write.
    void PollWriter(bool _bAcknowledge);
    // Hands the last changes to the writer and waits for it to end.
    void FlushAndEndWriter();
    void SetPreferenceFlag(const char* _strKey, std::int32_t _iValue, bool& _bChanged);
    static float Now();

    std::shared_ptr<cGameSaveData> kMyGameSaveData_;
    std::shared_ptr<SaveFileSet> kFiles_;
    std::unique_ptr<SaveFileWriter> kWriter_;
    std::chrono::milliseconds kClearWait_{10000};
    bool bStopLateUpdate_ = false;
    bool bWriterClosed_ = false;     // the last changes went to the writer at quit
    bool bSaveFileBlocked_ = false;  // the load could not open the save file: no writes this run
    float fLastSaveTime_ = -1.0f;
    bool bUseAutoLoopSave_ = true;
    bool bLoadFinished_ = false;
    bool bLoadFinishedFirstCreateSaveData_ = false;
    std::int32_t iSaveTimes_ = 0;
    std::int32_t iLastSaveEncrypted_ = -1;
};
