// A rigid body: makes its object move under gravity, forces and contacts in the physics world, or,
// when kinematic, moves only where game code puts it and pushes simulated bodies out of the way.
//
// Its shape is the solid (non-trigger) colliders on its own object and on child objects that have no
// body of their own. The world steps it in every fixed step and writes its pose back to the transform;
// game code that writes the transform between steps teleports the body there, velocity kept.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/reflect/Fields.h"

#include <cstddef>
#include <cstdint>

class btRigidBody;

namespace engine {

class PhysicsWorld;

enum class ForceMode {
    Force,           // mass × distance / time², spread over the next step
    Acceleration,    // distance / time², over the next step, whatever the mass
    Impulse,         // mass × distance / time, at once
    VelocityChange,  // distance / time, at once, whatever the mass
};

// Axes the simulation may not move or turn the body along (world axes).
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<std::uint32_t>(a) &
                                             static_cast<std::uint32_t>(RigidbodyConstraints::FreezeAll));
}
// True when every flag of `flags` is set in `set`.
constexpr bool HasConstraints(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (set & flags) == flags;
}
// 1 on each world axis the flags leave free, 0 on the frozen ones.
Vec3 FreePositionAxes(RigidbodyConstraints c);
Vec3 FreeRotationAxes(RigidbodyConstraints c);

class Rigidbody : public Behaviour {
public:
    ~Rigidbody() override;

    // Kilograms; must be above zero.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    // Velocity lost per second, as a fraction: v *= 1 - drag × dt (never below zero) each step.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    // Kinematic bodies ignore gravity and forces; they go where the transform (or MovePosition) puts
    // them. Switching either way stops the body.
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    // Off: the body meets nothing, though ray and overlap queries still find its colliders.
    bool DetectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool on);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // World units per second; frozen axes read and stay zero.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    // Radians per second about each world axis.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);

    // Acts on the next physics step only: call it in every FixedUpdate for a lasting push.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // A force applied in every step until it is set back to zero.
    const Vec3& ConstantForce() const { return constantForce_; }
    void SetConstantForce(const Vec3& force);

    // A kinematic body moves there on the next step, pushing what is in the way; a simulated one is
    // teleported there.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    // A sleeping body is not simulated until something touches it, a force or velocity reaches it, or
    // it is woken.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // clang-format off
    SB_NAMED_FIELDS(Rigidbody, SB_FIELD("mass", mass_) SB_FIELD("drag", drag_)
                    SB_FIELD("angularDrag", angularDrag_) SB_FIELD("useGravity", useGravity_)
                    SB_FIELD("isKinematic", isKinematic_) SB_FIELD("detectCollisions", detectCollisions_)
                    SB_FIELD("constraints", constraints_))
    // clang-format on

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void LeaveWorld();
    void ConfigChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vec3 constantForce_{0, 0, 0};
    Vec3 velocity_{0, 0, 0};         // kept while out of the world
    Vec3 angularVelocity_{0, 0, 0};  // kept while out of the world
    Vec3 pendingForce_{0, 0, 0};     // newtons for the next step
    Vec3 pendingVelocity_{0, 0, 0};  // velocity change at the next step
    bool hasMoveTarget_ = false;     // MovePosition or MoveRotation since the last step
    Vec3 movePosition_{0, 0, 0};
    Quat moveRotation_{1, 0, 0, 0};

    PhysicsWorld* world_ = nullptr;      // the world the body is in while it is live
    std::size_t worldIndex_ = SIZE_MAX;  // its entry there
    btRigidBody* object_ = nullptr;      // its Bullet body there, owned by the world
};

}  // namespace engine
