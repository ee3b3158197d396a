/*
 * Checks number helpers: text, floating-point and type-erased values converted to 32-bit and
 * 64-bit integers, a comparison with tolerances, prime search and small integer vectors. The
 * larger groups are table-driven, with a struct holding one input and its expected result and the
 * parameterised test running once per row. In the conversions unusable input gives the caller's
 * fallback while an absent value gives zero, so the tables use fallbacks that no valid row
 * expects.
 */
#include "core/foundation/util/ConvertHelper.h"
#include "core/foundation/util/MathFunctionHelper.h"
#include "core/foundation/util/PrimeNum.h"
#include "core/foundation/util/VectorInt32.h"
#include "engine/reflect/Fields.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using PublicLib::ConvertHelper;

namespace {

// The two results differ where a number fits 64 bits but not 32. Both columns are 64-bit so that
// they share one type.
struct TextCase {
    std::string text;
    std::int64_t expected32;  // with fallback 5
    std::int64_t expected64;  // with fallback 5
};

class ConvertText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ConvertText, shouldParseDecimalIntegersOrGiveTheFallback) {
    EXPECT_EQ(ConvertHelper::Convert2Int32(GetParam().text, 5), GetParam().expected32);
    EXPECT_EQ(ConvertHelper::Convert2Int64(GetParam().text, 5), GetParam().expected64);
    // Text wrapped in std::any must give the same answer as the plain overload.
    EXPECT_EQ(ConvertHelper::Convert2Int32(std::any(GetParam().text), 5), GetParam().expected32);
}

// Whitespace is dropped around a number but not inside it, and one sign is allowed. The limit rows
// sit on the last value that fits and the first that doesn't: 2147483648 gives 5 in 32 bits but
// itself in 64, and 9223372036854775808 gives 5 in both.
INSTANTIATE_TEST_SUITE_P(Cases, ConvertText,
                         ::testing::ValuesIn(std::vector<TextCase>{
                             {"12", 12, 12},
                             {" -3 ", -3, -3},
                             {"\t+7\n", 7, 7},
                             {"12x", 5, 5},
                             {"", 5, 5},
                             {"  ", 5, 5},
                             {"-", 5, 5},
                             {"1 2", 5, 5},
                             {"--1", 5, 5},
                             {"1.0", 5, 5},
                             {"2147483647", 2147483647, 2147483647},
                             {"-2147483648", -2147483648LL, -2147483648LL},
                             {"2147483648", 5, 2147483648LL},
                             {"-2147483649", 5, -2147483649LL},
                             {"9223372036854775807", 5, std::numeric_limits<std::int64_t>::max()},
                             {"-9223372036854775808", 5, std::numeric_limits<std::int64_t>::min()},
                             {"9223372036854775808", 5, 5},
                             {"99999999999999999999x", 5, 5},
                         }));

TEST(ConvertHelper, shouldGiveZeroNotTheFallbackForAnAbsentText) {
    // The cast selects a text overload for null. A null pointer and an empty std::any count as
    // absent and give 0, whereas blank text gives the fallback.
    EXPECT_EQ(ConvertHelper::Convert2Int32(static_cast<const char*>(nullptr), 5), 0);
    EXPECT_EQ(ConvertHelper::Convert2Int64(static_cast<const char*>(nullptr), 5), 0);
    EXPECT_EQ(ConvertHelper::Convert2Int32(std::any(), 5), 0);
    EXPECT_EQ(ConvertHelper::Convert2Int64(std::any(), 5), 0);
}

struct NumberCase {
    double value;
    std::int32_t expected;  // with fallback -9
};

class ConvertNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ConvertNumber, shouldRoundHalfToEvenAndRejectWhatIsOutOfRange) {
    EXPECT_EQ(ConvertHelper::Convert2Int32(GetParam().value, -9), GetParam().expected);
    EXPECT_EQ(ConvertHelper::Convert2Int32(std::any(GetParam().value), -9), GetParam().expected);
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The limits apply to the rounded
// result, so 2147483647.4 rounds down and fits, 2147483647.5 rounds to 2147483648 and falls back,
// and -2147483648.5 rounds to -2147483648 and still fits.
INSTANTIATE_TEST_SUITE_P(Cases, ConvertNumber,
                         ::testing::ValuesIn(std::vector<NumberCase>{
                             {2.5, 2},
                             {3.5, 4},
                             {-2.5, -2},
                             {2.4, 2},
                             {-2.6, -3},
                             {2147483647.4, 2147483647},
                             {2147483647.5, -9},
                             {-2147483648.5, -2147483648},
                             {-2147483649.0, -9},
                             {std::nan(""), -9},
                             {INFINITY, -9},
                         }));

TEST(ConvertHelper, shouldConvertWholeNumbersExactlyAndOtherValuesToTheFallback) {
    EXPECT_EQ(ConvertHelper::Convert2Int32(42, 5), 42);
    // 2^40 must fall back rather than be cut to its low 32 bits, which are all zero.
    EXPECT_EQ(ConvertHelper::Convert2Int32(std::int64_t{1} << 40, 5), 5);
    EXPECT_EQ(ConvertHelper::Convert2Int64(std::numeric_limits<std::int64_t>::max(), 5),
              std::numeric_limits<std::int64_t>::max());
    // Unsigned values above the signed maximum have to be caught before a cast, since 2^64 - 1
    // would turn into -1.
    EXPECT_EQ(ConvertHelper::Convert2Int64(std::numeric_limits<std::uint64_t>::max(), 5), 5);
    EXPECT_EQ(ConvertHelper::Convert2Int64(std::any(std::uint64_t{1} << 63), 5), 5);
    EXPECT_EQ(ConvertHelper::Convert2Int32(std::any(true), 5), 1);
    EXPECT_EQ(ConvertHelper::Convert2Int32(std::any(2.5f), 5), 2);
    // 2^63 is about 9.22e18, so this double lies just past the 64-bit range.
    EXPECT_EQ(ConvertHelper::Convert2Int64(9.3e18, 5), 5);
    // A held type that is neither number nor text counts as unusable, not absent.
    EXPECT_EQ(ConvertHelper::Convert2Int32(std::any(std::vector<int>{1}), 5), 5);
}

TEST(ConvertHelper, shouldTellBadFormatFromOverflowWhenParsing) {
    // Starts at 1 so that the check for 0 proves a failed parse overwrites the output.
    std::int32_t value = 1;
    EXPECT_EQ(PublicLib::ParseDecimalInt32("x", value), PublicLib::IntParseError::Format);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(PublicLib::ParseDecimalInt32("3000000000", value), PublicLib::IntParseError::Overflow);
    // Bad format outranks overflow, so the parser has to look past the digit where the number
    // became too large.
    EXPECT_EQ(PublicLib::ParseDecimalInt32("3000000000x", value), PublicLib::IntParseError::Format);
    EXPECT_EQ(PublicLib::ParseDecimalInt32(" 12 ", value), PublicLib::IntParseError::None);
    EXPECT_EQ(value, 12);
}

// The relative tolerance scales with the operands, while minimum is an absolute allowance.
struct CompareCase {
    double a, b, relative, minimum;
    bool expected;
};

class CompareNumberValue : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareNumberValue, shouldUseTheLargerOfTheTwoTolerances) {
    const auto& c = GetParam();
    EXPECT_EQ(PublicLib::MathFunctionHelper::CompareNumberValue(c.a, c.b, c.relative, c.minimum), c.expected);
}

// 100 and 101 differ by 1. A relative 0.001 allows only about 0.1, so minimum decides: 0.5 is too
// little and 1 is just enough, which makes the bound inclusive. A relative 0.02 allows about 2 by
// itself. The swapped and negative rows catch a sign left in the difference or the scale.
INSTANTIATE_TEST_SUITE_P(Cases, CompareNumberValue,
                         ::testing::ValuesIn(std::vector<CompareCase>{
                             {100, 101, 0.001, 0.5, false},
                             {100, 101, 0.001, 1, true},
                             {100, 101, 0.02, 0, true},
                             {101, 100, 0.001, 0.5, false},
                             {-100, -101, 0.02, 0, true},
                             {0, 0, 0, 0, true},
                         }));

TEST(PrimeNum, shouldTellPrimesByTrialDivision) {
    // Squares of primes such as 25 and 169 catch a loop that stops one divisor before the square
    // root. The rows near 2^32 catch a divisor squared in 32 bits, since 65537 * 65537 would wrap.
    const std::vector<std::pair<std::uint32_t, bool>> cases{
        {0, false},           {1, false},          {2, true},          {3, true},      {4, false},
        {9, false},           {25, false},         {49, false},        {97, true},     {121, false},
        {169, false},         {7919, true},        {65537, true},      {65535, false}, {4294967291u, true},
        {4294967295u, false}, {4294967279u, true}, {2147483647u, true}};
    for (const auto& [number, prime] : cases) {
        EXPECT_EQ(PublicLib::PrimeNum::IsPrime(number), prime) << number;
    }
}

TEST(PrimeNum, shouldFindTheNextPrimeStrictlyAbove) {
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> cases{
        {0, 2}, {1, 2},  {2, 3},   {3, 5},   {4, 5},   {5, 7},
        {6, 7}, {7, 11}, {13, 17}, {24, 29}, {89, 97}, {4294967279u, 4294967291u}};
    for (const auto& [number, next] : cases) {
        EXPECT_EQ(PublicLib::PrimeNum::NextPrime(number), next) << number;
    }
}

TEST(PrimeNum, shouldAnswerZeroWhenNoLargerPrimeFitsIn32Bits) {
    // 4294967291 is the largest prime below 2^32, so the search has to stop at the top instead of
    // wrapping round to small numbers. Zero isn't prime and can serve as the sign for no result.
    EXPECT_EQ(PublicLib::PrimeNum::NextPrime(4294967291u), 0u);
    EXPECT_EQ(PublicLib::PrimeNum::NextPrime(4294967295u), 0u);
}

// Settled at compile time: a change that alters whether either vector counts as a record breaks
// the build, not a test run.
static_assert(engine::reflect::Record<PublicLib::Vector3Int32>, "saved as a record");
static_assert(!engine::reflect::Record<PublicLib::Vector2Int32>);

TEST(VectorInt32, shouldPrintComponentsWithoutSpaces) {
    EXPECT_EQ(PublicLib::Vector3Int32(1, -2, 3).ToString(), "(1,-2,3)");
    EXPECT_EQ(PublicLib::Vector2Int32(0, 7).ToString(), "(0,7)");
    EXPECT_EQ(PublicLib::Vector4Int32(1, 2, 3, -4).ToString(), "(1,2,3,-4)");
    EXPECT_TRUE(PublicLib::Vector4Int32(0, 0, 0, 0).Equals(PublicLib::Vector4Int32::zero()));
    // Only the last component differs, so an Equals that skipped it would be caught.
    EXPECT_FALSE(PublicLib::Vector2Int32(0, 1).Equals(PublicLib::Vector2Int32::zero()));
}

}  // namespace
