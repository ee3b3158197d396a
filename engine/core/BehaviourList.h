// Behaviours in creation order, for the engine's walks: every behaviour, the ones waiting for Start, and
// per hook the ones that implement it and are stepped. The list may change while it is walked, as if the
// walk looked at each behaviour's state when it reached it: one that leaves is blanked and skipped, one
// that joins after the walk's place is visited in this walk, one that joins before it in the next.
// Walks of one list do not nest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

class BehaviourList {
public:
    // `order` is the behaviour's creation number: unique, and larger for later behaviours.
    void Insert(Behaviour* b, std::uint64_t order);
    void Remove(const Behaviour* b, std::uint64_t order);
    std::size_t Size() const { return entries_.size() - blanks_; }

    // Calls f(b) for each behaviour in order whose creation number is below `before`.
    template <class F>
    void Walk(F&& f, std::uint64_t before = UINT64_MAX) {
        walking_ = true;
        for (cursor_ = 0; cursor_ < entries_.size() && entries_[cursor_].order < before; ++cursor_) {
            if (Behaviour* b = entries_[cursor_].behaviour) {
                f(b);
            }
        }
        walking_ = false;
    }
    // Inside a walk: b is still the entry being visited (it has not left, so it is not freed either).
    bool AtCursor(const Behaviour* b) const { return entries_[cursor_].behaviour == b; }

    // Drops the blanks once they make up a quarter of the list; never during a walk.
    void Compact();

private:
    struct Entry {
        std::uint64_t order;
        Behaviour* behaviour;  // null where one left
    };
    std::vector<Entry> entries_;  // by order
    std::size_t blanks_ = 0;
    std::size_t cursor_ = 0;  // the entry a walk is visiting
    bool walking_ = false;
};

}  // namespace engine
