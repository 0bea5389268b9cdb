/*
 * Tests three parts of wildcard parsing. Parse_Translate writes a code over the first character of
 * each find. Parse_Retain and Parse_Restore hold each quoted symbol as one character and give it
 * back bare. TagWildcardConverted turns bare wildcards into codes and strips quotes from quoted
 * ones.
 */
#include "textproc/user_input_wildcard_parsing.h"

#include <gtest/gtest.h>

namespace {

using rtl::String;
namespace wp = user_input_wildcard_parsing;

TEST(ParseTranslate, FirstCharacterOfEachFindBecomesTheCode) {
    String s = u"a}}}b}}}";
    // Code 21 is 0x15, so each find's first '}' becomes \x15 and the other two stay.
    EXPECT_TRUE(wp::Parse_Translate(s, u"}}}", 21));
    EXPECT_EQ(s, u"a\x15}}b\x15}}");
    // Each search starts one character after the previous find.
    s = u"}}}}";
    EXPECT_TRUE(wp::Parse_Translate(s, u"}}}", 21));
    EXPECT_EQ(s, u"\x15\x15}}");
    s = u"abc";
    // With no find, the string is left unchanged and the call returns false.
    EXPECT_FALSE(wp::Parse_Translate(s, u"?", 28));
    EXPECT_EQ(s, u"abc");
}

TEST(ParseRetainRestore, QuotedSymbolsAreHeldAsOneCharacterEachAndComeBackBare) {
    String s;
    String bare;
    for (const char16_t* q : wp::quoted_symbols) {
        s += q;
        s += u'.';
    }
    String held = s;
    wp::Parse_Retain(held, 0xE000);
    String want;
    // Eleven quoted symbols are expected, held in list order as 0xE000 upward.
    for (char16_t i = 0; i < 11; ++i) {
        want += static_cast<char16_t>(0xE000 + i);
        want += u'.';
    }
    EXPECT_EQ(held, want);
    wp::Parse_Restore(held, 0xE000);
    EXPECT_EQ(held, u"^./.*.==.?.:\\.<.>.#.}}}./\\.");
}

TEST(TagWildcardConverted, OneOccurrenceOfEachWildcard) {
    const std::pair<String, String> cases[] = {
        {u"<*>", u"<\x1d>"},  {u"<\"*\">", u"<*>"}, {u"~^*?#", u"\x1f\x1e\x1d\x1c\x1b"},
        {u"**", u"\x1d*"},    {u"\"*\"*", u"**"}, // the quoted one loses its quotes; the bare one
                                                  // stays
        {u"plain", u"plain"},
    };
    for (const auto& [in, want] : cases) {
        EXPECT_EQ(wp::TagWildcardConverted(in), want) << rtl::StringToUtf8(in);
    }
}

} // namespace
