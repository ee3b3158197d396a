#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/world/WorldParts.h"

namespace engine {

using namespace physics_detail;

namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < LayerTable::kCount;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(ToBt(impl_->gravity));
    // Each collider's box is updated when it is placed; no step needs a pass over all of them.
    impl_->world.setForceUpdateAllAabbs(false);
    impl_->layerMasks.fill(0xFFFFFFFFu);
    impl_->dispatcher.masks = &impl_->layerMasks;
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& b : impl_->bodies) {
        if (b->object->isInWorld()) {
            impl_->world.removeRigidBody(b->object.get());
        }
        b->rigidbody->world_ = nullptr;
        b->rigidbody->worldIndex_ = SIZE_MAX;
        b->rigidbody->object_ = nullptr;
    }
    impl_->bodies.clear();
    for (auto& e : impl_->entries) {
        impl_->world.removeCollisionObject(&e->object);
        e->collider->world_ = nullptr;
        e->collider->worldIndex_ = SIZE_MAX;
    }
    impl_->entries.clear();
}

PhysicsWorld& PhysicsWorld::Get() {
    Engine& engine = Engine::Current();
    if (PhysicsWorld* w = engine.GetSystem<PhysicsWorld>()) {
        return *w;
    }
    return *engine.AddSystem(std::make_unique<PhysicsWorld>());
}

std::size_t PhysicsWorld::ColliderCount() const {
    return impl_->entries.size();
}

std::size_t PhysicsWorld::BodyCount() const {
    return impl_->bodies.size();
}

const Vec3& PhysicsWorld::Gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::Error("gravity must be finite");
        return;
    }
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Error("IgnoreLayerCollision: layers {} and {} must be 0 to {}", layer1, layer2,
                   LayerTable::kCount - 1);
        return;
    }
    auto& m = impl_->layerMasks;
    if (ignore) {
        m[layer1] &= ~(1u << layer2);
        m[layer2] &= ~(1u << layer1);
    } else {
        m[layer1] |= 1u << layer2;
        m[layer2] |= 1u << layer1;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        return false;
    }
    return ((impl_->layerMasks[layer1] >> layer2) & 1u) == 0;
}

void PhysicsWorld::OnFixedStep(float fixedDelta) {
    SyncTransforms();
    if (impl_->bodies.empty()) {
        // Only rebalances the broadphase trees as colliders move: static colliders never form pairs.
        impl_->broadphase.calculateOverlappingPairs(&impl_->dispatcher);
    } else {
        for (auto& b : impl_->bodies) {
            PrepareBody(*b, fixedDelta);
        }
        // One step of exactly the fixed delta: the engine's clock already splits frames into fixed steps.
        impl_->world.stepSimulation(fixedDelta, 0, fixedDelta);
        WriteBackBodies();
    }
    DispatchTriggerContacts();
}

}  // namespace engine
