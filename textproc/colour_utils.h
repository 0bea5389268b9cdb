// Named colours and small colour operations: the system's list of named colours (the web colours
// and its own), look-ups by name and value, the nearest named colour, a text colour that
// contrasts with a background, mixing, and web colour names.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "gfx/colors.h"
#include "rtl/identmap.h"
#include "rtl/strings.h"

namespace colour_utils {

// The system's own 18 named colours, in their fixed order.
const std::array<rtl::TIdentMapEntry, 18>& TMS_colours();

// The system's list of named colours: built at load from the web colours (each value once, the
// first name winning, "clWeb" cut off, $F0FAFF left out) followed by TMS_colours; emptied at
// unload.
extern std::vector<rtl::TIdentMapEntry> MyColourArray;

// The name of the first entry of arr whose value is c; '' when there is none.
rtl::String NameOfAMyColourArrayColour(int32_t c, std::span<const rtl::TIdentMapEntry> arr);
// The value of the entry named name (ASCII case ignored); clNone ($1FFFFFFF) when there is none.
int32_t ColourOfAMyColourArrayName(std::u16string_view name,
                                   std::span<const rtl::TIdentMapEntry> arr);
// The index of the first entry whose value is c; else of the entry nearest by the sum of squared
// differences of the red, green and blue bytes (the first on a tie); -1 for an empty arr.
int32_t NearestColourIndex(int32_t c, std::span<const rtl::TIdentMapEntry> arr);

// White for c <= 0 (black and every system colour), black for white; otherwise white when
// 1 - (0.299 R + 0.587 G + 0.114 B) / 255 >= 0.5 over the three low bytes, else black.
gfx::TColor GetContrastingTextColour(gfx::TColor c);
// Per red, green and blue byte of the values as given: (c1 * alpha + c2 * (255 - alpha)) div 256;
// the top byte is 0. The division by 256 loses a little: white mixed with white at 128 is
// $FEFEFE.
gfx::TColor MixColors(gfx::TColor c1, gfx::TColor c2, uint8_t alpha);

// The web name of c without its "clWeb" prefix; "Black" when c is no web colour.
rtl::String WebColourToName(int32_t c);
// The value of the web colour "clWeb" + name (ASCII case ignored); 0 when there is none.
int32_t NameToWebColour(std::u16string_view name);

// Start-up: builds MyColourArray. Clean-up: empties it.
void Initialize();
void Finalize();

} // namespace colour_utils
