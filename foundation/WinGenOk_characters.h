// Characters and case: digit tests, case mapping with and without a locale, the code page and
// measurement system of a locale, bounded scans and ampersands doubled for menu captions.
#pragma once

#include <cstdint>

#include "foundation/bare_assemb.h"
#include "rtl/strings.h"

namespace WinGenOk {

// "0" to "9" only.
bool IsOrdinaryNumberChar(char16_t c);
// A decimal digit of any script.
bool IsADigitChar(char16_t c);

// Copies of s mapped with the locale's linguistic case rules (one unit to one unit); s itself
// is not changed.
rtl::String Lowercase(uint32_t lcid, const rtl::String& s);
rtl::String Uppercase(uint32_t lcid, const rtl::String& s);
// Copies of s mapped with the Unicode case rules, without a locale.
rtl::String Lowercase(const rtl::String& s);
rtl::String Uppercase(const rtl::String& s);

// Map the NUL-terminated text at p in place with the locale's rules. The result counts the
// units written, the terminating NUL included; 0 when p is nil or the locale is unknown (the
// text then stays as it was).
int32_t LowercaseIt(uint32_t lcid, char16_t* p);
int32_t UppercaseIt(uint32_t lcid, char16_t* p);

// The locale's ANSI code page; the system's ANSI code page when the locale has none.
int32_t LCIDToCodePage(uint32_t lcid);
// False when the locale uses the U.S. measurement system; true for metric or unknown.
bool UserDefaultMeasurements(uint32_t lcid);

// The first unit equal to c among the first maxLength units of p; nullptr when there is none,
// when p is nil and when maxLength is 0. The scan does not stop at a NUL.
const char16_t* StrLScanW(const char16_t* p, char16_t c, uint32_t maxLength);

using bare_assemb::StrSwapByteOrder;

// Doubles a single "&" (inside the text, or at its end after a character that is not "&"),
// so that a caption shows it instead of underlining the next character. An "&" followed by
// "&" is copied once.
rtl::String DoubleAnyAmpersands(const rtl::String& s);

} // namespace WinGenOk
