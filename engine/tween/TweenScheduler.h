// The engine system that runs every tween, sequence and delayed action once a frame, after the animators.
// Callbacks may make and kill tweens (themselves included) while it runs: tweens made during a tick start
// on the next one, and killed ones are dropped after the tick.
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/tween/TweenNode.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class TweenScheduler final : public EngineSystem {
public:
    // The scheduler of the running engine, made on first use; null (logged) without an engine.
    static TweenScheduler* Get();

    void Add(std::shared_ptr<tween::Node> node);
    void OnTweens() override;

    // Each returns how many tweens it killed; with complete, each is completed first.
    int KillAll(bool complete = false);
    int KillTarget(const Object* target, bool complete = false);
    int KillId(std::string_view id, bool complete = false);

    // Top-level tweens and sequences still alive.
    int ActiveCount() const;

private:
    template <class Match>
    int KillWhere(Match match, bool complete);

    std::vector<std::shared_ptr<tween::Node>> nodes_;  // top level, in the order they were made
};

}  // namespace engine
