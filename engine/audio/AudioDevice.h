// Where sound goes: SDL2_mixer when a sound device opens, otherwise nowhere. Sources keep their own
// state and time either way, so headless runs behave as the game does with sound.
#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // A voice handle (>= 0), or -1 when nothing plays.
    virtual int Start(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsReal() const = 0;
};

class NullAudioDevice final : public AudioDevice {
public:
    int Start(const AudioClip&, float, bool) override { return -1; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    bool IsReal() const override { return false; }
};

// Opens the sound device through SDL2_mixer; null when there is none.
std::unique_ptr<AudioDevice> OpenSdlMixerDevice();

}  // namespace engine
