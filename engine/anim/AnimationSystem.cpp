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

void AnimationSystem::OnObjectDestroyed(Object& obj) {
    if (dynamic_cast<GameObject*>(&obj)) {
        handlers_.erase(obj.GetInstanceID());
    }
}

void AnimationSystem::RegisterHandler(Component* owner, const std::string& function,
                                      AnimationEvents::Handler handler) {
    if (!owner || !owner->gameObject()) {
        return;
    }
    handlers_[owner->gameObject()->GetInstanceID()][function].push_back({Ref<Component>(owner), std::move(handler)});
}

bool AnimationSystem::Dispatch(GameObject* target, const AnimationEvent& event) {
    auto obj = handlers_.find(target->GetInstanceID());
    if (obj == handlers_.end()) {
        return false;
    }
    auto fn = obj->second.find(event.function);
    if (fn == obj->second.end()) {
        return false;
    }
    auto& list = fn->second;
    list.erase(std::remove_if(list.begin(), list.end(), [](const HandlerEntry& h) { return !h.owner; }), list.end());
    // A handler may register more; call the ones there now.
    auto calls = list;
    bool any = false;
    for (auto& h : calls) {
        if (auto* c = h.owner.Get(); c && !c->IsDestroyQueued()) {
            any = true;
            h.handler(event);
        }
    }
    return any;
}

void AnimationEvents::Register(Component* owner, const std::string& function, Handler handler) {
    AnimationSystem::Get().RegisterHandler(owner, function, std::move(handler));
}

bool AnimationEvents::Dispatch(GameObject* target, const AnimationEvent& event) {
    return target && AnimationSystem::Get().Dispatch(target, event);
}

}  // namespace engine
