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
    animators_.erase(std::remove(animators_.begin(), animators_.end(), ref), animators_.end());
}

void AnimationSystem::OnAnimate(float deltaTime) {
    // Animators enabled during the walk start with the next frame.
    auto snapshot = animators_;
    for (auto& ref : snapshot) {
        Animator* a = ref.Get();
        if (a && a->IsActiveAndEnabled()) {
            a->Advance(deltaTime);
        }
    }
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
                     animators_.end());
}

}  // namespace engine
