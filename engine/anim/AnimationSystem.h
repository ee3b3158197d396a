// Steps every live animator once a frame, after Update, and keeps the clip-event handlers.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace engine {

class AnimationSystem final : public EngineSystem {
public:
    // The system of the running engine, added on first use.
    static AnimationSystem& Get();

    void Add(Animator* animator);
    void Remove(Animator* animator);
    void OnAnimate(float deltaTime) override;

private:
    std::vector<Ref<Animator>> animators_;  // in the order they were enabled
    bool walking_ = false;  // OnAnimate runs: a removed animator leaves an empty place until it ends
};

}  // namespace engine
