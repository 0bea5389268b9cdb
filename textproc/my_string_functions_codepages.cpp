/*
 * Converts zero-terminated UTF-16 text to an ANSI code page chosen by language, by number or by
 * the system default, the overloads meeting in one converter, and copies strings into two fixed
 * 256-unit static buffers for callers that want raw pointers. Each copy routine clears its buffer,
 * copies at most 255 units and hands out the buffer's start, so every call overwrites what earlier
 * pointers see.
 */
#include "textproc/my_string_functions_codepages.h"

#include <algorithm>
#include <array>
#include <string>

#include "foundation/WinGenOk_characters.h"
#include "foundation/bare_assemb.h"
#include "intl/codepages.h"

namespace my_string_functions {

namespace {

// One more than the most units a copy keeps, so the last slot always holds a zero.
constexpr size_t kBufferSize = 256;

// The buffers the copy routines hand out.
std::array<char, kBufferSize> ansiBuffer{};
std::array<char16_t, kBufferSize> unicodeBuffer{};

char* CopiedToAnsiBuffer(const rtl::AnsiString& s) {
    ansiBuffer.fill('\0');
    std::copy_n(s.begin(), std::min(s.size(), kBufferSize - 1), ansiBuffer.begin());
    return ansiBuffer.data();
}

rtl::AnsiString Converted(uint32_t codePage, const char16_t* p) {
    if (p == nullptr) {
        return {};
    }
    return intl::UnicodeToCodePage(codePage, std::u16string_view(p));
}

} // namespace

rtl::AnsiString ConvertedFromString(uint32_t LCID, const char16_t* p) {
    return Converted(static_cast<uint32_t>(WinGenOk::LCIDToCodePage(LCID)), p);
}

rtl::AnsiString ConvertedFromString(int32_t codePage, const char16_t* p) {
    // A negative page number gives an empty string before any conversion is tried.
    return codePage < 0 ? rtl::AnsiString{} : Converted(static_cast<uint32_t>(codePage), p);
}

rtl::AnsiString ConvertedFromString(const char16_t* p) {
    return Converted(intl::CP_ACP, p);
}

char* GetCopyOfSTringEncodedAsAnsi(const rtl::String& s, uint32_t LCID) {
    return CopiedToAnsiBuffer(ConvertedFromString(LCID, s.c_str()));
}

char* GetCopyOfAnsiEncodedAsAnsi(const rtl::AnsiString& s, uint32_t /*codePage*/) {
    return CopiedToAnsiBuffer(s);
}

char16_t* GetCopyOfSTringEncodedASUnicode(const rtl::String& s, uint32_t /*codePage*/) {
    unicodeBuffer.fill(u'\0');
    std::copy_n(s.begin(), std::min(s.size(), kBufferSize - 1), unicodeBuffer.begin());
    return unicodeBuffer.data();
}

int32_t CheckSumOfABufferful(const void* p, int32_t length) {
    return p == nullptr ? 0 : static_cast<int32_t>(bare_assemb::My4Checksum(p, length));
}

} // namespace my_string_functions
