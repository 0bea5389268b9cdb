/*
 * Defines the hosts' table of eighteen zero-initialised library records.
 */
#include "foundation/Wdef_library_recs.h"

namespace Wdef {

std::array<DLL_utils::Tlibrary_rec, 18> Global_LibraryRecs{};

} // namespace Wdef
