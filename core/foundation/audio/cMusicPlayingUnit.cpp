/*
 * Runs one music source: requests either act on it at once or store a target and a remaining time,
 * and OnUpdateThisUnit then moves volume and pitch toward those targets. Fades and gradual speed
 * changes therefore progress only while the owner keeps calling that update. SelfUsing is set by
 * PlayMusic and dropped by StopMusic, but a channel that is fading out still plays, so it does not
 * count as free until the fade has stopped the source.
 */
#include "core/foundation/audio/cMusicPlayingUnit.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace {

// The factor is clamped, so a value above 1 lands on b instead of passing it. Repeated calls only
// approach b: from 0 toward 1 at 0.03 they give 0.03, then 0.0591.
float Blend(float a, float b, float k) {
    return a + (b - a) * std::clamp(k, 0.0f, 1.0f);
}

}  // namespace

cMusicPlayingUnit::cMusicPlayingUnit(engine::AudioSource* _kDstAudioSource) {
    if (!_kDstAudioSource) {
        engine::Log::Error("cMusicPlayingUnit 构造错误~！");
        return;
    }
    MyAudioSource = _kDstAudioSource;
    _kDstAudioSource->SetPlayOnAwake(false);
    _kDstAudioSource->SetLoop(true);
    ClearAllFadeInfo();
    ClearSpeedChange();
}

std::string cMusicPlayingUnit::MyClipName() const {
    const engine::AudioSource* src = Source();
    return src && src->Clip() ? src->Clip()->name : std::string();
}

bool cMusicPlayingUnit::IsPlaying() const {
    const engine::AudioSource* src = Source();
    return src && src->IsPlaying();
}

void cMusicPlayingUnit::ClearAllFadeInfo() {
    bUseFadeInCharge = false;
    bUseFadeOutCharge = false;
    fDstVolume = 1.0f;
    fFadeTimeUsingLength = -1.0f;
    fFadeLerpSpeed = 0.0f;
}

void cMusicPlayingUnit::ClearSpeedChange() {
    fDstSpeed = 1.0f;
    fChangeSpeedTimeLenUsing = -1.0f;
    fChangeSpeedLerpSpeed = 1.0f;
}

bool cMusicPlayingUnit::PlayMusic(const std::shared_ptr<const engine::AudioClip>& _kClip, float _fVolume,
                                  float _fSpeed, bool _bUseFading, float _bFadingLength, float _fDelay,
                                  float _fDltPosTime) {
    engine::AudioSource* src = Source();
    if (!src || !_kClip) {
        return false;
    }
    SelfUsing = true;

    src->SetPlayOnAwake(false);
    src->Stop();
    src->SetPlaybackTime(0.0f);
    src->SetPitch(1.0f);
    src->SetVolume(0.5f);

    // Drops a speed change left over from the previous track, which would otherwise keep bending
    // the new pitch.
    ClearSpeedChange();
    src->SetPitch(_fSpeed);
    src->SetClip(_kClip);
    src->SetVolume(_fVolume);
    fDelayTimeUse = _fDelay;

    // Must come before the fade setup, since it resets the same fields and would also cancel a
    // fade-out still running from StopMusic.
    ClearAllFadeInfo();
    if (_bUseFading && _bFadingLength >= 0.0f) {
        fFadeTimeUsingLength = _bFadingLength;
        fFadeLerpSpeed = cfFadeInLerpSpeed;
        bUseFadeInCharge = true;
        // The requested volume is already on the source, so it is read back as the fade target
        // before the source is silenced. A fade length of 0 reaches that target on the first
        // update that runs the fade.
        fDstVolume = src->Volume();
        src->SetVolume(0.0f);
    }
    if (_fDltPosTime > 0.0f) {
        src->SetPlaybackTime(_fDltPosTime);
    }
    if (_fDelay > 0.0f) {
        src->PlayDelayed(_fDelay);
    } else {
        src->Play();
    }
    return true;
}

void cMusicPlayingUnit::StopMusic(bool _bUseFading, float _fFadingLength) {
    SelfUsing = false;
    ClearAllFadeInfo();
    // Ends any start delay, because the update holds fades back while the delay is above 0.
    fDelayTimeUse = -1.0f;
    engine::AudioSource* src = Source();
    if (!src) {
        return;
    }
    if (!_bUseFading || _fFadingLength < 0.0f) {
        src->Stop();
        return;
    }
    fFadeTimeUsingLength = _fFadingLength;
    fFadeLerpSpeed = cfFadeOutLerpSpeed;
    bUseFadeOutCharge = true;
    fDstVolume = 0.0f;
}

void cMusicPlayingUnit::ChangeVolume(float _fNewVolume) {
    engine::AudioSource* src = Source();
    if (!src || !src->IsPlaying()) {
        return;
    }
    // During a fade-in only the target moves, so the fade continues smoothly to the new volume.
    // Otherwise the source is set directly.
    if (bUseFadeInCharge && fFadeTimeUsingLength > 0.0f) {
        fDstVolume = _fNewVolume;
    } else {
        src->SetVolume(_fNewVolume);
    }
}

void cMusicPlayingUnit::ChangeSpeed(float _fNewSpeed, bool _bUseFadingChange, float _fLengthTime,
                                    float _fLerpSpeed) {
    engine::AudioSource* src = Source();
    if (!src) {
        return;
    }
    if (!_bUseFadingChange) {
        src->SetPitch(_fNewSpeed);
        return;
    }
    fDstSpeed = _fNewSpeed;
    fChangeSpeedTimeLenUsing = _fLengthTime;
    fChangeSpeedLerpSpeed = _fLerpSpeed;
}

void cMusicPlayingUnit::OnUpdateThisUnit(float _fDeltTimeUsed) {
    engine::AudioSource* src = Source();
    if (!src) {
        return;
    }
    fDelayTimeUse -= _fDeltTimeUsed;

    if ((bUseFadeInCharge || bUseFadeOutCharge) && src->IsPlaying() && fDelayTimeUse <= 0.0f) {
        src->SetVolume(Blend(src->Volume(), fDstVolume, fFadeLerpSpeed));
        fFadeTimeUsingLength -= _fDeltTimeUsed;
        // The per-frame blend never quite arrives, so the end of the timer sets the exact target.
        // A fade-in of 60 frames at 0.0135 has covered only about 56 percent by then.
        if (fFadeTimeUsingLength < 0.0f) {
            src->SetVolume(fDstVolume);
            if (bUseFadeOutCharge) {
                src->Stop();
            }
            ClearAllFadeInfo();
        }
    }

    if (src->IsPlaying() && fChangeSpeedTimeLenUsing > 0.0f) {
        // A negative blend factor cancels the change and leaves the pitch as it is.
        if (fChangeSpeedLerpSpeed < 0.0f) {
            ClearSpeedChange();
        } else if (fDelayTimeUse <= 0.0f) {
            src->SetPitch(Blend(src->Pitch(), fDstSpeed, fChangeSpeedLerpSpeed));
            fChangeSpeedTimeLenUsing -= _fDeltTimeUsed;
            if (fChangeSpeedTimeLenUsing <= 0.0f) {
                ClearSpeedChange();
            }
        }
    }
}
