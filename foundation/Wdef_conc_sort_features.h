// The per-level features of a concordance sort.
#pragma once

#include <array>

#include "foundation/basic_types_grid.h"

namespace Wdef {

// Three Booleans per feature, indexed by basic_types::TSortLevel (9 bytes when stored).
struct T3ConcSortFeatures {
    std::array<bool, basic_types::kSortLevelCount> case_sensitive{};
    std::array<bool, basic_types::kSortLevelCount> spare_enabled{};
    std::array<bool, basic_types::kSortLevelCount> ascending{};
};

} // namespace Wdef
