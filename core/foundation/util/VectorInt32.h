// Integer vector records of the utility library (signed 32-bit components, copied by value), with the
// text form "(x,y,...)".
#pragma once

#include "engine/reflect/Fields.h"

#include <cstdint>
#include <string>

namespace PublicLib {

// Two components, both zero unless given. Equality and text form use both.
struct Vector2Int32 {
    std::int32_t x = 0;
    std::int32_t y = 0;

    // Only declared here, because the type is still incomplete inside its own body; the value
    // follows after the struct.
    static const Vector2Int32 m_kZero;
    static const Vector2Int32& zero() { return m_kZero; }

    // Has to be spelled out, since the constructor below would otherwise suppress it.
    constexpr Vector2Int32() = default;
    constexpr Vector2Int32(std::int32_t _iX, std::int32_t _iY) : x(_iX), y(_iY) {}

    // Goes through the defaulted operator, so a component added later is compared without a change
    // here.
    bool Equals(const Vector2Int32& _kOther) const { return *this == _kOther; }
    bool operator==(const Vector2Int32&) const = default;
    std::string ToString() const;
};
// Being inline, the definition can stand in a header that many sources include.
inline constexpr Vector2Int32 Vector2Int32::m_kZero{0, 0};

struct Vector3Int32 {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    static const Vector3Int32 m_kZero;
    static const Vector3Int32& zero() { return m_kZero; }

    constexpr Vector3Int32() = default;
    constexpr Vector3Int32(std::int32_t _iX, std::int32_t _iY, std::int32_t _iZ) : x(_iX), y(_iY), z(_iZ) {}

    bool Equals(const Vector3Int32& _kOther) const { return *this == _kOther; }
    bool operator==(const Vector3Int32&) const = default;
    std::string ToString() const;

    // Names the components one by one, so a new one has to be added here as well.
    SB_RECORD(Vector3Int32, x, y, z)
};
inline constexpr Vector3Int32 Vector3Int32::m_kZero{0, 0, 0};

struct Vector4Int32 {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    // Takes part in equality and in the text form just as the other three do.
    std::int32_t r = 0;

    static const Vector4Int32 m_kZero;
    static const Vector4Int32& zero() { return m_kZero; }

    constexpr Vector4Int32() = default;
    constexpr Vector4Int32(std::int32_t _iX, std::int32_t _iY, std::int32_t _iZ, std::int32_t _iR)
        : x(_iX), y(_iY), z(_iZ), r(_iR) {}

    bool Equals(const Vector4Int32& _kOther) const { return *this == _kOther; }
    bool operator==(const Vector4Int32&) const = default;
    std::string ToString() const;
};
inline constexpr Vector4Int32 Vector4Int32::m_kZero{0, 0, 0, 0};

}  // namespace PublicLib
