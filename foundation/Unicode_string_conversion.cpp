#include "foundation/Unicode_string_conversion.h"

#include <unicode/ustring.h>

#include <cstring>
#include <string_view>

#include "intl/codepages.h"
#include "intl/locales.h"
#include "rtl/exceptions.h"

namespace Unicode_string_conversion {

namespace {

constexpr int32_t ERROR_INSUFFICIENT_BUFFER = 122;
constexpr uint32_t CP_ASCII = 20127;

// Strict UTF-8 to UTF-16 in one pass: false for ill-formed bytes (overlong forms, encoded
// surrogates, five- and six-byte forms, code points above U+10FFFF).
bool DecodeUtf8(const uint8_t* p, size_t n, rtl::String& out) {
    out.clear();
    if (n == 0) {
        return true;
    }
    if (n > static_cast<size_t>(INT32_MAX)) {
        return false;
    }
    // A UTF-16 result never has more units than the UTF-8 text has bytes.
    out.resize(n);
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(n), &length,
                  reinterpret_cast<const char*>(p), static_cast<int32_t>(n), &status);
    if (U_FAILURE(status)) {
        out.clear();
        return false;
    }
    out.resize(static_cast<size_t>(length));
    return true;
}

void DecodeUtf16(const uint8_t* p, size_t n, bool bigEndian, rtl::String& out) {
    out.resize(n / 2);
    for (size_t i = 0; i < n / 2; ++i) {
        const uint8_t lo = p[2 * i + (bigEndian ? 1 : 0)];
        const uint8_t hi = p[2 * i + (bigEndian ? 0 : 1)];
        out[i] = static_cast<char16_t>(lo | (hi << 8));
    }
}

void Convert(const uint8_t* p, size_t n, rtl::String& result) {
    result.clear();
    if (n == 0) {
        return;
    }
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        DecodeUtf8(p + 3, n - 3, result);
        return;
    }
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        DecodeUtf16(p + 2, n - 2, false, result);
        return;
    }
    if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) {
        DecodeUtf16(p + 2, n - 2, true, result);
        return;
    }
    if (DecodeUtf8(p, n, result) && !result.empty()) {
        return;
    }
    intl::CodePageToUnicode(CP_ASCII, std::string_view(reinterpret_cast<const char*>(p), n),
                            result);
}

} // namespace

rtl::String AnsiConvertedToString(uint32_t codePage, const char* p, int32_t length) {
    if (p == nullptr || length < 1) {
        return {};
    }
    return intl::CodePageToUnicode(codePage, std::string_view(p, static_cast<size_t>(length)));
}

rtl::String AnsiConvertedToString(uint32_t lcid, const char* p) {
    if (p == nullptr) {
        return {};
    }
    return AnsiConvertedToString(intl::CodePageOfLCID(lcid), p,
                                 static_cast<int32_t>(std::strlen(p)));
}

rtl::String AnsiConvertedToString(const char* p) {
    if (p == nullptr) {
        return {};
    }
    return AnsiConvertedToString(intl::CP_ACP, p, static_cast<int32_t>(std::strlen(p)));
}

void ConvertedStringToUnicode(const std::vector<uint8_t>& bytes, rtl::String& result) {
    Convert(bytes.data(), bytes.size(), result);
}

void ConvertedStringToUnicode(const rtl::AnsiString& utf8, rtl::String& result) {
    Convert(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size(), result);
}

void ConvertedStringToUnicode(const char* p, rtl::String& result) {
    if (p == nullptr) {
        result.clear();
        return;
    }
    Convert(reinterpret_cast<const uint8_t*>(p), std::strlen(p), result);
}

rtl::String EnsurePrecomposed(const rtl::String& s) {
    if (s.empty()) {
        return {};
    }
    rtl::String folded = intl::Precomposed(s);
    if (folded.size() > s.size()) {
        throw rtl::EOSError(u"System Error.  Code: 122.\r\nThe data area passed to a system call "
                            u"is too small.",
                            ERROR_INSUFFICIENT_BUFFER);
    }
    if (folded.empty()) {
        return s;
    }
    return folded;
}

} // namespace Unicode_string_conversion
