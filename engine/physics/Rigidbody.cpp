/*
 * Holds a rigid body's settings and its requests for motion, and hands them to the physics world.
 * Setters check their input and store it; those whose value Bullet takes only at a rebuild also
 * mark the body through ConfigChanged. Forces, velocity changes and move targets gather in fields
 * until PhysicsWorld::PrepareBody takes them at the next step. While the body is in a world, its
 * Bullet object holds the velocities that count; RemoveBody copies them back so they outlast a
 * disable.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace engine {

namespace {

Vec3 FromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The flags come in x, y, z order. Multiplying by the result clears the frozen axes: with only the
// x flag set it is (0, 1, 1), and (3, 4, 5) becomes (0, 4, 5).
Vec3 FreeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
              RigidbodyConstraints z) {
    return Vec3(HasConstraints(c, x) ? 0.0f : 1.0f, HasConstraints(c, y) ? 0.0f : 1.0f,
                HasConstraints(c, z) ? 0.0f : 1.0f);
}

}  // namespace

Vec3 FreePositionAxes(RigidbodyConstraints c) {
    return FreeAxes(c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                    RigidbodyConstraints::FreezePositionZ);
}

Vec3 FreeRotationAxes(RigidbodyConstraints c) {
    return FreeAxes(c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                    RigidbodyConstraints::FreezeRotationZ);
}

// The world keeps a raw pointer to this component, so it must be told before the memory goes.
Rigidbody::~Rigidbody() {
    LeaveWorld();
}

void Rigidbody::SetMass(float mass) {
    // Negating the comparison also rejects NaN, for which every ordered comparison is false.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("{}: rigid body mass must be above zero, got {}", Name(), mass);
        return;
    }
    mass_ = mass;
    ConfigChanged();
}

void Rigidbody::SetDrag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::Error("{}: rigid body drag must be zero or more, got {}", Name(), drag);
        return;
    }
    // No rebuild is needed: PrepareBody reads the drag afresh in each step.
    drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::Error("{}: rigid body angular drag must be zero or more, got {}", Name(), drag);
        return;
    }
    angularDrag_ = drag;
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    // Gravity reaches Bullet at the next step anyway, but a sleeping body would not respond to the
    // change.
    WakeUp();
}

void Rigidbody::SetIsKinematic(bool on) {
    // Without this return, repeating the current mode would stop the body.
    if (isKinematic_ == on) {
        return;
    }
    isKinematic_ = on;
    // Neither the moves of a kinematic body nor the fall before it carry over to the other mode.
    SetVelocity(math::kZero);
    SetAngularVelocity(math::kZero);
    ConfigChanged();
}

void Rigidbody::SetDetectCollisions(bool on) {
    if (detectCollisions_ != on) {
        detectCollisions_ = on;
        ConfigChanged();
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    // Drops bits that stand for no axis: a raw value of 3 becomes 2, which is FreezePositionX
    // alone.
    constraints_ = constraints & RigidbodyConstraints::FreezeAll;
    // Passing the current velocities through the setters applies the new mask, so motion on a
    // newly frozen axis stops now and not at the next rebuild.
    SetVelocity(Velocity());
    SetAngularVelocity(AngularVelocity());
    ConfigChanged();
}

Vec3 Rigidbody::Velocity() const {
    return object_ ? FromBt(object_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (!Finite(velocity)) {
        Log::Error("{}: rigid body velocity must be finite", Name());
        return;
    }
    Vec3 v = velocity * FreePositionAxes(constraints_);
    velocity_ = v;
    if (object_) {
        object_->setLinearVelocity(btVector3(v.x, v.y, v.z));
        // A zero velocity gives no reason to wake, so a sleeping body stays asleep.
        if (!isKinematic_ && math::SqrMagnitude(v) > 0.0f) {
            object_->activate(true);
        }
    }
}

Vec3 Rigidbody::AngularVelocity() const {
    return object_ ? FromBt(object_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    if (!Finite(velocity)) {
        Log::Error("{}: rigid body angular velocity must be finite", Name());
        return;
    }
    Vec3 w = velocity * FreeRotationAxes(constraints_);
    angularVelocity_ = w;
    if (object_) {
        object_->setAngularVelocity(btVector3(w.x, w.y, w.z));
        if (!isKinematic_ && math::SqrMagnitude(w) > 0.0f) {
            object_->activate(true);
        }
    }
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Error("{}: rigid body force must be finite", Name());
        return;
    }
    // Dropped, not stored, so a push given while kinematic does not show up once the body is
    // simulated.
    if (isKinematic_) {
        return;
    }
    // With a mass of 2, a vector of length 10 adds 10 to the pending force as Force and 20 as
    // Acceleration, or 5 to the pending velocity as Impulse and 10 as VelocityChange. The mass is
    // read now, so a later SetMass does not rescale what has been gathered.
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingForce_ += force * mass_;
            break;
        case ForceMode::Impulse:
            pendingVelocity_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            pendingVelocity_ += force;
            break;
    }
}

void Rigidbody::SetConstantForce(const Vec3& force) {
    if (!Finite(force)) {
        Log::Error("{}: rigid body force must be finite", Name());
        return;
    }
    // A sleeping body needs no wake here, as PrepareBody activates it when the summed force is not
    // zero.
    constantForce_ = force;
}

void Rigidbody::MovePosition(const Vec3& position) {
    if (!Finite(position)) {
        Log::Error("{}: rigid body position must be finite", Name());
        return;
    }
    // The first move call since the last step takes the other half of the pose from the transform.
    // A second call keeps the half already set, so MovePosition and MoveRotation combine in either
    // order.
    if (!hasMoveTarget_) {
        moveRotation_ = transform()->Rotation();
    }
    movePosition_ = position;
    hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    // This is the squared length, so the limit of 1e-12 stands for a length of 1e-6.
    float length = glm::dot(rotation, rotation);
    if (!(length > 1e-12f) || !std::isfinite(length)) {
        Log::Error("{}: rigid body rotation must be a finite, non-zero quaternion", Name());
        return;
    }
    if (!hasMoveTarget_) {
        movePosition_ = transform()->Position();
    }
    moveRotation_ = glm::normalize(rotation);
    hasMoveTarget_ = true;
}

void Rigidbody::Sleep() {
    if (object_ && !isKinematic_) {
        // Cleared so that the old motion does not resume on waking. A force or velocity change
        // still pending wakes the body again at the next step.
        object_->setLinearVelocity(btVector3(0, 0, 0));
        object_->setAngularVelocity(btVector3(0, 0, 0));
        object_->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (object_ && !isKinematic_) {
        object_->activate(true);
    }
}

bool Rigidbody::IsSleeping() const {
    return object_ && object_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Awake() {
    // Content fills the fields without the setters' checks.
    if (!(mass_ > 0.0f) || !std::isfinite(mass_)) {
        Log::Error("{}: rigid body mass must be above zero, got {}; using 1", Name(), mass_);
        mass_ = 1.0f;
    }
    if (!(drag_ >= 0.0f) || !std::isfinite(drag_)) {
        Log::Error("{}: rigid body drag must be zero or more, got {}; using 0", Name(), drag_);
        drag_ = 0.0f;
    }
    if (!(angularDrag_ >= 0.0f) || !std::isfinite(angularDrag_)) {
        Log::Error("{}: rigid body angular drag must be zero or more, got {}; using 0.05", Name(),
                   angularDrag_);
        angularDrag_ = 0.05f;
    }
    constraints_ = constraints_ & RigidbodyConstraints::FreezeAll;
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddBody(this);
}

void Rigidbody::OnDisable() {
    LeaveWorld();
}

void Rigidbody::OnDestroy() {
    LeaveWorld();
}

// Disabling, destroying and the destructor all come here. RemoveBody clears world_, so only the
// first of them has an effect.
void Rigidbody::LeaveWorld() {
    if (world_) {
        world_->RemoveBody(this);
    }
}

// Only sets a flag, so several changes between two steps cost a single rebuild.
void Rigidbody::ConfigChanged() {
    if (world_) {
        world_->MarkBodyChanged(this);
    }
}

}  // namespace engine
