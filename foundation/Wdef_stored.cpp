/*
 * Reads and writes a length-prefixed 8-bit string in a fixed byte field, keeping its length at
 * capacity - 1 or below.
 */
#include "foundation/Wdef_stored.h"

#include <algorithm>
#include <cstring>

namespace Wdef {

rtl::AnsiString LoadShortString(const uint8_t* p, std::size_t capacity) {
    const std::size_t n = std::min<std::size_t>(p[0], capacity - 1);
    return rtl::AnsiString(reinterpret_cast<const char*>(p + 1), n);
}

void StoreShortString(uint8_t* p, std::size_t capacity, const rtl::AnsiString& s) {
    const std::size_t n = std::min(s.size(), capacity - 1);
    std::memset(p, 0, capacity);
    p[0] = static_cast<uint8_t>(n);
    std::memcpy(p + 1, s.data(), n);
}

} // namespace Wdef
