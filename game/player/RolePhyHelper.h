// Guarded switches on a role's rigid body: kinematic or simulated, asleep or awake, gravity, a vertical
// velocity, an upward push, the mass and the rotation and position locks. A role without a body is left
// alone, silently.
#pragma once

#include "core/foundation/scene/RolePositionLocks.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class RolePhyHelper : public RolePositionLocks {
public:
    // Bodies need a positive mass: "no mass" is this much.
    static constexpr float kMinMass = 1e-7f;

    void SetRigbodyIsK(bool _bYes);
    void SetGravityEnable(bool _bEnable);
    void SetRigbodySleep(bool _bSleep);
    void SleepOrResumePhy(bool _bSleep) { SetRigbodySleep(_bSleep); }
    // Replaces the whole velocity with (0, speed, 0).
    void SetSpeed(float _fSpeed);
    // An upward force of that value × the mass, for this physics step.
    void AddUpForce(float _fForcePerMass);
    void ChangeMassDirectly(float _fChange);
    void ChangeMassByPer(float _fPer, bool _bFromSrcMass);
    void SetMassDirectly(float _fMass);
    void Reset2MySrcConstraintsSrc() override;
    void OpenXYZPostionConstraintsSrc() override;
    // Kinematic off, awake, gravity on, still.
    void Reset2NormalStatus();

    engine::Rigidbody* MyRigidbody() const { return kMyRigidbody.Get(); }
    float SrcMass() const { return fSrcMass; }
    engine::RigidbodyConstraints SrcConstraints() const { return MyRogidbodyConstraintsSrc; }

    SB_COMPONENT_EMPTY(RolePhyHelper)

protected:
    void Awake() override;

private:
    // The body, fetched again while absent.
    engine::Rigidbody* Body();
    void SetMassAtLeastZero(engine::Rigidbody& _kBody, float _fMass);

    engine::Ref<engine::Rigidbody> kMyRigidbody;
    float fSrcMass = 0.0f;
    engine::RigidbodyConstraints MyRogidbodyConstraintsSrc = engine::RigidbodyConstraints::FreezeAll;
};
