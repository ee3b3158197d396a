// Timed offset curves for an actor's position: for a time they know how far the actor should be from
// where the curve began, and on each physics step they yield the change since the previous step. A
// change of the amplitude factor (bullet time) restarts the curve from the current place.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <memory>

class PostionDltControlerBase {
public:
    virtual ~PostionDltControlerBase() = default;

    std::int32_t iRunTimesOfLoop = 0;          // steps run
    float LastTimeAddjustBy = 1.0f;            // the factor of the previous step
    static constexpr float cfDltMin = 0.001f;  // a larger factor change restarts the curve
    float StartTime = -1.0f;                   // time origin of the curve
    float FirstSrcStartTime = -1.0f;           // the controller works from this time on
    float LifeLen = 0.0f;                      // remaining life; below 0 the controller has expired
    float UsedLifeTimeLen = 0.0f;
    bool Paused = false;                     // neither moves nor ages
    float DltChanged = 0.0f;                 // the change of the last step
    float DltAddjustment = 0.0f;             // carried into the next step after a restart
    float LastVal = 0.0f;                    // the curve's value at the last step
    engine::Vec3 FreeDir{0.0f, 0.0f, 0.0f};  // direction of a free-direction controller

    // Nonzero; callers keep it to remove the controller later.
    std::int32_t SID() const { return iSID; }

    // One step; false when the controller did not step.
    virtual bool OnFixedUpdate(float _fTimeDlt, float _fCurrentTime, float _fAddjustBy);

    bool NeedDelete() const { return LifeLen < 0.0f; }
    bool NotStartYet(float _fTimeNow) const { return _fTimeNow < FirstSrcStartTime; }
    bool Started(float _fTimeNow) const { return _fTimeNow >= FirstSrcStartTime && LifeLen >= 0.0f; }
    float GetDltChanged(float _fCurrentTime) const;
    engine::Vec3 GetFreeDltChanged(float _fCurrentTime) const {
        return GetDltChanged(_fCurrentTime) * FreeDir;
    }
    float Duration() const { return LifeLen < 0.0f ? 0.0f : UsedLifeTimeLen; }

protected:
    PostionDltControlerBase();

private:
    std::int32_t iSID;
};

// The quadratic curve A·s² + B·s + C of the time s since the curve's start.
class PostionDltControlerAXXBXC final : public PostionDltControlerBase {
public:
    float fA = 0.0f;
    float fB = 0.0f;
    float fC = 0.0f;
    float LastStartTime = -1.0f;

    static std::shared_ptr<PostionDltControlerAXXBXC> Generate_PostionDltControlerAXXBXC(float _fA, float _fB,
                                                                                         float _fC,
                                                                                         float _fTimeStart,
                                                                                         float _fTimeLen);

    bool OnFixedUpdate(float _fTimeDlt, float _fCurrentTime, float _fAddjustBy) override;
};
