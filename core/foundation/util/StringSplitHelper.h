// Turns short field texts such as "1,2|3,4" into numbers, number groups and integer vectors, and strips
// line breaks from table texts. Splitting keeps empty pieces; a failed split answers std::nullopt.
#pragma once

#include "core/foundation/util/PublicLibTuples.h"
#include "core/foundation/util/VectorInt32.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PublicLib {

// Static parsers that share no state. Where two separators are taken, the first splits the text
// into groups and the second splits the numbers inside a group. Bad input shows in three ways:
// nullopt for the whole text, a group silently left out (the triple list), or the zero vector (the
// single-vector forms). Pick the form by how a malformed group should count.
struct StringSplitHelper {
    using IntPair = Pair<int, int>;
    using IntTriple = Triple<int, int, int>;
    using IntQuadra = Quadra<int, int, int, int>;
    using PairIntListInt = Pair<int, std::vector<int>>;

    // The pieces between separators, empty ones included ("a,,b" gives three).
    static std::vector<std::string_view> SplitKeepingEmpty(std::string_view _strText, char _cSeparator);

    // _iRequiredCount <= 0 accepts any number of pieces.
    static std::optional<std::vector<int>> SplitStringIntoIntArray(std::string_view _strText,
                                                                   char _cSeparator, int _iRequiredCount);
    // Empty groups are skipped, but any other group without exactly two non-empty pieces fails the
    // text. A present result may still be an empty list, as for "|".
    static std::optional<std::vector<IntPair>> SplitStringIntoIntPairArray(std::string_view _strText,
                                                                           char _cOuter, char _cInner);
    // Malformed groups are left out, so the list can be shorter than the text suggests and an
    // index need not match a group's position.
    static std::optional<std::vector<IntTriple>> SplitStringIntoIntTripleArray(std::string_view _strText,
                                                                               char _cOuter, char _cInner);
    // Needs exactly three non-empty pieces: "1,2" and "1,2,3," both give nullopt.
    static std::optional<IntTriple> SplitStringIntoSingleTriple(std::string_view _strText, char _cSeparator);
    // Follows the rules of the pair list, with four numbers to a group.
    static std::optional<std::vector<IntQuadra>> SplitStringIntoIntQuadraArray(std::string_view _strText,
                                                                               char _cOuter, char _cInner);
    // Unlike SplitStringIntoIntArray, accepts empty pieces: "1,,3" gives three numbers. Only an
    // empty text gives nullopt.
    static std::optional<std::vector<int>> SplitStringToIntList(std::string_view _strText, char _cSeparator);

    // The zero vector stands both for a text of zeros and for a wrong number of pieces, so the
    // caller cannot tell the two apart.
    static Vector2Int32 SplitStringToVec2(std::string_view _strText, char _cSeparator);
    static Vector3Int32 SplitStringToVec3(std::string_view _strText, char _cSeparator);
    static Vector4Int32 SplitStringToVec4(std::string_view _strText, char _cSeparator);

    // One piece that is empty, miscounted or all zeros fails the whole list: "1,2|0,0" gives
    // nullopt. A present result therefore holds at least one vector, none of them zero.
    static std::optional<std::vector<Vector2Int32>> SplitStringToVec2List(std::string_view _strText,
                                                                          char _cSeparator1,
                                                                          char _cSeparator2);
    static std::optional<std::vector<Vector3Int32>> SplitStringToVec3List(std::string_view _strText,
                                                                          char _cSeparator1,
                                                                          char _cSeparator2);
    static std::optional<std::vector<Vector4Int32>> SplitStringToVec4List(std::string_view _strText,
                                                                          char _cSeparator1,
                                                                          char _cSeparator2);
    // The Array forms forward to the List forms of the same size, so their failure rules are
    // identical.
    static std::optional<std::vector<Vector2Int32>> SplitStringToVec2Array(std::string_view _strText,
                                                                           char _cSeparator1,
                                                                           char _cSeparator2);
    static std::optional<std::vector<Vector3Int32>> SplitStringToVec3Array(std::string_view _strText,
                                                                           char _cSeparator1,
                                                                           char _cSeparator2);
    static std::optional<std::vector<Vector4Int32>> SplitStringToVec4Array(std::string_view _strText,
                                                                           char _cSeparator1,
                                                                           char _cSeparator2);

    // The first number becomes first and the rest become second, which is empty for a text such as
    // "7". An empty piece anywhere gives nullopt.
    static std::optional<PairIntListInt> SplitStringToPairIntListInt(std::string_view _strText,
                                                                     char _cSeparator);
    // A present result has at least one entry; one bad or empty group gives nullopt for the whole
    // text.
    static std::optional<std::vector<PairIntListInt>> SplitStringToListPairIntListInt(
        std::string_view _strText, char _cSeparator1, char _cSeparator2);

    // Removes every occurrence of each non-empty entry, in list order; no list → the text unchanged.
    static std::string FliterString(std::string_view _strText, const std::vector<std::string>* _kRemovals);
    // Removes every carriage return and line feed.
    static std::string FliterStringDefault(std::string_view _strText);
};

}  // namespace PublicLib
