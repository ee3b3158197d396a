// A headless engine with helpers that place collider objects, shared by the physics tests.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {

// Gives the physics tests a scene to work in: short helpers build a named object with one
// collider, and the ray helpers turn query results into names that a test can compare in one line.
// The helpers keep no state of their own; what they build goes into the running engine, so call
// them while a PhysicsScene or another HeadlessRuntime is alive.
inline constexpr float kTol = 1e-4f;

inline void ExpectVecNear(const Vec3& actual, const Vec3& expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

inline GameObject* Place(const std::string& name, const Vec3& position, Transform* parent = nullptr) {
    GameObject* go = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
    // Sets the world position after parenting, so a child's position is given in world space, not
    // relative to its parent.
    go->transform()->SetPosition(position);
    return go;
}
inline BoxCollider* Box(const std::string& name, const Vec3& position, const Vec3& size = {1, 1, 1}) {
    auto* box = Place(name, position)->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}
inline SphereCollider* Sphere(const std::string& name, const Vec3& position, float radius = 0.5f) {
    auto* sphere = Place(name, position)->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    return sphere;
}
// The height is the full length with both round caps, and direction picks the axis: 0 for X, 1 for
// Y.
inline CapsuleCollider* Capsule(const std::string& name, const Vec3& position, float radius, float height,
                                int direction) {
    auto* capsule = Place(name, position)->AddComponent<CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    capsule->SetDirection(direction);
    return capsule;
}
// The name of the nearest object the ray hits, or "" for none.
inline std::string FirstHit(const Vec3& origin, const Vec3& direction,
                            std::uint32_t mask = Physics::kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide,
                            float maxDistance = Physics::kInfinity) {
    RaycastHit hit;
    // Raycast takes the distance before the mask, while this helper takes it last. A distance
    // passed in the mask's place would convert to an integer and still compile.
    if (!Physics::Raycast(origin, direction, hit, maxDistance, mask, triggers)) {
        return "";
    }
    return hit.gameObject()->Name();
}
// Names of every object the ray hits, nearest first, joined by spaces.
inline std::string AllHits(const Vec3& origin, const Vec3& direction,
                           std::uint32_t mask = Physics::kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide,
                           float maxDistance = Physics::kInfinity) {
    std::string names;
    for (const RaycastHit& h : Physics::RaycastAll(origin, direction, maxDistance, mask, triggers)) {
        names += (names.empty() ? "" : " ") + h.gameObject()->Name();
    }
    return names;
}

// Each test runs on a fresh engine with a 0.02 s frame step.
class PhysicsScene : public ::testing::Test {
protected:
    // As a member, the runtime is up before SetUp runs and goes down after TearDown, so objects
    // and layer names do not carry over from one test to the next.
    HeadlessRuntime runtime_{0.02};
};

}  // namespace engine::test
