// Word chunks: a text cut into short runs painted in one go with one colour set and one font
// style, each measured once. Cuts fall at changes of writing direction, at white space and
// separators, and around neutral characters; markup in angle brackets stays together up to
// its white space, numbers with their separators stay whole. Runs of chunks against the base
// direction are reversed before painting so that, say, an English phrase inside Arabic text
// reads left to right.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/Wdef.h"
#include "foundation/my_types_mini_colours.h"
#include "gfx/bidimode.h"
#include "gfx/canvas.h"
#include "gfx/fonts.h"
#include "rtl/lists.h"
#include "rtl/object.h"
#include "rtl/strings.h"

namespace RTL_and_LTR_Painting {

struct TWordChunk {
    rtl::String w;           // the characters, with any padding around a concordance hit
    int32_t pixel_width = 0; // measured with the chunk's own font style
    bool odd_direction = false;
    Wdef::TExtraFontRec colourAndFont; // default_colours: the drawer's main colours apply
};

class TWordChunkHolder : public rtl::TObject {
public:
    explicit TWordChunkHolder(const TWordChunk& e) : data(e) {}
    TWordChunk data;
};

struct TWordsWhichFit {
    int32_t first_segment = 0;
    int32_t last_segment = -1;
    int32_t pixels = 0;
    bool reorder_check_needed = false;
};

// The chunks of one text, in logical order (until reordered for a line). Owns its holders.
class TWordChunkList : public rtl::TObjectList {
public:
    TWordChunkList(const my_types_mini::TMyCanvasColourRecAndTypeface& e, bool is_concordancing,
                   char16_t APad_character);

    my_types_mini::TMyCanvasColourRecAndTypeface fdefault;
    char16_t searchword_padding_character;
    bool concordancing;
    gfx::TBiDiMode BaseDirection = gfx::bdLeftToRight;
    bool has_odd_directions = false;

    void Clear() override;
    // A copy of chunk i; a zero-filled record when i is out of range.
    TWordChunk GetAWordChunk(int32_t i) const;
    // Non-owning; i must be a chunk index.
    const TWordChunk& Chunk(int32_t i) const;

    // Cuts the_lot from the smaller of midpoint and its first character above a space, colours
    // each chunk from fExtraFontList (may be null) and measures it on aCanvas. The result is
    // the index of the chunk holding midpoint; when none does, the last chunk's index for a
    // concordancing list with a midpoint not below 0, else -1.
    int32_t LoadFrom(const rtl::String& the_lot, int32_t midpoint, int32_t hit_characters,
                     const Wdef::TExtraFontList* fExtraFontList, gfx::TCanvas& aCanvas,
                     uint32_t TheLCID, gfx::TBiDiMode aBaseDirection, bool pad_SWord);

    // The chunks from start_word on whose widths add up to at most Rect_width; with
    // trim_end_spaces a leading single space is passed over and a trailing one not counted.
    TWordsWhichFit WhichWordsFit(int32_t start_word, int32_t Rect_width,
                                 bool trim_end_spaces) const;
    // The sum of the widths of those chunks (valid indices).
    int32_t LineWidth(std::span<const int32_t> wordnums) const;

private:
    void AddChunk(const rtl::String& the_lot, int32_t start, int32_t length, int32_t dir,
                  int32_t midpoint, int32_t hit_characters, const Wdef::TExtraFontList* fonts,
                  gfx::TCanvas& aCanvas, bool pad_SWord, int32_t& result);
};

// Reverses, in place, each run of more than two consecutive opposite-direction chunks in
// first..last, leaving out a run's last chunk when it is blank.
void ReorderAnyLTRSinRTLSequences(TWordChunkList& list, int32_t first, int32_t last);

// Moves x by the chunk's width (rightwards for left to right); returns the width.
int32_t ShiftUpLinePixels(int32_t& x, const TWordChunk& chunk, gfx::TBiDiMode BiDi);

inline bool IsRightToLeft(gfx::TBiDiMode b) {
    return b != gfx::bdLeftToRight;
}

gfx::TFontStyles TypeFaceToFontStyles(const my_types_mini::Ttypeface_Set& t);
gfx::TFontStyles LargerTypeFaceToFontStyles(const my_types_mini::Ttypeface_Set& a,
                                            const my_types_mini::Ttypeface_Set& b);
my_types_mini::Ttypeface_Set LargerOfTwoTypeFaces(const my_types_mini::Ttypeface_Set& a,
                                                  const my_types_mini::Ttypeface_Set& b);
// Any failure raises rtl::Exception "error setting font style".
void TryToSetFontStyle(gfx::TCanvas& Canvas, const gfx::TFontStyles& styles);

gfx::TSize CanvasPixelWidthAndHeight(const rtl::String& s, gfx::TCanvas& Canvas);
// With add_for_spaces the width grows by 1 for each space in s.
gfx::TSize CanvasPixelWidthAndHeight(const rtl::String& s, gfx::TCanvas& Canvas,
                                     bool add_for_spaces);

// The entry of the list that colours 0-based character position pos: entries are taken in
// list order up to the first that starts after pos, and the last whose span
// switch_on_at_char <= pos < switch_off_at_char holds it wins. False when none does.
bool ExtraFontAt(const Wdef::TExtraFontList* list, int32_t pos, Wdef::TExtraFontRec& found);

} // namespace RTL_and_LTR_Painting
