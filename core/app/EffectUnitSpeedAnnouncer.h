// Bullet-time follower of a pooled effect: scales every particle system under it from the speeds it
// had at first use.
#pragma once

#include "core/app/TimeScaleChangeAnnouncerBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

#include <vector>

class EffectUnitSpeedAnnouncer : public TimeScaleChangeAnnouncerBase {
public:
    bool ApplySpeed(float _fPerIn) override;

    std::vector<engine::Ref<engine::ParticleSystem>> MyAllParticleSystem;  // all under the object unless set
    std::vector<float> MySrcSpeed;                                         // each system's speed at first use
    bool bInitedMySrcSpeed = false;

    SB_COMPONENT(EffectUnitSpeedAnnouncer, MyAllParticleSystem)

protected:
    void Awake() override;

private:
    void InitSrcSpeed();
};
