/*
 * Tests the building of mask lists, the matching of one or several masks and the index of the
 * first match.
 */
#include "foundation/WideMasks.h"

#include <gtest/gtest.h>

namespace {

using namespace WideMasks;

TEST(BuildAMask, Splitting) {
    struct Case {
        const char16_t* maskText;
        TMaskArray masks;
    } cases[] = {
        {u"*.txt;*.doc", {u"*.txt", u"*.doc"}},
        {u"*.txt;", {u"*.txt"}},
        {u"a;;b", {u"a", u"", u"b"}},
        {u"  *.txt\r\n*.htm  ", {u"*.txt", u"*.htm"}},
        {u"", {}},
        {u";", {u""}},
    };
    for (const Case& c : cases) {
        // Each case starts from a non-empty list to show that BuildAMask clears it first.
        TMaskArray m{u"old"};
        BuildAMask(m, c.maskText);
        EXPECT_EQ(m, c.masks) << rtl::StringToUtf8(c.maskText);
    }
}

TEST(MatchesMask, ShellRules) {
    EXPECT_FALSE(MatchesMask(u"", u"*"));
    EXPECT_TRUE(MatchesMask(u"Corpus.TXT", u"*.txt"));
    EXPECT_TRUE(MatchesMask(u"notes", u"*.*"));
    EXPECT_TRUE(MatchesMask(u"a.htm", u"*.txt;*.htm"));
    // The blank after ";" is trimmed before matching.
    EXPECT_TRUE(MatchesMask(u"a.htm", u"*.txt; *.htm"));
    EXPECT_FALSE(MatchesMask(u"a.doc", u"*.txt;*.htm"));
    EXPECT_TRUE(MatchesMask(u"ab1.txt", u"ab?.txt"));
}

TEST(WhereInAMask, SkipsEmptyMasks) {
    TMaskArray m;
    BuildAMask(m, u"*.doc;;*.txt");
    ASSERT_EQ(m.size(), 3u);
    // The empty middle mask is skipped but still counts, so "*.txt" is at index 2.
    EXPECT_EQ(WhereInAMask(u"a.txt", m), 2);
    EXPECT_EQ(WhereInAMask(u"a.doc", m), 0);
    EXPECT_EQ(WhereInAMask(u"a.pdf", m), -1);
    EXPECT_EQ(WhereInAMask(u"a.pdf", TMaskArray{}), -1);
}

} // namespace
