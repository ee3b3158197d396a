/*
 * Keeps entries sorted by creation number, so joining and leaving find their place by binary
 * search. Leaving only blanks an entry, which keeps a running walk's index valid; Compact erases
 * the blanks later.
 */
#include "engine/core/BehaviourList.h"

#include <algorithm>

namespace engine {

namespace {
template <class Entries>
auto FindPlace(Entries& entries, std::uint64_t order) {
    return std::lower_bound(entries.begin(), entries.end(), order,
                            [](const auto& e, std::uint64_t o) { return e.order < o; });
}
}  // namespace

void BehaviourList::Insert(Behaviour* b, std::uint64_t order) {
    auto it = FindPlace(entries_, order);
    if (it != entries_.end() && it->order == order) {
        // Back in its old place, which was blanked when it left.
        if (!it->behaviour) {
            it->behaviour = b;
            --blanks_;
        }
        return;
    }
    // Taken before the insert invalidates `it`. With the cursor at 2, an insert at 1 moves the
    // visited entry to 3; an unmoved cursor would visit it twice.
    const auto at = static_cast<std::size_t>(it - entries_.begin());
    entries_.insert(it, Entry{order, b});
    if (walking_ && at <= cursor_) {
        ++cursor_;  // keep visiting the same entry
    }
}

void BehaviourList::Remove(const Behaviour* b, std::uint64_t order) {
    auto it = FindPlace(entries_, order);
    if (it != entries_.end() && it->order == order && it->behaviour == b) {
        it->behaviour = nullptr;
        ++blanks_;
    }
}

void BehaviourList::Compact() {
    // With 8 entries, one blank is left alone and two are erased.
    if (walking_ || blanks_ == 0 || blanks_ * 4 < entries_.size()) {
        return;
    }
    std::erase_if(entries_, [](const Entry& e) { return e.behaviour == nullptr; });
    blanks_ = 0;
}

}  // namespace engine
