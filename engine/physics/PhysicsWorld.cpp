#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/world/WorldParts.h"

#include <algorithm>

namespace engine {

using namespace physics_detail;

namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < LayerTable::kCount;
}

// Room the solver's lists start with: a pile of a few bodies and a few dozen contacts.
constexpr int kSolverStartRoom = 32;

template <class T>
void KeepHeadroom(btAlignedObjectArray<T>& list) {
    if (list.size() * 2 > list.capacity()) {
        list.reserve(std::max(list.size() * 4, kSolverStartRoom));
    }
}

}  // namespace

PhysicsWorld::Impl::Impl() {
    btOverlappingPairCache* pairs = broadphase.getOverlappingPairCache();
    pairs->setOverlapFilterCallback(&pairFilter);
    pairs->setInternalGhostPairCallback(&triggerWatch);
    // Re-sort a share of the moving objects' tree each step, so it stays balanced as they move.
    broadphase.m_dupdates = 5;
    world.setGravity(ToBt(gravity));
    // Each island is solved on its own and stops once it has converged; batched with others it
    // would iterate until all of them had, which costs more the more bodies a level has.
    world.getSolverInfo().m_minimumSolverBatchSize = 1;
    // Each collider's box is updated when it is placed; no step needs a pass over all of them.
    world.setForceUpdateAllAabbs(false);
    layerMasks.fill(0xFFFFFFFFu);
    dispatcher.masks = &layerMasks;
}

bool PhysicsWorld::Impl::LayerDispatcher::needsCollision(const btCollisionObject* a,
                                                         const btCollisionObject* b) {
    // Colliders never meet each other in the simulation and triggers push nothing: the trigger pass
    // tests those pairs itself.
    Entry* ea = EntryOf(a);
    Entry* eb = EntryOf(b);
    if ((ea && eb) || (ea && ea->trigger) || (eb && eb->trigger)) {
        return false;
    }
    int la = LayerOf(a);
    int lb = LayerOf(b);
    if (la >= 0 && lb >= 0 && (((*masks)[la] >> lb) & 1u) == 0) {
        return false;
    }
    return btCollisionDispatcher::needsCollision(a, b);
}

PhysicsWorld::Impl::Solver::Solver() {
    KeepLists();
}

void PhysicsWorld::Impl::Solver::KeepLists() {
    KeepHeadroom(m_tmpSolverBodyPool);
    KeepHeadroom(m_tmpSolverContactConstraintPool);
    KeepHeadroom(m_tmpSolverNonContactConstraintPool);
    KeepHeadroom(m_tmpSolverContactFrictionConstraintPool);
    KeepHeadroom(m_tmpSolverContactRollingFrictionConstraintPool);
    KeepHeadroom(m_orderTmpConstraintPool);
    KeepHeadroom(m_orderNonContactConstraintPool);
    KeepHeadroom(m_orderFrictionConstraintPool);
    KeepHeadroom(m_tmpConstraintSizesPool);
}

btScalar PhysicsWorld::Impl::Solver::solveGroupCacheFriendlyIterations(
    btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
    btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
    btIDebugDraw* debugDrawer) {
    // The set-up has filled the lists for this island; the iterations reach them by index only, so
    // they may move.
    KeepLists();
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    if (cached_ == this) {
        cached_ = nullptr;
        cachedEngine_ = nullptr;
    }
    for (auto& b : impl_->bodies) {
        if (b->object->isInWorld()) {
            impl_->world.removeRigidBody(b->object.get());
        }
        b->transform->RemoveWatcher(*b);
        b->rigidbody->world_ = nullptr;
        b->rigidbody->worldIndex_ = SIZE_MAX;
        b->rigidbody->object_ = nullptr;
    }
    impl_->bodies.clear();
    for (auto& e : impl_->entries) {
        impl_->RemoveEntry(*e);
        e->transform->RemoveWatcher(*e);
        e->collider->world_ = nullptr;
        e->collider->worldIndex_ = SIZE_MAX;
    }
    impl_->entries.clear();
}

PhysicsWorld& PhysicsWorld::Get() {
    // Asked for by every query: keep the last answer rather than look the system up each time. A
    // world clears this when it goes, so the pair never outlives either.
    Engine& engine = Engine::Current();
    if (cached_ && cachedEngine_ == &engine) {
        return *cached_;
    }
    PhysicsWorld* w = engine.GetSystem<PhysicsWorld>();
    if (!w) {
        w = engine.AddSystem(std::make_unique<PhysicsWorld>());
    }
    cached_ = w;
    cachedEngine_ = &engine;
    return *w;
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
    impl_->grid.FitBounds();  // it only grew since the last step
    WakeBodiesNearMovedColliders();
    KeepBroadphaseBalanced();
    if (impl_->bodies.empty()) {
        // Keeps the broadphase trees balanced as colliders move: static colliders never form pairs.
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
