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
    void OnObjectDestroyed(Object& obj) override;

    void RegisterHandler(Component* owner, const std::string& function, AnimationEvents::Handler handler);
    bool Dispatch(GameObject* target, const AnimationEvent& event);

private:
    std::vector<Ref<Animator>> animators_;
    struct HandlerEntry {
        Ref<Component> owner;
        AnimationEvents::Handler handler;
    };
    // object identity -> function name -> handlers, in registration order
    std::unordered_map<InstanceId, std::map<std::string, std::vector<HandlerEntry>, std::less<>>> handlers_;
};

}  // namespace engine
