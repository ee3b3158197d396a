/*
 * Keeps the strong references to top-level nodes and advances them once a tick, each on the scaled
 * or unscaled clock. Killing only marks a node, and OnTweens() alone removes nodes from the list,
 * after its loop, so callbacks may add and kill freely while indexes stay valid.
 */
#include "engine/tween/TweenScheduler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

TweenScheduler* TweenScheduler::Get() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
        Log::Error("no engine is running: the tween is not made");
        return nullptr;
    }
    if (auto* s = engine->GetSystem<TweenScheduler>()) {
        return s;
    }
    return engine->AddSystem(std::make_unique<TweenScheduler>());
}

void TweenScheduler::Add(std::shared_ptr<tween::Node> node) {
    if (node) {
        nodes_.push_back(std::move(node));
    }
}

void TweenScheduler::OnTweens() {
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    // Tweens made by callbacks land past n and wait for the next tick.
    const std::size_t n = nodes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<tween::Node> node = nodes_[i];  // the list may grow while it runs
        // A callback earlier in this tick may have killed this node or put it into a sequence.
        if (!node->killed && !node->parent) {
            node->Advance(node->unscaled ? unscaled : scaled);
        }
    }
    // Nodes with a parent leave the list too, since their sequence now drives them.
    std::erase_if(nodes_,
                  [](const std::shared_ptr<tween::Node>& node) { return node->killed || node->parent; });
}

template <class Match>
int TweenScheduler::KillWhere(Match match, bool complete) {
    // A copy: completing runs callbacks, which may make or kill tweens.
    auto snapshot = nodes_;
    int count = 0;
    for (auto& node : snapshot) {
        // Tested again for each node, because completing an earlier one may have killed it. Tweens
        // made by those callbacks are not in the copy and survive.
        if (!node->killed && !node->parent && match(*node)) {
            node->Kill(complete);
            ++count;
        }
    }
    return count;
}

int TweenScheduler::KillAll(bool complete) {
    return KillWhere([](const tween::Node&) { return true; }, complete);
}

int TweenScheduler::KillTarget(const Object* target, bool complete) {
    if (!target) {
        return 0;
    }
    InstanceId id = target->GetInstanceID();
    return KillWhere([id](const tween::Node& n) { return n.bound && n.target.Id() == id; }, complete);
}

int TweenScheduler::KillId(std::string_view id, bool complete) {
    // Nodes without an id are passed over, so an empty id kills nothing.
    return KillWhere([id](const tween::Node& n) { return !n.id.empty() && n.id == id; }, complete);
}

int TweenScheduler::ActiveCount() const {
    return static_cast<int>(std::count_if(nodes_.begin(), nodes_.end(), [](const auto& n) {
        // A node whose owner is gone stays listed until its next tick but no longer counts; a
        // paused one does.
        return !n->killed && !n->parent && !n->OwnerGone();
    }));
}

}  // namespace engine
