// Types shared by the in-place buffer routines.
#pragma once

#include "rtl/strings.h"

namespace bare_assemb_types {

// A short string of at most 128 8-bit characters. One lists the extra lower-case letters of an
// 8-bit code page (those above "z"), another the upper-case letters paired with them by
// position. Only the first kMaxLowerOrUpperLength characters of a longer string count.
using TANSILower_or_upperStr = rtl::AnsiString;

inline constexpr int kMaxLowerOrUpperLength = 128;

} // namespace bare_assemb_types
