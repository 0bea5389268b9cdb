// The table of optional-library records the hosts keep.
#pragma once

#include <array>

#include "foundation/DLL_utils.h"

namespace Wdef {

// Library records of the hosts (18, as the table's 144 bytes held); in memory only, all zero
// at load.
extern std::array<DLL_utils::Tlibrary_rec, 18> Global_LibraryRecs;

} // namespace Wdef
