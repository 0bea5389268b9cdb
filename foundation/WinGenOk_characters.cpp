/*
 * Wraps the intl layer's character classes and locale-aware case mapping, both for strings and for
 * NUL-terminated buffers changed in place, and adds an ampersand-doubling helper for captions.
 */
#include "foundation/WinGenOk_characters.h"

#include "intl/casing.h"
#include "intl/chartypes.h"
#include "intl/locales.h"

namespace WinGenOk {

namespace {

// Counts the units before the terminating NUL, which p must have.
size_t NulLength(const char16_t* p) {
    size_t n = 0;
    while (p[n] != 0)
        ++n;
    return n;
}

} // namespace

bool IsOrdinaryNumberChar(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsADigitChar(char16_t c) {
    // Decimal digits are digits without the punctuation bit that other numbers carry.
    return (intl::CharTypes1(c) & (intl::C1_DIGIT | intl::C1_PUNCT)) == intl::C1_DIGIT;
}

rtl::String Lowercase(uint32_t lcid, const rtl::String& s) {
    return intl::LowerCased(lcid, s);
}

rtl::String Uppercase(uint32_t lcid, const rtl::String& s) {
    return intl::UpperCased(lcid, s);
}

rtl::String Lowercase(const rtl::String& s) {
    return intl::PlainLowerCased(s);
}

rtl::String Uppercase(const rtl::String& s) {
    return intl::PlainUpperCased(s);
}

int32_t LowercaseIt(uint32_t lcid, char16_t* p) {
    if (p == nullptr)
        return 0;
    size_t n = NulLength(p);
    if (!intl::LowerCaseInPlace(lcid, p, n))
        return 0;
    // The + 1 counts the NUL: "diyarbakır" has 10 units, so the result is 11.
    return static_cast<int32_t>(n + 1);
}

int32_t UppercaseIt(uint32_t lcid, char16_t* p) {
    if (p == nullptr)
        return 0;
    size_t n = NulLength(p);
    if (!intl::UpperCaseInPlace(lcid, p, n))
        return 0;
    return static_cast<int32_t>(n + 1);
}

int32_t LCIDToCodePage(uint32_t lcid) {
    return static_cast<int32_t>(intl::CodePageOfLCID(lcid));
}

bool UserDefaultMeasurements(uint32_t lcid) {
    // LOCALE_IMEASURE is "1" for the U.S. system; any other answer gives true.
    return intl::GetLocaleInfo(lcid, intl::LOCALE_IMEASURE) != u"1";
}

const char16_t* StrLScanW(const char16_t* p, char16_t c, uint32_t maxLength) {
    if (p == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < maxLength; ++i) {
        if (p[i] == c)
            return p + i;
    }
    return nullptr;
}

rtl::String DoubleAnyAmpersands(const rtl::String& s) {
    rtl::String out;
    out.reserve(s.size() + s.size() / 4);
    const size_t n = s.size(); // counted in full: texts may exceed 32,767 characters
    for (size_t i = 0; i < n; ++i) {
        out += s[i];
        // An "&" followed by another is copied alone, and the next one gets its own test; a last
        // "&" is doubled only when the one before is not "&". Example "a&&b": the first "&" sees
        // "&" next and stays single, the second sees "b" and is doubled, giving "a&&&b".
        if (s[i] != u'&')
            continue;
        if (i + 1 < n) {
            if (s[i + 1] != u'&')
                out += u'&';
        } else if (i == 0 || s[i - 1] != u'&') {
            out += u'&';
        }
    }
    return out;
}

} // namespace WinGenOk
