/*
 * Checks locale comparison and case mapping in the user default locale. Each block sets that
 * locale through the UserLocale guard, which restores the previous one when the scope ends.
 */
#include "rtl/ansi_strings.h"

#include "intl/locales.h"

#include <gtest/gtest.h>

namespace {

// Runs a test body with a given user default locale and puts the old one back.
class UserLocale {
public:
    // The current default is saved before it is changed, so the destructor can restore it even
    // after a failed expectation.
    explicit UserLocale(uint32_t lcid) : before_(intl::UserDefaultLCID()) {
        intl::SetUserDefaultLCID(lcid);
    }
    ~UserLocale() { intl::SetUserDefaultLCID(before_); }

private:
    uint32_t before_;
};

TEST(AnsiStrings, CompareInTheUserLocale) {
    UserLocale english(intl::LCID_EN_US);
    EXPECT_EQ(rtl::AnsiCompareText(u"abc", u"ABC"), 0);
    EXPECT_TRUE(rtl::AnsiSameText(u"Stra\u00dfe", u"STRA\u00dfE"));
    EXPECT_FALSE(rtl::AnsiSameText(u"abc", u"abd"));
    EXPECT_LT(rtl::AnsiCompareText(u"apple", u"BANANA"), 0);
    // Locale order, not code units: "a" before "B".
    EXPECT_EQ(rtl::AnsiCompareStr(u"a", u"B"), -1);
    EXPECT_NE(rtl::AnsiCompareStr(u"abc", u"ABC"), 0);
    EXPECT_EQ(rtl::AnsiCompareStr(u"abc", u"abc"), 0);
}

TEST(AnsiStrings, CaseInTheUserLocale) {
    {
        UserLocale english(intl::LCID_EN_US);
        // With English rules ß has no one-unit uppercase, so it stays as it is and the length is
        // kept.
        EXPECT_EQ(rtl::AnsiUpperCase(u"istanbul \u00df"), u"ISTANBUL \u00df");
        EXPECT_EQ(rtl::AnsiLowerCase(u"I"), u"i");
    }
    {
        UserLocale turkish(0x041F);
        EXPECT_EQ(rtl::AnsiUpperCase(u"istanbul"), u"\u0130STANBUL");
        EXPECT_EQ(rtl::AnsiLowerCase(u"I"), u"\u0131");
        EXPECT_TRUE(rtl::AnsiSameText(u"\u0130", u"i"));
    }
}

} // namespace
