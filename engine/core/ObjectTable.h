// Owns every live object of one engine, in slots that weak handles point into.
#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {

class ObjectTable {
public:
    ObjectTable();
    ~ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    // Takes ownership, gives the object its identity and returns it.
    template <class T>
    T* Add(std::unique_ptr<T> obj) {
        T* raw = obj.get();
        AddObject(std::unique_ptr<Object>(obj.release()));
        return raw;
    }
    // Frees the object; handles to it read empty from now on.
    void Remove(Object* obj);

    Object* Get(std::uint32_t slot, InstanceId id) const {
        if (slot < slots_.size() && slots_[slot].id == id && id != 0) {
            return slots_[slot].obj.get();
        }
        return nullptr;
    }
    std::size_t LiveCount() const { return live_; }

    // Calls f(Object*) for every live object, in slot order.
    template <class F>
    void ForEach(F&& f) const {
        for (const Slot& s : slots_) {
            if (s.obj) {
                f(s.obj.get());
            }
        }
    }

    // The table that handles resolve against: the one of the running engine.
    static ObjectTable* Current() { return current_; }

private:
    struct Slot {
        std::unique_ptr<Object> obj;
        InstanceId id = 0;
    };
    void AddObject(std::unique_ptr<Object> obj);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
    ObjectTable* previous_ = nullptr;
    static inline ObjectTable* current_ = nullptr;
};

}  // namespace engine
