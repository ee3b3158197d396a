/*
 * Numbers the requests from one shared counter and ages them by real time, so a slowed game does
 * not lengthen them.
 */
#include "core/app/SystemTimeScaleUnit.h"

#include "engine/core/Time.h"

namespace {
std::int32_t NextRequestId() {
    static std::int32_t next = 0;
    ++next;
    if (next <= 0) {  // wrapped: 0 means "no request"
        next = 1;
    }
    return next;
}
}  // namespace

cSystemTimeScaleUnitBase::cSystemTimeScaleUnitBase(float _fPer, float _fDuration)
    : Per(_fPer),
      Duration(_fDuration),
      StartTime(engine::Time::RealtimeSinceStartup()),
      iMySID(NextRequestId()) {}

bool cSystemTimeScaleUnitBase::NeedDelete() const {
    return Duration <= 0.0f || engine::Time::RealtimeSinceStartup() - StartTime > Duration;
}

// Only marks the request: the zero Duration makes NeedDelete true, and removal is left to the
// owner.
void cSystemTimeScaleUnitBase::DeleteSelf() {
    Duration = 0.0f;
    StartTime = -1.0f;
}
