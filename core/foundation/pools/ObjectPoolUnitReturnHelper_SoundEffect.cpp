/*
 * Feeds clip, volume, loop and pitch to the audio source, then starts the life countdown and the
 * playback together. SetMyParemeters has to come before ActivateSelf, which reads the loop flag
 * and the clip back from the source.
 */
#include "core/foundation/pools/ObjectPoolUnitReturnHelper_SoundEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <limits>

void ObjectPoolUnitReturnHelper_SoundEffect::OnFirstCreateByPoolNeed2Do(ReturnBackAction kAction,
                                                                        int iSIDSrcObj) {
    ObjectPoolUnitReturnHelper::OnFirstCreateByPoolNeed2Do(std::move(kAction), iSIDSrcObj);
    MyUsingAudioSrc = GetComponent<engine::AudioSource>();
}

void ObjectPoolUnitReturnHelper_SoundEffect::SetMyParemeters(
    const std::shared_ptr<const engine::AudioClip>& _kClipIn, float _fVolume, float _fPlaySpeed,
    bool _bLoop) {
    engine::AudioSource* src = MyUsingAudioSrc.Get();
    if (!src) {
        return;
    }
    src->SetVolume(_fVolume);
    src->SetLoop(_bLoop);
    src->SetClip(_kClipIn);
    // Zero or negative speeds fall back to normal pitch: 0 becomes 1, while 0.5 is kept.
    src->SetPitch(_fPlaySpeed > 0.0f ? _fPlaySpeed : 1.0f);
}

void ObjectPoolUnitReturnHelper_SoundEffect::ActivateSelf(float _fTimeLen) {
    engine::AudioSource* src = MyUsingAudioSrc.Get();
    if (src && src->Loop()) {
        // Taking a frame's time from the largest float rounds back to the same value, so the
        // countdown never ends a loop.
        _fTimeLen = std::numeric_limits<float>::max();
    }
    ObjectPoolUnitReturnHelper::ActivateSelf(_fTimeLen);
    if (src && !src->Clip()) {
        engine::Log::Warning("企图播放空的音效~！");
        ReturnSelfAtOnce();
        return;
    }
    if (!gameObject()->ActiveSelf()) {
        gameObject()->SetActive(true);
    }
    if (src) {
        src->Play();
    }
}
