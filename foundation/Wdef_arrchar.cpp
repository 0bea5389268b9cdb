/*
 * Fills the shared 8-bit scratch buffer with a text cut to fit.
 */
#include "foundation/Wdef_arrchar.h"

#include <algorithm>

namespace Wdef {

std::array<char, 256> Global_arrchar255{};
std::array<char16_t, 256> Global_arrchar255W{};

void CopyAnsiStringToGlobalArrchar(const rtl::AnsiString& s) {
    // Clears first so a shorter text leaves nothing behind from the last one.
    Global_arrchar255.fill('\0');
    // Leaves at least the final byte zero.
    const size_t n = std::min(s.size(), Global_arrchar255.size() - 1);
    std::copy_n(s.begin(), n, Global_arrchar255.begin());
}

} // namespace Wdef
