// Readers of records stored in older layouts, converting them to the current ones.
#pragma once

#include <cstdint>

#include "foundation/Wdef.h"
#include "rtl/streams.h"

namespace convert_old_record_types {

// Size of a column heading of headings versions 1 to 3; version 0 stores only the first 40
// bytes (no column statistics).
constexpr int32_t kOldGridHeadingSize = 60;
constexpr int32_t kOldGridHeadingShortSize = 40;

// Reads one column heading of the older layout (60 bytes when longForm is non-zero, else 40)
// and returns it as a current heading: the shared fields copied, the five old column values
// as the first five descriptives, span_R51 as its span; hint and caption empty (the caller
// reads them after the record). The old text and background colours are dropped. ok is True
// only when the whole record was read; otherwise the result is an all-zero heading.
Wdef::TGrid_head32 ReadOldGridHeadings(rtl::TStream& stream, int32_t longForm, bool& ok);

} // namespace convert_old_record_types
