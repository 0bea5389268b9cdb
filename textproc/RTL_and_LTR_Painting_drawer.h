// The text drawer: paints a text into a rectangle of a canvas (a grid cell, a line of a
// parallel text, a concordance line) in either writing direction, with alignment, wrapping,
// selection colours, a deleted-entry look, monochrome output, per-span colours and the
// colouring of every hit of its search words. A word too wide for the cell is shortened in
// the middle with an ellipsis.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "foundation/Useful_Classes_base_numeric.h"
#include "foundation/Wdef.h"
#include "foundation/my_types_mini_colours.h"
#include "gfx/bidimode.h"
#include "gfx/canvas.h"
#include "rtl/object.h"
#include "rtl/strings.h"
#include "textproc/RTL_and_LTR_Painting_chunks.h"
#include "textproc/search_engines_items.h"

namespace RTL_and_LTR_Painting {

struct TShrinkRec {
    rtl::String shrink_str;
    int32_t mid = 0;
    gfx::TRect R;
};

enum TNextWordFitting : uint8_t {
    nw_untested,
    nw_fits_OK,
    nw_wont_fit,
    nw_done_all,
    nw_found_span
};

struct TNextWordFitPlusLastWordnumber {
    TNextWordFitting nextword_fit = nw_untested;
    int32_t last_wordnumber_painted = -1;
};

// A hit is one Int64: the low 32 bits the 1-based position of its first character, the high
// 32 bits the position just after it.
inline int32_t LoInt64(int64_t v) {
    return static_cast<int32_t>(static_cast<uint64_t>(v));
}
inline int32_t HiInt64(int64_t v) {
    return static_cast<int32_t>(static_cast<uint64_t>(v) >> 32);
}
inline int64_t MakeHit(int32_t start, int32_t after) {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(after)) << 32) |
                                static_cast<uint32_t>(start));
}

class TMyTextDrawer : public rtl::TObject {
public:
    TMyTextDrawer();
    ~TMyTextDrawer() override;
    TMyTextDrawer(const TMyTextDrawer&) = delete;
    TMyTextDrawer& operator=(const TMyTextDrawer&) = delete;

    char16_t searchword_padding_character = u' ';
    bool fjust_measuring = false;
    int32_t line_height = 0;
    int32_t interline_spacing = 2;
    my_types_mini::TMyCanvasColourRecAndTypeface search_colours_and_style;
    my_types_mini::TMyCanvasColourRecAndTypeface main_colours_and_typefaces;
    search_engines::TSearchWordItems* otherswlist = nullptr; // the caller's
    std::unique_ptr<search_engines::TSearchWordItems> fSearchlist;
    std::unique_ptr<Wdef::TExtraFontList> defaultExtraFontList;
    Wdef::TExtraFontList* concExtraFontList = nullptr; // the caller's
    gfx::TBiDiMode BaseDirection = gfx::bdLeftToRight;
    bool DeletedEntry = false; // the caller sets the font's colour and style
    bool text_fits_within_Rect = true;
    bool MonoChrome = false;
    int32_t HorizontalConcDisplacement = 0;
    int32_t edge_margin = 0;
    gfx::TColor show_greyed_Colour = gfx::clGray;
    gfx::TColor below_threshold_colour = gfx::clMaroon;
    uint8_t CurrentSortThreshold = 0; // 0 none, 1 below threshold, 2 greyed
    Wdef::TQXAlignment Alignamento = Wdef::default_aligned;
    bool Selecionado = false;
    bool VCentred = false;
    bool Word_wrapped = false;
    bool Transparent_Background = false;
    bool using_otherSWList = false;

    // Search words.
    search_engines::TSearchWordItems* Searchlist() const;
    void AssignOtherSWList(search_engines::TSearchWordItems* anOtherSWList);
    int32_t AddASearch(const Wdef::TSearch_word_format_rec& aRec);
    void AddASearchRequest(const rtl::String& astring);
    void AddSearches(const search_engines::TBaseSearchItems& aList);
    void SetASearch(int32_t idx, const Wdef::TSearch_word_format_rec& aRec);
    void ClearOneSearch(const Wdef::TSearch_word_format_rec& last_search);
    void ClearAllSearches();
    int32_t IndexOfASearch(const Wdef::TSearch_word_format_rec& aRec) const; // by typed text
    int64_t GetSearchHits() const;
    bool LineContainsAnySearchWords(const rtl::String& s) const;

    // Colours and typefaces.
    void SetMainColoursTo(my_types_mini::TMyCanvasColourRec aColour);
    void SetColoursToMonochrome();
    void SetMainFontFaceDeleted(bool Value);
    void IncludeOrExcludeInDefaultTypeface(my_types_mini::TMy_typeface t, bool including);
    void SetBaseTypefaces(bool highlighted, const my_types_mini::Ttypeface_Set& typefaces);
    my_types_mini::Ttypeface_Set GetBaseTypefaces(bool highlighted) const;
    void SetConcExtraFontList(Wdef::TExtraFontList* list) { concExtraFontList = list; }
    Wdef::TExtraFontList* GetAdditionalFontList() const;
    Wdef::TExtraFontRec DefaultExtraFontRec() const;
    void SetupHighlightOutputColours(gfx::TCanvas& Canvas, bool highlighted,
                                     Wdef::TQXoutput Outputting, const gfx::TRect& R);
    void SetColoursAndTypeForWord(const TWordChunk& chunk, gfx::TCanvas& Canvas);
    void SetFontStyle(gfx::TCanvas& Canvas,
                      const my_types_mini::TMyCanvasColourRecAndTypeface& rec);

    // Painting. The result is the height used: (line height + spacing) times the lines
    // begun; 0 for an empty text.
    int32_t DrawAChunkofText(const rtl::String& aChunk, gfx::TCanvas& aCanvas, gfx::TRect aRect,
                             uint32_t anLCID, Wdef::TQXAlignment aAligned, bool Aselected,
                             bool aVCentred, bool aWord_wrapped, bool aTransparentBackground);
    int32_t DrawAChunkofText(const rtl::String& aChunk, gfx::TCanvas& aCanvas, gfx::TRect aRect,
                             uint32_t anLCID);
    void ClearTheRect(gfx::TCanvas& ACanvas, const gfx::TRect& R);
    int32_t GetPlaceXNearMargin(const gfx::TRect& R) const;
    int32_t GetPlaceXForLineWidth(const gfx::TRect& aRect, int32_t line_pixels,
                                  Wdef::TQXAlignment aligned) const;
    gfx::TPoint DefaultRectPlace(const gfx::TRect& aRect, gfx::TBiDiMode Bidi) const;

    // Concordance lines. Paints the hit (1-based midpoint, hit_characters long) at the centre
    // of R with the text after it on one side and the text before it on the other, cut where
    // the cell ends; AConcExtraFontList (the caller's, may be null) colours the spans. With
    // fjust_measuring nothing is painted and the result is R grown by one text height for each
    // line the context would need beyond R, at most eight on each side; else the result is R.
    // Transparent_Background is the same afterwards as before.
    gfx::TRect DrawConcText(const rtl::String& all_lines, int32_t midpoint, int32_t hit_characters,
                            gfx::TCanvas& aCanvas, uint32_t anLCID,
                            Wdef::TExtraFontList* AConcExtraFontList, gfx::TRect R,
                            bool Ahighlighted, bool APaddingSW, Wdef::TQXoutput Outputting);
    // Paints the chunks wordnums (indices out of range are passed over) from pt along the
    // list's base direction, clipped to R; stops at the first chunk after which the next one
    // does not fit.
    TNextWordFitPlusLastWordnumber
    ConcPaintOneLineByWordNumbers(std::span<const int32_t> wordnums, gfx::TPoint& pt,
                                  const gfx::TRect& R, TWordChunkList& list, gfx::TCanvas& Canvas,
                                  uint32_t flags);
    // Paints one line transparently with the given selection; the left side's chunk indices
    // run from the hit outwards and are painted in reverse.
    void PaintAColouredConcLine(bool highlighted, bool left_side, gfx::TCanvas& Canvas,
                                const gfx::TRect& R, gfx::TPoint& pt, TWordChunkList& list,
                                std::span<const int32_t> wordnums);
    // Whether chunk k still fits between x and R's side (less edge_margin) in the base
    // direction; nw_done_all when k is no chunk index.
    TNextWordFitting NextWordFitsOK(int32_t x, int32_t k, const TWordChunkList& list,
                                    const gfx::TRect& R) const;

private:
    TNextWordFitPlusLastWordnumber PaintOneLine(int32_t n, int32_t k, TWordChunkList& list,
                                                gfx::TCanvas& Canvas, const gfx::TRect& R);
    void OutputShortened(const TWordChunk& chunk, gfx::TCanvas& Canvas, const gfx::TRect& R,
                         int32_t x, int32_t y);
};

// Every hit of the list's search words in s, ascending; a new list the caller owns. Case is
// ignored unless the word is case sensitive; a bounded side needs a character that is no
// letter or digit (or the text's edge) next to the hit. Search texts are taken literally.
std::unique_ptr<Useful_Classes_base::TQXInt64List>
FindBoundedSWPositionsInString(const search_engines::TBaseSearchItems* list, const rtl::String& s);

// The text-output options: clipped, plus right-to-left reading for bdRightToLeft.
uint32_t GetMyTextFlags(gfx::TBiDiMode BiDi);
int32_t GetMyDisplayMargins(int32_t margin, bool wanted);
// The two records differ in any of their 72 stored bytes.
bool ColourOrTypeFacesDifferent(const Wdef::TExtraFontRec& a, const Wdef::TExtraFontRec& b);

} // namespace RTL_and_LTR_Painting
