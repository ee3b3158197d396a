// Steps every playing source on the unscaled clock and owns the sound device.
#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSystem final : public EngineSystem {
public:
    // The system of the running engine, added (with the null device) on first use.
    static AudioSystem& Get();

    AudioDevice& Device() { return *device_; }
    void SetDevice(std::unique_ptr<AudioDevice> device);

    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    void OnAudio(float unscaledDelta) override;

private:
    std::unique_ptr<AudioDevice> device_ = std::make_unique<NullAudioDevice>();
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace engine
