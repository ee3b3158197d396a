// Test stand-ins for what the music and sound managers read of the app object and the save layer:
// a save record that counts as loaded once the test says so, and a settable game time scale.
#pragma once

#include "core/data/cGameSaveData.h"
#include "core/foundation/AudioShellLinks.h"
#include "engine/core/Time.h"

class AudioTestShell {
public:
    AudioTestShell() {
        save.fMusicEffectVolume = 0.4f;
        save.fSoundEffectVolume = 0.5f;
        AudioShellLinks::LoadedGameSaveData = [this]() -> const cGameSaveData* {
            return loaded ? &save : nullptr;
        };
        AudioShellLinks::CurrentTimeScall = [this] { return timeScall; };
        AudioShellLinks::TimeDltByTimeScall = [this] { return engine::Time::DeltaTime() * timeScall; };
    }
    ~AudioTestShell() { AudioShellLinks::Clear(); }
    AudioTestShell(const AudioTestShell&) = delete;
    AudioTestShell& operator=(const AudioTestShell&) = delete;

    cGameSaveData save;
    bool loaded = true;
    float timeScall = 1.0f;
};
