/*
 * Checks how delimited text becomes integers, pairs, triples, quadruples, vectors and nested
 * lists, and how unwanted text is filtered out. Parsers of lists and groups report failure through
 * an empty std::optional, while the single-vector ones answer a zero vector. They differ in
 * strictness: some skip empty pieces, one drops a malformed group, and others reject the whole
 * text. Callers can depend on these differences, so the tests fix them function by function.
 */
#include "core/foundation/util/StringSplitHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using PublicLib::StringSplitHelper;
using PublicLib::Vector2Int32;
using PublicLib::Vector3Int32;
using PublicLib::Vector4Int32;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// requiredCount is the exact number of pieces wanted, and zero or less accepts any number. An
// expected value of nullopt means the whole text is rejected.
struct IntArrayCase {
    std::string text;
    int requiredCount;
    std::optional<std::vector<int>> expected;
};

class SplitStringIntoIntArray : public ::testing::TestWithParam<IntArrayCase> {};

TEST_P(SplitStringIntoIntArray, shouldRejectWrongCountsAndEmptyPiecesButZeroBadNumbers) {
    EXPECT_EQ(StringSplitHelper::SplitStringIntoIntArray(GetParam().text, ',', GetParam().requiredCount),
              GetParam().expected);
}

// An empty piece rejects the text at the front, in the middle or at the end, but a piece that
// isn't a number becomes 0: "1,a,3" gives 1, 0, 3. Spaces and a plus sign are accepted, so " -4
// ,+5" gives -4 and 5.
INSTANTIATE_TEST_SUITE_P(Cases, SplitStringIntoIntArray,
                         ::testing::ValuesIn(std::vector<IntArrayCase>{
                             {"1,2,3", 0, std::vector<int>{1, 2, 3}},
                             {"1,2,3", 3, std::vector<int>{1, 2, 3}},
                             {"1,2,3", -1, std::vector<int>{1, 2, 3}},
                             {"1,2,3", 2, std::nullopt},
                             {"1,,3", 0, std::nullopt},
                             {",1", 0, std::nullopt},
                             {"1,", 0, std::nullopt},
                             {"1,a,3", 0, std::vector<int>{1, 0, 3}},
                             {" -4 ,+5", 2, std::vector<int>{-4, 5}},
                             {"", 0, std::nullopt},
                         }));

TEST(StringSplitHelper, shouldSkipEmptyPairPiecesButRejectABadPair) {
    // Splitting on | gives "1,2", an empty piece, "3,4" and another empty piece; the empty ones
    // are passed over and two pairs remain.
    auto pairs = StringSplitHelper::SplitStringIntoIntPairArray("1,2||3,4|", '|', ',');
    ASSERT_TRUE(pairs.has_value());
    ASSERT_EQ(pairs->size(), 2u);
    EXPECT_EQ((*pairs)[0].first, 1);
    EXPECT_EQ((*pairs)[0].second, 2);
    EXPECT_EQ((*pairs)[1].first, 3);
    EXPECT_EQ((*pairs)[1].second, 4);

    // A piece with a single number is malformed rather than empty, and it fails the whole text.
    EXPECT_FALSE(StringSplitHelper::SplitStringIntoIntPairArray("1,2|3", '|', ',').has_value());
    EXPECT_FALSE(StringSplitHelper::SplitStringIntoIntPairArray("", '|', ',').has_value());
}

TEST(StringSplitHelper, shouldDropABadTripleAndKeepTheRest) {
    // The malformed "4,5" is dropped and parsing carries on, so an index in the result need not
    // match the position in the text: "6,7,8" is the third piece but lands at index 1.
    auto triples = StringSplitHelper::SplitStringIntoIntTripleArray("1,2,3|4,5|6,7,8", '|', ',');
    ASSERT_TRUE(triples.has_value());
    ASSERT_EQ(triples->size(), 2u);
    EXPECT_EQ((*triples)[0].third, 3);
    EXPECT_EQ((*triples)[1].first, 6);
    EXPECT_EQ((*triples)[1].second, 7);
    EXPECT_EQ((*triples)[1].third, 8);

    EXPECT_FALSE(StringSplitHelper::SplitStringIntoSingleTriple("1,2", ',').has_value());
    EXPECT_FALSE(StringSplitHelper::SplitStringIntoSingleTriple("1,2,3,4", ',').has_value());
}

TEST(StringSplitHelper, shouldRejectTheWholeTextForOneBadQuadruple) {
    // The trailing | leaves an empty piece, which is skipped as for pairs. A short group such as
    // "5,6,7" below fails everything.
    auto quadras = StringSplitHelper::SplitStringIntoIntQuadraArray("1,2,3,4|5,6,7,8|", '|', ',');
    ASSERT_TRUE(quadras.has_value());
    ASSERT_EQ(quadras->size(), 2u);
    EXPECT_EQ((*quadras)[1].forth, 8);

    EXPECT_FALSE(StringSplitHelper::SplitStringIntoIntQuadraArray("1,2,3,4|5,6,7", '|', ',').has_value());
}

TEST(StringSplitHelper, shouldTurnEveryPieceIntoANumberForTheIntList) {
    // More lenient than SplitStringIntoIntArray: the empty piece and the x each become 0, so the
    // list has one number for each of the three pieces.
    EXPECT_THAT(StringSplitHelper::SplitStringToIntList("5,,x", ',').value(), ElementsAre(5, 0, 0));
    EXPECT_FALSE(StringSplitHelper::SplitStringToIntList("", ',').has_value());
}

TEST(StringSplitHelper, shouldGiveTheZeroVectorForAWrongCount) {
    EXPECT_EQ(StringSplitHelper::SplitStringToVec2("3,4", ','), Vector2Int32(3, 4));
    // A wrong count has no signal of its own here: text made of real zeros gives an equal vector.
    EXPECT_EQ(StringSplitHelper::SplitStringToVec2("3,4,5", ','), Vector2Int32::zero());
    EXPECT_EQ(StringSplitHelper::SplitStringToVec3("1,-2,3", ','), Vector3Int32(1, -2, 3));
    EXPECT_EQ(StringSplitHelper::SplitStringToVec3("", ','), Vector3Int32::zero());
    EXPECT_EQ(StringSplitHelper::SplitStringToVec4("1,2,3,4", ','), Vector4Int32(1, 2, 3, 4));
    EXPECT_EQ(StringSplitHelper::SplitStringToVec4("1,2,3", ','), Vector4Int32::zero());
}

TEST(StringSplitHelper, shouldFailAVectorListOnAPieceOfZeros) {
    // The zero vector doubles as the failure mark inside a list, so the well-formed "0,0" fails
    // the text just as the lone "3" does.
    EXPECT_FALSE(StringSplitHelper::SplitStringToVec2List("1,2;0,0", ';', ',').has_value());
    EXPECT_FALSE(StringSplitHelper::SplitStringToVec2List("1,2;3", ';', ',').has_value());
    EXPECT_THAT(StringSplitHelper::SplitStringToVec2List("1,2;3,4", ';', ',').value(),
                ElementsAre(Vector2Int32(1, 2), Vector2Int32(3, 4)));
    // One non-zero component is enough to pass, as (0,0,1) isn't the zero vector.
    EXPECT_THAT(StringSplitHelper::SplitStringToVec3Array("1,2,3;0,0,1", ';', ',').value(),
                ElementsAre(Vector3Int32(1, 2, 3), Vector3Int32(0, 0, 1)));
    EXPECT_FALSE(StringSplitHelper::SplitStringToVec4Array("", ';', ',').has_value());
    EXPECT_THAT(StringSplitHelper::SplitStringToVec4List("1,2,3,4", ';', ',').value(),
                ElementsAre(Vector4Int32(1, 2, 3, 4)));
}

TEST(StringSplitHelper, shouldTakeTheFirstNumberAndTheRestAsAList) {
    // Having nothing after the first number is valid and gives an empty list.
    auto single = StringSplitHelper::SplitStringToPairIntListInt("7", '|').value();
    EXPECT_EQ(single.first, 7);
    EXPECT_THAT(single.second, IsEmpty());

    auto several = StringSplitHelper::SplitStringToPairIntListInt("7|8|9", '|').value();
    EXPECT_EQ(several.first, 7);
    EXPECT_THAT(several.second, ElementsAre(8, 9));

    // The empty piece in the middle fails the parse; it is neither skipped nor read as 0.
    EXPECT_FALSE(StringSplitHelper::SplitStringToPairIntListInt("7||9", '|').has_value());
    EXPECT_FALSE(StringSplitHelper::SplitStringToPairIntListInt("", '|').has_value());
}

TEST(StringSplitHelper, shouldFailTheListOfPairsOnAnEmptyOrBadPiece) {
    // The outer ; separates the pairs and the inner , splits each one: "1,2" gives 1 with the list
    // [2], and "3" gives 3 with an empty list.
    auto pairs = StringSplitHelper::SplitStringToListPairIntListInt("1,2;3", ';', ',').value();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_THAT(pairs[0].second, ElementsAre(2));
    EXPECT_EQ(pairs[1].first, 3);

    // A trailing outer delimiter is fatal here, unlike in SplitStringIntoIntPairArray, which skips
    // the empty piece it leaves.
    EXPECT_FALSE(StringSplitHelper::SplitStringToListPairIntListInt("1,2;", ';', ',').has_value());
    EXPECT_FALSE(StringSplitHelper::SplitStringToListPairIntListInt("1,,2;3", ';', ',').has_value());
    EXPECT_FALSE(StringSplitHelper::SplitStringToListPairIntListInt("", ';', ',').has_value());
}

// A nullopt in removals stands for a null list pointer, which must leave the text unchanged.
struct FilterCase {
    std::string text;
    std::optional<std::vector<std::string>> removals;
    std::string expected;
};

class FliterString : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FliterString, shouldRemoveEveryOccurrenceInListOrder) {
    const auto& c = GetParam();
    // The pointer refers to the vector inside the stored parameter, which outlives the call.
    EXPECT_EQ(StringSplitHelper::FliterString(c.text, c.removals ? &*c.removals : nullptr), c.expected);
}

// Matches are removed without overlap: "banana" loses both copies of "an" and leaves "ba", while
// "aaa" loses one "aa" and leaves "a". Letter case counts, so the A in "xAyaz" stays. The order of
// the list matters: "abxbc" without x is "abbc", and only then is there a "bb" to remove, leaving
// "ac".
INSTANTIATE_TEST_SUITE_P(Cases, FliterString,
                         ::testing::ValuesIn(std::vector<FilterCase>{
                             {"", std::vector<std::string>{"a"}, ""},
                             {"abc", std::nullopt, "abc"},
                             {"banana", std::vector<std::string>{"an"}, "ba"},
                             {"aaa", std::vector<std::string>{"aa"}, "a"},
                             {"a-b_c", std::vector<std::string>{"", "-", "_"}, "abc"},
                             {"xAyaz", std::vector<std::string>{"a"}, "xAyz"},
                             // An earlier removal can join text into a later match.
                             {"abxbc", std::vector<std::string>{"x", "bb"}, "ac"},
                         }));

TEST(StringSplitHelper, shouldStripWindowsUnixAndLoneCarriageReturnLineBreaks) {
    // The text ends with the reversed pair \n\r, which must vanish as well, although it isn't a
    // Windows line break.
    EXPECT_EQ(StringSplitHelper::FliterStringDefault("a\r\nb\nc\rd\n\r"), "abcd");
    EXPECT_EQ(StringSplitHelper::FliterStringDefault(""), "");
}

TEST(StringSplitHelper, shouldKeepEmptyPiecesAtBothEnds) {
    // Four commas give five pieces. Neighbouring delimiters aren't merged and the ends aren't
    // trimmed, so joining the pieces with commas would restore the text.
    EXPECT_THAT(StringSplitHelper::SplitKeepingEmpty(",a,,b,", ','), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(StringSplitHelper::SplitKeepingEmpty("", ','), ElementsAre(""));
}

}  // namespace
