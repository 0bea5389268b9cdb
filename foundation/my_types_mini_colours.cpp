/*
 * Converts typeface sets to and from their one-byte form, packs colour records into their 16
 * stored bytes, and supplies the two built-in colour schemes with their typefaces. EnsureColoursOK
 * calls UnassignedColours and falls back to BogStandardColours when either the text and background
 * pair or the selected pair has equal colours.
 */
#include "foundation/my_types_mini_colours.h"

#include "rtl/bytes.h"

namespace my_types_mini {

uint8_t TypefaceSetByte(const Ttypeface_Set& s) {
    // ToBytes(1) yields the set's single stored byte, in which bit n stands for value n.
    return s.ToBytes(1)[0];
}

Ttypeface_Set TypefaceSetFromByte(uint8_t b) {
    return Ttypeface_Set::FromBytes(&b, 1);
}

void StoreRecord(uint8_t* p, const TMyCanvasColourRec& r) {
    for (int i = 0; i < 4; ++i) {
        // Colour i goes at offset 4*i, so the four colours fill exactly kStoredSize bytes and p
        // must point to at least 16.
        rtl::PutInt32(p + 4 * i, r.colours[i]);
    }
}

void LoadRecord(const uint8_t* p, TMyCanvasColourRec& r) {
    for (int i = 0; i < 4; ++i) {
        r.colours[i] = rtl::GetInt32(p + 4 * i);
    }
}

bool UnassignedColours(const TMyCanvasColourRec& rec) {
    return rec.colours[tct_text] == rec.colours[tct_background] ||
           rec.colours[tct_selected_text] == rec.colours[tct_selected_background];
}

void EnsureColoursOK(TMyCanvasColourRec& rec) {
    if (UnassignedColours(rec)) {
        rec = BogStandardColours();
    }
}

TMyCanvasColourRec BogStandardColours() {
    TMyCanvasColourRec r;
    r.colours = {0x000000, 0xFFFFFF, 0xFFFFFF, 0x660000};
    return r;
}

TMyCanvasColourRec StyleSearchColours() {
    TMyCanvasColourRec r;
    r.colours = {0xFFFFFF, 0x000080, 0x000080, 0xFFFFFF};
    return r;
}

TMyCanvasColourRecAndTypeface BogStandardColoursAndTypeface() {
    // Value-initialised so that both typeface sets start empty.
    TMyCanvasColourRecAndTypeface r{};
    r.colourset = BogStandardColours();
    return r;
}

TMyCanvasColourRecAndTypeface StyleSearchColoursAndTypeface() {
    TMyCanvasColourRecAndTypeface r{};
    r.colourset = StyleSearchColours();
    r.default_typeface = {tf_bold};
    r.highlight_typeface = {tf_bold};
    return r;
}

} // namespace my_types_mini
