#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerHandler.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace engine {

namespace {

// What a Bullet object's user pointer points at.
constexpr int kColliderKind = 0;
constexpr int kBodyKind = 1;
// Colliders that are part of a body: queries find them, the simulation never pairs them.
constexpr int kPartGroup = 1 << 6;
// Below these speeds (units and radians per second) for two seconds a body falls asleep.
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;

btVector3 ToBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

Vec3 FromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}

btTransform ToBt(const Vec3& position, const Quat& rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBt(position));
}

// Close enough to be the same place after a round trip through world space; far from the origin
// floats are coarser.
bool Near(const Vec3& a, const Vec3& b, float scale = 0.0f) {
    float tol = 1e-4f + 2e-6f * scale;
    return math::SqrMagnitude(a - b) <= tol * tol;
}

bool Near(const Quat& a, const Quat& b) {
    return std::abs(glm::dot(a, b)) >= 1.0f - 1e-6f;
}

// Bullet rounds box corners by the margin and misbehaves when a half extent is below it.
std::unique_ptr<btBoxShape> MakeBox(const Vec3& halfExtents) {
    auto box = std::make_unique<btBoxShape>(ToBt(halfExtents));
    float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    box->setMargin(std::min(box->getMargin(), smallest * 0.5f));
    return box;
}

std::unique_ptr<btCollisionShape> MakeShape(const WorldShape& s) {
    switch (s.kind) {
        case ShapeKind::Box:
            return MakeBox(s.halfExtents);
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ShapeKind::Capsule:
            if (s.axis == 0) {
                return std::make_unique<btCapsuleShapeX>(s.radius, s.halfSegment * 2.0f);
            }
            if (s.axis == 2) {
                return std::make_unique<btCapsuleShapeZ>(s.radius, s.halfSegment * 2.0f);
            }
            return std::make_unique<btCapsuleShape>(s.radius, s.halfSegment * 2.0f);
    }
    return nullptr;
}

bool Accepts(const Collider& c, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (c.IsTrigger() && triggers == QueryTriggerInteraction::Ignore) {
        return false;
    }
    int layer = c.gameObject()->Layer();
    return ((layerMask >> layer) & 1u) != 0;
}

bool ValidRay(const Vec3& direction, float maxDistance, Vec3& unit) {
    if (!(maxDistance >= 0.0f) || !std::isfinite(direction.x) || !std::isfinite(direction.y) ||
        !std::isfinite(direction.z)) {
        return false;
    }
    float len = math::Magnitude(direction);
    if (len <= 1e-12f) {
        return false;
    }
    unit = direction / len;
    return true;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < LayerTable::kCount;
}

}  // namespace

// One live collider in the world: a static object, or a part of the nearest body above it.
struct PhysicsWorld::Entry {
    Collider* collider = nullptr;    // removes itself before it goes
    Transform* transform = nullptr;  // the collider's, watched while the entry lives
    btCollisionObject object;        // what queries find
    std::unique_ptr<btCollisionShape> shape;
    WorldShape placed;           // the shape as last placed
    bool pending = false;        // in the pending list: moved or resized since it was placed
    bool trigger = false;        // the trigger flag as last placed
    Body* body = nullptr;        // the body it is a part of
    Vec3 partPosition{0, 0, 0};  // its place in the body's shape, as last built
    Quat partRotation{1, 0, 0, 0};
};

// One live rigid body.
struct PhysicsWorld::Body {
    Rigidbody* rigidbody = nullptr;  // removes itself before it goes
    Transform* transform = nullptr;  // the body's, watched while the entry lives
    std::unique_ptr<btRigidBody> object;
    std::unique_ptr<btCollisionShape> shape;                  // one part, a compound of parts, or empty
    std::vector<std::unique_ptr<btCollisionShape>> children;  // the compound's parts
    std::vector<Entry*> parts;                                // colliders whose body this is
    bool solid = false;                                       // has a non-trigger part
    bool shapeChanged = true;   // parts joined, left, changed size or moved on the body
    bool configChanged = true;  // mass, kinematic flag, constraints or collision flag changed
    bool moved = true;          // game code wrote the transform since the last step
    bool placed = false;        // has been placed once
    bool wasActive = false;     // awake when the last step began
    bool moveApplied = false;   // a MovePosition/MoveRotation went into the last step
};

struct PhysicsWorld::Impl {
    // Objects meet only when the collision matrix lets their layers meet. Asked for every touching
    // pair on every step and by the sweeps that keep fast bodies from passing through thin ones.
    struct LayerDispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        const std::array<std::uint32_t, LayerTable::kCount>* masks = nullptr;
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            int la = LayerOf(a);
            int lb = LayerOf(b);
            if (la >= 0 && lb >= 0 && (((*masks)[la] >> lb) & 1u) == 0) {
                return false;
            }
            return btCollisionDispatcher::needsCollision(a, b);
        }
    };

    btDefaultCollisionConfiguration config;
    LayerDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::array<std::uint32_t, LayerTable::kCount> layerMasks;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<Entry*> pending;  // to be placed again before the next query
    std::vector<std::unique_ptr<Body>> bodies;
    // Colliders inside a trigger as of the last step.
    struct TriggerPair {
        Ref<Collider> trigger;
        Ref<Collider> other;
    };
    std::vector<TriggerPair> triggerPairs;
    bool writingBack = false;  // transform changes now come from the simulation

    void Queue(Entry& e) {
        if (!e.pending) {
            e.pending = true;
            pending.push_back(&e);
        }
    }

    static Entry* EntryOf(const btCollisionObject* obj) {
        return obj && obj->getUserIndex() == kColliderKind ? static_cast<Entry*>(obj->getUserPointer())
                                                           : nullptr;
    }
    static Body* BodyOf(const btCollisionObject* obj) {
        return obj && obj->getUserIndex() == kBodyKind ? static_cast<Body*>(obj->getUserPointer()) : nullptr;
    }
    static int LayerOf(const btCollisionObject* obj) {
        if (Entry* e = EntryOf(obj)) {
            return e->collider->gameObject()->Layer();
        }
        if (Body* b = BodyOf(obj)) {
            return b->rigidbody->gameObject()->Layer();
        }
        return -1;
    }
};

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

void PhysicsWorld::DispatchTriggerContacts() {
    using Pair = Impl::TriggerPair;
    std::vector<Pair> now;
    if (!impl_->bodies.empty()) {
        std::vector<Entry*> triggers;
        for (auto& e : impl_->entries) {
            if (e->collider->IsTrigger()) {
                triggers.push_back(e.get());
            }
        }
        for (Entry* t : triggers) {
            const std::uint32_t meets =
                impl_->layerMasks[static_cast<std::size_t>(t->collider->gameObject()->Layer())];
            for (const Ref<Collider>& ref :
                 CollectOverlaps(t->object, meets, QueryTriggerInteraction::Collide)) {
                Collider* other = ref.Get();
                if (!other || other->gameObject() == t->collider->gameObject() || other->world_ != this) {
                    continue;
                }
                if (t->body || impl_->entries[other->worldIndex_]->body) {
                    now.push_back({t->collider, other});
                }
            }
        }
    }
    auto contains = [](const std::vector<Pair>& list, const Pair& p) {
        return std::any_of(list.begin(), list.end(),
                           [&](const Pair& q) { return q.trigger == p.trigger && q.other == p.other; });
    };
    std::vector<Pair> entered;
    std::vector<Pair> exited;
    for (const Pair& p : now) {
        if (!contains(impl_->triggerPairs, p)) {
            entered.push_back(p);
        }
    }
    for (const Pair& p : impl_->triggerPairs) {
        // One that went (destroyed or switched off) leaves quietly.
        Collider* other = p.other.Get();
        Collider* trigger = p.trigger.Get();
        if (trigger && other && trigger->world_ == this && other->world_ == this && !contains(now, p)) {
            exited.push_back(p);
        }
    }
    impl_->triggerPairs = std::move(now);
    // Handlers may add, move or destroy anything: each call checks both sides are still there.
    auto tell = [](const std::vector<Pair>& pairs, bool enter) {
        for (const Pair& p : pairs) {
            Collider* trigger = p.trigger.Get();
            if (!trigger || !p.other) {
                continue;
            }
            std::vector<Ref<Component>> handlers;
            for (Component* c : trigger->gameObject()->Components()) {
                if (dynamic_cast<ITriggerHandler*>(c)) {
                    handlers.emplace_back(c);
                }
            }
            for (const Ref<Component>& h : handlers) {
                Component* c = h.Get();
                Collider* other = p.other.Get();
                if (!c || !other) {
                    break;
                }
                auto* handler = dynamic_cast<ITriggerHandler*>(c);
                if (enter) {
                    handler->OnTriggerEnter(*other);
                } else {
                    handler->OnTriggerExit(*other);
                }
            }
        }
    };
    tell(exited, false);
    tell(entered, true);
}

// ---- colliders ----

void PhysicsWorld::Add(Collider* collider) {
    if (collider->world_) {
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->collider = collider;
    entry->transform = collider->transform();
    entry->object.setUserPointer(entry.get());
    entry->object.setUserIndex(kColliderKind);
    // Static objects are placed by hand, never by Bullet's pass over the awake ones.
    entry->object.forceActivationState(ISLAND_SLEEPING);
    entry->transform->AddWatcher();
    SyncEntry(*entry);
    AddEntryObject(*entry);
    collider->world_ = this;
    collider->worldIndex_ = impl_->entries.size();
    impl_->entries.push_back(std::move(entry));
}

void PhysicsWorld::AddEntryObject(Entry& e) {
    if (e.body) {
        impl_->world.addCollisionObject(&e.object, kPartGroup, 0);
    } else {
        // Static objects never pair with each other in the broadphase.
        impl_->world.addCollisionObject(&e.object, btBroadphaseProxy::StaticFilter,
                                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        WakeBodiesAround(e.object);
    }
}

void PhysicsWorld::Remove(Collider* collider) {
    auto& entries = impl_->entries;
    std::size_t i = collider->worldIndex_;
    if (collider->world_ != this || i >= entries.size() || entries[i]->collider != collider) {
        return;
    }
    Entry& e = *entries[i];
    if (!e.body) {
        WakeBodiesAround(e.object);  // what rested on it falls
    }
    impl_->world.removeCollisionObject(&e.object);
    SetOwner(e, nullptr);
    e.transform->RemoveWatcher();
    if (e.pending) {
        auto& pending = impl_->pending;
        pending.erase(std::find(pending.begin(), pending.end(), &e));
    }
    if (i + 1 != entries.size()) {
        std::swap(entries[i], entries.back());
        entries[i]->collider->worldIndex_ = i;
    }
    entries.pop_back();
    collider->world_ = nullptr;
    collider->worldIndex_ = SIZE_MAX;
}

void PhysicsWorld::MarkShapeChanged(Collider* collider) {
    std::size_t i = collider->worldIndex_;
    if (i < impl_->entries.size() && impl_->entries[i]->collider == collider) {
        impl_->Queue(*impl_->entries[i]);
    }
}

void PhysicsWorld::OnTransformChanged(Transform& transform) {
    for (Component* c : transform.gameObject()->Components()) {
        if (auto* collider = dynamic_cast<Collider*>(c)) {
            if (collider->world_ == this) {
                impl_->Queue(*impl_->entries[collider->worldIndex_]);
            }
        } else if (auto* rb = dynamic_cast<Rigidbody*>(c)) {
            if (rb->world_ == this && !impl_->writingBack) {
                impl_->bodies[rb->worldIndex_]->moved = true;
            }
        }
    }
}

void PhysicsWorld::SyncEntry(Entry& e) {
    e.pending = false;
    WorldShape shape = e.collider->ComputeWorldShape();
    bool inWorld = e.object.getBroadphaseHandle() != nullptr;
    bool resized = !e.shape || !shape.SameDimensions(e.placed);
    if (inWorld && !e.body) {
        WakeBodiesAround(e.object);  // what rested on it may fall
    }
    if (resized) {
        std::unique_ptr<btCollisionShape> fresh = MakeShape(shape);
        e.object.setCollisionShape(fresh.get());
        if (inWorld) {
            impl_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(e.object.getBroadphaseHandle(),
                                                                             &impl_->dispatcher);
        }
        e.shape = std::move(fresh);
    }
    e.placed = shape;
    e.object.setWorldTransform(ToBt(shape.position, shape.rotation));
    if (inWorld) {
        impl_->world.updateSingleAabb(&e.object);
    }
    // Triggers are found by queries but push nothing.
    bool trigger = e.collider->IsTrigger();
    int flags = e.object.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object.setCollisionFlags(trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE : flags);

    Body* owner = FindOwner(e);
    if (owner != e.body) {
        SetOwner(e, owner);
    }
    if (e.body) {
        Quat toBody = glm::conjugate(e.body->transform->Rotation());
        Vec3 position = toBody * (shape.position - e.body->transform->Position());
        Quat rotation = toBody * shape.rotation;
        float scale = math::Magnitude(shape.position);
        if (resized || trigger != e.trigger || !Near(position, e.partPosition, scale) ||
            !Near(rotation, e.partRotation)) {
            e.body->shapeChanged = true;
        }
    } else if (inWorld) {
        WakeBodiesAround(e.object);
    }
    e.trigger = trigger;
}

PhysicsWorld::Body* PhysicsWorld::FindOwner(const Entry& e) const {
    if (impl_->bodies.empty()) {
        return nullptr;
    }
    for (const Transform* t = e.transform; t; t = t->Parent()) {
        for (Component* c : t->gameObject()->Components()) {
            auto* rb = dynamic_cast<Rigidbody*>(c);
            if (rb && rb->world_ == this) {
                return impl_->bodies[rb->worldIndex_].get();
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::SetOwner(Entry& e, Body* owner) {
    if (e.body == owner) {
        return;
    }
    if (e.body) {
        auto& parts = e.body->parts;
        parts.erase(std::find(parts.begin(), parts.end(), &e));
        e.body->shapeChanged = true;
    }
    e.body = owner;
    if (owner) {
        owner->parts.push_back(&e);
        owner->shapeChanged = true;
    }
    // The broadphase takes the new filter only on entry.
    if (e.object.getBroadphaseHandle()) {
        impl_->world.removeCollisionObject(&e.object);
        AddEntryObject(e);
    }
}

void PhysicsWorld::WakeBodiesAround(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (impl_->bodies.empty() || !proxy) {
        return;
    }
    struct Callback : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* p) override {
            Body* b = Impl::BodyOf(static_cast<const btCollisionObject*>(p->m_clientObject));
            if (b && !b->rigidbody->IsKinematic()) {
                b->object->activate(true);
            }
            return true;
        }
    } cb;
    // Bodies resting on the object touch its box within Bullet's contact margin.
    btVector3 pad(0.1f, 0.1f, 0.1f);
    impl_->broadphase.aabbTest(proxy->m_aabbMin - pad, proxy->m_aabbMax + pad, cb);
}

void PhysicsWorld::SyncTransforms() {
    // Placing reads each world matrix, which leaves the transform and its parents clean, so their
    // next change reaches the watched transform again.
    for (std::size_t i = 0; i < impl_->pending.size(); ++i) {
        SyncEntry(*impl_->pending[i]);
    }
    impl_->pending.clear();
}

// ---- rigid bodies ----

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->world_) {
        return;
    }
    auto body = std::make_unique<Body>();
    body->rigidbody = rb;
    body->transform = rb->transform();
    body->shape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, body->shape.get());
    body->object = std::make_unique<btRigidBody>(info);
    body->object->setUserPointer(body.get());
    body->object->setUserIndex(kBodyKind);
    body->object->setLinearVelocity(ToBt(rb->velocity_));
    body->object->setAngularVelocity(ToBt(rb->angularVelocity_));
    body->transform->AddWatcher();
    rb->world_ = this;
    rb->worldIndex_ = impl_->bodies.size();
    rb->object_ = body->object.get();
    impl_->bodies.push_back(std::move(body));
    // Colliders on the object and below it may now be its parts.
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>()) {
        if (c->world_ == this) {
            impl_->Queue(*impl_->entries[c->worldIndex_]);
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    auto& bodies = impl_->bodies;
    std::size_t i = rb->worldIndex_;
    if (rb->world_ != this || i >= bodies.size() || bodies[i]->rigidbody != rb) {
        return;
    }
    Body& b = *bodies[i];
    btRigidBody& o = *b.object;
    rb->velocity_ = FromBt(o.getLinearVelocity());
    rb->angularVelocity_ = FromBt(o.getAngularVelocity());
    if (o.isInWorld()) {
        impl_->world.removeRigidBody(&o);
    }
    // Its colliders stay: static from now on, unless a body further up takes them.
    while (!b.parts.empty()) {
        Entry& part = *b.parts.back();
        SetOwner(part, nullptr);
        impl_->Queue(part);
    }
    b.transform->RemoveWatcher();
    if (i + 1 != bodies.size()) {
        std::swap(bodies[i], bodies.back());
        bodies[i]->rigidbody->worldIndex_ = i;
    }
    bodies.pop_back();
    rb->world_ = nullptr;
    rb->worldIndex_ = SIZE_MAX;
    rb->object_ = nullptr;
}

void PhysicsWorld::MarkBodyChanged(Rigidbody* rb) {
    std::size_t i = rb->worldIndex_;
    if (i < impl_->bodies.size() && impl_->bodies[i]->rigidbody == rb) {
        impl_->bodies[i]->configChanged = true;
    }
}

void PhysicsWorld::BuildBodyShape(Body& b) {
    Quat toBody = glm::conjugate(b.transform->Rotation());
    Vec3 origin = b.transform->Position();
    std::vector<Entry*> solid;
    for (Entry* e : b.parts) {
        e->partPosition = toBody * (e->placed.position - origin);
        e->partRotation = toBody * e->placed.rotation;
        e->trigger = e->collider->IsTrigger();
        if (!e->trigger) {
            solid.push_back(e);
        }
    }
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    if (solid.empty()) {
        shape = std::make_unique<btEmptyShape>();
    } else if (solid.size() == 1 && Near(solid[0]->partPosition, math::kZero) &&
               Near(solid[0]->partRotation, math::kIdentity)) {
        shape = MakeShape(solid[0]->placed);  // the common case needs no compound
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solid.size()));
        for (Entry* e : solid) {
            children.push_back(MakeShape(e->placed));
            compound->addChildShape(ToBt(e->partPosition, e->partRotation), children.back().get());
        }
        shape = std::move(compound);
    }
    b.object->setCollisionShape(shape.get());
    // A body that moves further than this in one step is swept, so it cannot pass through a thin
    // collider between two steps. The swept ball sits inside the shape.
    float sweep = 0.0f;
    if (!solid.empty()) {
        btVector3 lo;
        btVector3 hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        sweep = 0.9f * std::min({half.x(), half.y(), half.z()});
    }
    b.object->setCcdMotionThreshold(sweep);
    b.object->setCcdSweptSphereRadius(sweep);
    b.shape = std::move(shape);
    b.children = std::move(children);
    b.solid = !solid.empty();
}

void PhysicsWorld::RebuildBody(Body& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& o = *b.object;
    // Out of the world while the shape and flags change, so no contact keeps the old shape.
    if (o.isInWorld()) {
        impl_->world.removeRigidBody(&o);
    }
    bool reshaped = b.shapeChanged;
    if (reshaped) {
        BuildBodyShape(b);
    }
    b.shapeChanged = false;
    b.configChanged = false;

    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    int group = btBroadphaseProxy::DefaultFilter;
    int mask = btBroadphaseProxy::AllFilter;
    if (rb.isKinematic_) {
        o.setMassProps(0.0f, btVector3(0, 0, 0));
        o.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        o.forceActivationState(DISABLE_DEACTIVATION);
        group = btBroadphaseProxy::KinematicFilter;
        mask = btBroadphaseProxy::AllFilter ^
               (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter);
    } else {
        btVector3 inertia(0, 0, 0);
        if (b.solid) {
            b.shape->calculateLocalInertia(rb.mass_, inertia);
        } else {
            // No shape to take it from: a ball of half a unit.
            inertia = btVector3(1, 1, 1) * (0.1f * rb.mass_);
        }
        o.setMassProps(rb.mass_, inertia);
        o.setCollisionFlags(flags);
        if (o.getActivationState() == DISABLE_DEACTIVATION) {
            o.forceActivationState(ACTIVE_TAG);  // no longer kinematic
        } else if (reshaped && b.placed) {
            o.activate(true);
        }
    }
    o.updateInertiaTensor();
    o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    o.setLinearFactor(ToBt(FreePositionAxes(rb.constraints_)));
    o.setAngularFactor(ToBt(FreeRotationAxes(rb.constraints_)));
    o.setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
    if (!rb.detectCollisions_ || !b.solid) {
        mask = 0;
    }
    impl_->world.addRigidBody(&o, group, mask);
}

void PhysicsWorld::PlaceBody(Body& b, const Vec3& position, const Quat& rotation) {
    btRigidBody& o = *b.object;
    btTransform t = ToBt(position, glm::normalize(rotation));
    // A kinematic body keeps its last pose as the step's start, so Bullet moves it with a velocity
    // and it pushes what is in the way; a simulated body is teleported with its velocity kept.
    o.setCenterOfMassTransform(t);
    if (!b.rigidbody->isKinematic_ || !b.placed) {
        o.setInterpolationWorldTransform(t);
    }
    if (!b.rigidbody->isKinematic_ && b.placed) {
        o.activate(true);
    }
    if (o.isInWorld()) {
        impl_->world.updateSingleAabb(&o);
    }
    b.placed = true;
}

void PhysicsWorld::PrepareBody(Body& b, float dt) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& o = *b.object;
    if (b.shapeChanged || b.configChanged) {
        RebuildBody(b);
    }
    b.moveApplied = false;
    if (rb.hasMoveTarget_) {
        PlaceBody(b, rb.movePosition_, rb.moveRotation_);
        rb.hasMoveTarget_ = false;
        b.moveApplied = true;
    } else if (b.moved) {
        PlaceBody(b, b.transform->Position(), b.transform->Rotation());
    }
    b.moved = false;

    Vec3 force = rb.pendingForce_ + rb.constantForce_;
    Vec3 deltaV = rb.pendingVelocity_;
    rb.pendingForce_ = math::kZero;
    rb.pendingVelocity_ = math::kZero;
    if (rb.isKinematic_) {
        return;
    }
    o.setGravity(rb.useGravity_ ? ToBt(impl_->gravity) : btVector3(0, 0, 0));
    if (deltaV != math::kZero) {
        o.setLinearVelocity(o.getLinearVelocity() + ToBt(deltaV) * o.getLinearFactor());
        o.activate(true);
    }
    if (force != math::kZero) {
        o.applyCentralForce(ToBt(force));
        o.activate(true);
    }
    b.wasActive = o.isActive();
    if (b.wasActive) {
        o.setLinearVelocity(o.getLinearVelocity() * std::max(0.0f, 1.0f - rb.drag_ * dt));
        o.setAngularVelocity(o.getAngularVelocity() * std::max(0.0f, 1.0f - rb.angularDrag_ * dt));
    }
}

void PhysicsWorld::WriteBackBodies() {
    impl_->writingBack = true;
    for (std::size_t i = 0; i < impl_->bodies.size(); ++i) {
        Body& b = *impl_->bodies[i];
        bool write = b.rigidbody->isKinematic_ ? b.moveApplied : b.wasActive;
        if (!write) {
            continue;
        }
        const btTransform& t = b.object->getWorldTransform();
        btQuaternion q = t.getRotation();
        b.transform->SetPositionAndRotation(FromBt(t.getOrigin()), Quat(q.w(), q.x(), q.y(), q.z()));
    }
    impl_->writingBack = false;
}

template <class F>
void PhysicsWorld::ForEachRayCandidate(const Vec3& origin, const Vec3& dir, float maxDistance, F&& f) {
    if (impl_->entries.empty()) {
        return;
    }
    // Bullet wants an end point: cut an endless ray where it leaves the box around every collider.
    btVector3 lo;
    btVector3 hi;
    impl_->broadphase.getBroadphaseAabb(lo, hi);
    float enter = 0.0f;
    float exit = maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(dir[i]) < 1e-12f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) {
                return;
            }
            continue;
        }
        float t1 = (lo[i] - origin[i]) / dir[i];
        float t2 = (hi[i] - origin[i]) / dir[i];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
    }
    if (enter > exit) {
        return;
    }

    struct Callback : btBroadphaseRayCallback {
        F* visit;
        bool process(const btBroadphaseProxy* proxy) override {
            if (Entry* e = Impl::EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject))) {
                (*visit)(*e);
            }
            return true;
        }
    } cb;
    cb.visit = &f;
    for (int i = 0; i < 3; ++i) {
        cb.m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0f;
    }
    cb.m_lambda_max = exit;
    impl_->broadphase.rayTest(ToBt(origin), ToBt(origin + dir * exit), cb);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers, RaycastHit& hit) {
    Vec3 dir;
    if (!ValidRay(direction, maxDistance, dir)) {
        return false;
    }
    SyncTransforms();
    bool found = false;
    ShapeRayHit best;
    Collider* bestCollider = nullptr;
    ForEachRayCandidate(origin, dir, maxDistance, [&](Entry& e) {
        ShapeRayHit h;
        if (Accepts(*e.collider, layerMask, triggers) &&
            RaycastShape(e.placed, origin, dir, found ? best.distance : maxDistance, h) &&
            (!found || h.distance < best.distance)) {
            best = h;
            bestCollider = e.collider;
            found = true;
        }
    });
    if (found) {
        hit = RaycastHit{};
        hit.point = best.point;
        hit.normal = best.normal;
        hit.distance = best.distance;
        hit.collider = bestCollider;
    }
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    Vec3 dir;
    if (!ValidRay(direction, maxDistance, dir)) {
        return hits;
    }
    SyncTransforms();
    ForEachRayCandidate(origin, dir, maxDistance, [&](Entry& e) {
        ShapeRayHit h;
        if (Accepts(*e.collider, layerMask, triggers) &&
            RaycastShape(e.placed, origin, dir, maxDistance, h)) {
            RaycastHit& out = hits.emplace_back();
            out.point = h.point;
            out.normal = h.normal;
            out.distance = h.distance;
            out.collider = e.collider;
        }
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Ref<Collider>> PhysicsWorld::CollectOverlaps(btCollisionObject& query, std::uint32_t layerMask,
                                                         QueryTriggerInteraction triggers) {
    SyncTransforms();
    // Gathers the colliders the query shape touches, each once, in the order Bullet finds them.
    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* query = nullptr;
        std::uint32_t layerMask = 0;
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide;
        std::vector<Ref<Collider>> found;
        std::unordered_set<const Collider*> seen;

        static Collider* ColliderOf(const btCollisionObject* obj) {
            Entry* e = Impl::EntryOf(obj);
            return e ? e->collider : nullptr;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return c && Accepts(*c, layerMask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            const btCollisionObject* other =
                a->getCollisionObject() == query ? b->getCollisionObject() : a->getCollisionObject();
            Collider* c = ColliderOf(other);
            if (c && cp.getDistance() <= 0.0f && seen.insert(c).second) {
                found.emplace_back(c);
            }
            return 0;
        }
    } cb;
    cb.query = &query;
    cb.layerMask = layerMask;
    cb.triggers = triggers;
    impl_->world.contactTest(&query, cb);
    return std::move(cb.found);
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(const Vec3& center, float radius,
                                                       std::uint32_t layerMask,
                                                       QueryTriggerInteraction triggers) {
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        return {};
    }
    btSphereShape shape(radius);
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(ToBt(center, math::kIdentity));
    return CollectOverlaps(query, layerMask, triggers);
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                                    const Quat& rotation, std::uint32_t layerMask,
                                                    QueryTriggerInteraction triggers) {
    Vec3 h = glm::abs(halfExtents);
    if (!std::isfinite(h.x) || !std::isfinite(h.y) || !std::isfinite(h.z)) {
        return {};
    }
    std::unique_ptr<btBoxShape> shape = MakeBox(h);
    btCollisionObject query;
    query.setCollisionShape(shape.get());
    query.setWorldTransform(ToBt(center, glm::normalize(rotation)));
    return CollectOverlaps(query, layerMask, triggers);
}

}  // namespace engine
