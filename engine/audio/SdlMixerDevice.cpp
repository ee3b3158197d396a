/*
 * Plays clips through SDL2_mixer, using its channel numbers as voice handles. Opening starts SDL's
 * audio subsystem and then the mixer; if either fails, the caller gets a silent device instead.
 * Sound files are loaded on first use and kept until the device is destroyed.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

namespace engine {
namespace {

class SdlMixerDevice final : public AudioDevice {
public:
    ~SdlMixerDevice() override {
        // Playback stops before the chunks it reads are freed, and the chunks go while the mixer
        // is still open.
        Mix_HaltChannel(-1);
        for (auto& [file, chunk] : chunks_) {
            if (chunk) {
                Mix_FreeChunk(chunk);
            }
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int Start(const AudioClip& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk) {
            return -1;
        }
        // The first -1 asks for a free channel, and the call fails when none is left; the last
        // argument counts repeats, with -1 for endless.
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel >= 0) {
            // Set on each start because a channel keeps the volume of its previous sound; 0.5
            // becomes 64 of 128.
            Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME));
        }
        return channel;
    }
    void Stop(int voice) override {
        if (voice >= 0) {
            Mix_HaltChannel(voice);
        }
    }
    void SetVolume(int voice, float volume) override {
        if (voice >= 0) {
            Mix_Volume(voice, static_cast<int>(volume * MIX_MAX_VOLUME));
        }
    }
    bool IsReal() const override { return true; }

private:
    Mix_Chunk* ChunkOf(const AudioClip& clip) {
        if (clip.file.empty()) {
            return nullptr;
        }
        auto it = chunks_.find(clip.file);
        if (it != chunks_.end()) {
            return it->second;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(clip.file.c_str());
        if (!chunk) {
            Log::Warning("sound {} cannot be loaded: {}", clip.file, Mix_GetError());
        }
        // A failed load is stored as null too, so that file is tried and warned about only once.
        chunks_[clip.file] = chunk;
        return chunk;
    }
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlMixerDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("no sound device ({}); sound is off", SDL_GetError());
        return std::make_unique<NullAudioDevice>();
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info("sound device cannot be opened ({}); sound is off", Mix_GetError());
        // Undoes the subsystem start above, since no SdlMixerDevice will exist to do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<NullAudioDevice>();
    }
    Mix_AllocateChannels(32);
    return std::make_unique<SdlMixerDevice>();
}

}  // namespace engine
