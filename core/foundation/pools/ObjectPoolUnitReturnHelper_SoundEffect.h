// The pooled unit of a one-shot sound: a life-timed unit that also drives the audio source of its object.
#pragma once

#include "core/foundation/pools/ObjectPoolUnitReturnHelper.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

#include <memory>

class ObjectPoolUnitReturnHelper_SoundEffect : public ObjectPoolUnitReturnHelper {
public:
    engine::Ref<engine::AudioSource> MyUsingAudioSrc;  // the object's own source, found on first creation

    SB_COMPONENT_EMPTY(ObjectPoolUnitReturnHelper_SoundEffect)

    void OnFirstCreateByPoolNeed2Do(ReturnBackAction kAction, int iSIDSrcObj) override;
    void SetMyParemeters(const std::shared_ptr<const engine::AudioClip>& _kClipIn, float _fVolume,
                         float _fPlaySpeed, bool _bLoop);
    // A looping sound lives until it is sent back; a sound without a clip goes back at once.
    void ActivateSelf(float _fTimeLen) override;
};
