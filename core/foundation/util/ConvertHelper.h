// Lenient number conversion of the utility library: texts and values become integers, with a fallback
// for anything that is not one. A missing text or value gives 0, not the fallback.
#pragma once

#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace PublicLib {

namespace detail {

// A number as R: fractions rounded half to even; NaN and anything out of R's range give the fallback.
template <class R, class N>
R NumberInRange(N _kValue, R _iFallback) {
    if constexpr (std::is_floating_point_v<N>) {
        // 2^digits itself is already out of reach.
        const double rounded = std::nearbyint(static_cast<double>(_kValue));
        const double limit = std::ldexp(1.0, std::numeric_limits<R>::digits);
        if (std::isnan(rounded) || rounded < -limit || rounded >= limit) {
            return _iFallback;
        }
        return static_cast<R>(rounded);
    } else if constexpr (std::is_signed_v<N>) {
        const auto wide = static_cast<long long>(_kValue);
        return std::in_range<R>(wide) ? static_cast<R>(wide) : _iFallback;
    } else {
        const auto wide = static_cast<unsigned long long>(_kValue);
        return std::in_range<R>(wide) ? static_cast<R>(wide) : _iFallback;
    }
}

}  // namespace detail

enum class IntParseError { None, Format, Overflow };

// A decimal integer with optional surrounding white space and one leading sign, within the type's range.
IntParseError ParseDecimalInt32(std::string_view _strText, std::int32_t& _iValue);
IntParseError ParseDecimalInt64(std::string_view _strText, std::int64_t& _iValue);

enum class FloatParseError { None, Format, Overflow };

// A float in decimal notation (digits, a '.' fraction, an optional exponent; no "inf", "nan" or hex),
// with optional surrounding white space and one leading sign. Too large is an overflow; too small reads
// as zero.
FloatParseError ParseDecimalFloat(std::string_view _strText, float& _fValue);

struct ConvertHelper {
    static std::int32_t Convert2Int32(const char* _strText, std::int32_t _iFallback);
    static std::int32_t Convert2Int32(std::string_view _strText, std::int32_t _iFallback);
    static std::int32_t Convert2Int32(const std::string& _strText, std::int32_t _iFallback);
    // Any value: numbers are rounded half to even, texts parsed, an empty value gives 0.
    static std::int32_t Convert2Int32(const std::any& _kValue, std::int32_t _iFallback);
    template <class N>
    requires std::is_arithmetic_v<N>
    static std::int32_t Convert2Int32(N _kValue, std::int32_t _iFallback) {
        return detail::NumberInRange<std::int32_t>(_kValue, _iFallback);
    }

    static std::int64_t Convert2Int64(const char* _strText, std::int64_t _iFallback);
    static std::int64_t Convert2Int64(std::string_view _strText, std::int64_t _iFallback);
    static std::int64_t Convert2Int64(const std::string& _strText, std::int64_t _iFallback);
    static std::int64_t Convert2Int64(const std::any& _kValue, std::int64_t _iFallback);
    template <class N>
    requires std::is_arithmetic_v<N>
    static std::int64_t Convert2Int64(N _kValue, std::int64_t _iFallback) {
        return detail::NumberInRange<std::int64_t>(_kValue, _iFallback);
    }
};

}  // namespace PublicLib
