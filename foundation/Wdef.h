// The definitions shared by every tool. Callers include this header; each topic has its own.
#pragma once

#include "foundation/Wdef_text_stats.h"

namespace Wdef {

// Start-up: clears the shared records. Clean-up: logs "quit wdef, " when logging is on.
void Initialize();
void Finalize();

} // namespace Wdef
