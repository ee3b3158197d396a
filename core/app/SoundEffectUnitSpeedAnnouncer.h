// Bullet-time follower of a pooled sound: sets its audio source's pitch to the game speed.
#pragma once

#include "core/app/TimeScaleChangeAnnouncerBase.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"

class SoundEffectUnitSpeedAnnouncer : public TimeScaleChangeAnnouncerBase {
public:
    bool ApplySpeed(float _fPerIn) override;

    engine::Ref<engine::AudioSource> MyUsingAudioSrc;  // the object's own source unless set
    bool bInitedMySrcAudioComponent = false;

    SB_COMPONENT(SoundEffectUnitSpeedAnnouncer, MyUsingAudioSrc)

protected:
    void Awake() override;
};
