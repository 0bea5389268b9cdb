/*
 * Checks the string routines with gtest tables, each row run in a loop that reports its arguments
 * when it fails. The rows sit at the points where the implementation branches or clamps. These
 * include the edges of each UTF-8 length and of both surrogate ranges, and indexes and counts that
 * are zero, negative, past the end or at the int32 limits. They also cover units just below and
 * above U+0020, and ASCII against non-ASCII letters for case folding.
 */
#include "rtl/strings.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using rtl::String;

// UTF-16 to UTF-8 at each end of every length of sequence, and of both surrogate ranges: a
// pair is one code point, a lone surrogate U+FFFD.
TEST(Strings, Utf8OfEveryLengthAndOfSurrogatesAtTheirEnds) {
    struct Case {
        std::u16string s;
        const char* utf8;
        size_t units; // what CodePointAt takes at the start
        char32_t first;
    };
    // D7FF lies just below the surrogates and encodes normally. A high surrogate before E000, or a
    // low surrogate first, is unpaired and becomes U+FFFD. In DC00 D800, both units are lone.
    const Case cases[] = {
        {u"\u007F", "\x7F", 1, 0x7F},
        {u"\u0080", "\xC2\x80", 1, 0x80},
        {u"\u07FF", "\xDF\xBF", 1, 0x7FF},
        {u"\u0800", "\xE0\xA0\x80", 1, 0x800},
        {u"\uFFFF", "\xEF\xBF\xBF", 1, 0xFFFF},
        {std::u16string{0xD800, 0xDC00}, "\xF0\x90\x80\x80", 2, 0x10000},
        {std::u16string{0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF", 2, 0x10FFFF},
        {std::u16string{0xD800}, "\xEF\xBF\xBD", 1, 0xD800},
        {std::u16string{0xDFFF, u'x'}, "\xEF\xBF\xBDx", 1, 0xDFFF},
        {std::u16string{0xDC00, 0xD800}, "\xEF\xBF\xBD\xEF\xBF\xBD", 1, 0xDC00},
        {std::u16string{0xD7FF, 0xDC00}, "\xED\x9F\xBF\xEF\xBF\xBD", 1, 0xD7FF},
        {std::u16string{0xDBFF, 0xE000}, "\xEF\xBF\xBD\xEE\x80\x80", 1, 0xDBFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(rtl::StringToUtf8(c.s), c.utf8);
        size_t units = 0;
        EXPECT_EQ(rtl::CodePointAt(c.s, 0, units), c.first);
        EXPECT_EQ(units, c.units);
    }
}

TEST(Strings, CopyClampsIndexAndCount) {
    struct Case {
        int32_t index, count;
        const char16_t* expected;
    };
    // {2, INT_MAX} checks that the count is cut without overflow. {INT_MIN, 3} shows that an index
    // below 1 still keeps its count.
    const Case cases[] = {
        {1, 2, u"ab"},       {0, 2, u"ab"},     {-5, 1, u"a"},        {2, 10, u"bc"},
        {3, 1, u"c"},        {4, 1, u""},       {1, 0, u""},          {1, -1, u""},
        {2, INT_MAX, u"bc"}, {INT_MAX, 1, u""}, {INT_MIN, 3, u"abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rtl::Copy(u"abc", c.index, c.count), c.expected)
            << "index " << c.index << " count " << c.count;
    }
    EXPECT_EQ(rtl::Copy(u"", 1, 1), u"");
}

TEST(Strings, PosAndPosExOutOfRange) {
    struct Case {
        const char16_t* sub;
        const char16_t* s;
        int32_t offset, expected;
    };
    // Offset 3 in "aba" equals the length and is still searched, while 4 gives 0. In "xabab" from
    // 3, the match at 2 is skipped and the one at 4 is found.
    const Case cases[] = {
        {u"c", u"abc", 1, 3},    {u"", u"abc", 1, 0},  {u"abcd", u"abc", 1, 0},
        {u"a", u"aba", 2, 3},    {u"a", u"aba", 3, 3}, {u"a", u"aba", 0, 0},
        {u"a", u"aba", -1, 0},   {u"a", u"aba", 4, 0}, {u"a", u"", 1, 0},
        {u"ab", u"xabab", 3, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rtl::PosEx(c.sub, c.s, c.offset), c.expected)
            << rtl::StringToUtf8(c.sub) << " in " << rtl::StringToUtf8(c.s) << " from " << c.offset;
    }
    EXPECT_EQ(rtl::Pos(u"b", u"abab"), 2);
    EXPECT_EQ(rtl::Pos(u"", u""), 0);
}

TEST(Strings, DeleteAndInsertEdges) {
    struct DeleteCase {
        int32_t index, count;
        const char16_t* expected;
    };
    // {0, 1} and {4, 1} change nothing because the index is outside 1..3. {3, INT_MAX} is cut at
    // the end.
    const DeleteCase deletes[] = {{1, 1, u"bc"},      {2, 100, u"a"}, {0, 1, u"abc"},
                                  {4, 1, u"abc"},     {2, 0, u"abc"}, {2, -1, u"abc"},
                                  {3, INT_MAX, u"ab"}};
    for (const DeleteCase& c : deletes) {
        String s = u"abc";
        rtl::Delete(s, c.index, c.count);
        EXPECT_EQ(s, c.expected) << "index " << c.index << " count " << c.count;
    }
    struct InsertCase {
        int32_t index;
        const char16_t* expected;
    };
    // Index 4 is one past the end and appends, as 99 does.
    const InsertCase inserts[] = {{1, u"Xabc"}, {0, u"Xabc"}, {-3, u"Xabc"},
                                  {2, u"aXbc"}, {4, u"abcX"}, {99, u"abcX"}};
    for (const InsertCase& c : inserts) {
        String s = u"abc";
        rtl::Insert(u"X", s, c.index);
        EXPECT_EQ(s, c.expected) << "index " << c.index;
    }
}

TEST(Strings, LengthAndSetLength) {
    String s = u"abc";
    EXPECT_EQ(rtl::Length(s), 3);
    rtl::SetLength(s, 5);
    // The length argument is needed because a literal constructor would stop at the first U+0000.
    EXPECT_EQ(s, String(u"abc\0\0", 5));
    rtl::SetLength(s, 1);
    EXPECT_EQ(s, u"a");
    rtl::SetLength(s, -1);
    EXPECT_EQ(s, u"");
}

TEST(Strings, TrimRemovesBlanksAndControlCharacters) {
    // U+0000 at the start is kept by giving the length 6 explicitly, so Trim must remove it as a
    // unit up to U+0020.
    const String padded = String(u"\0\t\r\n \x1F", 6) + u"a b\x7F" + u" \x01\r";
    EXPECT_EQ(rtl::Trim(padded), u"a b\x7F") << "U+007F is above U+0020 and stays";
    EXPECT_EQ(rtl::TrimLeft(u"\t a \t"), u"a \t");
    EXPECT_EQ(rtl::TrimRight(u"\t a \t"), u"\t a");
    EXPECT_EQ(rtl::Trim(u"\u00A0a\u00A0"), u"\u00A0a\u00A0") << "no-break space is kept";
    EXPECT_EQ(rtl::Trim(u" \r\n "), u"");
}

TEST(Strings, CaseChangesAsciiOnly) {
    // ä and α are not letters to the ASCII-only folding, so they pass through unchanged.
    EXPECT_EQ(rtl::UpperCase(u"abz\u00E4\u03B1AZ1"), u"ABZ\u00E4\u03B1AZ1");
    EXPECT_EQ(rtl::LowerCase(u"ABZ\u00C4\u0391az1"), u"abz\u00C4\u0391az1");
}

TEST(Strings, Comparisons) {
    EXPECT_EQ(rtl::CompareStr(u"abc", u"abc"), 0);
    EXPECT_GT(rtl::CompareStr(u"a", u"B"), 0) << "ordinal: 'a' is above 'B'";
    EXPECT_LT(rtl::CompareStr(u"ab", u"abc"), 0);
    // U+FFFF would be negative if char16_t were compared as signed.
    EXPECT_GT(rtl::CompareStr(u"\uFFFF", u"a"), 0) << "code units compare unsigned";
    EXPECT_EQ(rtl::CompareText(u"HeLLo", u"hello"), 0);
    EXPECT_LT(rtl::CompareText(u"a", u"_"), 0) << "letters fold to upper case, below '_'";
    EXPECT_LT(rtl::CompareText(u"abc", u"ABD"), 0);
    EXPECT_GT(rtl::CompareText(u"abcd", u"ABC"), 0);
    EXPECT_NE(rtl::CompareText(u"\u00E4", u"\u00C4"), 0) << "non-ASCII letters do not fold";
    EXPECT_TRUE(rtl::SameText(u"Word", u"wORD"));
    EXPECT_FALSE(rtl::SameText(u"Word", u"Words"));
}

TEST(Strings, StringReplaceFlags) {
    using rtl::rfIgnoreCase;
    using rtl::rfReplaceAll;
    struct Case {
        const char16_t* s;
        const char16_t* from;
        const char16_t* to;
        rtl::TReplaceFlags flags;
        const char16_t* expected;
    };
    // Without rfIgnoreCase, only the lowercase x matches. "aaa" gives "aa" because the search
    // resumes after each match. "ab" gives "aab" because the inserted text is never searched
    // again. With rfIgnoreCase, Ä and ä both match, and the replacement text is inserted as given.
    const Case cases[] = {
        {u"aXbxcx", u"x", u"-", {}, u"aXb-cx"},
        {u"aXbxcx", u"x", u"-", {rfReplaceAll}, u"aXb-c-"},
        {u"aXbxcx", u"x", u"-", {rfIgnoreCase}, u"a-bxcx"},
        {u"aXbxcx", u"x", u"-", {rfReplaceAll, rfIgnoreCase}, u"a-b-c-"},
        {u"aaa", u"aa", u"a", {rfReplaceAll}, u"aa"},
        {u"ab", u"a", u"aa", {rfReplaceAll}, u"aab"},
        {u"abc", u"", u"x", {rfReplaceAll}, u"abc"},
        {u"abc", u"abc", u"", {}, u""},
        {u"abc", u"d", u"x", {rfReplaceAll}, u"abc"},
        {u"\u00C4pfel \u00E4", u"\u00E4", u"ae", {rfReplaceAll, rfIgnoreCase}, u"aepfel ae"},
        {u"Tag TAG tag", u"tag", u"<t>", {rfReplaceAll, rfIgnoreCase}, u"<t> <t> <t>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rtl::StringReplace(c.s, c.from, c.to, c.flags), c.expected)
            << rtl::StringToUtf8(c.s) << " flags " << int(c.flags.Bits());
    }
}

TEST(Strings, StringOfCharAndQuotedStr) {
    EXPECT_EQ(rtl::StringOfChar(u'x', 3), u"xxx");
    EXPECT_EQ(rtl::StringOfChar(u'x', 0), u"");
    EXPECT_EQ(rtl::StringOfChar(u'x', -2), u"");
    EXPECT_EQ(rtl::QuotedStr(u"it's"), u"'it''s'");
    // Each of the two quotes is doubled, and then the outer pair is added.
    EXPECT_EQ(rtl::QuotedStr(u"''"), u"''''''");
    EXPECT_EQ(rtl::QuotedStr(u""), u"''");
}

} // namespace
