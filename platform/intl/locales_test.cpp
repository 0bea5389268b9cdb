/*
 * Checks the locale table only through its public queries: the fields of a few records, code pages
 * across many locales, empty answers for unknown LCIDs and types, the order of AllLCIDs, parsing
 * of locale names, and the user default. The UserDefault test changes the process-wide user
 * default, which decides LOCALE_SLANGUAGE text, and sets back the LCID it found when it started.
 */
#include "intl/locales.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace intl;

constexpr uint32_t kArabicSaudi = 0x0401;
constexpr uint32_t kJapanese = 0x0411;
constexpr uint32_t kUnknown = 0x1234;

// 1033 is 0x0409, LCID_EN_US written in decimal. The expected strings show that GetLocaleInfo
// gives code pages as decimal text and LOCALE_IMEASURE as "1" for the U.S. system.
TEST(Locales, EnglishUnitedStates) {
    const LocaleRecord* r = FindLocale(1033);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->icuLocale, "en_US");
    EXPECT_EQ(r->ansiCodePage, 1252u);
    EXPECT_EQ(r->oemCodePage, 437u);
    EXPECT_FALSE(r->rightToLeft);
    EXPECT_EQ(GetLocaleInfo(1033, LOCALE_SENGLANGUAGE), u"English");
    EXPECT_EQ(GetLocaleInfo(1033, LOCALE_SENGCOUNTRY), u"United States");
    EXPECT_EQ(GetLocaleInfo(1033, LOCALE_IDEFAULTANSICODEPAGE), u"1252");
    EXPECT_EQ(GetLocaleInfo(1033, LOCALE_IDEFAULTCODEPAGE), u"437");
    EXPECT_EQ(GetLocaleInfo(1033, LOCALE_SCURRENCY), u"$");
    EXPECT_EQ(GetLocaleInfo(1033, LOCALE_IMEASURE), u"1");
    EXPECT_EQ(GetLocaleInfo(1033, LOCALE_SISO639LANGNAME), u"en");
    EXPECT_EQ(GetLocaleInfo(1033, LOCALE_SISO3166CTRYNAME), u"US");
}

// Arabic covers right-to-left and the metric "0". Japanese covers CodePageOfLCID giving a locale's
// own ANSI page when it has one.
TEST(Locales, ArabicAndJapanese) {
    const LocaleRecord* ar = FindLocale(kArabicSaudi);
    ASSERT_NE(ar, nullptr);
    EXPECT_EQ(ar->iso639, "ar");
    EXPECT_TRUE(ar->rightToLeft);
    EXPECT_EQ(ar->ansiCodePage, 1256u);
    EXPECT_EQ(GetLocaleInfo(kArabicSaudi, LOCALE_SENGLANGUAGE), u"Arabic");
    EXPECT_EQ(GetLocaleInfo(kArabicSaudi, LOCALE_IMEASURE), u"0");

    const LocaleRecord* ja = FindLocale(kJapanese);
    ASSERT_NE(ja, nullptr);
    EXPECT_EQ(ja->icuLocale, "ja_JP");
    EXPECT_EQ(GetLocaleInfo(kJapanese, LOCALE_SENGLANGUAGE), u"Japanese");
    EXPECT_EQ(GetLocaleInfo(kJapanese, LOCALE_IDEFAULTANSICODEPAGE), u"932");
    EXPECT_EQ(CodePageOfLCID(kJapanese), 932u);
}

TEST(Locales, CodePagesOfOtherLocales) {
    struct Case {
        uint32_t lcid;
        uint32_t ansi;
        uint32_t oem;
    };
    // Each row is an LCID with its expected ANSI and OEM pages; several locales use one page for
    // both. The Hindi row has the 0/1 pair that the header gives to locales kept in UTF-16 only.
    const Case cases[] = {
        {0x0407, 1252, 850}, {0x0405, 1250, 852}, {0x0419, 1251, 866}, {0x0408, 1253, 737},
        {0x041F, 1254, 857}, {0x040D, 1255, 862}, {0x0425, 1257, 775}, {0x042A, 1258, 1258},
        {0x041E, 874, 874},  {0x0804, 936, 936},  {0x0412, 949, 949},  {0x0404, 950, 950},
        {0x0439, 0, 1}, // Hindi: UTF-16 only
    };
    for (const auto& k : cases) {
        const LocaleRecord* r = FindLocale(k.lcid);
        ASSERT_NE(r, nullptr) << std::hex << k.lcid;
        EXPECT_EQ(r->ansiCodePage, k.ansi) << r->icuLocale;
        EXPECT_EQ(r->oemCodePage, k.oem) << r->icuLocale;
    }
    // Hindi's ANSI page is 0, so CodePageOfLCID falls back to the system's ANSI page, which this
    // expects to be 1252.
    EXPECT_EQ(CodePageOfLCID(0x0439), 1252u); // the system's page stands in
}

// Every info type answers "" for an LCID outside the table, and an unknown type answers "" even
// for a known LCID; CodePageOfLCID still gives the system page, not 0.
TEST(Locales, UnknownLCIDAnswersEmpty) {
    EXPECT_EQ(FindLocale(kUnknown), nullptr);
    for (uint32_t type :
         {LOCALE_SLANGUAGE, LOCALE_IDEFAULTCODEPAGE, LOCALE_IMEASURE, LOCALE_SCURRENCY,
          LOCALE_SENGLANGUAGE, LOCALE_SENGCOUNTRY, LOCALE_IDEFAULTANSICODEPAGE}) {
        EXPECT_EQ(GetLocaleInfo(kUnknown, type), u"") << type;
    }
    EXPECT_EQ(GetLocaleInfo(1033, 0x7777), u"");
    EXPECT_EQ(IcuLocaleOf(kUnknown), "");
    EXPECT_EQ(CodePageOfLCID(kUnknown), 1252u);
    EXPECT_EQ(FindLocale(0x0009), nullptr); // a language without a country
}

TEST(Locales, AllLCIDsAscendingWithCountries) {
    const auto ids = AllLCIDs();
    ASSERT_GT(ids.size(), 150u);
    // adjacent_find with greater_equal finds the first pair where a >= b, so end() means strictly
    // ascending with no duplicates; binary_search below depends on that order.
    EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<uint32_t>()) ==
                ids.end());
    for (uint32_t id : {0x0409u, 0x0401u, 0x0411u, 0x0809u, 0x0C0Au}) {
        EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), id)) << std::hex << id;
    }
    for (const auto& r : KnownLocales()) {
        EXPECT_FALSE(r.iso3166.empty()) << r.icuLocale;
        EXPECT_FALSE(r.englishLanguage.empty()) << r.icuLocale;
    }
}

// An encoding suffix and an @ modifier are dropped, "-" works like "_", and "de" takes its likely
// country; "C", "POSIX" and "" give 0.
TEST(Locales, LocaleNames) {
    EXPECT_EQ(LCIDOfLocaleName("tr_TR.UTF-8"), 0x041Fu);
    EXPECT_EQ(LCIDOfLocaleName("de-DE"), 0x0407u);
    EXPECT_EQ(LCIDOfLocaleName("de"), 0x0407u);
    EXPECT_EQ(LCIDOfLocaleName("en_GB@euro"), 0x0809u);
    EXPECT_EQ(LCIDOfLocaleName("C"), 0u);
    EXPECT_EQ(LCIDOfLocaleName("POSIX"), 0u);
    EXPECT_EQ(LCIDOfLocaleName(""), 0u);
}

// A rejected SetUserDefaultLCID leaves the default unchanged. ResolvedLCID maps 0 and
// LOCALE_USER_DEFAULT to the current default and passes other LCIDs through.
TEST(Locales, UserDefault) {
    const uint32_t before = UserDefaultLCID();
    EXPECT_NE(FindLocale(before), nullptr);
    EXPECT_FALSE(SetUserDefaultLCID(kUnknown));
    EXPECT_EQ(UserDefaultLCID(), before);
    ASSERT_TRUE(SetUserDefaultLCID(0x0407));
    EXPECT_EQ(ResolvedLCID(LOCALE_USER_DEFAULT), 0x0407u);
    EXPECT_EQ(ResolvedLCID(0), 0x0407u);
    EXPECT_EQ(ResolvedLCID(0x0411), 0x0411u);
    // The language name comes in the user's language.
    EXPECT_EQ(GetLocaleInfo(1033, LOCALE_SLANGUAGE), u"Englisch (Vereinigte Staaten)");
    // LOCALE_SENGLANGUAGE stays in English whatever the user's language is; here
    // LOCALE_USER_DEFAULT resolves to 0x0407.
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE), u"German");
    ASSERT_TRUE(SetUserDefaultLCID(1033));
    EXPECT_EQ(GetLocaleInfo(1033, LOCALE_SLANGUAGE), u"English (United States)");
    SetUserDefaultLCID(before);
}

} // namespace
