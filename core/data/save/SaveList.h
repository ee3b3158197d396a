// Lists held by the save record: a list may be absent (an older or hand-made save) and may hold empty
// slots, as the save file allows both; the operations skip empty slots and treat absent as "no list".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

template <class T>
using SaveList = std::optional<std::vector<std::shared_ptr<T>>>;

template <class T>
SaveList<T> EmptySaveList() {
    return std::vector<std::shared_ptr<T>>{};
}
