/*
 * Turns 8-bit, UTF-8 and marked bytes into UTF-16 strings. The three ConvertedStringToUnicode
 * overloads only differ in how they get a pointer and length; all hand them to Convert. Convert
 * lets rtl::TEncoding::GetBufferEncoding choose the encoding from a byte-order mark, with UTF-8 as
 * the default, and retries with ASCII when that decoding yields nothing. The AnsiConvertedToString
 * overloads all end in one intl::CodePageToUnicode call. EnsurePrecomposed wraps intl::Precomposed
 * with a length check.
 */
#include "foundation/Unicode_string_conversion.h"

#include <cstring>
#include <span>
#include <string_view>

#include "intl/codepages.h"
#include "intl/locales.h"
#include "rtl/encoding.h"
#include "rtl/exceptions.h"

namespace Unicode_string_conversion {

namespace {

// The code carried by the EOSError that EnsurePrecomposed raises.
constexpr int32_t ERROR_INSUFFICIENT_BUFFER = 122;

void Convert(const uint8_t* p, size_t n, rtl::String& result) {
    // Cleared first, so empty input gives '' instead of whatever the caller's string held.
    result.clear();
    if (n == 0) {
        return;
    }
    const std::span<const uint8_t> bytes(p, n);
    const rtl::TEncoding* encoding = nullptr;
    // mark is the number of mark bytes to skip. EF BB BF 41 gives 3, and only 41 is decoded, to
    // "A".
    int32_t mark = rtl::TEncoding::GetBufferEncoding(bytes, encoding, rtl::TEncoding::UTF8());
    result = encoding->GetString(bytes.subspan(static_cast<size_t>(mark)));
    // Also reached when the input is a mark with nothing after it; the second pass then decodes an
    // empty remainder too.
    if (result.empty()) {
        // No mark and not UTF-8 (strict decoding gives nothing): ASCII.
        encoding = nullptr;
        mark = rtl::TEncoding::GetBufferEncoding(bytes, encoding, rtl::TEncoding::ASCII());
        result = encoding->GetString(bytes.subspan(static_cast<size_t>(mark)));
    }
}

} // namespace

TQXPlainStringList::TQXPlainStringList() {
    SetDefaultEncoding(nullptr);
}

bool ConvertedStringlistToUnicode(TQXPlainStringList& list) {
    const rtl::TEncoding* encoding = list.Encoding();
    // nullptr means nothing has been loaded yet. UTF-16LE means the text already needs no
    // conversion. Both return false with the list untouched.
    if (encoding == nullptr || encoding == rtl::TEncoding::Unicode()) {
        return false;
    }
    // The text goes back to bytes in the list's own encoding, and those bytes are converted to
    // UTF-16.
    const rtl::TBytes bytes = encoding->GetBytes(list.Text());
    const rtl::TBytes utf16 = rtl::TEncoding::Convert(*encoding, *rtl::TEncoding::Unicode(), bytes);
    list.SetText(rtl::TEncoding::Unicode()->GetString(utf16));
    return true;
}

rtl::String AnsiConvertedToString(uint32_t codePage, const char* p, int32_t length) {
    // A negative length is refused here as well as zero.
    if (p == nullptr || length < 1) {
        return {};
    }
    return intl::CodePageToUnicode(codePage, std::string_view(p, static_cast<size_t>(length)));
}

rtl::String AnsiConvertedToString(uint32_t lcid, const char* p) {
    if (p == nullptr) {
        return {};
    }
    // strlen ends the text at the first NUL. The locale is reduced to its ANSI code page.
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
    // The growth check comes before the empty check. U+0958 folds to two units, so it raises
    // rather than returning.
    if (folded.size() > s.size()) {
        throw rtl::EOSError(u"System Error.  Code: 122.\r\nThe data area passed to a system call "
                            u"is too small.",
                            ERROR_INSUFFICIENT_BUFFER);
    }
    // An empty fold of a non-empty s returns s unchanged.
    if (folded.empty()) {
        return s;
    }
    return folded;
}

} // namespace Unicode_string_conversion
