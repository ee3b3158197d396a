// Steps every live animator and 2D skeletal animation once a frame, after Update.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/anim/SteppedList.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AnimationSystem final : public EngineSystem {
public:
    // The system of the running engine, added on first use.
    static AnimationSystem& Get();

    void Add(Animator* animator) { animators_.Add(animator); }
    void Remove(Animator* animator) { animators_.Remove(animator); }
    void Add(SkeletalAnimation2D* skeleton) { skeletons_.Add(skeleton); }
    void Remove(SkeletalAnimation2D* skeleton) { skeletons_.Remove(skeleton); }
    void OnAnimate(float deltaTime) override;

private:
    SteppedList<Animator> animators_;             // in the order they were enabled
    SteppedList<SkeletalAnimation2D> skeletons_;  // after the animators
};

}  // namespace engine
