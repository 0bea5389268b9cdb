// Small operations on a rich-edit control: colouring a stretch, a coloured line on top,
// margins, centring a line, scrolling to a position, and colouring every hit of a list of
// search entries while recording each hit. Positions are the control's character
// positions: from 0, a line break counting one.
#pragma once

#include <cstdint>

#include "foundation/Useful_Classes.h"
#include "foundation/Useful_Classes_base_numeric.h"
#include "gfx/colors.h"
#include "gfx/fonts.h"
#include "rtl/strings.h"
#include "textproc/my_string_functions_sentences_repeated.h"
#include "ui/richedit.h"

namespace rtf_utils {

using gfx::TColor;
using gfx::TFontStyles;
using my_string_functions::TProgressChangedFunct;

// One coloured hit.
struct TRichEditPosition_rec {
    int32_t char_pos = 0;       // the main word's hit
    int32_t word1_len = 0;      // the main word's length
    int32_t KW_word_number = 0; // the search entry's index
    int32_t word2_where = -1;   // the second word's hit; -1 when none
    int32_t word2_len = 0;      // the second word's length; 0 when none
};

// One TRichEditPosition_rec per row, its fields in the five columns in order.
class TRicheditPositions : public Useful_Classes_base::T5LongintList {
public:
    void AddOne(const TRichEditPosition_rec& r);
    // All five fields -999999 on a bad index.
    TRichEditPosition_rec GetAPositionRec(int32_t i) const;
    void SetAPositionRec(int32_t i, const TRichEditPosition_rec& r);
};

// The selection's colour and style, then the caret at 0, then s inserted as line 0.
void RichEdit_InsertColouredLineAtTop(ui::TRichEdit& RE, const rtl::String& s, TColor colour,
                                      TFontStyles styles);
// EM_SETMARGINS with wParam $FFFF: both margins from left (low word) and right (high word).
void SetRicheditMargins(ui::TRichEdit& RE, int32_t left, int32_t right);
// The selection's background colour c, as given, through EM_SETCHARFORMAT.
void RichEdit_SetSelBackgroundColour(ui::TRichEdit& RE, TColor c);
// Selects len characters at start and gives them the style, the text colour and the
// background colour; the selection stays on them.
void RichEdit_ColourASection(ui::TRichEdit& RE, TColor textColour, TColor backColour,
                             TFontStyles styles, int32_t start, int32_t len);
// Scrolls so that line stands in the middle of the visible lines (a font height of 0 counts
// as room for one line).
void CentreLineVerticallyInEdit(ui::TRichEdit& RE, int32_t line);
// When pos is not negative and the control's parent is showing: the caret at pos and
// EM_SCROLLCARET.
void RichEdit_ScrollToPOsition(ui::TRichEdit& RE, int32_t pos);

// Colours every hit of every search entry of list (the avoid colours and styles for words to
// avoid), records each in positions and returns the earliest hit's position (-1 when none,
// when list or positions is missing or list is empty, and when stopped). With startText found
// (whole word) at s, only hits after s count. running is True while it works; the caller may
// set it to False during a yield to stop (looked at once per entry). An empty main
// word is skipped. Drawing is off while it works and on again on every way out.
int32_t RichEdit_ColourAllTheseWordsFirstHitPos(
    ui::TRichEdit& RE, const rtl::String& startText, TColor hitText, TColor hitBack,
    TColor avoidText, TColor avoidBack, TFontStyles hitStyles, TFontStyles avoidStyles,
    const Useful_Classes::TSimpleSearchlist* list, TRicheditPositions* positions,
    const TProgressChangedFunct& progress, bool& running);

} // namespace rtf_utils
