/*
 * Builds once, from ICU, a table of locale records sorted by LCID, keeping only LCIDs that ICU
 * maps to a locale and back unchanged, with English names, ANSI and OEM code pages derived from
 * language and script, measurement system and text direction. Lookups binary-search this table;
 * the neutral and default LCIDs first resolve to a process-wide user default, taken from LC_ALL or
 * LANG on first use and replaceable through SetUserDefaultLCID. LCIDOfLocaleName maps POSIX or BCP
 * 47 style names onto table LCIDs, and GetLocaleInfo answers info queries from the record or from
 * ICU.
 */
#include "intl/locales.h"

#include "intl/codepages.h"

#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/ulocdata.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

namespace intl {

namespace {

constexpr size_t kNameCapacity = 157; // ULOC_FULLNAME_CAPACITY

// A length of zero or below gives an empty string.
std::u16string ToU16(const UChar* s, int32_t n) {
    if (n <= 0)
        return {};
    return std::u16string(reinterpret_cast<const char16_t*>(s), static_cast<size_t>(n));
}

// Each byte becomes one code unit unchanged, which suits the ASCII codes and decimal digits passed
// here.
std::u16string AsciiToU16(std::string_view s) {
    return std::u16string(s.begin(), s.end());
}

// Likely subtags are added first so a name without a script still has one, e.g. "ru_RU" yields
// "Cyrl"; any failure gives an empty script, which AnsiPageOf maps to 0.
std::string Script(const char* locale) {
    char full[kNameCapacity] = {};
    char script[16] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_addLikelySubtags(locale, full, sizeof full, &status);
    if (U_FAILURE(status))
        return {};
    uloc_getScript(full, script, sizeof script, &status);
    return U_FAILURE(status) ? std::string() : std::string(script);
}

bool LanguageIn(const std::string& lang, std::initializer_list<const char*> set) {
    for (const char* l : set) {
        if (lang == l)
            return true;
    }
    return false;
}

// The fixed table of ANSI code pages: by the locale's script, with the Latin-script languages
// of Central Europe, Turkey and the Baltic and Vietnamese on their own pages. Scripts without
// a Windows ANSI page give 0 (UTF-16 only).
uint32_t AnsiPageOf(const std::string& lang, const std::string& script) {
    if (script == "Latn") {
        // The lists are tried in order and the first match wins; any Latin-script language not
        // listed, Maltese aside, gets 1252.
        if (LanguageIn(lang, {"cs", "hu", "pl", "ro", "hr", "sk", "sq", "sl", "bs", "sr", "tk"}))
            return 1250;
        if (LanguageIn(lang, {"tr", "az", "uz"}))
            return 1254;
        if (LanguageIn(lang, {"et", "lv", "lt"}))
            return 1257;
        if (lang == "vi")
            return 1258;
        if (lang == "mt")
            return 0;
        return 1252;
    }
    if (script == "Cyrl")
        return 1251;
    if (script == "Grek")
        return 1253;
    if (script == "Hebr")
        return 1255;
    if (script == "Arab")
        return 1256;
    if (script == "Thai")
        return 874;
    if (script == "Jpan")
        return 932;
    if (script == "Hans")
        return 936;
    if (script == "Kore")
        return 949;
    if (script == "Hant")
        return 950;
    // Any other script, or none, gives 0, and CodePageOfLCID then uses the process ANSI page.
    return 0;
}

constexpr uint32_t kInvariant = 0x007F; // the invariant locale (ICU: en_US_POSIX)

// The OEM (DOS) page that goes with each ANSI page; U.S. English and the invariant locale
// keep 437.
uint32_t OemPageOf(uint32_t ansi, uint32_t lcid) {
    switch (ansi) {
    case 1252:
        // E.g. German in Germany (1252) gets 850, while U.S. English gets 437.
        return lcid == LCID_EN_US || lcid == kInvariant ? 437 : 850;
    case 1250:
        return 852;
    case 1251:
        return 866;
    case 1253:
        return 737;
    case 1254:
        return 857;
    case 1255:
        return 862;
    case 1256:
        return 720;
    case 1257:
        return 775;
    case 1258:
        // Vietnamese keeps 1258 as its OEM page too.
        return 1258;
    case 874:
    case 932:
    case 936:
    case 949:
    case 950:
        // Thai and the East Asian pages serve as their own OEM pages.
        return ansi;
    default:
        // Any other ANSI page, including 0, gives 1.
        return 1;
    }
}

bool MakeRecord(uint32_t lcid, LocaleRecord& r) {
    char name[kNameCapacity] = {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = uloc_getLocaleForLCID(lcid, name, sizeof name, &status);
    // Only exact matches: no fall-back to the primary language.
    if (status != U_ZERO_ERROR || n <= 0)
        return false;
    // The round trip drops LCIDs that ICU resolves to a locale carrying a different LCID.
    if (uloc_getLCID(name) != lcid)
        return false;
    char lang[16] = {};
    char country[16] = {};
    uloc_getLanguage(name, lang, sizeof lang, &status);
    uloc_getCountry(name, country, sizeof country, &status);
    // Locales without a country are left out, so every record has both ISO codes.
    if (U_FAILURE(status) || country[0] == 0 || lang[0] == 0)
        return false;

    r.lcid = lcid;
    r.icuLocale = name;
    r.iso639 = lang;
    r.iso3166 = country;
    UChar buf[256];
    status = U_ZERO_ERROR;
    // Display names are always taken in English, whatever the user default.
    n = uloc_getDisplayLanguage(name, "en", buf, 256, &status);
    r.englishLanguage = U_SUCCESS(status) ? ToU16(buf, n) : std::u16string();
    status = U_ZERO_ERROR;
    n = uloc_getDisplayCountry(name, "en", buf, 256, &status);
    r.englishCountry = U_SUCCESS(status) ? ToU16(buf, n) : std::u16string();
    if (lcid == kInvariant) { // named as the platform names it, not as U.S. English
        r.englishLanguage = u"Invariant Language";
        r.englishCountry = u"Invariant Country";
    }
    r.ansiCodePage = AnsiPageOf(r.iso639, Script(name));
    // The OEM page is chosen from the ANSI page, so it must be computed after it.
    r.oemCodePage = OemPageOf(r.ansiCodePage, lcid);
    status = U_ZERO_ERROR;
    UMeasurementSystem ms = ulocdata_getMeasurementSystem(name, &status);
    // Only ICU's U.S. system sets this; a failed query counts as metric, so LOCALE_IMEASURE gives
    // "0".
    r.usMeasurement = U_SUCCESS(status) && ms == UMS_US;
    r.rightToLeft = uloc_isRightToLeft(name);
    return true;
}

std::once_flag g_tableOnce;
std::unique_ptr<const std::vector<LocaleRecord>> g_table; // kept until unload

const std::vector<LocaleRecord>& Table() {
    // call_once runs the 65,535 probes once even when several threads ask first; the rest wait and
    // then read the finished table.
    std::call_once(g_tableOnce, [] {
        auto t = std::make_unique<std::vector<LocaleRecord>>();
        // The ascending loop leaves the table sorted by lcid, which the lower_bound in Lookup
        // depends on.
        for (uint32_t lcid = 1; lcid <= 0xFFFF; ++lcid) {
            LocaleRecord r;
            if (MakeRecord(lcid, r))
                t->push_back(std::move(r));
        }
        g_table = std::move(t);
    });
    return *g_table;
}

const LocaleRecord* Lookup(uint32_t lcid) {
    const auto& t = Table();
    auto it = std::lower_bound(t.begin(), t.end(), lcid,
                               [](const LocaleRecord& r, uint32_t v) { return r.lcid < v; });
    // Only exact table LCIDs match; the special default values are not resolved here, which
    // FindLocale does.
    return (it != t.end() && it->lcid == lcid) ? &*it : nullptr;
}

std::atomic<uint32_t> g_userDefault{0}; // 0: not yet taken from the environment

uint32_t FromEnvironment() {
    // The first variable that is set and not empty decides, even when unrecognised: LC_ALL=C gives
    // U.S. English without LANG being read.
    for (const char* var : {"LC_ALL", "LANG"}) {
        const char* v = std::getenv(var);
        if (v == nullptr || *v == 0)
            continue;
        uint32_t lcid = LCIDOfLocaleName(v);
        return lcid != 0 ? lcid : LCID_EN_US;
    }
    return LCID_EN_US;
}

} // namespace

const std::vector<LocaleRecord>& KnownLocales() {
    return Table();
}

std::vector<uint32_t> AllLCIDs() {
    std::vector<uint32_t> ids;
    ids.reserve(Table().size());
    for (const auto& r : Table())
        ids.push_back(r.lcid);
    return ids;
}

uint32_t ResolvedLCID(uint32_t lcid) {
    // These special values are resolved at call time, so a later SetUserDefaultLCID changes what
    // they mean.
    if (lcid == LOCALE_NEUTRAL || lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT)
        return UserDefaultLCID();
    return lcid;
}

const LocaleRecord* FindLocale(uint32_t lcid) {
    return Lookup(ResolvedLCID(lcid));
}

std::string IcuLocaleOf(uint32_t lcid) {
    const LocaleRecord* r = FindLocale(lcid);
    return r != nullptr ? r->icuLocale : std::string();
}

uint32_t LCIDOfLocaleName(const std::string& name) {
    // Codeset and modifier are cut off, so "de_DE.UTF-8@euro" becomes "de_DE"; "C" and "POSIX"
    // give 0.
    std::string s = name.substr(0, name.find_first_of(".@"));
    if (s.empty() || s == "C" || s == "POSIX")
        return 0;
    // Hyphens become underscores so a tag such as "en-US" reads as "en_US".
    std::replace(s.begin(), s.end(), '-', '_');
    char canon[kNameCapacity] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_canonicalize(s.c_str(), canon, sizeof canon, &status);
    if (U_FAILURE(status))
        return 0;
    uint32_t lcid = uloc_getLCID(canon);
    if (lcid != 0 && Lookup(lcid) != nullptr)
        return lcid;
    // Without a country, or with a script the table does not list: language_country of the
    // likely subtags.
    char full[kNameCapacity] = {};
    char lang[16] = {};
    char country[16] = {};
    uloc_addLikelySubtags(canon, full, sizeof full, &status);
    uloc_getLanguage(full, lang, sizeof lang, &status);
    uloc_getCountry(full, country, sizeof country, &status);
    if (U_FAILURE(status))
        return 0;
    // The full likely-subtags name is tried first, then language_country, e.g. "de" gives
    // "de_Latn_DE" and then "de_DE".
    for (const std::string& candidate : {std::string(full), std::string(lang) + "_" + country}) {
        lcid = uloc_getLCID(candidate.c_str());
        if (lcid != 0 && Lookup(lcid) != nullptr)
            return lcid;
    }
    return 0;
}

uint32_t UserDefaultLCID() {
    // 0 means the default has not yet been taken from the environment.
    uint32_t v = g_userDefault.load(std::memory_order_acquire);
    if (v != 0)
        return v;
    uint32_t env = FromEnvironment();
    uint32_t expected = 0;
    // If another thread or SetUserDefaultLCID stored a value first, that value is kept, and the
    // final load returns whatever is stored.
    g_userDefault.compare_exchange_strong(expected, env, std::memory_order_acq_rel);
    return g_userDefault.load(std::memory_order_acquire);
}

bool SetUserDefaultLCID(uint32_t lcid) {
    // Only LCIDs in the table are accepted.
    if (Lookup(lcid) == nullptr)
        return false;
    g_userDefault.store(lcid, std::memory_order_release);
    return true;
}

std::u16string GetLocaleInfo(uint32_t lcid, uint32_t infoType) {
    const LocaleRecord* r = FindLocale(lcid);
    if (r == nullptr)
        return {};
    UChar buf[256];
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = 0;
    switch (infoType) {
    case LOCALE_SLANGUAGE: {
        // The name is given in the user default locale's language, or in U.S. English when that
        // locale is unknown.
        const LocaleRecord* user = FindLocale(LOCALE_USER_DEFAULT);
        const char* display = user != nullptr ? user->icuLocale.c_str() : "en_US";
        n = uloc_getDisplayName(r->icuLocale.c_str(), display, buf, 256, &status);
        return U_SUCCESS(status) ? ToU16(buf, n) : std::u16string();
    }
    // The OEM page, and below the ANSI page, as decimal text.
    case LOCALE_IDEFAULTCODEPAGE:
        return AsciiToU16(std::to_string(r->oemCodePage));
    case LOCALE_IDEFAULTANSICODEPAGE:
        return AsciiToU16(std::to_string(r->ansiCodePage));
    case LOCALE_IMEASURE:
        return r->usMeasurement ? u"1" : u"0";
    case LOCALE_SCURRENCY: {
        // A currency code is three units plus the terminator; a locale with no currency gives an
        // empty string.
        UChar iso[4] = {};
        ucurr_forLocale(r->icuLocale.c_str(), iso, 4, &status);
        if (U_FAILURE(status) || iso[0] == 0)
            return {};
        UBool isChoice = false;
        int32_t len = 0;
        const UChar* sym =
            ucurr_getName(iso, r->icuLocale.c_str(), UCURR_SYMBOL_NAME, &isChoice, &len, &status);
        return U_SUCCESS(status) && sym != nullptr ? ToU16(sym, len) : std::u16string();
    }
    case LOCALE_SISO639LANGNAME:
        return AsciiToU16(r->iso639);
    case LOCALE_SISO3166CTRYNAME:
        return AsciiToU16(r->iso3166);
    case LOCALE_SENGLANGUAGE:
        return r->englishLanguage;
    case LOCALE_SENGCOUNTRY:
        return r->englishCountry;
    // An unknown info type, like an unknown locale, gives an empty string.
    default:
        return {};
    }
}

uint32_t CodePageOfLCID(uint32_t lcid) {
    const LocaleRecord* r = FindLocale(lcid);
    // An unknown locale, or one whose script has no ANSI page, gives the process ANSI page.
    if (r == nullptr || r->ansiCodePage == 0)
        return AnsiCodePage();
    return r->ansiCodePage;
}

} // namespace intl
