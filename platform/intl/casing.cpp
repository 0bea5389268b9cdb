/*
 * Maps letter case for UTF-16 and 8-bit text, checking for the Turkish and Azeri dotted and
 * dotless i before using ICU's simple one-to-one mappings. Every in-place and copying routine
 * sends each character through MapInPlace, which keeps the unit count by leaving alone any
 * character whose result would need a different number of units. 8-bit text goes through the
 * locale's code page. Single-byte pages use a 256-entry table that is built once for each page,
 * rule set and direction, and cached under a mutex. Multi-byte pages are decoded, mapped and
 * written back only when the result has the original length. The full mappings hand the whole
 * string to ICU and may change its length.
 */
#include "intl/casing.h"

#include "intl/codepages.h"
#include "intl/locales.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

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
        // A lead unit followed by a trail unit is one character. A lone or reversed surrogate
        // falls through and is passed to the map as a unit on its own.
        if (U16_IS_LEAD(u) && i + 1 < count && U16_IS_TRAIL(text[i + 1])) {
            const UChar32 m = map(U16_GET_SUPPLEMENTARY(u, text[i + 1]));
            // A BMP result would shorten the text by one unit, so only a supplementary result
            // replaces the pair; otherwise the pair stays as it was.
            if (U_IS_SUPPLEMENTARY(m)) {
                text[i] = U16_LEAD(m);
                text[i + 1] = U16_TRAIL(m);
            }
            i += 2;
            continue;
        }
        const UChar32 m = map(u);
        // The reverse case: a BMP character whose mapped form lies beyond U+FFFF would need two
        // units, so it is kept.
        if (!U_IS_SUPPLEMENTARY(m))
            text[i] = static_cast<char16_t>(m);
        ++i;
    }
}

bool MapLocale(uint32_t lcid, char16_t* text, size_t count, bool upper) {
    const LocaleRecord* r = FindLocale(lcid);
    // The locale is checked before any text is touched, so a false return always means nothing was
    // changed. A null pointer with a count of zero passes this check, and MapInPlace then does no
    // iterations.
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

// An unknown locale falls back to the plain rules instead of failing, because the copying routines
// must always return a string.
Rules RulesOfLCID(uint32_t lcid) {
    const LocaleRecord* r = FindLocale(lcid);
    return r == nullptr ? Rules::Plain : RulesOf(*r);
}

UChar32 Mapped(UChar32 c, Rules rules, bool upper) {
    return upper ? Upper(c, rules) : Lower(c, rules);
}

// The mapped form of one character in the page, or "" when the page cannot hold it.
std::string Encoded(uint32_t page, UChar32 c) {
    char16_t units[2];
    size_t n = 0;
    if (U_IS_SUPPLEMENTARY(c)) {
        units[n++] = U16_LEAD(c);
        units[n++] = U16_TRAIL(c);
    } else {
        units[n++] = static_cast<char16_t>(c);
    }
    bool usedDefault = false;
    std::string bytes = UnicodeToCodePage(page, std::u16string_view(units, n), &usedDefault);
    // When the page falls back to its default character, the character cannot be held exactly. The
    // empty result lets each caller treat it as unmappable rather than writing the substitute.
    return usedDefault ? std::string() : bytes;
}

using ByteMap = std::array<unsigned char, 256>;
using ByteMaps = std::map<std::tuple<uint32_t, Rules, bool>, std::unique_ptr<ByteMap>>;
std::mutex g_byteMapsMutex;
std::unique_ptr<ByteMaps> g_byteMaps; // created on first use, kept until unload

// Byte-to-byte tables of a single-byte page, by page, rules and direction; built on first use.
const ByteMap& ByteMapFor(uint32_t page, Rules rules, bool upper) {
    // One lock covers both the lookup and the building, so a table is never built twice or read
    // while half filled. std::map keeps its nodes in place and each table sits behind its own
    // unique_ptr, so the returned reference stays usable after the lock is released, as long as no
    // entry is removed.
    std::lock_guard<std::mutex> lock(g_byteMapsMutex);
    if (!g_byteMaps)
        g_byteMaps = std::make_unique<ByteMaps>();
    auto& m = (*g_byteMaps)[std::make_tuple(page, rules, upper)];
    if (!m) {
        m = std::make_unique<ByteMap>();
        for (int b = 0; b < 256; ++b) {
            (*m)[b] = static_cast<unsigned char>(b);
            const char byte = static_cast<char>(b);
            const std::u16string u = CodePageToUnicode(page, std::string_view(&byte, 1));
            // Skips bytes that decode to no character, to more than one unit, or to the
            // replacement character, such as a lead byte of a multi-byte sequence read on its own.
            if (u.size() != 1 || u[0] == 0xFFFD)
                continue;
            const std::string e = Encoded(page, Mapped(u[0], rules, upper));
            if (e.size() == 1)
                (*m)[b] = static_cast<unsigned char>(e[0]);
        }
    }
    return *m;
}

// Multi-byte pages: the text decoded, each character mapped when its mapped form has as many
// bytes as the character itself, and written back only when the whole comes out at the same
// length (text that does not decode cleanly is left as it is).
void MapMultiByte(uint32_t page, Rules rules, bool upper, char* text, size_t count) {
    const std::u16string wide = CodePageToUnicode(page, std::string_view(text, count));
    std::string out;
    out.reserve(count);
    size_t i = 0;
    while (i < wide.size()) {
        UChar32 c;
        U16_NEXT(wide.data(), i, wide.size(), c);
        // Re-encoding the original character gives its byte length in this page. If the page
        // cannot hold it again, the function returns at once and the text is left untouched.
        const std::string original = Encoded(page, c);
        if (original.empty())
            return;
        const std::string mapped = Encoded(page, Mapped(c, rules, upper));
        // A character whose mapped form has a different byte count, for example a two-byte
        // character whose other case is a single byte, keeps its original bytes.
        out += mapped.size() == original.size() ? mapped : original;
    }
    // If decoding and re-encoding did not reproduce the original byte count, nothing is written
    // back.
    if (out.size() == count)
        std::memcpy(text, out.data(), count);
}

bool MapLocaleA(uint32_t lcid, char* text, size_t count, bool upper) {
    const LocaleRecord* r = FindLocale(lcid);
    if (r == nullptr || (text == nullptr && count != 0))
        return false;
    // An empty text succeeds before the code page is looked up.
    if (count == 0)
        return true;
    const uint32_t page = CodePageOfLCID(lcid);
    const Rules rules = RulesOf(*r);
    if (IsSingleByteCodePage(page)) {
        const ByteMap& m = ByteMapFor(page, rules, upper);
        // The cast to unsigned char makes bytes above 127 index entries 128 to 255 rather than a
        // negative position.
        for (size_t i = 0; i < count; ++i)
            text[i] = static_cast<char>(m[static_cast<unsigned char>(text[i])]);
    } else {
        MapMultiByte(page, rules, upper, text, count);
    }
    return true;
}

using FullMap = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

std::u16string Full(FullMap map, const char* locale, std::u16string_view s) {
    if (s.empty())
        return {};
    // The first attempt allows eight extra units. If ICU reports U_BUFFER_OVERFLOW_ERROR, the
    // returned len is the length it needs, and the one retry is made at exactly that size.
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
    // On any other failure the input is returned unchanged, so callers always get a usable string.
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

bool UpperCaseInPlaceA(uint32_t lcid, char* text, size_t count) {
    return MapLocaleA(lcid, text, count, true);
}

bool LowerCaseInPlaceA(uint32_t lcid, char* text, size_t count) {
    return MapLocaleA(lcid, text, count, false);
}

void PlainUpperCaseInPlace(char16_t* text, size_t count) {
    // A null pointer does nothing, whatever the count.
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
    // Characters before the first letter, such as quotes or digits, pass through unchanged. The
    // first letter takes title case and every character after it takes lower case, so "'hELLO"
    // becomes "'Hello".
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
    // The temporary returned by IcuLocaleOf lives until the end of the full expression, so the
    // c_str pointer stays valid for the whole call to Full.
    return Full(u_strToUpper, IcuLocaleOf(lcid).c_str(), s);
}

std::u16string FullLowerCased(uint32_t lcid, std::u16string_view s) {
    return Full(u_strToLower, IcuLocaleOf(lcid).c_str(), s);
}

std::u16string FullCaseFolded(std::u16string_view s) {
    // The lambda captures nothing, so it converts to FullMap. It ignores the locale and uses the
    // default folding, so the Turkic i rules do not apply here.
    auto fold = [](UChar* dest, int32_t cap, const UChar* src, int32_t n, const char*,
                   UErrorCode* status) {
        return u_strFoldCase(dest, cap, src, n, U_FOLD_CASE_DEFAULT, status);
    };
    return Full(fold, "", s);
}

} // namespace intl
