// The pieces of a grid cell's text: prefix, main word and suffix as shown, with their colours,
// and a concordance line cut around the word at a position.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Wdef_font_records.h"
#include "foundation/Wdef_grid_records.h"
#include "foundation/my_types.h"
#include "rtl/strings.h"

namespace Wdef {

// The three pieces of a cell's text with the colours each is painted in.
struct TWordSegments_Colours_rec {
    my_types::TPalavraStr chunks;
    std::array<int32_t, 3> text_colours{};
    std::array<int32_t, 3> background_colours{};
};

// A concordance line cut into the text before a word, the word and the text after it.
struct TThreeSectionsOFConcLine {
    rtl::String left_context;
    rtl::String coloured_hit;
    rtl::String right_context;
};

// The prefix, main word and suffix of the cell, each only when its flag is set.
my_types::TPalavraStr CopiedWordDetails(const TGrid_data_rec& rec);
// The shown pieces joined; "n/a" when nothing is shown.
rtl::String RelevantAffixesOfStringData(const TGrid_data_rec& rec);
// The three pieces joined.
rtl::String ThreeAffixesOfPalavra(const my_types::TPalavraStr& p);
// The shown, non-empty pieces with their colours: the prefix and suffix in the tag colours,
// the main word in the normal-text colours; the others empty, black on white.
TWordSegments_Colours_rec DataStringSegments(const TGrid_data_rec& rec,
                                             const TWordHandling4ColourRecsArray& colours);
// Makes the cell a "not applicable" text cell: the main word "n/a" (empty when the value is
// -999998.0, the empty-cell marker; otherwise the value becomes -999999.0), shown alone.
void SetDataRecStringNonApplicable(TGrid_data_rec& rec);

// The end of the word at pos (1-based) of s: a word ends at a blank, "<", ">" or any white
// space. Rightwards: the last character before the first end after pos. Leftwards: the first
// character after the first end before pos. -1 when no end is met.
int32_t EndOfSameWord(int32_t pos, const rtl::String& s, bool leftwards);
// The line cut around the word that holds position pos (1-based).
TThreeSectionsOFConcLine LineInThreeSections(const rtl::String& line, int32_t pos);

} // namespace Wdef
