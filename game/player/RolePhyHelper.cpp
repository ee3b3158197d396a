/*
 * Changes a role's rigid body through one accessor that fetches the component again while it is
 * absent, so each call does nothing when there is none. The mass and constraints read on waking
 * are the reference for later relative mass changes and for restoring the locks. All mass changes
 * end in one clamp that keeps the mass positive.
 */
#include "game/player/RolePhyHelper.h"

#include "engine/core/GameObject.h"

#include <algorithm>

void RolePhyHelper::Awake() {
    kMyRigidbody = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = kMyRigidbody.Get()) {
        fSrcMass = body->Mass();
        MyRogidbodyConstraintsSrc = body->Constraints();
    }
}

engine::Rigidbody* RolePhyHelper::Body() {
    if (!kMyRigidbody) {
        kMyRigidbody = GetComponent<engine::Rigidbody>();
    }
    return kMyRigidbody.Get();
}

void RolePhyHelper::SetRigbodyIsK(bool _bYes) {
    if (engine::Rigidbody* body = Body()) {
        body->SetIsKinematic(_bYes);
    }
}

void RolePhyHelper::SetGravityEnable(bool _bEnable) {
    if (engine::Rigidbody* body = Body(); body && body->UseGravity() != _bEnable) {
        body->SetUseGravity(_bEnable);
    }
}

void RolePhyHelper::SetRigbodySleep(bool _bSleep) {
    engine::Rigidbody* body = Body();
    if (!body || body->IsSleeping() == _bSleep) {
        return;
    }
    if (_bSleep) {
        body->Sleep();
    } else {
        body->WakeUp();
    }
}

void RolePhyHelper::SetSpeed(float _fSpeed) {
    if (engine::Rigidbody* body = Body()) {
        body->SetVelocity({0.0f, _fSpeed, 0.0f});
    }
}

void RolePhyHelper::AddUpForce(float _fForcePerMass) {
    if (engine::Rigidbody* body = Body()) {
        // ForceMode::Force divides by the mass, so multiplying by it here makes the value an
        // acceleration: 10 lifts a light and a heavy body alike.
        body->AddForce({0.0f, _fForcePerMass * body->Mass(), 0.0f}, engine::ForceMode::Force);
    }
}

void RolePhyHelper::SetMassAtLeastZero(engine::Rigidbody& _kBody, float _fMass) {
    _kBody.SetMass(std::max(kMinMass, _fMass));
}

void RolePhyHelper::ChangeMassDirectly(float _fChange) {
    if (engine::Rigidbody* body = Body()) {
        SetMassAtLeastZero(*body, body->Mass() + _fChange);
    }
}

void RolePhyHelper::ChangeMassByPer(float _fPer, bool _bFromSrcMass) {
    if (engine::Rigidbody* body = Body()) {
        // The flag picks only what the percentage is taken of; the result is added to the current
        // mass either way. With source 2, current 3 and 0.5, the mass becomes 4 from the source or
        // 4.5 from the current.
        const float base = _bFromSrcMass ? fSrcMass : body->Mass();
        SetMassAtLeastZero(*body, body->Mass() + base * _fPer);
    }
}

void RolePhyHelper::SetMassDirectly(float _fMass) {
    if (engine::Rigidbody* body = Body()) {
        SetMassAtLeastZero(*body, _fMass);
    }
}

void RolePhyHelper::Reset2MySrcConstraintsSrc() {
    if (engine::Rigidbody* body = Body()) {
        body->SetConstraints(MyRogidbodyConstraintsSrc);
    }
}

void RolePhyHelper::OpenXYZPostionConstraintsSrc() {
    if (engine::Rigidbody* body = Body()) {
        // Replaces the whole set of locks: every position axis is freed while rotation stays
        // frozen.
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    }
}

void RolePhyHelper::Reset2NormalStatus() {
    if (!Body()) {
        return;
    }
    // The body leaves kinematic mode before its velocity is cleared, since velocity drives only a
    // simulated body.
    SetRigbodyIsK(false);
    SetRigbodySleep(false);
    SetGravityEnable(true);
    kMyRigidbody->SetVelocity({0.0f, 0.0f, 0.0f});
}
