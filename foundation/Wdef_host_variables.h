// Shared variables that the host sets for the libraries.
#pragma once

#include <cstdint>

#include "rtl/strings.h"

namespace Wdef {

// The user's read-write folder, where the never-show-again markers and the customised heading
// sets are kept; empty at load.
extern rtl::String Global_user_ReadWrite_folder;

// The number of files of the current detailed-consistency list; 0 at load.
extern int32_t global_DetailedConsistency_files;

// A byte offset into a text buffer from which the search engines begin; 0 at load.
extern int32_t Global_LowestJumpTo;

} // namespace Wdef
