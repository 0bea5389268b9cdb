// The state of a file named in a list.
#pragma once

#include <cstdint>

namespace file_utils {

enum TQXFilestatus : uint8_t { fs_unknown, fs_exists, fs_moved };

} // namespace file_utils
