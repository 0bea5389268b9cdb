/*
 * Answers questions about a locale identifier (LCID) by sending every text query through the
 * replaceable GetLocaleDataProc pointer. Code pages, name lookups, currency lists and country
 * lists are all derived from those texts. LocaleData is the single funnel: with no routine
 * installed it returns an empty text, so each wrapper gives "" or 0 rather than failing. The two
 * language-set tests use only the primary-language bits of an LCID and make no lookup. The
 * name-splitting helpers cut the name at the marker " (xxx" using 1-based positions.
 */
#include "foundation/locale_utilities.h"

#include <bitset>

#include "foundation/Wdef_language_routines.h"
#include "intl/locales.h"
#include "rtl/numbers.h"
#include "rtl/units.h"

namespace locale_utilities {

// Set statically, so lookups work before Initialize runs; a host may overwrite it at any time.
TGetLocaleFunct GetLocaleDataProc = &DefaultGetLocaleData;

namespace {

rtl::LoadCounter load_counter;

constexpr size_t kLocaleDataCapacity = 1024; // including the terminating NUL

// Keeps the low ten bits of an LCID, the primary language number used to index both sets; e.g.
// 0x0439 & 0x3FF = 0x39 = 57.
constexpr uint32_t kPrimaryLanguageMask = 0x3FF;

// Primary language numbers, as bit sets over the ranges the tables cover.
std::bitset<112> CombiningLanguages() {
    // Bit n is set for each listed number; the size only bounds the index, and the callers' range
    // check rejects numbers at or past it.
    std::bitset<112> s;
    for (int n : {1, 30, 41, 57, 69, 71, 72, 73, 74, 75, 76, 81, 83, 84, 91, 94, 97, 99, 106})
        s.set(static_cast<size_t>(n));
    return s;
}

std::bitset<104> UnicodeLanguages() {
    std::bitset<104> s;
    for (int n : {1, 4, 13, 17, 18, 30, 41, 42, 99})
        s.set(static_cast<size_t>(n));
    return s;
}

rtl::String LocaleData(uint32_t lcid, uint32_t infoType) {
    rtl::String result;
    if (GetLocaleDataProc != nullptr)
        GetLocaleDataProc(lcid, infoType, result);
    return result;
}

// Found with rtl::Pos, whose 0 means not found and whose positions start at 1; its length of 5 is
// skipped to reach the variety text.
const char16_t kVarietyMarker[] = u" (xxx";

} // namespace

void DefaultGetLocaleData(uint32_t lcid, uint32_t infoType, rtl::String& result) {
    result = intl::GetLocaleInfo(lcid, infoType);
    // A text of 1,024 units or more is dropped, so results hold at most 1,023 units, the capacity
    // less the NUL.
    if (result.size() >= kLocaleDataCapacity)
        result.clear();
}

rtl::String CurrencyFromLCID(uint32_t lcid) {
    return LocaleData(lcid, intl::LOCALE_SCURRENCY);
}

rtl::String CountryFromLCID(uint32_t lcid) {
    return LocaleData(lcid, intl::LOCALE_SENGCOUNTRY);
}

rtl::String LocalLanguageNameFromLCID(uint32_t lcid) {
    return LocaleData(lcid, intl::LOCALE_SLANGUAGE);
}

rtl::String EnglishLanguageNameFromLCID(uint32_t lcid) {
    return LocaleData(lcid, intl::LOCALE_SENGLANGUAGE);
}

int32_t DOSCodepageFromLCID(uint32_t lcid) {
    // StrToIntDef turns any text that is not a number, including the empty text of a failed
    // lookup, into 0.
    return rtl::StrToIntDef(LocaleData(lcid, intl::LOCALE_IDEFAULTCODEPAGE), 0);
}

int32_t WindowsCodepageFromLCID(uint32_t lcid) {
    return rtl::StrToIntDef(LocaleData(lcid, intl::LOCALE_IDEFAULTANSICODEPAGE), 0);
}

uint32_t LanguageNameToLCID(const rtl::String& name) {
    // Linear scan with one lookup per installed LCID, so a miss costs a query for every locale;
    // the first case-insensitive match wins.
    for (uint32_t lcid : intl::AllLCIDs()) {
        if (rtl::SameText(EnglishLanguageNameFromLCID(lcid), name))
            return lcid;
    }
    return 0;
}

bool LanguageHasCombiningCharacters(uint32_t lcid) {
    // Answered before masking, because 0x1000 masks to 0 and bit 0 of the set is clear.
    if (lcid == 0x1000)
        return true;
    static const std::bitset<112> set = CombiningLanguages();
    uint32_t primary = lcid & kPrimaryLanguageMask;
    // The range check keeps test() from throwing for numbers past the set; e.g. 0x046A masks to
    // 106, which is set, while 0x03FF masks to 1023 and gives false.
    return primary < set.size() && set.test(primary);
}

bool LanguageRequiresUnicode(uint32_t lcid) {
    static const std::bitset<104> set = UnicodeLanguages();
    uint32_t primary = lcid & kPrimaryLanguageMask;
    // Uses the same mask on a smaller set: 0x046A gives 106, which is past the size 104, so the
    // answer is false here although that LCID counts as combining.
    return primary < set.size() && set.test(primary);
}

rtl::String LCIDAllCurrencyString(uint32_t lcid, const std::vector<uint32_t>& allLCIDs) {
    rtl::String result;
    for (uint32_t other : allLCIDs) {
        if (!Wdef::SamePrimaryLanguage(lcid, other))
            continue;
        rtl::String symbol = CurrencyFromLCID(other);
        // Duplicates are found by substring of the joined text, not by exact symbol, so a symbol
        // contained in an earlier one is skipped too.
        if (symbol.empty() || result.find(symbol) != rtl::String::npos)
            continue;
        if (!result.empty())
            result += u',';
        result += symbol;
    }
    return result;
}

std::unique_ptr<rtl::TStringList> LCIDSubVarieties(uint32_t lcid,
                                                   const std::vector<uint32_t>& allLCIDs) {
    auto list = std::make_unique<rtl::TStringList>();
    list->SetSorted(true);
    // A country name already in the list is not added again.
    list->SetDuplicates(rtl::dupIgnore);
    for (uint32_t other : allLCIDs) {
        if (Wdef::SamePrimaryLanguage(lcid, other))
            list->AddObject(CountryFromLCID(other),
                            rtl::TObjectSlot::FromInt(static_cast<int32_t>(other)));
    }
    // The caller owns the list; when no LCID shares the primary language, the result is an empty
    // list, not null.
    return list;
}

rtl::String SysLanguageVariantName(const rtl::String& name) {
    rtl::String s = name;
    // E.g. in "Chinese (xxxSimplified) " the marker starts at 8; copying from 8 + 5 = 13 gives
    // "Simplified) ", which trims to "Simplified)".
    int32_t p = rtl::Pos(kVarietyMarker, s);
    if (p > 0)
        s = rtl::Trim(rtl::Copy(s, p + rtl::Length(kVarietyMarker), rtl::Length(s)));
    rtl::String out;
    out.reserve(s.size());
    // Parentheses are dropped everywhere, so a name without the marker keeps its other text: "
    // English (United States)" becomes "English United States".
    for (char16_t c : s) {
        if (c != u'(' && c != u')')
            out += c;
    }
    return rtl::Trim(out);
}

rtl::String ShortenedSysLanguageName(const rtl::String& name) {
    int32_t p = rtl::Pos(kVarietyMarker, name);
    // Copying p − 1 units from position 1 keeps exactly the text before the marker; e.g. 7 units,
    // "Chinese", when the marker is at 8.
    return p > 0 ? rtl::Copy(name, 1, p - 1) : name;
}

void Initialize() {
    // Only a call for which Enter returns true reinstalls the default routine.
    if (!load_counter.Enter())
        return;
    GetLocaleDataProc = &DefaultGetLocaleData;
}

void Finalize() {
    // The installed routine is left as it is.
    load_counter.Leave();
}

} // namespace locale_utilities
