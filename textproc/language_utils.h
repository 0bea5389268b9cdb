// The colours that tell apart the hits of the first five search words of a search, by the
// search word's number (its index in the search-word list).
#pragma once

#include <cstdint>

#include "foundation/my_types_mini_colours.h"
#include "gfx/colors.h"

namespace language_utils {

// By n mod 5; a negative n takes the colours of 4.
//   0: white on dark green, selected dark green on white
//   1: cream on dark blue, selected dark blue on cream
//   2: white on purple, selected the same
//   3: cream on maroon, selected maroon on cream
//   4: white on navy, selected navy on white
my_types_mini::TMyCanvasColourRec SearchFoundColoursFromNumber(int32_t n);
// Those colours with both typeface sets {tf_bold}.
my_types_mini::TMyCanvasColourRecAndTypeface SearchFoundColoursAndFontStyleFromNumber(int32_t n);
// By n mod 5: 1 blue, 2 dark green, 3 dark blue, 4 dark violet; 0 and a negative n the base text
// colour of the current style.
gfx::TColor TextColourFromNumber(int32_t n);

} // namespace language_utils
