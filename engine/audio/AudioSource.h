// Plays one clip on an object: volume, pitch, loop, play, delayed play, stop, playback time.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {

class AudioSource : public Behaviour {
public:
    std::string TypeName() const override { return "AudioSource"; }

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float Volume() const { return volume_; }
    void SetVolume(float v);
    float Pitch() const { return pitch_; }
    void SetPitch(float p) { pitch_ = p; }
    bool Loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }

    // From the playback time (0 unless set).
    void Play();
    // After `seconds` of real time; counts as playing while it waits.
    void PlayDelayed(float seconds);
    void Stop();
    // Playing, or waiting to play.
    bool IsPlaying() const { return playing_; }
    float PlaybackTime() const { return time_; }
    void SetPlaybackTime(float t);

    // The audio system steps every live source once a frame.
    void Advance(float unscaledDelta);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartVoice();
    void StopVoice();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool playing_ = false;
    float delay_ = 0;     // seconds left before a delayed start
    float time_ = 0;      // playback position in seconds
    int voice_ = -1;      // the device's handle while sound is heard
};

}  // namespace engine
