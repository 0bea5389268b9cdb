// Tags to ignore in texts, section tags and horizons.
#pragma once

#include <array>
#include <cstdint>

#include "rtl/strings.h"

namespace Wdef {

enum Ttag_on_off : uint8_t { tag_on, tag_off };

// The opening characters of up to six kinds of tag to ignore, then the six matching closing
// characters; a NUL means the pair is not used. Stored as 24 bytes: 12 UTF-16 units.
struct TIgnore_tag {
    static constexpr int32_t kStoredSize = 24;
    std::array<std::array<char16_t, 6>, 2> chars{}; // [Ttag_on_off][pair]
};
void StoreRecord(uint8_t* p, const TIgnore_tag& r);
void LoadRecord(const uint8_t* p, TIgnore_tag& r);

// All zero: no tags to ignore.
extern TIgnore_tag Global_Blank_ignoreTags;

// A horizon in words to each side.
struct Tdouble_smallint {
    int16_t to_left = 0;
    int16_t to_right = 0;
};

// A section start in a text and its tag text.
struct TSectionTagRec {
    int32_t start_byte_position = 0;
    rtl::String w;
};

// Where a random sample is drawn from.
enum TSamplePreference : uint8_t {
    ts_top_quarter,
    ts_middle_quarter,
    ts_bottom_quarter,
    ts_anywhere
};

} // namespace Wdef
