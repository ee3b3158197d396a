#include "engine/anim/AnimationSystem.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

AnimationSystem& AnimationSystem::Get() {
    Engine& e = Engine::Current();
    if (auto* s = e.GetSystem<AnimationSystem>()) {
        return *s;
    }
    return *e.AddSystem(std::make_unique<AnimationSystem>());
}

void AnimationSystem::Add(Animator* animator) {
    Ref<Animator> ref(animator);
    if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end()) {
        animators_.push_back(ref);
    }
}

void AnimationSystem::Remove(Animator* animator) {
    Ref<Animator> ref(animator);
    auto it = std::find(animators_.begin(), animators_.end(), ref);
    if (it == animators_.end()) {
        return;
    }
    if (walking_) {
        *it = Ref<Animator>();  // the walk's places stay; the empty one goes after it
    } else {
        animators_.erase(it);
    }
}

void AnimationSystem::OnAnimate(float deltaTime) {
    struct Walk {
        bool& on;
        explicit Walk(bool& flag) : on(flag) { on = true; }
        ~Walk() { on = false; }
    };
    {
        Walk walk(walking_);
        // Animators enabled during the walk start with the next frame.
        const std::size_t count = animators_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Animator* a = animators_[i].Get();
            if (a && a->IsActiveAndEnabled()) {
                a->Advance(deltaTime);
            }
        }
    }
    animators_.erase(
        std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
        animators_.end());
}

}  // namespace engine
