/*
 * Evaluates a speed that changes linearly with the time since its start and reads 0 outside its
 * window.
 */
#include "core/foundation/motion/cSpeedAddjusterUnitCaculater_AT_V0.h"

#include "core/foundation/motion/MotionSourceCommon.h"

cSpeedAddjusterUnitCaculater_AT_V0::cSpeedAddjusterUnitCaculater_AT_V0(float _fDuration, float _fA,
                                                                       float _fV0, float _fStartTime)
    : fDuration(_fDuration), fA(_fA), fV0(_fV0), fStartTime(_fStartTime), iMyID(motion::NextIdentityHash()) {}

// With a start of 2 and a duration of 3, time 2 is not yet started, 5 still is, and anything later
// has ended.
bool cSpeedAddjusterUnitCaculater_AT_V0::Started(float _fCurrentTime) const {
    return fStartTime < _fCurrentTime && _fCurrentTime <= fStartTime + fDuration;
}

bool cSpeedAddjusterUnitCaculater_AT_V0::Ended(float _fCurrentTime) const {
    return _fCurrentTime > fStartTime + fDuration;
}

float cSpeedAddjusterUnitCaculater_AT_V0::CurrentSpeed(float _fCurrentTime) const {
    return Started(_fCurrentTime) ? fV0 + fA * (_fCurrentTime - fStartTime) : 0.0f;
}
