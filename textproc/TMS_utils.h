// The base colours of each painted element by colour style, and the standard colour records
// that the painters and grids are given. Every routine is a pure function of its style.
#pragma once

#include "foundation/my_types_mini_colours.h"
#include "gfx/colors.h"
#include "textproc/My_TMSStyleBase.h"

namespace TMS_utils {

using My_TMSStyleBase::TTMSStyle;

// Base colours; ordinals above 12 all give the same colour.
gfx::TColor GetABaseTMSTextColour(TTMSStyle style); // black for every style
gfx::TColor GetABaseTMSBackgroundColour(TTMSStyle style);
gfx::TColor GetABaseTMSHighlightedTextColour(TTMSStyle style);
gfx::TColor GetABaseTMSHighlightBackgroundColour(TTMSStyle style);
gfx::TColor GetABaseTMSGradientBackgroundLightColour(TTMSStyle style);
gfx::TColor GetABaseTMSGradientBackgroundDarkColour(TTMSStyle style);
gfx::TColor GetABaseTMSButtonColour(TTMSStyle style);
gfx::TColor GetABaseTMSScrollTextColour(TTMSStyle style);
gfx::TColor GetABaseTMSScrollLightBackgroundColour(TTMSStyle style);
gfx::TColor GetABaseTMSScrollDarkBackgroundColour(TTMSStyle style);
gfx::TColor GetABaseTMSUnusedBackgroundColour(TTMSStyle style);
gfx::TColor GetABaseTMSContrastBackgroundColour(TTMSStyle style);

// Element backgrounds: the style's base background.
gfx::TColor GetABaseTMSColour_CLOUD_WORD_BACKGROUND(TTMSStyle style);
gfx::TColor GetABaseTMSColour_CLOUD_BACKGROUND(TTMSStyle style);
gfx::TColor GetABaseTMSBackgroundColour_TAGS(TTMSStyle style);
gfx::TColor GetABaseTMSBackgroundColour_SEARCHWORD(TTMSStyle style);
gfx::TColor GetABaseTMSBackgroundColour_MAINSORT(TTMSStyle style);
gfx::TColor GetABaseTMSBackgroundColour_SECONDSORT(TTMSStyle style);
gfx::TColor GetABaseTMSBackgroundColour_THIRDSORT(TTMSStyle style);
gfx::TColor GetABaseTMSBackgroundColour_CONTEXTWORD(TTMSStyle style);
gfx::TColor GetABaseTMSBackgroundColour_DELETED(TTMSStyle style);
gfx::TColor GetABaseTMSBackgroundColour_MOSTFREQUENT(TTMSStyle style);
gfx::TColor GetABaseTMSBackgroundColour_VIEWTEXT(TTMSStyle style);

// Element texts in the style's base text colour.
gfx::TColor GetABaseTMSColour_CLOUD_WORD(TTMSStyle style);
gfx::TColor GetABaseTMSTextColour_VIEWTEXT(TTMSStyle style);

// Element colours that are the same for every style.
gfx::TColor GetABaseTMSTextColour_TAGS(TTMSStyle style);
gfx::TColor GetABaseTMSTextColour_SEARCHWORD(TTMSStyle style);
gfx::TColor GetABaseTMSTextColour_MAINSORT(TTMSStyle style);
gfx::TColor GetABaseTMSTextColour_SECONDSORT(TTMSStyle style);
gfx::TColor GetABaseTMSTextColour_THIRDSORT(TTMSStyle style);
gfx::TColor GetABaseTMSTextColour_CONTEXTWORD(TTMSStyle style);
gfx::TColor GetABaseTMSTextColour_DELETED(TTMSStyle style);
gfx::TColor GetABaseTMSTextColour_MOSTFREQUENT(TTMSStyle style);
gfx::TColor GetABaseTMSColour_CLOUD_SHAPE(TTMSStyle style);
gfx::TColor GetABaseTMSTextColour_VIEWTEXT_KWS(TTMSStyle style);
gfx::TColor GetABaseTMSBackgroundColour_VIEWTEXT_KWS(TTMSStyle style);
gfx::TColor GetABaseTMSColour_PLOTLINE(TTMSStyle style);
gfx::TColor GetABaseTMSColour_PLOT_OVERSPILL_LINE(TTMSStyle style);
gfx::TColor GetABaseTMSColour_RULER(TTMSStyle style);
gfx::TColor GetABaseTMSColour_TIMELINE_HITS_LINE(TTMSStyle style);
gfx::TColor GetABaseTMSColour_TIMELINE_HITS_BLOB(TTMSStyle style);
gfx::TColor GetABaseTMSColour_TIMELINE_HITS_PEAK_BLOB(TTMSStyle style);
gfx::TColor GetABaseTMSColour_TIMELINE_PER1000LINEBLOB(TTMSStyle style);
gfx::TColor GetABaseTMSColour_TIMELINE_QUANTITY_BLOB(TTMSStyle style);
gfx::TColor GetABaseTMSColour_TIMELINE_QUANTITY_OUTLINE(TTMSStyle style);
gfx::TColor GetABaseTMSColour_TIMELINE_QUANTITY_FILL(TTMSStyle style);
gfx::TColor GetABaseTMSColour_TIMELINE_QUANTITY_PEAK_FILL(TTMSStyle style);
gfx::TColor GetABaseTMSColour_TIMELINE_YEAR_DIVIDER(TTMSStyle style);
gfx::TColor GetABaseTMSColour_TIMELINE_HORIZ_DIVIDER(TTMSStyle style);
gfx::TColor GetABaseTMSColour_SORT_TRIANGLE(TTMSStyle style);
gfx::TColor GetABaseTMSColour_WONT_FIT(TTMSStyle style);
gfx::TColor GetABaseTMSUNwantedTextColour(TTMSStyle style);
gfx::TColor GetABaseTMSUNWantedBackgroundColour(TTMSStyle style);

// Text, selected text, background and selected background of ordinary text in the style.
my_types_mini::TMyCanvasColourRec StyleStandardColours(TTMSStyle style);
// The same with the text-viewer text and background.
my_types_mini::TMyCanvasColourRec StyleStandardColoursViewtext(TTMSStyle style);
// Those colour sets with both typeface sets empty: ordinary text is painted plain.
my_types_mini::TMyCanvasColourRecAndTypeface StyleStandardColoursAndTypeface(TTMSStyle style);
my_types_mini::TMyCanvasColourRecAndTypeface
StyleStandardColoursAndTypefaceViewtext(TTMSStyle style);
// Search hits: the standard set (plain or text-viewer) with text and selected text swapped and
// background and selected background swapped; both typeface sets {tf_bold}.
my_types_mini::TMyCanvasColourRecAndTypeface SearchStandardColoursAndTypeface(TTMSStyle style);
my_types_mini::TMyCanvasColourRecAndTypeface
SearchStandardColoursAndTypefaceViewText(TTMSStyle style);

} // namespace TMS_utils
