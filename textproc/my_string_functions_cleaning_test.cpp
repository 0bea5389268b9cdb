/*
 * Table-driven googletest cases for the cleaning routines, with a counter that records how often a
 * routine yields. Each row holds an input, any extra argument and the expected output. The
 * line-end pairing rows are also run through the 8-bit form after conversion to UTF-8.
 */
#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

#include "foundation/my_kpSmall.h"

namespace {

namespace msf = my_string_functions;
using rtl::AnsiString;
using rtl::String;

// Counts the yields of the routine under test.
class YieldCounter {
public:
    // Installs a lambda that counts each call of the process-wide yield hook.
    YieldCounter() {
        my_kpSmall::Global_YieldProcessProc = [this] { ++count_; };
    }
    // The hook is cleared so that no later test calls into a counter that no longer exists. The
    // constructor overwrites the hook, so only one counter works at a time.
    ~YieldCounter() { my_kpSmall::Global_YieldProcessProc = nullptr; }
    int count() const { return count_; }

private:
    int count_ = 0;
};

struct Case {
    String in;
    String out;
};

TEST(StrippedOfChar, RemovesEveryGivenCharacterAndYieldsPerCharacter) {
    YieldCounter yields;
    EXPECT_EQ(msf::StrippedOfChar(u"a-b--c-", u'-'), u"abc");
    // Seven characters in, seven yields: one per character read, whether dropped or kept.
    EXPECT_EQ(yields.count(), 7);
    EXPECT_EQ(msf::StrippedOfChar(u"", u'-'), u"");
    EXPECT_EQ(msf::StrippedOfChars(u"a.b,c;d", u".,;"), u"abcd");
    EXPECT_EQ(msf::StrippedOfChars(u"abc", u""), u"abc");
    EXPECT_EQ(msf::StrippedOfCommas(u"1,234,567"), u"1234567");
}

TEST(StrippedDoubleSpaces, CollapsesRunsOfBlanksOnly) {
    EXPECT_EQ(msf::StrippedDoubleSpaces(u"  a   b c  "), u" a b c ");
    // Tabs are not blanks, so a run of them stays.
    EXPECT_EQ(msf::StrippedDoubleSpaces(u"a\t\tb"), u"a\t\tb");
    EXPECT_EQ(msf::StrippedDoubleSpaces(u""), u"");
}

TEST(StrippedDoubleStrs, DropsTheSecondOfEachPairAndGoesOnOneCharacterLater) {
    const struct {
        String s, x, out;
    } cases[] = {
        {u"a--b", u"-", u"a-b"},   {u"a----b", u"-", u"a--b"},
        {u"a---b", u"-", u"a--b"}, {u"xyxyxy", u"xy", u"xyxy"},
        {u"a-b", u"-", u"a-b"},    {u"a--b", u"", u"a--b"},
        {u"", u"-", u""},
    };
    // For the row "xyxyxy" with "xy", the first pair loses its second "xy"; the search then
    // restarts at "yxy" and finds no more pairs.
    for (const auto& c : cases) {
        EXPECT_EQ(msf::StrippedDoubleStrs(c.s, c.x), c.out) << rtl::StringToUtf8(c.s);
    }
}

TEST(StrippedOfSingleAmpersands, KeepsOneOfADoubledAmpersand) {
    const Case cases[] = {
        {u"R&&D &File", u"R&D File"},
        {u"&Open", u"Open"},
        {u"end&", u"end"},
        {u"&&&x", u"&x"},
        {u"", u""},
    };
    // In "end&" the trailing "&" has nothing after it, so it is dropped.
    for (const auto& c : cases) {
        EXPECT_EQ(msf::StrippedOfSingleAmpersands(c.in), c.out) << rtl::StringToUtf8(c.in);
    }
}

TEST(StrippedSpacesBeforePunctuation, DropsBlanksOnlyWhenPunctuationComesNext) {
    const Case cases[] = {
        {u"Hello , world !", u"Hello, world!"},
        {u"a  \t.", u"a\t."}, // both blanks go; the tab is not a blank
        {u"a - b", u"a- b"},  // a hyphen is punctuation
        {u"a + b", u"a + b"}, // a plus sign is a symbol
        {u"a \u00BFqu\u00E9?", u"a\u00BFqu\u00E9?"},
        {u"x 1", u"x 1"},
        {u"end ", u"end "},
    };
    // In "a - b" the hyphen is punctuation, so the blank before it goes, while the blank after it
    // stays because "b" follows. "end " keeps its blank because the text ends.
    for (const auto& c : cases) {
        EXPECT_EQ(msf::StrippedSpacesBeforePunctuation(c.in), c.out) << rtl::StringToUtf8(c.in);
    }
}

TEST(StrippedMultipleLineEnds, KeepsTheLastLineBreaksOfARun) {
    const struct {
        String in;
        int32_t n;
        String out;
    } cases[] = {
        {u"a\r\n\r\n\r\nb", 1, u"a\r\nb"}, {u"a\r\n\r\n\r\nb", 2, u"a\r\n\r\nb"},
        {u"a\r\n\r\nb", 3, u"a\r\n\r\nb"}, {u"a\r\r\rb", 1, u"a\r\rb"},
        {u"a\rb\r", 1, u"a\rb\r"},         {u"a\n\n\nb", 1, u"a\n\n\nb"}, // no CR: nothing to cut
        {u"a\r\n\r\n", 1, u"a\r\n"},       {u"a\r\n\r\n", 0, u"a\r\n"},
    };
    // A CR right before a letter, as in "a\rb\r", leaves nothing to cut, and n = 0 counts as 1.
    for (const auto& c : cases) {
        EXPECT_EQ(msf::StrippedMultipleLineEnds(c.in, c.n), c.out) << rtl::StringToUtf8(c.in);
    }
    // The one-argument form keeps one line break, as with n = 1.
    EXPECT_EQ(msf::StrippedMultipleLineEnds(String(u"a\r\n\r\n\r\nb")), u"a\r\nb");
}

TEST(StripWhiteSpaceAndCRLFW, CollapsesControlRunsWithinMaxLen) {
    const struct {
        String in;
        int32_t maxLen;
        String out;
    } cases[] = {
        {u" a\t\r\nb ", 10, u" a b "},
        {u" a\t\r\nb ", 4, u" a "}, // the run's characters count towards maxLen
        {String(u"ab\0cd", 5), 10, u"ab"},
        {u"\x01\x02x", 10, u" x"},
        {u"abc", 0, u""},
        {u"abc", -1, u""},
    };
    for (const auto& c : cases) {
        // Reading stops at the embedded zero in "ab\0cd". The controls U+0001 and U+0002 form one
        // run and give one blank.
        EXPECT_EQ(msf::StripWhiteSpaceAndCRLFW(c.in, c.maxLen), c.out);
    }
}

TEST(WideTrimSpaceOnly, TrimsWhiteSpaceButNotOtherControls) {
    // NBSP and the ideographic space U+3000 are white space, so they are trimmed.
    EXPECT_EQ(msf::WideTrimSpaceOnly(u" \t\r\n a b \u00A0\u3000"), u"a b");
    EXPECT_EQ(msf::WideTrimSpaceOnly(u"  \t "), u"");
    EXPECT_EQ(msf::WideTrimSpaceOnly(u"\x13word\x10"), u"\x13word\x10");
    EXPECT_EQ(msf::WideTrimSpaceOnly(u""), u"");
}

TEST(QuotesAndAngles, RemovedAndEscaped) {
    // The outer blanks and the tab are trimmed first, then all three quotes are removed.
    EXPECT_EQ(msf::DoubleQuotesRemoved(u"  \"a \"b\"\t"), u"a b");
    EXPECT_EQ(msf::DoubleQuotesRemoved(u"\" x \""), u" x ");
    EXPECT_EQ(msf::AnyAngleBracketsToHTML(u"<b>x</b> >"), u"&lt;b&gt;x&lt;/b&gt; &gt;");
}

TEST(UnixStringToWindowsString, PairsEveryLoneLineEnd) {
    const struct {
        String in, out;
        int32_t added;
    } cases[] = {
        {u"a\nb\rc", u"a\r\nb\r\nc", 2},
        {u"\n", u"\r\n", 1},
        {u"a\r\nb", u"a\r\nb", 0},
        {u"a\r", u"a\r", 0}, // a CR that ends the text stays alone
        {String(u"a\rb\0\n", 5), u"a\r\nb", 1},
        {u"a\n\n", u"a\r\n\r\n", 2},
    };
    for (const auto& c : cases) {
        // added starts at -1 so the test sees that the routine sets it instead of leaving it.
        int32_t added = -1;
        EXPECT_EQ(msf::UnixStringToWindowsStringW(added, c.in), c.out);
        EXPECT_EQ(added, c.added);
        // The 8-bit form gives the same for the same ASCII text.
        const AnsiString in8 = rtl::StringToUtf8(c.in);
        added = -1;
        EXPECT_EQ(msf::UnixStringToWindowsString(added, in8), rtl::StringToUtf8(c.out));
        // Every input is ASCII, so each inserted character is one byte and the expected count is
        // the same.
        EXPECT_EQ(added, c.added);
    }
}

} // namespace
