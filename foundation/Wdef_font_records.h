// Spans of painted text with their own colours and typefaces, and the colours of each kind of
// painted word and timeline element.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/my_types_mini.h"

namespace Wdef {

enum TExtraFontCategory : uint8_t {
    efc_tag,
    efc_context_word,
    efc_colloc_highlight,
    efc_centre_word,
    efc_sort1,
    efc_sort2,
    efc_sort3,
    efc_unknown
};

// Stored as 28 bytes: 0 switch_on_at_char, 4 switch_off_at_char, 8 colour_rec (16 bytes),
// 24 spare_typefaces (one byte), 25 three spare bytes.
struct TExtraFontRecOld {
    static constexpr int32_t kStoredSize = 28;
    int32_t switch_on_at_char = 0;  // first character of the span
    int32_t switch_off_at_char = 0; // character after the span
    my_types_mini::TMyCanvasColourRec colour_rec;
    my_types_mini::Ttypeface_Set spare_typefaces;
    std::array<uint8_t, 3> spare_bytes{};
};
void StoreRecord(uint8_t* p, const TExtraFontRecOld& r);
void LoadRecord(const uint8_t* p, TExtraFontRecOld& r);

// One span of a text painted with its own colours and typefaces. Stored as 72 bytes: 0 basics,
// 28 spare_Colour_word_ends_only, 29 default_colours, 30 applies_to, 31 default_typeface,
// 32 highlight_typeface, 33 spare_determined, 34 two spare bytes, 36 spareInts (nine Int32).
struct TExtraFontRec {
    static constexpr int32_t kStoredSize = 72;
    TExtraFontRecOld basics;
    bool spare_Colour_word_ends_only = false;
    bool default_colours = false; // the span keeps the painter's default colours
    TExtraFontCategory applies_to = efc_tag;
    my_types_mini::Ttypeface_Set default_typeface;
    my_types_mini::Ttypeface_Set highlight_typeface;
    bool spare_determined = false;
    std::array<uint8_t, 2> spare_bytes{};
    std::array<int32_t, 9> spareInts{};
};
void StoreRecord(uint8_t* p, const TExtraFontRec& r);
void LoadRecord(const uint8_t* p, TExtraFontRec& r);

enum TWordHandling4Colours : uint8_t {
    wh_normal_text,
    wh_selected_text,
    wh_tags,
    wh_searchword,
    wh_mainsort,
    wh_secondsort,
    wh_thirdSort,
    wh_contextword,
    wh_deleted,
    wh_mostfreqcolloc,
    wh_viewtextkeywords,
    wh_viewtext
};

enum TWordHandling1Colour : uint8_t {
    wh_timeline_hits_line,
    wh_timeline_hits_blob,
    wh_timeline_hits_peak_blob,
    wh_timeline_per1000_lineandblob,
    wh_timeline_quantity_outline,
    wh_timeline_quantity_fill,
    wh_timeline_quantity_peak_fill,
    wh_timeline_year_divider,
    wh_timeline_horiz_divider,
    wh_sort_triangle,
    wh_wont_fit,
    wh_gradient_start,
    wh_gradient_end,
    wh_unused_background
};

// A painter's colours for each kind of painted word, and for each timeline element.
using TWordHandling4ColourRecsArray = std::array<my_types_mini::TMyCanvasColourRecAndTypeface, 12>;
using TWordHandling1ColourRecsArray = std::array<int32_t, 14>;

enum TRulerPlotWordCloudColourTypes : uint8_t {
    rpc_plotmarks,
    rpc_plot_overspill,
    rpc_rulermarks,
    rpc_margins,
    rpc_wordcloud_shapes,
    rpl_wordcloud_window,
    rpc_matched,
    rpc_joined,
    rpc_marked_head,
    rpc_marked_member
};

struct TRulerPlotWordCloudColoursRec {
    std::array<int32_t, 10> colours{}; // by TRulerPlotWordCloudColourTypes
    int32_t plot_divisions = 0;
};

} // namespace Wdef
