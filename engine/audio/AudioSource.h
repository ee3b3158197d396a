// Plays one clip on an object: volume, pitch, loop, play, delayed play, stop, playback time.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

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

    // Content names the clip; it is looked up in the clip list when the source wakes.
    SB_NAMED_FIELDS(AudioSource,
                    SB_FIELD("clip", clipName_) SB_FIELD("volume", volume_) SB_FIELD("pitch", pitch_)
                        SB_FIELD("loop", loop_) SB_FIELD("playOnAwake", playOnAwake_))

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartVoice();
    void StopVoice();

    std::shared_ptr<const AudioClip> clip_;
    std::string clipName_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool playing_ = false;
    float delay_ = 0;  // seconds left before a delayed start
    float time_ = 0;   // playback position in seconds
    int voice_ = -1;   // the device's handle while sound is heard
};

}  // namespace engine
