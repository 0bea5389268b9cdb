/*
 * Checks the locale comparison for case, accent and symbol flags, the failure value for unknown
 * locales and flags, locale-specific letter order, and the word sort in which hyphens and
 * apostrophes weigh little, against SORT_STRINGSORT. It also checks ordinal order by UTF-16 code
 * unit and 8-bit texts compared in the locale's ANSI code page.
 */
#include "intl/collation.h"

#include "intl/locales.h"

#include <gtest/gtest.h>

namespace {

using namespace intl;

// Swedish and German LCIDs, used only for the locale order test.
constexpr uint32_t kSwedish = 0x041D;
constexpr uint32_t kGerman = 0x0407;

TEST(Collation, CaseAndIgnoreCase) {
    EXPECT_EQ(CompareLocale(LCID_EN_US, 0, u"apple", u"Banana"), -1);
    EXPECT_EQ(CompareLocale(LCID_EN_US, 0, u"Banana", u"apple"), 1);
    EXPECT_EQ(CompareLocale(LCID_EN_US, 0, u"abc", u"abc"), 0);
    EXPECT_NE(CompareLocale(LCID_EN_US, 0, u"abc", u"ABC"), 0);
    EXPECT_EQ(CompareLocale(LCID_EN_US, LINGUISTIC_IGNORECASE, u"abc", u"ABC"), 0);
    EXPECT_EQ(CompareLocale(LCID_EN_US, NORM_IGNORECASE, u"abc", u"ABC"), 0);
    // Ignoring case still keeps accents, so é stays after e.
    EXPECT_EQ(CompareLocale(LCID_EN_US, LINGUISTIC_IGNORECASE, u"\u00e9", u"e"), 1);
    // Ignoring accents keeps the case level, so é equals e but differs from E on the next line.
    EXPECT_EQ(CompareLocale(LCID_EN_US, NORM_IGNORENONSPACE, u"\u00e9", u"e"), 0);
    EXPECT_NE(CompareLocale(LCID_EN_US, NORM_IGNORENONSPACE, u"\u00e9", u"E"), 0);
    EXPECT_EQ(CompareLocale(LCID_EN_US, NORM_IGNORESYMBOLS, u"a.b", u"ab"), 0);
    EXPECT_EQ(CompareLocale(LCID_EN_US, 0, u"", u""), 0);
    // An empty text sorts before any text that is not empty.
    EXPECT_EQ(CompareLocale(LCID_EN_US, 0, u"", u"a"), -1);
}

TEST(Collation, FailureIsMinusTwo) {
    EXPECT_EQ(CompareLocale(0x1234, 0, u"a", u"b"), kCompareFailed);
    // An unknown flag bit fails even with a known locale.
    EXPECT_EQ(CompareLocale(LCID_EN_US, 0x40000000, u"a", u"b"), kCompareFailed);
}

TEST(Collation, LocaleOrder) {
    // Swedish sorts ä after z; German sorts it with a.
    EXPECT_EQ(CompareLocale(kSwedish, 0, u"\u00e4", u"z"), 1);
    EXPECT_EQ(CompareLocale(kGerman, 0, u"\u00e4", u"z"), -1);
}

TEST(Collation, HyphenAndApostropheWeighLittle) {
    // In the word sort co-op lies between coo and cop, and next to coop.
    EXPECT_EQ(CompareLocale(LCID_EN_US, 0, u"coo", u"co-op"), -1);
    EXPECT_EQ(CompareLocale(LCID_EN_US, 0, u"co-op", u"cop"), -1);
    // Both texts read "coop" in the first pass, so the hyphen breaks the tie: adjacent, yet not
    // equal.
    EXPECT_NE(CompareLocale(LCID_EN_US, 0, u"co-op", u"coop"), 0);
    // The tie-break by the apostrophe must give opposite signs when the arguments are swapped.
    EXPECT_EQ(CompareLocale(LCID_EN_US, 0, u"cant", u"can't"),
              -CompareLocale(LCID_EN_US, 0, u"can't", u"cant"));
    // U+2019 is dropped in the first pass, so "cant" against "cane" gives +1 from t after e.
    EXPECT_EQ(CompareLocale(LCID_EN_US, 0, u"can\u2019t", u"cane"), 1);
    // Ignoring case does not make the hyphen ignorable: the first pass ties and the second still
    // differs.
    EXPECT_NE(CompareLocale(LCID_EN_US, LINGUISTIC_IGNORECASE, u"Co-op", u"coop"), 0);
    // The string sort weighs the hyphen as punctuation, before every letter.
    EXPECT_EQ(CompareLocale(LCID_EN_US, SORT_STRINGSORT, u"co-op", u"coo"), -1);
}

TEST(Collation, Ordinal) {
    EXPECT_EQ(CompareOrdinal(u"B", u"a"), -1);
    EXPECT_EQ(CompareOrdinal(u"a", u"a"), 0);
    EXPECT_EQ(CompareOrdinal(u"ab", u"a"), 1);
    EXPECT_EQ(CompareOrdinal(u"\U00010000", u"\uff21"), -1); // by code unit: D800 < FF21
}

} // namespace

namespace {

TEST(Collation, EightBitInTheLocaleCodePage) {
    // In code page 1252 these are "café" and "CAFÉ", equal with case ignored.
    EXPECT_EQ(
        intl::CompareLocaleA(intl::LCID_EN_US, intl::LINGUISTIC_IGNORECASE, "caf\xe9", "CAF\xc9"),
        0);
    EXPECT_EQ(intl::CompareLocaleA(0x0419, 0, "\xe0", "\xe1"), -1); // а before б in 1251
    // An unknown LCID fails in the 8-bit form too.
    EXPECT_EQ(intl::CompareLocaleA(0x1234, 0, "a", "b"), intl::kCompareFailed);
}

} // namespace
