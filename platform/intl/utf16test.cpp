/*
 * Decides with one pass over the buffer as little-endian units, counting zero-high units, zero-low
 * units and the distinct low and high bytes; the header's rules then apply in order.
 */
#include "intl/utf16test.h"

#include <bitset>
#include <cstdint>

namespace intl {

bool TextIsUtf16(const void* data, size_t byteCount) {
    if (data == nullptr || byteCount < 2 || byteCount % 2 != 0)
        return false;
    const auto* b = static_cast<const unsigned char*>(data);
    if (byteCount >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return false;
    if (b[0] == 0xFF && b[1] == 0xFE)
        return true;
    if (b[0] == 0xFE && b[1] == 0xFF)
        return false;

    const size_t units = byteCount / 2;
    size_t latin = 0;   // U+0001..U+00FF: zero high byte
    size_t zeroLow = 0; // zero low byte, non-zero high byte
    std::bitset<256> lows, highs;
    for (size_t i = 0; i < units; ++i) {
        const unsigned lo = b[2 * i];
        const unsigned hi = b[2 * i + 1];
        if (lo == 0 && hi == 0) {
            // "Hello" followed by 0000 passes, while a 0000 unit anywhere earlier rejects the
            // buffer as binary.
            if (i + 1 != units)
                return false;
            continue;
        }
        if (hi == 0) {
            ++latin;
        } else if (lo == 0) {
            ++zeroLow;
        }
        lows.set(lo);
        highs.set(hi);
    }
    if (zeroLow > latin)
        return false;
    if (latin * 2 >= units)
        return true;
    // Take 30 units of a non-Latin script plus one space: latin is 1, which is below half of 31,
    // so the byte ratio decides. The high bytes are the script's byte and 0x00, which makes 2, so
    // at least 8 distinct low bytes are needed.
    return latin >= 1 && units >= 16 && highs.count() * 4 <= lows.count();
}

} // namespace intl
