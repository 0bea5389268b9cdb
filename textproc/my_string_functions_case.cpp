#include "textproc/my_string_functions_case.h"

#include "intl/casing.h"
#include "intl/chartypes.h"

namespace my_string_functions {

namespace {

bool IsLetter(char16_t c) {
    return (intl::CharTypes1(c) & intl::C1_ALPHA) != 0;
}

} // namespace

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
        if (i == 0 || result[i - 1] < u'\x21') {
            char16_t c = result[i];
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
    return TitleCasedString(s, true);
}

bool GetStringTypeExNT2000(bool isUnicode, uint32_t LCID, uint32_t infoType, const void* buffer,
                           int32_t length, std::span<uint16_t> types) {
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
