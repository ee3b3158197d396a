// A UI callback list: calls authored in content (a method name on an object, with its argument)
// and listeners added by code, run in that order.
#pragma once

#include "engine/core/Messages.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

struct PersistentCall {
    Ref<GameObject> target;
    Message message;  // the method name and its argument
    SB_RECORD(PersistentCall, target, message)
};

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    std::uint64_t AddListener(Listener l) {
        listeners_.push_back({++nextId_, std::move(l)});
        return nextId_;
    }
    void RemoveListener(std::uint64_t id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }
    std::vector<PersistentCall>& PersistentCalls() { return persistent_; }

    // Content form: the authored calls only; listeners belong to the code that added them.
    static constexpr std::string_view kRecordName = "UiEvent";
    template <class V>
    void VisitFields(V&& v) {
        v("persistentCalls", persistent_);
    }
    template <class V>
    void VisitFields(V&& v) const {
        v("persistentCalls", persistent_);
    }

    void Invoke(Args... args) {
        auto persistent = persistent_;
        for (auto& p : persistent) {
            if (GameObject* g = p.target.Get()) {
                Messages::Send(g, p.message);
            }
        }
        auto listeners = listeners_;
        for (auto& e : listeners) {
            if (e.fn) {
                e.fn(args...);
            }
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        Listener fn;
    };
    std::vector<PersistentCall> persistent_;
    std::vector<Entry> listeners_;
    std::uint64_t nextId_ = 0;
};

}  // namespace engine
