// Locale identifiers (LCIDs): the locales the platform knows, each with its ICU locale, names,
// ISO codes, code pages, measurement system and direction; the user default locale; and the
// locale-information query.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace intl {

// LCIDs that stand for another locale.
constexpr uint32_t LOCALE_NEUTRAL = 0x0000;        // the user default
constexpr uint32_t LOCALE_USER_DEFAULT = 0x0400;   // the user default
constexpr uint32_t LOCALE_SYSTEM_DEFAULT = 0x0800; // taken as the user default here
constexpr uint32_t LCID_EN_US = 0x0409;

// Information types of GetLocaleInfo.
constexpr uint32_t LOCALE_SLANGUAGE = 0x0002;            // display name in the user's language
constexpr uint32_t LOCALE_IDEFAULTCODEPAGE = 0x000B;     // OEM code page
constexpr uint32_t LOCALE_IMEASURE = 0x000D;             // "0" metric, "1" U.S.
constexpr uint32_t LOCALE_SCURRENCY = 0x0014;            // local currency symbol
constexpr uint32_t LOCALE_SISO639LANGNAME = 0x0059;      // "en"
constexpr uint32_t LOCALE_SISO3166CTRYNAME = 0x005A;     // "US"
constexpr uint32_t LOCALE_SENGLANGUAGE = 0x1001;         // English language name
constexpr uint32_t LOCALE_SENGCOUNTRY = 0x1002;          // English country name
constexpr uint32_t LOCALE_IDEFAULTANSICODEPAGE = 0x1004; // ANSI code page

// One locale the platform knows.
struct LocaleRecord {
    uint32_t lcid = 0;
    std::string icuLocale;          // "en_US", "sr_Cyrl_CS"
    std::u16string englishLanguage; // "English"
    std::u16string englishCountry;  // "United States"
    std::string iso639;             // "en"
    std::string iso3166;            // "US"
    // The locale's ANSI and OEM code pages. A locale whose text the platform keeps in UTF-16
    // only has ANSI page 0 and OEM page 1 (the system's pages stand in for them).
    uint32_t ansiCodePage = 0;
    uint32_t oemCodePage = 1;
    bool usMeasurement = false; // U.S. measurement system rather than metric
    bool rightToLeft = false;
};

// Every locale the platform knows: the LCIDs that ICU maps to a locale with a country and back
// to the same LCID, in ascending order of LCID. Built once, on first use.
const std::vector<LocaleRecord>& KnownLocales();
std::vector<uint32_t> AllLCIDs();

// The record of an LCID (LOCALE_NEUTRAL, LOCALE_USER_DEFAULT and LOCALE_SYSTEM_DEFAULT give
// the user default locale); nullptr when the LCID is unknown.
const LocaleRecord* FindLocale(uint32_t lcid);

// The LCID with the defaults resolved to the user default locale; others unchanged.
uint32_t ResolvedLCID(uint32_t lcid);

// The ICU locale of an LCID; "" when unknown.
std::string IcuLocaleOf(uint32_t lcid);

// The LCID of an ICU or POSIX locale name ("tr_TR", "tr_TR.UTF-8", "de-DE"); a name without a
// country takes its likely country ("de" gives de_DE). 0 when no known locale matches.
uint32_t LCIDOfLocaleName(const std::string& name);

// The user default locale: set by the host, else taken from the environment (LC_ALL, then
// LANG) on first use; en-US when the environment names no known locale.
uint32_t UserDefaultLCID();
// Sets the user default locale; false (and no change) for an unknown LCID.
bool SetUserDefaultLCID(uint32_t lcid);

// The locale information of the given type as the platform reports it; "" when the LCID or
// the type is unknown.
std::u16string GetLocaleInfo(uint32_t lcid, uint32_t infoType);

// The ANSI code page of a locale, for conversions: the locale's page, or the system's ANSI
// code page when the locale is unknown or keeps its text in UTF-16 only.
uint32_t CodePageOfLCID(uint32_t lcid);

} // namespace intl
