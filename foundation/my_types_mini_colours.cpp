#include "foundation/my_types_mini_colours.h"

namespace my_types_mini {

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

} // namespace my_types_mini
