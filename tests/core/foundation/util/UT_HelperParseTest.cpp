// Guarded parsing of numbers, pairs and lists, and the generic string-to-list helpers.
#include "core/foundation/util/ConvertHelper.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using PublicLib::Vector2Int32;

// ok and logged are separate because empty text fails without a log, while other bad text fails
// with one.
struct IntCase {
    std::string text;
    bool ok;
    int value;
    bool logged;
};
class SafeParseString2Int : public ::testing::TestWithParam<IntCase> {};
TEST_P(SafeParseString2Int, shouldParseADecimalIntOrLogTheFailureAndGiveZero) {
    engine::LogCapture capture(false);
    // Starts away from zero so that a zero after a failed parse proves the function wrote it.
    int value = 99;
    EXPECT_EQ(UT_Helper::SafeParseString2Int(GetParam().text, value), GetParam().ok);
    EXPECT_EQ(value, GetParam().value);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), GetParam().logged ? 1u : 0u);
}
// Blanks around the number are allowed, blanks within it are not, and text of blanks alone is
// logged, unlike empty text. 2147483648 is one past the largest int, so it must fail instead of
// wrapping round.
INSTANTIATE_TEST_SUITE_P(Cases, SafeParseString2Int,
                         ::testing::ValuesIn(std::vector<IntCase>{
                             {"42", true, 42, false},
                             {" -7 ", true, -7, false},
                             {"+3", true, 3, false},
                             {"2147483647", true, 2147483647, false},
                             {"-2147483648", true, std::numeric_limits<int>::min(), false},
                             {"", false, 0, false},
                             {"2147483648", false, 0, true},
                             {"x", false, 0, true},
                             {"1.5", false, 0, true},
                             {"  ", false, 0, true},
                             {"1 2", false, 0, true},
                         }));

TEST(SafeParseString2IntMessages, shouldLogThePlatformsMessageForEachKindOfFailure) {
    engine::LogCapture capture(false);
    int value = 0;
    UT_Helper::SafeParseString2Int("abc", value);
    // All digits, yet far above the int range, so this takes the range message and not the format
    // one.
    UT_Helper::SafeParseString2Int("99999999999", value);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Input string was not in a correct format."));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "too large or too small for an Int32"));
}

struct FloatCase {
    std::string text;
    bool ok;
    float value;
    bool logged;
};
class SafeParseString2Float : public ::testing::TestWithParam<FloatCase> {};
TEST_P(SafeParseString2Float, shouldParseDecimalNotationOrLogTheFailureAndGiveZero) {
    engine::LogCapture capture(false);
    float value = 99;
    EXPECT_EQ(UT_Helper::SafeParseString2Float(GetParam().text, value), GetParam().ok);
    // This comparison treats 0 and -0 as equal, so a tiny negative number may come back as either.
    EXPECT_FLOAT_EQ(value, GetParam().value);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), GetParam().logged ? 1u : 0u);
}
// Too small rounds to zero and succeeds, too large fails: 1e39 is beyond the float maximum of
// about 3.4e38. The long rows show that digits and exponent must be weighed together. A 1 after
// the point and 400 zeros is 1e-401; with e10 it is still zero, but with e500 it is 1e99, which is
// too large. Leading zeros before the point add no size. inf, nan and hex are refused although the
// C library's strtof reads them.
INSTANTIATE_TEST_SUITE_P(Cases, SafeParseString2Float,
                         ::testing::ValuesIn(std::vector<FloatCase>{
                             {"1.5", true, 1.5f, false},
                             {" -0.25 ", true, -0.25f, false},
                             {"+2", true, 2.0f, false},
                             {".5", true, 0.5f, false},
                             {"3.", true, 3.0f, false},
                             {"1e3", true, 1000.0f, false},
                             {"2.5E-1", true, 0.25f, false},
                             {"1e-60", true, 0.0f, false},
                             {"", false, 0, false},
                             {"1e39", false, 0, true},
                             {"-1e400", false, 0, true},
                             {"1,5", false, 0, true},
                             {"abc", false, 0, true},
                             {"inf", false, 0, true},
                             {"nan", false, 0, true},
                             {"0x10", false, 0, true},
                             {"1e", false, 0, true},
                             {".", false, 0, true},
                             {"+-1", false, 0, true},
                             {"0." + std::string(400, '0') + "1", true, 0.0f, false},
                             {"-0." + std::string(400, '0') + "1e10", true, 0.0f, false},
                             {"0." + std::string(400, '0') + "1e500", false, 0, true},
                             {"1" + std::string(400, '0'), false, 0, true},
                             {std::string(400, '0') + "1e-400", true, 0.0f, false},
                         }));

struct PairCase {
    std::string text;
    bool ok;
    Vector2Int32 value;
    std::size_t errors;
};
class SafeParseString2Vector2Int : public ::testing::TestWithParam<PairCase> {};
TEST_P(SafeParseString2Vector2Int, shouldReadTheFirstTwoPiecesOrGiveZeroZero) {
    engine::LogCapture capture(false);
    Vector2Int32 value{9, 9};
    EXPECT_EQ(UT_Helper::SafeParseString2Vector2Int(GetParam().text, value, ','), GetParam().ok);
    EXPECT_EQ(value, GetParam().value);
    // Counted before the float form runs, because that call may log into the same capture.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), GetParam().errors);

    // The float form follows the same rule.
    engine::Vec2 f{9, 9};
    EXPECT_EQ(UT_Helper::SafeParseString2Vector2(GetParam().text, f, ','), GetParam().ok);
    EXPECT_EQ(f,
              (engine::Vec2{static_cast<float>(GetParam().value.x), static_cast<float>(GetParam().value.y)}));
}
// Both pieces must parse or neither is kept: 3,x gives 0,0 and not 3,0, with a single error. A
// missing second piece fails without a log. Pieces after the second do not count, so 3,4,x
// succeeds and logs nothing.
INSTANTIATE_TEST_SUITE_P(Cases, SafeParseString2Vector2Int,
                         ::testing::ValuesIn(std::vector<PairCase>{
                             {"3,4", true, {3, 4}, 0},
                             {"3", false, {0, 0}, 0},
                             {"3,x", false, {0, 0}, 1},
                             {"x,4", false, {0, 0}, 1},
                             {"3,4,5", true, {3, 4}, 0},
                             {"3,4,x", true, {3, 4}, 0},
                             {"", false, {0, 0}, 0},
                             {"3,", false, {0, 0}, 0},  // an empty piece is empty text: no log
                             {" -1 , 2 ", true, {-1, 2}, 0},
                         }));

TEST(SafeParseString2Vector2, shouldKeepFractions) {
    engine::Vec2 v;
    EXPECT_TRUE(UT_Helper::SafeParseString2Vector2("0.5|-1.25", v, '|'));
    EXPECT_EQ(v, (engine::Vec2{0.5f, -1.25f}));
}

TEST(SafeParseString2Vector2IntArray, shouldAppendGoodPairsAndStopAtTheFirstBadPiece) {
    std::vector<Vector2Int32> list{{7, 7}};
    // The closing separator leaves an empty third piece, so the result is false although two pairs
    // were added after {7, 7}. A caller must not read false as an untouched list.
    EXPECT_FALSE(UT_Helper::SafeParseString2Vector2IntArray("1,2|3,4|", &list, '|', ','));
    EXPECT_EQ(list, (std::vector<Vector2Int32>{{7, 7}, {1, 2}, {3, 4}}));

    list.clear();
    EXPECT_TRUE(UT_Helper::SafeParseString2Vector2IntArray("1,2|3,4", &list, '|', ','));
    EXPECT_EQ(list, (std::vector<Vector2Int32>{{1, 2}, {3, 4}}));

    list.clear();
    // 1 has no second number, so work stops there and the good pair 3,4 behind it is not added.
    EXPECT_FALSE(UT_Helper::SafeParseString2Vector2IntArray("1|3,4", &list, '|', ','));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(UT_Helper::SafeParseString2Vector2IntArray("", &list, '|', ','));
    EXPECT_FALSE(UT_Helper::SafeParseString2Vector2IntArray("1,2", nullptr, '|', ','));
}

// Makes a null argument visible: null yields a marker text, while empty text stays empty, so the
// tests below can tell the two apart.
const UT_Helper::ConvertStr2DstT<std::string> kEcho = [](const char* s) {
    return s ? std::string(s) : std::string("<absent>");
};

TEST(SplitStringIntoList_T, shouldConvertEveryPieceIntoTheClearedList) {
    // The old entry must be gone afterwards, since this helper replaces the contents where the
    // pair-list parser above appends.
    std::vector<std::string> list{"old"};
    EXPECT_EQ(UT_Helper::SplitStringIntoList_T<std::string>(&list, "a,b,c", ',', kEcho), 3);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c"}));

    const UT_Helper::ConvertStr2DstT<int> toInt = [](const char* s) {
        return PublicLib::ConvertHelper::Convert2Int32(s, -1);
    };
    std::vector<int> ints;
    // The x falls back to -1 but still counts, so 3 is the number of pieces converted and not of
    // valid numbers.
    EXPECT_EQ(UT_Helper::SplitStringIntoList_T<int>(&ints, "1;x;3", ';', toInt), 3);
    EXPECT_EQ(ints, (std::vector<int>{1, -1, 3}));
}

TEST(SplitStringIntoList_T, shouldStopAtAnEmptyPieceKeepingWhatWasConverted) {
    engine::LogCapture capture(false);
    std::vector<std::string> list;
    // The return value is 0 although a stays in the list, so after an empty piece it does not give
    // the list's size. b is never added.
    EXPECT_EQ(UT_Helper::SplitStringIntoList_T<std::string>(&list, "a,,b", ',', kEcho), 0);
    EXPECT_EQ(list, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "_strArray中有空字符窜！"));
}

TEST(SplitStringIntoList_T, shouldLogAnAbsentListOrEmptyText) {
    engine::LogCapture capture(false);
    EXPECT_EQ(UT_Helper::SplitStringIntoList_T<std::string>(nullptr, "a", ',', kEcho), 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "嗨，你传入的_listIn为空！"));
    std::vector<std::string> list{"old"};
    // The list is cleared even when there is no text to split, so its old entry does not survive
    // the failed call.
    EXPECT_EQ(UT_Helper::SplitStringIntoList_T<std::string>(&list, "", ',', kEcho), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "嗨，你传入的_strIn为空！"));
}

struct TopCase {
    std::string text;
    std::string expected;
    std::string error;  // empty: none logged
};
class GetStringTop_T : public ::testing::TestWithParam<TopCase> {};
TEST_P(GetStringTop_T, shouldConvertTheFirstPieceOrAnAbsentString) {
    engine::LogCapture capture(false);
    EXPECT_EQ(UT_Helper::GetStringTop_T<std::string>(GetParam().text, ',', kEcho), GetParam().expected);
    if (GetParam().error.empty()) {
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    } else {
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, GetParam().error));
    }
}
// An empty first piece reaches the converter as null, not as empty text, and so gives the same
// marker as empty input. The two cases differ in the logged message. Text without a separator is
// its own first piece.
INSTANTIATE_TEST_SUITE_P(Cases, GetStringTop_T,
                         ::testing::ValuesIn(std::vector<TopCase>{
                             {"a,b", "a", ""},
                             {"solo", "solo", ""},
                             {"", "<absent>", "嗨，你传入的_strIn为空！"},
                             {",b", "<absent>", "_strIn拆分过程中出错！"},
                         }));

TEST(PushTypeIntoString, shouldUseTheConverterOrGiveEmptyText) {
    // The sum starts with a string, so the separator is appended as a character; added to a bare
    // int it would count as a number.
    const UT_Helper::ConvertT2Str<Vector2Int32> join = [](const Vector2Int32& v, char sep) {
        return std::to_string(v.x) + sep + std::to_string(v.y);
    };
    EXPECT_EQ(UT_Helper::PushTypeIntoString<Vector2Int32>({3, 4}, '|', join), "3|4");
    // Without a converter the helper returns empty text and does not try to call it.
    EXPECT_EQ(UT_Helper::PushTypeIntoString<Vector2Int32>({3, 4}, '|', nullptr), "");
}

TEST(IfExistNullInContainer, shouldCountAnAbsentContainerOrElementAsNull) {
    // A typed null pointer, so that the template can work out the element type.
    const std::vector<std::shared_ptr<int>>* absent = nullptr;
    const std::vector<std::shared_ptr<int>> empty;
    const std::vector<std::shared_ptr<int>> full{std::make_shared<int>(1), std::make_shared<int>(2)};
    const std::vector<std::shared_ptr<int>> holed{std::make_shared<int>(1), nullptr};
    // Zeros of a plain value type: equal to 0, yet not null, so the helper must not report them.
    const std::vector<int> values{0, 0};
    EXPECT_TRUE(UT_Helper::IfExistNullInArrayContainer(absent));
    EXPECT_FALSE(UT_Helper::IfExistNullInArrayContainer(&empty));
    EXPECT_FALSE(UT_Helper::IfExistNullInArrayContainer(&full));
    EXPECT_TRUE(UT_Helper::IfExistNullInArrayContainer(&holed));
    EXPECT_TRUE(UT_Helper::IfExistNullInListContainer(absent));
    EXPECT_FALSE(UT_Helper::IfExistNullInListContainer(&empty));
    EXPECT_TRUE(UT_Helper::IfExistNullInListContainer(&holed));
    EXPECT_FALSE(UT_Helper::IfExistNullInListContainer(&values));
}

}  // namespace
