// Spelling out MS-NRBF bytes by hand in tests: little-endian numbers, length-prefixed strings and the
// names the game's streams repeat.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Fields.h"

#include "engine/reflect/Fields.h"

namespace nrbf_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes I32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
            static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
}

// LengthPrefixedString for texts under 128 bytes: one length byte, then the UTF-8 bytes.
inline Bytes Lps(std::string_view s) {
    if (s.size() >= 128) {
        throw std::length_error("spell longer strings out by hand");
    }
    Bytes b(s.size() + 1);
    b[0] = static_cast<std::uint8_t>(s.size());
    std::memcpy(b.data() + 1, s.data(), s.size());
    return b;
}

// LengthPrefixedString for texts of 128 bytes to 2 MB: the length in three 7-bit groups, low first.
inline Bytes LongLps(std::string_view s) {
    const auto n = static_cast<std::uint32_t>(s.size());
    if (n < 128 || n >= (1u << 21)) {
        throw std::length_error("LongLps takes 128 bytes to 2 MB");
    }
    Bytes b = {static_cast<std::uint8_t>(n | 0x80), static_cast<std::uint8_t>((n >> 7) | 0x80),
               static_cast<std::uint8_t>(n >> 14)};
    b.insert(b.end(), s.begin(), s.end());
    return b;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

inline constexpr std::string_view kLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// SerializationHeaderRecord: root id 1, header id -1, version 1.0.
inline Bytes Header() {
    return Cat({{0x00}, I32(1), I32(-1), I32(1), I32(0)});
}
// BinaryLibrary 2: the game's assembly.
inline Bytes Library() {
    return Cat({{0x0C}, I32(2), Lps(kLibrary)});
}
inline Bytes MessageEnd() {
    return {0x0B};
}

inline const std::string kInt32List =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// List`1 of a record class of the game's library.
inline std::string RecordList(std::string_view record) {
    return "System.Collections.Generic.List`1[[" + std::string(record) + ", " + std::string(kLibrary) + "]]";
}

// ClassWithMembersAndTypes `id` of class `name` with one list member, and its MemberReference to `listId`.
inline Bytes ClassWithOneList(std::int32_t id, std::string_view name, std::string_view member,
                              const std::string& list, std::int32_t listId) {
    return Cat(
        {{0x05}, I32(id), Lps(name), I32(1), Lps(member), {0x03}, Lps(list), I32(2), {0x09}, I32(listId)});
}

// A record with a list of ints, for the list streams.
struct cBag {
    std::vector<std::int32_t> kIds;
    SB_RECORD(cBag, kIds)
};

}  // namespace nrbf_test
