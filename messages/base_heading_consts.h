// The texts of the column-heading catalogue: one caption per catalogue column and the hints of
// the columns that have one.
#pragma once

#include <cstdint>

#include "rtl/strings.h"

namespace base_heading_consts {

// Offset of a column's hint from its caption's number.
constexpr int32_t kHintOffset = 32768;

// The caption of column number N (100 x (list type ordinal + 1) + column index), or its hint
// for N + kHintOffset; '' for any other number.
rtl::String HStringFromN(int32_t N);

} // namespace base_heading_consts
