// One looping music channel: wraps an audio source and runs its delayed start, fades and gradual speed
// changes. The blends are per frame, the timers run on the step the owner passes in (game time).
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

class cMusicPlayingUnit {
public:
    static constexpr float cfFadeInLerpSpeed = 0.0135f;
    static constexpr float cfFadeOutLerpSpeed = 0.03f;

    explicit cMusicPlayingUnit(engine::AudioSource* _kDstAudioSource);

    std::string MyClipName() const;
    bool IsPlaying() const;
    bool CouldUseAsNew() const { return !SelfUsing && !IsPlaying(); }
    bool PlayingOrPrePlaying() const { return SelfUsing || IsPlaying(); }
    bool DoingChangeSpeed() const { return fChangeSpeedTimeLenUsing > 0.0f; }

    // _bFadingLength is the fade-in time in seconds, _fDltPosTime the start position.
    bool PlayMusic(const std::shared_ptr<const engine::AudioClip>& _kClip, float _fVolume, float _fSpeed,
                   bool _bUseFading, float _bFadingLength, float _fDelay, float _fDltPosTime);
    void StopMusic(bool _bUseFading, float _fFadingLength);
    void ChangeVolume(float _fNewVolume);
    void ChangeSpeed(float _fNewSpeed, bool _bUseFadingChange, float _fLengthTime, float _fLerpSpeed);
    void OnUpdateThisUnit(float _fDeltTimeUsed);
    void ClearAllFadeInfo();
    void ClearSpeedChange();

    engine::AudioSource* Source() const { return MyAudioSource.Get(); }

    engine::Ref<engine::AudioSource> MyAudioSource;  // the channel's source, looping
    bool SelfUsing = false;                          // reserved by a play request
    float fDelayTimeUse = -1.0f;                     // start delay still to run
    bool bUseFadeInCharge = false;
    bool bUseFadeOutCharge = false;
    float fFadeTimeUsingLength = -1.0f;  // fade time still to run
    float fFadeLerpSpeed = 0.0f;         // per-frame blend factor of the fade
    float fDstVolume = 1.0f;             // volume the fade heads for
    float fChangeSpeedTimeLenUsing = -1.0f;
    float fChangeSpeedLerpSpeed = 1.0f;
    float fDstSpeed = 1.0f;
};
