/*
 * Case mapping of raw zero-terminated buffers by language, title casing, the choice of output
 * case, and character classification through the intl library. The two buffer case routines and
 * Capitalise all use MapBuffer, which measures the buffer up to its zero and maps it in place as
 * UTF-16 or 8-bit text. Only Capitalise passes on MapBuffer's count. TitleCasedString lower-cases
 * the whole text first, then upper-cases chosen letters one at a time.
 */
#include "textproc/my_string_functions_case.h"

#include <cstring>
#include <string>

#include "intl/casing.h"
#include "intl/chartypes.h"
#include "rtl/ansi_strings.h"

namespace my_string_functions {

namespace {

// A letter is any character whose CT_CTYPE1 flags include C1_ALPHA.
bool IsLetter(char16_t c) {
    return (intl::CharTypes1(c) & intl::C1_ALPHA) != 0;
}

// Maps the zero-terminated buffer; the characters written with the zero, or 0 on failure.
int32_t MapBuffer(uint32_t LCID, void* buffer, bool isUnicode, bool upper) {
    if (buffer == nullptr) {
        return 0;
    }
    size_t length = 0;
    bool mapped = false;
    if (isUnicode) {
        auto* p = static_cast<char16_t*>(buffer);
        length = std::char_traits<char16_t>::length(p);
        mapped = upper ? intl::UpperCaseInPlace(LCID, p, length)
                       : intl::LowerCaseInPlace(LCID, p, length);
    } else {
        auto* p = static_cast<char*>(buffer);
        length = std::strlen(p);
        mapped = upper ? intl::UpperCaseInPlaceA(LCID, p, length)
                       : intl::LowerCaseInPlaceA(LCID, p, length);
    }
    // "ab" has length 2 and gives 3, because the terminating zero is counted.
    return mapped ? static_cast<int32_t>(length + 1) : 0;
}

} // namespace

void* WinLowerCased(uint32_t LCID, void* buffer, bool isUnicode) {
    MapBuffer(LCID, buffer, isUnicode, false);
    return buffer;
}

void* WinUpperCased(uint32_t LCID, void* buffer, bool isUnicode) {
    MapBuffer(LCID, buffer, isUnicode, true);
    return buffer;
}

int32_t Capitalise(uint32_t LCID, void* buffer, bool isUnicode) {
    return MapBuffer(LCID, buffer, isUnicode, true);
}

rtl::String TitleCasedString(const rtl::String& s, bool firstWordOnly) {
    rtl::String result = intl::PlainLowerCased(s);
    size_t i = 0;
    const size_t n = result.size();
    while (i < n) {
        while (i < n && !IsLetter(result[i])) {
            ++i;
        }
        if (i >= n) {
            break;
        }
        // Upper-cased only at the start or after a character below U+0021: in "hello (world)" the
        // scan stops at 'w', whose previous '(' is 0x28, so 'w' stays lower.
        if (i == 0 || result[i - 1] < u'\x21') {
            char16_t c = result[i];
            // Maps the one unit in place through a local copy.
            intl::PlainUpperCaseInPlace(&c, 1);
            result[i] = c;
        }
        if (firstWordOnly) {
            break;
        }
        // On to the next character below U+0021 after this letter.
        while (i < n && result[i] >= u'\x21') {
            ++i;
        }
    }
    return result;
}

rtl::String TitleCasedString(const rtl::String& s) {
    // Without the flag, only the first word is title-cased.
    return TitleCasedString(s, true);
}

rtl::String OutputConvertedStr(Wdef::TOutput_results_case how, const rtl::String& s) {
    switch (how) {
    case Wdef::upper_case_output:
        return rtl::AnsiUpperCase(s);
    case Wdef::title_case_output:
        return TitleCasedString(s, false);
    case Wdef::lower_case_output:
        return rtl::AnsiLowerCase(s);
    case Wdef::as_it_comes_output:
        break;
    }
    return s;
}

rtl::String ListTypeAsStringCase(Wdef::TQuorvexList listType, Wdef::TOutput_results_case how) {
    return OutputConvertedStr(how, Wdef::ListTypeAsString(listType));
}

bool GetStringTypeExNT2000(bool isUnicode, uint32_t LCID, uint32_t infoType, const void* buffer,
                           int32_t length, std::span<uint16_t> types) {
    // Rejected before the cast, since a negative length turned into size_t would wrap to a huge
    // count.
    if (length < 0 || types.size() < static_cast<size_t>(length)) {
        return false;
    }
    const auto count = static_cast<size_t>(length);
    if (isUnicode) {
        return intl::ClassifyW(LCID, infoType, static_cast<const char16_t*>(buffer), count,
                               types.data());
    }
    return intl::ClassifyA(LCID, infoType, static_cast<const char*>(buffer), count, types.data());
}

} // namespace my_string_functions
