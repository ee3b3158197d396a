/*
 * Turns the speed received by the base class into an audio pitch, and reports false when the base
 * refuses, the object is about to go or no source is found.
 */
#include "core/app/SoundEffectUnitSpeedAnnouncer.h"

#include <cmath>

void SoundEffectUnitSpeedAnnouncer::Awake() {
    TimeScaleChangeAnnouncerBase::Awake();
    if (!MyUsingAudioSrc) {
        MyUsingAudioSrc = GetComponent<engine::AudioSource>();
    }
    bInitedMySrcAudioComponent = true;
}

bool SoundEffectUnitSpeedAnnouncer::ApplySpeed(float _fPerIn) {
    if (!TimeScaleChangeAnnouncerBase::ApplySpeed(_fPerIn) || IsDestroyQueued()) {
        return false;
    }
    engine::AudioSource* src = MyUsingAudioSrc.Get();
    if (!src) {
        return false;
    }
    // The sign is dropped: a speed of -0.5 gives pitch 0.5.
    src->SetPitch(std::fabs(_fPerIn));
    return true;
}
