/*
 * Checks how text with markup is cut to its first letters: known tags do not count, stay whole,
 * and are closed again when the cut falls inside them. A table drives the cutting, a second test
 * the letter count, and the last one runs a text tween that hands growing prefixes to a setter.
 */
#include "TweenFixture.h"

#include "engine/tween/RichTextPrefix.h"

namespace engine::tween_test {
namespace {

// One row of the table; letters counts visible letters and may be larger than the text has.
struct PrefixCase {
    std::string text;
    int letters;
    std::string expected;
};

class RichTextPrefixCut : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(RichTextPrefixCut, shouldKeepTagsWholeAndCloseTheOpenOnes) {
    EXPECT_EQ(RichTextPrefix::Prefix(GetParam().text, GetParam().letters), GetParam().expected);
}

// In the rows that nest a colour in a size, one letter leaves both tags open, and they are closed
// innermost first. Three letters pass the colour's own closing tag, so only </size> is added.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextPrefixCut,
    ::testing::ValuesIn(std::vector<PrefixCase>{
        {"hello", 0, ""},
        {"hello", 3, "hel"},
        {"hello", 9, "hello"},
        {"<b>bold</b> text", 2, "<b>bo</b>"},
        {"<b>bold</b> text", 4, "<b>bold</b>"},
        {"<b>bold</b> text", 5, "<b>bold</b> "},
        {"<color=#ff0000>red</color>", 1, "<color=#ff0000>r</color>"},
        {"<size=20><color=#00ff00>ab</color>cd</size>", 1, "<size=20><color=#00ff00>a</color></size>"},
        {"<size=20><color=#00ff00>ab</color>cd</size>", 3, "<size=20><color=#00ff00>ab</color>c</size>"},
        {"<b>x</b>", 0, ""},
        {"a<x>b", 2, "a<"},  // not a tag the labels know: plain letters
        {"1 < 2 <b>3</b>", 3, "1 <"},
        {"你好<b>世界</b>", 3, "你好<b>世</b>"},  // letters, not bytes
        {"ab</b>cd", 3, "ab</b>c"},               // a stray closer is kept as written
        {"<b>unclosed", 2, "<b>un</b>"},
        {"<b>unclosed", 20, "<b>unclosed"},  // the whole text comes back as it stands
    }));

TEST(RichTextPrefixLength, shouldCountLettersNotTagsOrBytes) {
    EXPECT_EQ(RichTextPrefix::VisibleLength(""), 0);
    EXPECT_EQ(RichTextPrefix::VisibleLength("<color=#ff0000>red</color>"), 3);
    // x is not a known tag, so its angle brackets count as letters: five in all.
    EXPECT_EQ(RichTextPrefix::VisibleLength("a<x>b"), 5);
    EXPECT_EQ(RichTextPrefix::VisibleLength("你好<size=30>世界</size>"), 4);
}

TEST_F(TweenFixture, shouldTypeTextLetterByLetter) {
    std::vector<std::string> shown;
    Tweens::Text(
        mover, [&shown](const std::string& s) { shown.push_back(s); }, "<b>ab</b>c", 0.3f);
    // Three visible letters over 0.3 s make one letter per tick of 0.1 s. The tags add no steps of
    // their own, and the fourth tick shows nothing more because the tween has ended.
    Step(4);
    EXPECT_EQ(shown, (std::vector<std::string>{"<b>a</b>", "<b>ab</b>", "<b>ab</b>c"}));
}

}  // namespace
}  // namespace engine::tween_test
