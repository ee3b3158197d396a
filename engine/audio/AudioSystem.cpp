/*
 * Holds the enabled sources and steps them with unscaled time. Sources add and remove themselves
 * as they are enabled and disabled, and reach the sound device through this system.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

AudioSystem& AudioSystem::Get() {
    Engine& e = Engine::Current();
    if (auto* s = e.GetSystem<AudioSystem>()) {
        return *s;
    }
    return *e.AddSystem(std::make_unique<AudioSystem>());
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // A null argument becomes the silent device, because Device() dereferences device_ without a
    // check.
    device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

void AudioSystem::Add(AudioSource* s) {
    Ref<AudioSource> ref(s);
    if (std::find(sources_.begin(), sources_.end(), ref) == sources_.end()) {
        sources_.push_back(ref);
    }
}

void AudioSystem::Remove(AudioSource* s) {
    Ref<AudioSource> ref(s);
    sources_.erase(std::remove(sources_.begin(), sources_.end(), ref), sources_.end());
}

void AudioSystem::OnAudio(float unscaledDelta) {
    // Walks a copy, so an Add or Remove made during a step cannot invalidate the loop.
    auto snapshot = sources_;
    for (auto& ref : snapshot) {
        if (AudioSource* s = ref.Get()) {
            s->Advance(unscaledDelta);
        }
    }
    sources_.erase(
        std::remove_if(sources_.begin(), sources_.end(), [](const Ref<AudioSource>& r) { return !r; }),
        sources_.end());
}

}  // namespace engine
