/*
 * Parses separated texts into ints, fixed-size groups and integer vectors, and cuts given
 * substrings out of texts. Number parsing starts at SplitKeepingEmpty, whose pieces go on to
 * ConvertHelper::Convert2Int32. Two routes differ in strictness: SplitStringIntoIntArray refuses
 * empty pieces and can demand a count, while SplitStringToIntList converts every piece it gets.
 * Pairs, triples and quadruples are built on the strict route, vectors on the lenient one, and the
 * templates in the unnamed namespace turn N numbers into the record. No call leaves state that
 * changes a later one.
 */
#include "core/foundation/util/StringSplitHelper.h"

#include "core/foundation/util/ConvertHelper.h"

#include <algorithm>
#include <utility>

namespace PublicLib {

namespace {

// Exactly N numbers → the record made of them.
template <class T, std::size_t N>
std::optional<T> MakeFrom(const std::optional<std::vector<int>>& numbers) {
    // The lambda below indexes without a bounds check, so the count has to be settled here. The
    // vector route depends on it, since SplitStringToIntList accepts any number of pieces.
    if (!numbers || numbers->size() != N) {
        return std::nullopt;
    }
    // The index sequence expands to one constructor argument per number: for N = 3 this is T(n[0],
    // n[1], n[2]). T therefore needs a constructor that takes N ints in text order.
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return T((*numbers)[I]...);
    }
    (std::make_index_sequence<N>{});
}

// N also goes to the splitter as its required count, so "1,2,3" read as a pair already fails
// there, before any number is converted.
template <class Tuple, int N>
std::optional<Tuple> GroupOf(std::string_view piece, char separator) {
    return MakeFrom<Tuple, N>(StringSplitHelper::SplitStringIntoIntArray(piece, separator, N));
}

// Every non-empty piece must give a group, or the whole text fails.
template <class Tuple, int N>
std::optional<std::vector<Tuple>> AllGroups(std::string_view text, char outer, char inner) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<Tuple> result;
    for (std::string_view piece : StringSplitHelper::SplitKeepingEmpty(text, outer)) {
        // Stray outer separators do no harm: "1,2||3,4|" still gives two groups. A text made only
        // of outer separators gives an empty list, not nullopt.
        if (piece.empty()) {
            continue;
        }
        auto group = GroupOf<Tuple, N>(piece, inner);
        if (!group) {
            return std::nullopt;
        }
        result.push_back(*group);
    }
    return result;
}

// Exactly N numbers → the vector of them; anything else → the zero vector.
template <class Vec, int N>
Vec VectorOf(std::string_view text, char separator) {
    // An empty piece is not refused on this route; it counts towards N and is handed to
    // Convert2Int32 like the others. Callers see the same zero vector for "0,0" and for a wrong
    // count.
    return MakeFrom<Vec, N>(StringSplitHelper::SplitStringToIntList(text, separator)).value_or(Vec::zero());
}

// The zero vector marks a bad piece, so a piece of all zeros fails the list too.
template <class Vec, int N>
std::optional<std::vector<Vec>> VectorList(std::string_view text, char separator1, char separator2) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<Vec> result;
    for (std::string_view piece : StringSplitHelper::SplitKeepingEmpty(text, separator1)) {
        // Empty pieces are not skipped as they are in AllGroups. In "1,2|" the piece after the bar
        // is empty, comes back as the zero vector and fails the whole list.
        Vec v = VectorOf<Vec, N>(piece, separator2);
        if (v.Equals(Vec::zero())) {
            return std::nullopt;
        }
        result.push_back(v);
    }
    return result;
}

}  // namespace

// The pieces are views into the caller's text, so that text must outlive them. There is one piece
// more than there are separators; an empty text gives a single empty piece, so the result is never
// an empty list.
std::vector<std::string_view> StringSplitHelper::SplitKeepingEmpty(std::string_view _strText,
                                                                   char _cSeparator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = _strText.find(_cSeparator, start);
        if (end == std::string_view::npos) {
            // After a trailing separator start equals the text length, which substr allows; it
            // yields the final empty piece.
            pieces.push_back(_strText.substr(start));
            return pieces;
        }
        pieces.push_back(_strText.substr(start, end - start));
        start = end + 1;
    }
}

// The strict split: all pieces must be non-empty and the count must fit before anything is
// converted. "1,2,3" passes with a required count of 3 or 0 and fails with 2, while "1,,3" fails
// with any count.
std::optional<std::vector<int>> StringSplitHelper::SplitStringIntoIntArray(std::string_view _strText,
                                                                           char _cSeparator,
                                                                           int _iRequiredCount) {
    if (_strText.empty()) {
        return std::nullopt;
    }
    const auto pieces = SplitKeepingEmpty(_strText, _cSeparator);
    if (pieces.empty() ||
        (_iRequiredCount > 0 && pieces.size() != static_cast<std::size_t>(_iRequiredCount))) {
        return std::nullopt;
    }
    if (std::any_of(pieces.begin(), pieces.end(), [](std::string_view p) { return p.empty(); })) {
        return std::nullopt;
    }
    std::vector<int> result;
    result.reserve(pieces.size());
    for (std::string_view piece : pieces) {
        // Nothing here checks that a piece is numeric; a piece with other characters does not fail
        // the split by itself, and its value is whatever Convert2Int32 returns.
        result.push_back(ConvertHelper::Convert2Int32(piece, 0));
    }
    return result;
}

// All or nothing: "1,2|3" gives nullopt, although its first pair is well formed.
std::optional<std::vector<StringSplitHelper::IntPair>> StringSplitHelper::SplitStringIntoIntPairArray(
    std::string_view _strText, char _cOuter, char _cInner) {
    return AllGroups<IntPair, 2>(_strText, _cOuter, _cInner);
}

// Only an empty text answers nullopt. "1,2,3|4,5|6,7,8" keeps the first and last triples, and a
// text with no valid triple gives an empty list.
std::optional<std::vector<StringSplitHelper::IntTriple>> StringSplitHelper::SplitStringIntoIntTripleArray(
    std::string_view _strText, char _cOuter, char _cInner) {
    if (_strText.empty()) {
        return std::nullopt;
    }
    // Unlike pairs and quadruples, a bad triple is dropped and the rest kept.
    std::vector<IntTriple> result;
    for (std::string_view piece : SplitKeepingEmpty(_strText, _cOuter)) {
        if (piece.empty()) {
            continue;
        }
        if (auto triple = SplitStringIntoSingleTriple(piece, _cInner)) {
            result.push_back(*triple);
        }
    }
    return result;
}

std::optional<StringSplitHelper::IntTriple> StringSplitHelper::SplitStringIntoSingleTriple(
    std::string_view _strText, char _cSeparator) {
    return GroupOf<IntTriple, 3>(_strText, _cSeparator);
}

std::optional<std::vector<StringSplitHelper::IntQuadra>> StringSplitHelper::SplitStringIntoIntQuadraArray(
    std::string_view _strText, char _cOuter, char _cInner) {
    return AllGroups<IntQuadra, 4>(_strText, _cOuter, _cInner);
}

// The lenient split: each piece yields one entry, so an entry's index equals its position in the
// text even where pieces are empty.
std::optional<std::vector<int>> StringSplitHelper::SplitStringToIntList(std::string_view _strText,
                                                                        char _cSeparator) {
    if (_strText.empty()) {
        return std::nullopt;
    }
    std::vector<int> result;
    for (std::string_view piece : SplitKeepingEmpty(_strText, _cSeparator)) {
        result.push_back(ConvertHelper::Convert2Int32(piece, 0));
    }
    return result;
}

Vector2Int32 StringSplitHelper::SplitStringToVec2(std::string_view _strText, char _cSeparator) {
    return VectorOf<Vector2Int32, 2>(_strText, _cSeparator);
}

Vector3Int32 StringSplitHelper::SplitStringToVec3(std::string_view _strText, char _cSeparator) {
    return VectorOf<Vector3Int32, 3>(_strText, _cSeparator);
}

Vector4Int32 StringSplitHelper::SplitStringToVec4(std::string_view _strText, char _cSeparator) {
    return VectorOf<Vector4Int32, 4>(_strText, _cSeparator);
}

std::optional<std::vector<Vector2Int32>> StringSplitHelper::SplitStringToVec2List(std::string_view _strText,
                                                                                  char _cSeparator1,
                                                                                  char _cSeparator2) {
    return VectorList<Vector2Int32, 2>(_strText, _cSeparator1, _cSeparator2);
}

std::optional<std::vector<Vector3Int32>> StringSplitHelper::SplitStringToVec3List(std::string_view _strText,
                                                                                  char _cSeparator1,
                                                                                  char _cSeparator2) {
    return VectorList<Vector3Int32, 3>(_strText, _cSeparator1, _cSeparator2);
}

std::optional<std::vector<Vector4Int32>> StringSplitHelper::SplitStringToVec4List(std::string_view _strText,
                                                                                  char _cSeparator1,
                                                                                  char _cSeparator2) {
    return VectorList<Vector4Int32, 4>(_strText, _cSeparator1, _cSeparator2);
}

// Arrays and lists are both std::vector here, so the array forms are the list forms.
std::optional<std::vector<Vector2Int32>> StringSplitHelper::SplitStringToVec2Array(std::string_view _strText,
                                                                                   char _cSeparator1,
                                                                                   char _cSeparator2) {
    return SplitStringToVec2List(_strText, _cSeparator1, _cSeparator2);
}

std::optional<std::vector<Vector3Int32>> StringSplitHelper::SplitStringToVec3Array(std::string_view _strText,
                                                                                   char _cSeparator1,
                                                                                   char _cSeparator2) {
    return SplitStringToVec3List(_strText, _cSeparator1, _cSeparator2);
}

std::optional<std::vector<Vector4Int32>> StringSplitHelper::SplitStringToVec4Array(std::string_view _strText,
                                                                                   char _cSeparator1,
                                                                                   char _cSeparator2) {
    return SplitStringToVec4List(_strText, _cSeparator1, _cSeparator2);
}

std::optional<StringSplitHelper::PairIntListInt> StringSplitHelper::SplitStringToPairIntListInt(
    std::string_view _strText, char _cSeparator) {
    if (_strText.empty()) {
        return std::nullopt;
    }
    // A required count of 0 accepts any length, as the tail may have any number of entries.
    auto numbers = SplitStringIntoIntArray(_strText, _cSeparator, 0);
    if (!numbers || numbers->empty()) {
        return std::nullopt;
    }
    // The check above guarantees a first number. "5,1,2" becomes 5 with {1, 2}, and "5" becomes 5
    // with an empty list.
    return PairIntListInt(numbers->front(), std::vector<int>(numbers->begin() + 1, numbers->end()));
}

std::optional<std::vector<StringSplitHelper::PairIntListInt>>
StringSplitHelper::SplitStringToListPairIntListInt(std::string_view _strText, char _cSeparator1,
                                                   char _cSeparator2) {
    if (_strText.empty()) {
        return std::nullopt;
    }
    std::vector<PairIntListInt> result;
    for (std::string_view piece : SplitKeepingEmpty(_strText, _cSeparator1)) {
        // An empty piece fails the whole text here, whereas the pair, triple and quadruple lists
        // step over it: "5,1|" gives nullopt.
        if (piece.empty()) {
            return std::nullopt;
        }
        auto pair = SplitStringToPairIntListInt(piece, _cSeparator2);
        if (!pair) {
            return std::nullopt;
        }
        result.push_back(std::move(*pair));
    }
    if (result.empty()) {
        return std::nullopt;
    }
    return result;
}

// Each removal works on what the earlier ones left, so list order can change the result. From
// "abc", removing "b" and then "ac" leaves nothing; removing "ac" first finds no match, and "b"
// then leaves "ac".
std::string StringSplitHelper::FliterString(std::string_view _strText,
                                            const std::vector<std::string>* _kRemovals) {
    if (_strText.empty()) {
        return "";
    }
    std::string text(_strText);
    if (!_kRemovals) {
        return text;
    }
    for (const std::string& removal : *_kRemovals) {
        // An empty string is found at every position without moving start forward, so the search
        // loop below would never end.
        if (removal.empty()) {
            continue;
        }
        // Left to right, without overlaps, as a replacement by "" would.
        std::string kept;
        kept.reserve(text.size());
        // start marks the end of the last match, and kept collects the stretches between matches.
        // Text joined by a cut is not searched again for the same entry: "aabb" without "ab"
        // leaves "ab".
        std::size_t start = 0;
        for (std::size_t at = text.find(removal); at != std::string::npos; at = text.find(removal, start)) {
            kept.append(text, start, at - start);
            start = at + removal.size();
        }
        // The tail after the last match; with no match at all, start is still 0 and this copies
        // the whole text.
        kept.append(text, start, std::string::npos);
        text = std::move(kept);
    }
    return text;
}

std::string StringSplitHelper::FliterStringDefault(std::string_view _strText) {
    // Built on the first call and reused afterwards. "a\r\nb" becomes "ab": the first entry takes
    // out the carriage return, the second the line feed.
    static const std::vector<std::string> kLineBreaks{"\r", "\n", "\r\n"};
    return FliterString(_strText, &kLineBreaks);
}

}  // namespace PublicLib
