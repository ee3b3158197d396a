/*
 * Turns a curve of time into per-step position changes. The base step ages the controller and
 * handles a change of factor, then the derived step evaluates the curve and stores the difference
 * from LastVal in DltChanged, which GetDltChanged hands out.
 */
#include "core/foundation/motion/PostionDltControler.h"

#include "core/foundation/motion/MotionSourceCommon.h"

#include <cmath>

PostionDltControlerBase::PostionDltControlerBase() : iSID(motion::NextIdentityHash()) {}

bool PostionDltControlerBase::OnFixedUpdate(float _fTimeDlt, float _fCurrentTime, float _fAddjustBy) {
    if (LifeLen < 0.0f || Paused) {
        return false;
    }
    // Life runs on scaled time, so a factor of 0.5 makes it last twice as many steps.
    LifeLen -= _fTimeDlt * _fAddjustBy;
    UsedLifeTimeLen += _fTimeDlt * _fAddjustBy;
    ++iRunTimesOfLoop;
    // The curve restarts at time 0, with the last change carried over so the motion does not
    // stall. With fB 2 and the others 0, the restart step has v = 0 and repeats the previous
    // change.
    if (std::fabs(_fAddjustBy - LastTimeAddjustBy) > cfDltMin) {
        StartTime = _fCurrentTime;
        DltAddjustment = DltChanged;
        LastVal = 0.0f;
    }
    LastTimeAddjustBy = _fAddjustBy;
    return true;
}

float PostionDltControlerBase::GetDltChanged(float _fCurrentTime) const {
    if (LifeLen < 0.0f || _fCurrentTime < FirstSrcStartTime || Paused) {
        return 0.0f;
    }
    return DltChanged;
}

std::shared_ptr<PostionDltControlerAXXBXC> PostionDltControlerAXXBXC::Generate_PostionDltControlerAXXBXC(
    float _fA, float _fB, float _fC, float _fTimeStart, float _fTimeLen) {
    auto k = std::make_shared<PostionDltControlerAXXBXC>();
    k->fA = _fA;
    k->fB = _fB;
    k->fC = _fC;
    k->StartTime = _fTimeStart;
    k->FirstSrcStartTime = _fTimeStart;
    k->LifeLen = _fTimeLen;
    return k;
}

bool PostionDltControlerAXXBXC::OnFixedUpdate(float _fTimeDlt, float _fCurrentTime, float _fAddjustBy) {
    if (!PostionDltControlerBase::OnFixedUpdate(_fTimeDlt, _fCurrentTime, _fAddjustBy)) {
        return false;
    }
    if (LifeLen < 0.0f) {
        return false;
    }
    if (_fCurrentTime < FirstSrcStartTime || Paused) {
        DltChanged = 0.0f;
        return true;
    }
    const float s = _fCurrentTime - StartTime;
    const float v = (fC + fB * s + s * (fA * s)) * _fAddjustBy;
    // With fB 2, the others 0 and factor 1, s going from 0.5 to 0.6 moves v from 1 to 1.2, a
    // change of 0.2.
    DltChanged = DltAddjustment + (v - LastVal);
    LastVal = v;
    DltAddjustment = 0.0f;
    return true;
}
