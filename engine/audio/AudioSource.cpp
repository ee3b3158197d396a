/*
 * Keeps a clip's playing state and clock, and holds a device voice for the sound itself. Advance
 * moves the clock, so a source loops and ends by the clip's length even when the device gives no
 * voice. Enabling adds the source to the audio system that steps it; disabling stops it and takes
 * it out.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/math/Math.h"

#include <cmath>

namespace engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip_ != clip) {
        Stop();
    }
    clip_ = std::move(clip);
    clipName_ = clip_ ? clip_->name : std::string();
}

void AudioSource::Awake() {
    if (!clip_ && !clipName_.empty()) {
        clip_ = AudioClipLibrary::Shared().Get(clipName_);
    }
}

void AudioSource::SetVolume(float v) {
    volume_ = math::Clamp01(v);
    if (voice_ >= 0) {
        AudioSystem::Get().Device().SetVolume(voice_, volume_);
    }
}

void AudioSource::SetPlaybackTime(float t) {
    float len = clip_ ? clip_->length : 0.0f;
    time_ = math::Clamp(t, 0.0f, len);
}

void AudioSource::Play() {
    if (!clip_) {
        return;
    }
    // The old voice is halted first, since starting a new one overwrites the handle needed to stop
    // it.
    StopVoice();
    playing_ = true;
    delay_ = 0;
    StartVoice();
}

void AudioSource::PlayDelayed(float seconds) {
    if (!clip_) {
        return;
    }
    if (seconds <= 0.0f) {
        Play();
        return;
    }
    StopVoice();
    playing_ = true;
    delay_ = seconds;
}

void AudioSource::Stop() {
    StopVoice();
    playing_ = false;
    delay_ = 0;
    time_ = 0;
}

void AudioSource::StartVoice() {
    if (IsActiveAndEnabled() && clip_) {
        voice_ = AudioSystem::Get().Device().Start(*clip_, volume_, loop_);
    }
}

void AudioSource::StopVoice() {
    if (voice_ >= 0) {
        // Get() would add an audio system just to stop a voice; with no engine or system, only the
        // handle is dropped.
        if (Engine* e = Engine::TryCurrent(); e && e->GetSystem<AudioSystem>()) {
            e->GetSystem<AudioSystem>()->Device().Stop(voice_);
        }
        voice_ = -1;
    }
}

void AudioSource::OnEnable() {
    AudioSystem::Get().Add(this);
    if (playOnAwake_ && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // A source on an object that goes inactive falls silent.
    Stop();
    if (Engine* e = Engine::TryCurrent(); e && e->GetSystem<AudioSystem>()) {
        e->GetSystem<AudioSystem>()->Remove(this);
    }
}

void AudioSource::Advance(float dt) {
    if (!playing_ || !clip_) {
        return;
    }
    if (delay_ > 0.0f) {
        delay_ -= dt;
        if (delay_ > 0.0f) {
            return;
        }
        // With 0.1 s left and a step of 0.25 s, delay_ is now -0.15, so 0.15 s counts as playback.
        dt = -delay_;  // the part of the step after the start
        delay_ = 0;
        StartVoice();
    }
    time_ += dt * std::fabs(pitch_);
    float len = clip_->length;
    if (time_ >= len) {
        if (loop_ && len > 0.0f) {
            // Keeps the overshoot: a 2 s clip at 2.3 s goes on from 0.3 s. A clip of length 0
            // stops instead, even when looping.
            time_ = std::fmod(time_, len);
        } else {
            Stop();
        }
    }
}

}  // namespace engine
