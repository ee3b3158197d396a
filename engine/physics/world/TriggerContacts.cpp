// Trigger enter and exit after each step. Only pairs the broadphase keeps near a trigger, and the
// grid's triggers a body's part meets, are tested, and what was inside is compared with what is inside
// now as two sorted lists.
#include "engine/physics/TriggerHandler.h"
#include "engine/physics/world/WorldParts.h"

#include <algorithm>

namespace engine {

using namespace physics_detail;

namespace {

// Whether two shapes touch or overlap, by the same exact test the overlap queries use.
struct TouchTest : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        touching = touching || cp.getDistance() <= 0.0f;
        return 0;
    }
};

// Handlers may add, move or destroy anything: each call checks the other side is still there.
// Components are only ever appended during a frame, so walking by index stays valid.
template <class Pair>
void Tell(const Pair& p, bool enter) {
    Collider* trigger = p.triggerRef.Get();
    if (!trigger || !p.otherRef) {
        return;
    }
    GameObject* go = trigger->gameObject();
    const std::size_t count = go->Components().size();
    for (std::size_t i = 0; i < count; ++i) {
        auto* handler = dynamic_cast<ITriggerHandler*>(go->Components()[i]);
        if (!handler) {
            continue;
        }
        Collider* other = p.otherRef.Get();
        if (!other) {
            break;
        }
        if (enter) {
            handler->OnTriggerEnter(*other);
        } else {
            handler->OnTriggerExit(*other);
        }
    }
}

}  // namespace

void PhysicsWorld::DispatchTriggerContacts() {
    Impl& w = *impl_;
    auto& now = w.touching;
    now.clear();
    if (!w.bodies.empty()) {
        SyncTransforms();  // the parts the step moved
        // A trigger nobody listens to needs no exact test.
        auto meets = [&w](const Entry& trigger, const Entry& other) {
            if (!trigger.collider->gameObject()->HasTriggerHandler()) {
                return false;
            }
            int a = trigger.collider->gameObject()->Layer();
            int b = other.collider->gameObject()->Layer();
            return ((w.layerMasks[static_cast<std::size_t>(a)] >> b) & 1u) != 0;
        };
        auto test = [&](Entry& a, Entry& b) {
            const bool ab = a.trigger && meets(a, b);
            const bool ba = b.trigger && meets(b, a);
            if (!ab && !ba) {
                return;
            }
            TouchTest touch;
            w.world.contactPairTest(&Impl::FreshObject(a), &Impl::FreshObject(b), touch);
            if (!touch.touching) {
                return;
            }
            if (ab) {
                now.push_back(
                    {a.collider->GetInstanceID(), b.collider->GetInstanceID(), a.collider, b.collider});
            }
            if (ba) {
                now.push_back(
                    {b.collider->GetInstanceID(), a.collider->GetInstanceID(), b.collider, a.collider});
            }
        };
        const btBroadphasePairArray& pairs = w.triggerWatch.candidates.getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            Entry* a = Impl::EntryOf(pairs[i].m_pProxy0->m_clientObject);
            Entry* b = Impl::EntryOf(pairs[i].m_pProxy1->m_clientObject);
            if (a && b && (a->body || b->body)) {
                test(*a, *b);
            }
        }
        // The grid's triggers carry no body: their candidates are the bodies' parts they meet.
        if (!w.grid.Empty()) {
            for (const auto& body : w.bodies) {
                for (Entry* part : body->parts) {
                    btVector3 lo;
                    btVector3 hi;
                    ContactBox(part->object, lo, hi);
                    w.grid.Query(FromBt(lo), FromBt(hi), [&](Entry& trigger) { test(trigger, *part); });
                }
            }
        }
        std::sort(now.begin(), now.end());
    }

    auto& entered = w.entered;
    auto& exited = w.exited;
    entered.clear();
    exited.clear();
    auto stillHere = [this](const Impl::TriggerPair& p) {
        // One that went (destroyed or switched off) leaves quietly.
        Collider* trigger = p.triggerRef.Get();
        Collider* other = p.otherRef.Get();
        return trigger && other && trigger->world_ == this && other->world_ == this;
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < w.inside.size() || j < now.size()) {
        if (j == now.size() || (i < w.inside.size() && w.inside[i] < now[j])) {
            if (stillHere(w.inside[i])) {
                exited.push_back(w.inside[i]);
            }
            ++i;
        } else if (i == w.inside.size() || now[j] < w.inside[i]) {
            entered.push_back(now[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    std::swap(w.inside, now);
    for (const Impl::TriggerPair& p : exited) {
        Tell(p, false);
    }
    for (const Impl::TriggerPair& p : entered) {
        Tell(p, true);
    }
}

}  // namespace engine
