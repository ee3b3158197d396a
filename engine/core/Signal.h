// A small multicast callback list for engine notifications (scene loaded, and the like).
// Safe to connect and disconnect from inside a callback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    std::uint64_t Connect(Slot slot) {
        auto entry = std::make_shared<Entry>(Entry{++nextId_, std::move(slot), true});
        entries_.push_back(entry);
        return entry->id;
    }
    void Disconnect(std::uint64_t id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->live = false;
                entries_.erase(it);
                return;
            }
        }
    }
    void Emit(Args... args) {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e->live && e->slot) {
                e->slot(args...);
            }
        }
    }
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::uint64_t id;
        Slot slot;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 0;
};

}  // namespace engine
