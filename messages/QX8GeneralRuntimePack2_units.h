// The unit table of QX8GeneralRuntimePack2: its units' start-up in order at load, clean-up in reverse at
// unload. Both may also be called explicitly; every call counts (see rtl/units.h).
#pragma once

#include <span>

#include "rtl/units.h"

namespace QX8GeneralRuntimePack2_units {

// Starts the libraries this one requires, then this library's units in table order.
void Initialize();
// Cleans up this library's units in reverse order, then the libraries it requires.
void Finalize();
// The table itself, in start-up order.
std::span<const rtl::UnitEntry> Units();

} // namespace QX8GeneralRuntimePack2_units
