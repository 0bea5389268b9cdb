/*
 * Checks that readable tag texts parse into the opening and closing rows and write back in
 * normalised form, including the six-pair limit and half-set pairs.
 */
#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

namespace {

namespace msf = my_string_functions;
using rtl::String;

// Each input is parsed and written back: blanks vanish and empty pieces are skipped. A piece
// without a star, such as "{}", still yields its first and last characters, and " * , " strips to
// "," and so gives nothing.
TEST(IgnoreTag, ReadableFormRoundTrip) {
    const struct {
        String in, out;
    } cases[] = {
        {u"<*>, [*]", u"<*>,[*]"}, {u"<*>", u"<*>"}, {u"{}", u"{*}"},
        {u"<tag*>", u"<*>"}, // the first and last characters of a piece
        {u"<*>,,[*]", u"<*>,[*]"}, {u"", u""},       {u" * , ", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(msf::IgnoreTagToString(msf::StringToIgnoreTag(c.in)), c.out)
            << rtl::StringToUtf8(c.in);
    }
}

TEST(IgnoreTag, PairsFillTheOpeningAndClosingRows) {
    const auto tags = msf::StringToIgnoreTag(u"<*>,[*]");
    EXPECT_EQ(tags.chars[Wdef::tag_on][0], u'<');
    EXPECT_EQ(tags.chars[Wdef::tag_off][0], u'>');
    EXPECT_EQ(tags.chars[Wdef::tag_on][1], u'[');
    EXPECT_EQ(tags.chars[Wdef::tag_off][1], u']');
    for (size_t k = 2; k < 6; ++k) {
        EXPECT_EQ(tags.chars[Wdef::tag_on][k], 0);
        EXPECT_EQ(tags.chars[Wdef::tag_off][k], 0);
    }
    // An empty text leaves every slot of both rows at zero.
    const auto blank = msf::StringToIgnoreTag(u"");
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(blank.chars[Wdef::tag_on][k], 0);
        EXPECT_EQ(blank.chars[Wdef::tag_off][k], 0);
    }
}

// The seventh piece lands in index five, replacing f*F.
TEST(IgnoreTag, PiecesBeyondSixOverwriteTheSixth) {
    const auto tags = msf::StringToIgnoreTag(u"a*A,b*B,c*C,d*D,e*E,f*F,g*G");
    EXPECT_EQ(msf::IgnoreTagToString(tags), u"a*A,b*B,c*C,d*D,e*E,g*G");
}

// Pair 0 has an opening character but a zero closing one, so only pair 1 is written.
TEST(IgnoreTag, HalfSetPairsAreNotWritten) {
    Wdef::TIgnore_tag tags;
    tags.chars[Wdef::tag_on][0] = u'<';
    tags.chars[Wdef::tag_on][1] = u'[';
    tags.chars[Wdef::tag_off][1] = u']';
    EXPECT_EQ(msf::IgnoreTagToString(tags), u"[*]");
}

} // namespace
