/*
 * Turns timed speed sources into a displacement per step. The Generate functions fill in a time
 * window and a speed rule, and UpdateSelf is the entry point: it rejects units outside their
 * window, stretches the window while paused, and otherwise lets ChargeOnUpdate combine the virtual
 * CurrentSpeed and CurrentDir. Slowed time is handled by extending the window as the step shrinks,
 * so fTimeLen and fDelayRunTime change during a run.
 */
#include "core/foundation/motion/SpeedChargerUnit.h"

#include "core/app/ClientApp.h"
#include "core/foundation/motion/MotionSourceCommon.h"

SpeedChargerUnitBase::SpeedChargerUnitBase() : iSID(motion::NextIdentityHash()) {}

float SpeedChargerUnitBase::CurrentSpeed(float, float) {
    return 0.0f;
}

// The base knows only the lock direction; the derived units override this to fall back on
// MySetDir.
engine::Vec3 SpeedChargerUnitBase::CurrentDir(float, float) {
    return ExistLockDir() ? CurrentLockDir() : engine::Vec3(0.0f);
}

// Empty by default, so setting parameters that a unit's speed rule does not use has no effect.
void SpeedChargerUnitBase::ChangeSpeedParemeterABC(float, float, float) {}

void SpeedChargerUnitBase::ChangeSpeedParemeterConst(float) {}

void SpeedChargerUnitBase::SetWindow(float _fTimeActivate, const engine::Vec3& _kDir, float _fTimeLen,
                                     float _fDelay, bool _AffectedByBulletTime) {
    fActivatedTime = _fTimeActivate;
    MySetDir = engine::math::Normalized(_kDir);
    fTimeLen = _fTimeLen;
    fDelayRunTime = _fDelay;
    IfAfftedByBulletTime = _AffectedByBulletTime;
}

engine::Vec3 SpeedChargerUnitBase::LockOrSetDir() const {
    return ExistLockDir() ? CurrentLockDir() : MySetDir;
}

// With activation at 10, a delay of 0.5 and a length of 2, the unit is valid up to 12.5 and runs
// from 10.5. MySetDir must be nonzero even when lock targets supply the direction.
bool SpeedChargerUnitBase::IfValid(float _fCurrentTimeIn) const {
    return fActivatedTime >= 0.0f && fActivatedTime + fTimeLen + fDelayRunTime >= _fCurrentTimeIn &&
           MySetDir != engine::Vec3(0.0f);
}

bool SpeedChargerUnitBase::IfAlreadyStartedRun(float _fCurrentTime) const {
    return IfValid(_fCurrentTime) && _fCurrentTime - fActivatedTime - fDelayRunTime >= 0.0f;
}

float SpeedChargerUnitBase::CurrentTimeScall() const {
    return BulletTimeEffect && IfAfftedByBulletTime ? ClientApp::BulletTimeBaseDltBy() : 1.0f;
}

bool SpeedChargerUnitBase::ExistLockDir() const {
    return kLockTarget && kLockTargetSrc;
}

// Computed from the current positions on each call, so the direction follows both transforms as
// they move.
engine::Vec3 SpeedChargerUnitBase::CurrentLockDir() const {
    const engine::Transform* dst = kLockTarget.Get();
    const engine::Transform* src = kLockTargetSrc.Get();
    if (!dst || !src) {
        return engine::Vec3(0.0f);
    }
    return engine::math::Normalized(dst->Position() - src->Position());
}

engine::Vec3 SpeedChargerUnitBase::UpdateSelf(float _fCurrentTime, float _fDltTime) {
    if (!IfValid(_fCurrentTime)) {
        return engine::Vec3(0.0f);
    }
    if (Paused) {
        // Pausing adds the step to whichever part is in progress, the run or the delay, so the
        // time left stays the same.
        if (_fCurrentTime - fActivatedTime - fDelayRunTime >= 0.0f) {
            fTimeLen += _fDltTime;
        } else {
            fDelayRunTime += _fDltTime;
        }
        return engine::Vec3(0.0f);
    }
    return ChargeOnUpdate(_fCurrentTime, _fDltTime);
}

engine::Vec3 SpeedChargerUnitBase::ChargeOnUpdate(float _fCurrentTime, float _fDltTime) {
    // The scaled step. At a scale of 0.25, a step of 0.02 gives 0.005.
    const float a = _fDltTime * CurrentTimeScall();
    if (IfValid(_fCurrentTime) && _fCurrentTime - fActivatedTime - fDelayRunTime >= 0.0f) {
        // Advanced before CurrentSpeed is called, because the quadratic unit reads its speed from
        // this run time.
        ReallyRunTimeLen += a;
        // Gives back the time that slowing took away: in the example above the window grows by
        // 0.015, so only 0.005 of it is used up.
        fTimeLen += _fDltTime - a;
        const float speed = CurrentSpeed(_fCurrentTime, _fDltTime);
        const engine::Vec3 dir = CurrentDir(_fCurrentTime, _fDltTime);
        return dir * (a * speed);
    }
    // The delay is stretched in the same way, so the start also comes later in slowed time.
    fDelayRunTime += _fDltTime - a;
    return engine::Vec3(0.0f);
}

std::shared_ptr<SpeedChargerUnitAt2_Bt_C> SpeedChargerUnitAt2_Bt_C::GenerateSingleSpeedChargerUnitAt2_Bt_C(
    float _fTimeActivate, float _fA, float _fB, float _fC, float _fByFinnal, const engine::Vec3& _kDir,
    float _fTimeLen, float _fDelay, bool _AffectedByBulletTime, engine::Transform* _kLockSrc,
    engine::Transform* _kLockDst) {
    auto k = std::make_shared<SpeedChargerUnitAt2_Bt_C>();
    k->SetWindow(_fTimeActivate, _kDir, _fTimeLen, _fDelay, _AffectedByBulletTime);
    k->fA = _fA;
    k->fB = _fB;
    k->fC = _fC;
    k->fFinnalBy = _fByFinnal;
    k->kLockTargetSrc = _kLockSrc;
    k->kLockTarget = _kLockDst;
    return k;
}

float SpeedChargerUnitAt2_Bt_C::CurrentSpeed(float, float) {
    const float r = ReallyRunTimeLen;
    // With fA 2, fB 1, fC 3, a final factor of 0.5 and a run time of 2, the speed is 0.5 * (8 + 2
    // + 3) = 6.5.
    return fFinnalBy * (fA * r * r + fB * r + fC);
}

engine::Vec3 SpeedChargerUnitAt2_Bt_C::CurrentDir(float, float) {
    return LockOrSetDir();
}

// The run time is not reset, so the new curve continues from the time already reached.
void SpeedChargerUnitAt2_Bt_C::ChangeSpeedParemeterABC(float _fA, float _fB, float _fC) {
    fA = _fA;
    fB = _fB;
    fC = _fC;
}

std::shared_ptr<SpeedChargerUnitConstant> SpeedChargerUnitConstant::GenerateSingleSpeedChargerUnitConstant(
    float _fTimeActivate, float _fConstantSpeed, const engine::Vec3& _kDir, float _fTimeLen, float _fDelay,
    bool _AffectedByBulletTime) {
    auto k = std::make_shared<SpeedChargerUnitConstant>();
    k->SetWindow(_fTimeActivate, _kDir, _fTimeLen, _fDelay, _AffectedByBulletTime);
    k->fMySpeedConstant = _fConstantSpeed;
    return k;
}

float SpeedChargerUnitConstant::CurrentSpeed(float, float) {
    return fMySpeedConstant;
}

engine::Vec3 SpeedChargerUnitConstant::CurrentDir(float, float) {
    return LockOrSetDir();
}

void SpeedChargerUnitConstant::ChangeSpeedParemeterConst(float _fSppeConst) {
    fMySpeedConstant = _fSppeConst;
}
