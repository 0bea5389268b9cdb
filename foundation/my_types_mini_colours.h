// The four colours of painted text and the typeface sets that go with them.
#pragma once

#include <array>
#include <cstdint>

#include "rtl/set.h"

namespace my_types_mini {

enum TMy_typeface : uint8_t { tf_bold, tf_italics, tf_underline, tf_strikeout };
// Stored in one byte (bit n = value n).
using Ttypeface_Set = rtl::Set<TMy_typeface>;
uint8_t TypefaceSetByte(const Ttypeface_Set& s);
Ttypeface_Set TypefaceSetFromByte(uint8_t b);

enum TMyCanvasColourTypes : uint8_t {
    tct_text,
    tct_selected_text,
    tct_background,
    tct_selected_background
};

// Four Windows colours ($00BBGGRR) indexed by TMyCanvasColourTypes; stored as 16 bytes.
struct TMyCanvasColourRec {
    static constexpr int32_t kStoredSize = 16;
    std::array<int32_t, 4> colours{};
};
// The stored form: the four colours as Int32 at offsets 0, 4, 8, 12.
void StoreRecord(uint8_t* p, const TMyCanvasColourRec& r);
void LoadRecord(const uint8_t* p, TMyCanvasColourRec& r);

// Colours with the typefaces of default and highlighted text.
struct TMyCanvasColourRecAndTypeface {
    TMyCanvasColourRec colourset;
    Ttypeface_Set default_typeface;
    Ttypeface_Set highlight_typeface;
};

// True when the record is unusable: text colour equals background, or selected text equals
// selected background.
bool UnassignedColours(const TMyCanvasColourRec& rec);
// Replaces an unusable record by BogStandardColours; a usable one is left alone.
void EnsureColoursOK(TMyCanvasColourRec& rec);
// Text $000000, selected text $FFFFFF, background $FFFFFF, selected background $660000.
TMyCanvasColourRec BogStandardColours();
// Text $FFFFFF, selected text $000080, background $000080, selected background $FFFFFF.
TMyCanvasColourRec StyleSearchColours();
// BogStandardColours with both typeface sets empty.
TMyCanvasColourRecAndTypeface BogStandardColoursAndTypeface();
// StyleSearchColours with both typeface sets {tf_bold}.
TMyCanvasColourRecAndTypeface StyleSearchColoursAndTypeface();

} // namespace my_types_mini
