// The scratch buffers for NUL-terminated texts handed to older routines. Each holds one text at
// a time; user-interface thread only.
#pragma once

#include <array>

#include "rtl/strings.h"

namespace Wdef {

// 256 bytes: up to 255 bytes of 8-bit text and a NUL. All zero at load.
extern std::array<char, 256> Global_arrchar255;
// 256 UTF-16 code units. All zero at load.
extern std::array<char16_t, 256> Global_arrchar255W;

// Clears Global_arrchar255 and copies at most the first 255 bytes of s into it, so the buffer
// always ends in a NUL.
void CopyAnsiStringToGlobalArrchar(const rtl::AnsiString& s);

} // namespace Wdef
