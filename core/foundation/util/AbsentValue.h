// What the utility library counts as an "absent" element: an empty pointer, handle, optional or any.
// Plain values (numbers, strings, records) are never absent.
#pragma once

#include <string_view>
#include <type_traits>

namespace PublicLib {

template <class T>
bool IsAbsent(const T& value) {
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
        return value == nullptr;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        // Strings compare with nullptr through their C-string operator; they are values here.
        return false;
    } else if constexpr (requires { value == nullptr; }) {
        return value == nullptr;
    } else if constexpr (requires { value.has_value(); }) {
        return !value.has_value();
    } else {
        return false;
    }
}

}  // namespace PublicLib
