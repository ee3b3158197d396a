/*
 * Forwards static calls to the world of the running engine and keeps no state of its own. Each
 * call looks the world up through PhysicsWorld::Get, which adds one if the engine has none, so
 * even reading gravity can create it. The world's queries take their arguments in another order,
 * with the output last, so a new overload must reorder them with care.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    // The world's query needs a hit to write to; this one is dropped and only the yes or no is
    // returned.
    RaycastHit hit;
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

// Returns a new list on each call; the overload that takes a list suits queries made every frame.
std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                                                  QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers);
}

std::vector<Ref<Collider>> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                               const Quat& rotation, std::uint32_t layerMask,
                                               QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapBox(center, halfExtents, rotation, layerMask, triggers);
}

// Passing a list as the third argument picks this overload, and a number there picks the one that
// returns a list.
std::size_t Physics::RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                                float maxDistance, std::uint32_t layerMask,
                                QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
}

std::size_t Physics::OverlapSphere(const Vec3& center, float radius, std::vector<Ref<Collider>>& found,
                                   std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers, found);
}

// Rotation follows the list here so that it can have a default, while the world takes it before
// the layer mask.
std::size_t Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                std::vector<Ref<Collider>>& found, const Quat& rotation,
                                std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapBox(center, halfExtents, rotation, layerMask, triggers, found);
}

// The fixed step begins with the same call, so calling this earlier only brings that work forward.
void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

// Returns a copy, so a value the caller holds does not follow later changes.
Vec3 Physics::Gravity() {
    return PhysicsWorld::Get().Gravity();
}

// A gravity with a non-finite component is logged and the old one stays.
void Physics::SetGravity(const Vec3& gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}

// The order of the layers does not matter, as the world updates both masks: ignoring 3 and 5
// clears bit 5 in the mask of 3 and bit 3 in the mask of 5. A layer out of range is logged and
// changes nothing.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

// A layer out of range reads as false, the same answer as for layers that meet.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}

}  // namespace engine
