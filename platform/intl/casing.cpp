#include "intl/casing.h"

#include "intl/locales.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

namespace intl {

namespace {

enum class Rules { Plain, Turkic };

// Turkish and Azeri: the dotted and dotless i pair.
Rules RulesOf(const LocaleRecord& r) {
    return r.iso639 == "tr" || r.iso639 == "az" ? Rules::Turkic : Rules::Plain;
}

UChar32 Upper(UChar32 c, Rules rules) {
    if (rules == Rules::Turkic && c == u'i')
        return 0x0130;
    return u_toupper(c);
}

UChar32 Lower(UChar32 c, Rules rules) {
    if (rules == Rules::Turkic && c == u'I')
        return 0x0131;
    return u_tolower(c);
}

UChar32 Title(UChar32 c, Rules rules) {
    if (rules == Rules::Turkic && c == u'i')
        return 0x0130;
    return u_totitle(c);
}

// Maps each character in place; a mapping that would need another number of units (a
// character and its case in different planes) leaves the character as it is.
template <typename Map> void MapInPlace(char16_t* text, size_t count, Map map) {
    size_t i = 0;
    while (i < count) {
        const char16_t u = text[i];
        if (U16_IS_LEAD(u) && i + 1 < count && U16_IS_TRAIL(text[i + 1])) {
            const UChar32 m = map(U16_GET_SUPPLEMENTARY(u, text[i + 1]));
            if (U_IS_SUPPLEMENTARY(m)) {
                text[i] = U16_LEAD(m);
                text[i + 1] = U16_TRAIL(m);
            }
            i += 2;
            continue;
        }
        const UChar32 m = map(u);
        if (!U_IS_SUPPLEMENTARY(m))
            text[i] = static_cast<char16_t>(m);
        ++i;
    }
}

bool MapLocale(uint32_t lcid, char16_t* text, size_t count, bool upper) {
    const LocaleRecord* r = FindLocale(lcid);
    if (r == nullptr || (text == nullptr && count != 0))
        return false;
    const Rules rules = RulesOf(*r);
    if (upper) {
        MapInPlace(text, count, [rules](UChar32 c) { return Upper(c, rules); });
    } else {
        MapInPlace(text, count, [rules](UChar32 c) { return Lower(c, rules); });
    }
    return true;
}

Rules RulesOfLCID(uint32_t lcid) {
    const LocaleRecord* r = FindLocale(lcid);
    return r == nullptr ? Rules::Plain : RulesOf(*r);
}

using FullMap = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

std::u16string Full(FullMap map, const char* locale, std::u16string_view s) {
    if (s.empty())
        return {};
    std::u16string out(s.size() + 8, u'\0');
    const auto* src = reinterpret_cast<const UChar*>(s.data());
    const auto n = static_cast<int32_t>(s.size());
    UErrorCode status = U_ZERO_ERROR;
    int32_t len = map(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), src,
                      n, locale, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(static_cast<size_t>(len));
        status = U_ZERO_ERROR;
        len = map(reinterpret_cast<UChar*>(out.data()), len, src, n, locale, &status);
    }
    if (U_FAILURE(status))
        return std::u16string(s);
    out.resize(static_cast<size_t>(len));
    return out;
}

} // namespace

bool UpperCaseInPlace(uint32_t lcid, char16_t* text, size_t count) {
    return MapLocale(lcid, text, count, true);
}

bool LowerCaseInPlace(uint32_t lcid, char16_t* text, size_t count) {
    return MapLocale(lcid, text, count, false);
}

void PlainUpperCaseInPlace(char16_t* text, size_t count) {
    if (text == nullptr)
        return;
    MapInPlace(text, count, [](UChar32 c) { return u_toupper(c); });
}

void PlainLowerCaseInPlace(char16_t* text, size_t count) {
    if (text == nullptr)
        return;
    MapInPlace(text, count, [](UChar32 c) { return u_tolower(c); });
}

std::u16string UpperCased(uint32_t lcid, std::u16string_view s) {
    std::u16string out(s);
    const Rules rules = RulesOfLCID(lcid);
    MapInPlace(out.data(), out.size(), [rules](UChar32 c) { return Upper(c, rules); });
    return out;
}

std::u16string LowerCased(uint32_t lcid, std::u16string_view s) {
    std::u16string out(s);
    const Rules rules = RulesOfLCID(lcid);
    MapInPlace(out.data(), out.size(), [rules](UChar32 c) { return Lower(c, rules); });
    return out;
}

std::u16string PlainUpperCased(std::u16string_view s) {
    std::u16string out(s);
    PlainUpperCaseInPlace(out.data(), out.size());
    return out;
}

std::u16string PlainLowerCased(std::u16string_view s) {
    std::u16string out(s);
    PlainLowerCaseInPlace(out.data(), out.size());
    return out;
}

std::u16string TitleCasedWord(uint32_t lcid, std::u16string_view word) {
    std::u16string out(word);
    const Rules rules = RulesOfLCID(lcid);
    bool seenLetter = false;
    MapInPlace(out.data(), out.size(), [rules, &seenLetter](UChar32 c) {
        if (seenLetter)
            return Lower(c, rules);
        if (!u_isalpha(c))
            return c;
        seenLetter = true;
        return Title(c, rules);
    });
    return out;
}

std::u16string FullUpperCased(uint32_t lcid, std::u16string_view s) {
    return Full(u_strToUpper, IcuLocaleOf(lcid).c_str(), s);
}

std::u16string FullLowerCased(uint32_t lcid, std::u16string_view s) {
    return Full(u_strToLower, IcuLocaleOf(lcid).c_str(), s);
}

std::u16string FullCaseFolded(std::u16string_view s) {
    auto fold = [](UChar* dest, int32_t cap, const UChar* src, int32_t n, const char*,
                   UErrorCode* status) {
        return u_strFoldCase(dest, cap, src, n, U_FOLD_CASE_DEFAULT, status);
    };
    return Full(fold, "", s);
}

} // namespace intl
