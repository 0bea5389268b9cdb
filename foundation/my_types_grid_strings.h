// The three strings a grid cell shows for a word: prefix, main word and suffix.
#pragma once

#include <array>
#include <cstdint>

#include "rtl/strings.h"

namespace my_types {

enum TDrawGridStringOrder : uint8_t { dgso_prefix, dgso_main, dgso_suffix };

// Indexed by TDrawGridStringOrder.
using TPalavraStr = std::array<rtl::String, 3>;

} // namespace my_types
