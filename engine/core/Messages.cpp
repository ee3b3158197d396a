#include "engine/core/Messages.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

Messages::~Messages() {
    if (cached_ == this) {
        cached_ = nullptr;
        cachedEngine_ = nullptr;
    }
}

Messages& Messages::Get() {
    // Every send asks: keep the last answer rather than look the system up each time. The system
    // clears it when it goes.
    Engine& e = Engine::Current();
    if (cached_ && cachedEngine_ == &e) {
        return *cached_;
    }
    auto* s = e.GetSystem<Messages>();
    if (!s) {
        s = e.AddSystem(std::make_unique<Messages>());
    }
    cached_ = s;
    cachedEngine_ = &e;
    return *s;
}

void Messages::Register(Component* owner, const std::string& name, Handler handler) {
    if (!owner || !owner->gameObject()) {
        return;
    }
    Get().handlers_[owner->gameObject()->GetInstanceID()][name].push_back(
        {Ref<Component>(owner), std::make_unique<Handler>(std::move(handler))});
}

bool Messages::Send(GameObject* target, const Message& message) {
    if (!target) {
        return false;
    }
    Messages& self = Get();
    auto obj = self.handlers_.find(target->GetInstanceID());
    if (obj == self.handlers_.end()) {
        return false;
    }
    auto fn = obj->second.find(message.name);
    if (fn == obj->second.end()) {
        return false;
    }
    // The map's nodes stay put, so the list does too, though it may grow while a handler runs.
    auto& list = fn->second;
    if (self.sending_ == 0) {
        list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& h) { return !h.owner; }),
                   list.end());
    }
    struct Sending {
        Messages& self;
        explicit Sending(Messages& m) : self(m) { ++self.sending_; }
        ~Sending() {
            if (--self.sending_ == 0) {
                for (InstanceId id : self.destroyed_) {
                    self.handlers_.erase(id);
                }
                self.destroyed_.clear();
            }
        }
    } sending(self);
    // A handler may register more: call the ones there now.
    const std::size_t count = list.size();
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i].owner.Get();
        if (c && !c->IsDestroyQueued()) {
            any = true;
            Handler& handler = *list[i].handler;
            handler(message);
        }
    }
    return any;
}

void Messages::OnObjectDestroyed(Object& obj) {
    if (dynamic_cast<GameObject*>(&obj)) {
        if (sending_ > 0) {
            destroyed_.push_back(obj.GetInstanceID());
        } else {
            handlers_.erase(obj.GetInstanceID());
        }
    }
}

}  // namespace engine
