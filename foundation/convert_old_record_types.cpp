#include "foundation/convert_old_record_types.h"

#include <array>
#include <cstring>

namespace convert_old_record_types {

namespace {

// Where each field of the older heading lies, and where it lies in the current 196 bytes.
struct TMovedField {
    int32_t from;
    int32_t to;
    int32_t size;
};
// Old layout: 0 alignment, 1 typefaces, 2 editable, 3 minimum (unaligned), 7 decimals,
// 8 TextColour, 12 background, 16 allow_case_change, 17 extra_computed, 18 numerical,
// 19 visible, 20 original_column, 22 pixel_width96, 24 output_case, 25 SpareB4,
// 26 may_have_old_data_unsafe, 27 previous_decimals, 28 wordwrap, 29 has_custom_heading,
// 30 percent_data, 31 version, 32 HelpContext, 36 localization_number, 40 five column values.
constexpr TMovedField kMoved[] = {
    {0, 0, 3},   // alignment, typefaces, editable
    {3, 4, 5},   // minimum, decimals
    {16, 20, 4}, // allow_case_change, extra_computed, numerical, visible
    {20, 24, 5}, // original_column, pixel_width96, output_case
    {27, 31, 9}, // previous_decimals, wordwrap, has_custom_heading, percent_data, version,
                 // HelpContext
    {36, 40, 4}, // localization_number
    {40, 44, 20} // the first five column values
};
constexpr int32_t kSpanOffset = 116;

} // namespace

Wdef::TGrid_head32 ReadOldGridHeadings(rtl::TStream& stream, int32_t longForm, bool& ok) {
    const int32_t size = longForm != 0 ? kOldGridHeadingSize : kOldGridHeadingShortSize;
    std::array<uint8_t, kOldGridHeadingSize> old{};
    ok = stream.Read(old.data(), size) == size;
    std::array<uint8_t, Wdef::TGrid_head32::kStoredSize> now{};
    if (ok) {
        for (const TMovedField& f : kMoved)
            std::memcpy(now.data() + f.to, old.data() + f.from, static_cast<std::size_t>(f.size));
        now[kSpanOffset] = basic_types::span_R51;
    }
    Wdef::TGrid_head32 result;
    Wdef::LoadRecord(now.data(), result);
    return result;
}

} // namespace convert_old_record_types
