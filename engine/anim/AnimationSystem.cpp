/*
 * Keeps the animators and 2D skeletons of the running engine and advances them each frame.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/core/Engine.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() {
    Engine& e = Engine::Current();
    if (auto* s = e.GetSystem<AnimationSystem>()) {
        return *s;
    }
    return *e.AddSystem(std::make_unique<AnimationSystem>());
}

void AnimationSystem::OnAnimate(float deltaTime) {
    // Animators go first, so skeletons advance after the animators' events and callbacks have run.
    animators_.Walk([deltaTime](Animator& a) { a.Advance(deltaTime); });
    skeletons_.Walk([deltaTime](SkeletalAnimation2D& s) { s.Advance(deltaTime); });
}

}  // namespace engine
