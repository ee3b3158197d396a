// A subsystem of the engine (physics, animation, tweens, UI, audio, drawing) that takes part in the
// frame at fixed points. The engine owns its systems and calls them in the order they were added.
#pragma once

namespace engine {

class Object;
class Transform;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // 1. Input events are delivered.
    virtual void OnInput() {}
    // 2. After FixedUpdate of every behaviour, once per physics step.
    virtual void OnFixedStep(float /*fixedDelta*/) {}
    // 4. After Update: animators first, then tweens and delayed actions.
    virtual void OnAnimate(float /*deltaTime*/) {}
    virtual void OnTweens() {}
    // Still 4: sound sources advance on the unscaled clock.
    virtual void OnAudio(float /*unscaledDelta*/) {}
    // Any time: a watched transform (Transform::AddWatcher) or one of its parents changed.
    virtual void OnTransformChanged(Transform& /*transform*/) {}
    // 6. Told of every object just before it is freed.
    virtual void OnObjectDestroyed(Object& /*obj*/) {}
    // 7. The frame is drawn.
    virtual void OnRender() {}
};

}  // namespace engine
