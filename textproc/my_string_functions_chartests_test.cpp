/*
 * Table-driven googletest cases for the position and character tests, reached through the combined
 * header. Each row holds an input, a start position or flag, and the expected answer. The loops
 * stream the input or position into the failure message, so a failing row can be told apart.
 * Positions in the expectations are 1-based, like those the routines return.
 */
#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

#include "foundation/GeneralRuntime1Const.h"

namespace {

namespace msf = my_string_functions;
using rtl::String;

TEST(FirstCharPosAboveSpace, SkipsBlanksAndControls) {
    // The tab, CR and LF are skipped as well as the blank, so "a" is found at position 5. A text
    // holding only characters up to U+0020 gives -1.
    EXPECT_EQ(msf::FirstCharPosAboveSpace(u" \t\r\nab"), 5);
    EXPECT_EQ(msf::FirstCharPosAboveSpace(u"a"), 1);
    EXPECT_EQ(msf::FirstCharPosAboveSpace(u"  \x01"), -1);
    EXPECT_EQ(msf::FirstCharPosAboveSpace(u""), -1);
}

TEST(NextOrLastNonSpaceCharPos, SearchesEitherWayUpToTheEnds) {
    // Positions: 1 "a", 2 blank, 3 NBSP, 4 blank, 5 "b", 6 tab, 7 blank, 8 "c".
    const String s = u"a \u00A0 b\t c";
    const struct {
        int32_t pos;
        bool backwards;
        int32_t found;
        char16_t c;
    } cases[] = {
        {1, false, 5, u'b'}, // NBSP is white space
        {5, false, 8, u'c'}, // the last character is found
        {8, false, -1, 0},   {0, false, 1, u'a'}, {-5, false, 1, u'a'}, {8, true, 5, u'b'},
        {5, true, 1, u'a'},  {1, true, -1, 0},    {100, true, 8, u'c'}, // from past the end, the
                                                                        // last character
    };
    // Each row checks both the position and the character at it; a -1 position must give the zero
    // character.
    for (const auto& c : cases) {
        EXPECT_EQ(msf::NextOrLastNonSpaceCharPos(c.pos, s, c.backwards), c.found) << c.pos;
        EXPECT_EQ(msf::NextOrLastNonSpaceChar(c.pos, s, c.backwards), c.c) << c.pos;
    }
    // An empty text has no position to find.
    EXPECT_EQ(msf::NextOrLastNonSpaceCharPos(1, u"", false), -1);
}

TEST(NextValidCharIsPunctuation, DecidedByTheFirstCharacterThatIsNotSpace) {
    const struct {
        String s;
        int32_t pos;
        bool punct;
    } cases[] = {
        {u"a , b", 2, true}, {u"a , b", 4, false}, {u" \t\x01!", 1, true}, {u"  x!", 1, false},
        {u" 3.", 1, false},  {u" +", 1, false},    {u"  ", 1, false},      {u"", 1, false},
        {u"!", 0, true},     {u"a!", 3, false},
    };
    // In "a , b", starting from 2 skips the blank and reaches the comma, while starting from 4
    // meets "b". " +" gives false because a symbol is neither stepped over nor punctuation. Pos 0
    // starts at the first character, and pos 3 in "a!" is past the end.
    for (const auto& c : cases) {
        EXPECT_EQ(msf::NextValidCharIsPunctuation(c.pos, c.s), c.punct)
            << rtl::StringToUtf8(c.s) << " " << c.pos;
    }
}

TEST(LastCharIsNotPunctuation, WalksBackToALetterNumberCurrencyOrPunctuation) {
    const struct {
        String s;
        bool result;
    } cases[] = {
        {u"end", true},
        {u"end.", false},
        {u"end. \u00A0", false},
        {u"costs $", true},
        {u"x 5", true},
        {u"(a)", false},
        {u"a +", true},           // the symbol is stepped over
        {u"\u4E2D\u6587", false}, // other letters decide nothing
        {u"word\u02B0", true},    // nor does a modifier letter
        {u"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(msf::LastCharIsNotPunctuation(c.s), c.result) << rtl::StringToUtf8(c.s);
    }
}

TEST(FirstCharIsLowerCase, TheFirstDecidingCharacter) {
    const struct {
        String s;
        char16_t c;
    } cases[] = {
        {u"  (abc", u'a'}, {u"Abc", 0},        {u"1abc", 0},
        {u"\u20ACabc", 0}, {u"\u4E2Dx", u'x'}, {u"\u01C5x", 0}, // title-case letter
        {u"...", 0},       {u"", 0},
    };
    // The CJK letter is stepped over, so "x" is returned. The title-case letter U+01C5, a digit or
    // the euro sign stops the walk with zero.
    for (const auto& c : cases) {
        EXPECT_EQ(msf::FirstCharIsLowerCase(c.s), c.c) << rtl::StringToUtf8(c.s);
    }
}

TEST(ContainsAlphanumCharacter, LettersOfAnyScriptAndDigits) {
    EXPECT_TRUE(msf::ContainsAlphanumCharacter(u"-- 7 --"));
    EXPECT_TRUE(msf::ContainsAlphanumCharacter(u"\u0416"));
    EXPECT_FALSE(msf::ContainsAlphanumCharacter(u" ,.;+"));
    EXPECT_FALSE(msf::ContainsAlphanumCharacter(u""));
}

TEST(FirstCharInBufferNotInQuotes, StepsOverQuotedStretches) {
    const struct {
        const char* text;
        char c;
        int offset; // -1: none
    } cases[] = {
        {"a,b", ',', 1},           {"\"a,b\",c", ',', 5},
        {"'a,\"b',c", ',', 6},     // a double quote inside single quotes is text
        {"\"a\\\",b\",c", ',', 7}, // an escaped quote does not close
        {"\"a,b", ',', -1},        // the quote is never closed
        {"abc", ',', -1},          {"", ',', -1},
    };
    // Offsets count bytes from the start of the text. In "\"a,b\",c" the first comma is inside
    // quotes, so the comma at offset 5 is found.
    for (const auto& c : cases) {
        const char* found = msf::FirstCharInBufferNotInQuotes(c.text, c.c);
        if (c.offset < 0) {
            EXPECT_EQ(found, nullptr) << c.text;
        } else {
            EXPECT_EQ(found, c.text + c.offset) << c.text;
        }
    }
    EXPECT_EQ(msf::FirstCharInBufferNotInQuotes(nullptr, ','), nullptr);
}

TEST(StrPosNearer, TheEarlierOfTwoFirstOccurrences) {
    const char16_t* w = u"abcabc";
    // "b" at offset 1 comes before "c" at offset 2. When one string is absent the other's position
    // is returned, and an empty or null string never matches.
    EXPECT_EQ(msf::StrPosNearerW(w, u"c", u"b"), w + 1);
    EXPECT_EQ(msf::StrPosNearerW(w, u"ca", u"x"), w + 2);
    EXPECT_EQ(msf::StrPosNearerW(w, u"x", u"bc"), w + 1);
    EXPECT_EQ(msf::StrPosNearerW(w, u"x", u"y"), nullptr);
    EXPECT_EQ(msf::StrPosNearerW(w, u"", nullptr), nullptr);
    EXPECT_EQ(msf::StrPosNearerW(nullptr, u"a", u"b"), nullptr);
    const char* a = "key=value;x";
    // "=" at offset 3 comes before ";" at offset 9.
    EXPECT_EQ(msf::StrPosNearerA(a, ";", "="), a + 3);
    EXPECT_EQ(msf::StrPosNearerA(a, ";", nullptr), a + 9);
    EXPECT_EQ(msf::StrPosNearerA(a, "#", "!"), nullptr);
}

TEST(FirstXCharactersOfString, CutsWithOrWithoutAnEllipsis) {
    EXPECT_EQ(msf::FirstXCharactersOfString(u"abcdef", 3, true), u"abc\u2026");
    EXPECT_EQ(msf::FirstXCharactersOfString(u"abcdef", 3, false), u"abc");
    EXPECT_EQ(msf::FirstXCharactersOfString(u"abc", 3, true), u"abc");
    // A negative count keeps no characters.
    EXPECT_EQ(msf::FirstXCharactersOfString(u"abc", -1, false), u"");
}

TEST(YesorNo, TheMessageTexts) {
    EXPECT_EQ(msf::YesorNo(true), GeneralRuntime1Const::_QXYes());
    EXPECT_EQ(msf::YesorNo(false), GeneralRuntime1Const::_QXNo());
    // This line also ties the test to the English message text.
    EXPECT_EQ(msf::YesorNo(true), u"Yes");
}

} // namespace
