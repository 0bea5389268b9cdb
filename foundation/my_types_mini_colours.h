// The four colours of painted text and the typeface sets that go with them.
#pragma once

#include <array>
#include <cstdint>

namespace my_types_mini {

enum TMyCanvasColourTypes : uint8_t {
    tct_text,
    tct_selected_text,
    tct_background,
    tct_selected_background
};

// Four Windows colours ($00BBGGRR) indexed by TMyCanvasColourTypes; stored as 16 bytes.
struct TMyCanvasColourRec {
    std::array<int32_t, 4> colours{};
};
constexpr int kMyCanvasColourRecSize = 16;

// True when the record is unusable: text colour equals background, or selected text equals
// selected background.
bool UnassignedColours(const TMyCanvasColourRec& rec);
// Replaces an unusable record by BogStandardColours; a usable one is left alone.
void EnsureColoursOK(TMyCanvasColourRec& rec);
// Text $000000, selected text $FFFFFF, background $FFFFFF, selected background $660000.
TMyCanvasColourRec BogStandardColours();
// Text $FFFFFF, selected text $000080, background $000080, selected background $FFFFFF.
TMyCanvasColourRec StyleSearchColours();

} // namespace my_types_mini
