/*
 * Checks the locale routines first against the platform tables reached through intl, then against
 * a fake lookup installed in GetLocaleDataProc. The name and code-page cases compare each wrapper
 * both with intl::FindLocale data and with fixed values, so a mismatch shows which side moved. The
 * fake-lookup test saves the routine pointer and restores it, so later calls see platform data
 * again. The last tests trace the language sets bit by bit and the splitting of names at the
 * marker.
 */
#include "foundation/locale_utilities.h"

#include <gtest/gtest.h>

#include "intl/locales.h"

namespace lu = locale_utilities;

namespace {

TEST(LocaleUtilities, NamesAndCodePagesAgreeWithThePlatform) {
    struct Case {
        uint32_t lcid;
        const char16_t* english;
        const char16_t* country;
        int32_t ansi;
        int32_t oem;
    } cases[] = {
        {0x0409, u"English", u"United States", 1252, 437},
        {0x0407, u"German", u"Germany", 1252, 850},
        {0x0419, u"Russian", u"Russia", 1251, 866},
        {0x0411, u"Japanese", u"Japan", 932, 932},
        {0x041F, u"Turkish", u"Turkey", 1254, 857},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lcid);
        EXPECT_EQ(lu::EnglishLanguageNameFromLCID(c.lcid), c.english);
        EXPECT_EQ(lu::CountryFromLCID(c.lcid), c.country);
        EXPECT_EQ(lu::WindowsCodepageFromLCID(c.lcid),
                  static_cast<int32_t>(intl::FindLocale(c.lcid)->ansiCodePage));
        EXPECT_EQ(lu::DOSCodepageFromLCID(c.lcid),
                  static_cast<int32_t>(intl::FindLocale(c.lcid)->oemCodePage));
        EXPECT_EQ(lu::WindowsCodepageFromLCID(c.lcid), c.ansi);
        EXPECT_EQ(lu::DOSCodepageFromLCID(c.lcid), c.oem);
        EXPECT_EQ(lu::CurrencyFromLCID(c.lcid), intl::GetLocaleInfo(c.lcid, 0x14));
        EXPECT_FALSE(lu::LocalLanguageNameFromLCID(c.lcid).empty());
    }
    // Unknown locales give empty texts and code page 0.
    EXPECT_EQ(lu::CountryFromLCID(0x7FFF0), u"");
    // An unknown LCID yields an empty text, which StrToIntDef turns into 0.
    EXPECT_EQ(lu::WindowsCodepageFromLCID(0x7FFF0), 0);
    EXPECT_EQ(lu::DOSCodepageFromLCID(0x7FFF0), 0);

    // The match ignores case; the test relies on 0x0409 being the first match the scan meets.
    EXPECT_EQ(lu::LanguageNameToLCID(u"ENGLISH"), 0x0409u);
    EXPECT_EQ(lu::EnglishLanguageNameFromLCID(0x007F), u"Invariant Language");
    // Only the primary language part is checked, so whichever German LCID the scan meets first
    // passes.
    EXPECT_EQ(lu::LanguageNameToLCID(u"gErMaN") & 0x3FF, 0x07u);
    EXPECT_EQ(lu::LanguageNameToLCID(u"Klingonese"), 0u);
}

// A host's lookup replaces the platform's for every routine.
void FakeLookup(uint32_t lcid, uint32_t infoType, rtl::String& result) {
    // Gives currency symbols for three LCIDs and "" for all others, a non-numeric code-page text,
    // and "fake" for every other query type.
    if (infoType == intl::LOCALE_SCURRENCY)
        result = lcid == 0x0C0A ? u"€" : lcid == 0x080A ? u"$" : lcid == 0x2C0A ? u"$" : u"";
    else if (infoType == intl::LOCALE_IDEFAULTANSICODEPAGE)
        result = u"not a number";
    else
        result = u"fake";
}

TEST(LocaleUtilities, ReplaceableLookupAndCurrencyStrings) {
    lu::TGetLocaleFunct saved = lu::GetLocaleDataProc;
    // Every wrapper reads this pointer, so the fake affects all of them until it is restored.
    lu::GetLocaleDataProc = &FakeLookup;
    EXPECT_EQ(lu::CountryFromLCID(0x0409), u"fake");
    // The fake's "not a number" code-page text falls back to 0.
    EXPECT_EQ(lu::WindowsCodepageFromLCID(0x0409), 0);
    // Same primary language only; each symbol once; empty symbols are not joined.
    std::vector<uint32_t> all{0x0409, 0x040A, 0x080A, 0x0C0A, 0x2C0A};
    // 0x0409 has another primary language; 0x040A gives "" and is skipped; 0x080A adds "$"; 0x0C0A
    // adds ",€"; 0x2C0A's "$" is already contained, giving "$,€".
    EXPECT_EQ(lu::LCIDAllCurrencyString(0x0C0A, all), u"$,€");
    // EXPECT failures above do not stop the test, so this restore is reached.
    lu::GetLocaleDataProc = saved;

    std::vector<uint32_t> en{0x0409, 0x0809, 0x0407};
    // With platform data, 0x0409 gives "$" and 0x0809 gives "£"; German 0x0407 has another primary
    // language and is skipped.
    EXPECT_EQ(lu::LCIDAllCurrencyString(0x0409, en), u"$,£");
}

TEST(LocaleUtilities, SubVarietiesAreSortedCountriesWithTheirLCIDs) {
    // 0x0407 appears twice to show that a repeated country is stored once; 0x0409 has another
    // primary language.
    std::vector<uint32_t> all{0x0C07, 0x0407, 0x0409, 0x0807, 0x0407};
    auto list = lu::LCIDSubVarieties(0x0407, all);
    ASSERT_EQ(list->Count(), 3);
    EXPECT_TRUE(list->Sorted());
    // Names come out in alphabetical order whatever the input order, each with the LCID it came
    // from.
    EXPECT_EQ(list->Get(0), u"Austria");
    EXPECT_EQ(list->Objects(0).AsInt(), 0x0C07);
    EXPECT_EQ(list->Get(1), u"Germany");
    EXPECT_EQ(list->Objects(1).AsInt(), 0x0407);
    EXPECT_EQ(list->Get(2), u"Switzerland");
    EXPECT_EQ(list->Objects(2).AsInt(), 0x0807);
    // No listed LCID shares 0x0411's primary language, so the list is empty.
    EXPECT_EQ(lu::LCIDSubVarieties(0x0411, all)->Count(), 0);
}

TEST(LocaleUtilities, LanguageSets) {
    // Each LCID is masked to its primary number first. 0x0439 gives 57, which is set only for
    // combining. 0x0468 gives 104 and 0x0470 gives 112, which fall outside one or both sets.
    // 0x03FF gives 1023, outside both. 0x1000 is special-cased as combining.
    struct Case {
        uint32_t lcid;
        bool combining;
        bool unicode;
    } cases[] = {
        {0x0401, true, true},   {0x041E, true, true},   {0x0429, true, true},
        {0x0439, true, false},  {0x0411, false, true},  {0x0811, false, true},
        {0x0404, false, true},  {0x040D, false, true},  {0x042A, false, true},
        {0x0463, true, true},   {0x046A, true, false},  {0x0409, false, false},
        {0x1000, true, false},  {0x0468, false, false}, {0x0470, false, false},
        {0x03FF, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lcid);
        EXPECT_EQ(lu::LanguageHasCombiningCharacters(c.lcid), c.combining);
        EXPECT_EQ(lu::LanguageRequiresUnicode(c.lcid), c.unicode);
    }
}

TEST(LocaleUtilities, LanguageNameParts) {
    // The marker cuts off "Chinese"; the trailing space is trimmed and the ")" removed.
    EXPECT_EQ(lu::SysLanguageVariantName(u"Chinese (xxxSimplified) "), u"Simplified");
    // With no marker, only the parentheses and the outer spaces go.
    EXPECT_EQ(lu::SysLanguageVariantName(u" English (United States)"), u"English United States");
    EXPECT_EQ(lu::ShortenedSysLanguageName(u"Chinese (xxxSimplified)"), u"Chinese");
    // Without the marker, the name comes back unchanged, parentheses included.
    EXPECT_EQ(lu::ShortenedSysLanguageName(u"English (United States)"), u"English (United States)");
}

} // namespace
