// Converting between UTF-16 and a language's ANSI code page, and fixed-size zero-terminated
// copies of strings for callers that need raw buffers.
//
// The three copy routines share two static buffers, one of 256 bytes (both 8-bit routines)
// and one of 256 UTF-16 units: a returned pointer stays valid only until the next call of any
// of them. They belong to the host's one user-interface thread.
#pragma once

#include <cstdint>

#include "rtl/strings.h"

namespace my_string_functions {

// The zero-terminated UTF-16 text at p in the LCID's ANSI code page; empty for a null p.
// Characters the page cannot hold become "?".
rtl::AnsiString ConvertedFromString(uint32_t LCID, const char16_t* p);
// The same in an explicit code page (an int argument chooses this form, an unsigned one the
// LCID form); empty for an unsupported page.
rtl::AnsiString ConvertedFromString(int32_t codePage, const char16_t* p);
// The same in the system's ANSI code page.
rtl::AnsiString ConvertedFromString(const char16_t* p);

// s converted with ConvertedFromString(LCID), its first 255 bytes in the static 8-bit buffer
// (cleared first, so the text ends with a zero); the buffer.
char* GetCopyOfSTringEncodedAsAnsi(const rtl::String& s, uint32_t LCID);
// The first 255 bytes of s in the static 8-bit buffer; codePage is not read.
char* GetCopyOfAnsiEncodedAsAnsi(const rtl::AnsiString& s, uint32_t codePage);
// The first 255 units of s in the static UTF-16 buffer (cleared first); codePage is not read.
char16_t* GetCopyOfSTringEncodedASUnicode(const rtl::String& s, uint32_t codePage);

// The four-byte checksum of the first length bytes at p (the wrap-around sum of their
// little-endian 32-bit words; a last 1 to 3 bytes are not counted); 0 for a null p.
int32_t CheckSumOfABufferful(const void* p, int32_t length);

} // namespace my_string_functions
