// UTF-8 tests: the byte-order marks of UTF-8 and UTF-16, the character count of UTF-8 bytes,
// and the quick well-formedness test by which a text is taken for UTF-8.
#pragma once

#include <cstdint>

#include "rtl/strings.h"

namespace UTF8_UNit {

// The three signature bytes EF BB BF as an 8-bit string.
rtl::AnsiString UTF8SignatureAsUTF8String();

// The characters of UTF-8 bytes, each first byte taken with the length its form gives (up to
// six bytes). A byte that cannot start a sequence, or a last sequence that runs past the end,
// makes the result the byte length.
int32_t UTF8LengthInChars(const rtl::AnsiString& s);

// Whether s may be taken for UTF-8: decided on its first non-ASCII sequence, which must be
// well formed (allASCII then false); a text of bytes below $80 only is true with allASCII
// true. Yields before each byte.
bool CheckedUTF(const rtl::AnsiString& s, bool& allASCII);

// Whether p is not nil and starts with the bytes FF FE (little-endian mark) / FE FF (big-endian
// mark). Reads the two bytes tested only.
bool IsUTF16LESigned(const void* p);
bool IsUTF16BESigned(const void* p);
// Whether p is not nil and starts with EF BB BF; reads three bytes.
bool IsUTF8SignatureA(const uint8_t* p);
// Whether p is not nil, holds at least 2 units before its NUL, and its first three bytes are
// EF BB BF (a wide buffer still holding a file's raw bytes).
bool IsUTF8SignatureW(const char16_t* p);
bool IsUTF8Signature(uint8_t b1, uint8_t b2, uint8_t b3);

// Whether the n bytes (n from 1 to 4) form a well-formed sequence by the checks of CheckedUTF;
// encoded surrogates pass.
bool IsValidUTF8Sequence(const uint8_t* bytes, int32_t n);

} // namespace UTF8_UNit
