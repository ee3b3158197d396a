// Timed velocity sources of an actor: from an activation time and after a delay, each pushes the actor
// for a length of time with a speed (constant, or quadratic in the time it has run) along a direction or
// toward a target. Bullet time slows one down and stretches its window; a pause holds it and pushes its
// window back, so every charger delivers its full run.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>

class SpeedChargerUnitBase {
public:
    virtual ~SpeedChargerUnitBase() = default;

    float fActivatedTime = -1.0f;                // below 0 the charger is never valid
    float fDelayRunTime = 0.0f;                  // activation to run; grows by the time lost before the run
    bool BulletTimeEffect = false;               // bullet time is on (the manager sets it)
    bool IfAfftedByBulletTime = true;            // slows down in bullet time
    float ReallyRunTimeLen = 0.0f;               // game time run so far
    float fTimeLen = 0.0f;                       // length of the run; grows by the time lost while running
    bool Paused = false;                         // the game is paused (the manager sets it)
    engine::Ref<engine::Transform> kLockTarget;  // moved toward, with kLockTargetSrc
    engine::Ref<engine::Transform> kLockTargetSrc;  // the direction is measured from here
    engine::Vec3 MySetDir{0.0f, 0.0f, 0.0f};        // fixed direction; zero makes the charger invalid

    virtual float CurrentSpeed(float _fCurrentTime, float _fDltTime);
    virtual engine::Vec3 CurrentDir(float _fCurrentTime, float _fDltTime);
    // The displacement of one step.
    virtual engine::Vec3 ChargeOnUpdate(float _fCurrentTime, float _fDltTime);
    virtual void ChangeSpeedParemeterABC(float _fA, float _fB, float _fC);
    virtual void ChangeSpeedParemeterConst(float _fSppeConst);

    // One step as the manager runs it: nothing when invalid, the window pushed back while paused.
    engine::Vec3 UpdateSelf(float _fCurrentTime, float _fDltTime);
    bool IfValid(float _fCurrentTimeIn) const;
    bool IfAlreadyStartedRun(float _fCurrentTime) const;
    float CurrentTimeScall() const;
    bool ExistLockDir() const;
    engine::Vec3 CurrentLockDir() const;
    // Nonzero; callers keep it to remove the charger.
    std::int32_t SID() const { return iSID; }

protected:
    SpeedChargerUnitBase();
    // What both factories set: the window, the direction (normalised; zero stays zero), bullet time.
    void SetWindow(float _fTimeActivate, const engine::Vec3& _kDir, float _fTimeLen, float _fDelay,
                   bool _AffectedByBulletTime);
    // The lock direction while a lock exists, else the set direction.
    engine::Vec3 LockOrSetDir() const;

private:
    std::int32_t iSID;
};

// Speed fFinnalBy × (fA r² + fB r + fC) of the game time r it has run.
class SpeedChargerUnitAt2_Bt_C final : public SpeedChargerUnitBase {
public:
    float fA = 0.0f;
    float fB = 0.0f;
    float fC = 0.0f;
    float fFinnalBy = 1.0f;

    static std::shared_ptr<SpeedChargerUnitAt2_Bt_C> GenerateSingleSpeedChargerUnitAt2_Bt_C(
        float _fTimeActivate, float _fA, float _fB, float _fC, float _fByFinnal, const engine::Vec3& _kDir,
        float _fTimeLen, float _fDelay, bool _AffectedByBulletTime, engine::Transform* _kLockSrc,
        engine::Transform* _kLockDst);

    float CurrentSpeed(float _fCurrentTime, float _fDltTime) override;
    engine::Vec3 CurrentDir(float _fCurrentTime, float _fDltTime) override;
    void ChangeSpeedParemeterABC(float _fA, float _fB, float _fC) override;
};

class SpeedChargerUnitConstant final : public SpeedChargerUnitBase {
public:
    float fMySpeedConstant = 0.0f;

    static std::shared_ptr<SpeedChargerUnitConstant> GenerateSingleSpeedChargerUnitConstant(
        float _fTimeActivate, float _fConstantSpeed, const engine::Vec3& _kDir, float _fTimeLen,
        float _fDelay, bool _AffectedByBulletTime);

    float CurrentSpeed(float _fCurrentTime, float _fDltTime) override;
    engine::Vec3 CurrentDir(float _fCurrentTime, float _fDltTime) override;
    void ChangeSpeedParemeterConst(float _fSppeConst) override;
};
