// Weak handle to an object: a table slot plus the object's identity. Cheap to copy; reads empty
// once its target has been destroyed.
#pragma once

#include "engine/core/ObjectTable.h"

#include <cstddef>
#include <functional>
#include <type_traits>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) {
        if (obj) {
            const Object* o = obj;
            slot_ = o->slot_;
            id_ = o->id_;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(Target()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    // These need no cast, so they also work where T is only declared.
    explicit operator bool() const { return Target() != nullptr; }
    bool IsNull() const { return Target() == nullptr; }

    // The identity the handle was made for, even after the target has gone; 0 for an empty handle.
    InstanceId Id() const { return id_; }
    void Reset() {
        slot_ = 0;
        id_ = 0;
    }

    // A handle of another type to the same object, empty when the object is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Target() == nullptr; }

private:
    Object* Target() const {
        ObjectTable* table = ObjectTable::Current();
        return table && id_ != 0 ? table->Get(slot_, id_) : nullptr;
    }

    template <class U>
    friend class Ref;
    std::uint32_t slot_ = 0;
    InstanceId id_ = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<engine::InstanceId>()(r.Id());
    }
};
