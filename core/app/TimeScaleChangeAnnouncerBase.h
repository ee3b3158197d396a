// Follower of bullet time on pooled effect and sound objects: bullet time leaves the engine time scale
// alone, so these scale a particle simulation or an audio pitch themselves while it lasts.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"

#include <cstdint>

class TimeScaleChangeAnnouncerBase : public EventIDDestroierAndRecorder {
public:
    static constexpr std::uint64_t kNotRegeisted = 0xDEADDEADDEADDEADull;

    void RegeistOrRemoveBulletTimeTriggered(bool _bRegeist);
    bool Regeisted() const { return ulRegeisted != kNotRegeisted; }
    void SetDirectlyStartSpeedPer(float _fPer) { ApplySpeed(_fPer); }

    virtual bool ApplySpeed(float _fPerIn);
    virtual void OnBulletEnterOrOut(bool _bEnter);
    virtual void OnBeforeReturn2Pool() { ApplySpeed(1.0f); }

    bool BaseInited = false;
    std::uint64_t ulRegeisted = kNotRegeisted;  // listener id of the bullet-time handler

protected:
    void Awake() override;

private:
    void OnBulletTimeTriggered(bool bEnter);
};
