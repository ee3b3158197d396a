// Trigger enter and exit after each step.
#include "engine/physics/world/WorldParts.h"

#include "engine/physics/TriggerHandler.h"

namespace engine {

using namespace physics_detail;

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

}  // namespace engine
