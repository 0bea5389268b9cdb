// The per-level features of a concordance sort.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/basic_types_grid.h"

namespace Wdef {

// Three Booleans per feature, indexed by basic_types::TSortLevel. Stored as 9 bytes:
// 0 case_sensitive, 3 spare_enabled, 6 ascending.
struct T3ConcSortFeatures {
    static constexpr int32_t kStoredSize = 9;
    std::array<bool, basic_types::kSortLevelCount> case_sensitive{};
    std::array<bool, basic_types::kSortLevelCount> spare_enabled{};
    std::array<bool, basic_types::kSortLevelCount> ascending{};
};
void StoreRecord(uint8_t* p, const T3ConcSortFeatures& r);
void LoadRecord(const uint8_t* p, T3ConcSortFeatures& r);

} // namespace Wdef
