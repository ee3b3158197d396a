/*
 * Turns texts and loosely typed values into numbers through two parsers that share the trimming of
 * white space and sign. Integer texts of both widths go through ParseDecimal, which works in 64
 * bits within the limits it is given and reports why a text failed. The ConvertHelper overloads
 * drop that reason and return the caller's fallback, after null pointers and empty values have
 * been answered with 0. Float texts must first pass a strict grammar check before std::from_chars
 * reads them, and an out-of-range result is examined again to tell too large from too small.
 */
#include "core/foundation/util/ConvertHelper.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

namespace PublicLib {

namespace {

// The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return,
// whatever the locale.
bool IsParseSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The text without surrounding white space and without its one leading sign, which `negative` tells.
std::string_view StripSpaceAndSign(std::string_view text, bool& negative) {
    while (!text.empty() && IsParseSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsParseSpace(text.back())) {
        text.remove_suffix(1);
    }
    negative = false;
    // The sign goes after the trimming, so " -5 " leaves "5", while "- 5" leaves " 5", which both
    // parsers then refuse as a format error.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return text;
}

// On either error value stays 0; it receives the result only after the whole text has been read.
IntParseError ParseDecimal(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& value) {
    value = 0;
    bool negative = false;
    text = StripSpaceAndSign(text, negative);
    if (text.empty()) {
        return IntParseError::Format;
    }
    // The magnitude is gathered unsigned; a negative limit's magnitude is one more than the positive one.
    const std::uint64_t limit =
        negative ? static_cast<std::uint64_t>(-(min + 1)) + 1u : static_cast<std::uint64_t>(max);
    std::uint64_t magnitude = 0;
    bool overflow = false;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return IntParseError::Format;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests magnitude * 10 + digit <= limit without computing a product that could wrap. For
        // int32, 214748364 followed by 8 overflows when positive, as (2147483647 - 8) / 10 is
        // 214748363, but passes when negative, where the limit is 2147483648.
        if (overflow || magnitude > (limit - digit) / 10u) {
            overflow = true;  // keep reading: a later bad character is still a format error
            continue;
        }
        magnitude = magnitude * 10u + digit;
    }
    if (overflow) {
        return IntParseError::Overflow;
    }
    // Negating while still unsigned lets the lowest int64 through: its magnitude, 2^63, has no
    // positive int64 to negate.
    value = negative ? static_cast<std::int64_t>(0u - magnitude) : static_cast<std::int64_t>(magnitude);
    return IntParseError::None;
}

// Parsing within R's own limits makes the final cast lossless. Empty or blank text is a format
// error, so it gives the fallback and not 0.
template <class R>
R TextOrFallback(std::string_view text, R fallback) {
    std::int64_t value = 0;
    if (ParseDecimal(text, std::numeric_limits<R>::min(), std::numeric_limits<R>::max(), value) !=
        IntParseError::None) {
        return fallback;
    }
    return static_cast<R>(value);
}

// The value as R when it holds one of the number types Ts.
template <class R, class... Ts>
bool NumberFromAny(const std::any& value, R fallback, R& out) {
    // Returns whether the type matched, not whether the number fitted: an out-of-range number
    // still counts as found, with the fallback in out.
    auto one = [&]<class T>(const T* n) {
        if (n) {
            out = detail::NumberInRange<R>(*n, fallback);
        }
        return n != nullptr;
    };
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, and the fold
    // stops at the first match.
    return (one(std::any_cast<Ts>(&value)) || ...);
}

// any_cast matches the exact stored type, so each accepted type has to be named here; a long
// double, for example, ends up as the fallback.
template <class R>
R AnyOrFallback(const std::any& value, R fallback) {
    if (!value.has_value()) {
        return 0;
    }
    if (const auto* s = std::any_cast<std::string>(&value)) {
        return TextOrFallback<R>(*s, fallback);
    }
    if (const auto* s = std::any_cast<std::string_view>(&value)) {
        return TextOrFallback<R>(*s, fallback);
    }
    if (const auto* s = std::any_cast<const char*>(&value)) {
        // The any may hold a null C string, which counts as missing text and gives 0.
        return *s ? TextOrFallback<R>(*s, fallback) : 0;
    }
    R number = 0;
    const bool isNumber =
        NumberFromAny<R, bool, char, signed char, unsigned char, short, unsigned short, int, unsigned int,
                      long, unsigned long, long long, unsigned long long, float, double>(value, fallback,
                                                                                         number);
    return isNumber ? number : fallback;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits with an optional '.' fraction (at least one digit in all), then an optional exponent.
bool IsDecimalNotation(std::string_view text) {
    // Accepts "5.", ".5" and "1e-3"; refuses ".", "1e+" and a second sign.
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t expStart = i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        if (i == expStart) {
            return false;
        }
    }
    return i == text.size();
}

// The power of ten of the first significant digit of decimal notation; none for zero. The exponent
// saturates: a text that far out is past every float either way.
std::optional<std::int64_t> LeadingPowerOfTen(std::string_view text) {
    const auto e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    std::int64_t exponent = 0;
    if (e != std::string_view::npos) {
        constexpr std::int64_t kSaturated = 1'000'000'000'000;
        std::size_t i = e + 1;
        // Reads past the 'e' without a bounds check, relying on IsDecimalNotation having found at
        // least one digit there.
        const bool negative = text[i] == '-';
        if (text[i] == '+' || text[i] == '-') {
            ++i;
        }
        for (; i < text.size(); ++i) {
            // Capping at each step keeps the product far inside int64, however many exponent
            // digits follow.
            exponent = std::min(exponent * 10 + (text[i] - '0'), kSaturated);
        }
        exponent = negative ? -exponent : exponent;
    }
    const auto point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : mantissa.substr(point + 1);
    // Leading zeros are skipped: "0012e5" has its first significant digit at index 2 of 4, so the
    // power is 4 - 2 - 1 + 5 = 6.
    if (const auto first = whole.find_first_not_of('0'); first != std::string_view::npos) {
        return static_cast<std::int64_t>(whole.size() - first) - 1 + exponent;
    }
    // With no significant whole digit, "0.004" finds the 4 at index 2 of the fraction, giving -3.
    if (const auto first = fraction.find_first_not_of('0'); first != std::string_view::npos) {
        return -static_cast<std::int64_t>(first) - 1 + exponent;
    }
    return std::nullopt;
}

// Too large for a float (as opposed to too small, which reads as zero).
bool IsOverflow(std::string_view magnitude) {
    double d = 0.0;
    auto [ptr, ec] = std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(), d);
    // A double still holds most texts a float cannot: 1e39 is above the float maximum and 1e-50 is
    // not.
    if (ec == std::errc()) {
        return d > static_cast<double>(std::numeric_limits<float>::max());
    }
    // Beyond even a double: where the first significant digit stands tells which way.
    const std::optional<std::int64_t> power = LeadingPowerOfTen(magnitude);
    // 1e400 has power 400 and overflows; 1e-400 has power -400 and does not.
    return power && *power > 0;
}

}  // namespace

FloatParseError ParseDecimalFloat(std::string_view _strText, float& _fValue) {
    _fValue = 0.0f;
    bool negative = false;
    const std::string_view text = StripSpaceAndSign(_strText, negative);
    // Must come before from_chars, which would itself accept "inf", "nan" and a further minus
    // sign.
    if (!IsDecimalNotation(text)) {
        return FloatParseError::Format;
    }
    float magnitude = 0.0f;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // from_chars reports this same error for values too large and too small, and leaves magnitude
    // without a usable result.
    if (ec == std::errc::result_out_of_range) {
        if (IsOverflow(text)) {
            return FloatParseError::Overflow;
        }
        magnitude = 0.0f;
    } else if (ec != std::errc() || ptr != text.data() + text.size()) {
        return FloatParseError::Format;
    }
    // The sign is applied last, so "-0" and negative texts too small for a float give negative
    // zero.
    _fValue = negative ? -magnitude : magnitude;
    return FloatParseError::None;
}

IntParseError ParseDecimalInt32(std::string_view _strText, std::int32_t& _iValue) {
    std::int64_t value = 0;
    const IntParseError error = ParseDecimal(_strText, std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max(), value);
    // The limits passed above make this narrowing exact, and a failed parse stores 0.
    _iValue = static_cast<std::int32_t>(value);
    return error;
}

IntParseError ParseDecimalInt64(std::string_view _strText, std::int64_t& _iValue) {
    return ParseDecimal(_strText, std::numeric_limits<std::int64_t>::min(),
                        std::numeric_limits<std::int64_t>::max(), _iValue);
}

std::int32_t ConvertHelper::Convert2Int32(const char* _strText, std::int32_t _iFallback) {
    // The null test must precede the conversion to string_view, which may not be built from a null
    // pointer. Null gives 0, but "" gives the fallback.
    return _strText ? TextOrFallback<std::int32_t>(_strText, _iFallback) : 0;
}

std::int32_t ConvertHelper::Convert2Int32(std::string_view _strText, std::int32_t _iFallback) {
    return TextOrFallback<std::int32_t>(_strText, _iFallback);
}

// Without this overload a std::string argument would be ambiguous, as it converts equally well to
// string_view and to std::any.
std::int32_t ConvertHelper::Convert2Int32(const std::string& _strText, std::int32_t _iFallback) {
    return TextOrFallback<std::int32_t>(_strText, _iFallback);
}

std::int32_t ConvertHelper::Convert2Int32(const std::any& _kValue, std::int32_t _iFallback) {
    return AnyOrFallback<std::int32_t>(_kValue, _iFallback);
}

std::int64_t ConvertHelper::Convert2Int64(const char* _strText, std::int64_t _iFallback) {
    return _strText ? TextOrFallback<std::int64_t>(_strText, _iFallback) : 0;
}

std::int64_t ConvertHelper::Convert2Int64(std::string_view _strText, std::int64_t _iFallback) {
    return TextOrFallback<std::int64_t>(_strText, _iFallback);
}

std::int64_t ConvertHelper::Convert2Int64(const std::string& _strText, std::int64_t _iFallback) {
    return TextOrFallback<std::int64_t>(_strText, _iFallback);
}

// A floating value of 2^63 or more, such as 9.3e18, gives the fallback.
std::int64_t ConvertHelper::Convert2Int64(const std::any& _kValue, std::int64_t _iFallback) {
    return AnyOrFallback<std::int64_t>(_kValue, _iFallback);
}

}  // namespace PublicLib
