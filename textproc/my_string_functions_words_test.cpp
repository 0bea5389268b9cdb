/*
 * Checks word-boundary predicates, whole-word and case-insensitive searches, whole-word
 * replacement, word counting, line starts and the word context around a position, all through
 * expected return values. The expected positions are 1-based: "he" as the last word of "the hen
 * he" is at 9, and "bb" in "aa bb cc dd" is at 4. A miss gives 0 from WholeWordPositionOfXinText
 * and the Pos variants. It gives -1 from PosWordFoundIn, and from BeginningOfSameLine when no line
 * break comes before.
 */
#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using rtl::String;
namespace msf = my_string_functions;
using my_types::myLeftBounded;
using my_types::myRightBounded;
using my_types::TMySearchFlags;

// Turns a string into UTF-8 for failure messages.
std::string U8(const String& s) {
    return rtl::StringToUtf8(s);
}

// Collects the list's values in order, for comparison with a vector.
std::vector<int32_t> Values(const Useful_Classes_base::T1LongintList& list) {
    std::vector<int32_t> v;
    for (int32_t i = 0; i < list.Count(); ++i) {
        v.push_back(list.GetAValue(i));
    }
    return v;
}

TEST(WholeWordTests, BoundsAtEitherSide) {
    // For IsWholeWord the third argument lies one past the word. "cat x",1,4 sees the blank after
    // "cat" and "catx",1,4 sees the x, while a position past the text end counts as a boundary.
    EXPECT_FALSE(msf::IsWholeWord(u"catx", 1, 4));
    EXPECT_TRUE(msf::IsWholeWord(u"cat x", 1, 4));
    EXPECT_TRUE(msf::IsWholeWord(u"cat", 1, 4));
    EXPECT_TRUE(msf::IsWholeWord(u"a cat", 3, 6));
    EXPECT_FALSE(msf::IsWholeWord(u"acat", 2, 5));
    EXPECT_TRUE(msf::IsWholeWord(u"x,\u00e9t\u00e9;", 3, 6)); // accented letters are letters
    EXPECT_FALSE(msf::IsWholeWord(u"\u00e9t\u00e9", 2, 4));

    // BoundedAtRight takes the word's last position instead. "cat",1,3 is bounded by the text end
    // and "cat.",1,3 by the full stop, but a digit after the word is no boundary.
    EXPECT_TRUE(msf::BoundedAtRight(u"cat", 1, 3));
    EXPECT_FALSE(msf::BoundedAtRight(u"cat", 1, 4));
    EXPECT_TRUE(msf::BoundedAtRight(u"cat.", 1, 3));
    EXPECT_FALSE(msf::BoundedAtRight(u"cat9", 1, 3));
    EXPECT_TRUE(msf::BoundedAtLeft(u"cat", 1, 3));
    EXPECT_FALSE(msf::BoundedAtLeft(u"cat", 0, 3));
    EXPECT_TRUE(msf::BoundedAtLeft(u"(cat", 2, 4));
    EXPECT_FALSE(msf::BoundedAtLeft(u"scat", 2, 4));
    EXPECT_TRUE(msf::BoundedWholeWord(u"a cat b", 3, 5));
    EXPECT_FALSE(msf::BoundedWholeWord(u"a cats", 3, 5));

    // Neighbours outside the text are no characters to read.
    EXPECT_FALSE(msf::BoundedAtLeft(u"cat", 9, 9));
    EXPECT_FALSE(msf::BoundedAtRight(u"cat", 1, -3));
    EXPECT_FALSE(msf::IsBoundedOnRight(u"cat", -1));
    // The two single-side checks treat -1 differently: IsBoundedOnLeft accepts it,
    // IsBoundedOnRight does not.
    EXPECT_TRUE(msf::IsBoundedOnLeft(u"cat", -1));
}

TEST(FindingWords, WholeWordPositions) {
    // Case-sensitive: "He" is not found. "he" inside "the" and "hen" is passed over for the whole
    // word at 9.
    EXPECT_EQ(msf::WholeWordPositionOfXinText(1, u"he", u"the hen he"), 9);
    EXPECT_EQ(msf::WholeWordPositionOfXinText(1, u"He", u"the hen he"), 0);
    EXPECT_EQ(msf::WholeWordPositionOfXinText(0, u"he", u"he"), 1);
    EXPECT_EQ(msf::WholeWordPositionOfXinText(2, u"he", u"he he"), 4);
    // An empty word is never found.
    EXPECT_EQ(msf::WholeWordPositionOfXinText(1, u"", u"he"), 0);

    const TMySearchFlags both{myLeftBounded, myRightBounded};
    // The flags choose which sides must be word boundaries. Both sides find the word at 9, left
    // only finds the start of "hen" at 5, and right only finds the end of "the" at 2. No flags
    // with a start of 3 find "he" inside "hen" at 5.
    EXPECT_EQ(msf::PosWordFoundIn(u"he", u"the hen he", both, 1), 9);
    EXPECT_EQ(msf::PosWordFoundIn(u"he", u"the hen he", {myLeftBounded}, 1), 5);
    EXPECT_EQ(msf::PosWordFoundIn(u"he", u"the hen he", {myRightBounded}, 1), 2);
    EXPECT_EQ(msf::PosWordFoundIn(u"he", u"the hen he", {}, 3), 5);
    EXPECT_EQ(msf::PosWordFoundIn(u"aa", u"aaa", {}, 2), 2); // overlapping hits are seen
    EXPECT_EQ(msf::PosWordFoundIn(u"x", u"the hen", {}, 1), -1);
    EXPECT_EQ(msf::PosWordFoundIn(u"", u"the hen", {}, 1), -1);
    EXPECT_EQ(msf::PosWordFoundIn(u"he", u"", {}, 1), -1);
}

TEST(FindingWords, PositionsWithContextWords) {
    const TMySearchFlags both{myLeftBounded, myRightBounded};
    const String text = u"red cat, big cat, cat red";
    struct Case {
        String left, right;
        int32_t horizon;
        std::vector<int32_t> want;
    };
    // In this text "cat" is at 5, 14 and 19, and "red" is at 1 and 23.
    const Case cases[] = {
        {u"", u"", 0, {5, 14, 19}},
        {u"red", u"", 5, {5}},         // "red" just before the first cat only
        {u"", u"red", 5, {19}},        // "red" just after the last cat only
        {u"big", u"red", 5, {14, 19}}, // either side is enough when both are given
        {u"dog", u"", 30, {}},
    };
    for (const Case& c : cases) {
        auto list = msf::CharacterPositionsWordFoundIn(u"cat", c.left, c.right, text, c.horizon,
                                                       both, both);
        EXPECT_EQ(Values(*list), c.want) << U8(c.left) << "/" << U8(c.right);
    }
    // An empty word or empty text gives an empty list rather than no list.
    EXPECT_EQ(msf::CharacterPositionsWordFoundIn(u"", u"", u"", text, 5, both, both)->Count(), 0);
    EXPECT_EQ(msf::CharacterPositionsWordFoundIn(u"cat", u"", u"", u"", 5, both, both)->Count(), 0);
}

TEST(FindingWords, CaseInsensitivePositionsAndTheNearerOfTwo) {
    EXPECT_EQ(msf::CaseInsensitivePos(u"CAT", u"a Cat"), 3);
    // Accented letters match across case: the lower-case word is found at 3 in the upper-case
    // text.
    EXPECT_EQ(msf::CaseInsensitivePos(u"\u00e9t\u00e9", u"L'\u00c9T\u00c9"), 3);
    EXPECT_EQ(msf::CaseInsensitivePosEx(u"cat", u"cat CAT", 2), 5);
    EXPECT_EQ(msf::CaseInsensitivePos(u"dog", u"cat"), 0);
    // The Uppered variants take sub as it is, so it must already be upper-case.
    EXPECT_EQ(msf::CaseInsensitiveUpperedPos(u"CAT", u"a cat"), 3);
    EXPECT_EQ(msf::CaseInsensitiveUpperedPos(u"cat", u"a cat"), 0); // sub is taken as given
    EXPECT_EQ(msf::CaseInsensitiveUpperedPosEx(u"CAT", u"cat cat", 2), 5);

    // NearerOfTwo returns the smaller of two positions, passing over 0 (not found); two zeros give
    // 0.
    EXPECT_EQ(msf::NearerOfTwo(7, 3), 3);
    EXPECT_EQ(msf::NearerOfTwo(0, 3), 3);
    EXPECT_EQ(msf::NearerOfTwo(7, 0), 7);
    EXPECT_EQ(msf::NearerOfTwo(0, 0), 0);
    // "per " at 7 comes before "%" at 16.
    EXPECT_EQ(msf::PosExNearer(u"Value per cent %", u"%", u"per ", 1), 7);
    // With no "per ", the "%" at 4 is taken.
    EXPECT_EQ(msf::PosExNearer(u"50 %", u"%", u"per ", 1), 4);
    EXPECT_EQ(msf::PosExNearer(u"none", u"%", u"per ", 1), 0);
}

TEST(ReplaceWholeWord, ReplacesWholeWordsOnly) {
    struct Case {
        String s, old, with;
        bool caseSensitive;
        String want;
        int32_t replaced;
    };
    const Case cases[] = {
        {u"Cat cat catalog", u"cat", u"dog", false, u"dog dog catalog", 2},
        {u"Cat cat catalog", u"cat", u"dog", true, u"Cat dog catalog", 1},
        {u"a cat. the cat", u"cat", u"lion", true, u"a lion. the lion", 2},
        {u"the cat", u"cat", u"", true, u"the ", 1},
        {u"cat", u"", u"x", true, u"cat", 0},
        // Overlapping whole-word hits: the second lies inside the first replacement.
        {u"a a a", u"a a", u"X", true, u"X a", 1},
    };
    for (const Case& c : cases) {
        int32_t count = 10; // added to, not reset
        EXPECT_EQ(msf::ReplaceWholeWord(c.s, c.old, c.with, c.caseSensitive, count), c.want)
            << U8(c.s);
        EXPECT_EQ(count, 10 + c.replaced) << U8(c.s);
    }
}

TEST(WordCounts, ClustersWordsAndLineStarts) {
    EXPECT_EQ(msf::WordsInCluster(u"in the end"), 3);
    // An empty cluster still counts as one word.
    EXPECT_EQ(msf::WordsInCluster(u""), 1);
    // Six words: the apostrophe and the hyphen split "it's" and "2-way", giving it, s, a, 2, way
    // and street.
    EXPECT_EQ(msf::BasicWordCount(u"it's a 2-way, street!"), 6);
    EXPECT_EQ(msf::BasicWordCount(u"  ...  "), 0);
    // Cyrillic and accented Latin letters count as letters.
    EXPECT_EQ(msf::BasicWordCount(u"\u0434\u0430 \u00fcber"), 2);

    // -1 when no line break lies before the position.
    EXPECT_EQ(msf::BeginningOfSameLine(u"no breaks here", 5), -1);
    EXPECT_EQ(msf::BeginningOfSameLine(u"ab\r\ncd", 6), 4);
    EXPECT_EQ(msf::BeginningOfSameLine(u"ab\r\ncd", 3), 3);
    EXPECT_EQ(msf::BeginningOfSameLine(u"ab\rcd", 99), 3);
    EXPECT_EQ(msf::BeginningOfSameLine(u"ab\rcd", 0), -1);
}

TEST(NManyWordsContext, WordsEachSideOfThePosition) {
    using namespace Wdef;
    // 1-based: bb starts at 4 and cc at 7.
    const String text = u"aa bb cc dd";
    struct Case {
        TSearchRequirementSeeks seek;
        int32_t pos, n;
        String want;
    };
    // The expected texts keep the blanks next to the words they take. n = 0 gives only the word at
    // the position, a position past the end gives the last word, and ccp_Equals gives an empty
    // context.
    const Case cases[] = {
        {ccp_FoundWithinNWordsToRightOf, 4, 1, u"bb cc "},
        {ccp_FoundWithinNWordsToRightOfSearchword, 7, 1, u"cc dd"},
        {ccp_FoundWithinNWordsToLeftOf, 7, 1, u" bb "},
        {ccp_FoundWithinNWordsToLeftOfSearchword, 4, 1, u"aa "},
        {ccp_FoundWithinNWordsOf, 7, 1, u" bb cc dd"},
        {ccp_FoundWithinNWordsOfSearchword, 4, 1, u"aa bb cc "},
        {ccp_FoundWithinNWordsOf, 7, 5, u"aa bb cc dd"},
        {ccp_FoundWithinNWordsOf, 7, 0, u" cc "},
        {ccp_Equals, 4, 1, u""},
        {ccp_FoundWithinNWordsOf, 40, 1, u" dd"}, // a position past the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(msf::NManyWordsContext(c.seek, text, c.pos, c.n), c.want)
            << int(c.seek) << " at " << c.pos;
    }
    // Empty text gives an empty context.
    EXPECT_EQ(msf::NManyWordsContext(ccp_FoundWithinNWordsOf, u"", 1, 2), u"");
}

} // namespace
