// Ray and overlap queries of the running engine's physics world, and its settings, for game code.
//
// Defaults: rays see every layer but "Ignore Raycast", overlaps every layer. Both the nearest-hit
// and the all-hits ray find trigger colliders unless told to ignore them.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Collider;

class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider along the ray within maxDistance; a ray that starts inside a collider
    // does not hit that collider.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
        std::uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // Colliders touching or inside a sphere, or a box given by its half size and rotation.
    static std::vector<Ref<Collider>> OverlapSphere(
        const Vec3& center, float radius, std::uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::vector<Ref<Collider>> OverlapBox(
        const Vec3& center, const Vec3& halfExtents, const Quat& rotation = math::kIdentity,
        std::uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // The same into a caller's list, emptied first and kept with its memory for the next call, so a
    // query each frame allocates nothing; they return the number found.
    static std::size_t RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                                  float maxDistance = kInfinity,
                                  std::uint32_t layerMask = kDefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::size_t OverlapSphere(const Vec3& center, float radius, std::vector<Ref<Collider>>& found,
                                     std::uint32_t layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::size_t OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                  std::vector<Ref<Collider>>& found, const Quat& rotation = math::kIdentity,
                                  std::uint32_t layerMask = kAllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // Places every collider where its transform is now; queries do this themselves.
    static void SyncTransforms();

    // Acceleration of the bodies that use gravity; (0, -9.81, 0) until set.
    static Vec3 Gravity();
    static void SetGravity(const Vec3& gravity);
    // Whether bodies meet colliders and bodies of the other layer; all layers meet by default.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace engine
