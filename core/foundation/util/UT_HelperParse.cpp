// Guarded parsing of numbers and number pairs; a bad number is logged with the parser's message.
#include "core/foundation/util/ConvertHelper.h"
#include "core/foundation/util/UT_Helper.h"

namespace {

// Shared by the integer and float parsers, so both report malformed text in the same words.
constexpr const char* kBadFormat = "Input string was not in a correct format.";

}  // namespace

bool UT_Helper::SafeParseString2Int(std::string_view _strIn, int& _iOut) {
    // Cleared before any check, so the caller reads 0 after every failure. Empty text fails
    // without a log entry, unlike malformed or overflowing text.
    _iOut = 0;
    if (_strIn.empty()) {
        return false;
    }
    // The parser writes to a local, and _iOut takes the value only on success.
    std::int32_t value = 0;
    switch (PublicLib::ParseDecimalInt32(_strIn, value)) {
        case PublicLib::IntParseError::None:
            _iOut = value;
            return true;
        case PublicLib::IntParseError::Overflow:
            engine::Log::Error("Value was either too large or too small for an Int32.");
            return false;
        case PublicLib::IntParseError::Format:
            break;
    }
    engine::Log::Error(kBadFormat);
    return false;
}

// Follows the same contract as SafeParseString2Int: the output is 0 on failure, and empty text
// fails silently. A number too large for a float is a failure here, not an infinity.
bool UT_Helper::SafeParseString2Float(std::string_view _strIn, float& _fOut) {
    _fOut = 0.0f;
    if (_strIn.empty()) {
        return false;
    }
    float value = 0.0f;
    switch (PublicLib::ParseDecimalFloat(_strIn, value)) {
        case PublicLib::FloatParseError::None:
            _fOut = value;
            return true;
        case PublicLib::FloatParseError::Overflow:
            engine::Log::Error("Value was either too large or too small for a Single.");
            return false;
        case PublicLib::FloatParseError::Format:
            break;
    }
    engine::Log::Error(kBadFormat);
    return false;
}

namespace {

// Two pieces of the text parsed by `parse`; the pair stays at its zero value on any failure.
template <class Pair, class Parse>
bool ParsePair(std::string_view text, char separator, Pair& out, Parse parse) {
    out = Pair{};
    if (text.empty()) {
        return false;
    }
    const auto pieces = PublicLib::StringSplitHelper::SplitKeepingEmpty(text, separator);
    // Two pieces are the minimum; further ones are ignored, so "3,4,9" split at the comma gives
    // (3, 4).
    if (pieces.size() < 2) {
        return false;
    }
    // Both halves are parsed into a local pair, so a bad second half cannot leave the first one
    // behind: "3,x" leaves `out` at zero. The second half is not parsed, or logged, when the first
    // fails.
    Pair value{};
    if (!parse(pieces[0], value.x) || !parse(pieces[1], value.y)) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

bool UT_Helper::SafeParseString2Vector2Int(std::string_view _strIn, PublicLib::Vector2Int32& _kOut,
                                           char _cSeparator) {
    return ParsePair(_strIn, _cSeparator, _kOut,
                     [](std::string_view piece, std::int32_t& v) { return SafeParseString2Int(piece, v); });
}

bool UT_Helper::SafeParseString2Vector2(std::string_view _strIn, engine::Vec2& _vOut, char _cSeparator) {
    return ParsePair(_strIn, _cSeparator, _vOut,
                     [](std::string_view piece, float& v) { return SafeParseString2Float(piece, v); });
}

bool UT_Helper::SafeParseString2Vector2IntArray(std::string_view _strIn,
                                                std::vector<PublicLib::Vector2Int32>* _kList,
                                                char _cSeparator1, char _cSeparator2) {
    // A missing list or empty text returns false before anything is added.
    if (!_kList || _strIn.empty()) {
        return false;
    }
    for (std::string_view piece : PublicLib::StringSplitHelper::SplitKeepingEmpty(_strIn, _cSeparator1)) {
        PublicLib::Vector2Int32 pair;
        // Pairs added before a bad piece stay in the list: with ';' and ',', "1,2;x;5,6" returns
        // false but leaves (1, 2) appended. An empty piece counts as bad too. Callers that need
        // all or nothing must check the result and discard the additions themselves.
        if (!SafeParseString2Vector2Int(piece, pair, _cSeparator2)) {
            return false;
        }
        _kList->push_back(pair);
    }
    return true;
}
