/*
 * Implements the UTF-8 and UTF-16 mark tests, a UTF-8 character count and the check that decides
 * whether text is taken for UTF-8. UTF8LengthInChars finds each sequence length by masking the
 * first byte. CheckedUTF finds it from a table of trailing-byte counts and passes each sequence to
 * IsValidUTF8Sequence, stopping at the first multi-byte one. The mark tests compare against
 * WinGenOk::UTF8_signature, and CheckedUTF calls my_kpSmall::MyYieldProcess once per byte it
 * visits.
 */
#include "foundation/UTF8_UNit.h"

#include <array>

#include "foundation/WinGenOk.h"
#include "foundation/my_kpSmall.h"

namespace UTF8_UNit {

namespace {

// The number of bytes that follow each first byte, after the first, six-byte UTF-8 design.
constexpr std::array<uint8_t, 256> kTrailingBytes = [] {
    // Bytes below C0, trailing bytes 80 to BF included, get 0. So CheckedUTF sees a stray trailing
    // byte as a one-byte sequence, which IsValidUTF8Sequence then rejects by its first-byte range.
    std::array<uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
        // F8 to FB map to 4 and FC to FF map to 5, giving lengths of 5 and 6. IsValidUTF8Sequence
        // refuses any length above 4, so these forms never pass CheckedUTF.
        t[b] = b < 0xC0 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : b < 0xF8 ? 3 : b < 0xFC ? 4 : 5;
    }
    return t;
}();

} // namespace

rtl::AnsiString UTF8SignatureAsUTF8String() {
    const auto& s = WinGenOk::UTF8_signature;
    return rtl::AnsiString(reinterpret_cast<const char*>(s.data()), s.size());
}

int32_t UTF8LengthInChars(const rtl::AnsiString& s) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    int32_t chars = 0;
    // Only first bytes are examined. The bytes a step skips are not checked, so C3 41 counts as
    // one character.
    while (i < n) {
        const uint8_t b = p[i];
        size_t step;
        if (b < 0x80) {
            step = 1;
        } else if ((b & 0xE0) == 0xC0) {
            step = 2;
        } else if ((b & 0xF0) == 0xE0) {
            step = 3;
        } else if ((b & 0xF8) == 0xF0) {
            step = 4;
        } else if ((b & 0xFC) == 0xF8) {
            step = 5;
        } else if ((b & 0xFE) == 0xFC) {
            step = 6;
        } else {
            // A byte that starts no form (80 to BF, FE or FF) abandons the count. For "AB\x80CD"
            // the walk stops at index 2 and returns 5.
            return static_cast<int32_t>(n);
        }
        // Written as n - i, which cannot underflow because i < n. For "A\xC3": i=1, step 2 > 1, so
        // the result is 2, the byte length.
        if (step > n - i) {
            return static_cast<int32_t>(n);
        }
        i += step;
        ++chars;
    }
    return chars;
}

bool IsValidUTF8Sequence(const uint8_t* b, int32_t n) {
    if (b == nullptr || n < 1 || n > 4) {
        return false;
    }
    // Checks run from the last byte back. Every continuation byte must lie in 80..BF.
    if (n == 4 && (b[3] < 0x80 || b[3] > 0xBF)) {
        return false;
    }
    if (n >= 3 && (b[2] < 0x80 || b[2] > 0xBF)) {
        return false;
    }
    if (n >= 2) {
        if (b[1] > 0xBF) {
            return false;
        }
        // Second-byte limits reject E0 below A0 and F0 below 90 (overlong forms) and F4 above 8F
        // (past U+10FFFF). ED has no limit, so encoded surrogates pass.
        if ((b[0] == 0xE0 && b[1] < 0xA0) || (b[0] == 0xF0 && b[1] < 0x90) ||
            (b[0] == 0xF4 && b[1] > 0x8F) || b[1] < 0x80) {
            return false;
        }
    }
    // C0 and C1 can only start overlong two-byte forms, so they are refused together with trailing
    // bytes and anything above F4.
    return !((b[0] >= 0x80 && b[0] <= 0xC1) || b[0] > 0xF4);
}

bool CheckedUTF(const rtl::AnsiString& s, bool& allASCII) {
    allASCII = true;
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        // Yields before the byte is examined. "abc\xC3\xA9zz" yields 4 times, since the walk
        // returns at C3.
        my_kpSmall::MyYieldProcess();
        const size_t t = kTrailingBytes[p[i]];
        // A sequence that runs past the end fails with allASCII left true, for example "A\xC3".
        if (t + 1 > n - i) {
            return false;
        }
        if (!IsValidUTF8Sequence(p + i, static_cast<int32_t>(t + 1))) {
            return false;
        }
        // The first multi-byte sequence settles the answer. Later bytes are never read, so
        // "\xC3\xA9\xFF\xFF" is true.
        if (t > 0) {
            allASCII = false;
            return true;
        }
    }
    return true;
}

bool IsUTF16LESigned(const void* p) {
    const auto* b = static_cast<const uint8_t*>(p);
    // Short-circuit evaluation reads b[1] only when b[0] matches, but the caller must still supply
    // two readable bytes.
    return b != nullptr && b[0] == 0xFF && b[1] == 0xFE;
}

bool IsUTF16BESigned(const void* p) {
    const auto* b = static_cast<const uint8_t*>(p);
    return b != nullptr && b[0] == 0xFE && b[1] == 0xFF;
}

bool IsUTF8Signature(uint8_t b1, uint8_t b2, uint8_t b3) {
    const auto& s = WinGenOk::UTF8_signature;
    return b1 == s[0] && b2 == s[1] && b3 == s[2];
}

bool IsUTF8SignatureA(const uint8_t* p) {
    return p != nullptr && IsUTF8Signature(p[0], p[1], p[2]);
}

bool IsUTF8SignatureW(const char16_t* p) {
    // p[1] is read only when p[0] is non-zero. A buffer with one unit before its NUL is refused
    // before the three signature bytes are compared.
    if (p == nullptr || p[0] == 0 || p[1] == 0) {
        return false;
    }
    // The units hold the file's bytes little-endian: EF BB in the first, BF low in the second.
    return IsUTF8Signature(static_cast<uint8_t>(p[0] & 0xFF), static_cast<uint8_t>(p[0] >> 8),
                           static_cast<uint8_t>(p[1] & 0xFF));
}

} // namespace UTF8_UNit
