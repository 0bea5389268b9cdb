/*
 * Checks the bracket helpers through the shared header with a table of round-bracket rows. Each
 * row gives the bracketed, unbracketed and test result for one input. It also covers the angle
 * forms, quoting and the check mark.
 */
#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

namespace {

namespace msf = my_string_functions;
using rtl::String;

TEST(BracketedWith, AddsEachMissingEndOnItsOwn) {
    // ")x(" shows that each end is tested only for its own character: neither matches, so both
    // brackets are added and nothing is removed.
    const struct {
        String in, bracketed, unbracketed;
        bool is;
    } cases[] = {
        {u"x", u"(x)", u"x", false},  {u"(x", u"(x)", u"x", false},
        {u"x)", u"(x)", u"x", false}, {u"(x)", u"(x)", u"x", true},
        {u"", u"()", u"", false},     {u"(", u"()", u"", false},
        {u"()", u"()", u"", true},    {u")x(", u"()x()", u")x(", false},
    };
    for (const auto& c : cases) {
        const auto name = rtl::StringToUtf8(c.in);
        EXPECT_EQ(msf::BracketedWith(c.in, u'(', u')'), c.bracketed) << name;
        EXPECT_EQ(msf::Round_Bracketed(c.in), c.bracketed) << name;
        EXPECT_EQ(msf::UNBracketedWith(c.in, u'(', u')'), c.unbracketed) << name;
        EXPECT_EQ(msf::IsBracketed(c.in, u'(', u')'), c.is) << name;
        EXPECT_EQ(msf::IsRoundBracketed(c.in), c.is) << name;
    }
}

TEST(BracketedWith, AngleFormsAndOneCharacterQuotes) {
    EXPECT_EQ(msf::Angle_Bracketed(u"b"), u"<b>");
    EXPECT_EQ(msf::UNAngle_Bracketed(u"<x>"), u"x");
    EXPECT_TRUE(msf::IsAngleBracketed(u"<x>"));
    EXPECT_FALSE(msf::IsAngleBracketed(u"<x"));
    // The same character at both ends: one character is taken once.
    EXPECT_EQ(msf::UNBracketedWith(u"\"", u'"', u'"'), u"");
    EXPECT_EQ(msf::UNBracketedWith(u"\"a\"", u'"', u'"'), u"a");
}

TEST(DoubleQuotesAdded, TrimsThenQuotes) {
    // Blanks and the tab are trimmed from both ends; the inner blank stays.
    EXPECT_EQ(msf::DoubleQuotesAdded(u"  a b\t"), u"\"a b\"");
    EXPECT_EQ(msf::DoubleQuotesAdded(u""), u"\"\"");
}

TEST(StringWithACheckMarkAtEnd, AddsTheMarkOnce) {
    EXPECT_EQ(msf::StringWithACheckMarkAtEnd(u"done"), u"done \u2713");
    EXPECT_EQ(msf::StringWithACheckMarkAtEnd(u"done \u2713"), u"done \u2713");
    // A mark at the start also counts as already present.
    EXPECT_EQ(msf::StringWithACheckMarkAtEnd(u"\u2713 first"), u"\u2713 first");
}

} // namespace
