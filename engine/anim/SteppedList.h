// The components an animation step walks once a frame, in the order they were enabled. A component
// removed during the walk leaves an empty place until the walk ends; one added during it is stepped
// from the next frame on.
#pragma once

#include "engine/core/Ref.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class SteppedList {
public:
    void Add(T* item) {
        Ref<T> ref(item);
        if (std::find(items_.begin(), items_.end(), ref) == items_.end()) {
            items_.push_back(ref);
        }
    }

    void Remove(T* item) {
        Ref<T> ref(item);
        auto it = std::find(items_.begin(), items_.end(), ref);
        if (it == items_.end()) {
            return;
        }
        if (walking_) {
            *it = Ref<T>();
        } else {
            items_.erase(it);
        }
    }

    // Calls `step` on every live, enabled item that was there when the walk began.
    template <class F>
    void Walk(F&& step) {
        struct Guard {
            bool& on;
            explicit Guard(bool& flag) : on(flag) { on = true; }
            ~Guard() { on = false; }
        };
        {
            Guard guard(walking_);
            const std::size_t count = items_.size();
            for (std::size_t i = 0; i < count; ++i) {
                T* item = items_[i].Get();
                if (item && item->IsActiveAndEnabled()) {
                    step(*item);
                }
            }
        }
        items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Ref<T>& r) { return !r; }),
                     items_.end());
    }

private:
    std::vector<Ref<T>> items_;
    bool walking_ = false;
};

}  // namespace engine
