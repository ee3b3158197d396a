// Lists in configuration records: a list may start as none or as empty (content may say null or []),
// and the counts treat none as empty.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

template <class T>
using IniList = std::optional<std::vector<T>>;

// A list that starts empty rather than none.
template <class T>
IniList<T> EmptyIniList() {
    return std::vector<T>{};
}

template <class T>
std::int32_t IniListCount(const IniList<T>& list) {
    return list ? static_cast<std::int32_t>(list->size()) : 0;
}
