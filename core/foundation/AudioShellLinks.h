// What music and sound effects read of the app object, the save layer and the scene manager. Those are
// scene components made elsewhere: each fills its slots when it is created and empties them when it goes.
// An empty slot means "that component does not exist".
#pragma once

#include <cstdint>
#include <functional>

class cGameSaveData;

class AudioShellLinks {
public:
    // SaveLoadData.kInstance: the live record once LoadFinished is set, null before.
    static inline std::function<const cGameSaveData*()> LoadedGameSaveData;
    // ClientApp.kInstance.CurrentTimeScall and TimeDltByTimeScall.
    static inline std::function<float()> CurrentTimeScall;
    static inline std::function<float()> TimeDltByTimeScall;

    static bool AppExists() { return static_cast<bool>(CurrentTimeScall); }
    // The save layer exists and its load has finished.
    static const cGameSaveData* SaveRecordIfLoaded() {
        return LoadedGameSaveData ? LoadedGameSaveData() : nullptr;
    }
    // GameSceneManager.IfIndexLobby: the start and the middle lobby scenes.
    static bool IfIndexLobby(std::int32_t _iIndexUse) { return _iIndexUse == 1 || _iIndexUse == 2; }

    static void Clear() {
        LoadedGameSaveData = nullptr;
        CurrentTimeScall = nullptr;
        TimeDltByTimeScall = nullptr;
    }
};
