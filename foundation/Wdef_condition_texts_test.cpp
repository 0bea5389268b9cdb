/*
 * Checks the readable texts of search conditions and their drop-down options against fixed
 * expected strings. The helper Text fills every argument except the test itself, so each case
 * varies only the kind of test, numeric mode, column comparison, negation and the value sought.
 */
#include "foundation/Wdef.h"

#include <gtest/gtest.h>

namespace {

using namespace Wdef;

// Fixed inputs: the other column "Freq." is number 3, the tested column "Word" is number 2, the
// high value is "dog", the neighbouring word is "the" and N is 5, so "between cat and dog" comes
// from sought and highText.
rtl::String Text(TSearchRequirementSeeks how, bool numerical = false, bool other = false,
                 bool opposite = false, const rtl::String& sought = u"cat") {
    return SearchRequirementToText(how, sought, u"Freq.", u"dog", u"the", u"Word", 2, 3, 5,
                                   numerical, other, opposite);
}

TEST(ConditionTexts, AgainstATextSought) {
    struct Case {
        TSearchRequirementSeeks how;
        bool numerical;
        const char16_t* expected;
    };
    // Numeric mode changes the wording, so ccp_GreaterThan reads "value is above" when numerical
    // and "text follows ... alphabetically" when not. ccp_spare4 yields an empty text, and the
    // anywhere-in wording begins with a space.
    const Case cases[] = {
        {ccp_Ignore, false, u"ignore"},
        {ccp_Equals, false, u"Word column text = cat"},
        {ccp_StartsWith, false, u"Word column text starts with cat"},
        {ccp_Between, true, u"Word column value is between cat and dog"},
        {ccp_GreaterThan, true, u"Word column value is above cat"},
        {ccp_GreaterThan, false, u"Word column text follows cat alphabetically"},
        {ccp_LessThan, false, u"Word column text before cat alphabetically"},
        {ccp_FoundAnywhereIn, false, u" cat found anywhere in Word column text"},
        {ccp_spare4, false, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.how, c.numerical), c.expected) << int(c.how);
    }
    // Negation prefixes "NOT " to the whole text, but an empty text stays empty even when
    // opposite.
    EXPECT_EQ(Text(ccp_Equals, false, false, true), u"NOT Word column text = cat");
    EXPECT_EQ(Text(ccp_spare4, false, false, true), u"");
}

TEST(ConditionTexts, ProximityLengthAndState) {
    // The search-word proximity text carries the sought word and N (5) but not the neighbouring
    // word, while the neighbour variant below ends with "the".
    const rtl::String searchWord =
        SearchRequirementToText(ccp_FoundWithinNWordsOfSearchword, u"cat", u"", u"", u"the",
                                u"Word", 0, 0, 5, false, false, false);
    EXPECT_NE(searchWord.find(u"cat"), rtl::String::npos);
    EXPECT_NE(searchWord.find(u"5"), rtl::String::npos);
    EXPECT_EQ(searchWord.find(u"the"), rtl::String::npos);
    const rtl::String neighbour = Text(ccp_FoundWithinNWordsToLeftOf);
    EXPECT_EQ(neighbour.substr(neighbour.size() - 3), u"the");

    EXPECT_EQ(Text(ccp_WordLengthGreaterThan, false, false, false, u"'4'"),
              u"length of Word is above '4'");
    EXPECT_EQ(Text(ccp_WordLengthEquals, false, false, false, u"four"), u"length of Word = ??");
    EXPECT_FALSE(Text(ccp_is_marked).empty());
    // The marked condition's text is the same as its drop-down option.
    EXPECT_EQ(Text(ccp_is_marked), ConditionDropdownOption(ccp_is_marked, false, false));
}

TEST(ConditionTexts, AgainstAnotherColumn) {
    // Against another column, each side reads "col <number> (<name>) value", here with columns 2
    // and 3.
    EXPECT_EQ(SearchRequirementToText(ccp_Equals, u"", u"Freq.", u"", u"", u"Freq.", 2, 3, 0, true,
                                      true, false),
              u"col 2 (Freq.) value = col 3 (Freq.) value");
    const rtl::String named = SearchRequirementToText(ccp_LessThan, u"", u"Texts", u"", u"",
                                                      u"Freq.", 2, 3, 0, true, true, false);
    EXPECT_NE(named.find(u"Freq."), rtl::String::npos);
    EXPECT_NE(named.find(u"Texts"), rtl::String::npos);
}

// The arguments are (how, WithSearchWord, numerical). An empty string means the option is not
// offered; for example, ccp_Equals disappears once WithSearchWord is true.
TEST(ConditionTexts, DropdownOffersOnlyWhatSuitsTheColumn) {
    EXPECT_EQ(ConditionDropdownOption(ccp_Equals, false, false), u"!C = !X");
    EXPECT_EQ(ConditionDropdownOption(ccp_Equals, true, false), u"");
    EXPECT_EQ(ConditionDropdownOption(ccp_Between, false, true), u"!C is between !X and !Y");
    EXPECT_EQ(ConditionDropdownOption(ccp_StartsWith, false, true), u"");
    EXPECT_EQ(ConditionDropdownOption(ccp_GreaterThan, true, true), u"!C is above !X");
    EXPECT_EQ(ConditionDropdownOption(ccp_GreaterThan, true, false), u"");
    EXPECT_EQ(ConditionDropdownOption(ccp_LessThan, false, false), u"!C before !X alphabetically");
    EXPECT_EQ(ConditionDropdownOption(ccp_FoundAnywhereIn, true, true), u"");
    EXPECT_EQ(ConditionDropdownOption(ccp_FoundWithinNWordsOfSearchword, false, false), u"");
    // Only the search-word form of this proximity test is offered, and its text contains "99999".
    EXPECT_NE(
        ConditionDropdownOption(ccp_FoundWithinNWordsOfSearchword, true, false).find(u"99999"),
        rtl::String::npos);
    const rtl::String neighbour = ConditionDropdownOption(ccp_FoundWithinNWordsOf, false, false);
    EXPECT_EQ(neighbour.substr(neighbour.size() - 2), u"!W");
    EXPECT_EQ(ConditionDropdownOption(ccp_FoundWithinNWordsOf, false, true), u"");
    EXPECT_EQ(ConditionDropdownOption(ccp_WordLengthLessThan, false, false),
              u"length of !C is below !X");
    EXPECT_EQ(ConditionDropdownOption(ccp_WordLengthLessThan, true, false), u"");
}

} // namespace
