// Conversions of 8-bit, UTF-8 and byte-order-marked bytes to UTF-16 strings, and the folding of
// decomposed characters into precomposed ones.
#pragma once

#include <cstdint>
#include <vector>

#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace Unicode_string_conversion {

// A string list whose default encoding is cleared, so that loading a file leaves Encoding as
// the file's byte-order mark (or the platform's default) decided.
class TQXPlainStringList : public rtl::TStringList {
public:
    TQXPlainStringList();
};

// When the list has an encoding other than UTF-16LE: its text taken to bytes in that encoding,
// converted to UTF-16 and set as its text again; true. Otherwise false and the list is left
// alone.
bool ConvertedStringlistToUnicode(TQXPlainStringList& list);

// length bytes of p in the code page, converted; nil p (or a length below 1) gives ''.
rtl::String AnsiConvertedToString(uint32_t codePage, const char* p, int32_t length);
// The NUL-terminated p in the ANSI code page of the locale.
rtl::String AnsiConvertedToString(uint32_t lcid, const char* p);
// The NUL-terminated p in the system's default ANSI code page.
rtl::String AnsiConvertedToString(const char* p);

// Bytes to UTF-16 by their byte-order mark (UTF-8 EF BB BF, UTF-16LE FF FE, UTF-16BE FE FF),
// UTF-8 without one; bytes that are neither well-formed UTF-8 nor marked are decoded as ASCII
// (each byte above $7F becoming U+FFFD). No bytes give ''.
void ConvertedStringToUnicode(const std::vector<uint8_t>& bytes, rtl::String& result);
void ConvertedStringToUnicode(const rtl::AnsiString& utf8, rtl::String& result);
void ConvertedStringToUnicode(const char* p, rtl::String& result);

// s folded to precomposed characters. Raises rtl::EOSError with code 122 (insufficient
// buffer) when the folded text would be longer than s, as some composition exclusions are.
rtl::String EnsurePrecomposed(const rtl::String& s);

} // namespace Unicode_string_conversion
