#include "engine/core/Messages.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

Messages& Messages::Get() {
    Engine& e = Engine::Current();
    if (auto* s = e.GetSystem<Messages>()) {
        return *s;
    }
    return *e.AddSystem(std::make_unique<Messages>());
}

void Messages::Register(Component* owner, const std::string& name, Handler handler) {
    if (!owner || !owner->gameObject()) {
        return;
    }
    Get().handlers_[owner->gameObject()->GetInstanceID()][name].push_back({Ref<Component>(owner), std::move(handler)});
}

bool Messages::Send(GameObject* target, const Message& message) {
    if (!target) {
        return false;
    }
    auto& handlers = Get().handlers_;
    auto obj = handlers.find(target->GetInstanceID());
    if (obj == handlers.end()) {
        return false;
    }
    auto fn = obj->second.find(message.name);
    if (fn == obj->second.end()) {
        return false;
    }
    auto& list = fn->second;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& h) { return !h.owner; }), list.end());
    // A handler may register more: call the ones there now.
    auto calls = list;
    bool any = false;
    for (auto& h : calls) {
        if (auto* c = h.owner.Get(); c && !c->IsDestroyQueued()) {
            any = true;
            h.handler(message);
        }
    }
    return any;
}

void Messages::OnObjectDestroyed(Object& obj) {
    if (dynamic_cast<GameObject*>(&obj)) {
        handlers_.erase(obj.GetInstanceID());
    }
}

}  // namespace engine
