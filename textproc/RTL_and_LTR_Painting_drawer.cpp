/*
 * Paints text through a canvas with its search hits in the search colours, and keeps the drawer's
 * search list, colours and typefaces. DrawAChunkofText stores its settings in members (direction,
 * alignment, selection, transparency, margin, line height), turns the hits found by
 * FindBoundedSWPositionsInString into colour spans, loads the text as a word-chunk list and calls
 * PaintOneLine once per line. PaintOneLine places each line by its alignment, picks each chunk's
 * colours and font through SetColoursAndTypeForWord, and writes the chunk or narrows it with an
 * ellipsis through OutputShortened. It then asks NextWordFitsOK whether the next chunk still fits.
 * The painting methods read those members rather than parameters, so a chunk's settings must be
 * stored before its lines are painted.
 */
#include "textproc/RTL_and_LTR_Painting_drawer.h"

#include <algorithm>
#include <array>

#include "intl/casing.h"
#include "intl/chartypes.h"

namespace RTL_and_LTR_Painting {

namespace {

using my_types_mini::tct_background;
using my_types_mini::tct_selected_background;
using my_types_mini::tct_selected_text;
using my_types_mini::tct_text;

// True for characters whose type bits mark a letter or digit; the bounded search tests use it to
// tell a word edge from the inside of a word.
bool IsLetterOrDigit(char16_t c) {
    return (intl::CharTypes1(c) & (intl::C1_ALPHA | intl::C1_DIGIT)) != 0;
}

gfx::TBiDiMode BiDiOf(uint32_t lcid) {
    return Wdef::BiDiModeFromLCID(lcid) ? gfx::bdRightToLeft : gfx::bdLeftToRight;
}

void SetAlignFor(gfx::TCanvas& Canvas, gfx::TBiDiMode b) {
    Canvas.SetTextAlign(IsRightToLeft(b) ? gfx::TA_RIGHT : gfx::TA_LEFT);
}

// s after `steps` rounds of taking three characters out at its middle position (1-based
// length div 2, as rtl::Delete counts). Each round's cut touches the gap the earlier rounds
// left, so the result is a head and a tail of s, found without forming the texts between.
rtl::String ShrunkBy(const rtl::String& s, int32_t steps) {
    int64_t size = static_cast<int64_t>(s.size());
    int64_t lo = 0, hi = 0; // the characters taken out so far: s[lo, hi)
    // For a ten-character s: round one has mid 5, p 4 and c 3, so hi becomes 7, lo 4 and size 7
    // (s[4,7) gone); round two has mid 3 and p 2, so hi becomes 8, lo 2 and size 4; round three
    // has p 1, so hi becomes 10, lo 1 and size 1, leaving s[0]; a fourth round stops at mid 0.
    for (int32_t k = 0; k < steps; ++k) {
        const int64_t mid = size / 2;
        // Below two characters there is no 1-based middle position left to cut at, so the
        // remaining rounds do nothing.
        if (mid < 1)
            break;
        const int64_t p = mid - 1; // the cut's first character in the shrunk text
        // The cut never runs past the end of the shrunk text: with size 2, p is 0 and only two
        // characters go.
        const int64_t c = std::min<int64_t>(3, size - p);
        // The middle moves back by at most two a round, so the cut [p, p + c) of the shrunk
        // text always reaches the gap, which stands at lo in it: the gap grows by c and starts
        // at p (also for the first cut, from the empty gap at 0).
        hi += p + c - lo;
        lo = p;
        size -= c;
    }
    return s.substr(0, static_cast<size_t>(lo)) + s.substr(static_cast<size_t>(hi));
}

} // namespace

// The drawer owns its own search list and default extra-font list through unique pointers, so both
// go with the drawer.
TMyTextDrawer::TMyTextDrawer()
    : search_colours_and_style(my_types_mini::StyleSearchColoursAndTypeface()),
      main_colours_and_typefaces(my_types_mini::BogStandardColoursAndTypeface()),
      fSearchlist(std::make_unique<search_engines::TSearchWordItems>()),
      defaultExtraFontList(std::make_unique<Wdef::TExtraFontList>()) {
    fSearchlist->ColunaPraProcura = 1;
}

TMyTextDrawer::~TMyTextDrawer() = default;

// Every search method goes through here, so all of them act on the other list while one is
// assigned, and on the drawer's own list otherwise.
search_engines::TSearchWordItems* TMyTextDrawer::Searchlist() const {
    return using_otherSWList ? otherswlist : fSearchlist.get();
}

// A null argument switches back to the own list; the earlier other pointer stays stored but unused
// until a non-null list is assigned again.
void TMyTextDrawer::AssignOtherSWList(search_engines::TSearchWordItems* anOtherSWList) {
    using_otherSWList = anOtherSWList != nullptr;
    if (anOtherSWList != nullptr)
        otherswlist = anOtherSWList;
}

int32_t TMyTextDrawer::AddASearch(const Wdef::TSearch_word_format_rec& aRec) {
    return Searchlist()->AddOneSW(aRec);
}

void TMyTextDrawer::AddASearchRequest(const rtl::String& astring) {
    if (!astring.empty())
        Searchlist()->AddedSearchWords(astring);
}

// A record is copied only when IndexOf finds no match in the current list; since the list grows as
// records are added, a record repeated within aList is added once.
void TMyTextDrawer::AddSearches(const search_engines::TBaseSearchItems& aList) {
    search_engines::TSearchWordItems* own = Searchlist();
    for (int32_t i = 0; i < aList.Count(); ++i) {
        const Wdef::TSearch_word_format_rec rec = aList.GetSWR(i);
        if (own->IndexOf(rec) < 0)
            own->AddOneSW(rec);
    }
}

void TMyTextDrawer::SetASearch(int32_t idx, const Wdef::TSearch_word_format_rec& aRec) {
    if (idx >= 0 && idx < Searchlist()->Count())
        Searchlist()->PutSWR(idx, aRec);
}

void TMyTextDrawer::ClearOneSearch(const Wdef::TSearch_word_format_rec& last_search) {
    Searchlist()->ClearOne(Searchlist()->IndexOf(last_search));
}

void TMyTextDrawer::ClearAllSearches() {
    Searchlist()->Clear();
}

// Compares only typed_in_text, so two records that differ in flags or other fields count as the
// same; the first match wins, and -1 means none.
int32_t TMyTextDrawer::IndexOfASearch(const Wdef::TSearch_word_format_rec& aRec) const {
    const search_engines::TSearchWordItems* list = Searchlist();
    for (int32_t i = 0; i < list->Count(); ++i)
        if (list->GetPtr(i)->typed_in_text == aRec.typed_in_text)
            return i;
    return -1;
}

int64_t TMyTextDrawer::GetSearchHits() const {
    return Searchlist()->TotalHits();
}

// Any bounded hit counts; with an empty list or an empty s the finder returns no hits, so the
// answer is false.
bool TMyTextDrawer::LineContainsAnySearchWords(const rtl::String& s) const {
    return FindBoundedSWPositionsInString(Searchlist(), s)->Count() > 0;
}

void TMyTextDrawer::SetMainColoursTo(my_types_mini::TMyCanvasColourRec aColour) {
    my_types_mini::EnsureColoursOK(aColour);
    main_colours_and_typefaces.colourset = aColour;
}

void TMyTextDrawer::SetColoursToMonochrome() {
    main_colours_and_typefaces.colourset = my_types_mini::BogStandardColours();
}

// Besides adding or removing strikeout in the default typeface, DeletedEntry makes
// SetupHighlightOutputColours return at once and makes SetColoursAndTypeForWord leave the font
// colour and style as they are, apart from the sort-threshold colours.
void TMyTextDrawer::SetMainFontFaceDeleted(bool Value) {
    DeletedEntry = Value;
    IncludeOrExcludeInDefaultTypeface(my_types_mini::tf_strikeout, Value);
}

void TMyTextDrawer::IncludeOrExcludeInDefaultTypeface(my_types_mini::TMy_typeface t,
                                                      bool including) {
    if (including)
        main_colours_and_typefaces.default_typeface.Include(t);
    else
        main_colours_and_typefaces.default_typeface.Exclude(t);
}

void TMyTextDrawer::SetBaseTypefaces(bool highlighted,
                                     const my_types_mini::Ttypeface_Set& typefaces) {
    if (highlighted)
        main_colours_and_typefaces.highlight_typeface = typefaces;
    else
        main_colours_and_typefaces.default_typeface = typefaces;
}

my_types_mini::Ttypeface_Set TMyTextDrawer::GetBaseTypefaces(bool highlighted) const {
    return highlighted ? main_colours_and_typefaces.highlight_typeface
                       : main_colours_and_typefaces.default_typeface;
}

// DrawAChunkofText clears concExtraFontList, so plain chunks always build their spans in the
// default list; DrawConcText sets it to the caller's list.
Wdef::TExtraFontList* TMyTextDrawer::GetAdditionalFontList() const {
    return concExtraFontList != nullptr ? concExtraFontList : defaultExtraFontList.get();
}

Wdef::TExtraFontRec TMyTextDrawer::DefaultExtraFontRec() const {
    Wdef::TExtraFontRec r;
    r.basics.colour_rec = main_colours_and_typefaces.colourset;
    r.default_typeface = main_colours_and_typefaces.default_typeface;
    r.highlight_typeface = main_colours_and_typefaces.highlight_typeface;
    return r;
}

// On paper and in print preview, monochrome stays as set and selection is turned off; on screen,
// monochrome is turned off and selection follows highlighted. For a deleted entry neither changes.
void TMyTextDrawer::SetupHighlightOutputColours(gfx::TCanvas& /*Canvas*/, bool highlighted,
                                                Wdef::TQXoutput Outputting,
                                                const gfx::TRect& /*R*/) {
    if (DeletedEntry)
        return;
    const bool printing = Outputting == Wdef::pra_printer || Outputting == Wdef::pra_print_preview;
    MonoChrome = MonoChrome && printing;
    Selecionado = highlighted && !printing;
}

// A chunk whose colours are not the defaults brings its own colour set and typefaces, and only
// default-coloured chunks can be painted transparently. Monochrome then replaces whichever colours
// were chosen, and the selection flag picks the selected or plain entries.
void TMyTextDrawer::SetColoursAndTypeForWord(const TWordChunk& chunk, gfx::TCanvas& Canvas) {
    const bool own = !chunk.colourAndFont.default_colours;
    my_types_mini::TMyCanvasColourRecAndTypeface set = main_colours_and_typefaces;
    if (own) {
        set.colourset = chunk.colourAndFont.basics.colour_rec;
        set.default_typeface = chunk.colourAndFont.default_typeface;
        set.highlight_typeface = chunk.colourAndFont.highlight_typeface;
    }
    const bool transparent = !own && Transparent_Background;
    if (MonoChrome)
        set.colourset = my_types_mini::BogStandardColours();
    const auto& c = set.colourset.colours;
    if (!transparent) {
        Canvas.Brush.Color = c[Selecionado ? tct_selected_background : tct_background];
        Canvas.Brush.Style = gfx::bsSolid;
        Canvas.SetBkMode(gfx::OPAQUE);
    } else if (!Selecionado) {
        Canvas.SetBkMode(gfx::TRANSPARENT);
    }
    if (!DeletedEntry)
        Canvas.Font.Color = c[Selecionado ? tct_selected_text : tct_text];
    // Threshold values 1 and 2 replace the text colour last, so they apply to deleted entries and
    // to monochrome output as well.
    if (CurrentSortThreshold == 1)
        Canvas.Font.Color = below_threshold_colour;
    else if (CurrentSortThreshold == 2)
        Canvas.Font.Color = show_greyed_Colour;
    if (!DeletedEntry)
        SetFontStyle(Canvas, set);
}

void TMyTextDrawer::SetFontStyle(gfx::TCanvas& Canvas,
                                 const my_types_mini::TMyCanvasColourRecAndTypeface& rec) {
    TryToSetFontStyle(
        Canvas, TypeFaceToFontStyles(Selecionado ? rec.highlight_typeface : rec.default_typeface));
}

void TMyTextDrawer::ClearTheRect(gfx::TCanvas& ACanvas, const gfx::TRect& R) {
    ACanvas.FillRect(R);
}

// Gives the start of a default-aligned line: the right margin for right-to-left text, whose x is
// its right end under TA_RIGHT, and the left margin otherwise.
int32_t TMyTextDrawer::GetPlaceXNearMargin(const gfx::TRect& R) const {
    return IsRightToLeft(BaseDirection) ? R.Right - edge_margin : R.Left + edge_margin;
}

// For a rectangle from 0 to 200, a line of 80 pixels and an edge margin of 5, left-to-right gives
// 60 centred, 115 right-aligned and 5 otherwise. Right-to-left returns the line's right end: 140
// centred, 85 default-aligned (ending at the left margin) and 195 otherwise.
int32_t TMyTextDrawer::GetPlaceXForLineWidth(const gfx::TRect& aRect, int32_t line_pixels,
                                             Wdef::TQXAlignment aligned) const {
    const int32_t w = aRect.Right - aRect.Left;
    if (IsRightToLeft(BaseDirection)) {
        switch (aligned) {
        case Wdef::centre_aligned:
            return aRect.Right - (w - line_pixels) / 2;
        case Wdef::default_aligned:
            return aRect.Left + edge_margin + line_pixels;
        default:
            return aRect.Right - edge_margin;
        }
    }
    switch (aligned) {
    case Wdef::centre_aligned:
        return aRect.Left + (w - line_pixels) / 2;
    case Wdef::right_aligned:
        return aRect.Right - edge_margin - line_pixels;
    default:
        return aRect.Left + edge_margin;
    }
}

gfx::TPoint TMyTextDrawer::DefaultRectPlace(const gfx::TRect& aRect, gfx::TBiDiMode Bidi) const {
    return IsRightToLeft(Bidi) ? gfx::TPoint{aRect.Right, aRect.Top}
                               : gfx::TPoint{aRect.Left, aRect.Top};
}

int32_t TMyTextDrawer::DrawAChunkofText(const rtl::String& aChunk, gfx::TCanvas& aCanvas,
                                        gfx::TRect aRect, uint32_t anLCID) {
    return DrawAChunkofText(aChunk, aCanvas, aRect, anLCID, Alignamento, Selecionado, VCentred,
                            Word_wrapped, Transparent_Background);
}

// Returns the height used in pixels: one line step for a single line and one more step for each
// further line started, or 0 for empty text.
int32_t TMyTextDrawer::DrawAChunkofText(const rtl::String& aChunk, gfx::TCanvas& aCanvas,
                                        gfx::TRect aRect, uint32_t anLCID,
                                        Wdef::TQXAlignment aAligned, bool Aselected, bool aVCentred,
                                        bool aWord_wrapped, bool aTransparentBackground) {
    if (aChunk.empty())
        return 0;
    BaseDirection = BiDiOf(anLCID);
    SetAlignFor(aCanvas, BaseDirection);
    concExtraFontList = nullptr;
    Alignamento = aAligned;
    Selecionado = Aselected;
    VCentred = aVCentred;
    Word_wrapped = aWord_wrapped;
    Transparent_Background = aTransparentBackground;

    // Each hit becomes a span of the search colours, 0-based from its first character to the
    // character after it, as the chunk colour look-up reads spans.
    Wdef::TExtraFontList* spans = GetAdditionalFontList();
    // The span list is shared with other calls, so it is emptied before use and again at the end;
    // no hit colours carry over between chunks.
    spans->Clear();
    if (Searchlist()->Count() > 0) {
        auto hits = FindBoundedSWPositionsInString(Searchlist(), aChunk);
        for (int32_t i = 0; i < hits->Count(); ++i) {
            const int64_t h = hits->GetAValue(i);
            const int32_t start = LoInt64(h);
            // The finder reports 1-based positions, so a zero start is no hit and gets no span.
            if (start == 0)
                continue;
            Wdef::TExtraFontRec rec;
            rec.basics.switch_on_at_char = start - 1;
            rec.basics.switch_off_at_char = HiInt64(h) - 1;
            rec.basics.colour_rec = search_colours_and_style.colourset;
            rec.default_colours = false;
            rec.default_typeface = search_colours_and_style.default_typeface;
            rec.highlight_typeface = search_colours_and_style.highlight_typeface;
            spans->AddOne(rec);
        }
    }

    TWordChunkList chunks(main_colours_and_typefaces, false, u' ');
    chunks.LoadFrom(aChunk, static_cast<int32_t>(aChunk.size()), 0, spans, aCanvas, anLCID,
                    BaseDirection, false);

    const auto& c = main_colours_and_typefaces.colourset.colours;
    // The brush takes the selected or plain background in either case; only opaque output has its
    // rectangle filled first.
    aCanvas.Brush.Color = Selecionado ? c[tct_selected_background] : c[tct_background];
    if (!Transparent_Background) {
        aCanvas.Brush.Style = gfx::bsSolid;
        ClearTheRect(aCanvas, aRect);
        aCanvas.SetBkMode(gfx::OPAQUE);
    } else {
        aCanvas.SetBkMode(gfx::TRANSPARENT);
    }
    // The side margin is one M wide only for wrapped text that is not right-aligned. The line
    // height is measured on a text with capitals and a descender, so every line gets the same
    // step.
    edge_margin = Word_wrapped && Alignamento != Wdef::right_aligned ? aCanvas.TextWidth(u"M") : 0;
    line_height = aCanvas.TextHeight(u"yTTG");

    const int32_t step = line_height + interline_spacing;
    int32_t result = step;
    int32_t n = 0;
    int32_t k = 0;
    while (k < chunks.Count()) {
        const TNextWordFitPlusLastWordnumber line = PaintOneLine(n, k, chunks, aCanvas, aRect);
        // With a step of 20 and a rectangle 50 high, lines are painted at offsets 0, 20 and 40 and
        // the result is 60. The loop ends when wrapping is off, when the text is used up, or when
        // the next line would start at or past the rectangle's height.
        if (!Word_wrapped || line.nextword_fit == nw_done_all)
            break;
        if ((n + 1) * step >= aRect.Bottom - aRect.Top)
            break;
        ++n;
        // Moving on by at least one chunk keeps the loop finite even if a line reports nothing
        // painted.
        k = std::max(line.last_wordnumber_painted + 1, k + 1);
        result = (n + 1) * step;
    }
    spans->Clear();
    return result;
}

// Paints line n from chunk k and returns the last chunk position it reached and why it stopped.
// Mixed-direction text, and any alignment other than default, first asks WhichWordsFit for the
// chunks that fit between the margins and reorders opposite-direction runs if told to. Otherwise
// the line runs on until NextWordFitsOK reports that the next chunk would cross the edge.
TNextWordFitPlusLastWordnumber TMyTextDrawer::PaintOneLine(int32_t n, int32_t k,
                                                           TWordChunkList& list,
                                                           gfx::TCanvas& Canvas,
                                                           const gfx::TRect& R) {
    TNextWordFitPlusLastWordnumber res;
    // An out-of-range k returns at once with k - 1, reporting nothing painted.
    res.last_wordnumber_painted = k - 1;
    if (k < 0 || k >= list.Count())
        return res;
    BaseDirection = list.BaseDirection;
    SetAlignFor(Canvas, BaseDirection);
    const bool rtl_base = IsRightToLeft(BaseDirection);

    const bool fitting = list.has_odd_directions || Alignamento != Wdef::default_aligned;
    TWordsWhichFit span;
    span.first_segment = k;
    // Without fitting, the span runs to the list's end and its pixel width is never read.
    span.last_segment = list.Count() - 1;
    if (fitting) {
        span = list.WhichWordsFit(k, R.Width() - 2 * edge_margin,
                                  Alignamento != Wdef::default_aligned);
        if (span.reorder_check_needed)
            ReorderAnyLTRSinRTLSequences(list, span.first_segment, span.last_segment);
    }

    const int32_t w = R.Width();
    int32_t x;
    switch (Alignamento) {
    case Wdef::centre_aligned:
        // Centred, a 100-pixel line in a rectangle from 0 to 300 starts at 100 left-to-right, or
        // ends at 200 right-to-left.
        x = rtl_base ? R.Right - (w - span.pixels) / 2 : R.Left + (w - span.pixels) / 2;
        break;
    case Wdef::right_aligned:
    case Wdef::vestige_decimal_aligned:
        // Right-aligned, a left-to-right line ends one pixel inside the right edge; a
        // right-to-left line, whose x is its right end, is placed one pixel inside the left edge
        // instead.
        x = rtl_base ? R.Left + span.pixels + 1 : R.Right - span.pixels - 1;
        break;
    default:
        x = GetPlaceXNearMargin(R);
        break;
    }
    const int32_t y = R.Top + n * (line_height + interline_spacing);

    for (int32_t i = span.first_segment; i < list.Count();) {
        const TWordChunk& chunk = list.Chunk(i);
        // On a wrapped line a leading space chunk is not painted, yet it still counts as painted.
        if (!(n > 0 && i == span.first_segment && chunk.w == u" ")) {
            SetColoursAndTypeForWord(chunk, Canvas);
            // A chunk is narrowed with an ellipsis in two cases: when it is default-aligned and
            // wider than the whole rectangle, or when fitting left no room (zero pixels) for a
            // chunk that has width.
            const bool too_wide = (Alignamento == Wdef::default_aligned && w < chunk.pixel_width) ||
                                  (fitting && span.pixels == 0 && chunk.pixel_width > 0);
            if (too_wide)
                OutputShortened(chunk, Canvas, R, x, y);
            else if (!fjust_measuring)
                Canvas.ExtTextOut(x, y, GetMyTextFlags(BaseDirection), &R, chunk.w);
            // Own-coloured chunks switch the canvas to opaque, so transparent painting is restored
            // after each chunk.
            if (Transparent_Background)
                Canvas.SetBkMode(gfx::TRANSPARENT);
            ShiftUpLinePixels(x, chunk, BaseDirection);
        }
        res.last_wordnumber_painted = i;
        // In fitting mode the line ends at the span's last chunk; nw_found_span is not
        // nw_done_all, so DrawAChunkofText goes on to the next line.
        if (fitting && i >= span.last_segment) {
            res.nextword_fit = nw_found_span;
            break;
        }
        // Past the last chunk NextWordFitsOK reports nw_done_all, which also ends the whole chunk
        // of text.
        res.nextword_fit = NextWordFitsOK(x, i + 1, list, R);
        if (res.nextword_fit != nw_fits_OK)
            break;
        ++i;
    }
    return res;
}

void TMyTextDrawer::OutputShortened(const TWordChunk& chunk, gfx::TCanvas& Canvas,
                                    const gfx::TRect& R, int32_t x, int32_t y) {
    TShrinkRec s;
    const int32_t room = R.Width() - Canvas.TextWidth(u"M");
    // Three characters at a time come out of the middle until fewer than four are left or the
    // text is narrower than room. The text narrows as characters go, so the number of rounds
    // is found by halving: a logarithmic number of measurements, not one per round.
    const auto done = [&](int32_t steps) {
        const rtl::String t = ShrunkBy(chunk.w, steps);
        return t.size() < 4 || Canvas.TextWidth(t) < room;
    };
    int32_t first = 1; // the loop always takes out one round
    int32_t last = static_cast<int32_t>(chunk.w.size() / 3) + 1; // fewer than four left
    while (first < last) {
        // For ten characters with room for all of them, bounds 1 and 4 probe 2 and then 1, and
        // both are done. One round therefore removes the middle three characters and leaves seven
        // before the ellipsis goes in.
        const int32_t steps = first + (last - first) / 2;
        if (done(steps))
            last = steps;
        else
            first = steps + 1;
    }
    s.shrink_str = ShrunkBy(chunk.w, first);
    s.mid = static_cast<int32_t>(s.shrink_str.size()) / 2;
    rtl::Insert(u"\u2026", s.shrink_str, s.mid);
    // When only measuring, the narrowed text is formed but nothing is drawn.
    if (fjust_measuring)
        return;
    s.R = R;
    s.R.Top = y;
    uint32_t flags = gfx::DT_SINGLELINE | gfx::DT_NOPREFIX;
    if (IsRightToLeft(BaseDirection))
        flags |= gfx::DT_RTLREADING;
    // Centred text is centred across the rectangle from line y downwards. Other alignments
    // right-justify, and right-aligned text also has the rectangle's right edge moved to x.
    if (Alignamento == Wdef::centre_aligned) {
        flags |= gfx::DT_CENTER;
    } else {
        flags |= gfx::DT_RIGHT;
        if (Alignamento == Wdef::right_aligned)
            s.R.Right = x;
    }
    Canvas.DrawText(s.shrink_str, s.R, flags);
}

// Returns every occurrence of every non-empty search text in s as a hit made from its 1-based
// first position and the 1-based position after it. Texts without case sensitivity are matched on
// upper-cased copies, with s upper-cased once and reused; the word-edge tests read the original s.
std::unique_ptr<Useful_Classes_base::TQXInt64List>
FindBoundedSWPositionsInString(const search_engines::TBaseSearchItems* list, const rtl::String& s) {
    auto result = std::make_unique<Useful_Classes_base::TQXInt64List>();
    if (s.empty() || list == nullptr || list->Count() == 0)
        return result;
    rtl::String upper;
    for (int32_t i = 0; i < list->Count(); ++i) {
        const Wdef::TSearch_word_format_rec* rec = list->GetPtr(i);
        // An empty text would match at every position without ever moving on.
        if (rec == nullptr || rec->search_text.empty())
            continue;
        const bool cs = rec->flags.Contains(my_types::myCaseIsSensitive);
        const bool left = rec->flags.Contains(my_types::myLeftBounded);
        const bool right = rec->flags.Contains(my_types::myRightBounded);
        if (!cs && upper.empty())
            upper = intl::PlainUpperCased(s);
        const rtl::String& hay = cs ? s : upper;
        const rtl::String needle = cs ? rec->search_text : intl::PlainUpperCased(rec->search_text);
        size_t from = 0;
        // After a hit the search resumes behind it, so overlapping occurrences of one text are not
        // both found, whereas a left-edge failure moves on by only one character. For a
        // left-bounded ab in xab ab, position 1 fails on x and position 4 gives the hit (5, 7).
        for (size_t p; (p = hay.find(needle, from)) != rtl::String::npos;) {
            if (left && p > 0 && IsLetterOrDigit(s[p - 1])) {
                from = p + 1;
                continue;
            }
            const size_t after = p + needle.size(); // 0-based index of the character after
            from = after;
            if (right && after < s.size() && IsLetterOrDigit(s[after]))
                continue;
            result->AddOne(MakeHit(static_cast<int32_t>(p + 1), static_cast<int32_t>(after + 1)));
        }
    }
    // Hits are collected text by text, so they are sorted once at the end; different texts may
    // still give overlapping hits, and all of them are kept.
    if (result->Count() > 1)
        result->SortAscendingDefault();
    return result;
}

// Output is always clipped to the rectangle; right-to-left reading is added only for
// bdRightToLeft.
uint32_t GetMyTextFlags(gfx::TBiDiMode BiDi) {
    return gfx::ETO_CLIPPED | (BiDi == gfx::bdRightToLeft ? gfx::ETO_RTLREADING : 0u);
}

int32_t GetMyDisplayMargins(int32_t margin, bool wanted) {
    return wanted ? margin : 0;
}

// Records are compared through their stored byte forms; both buffers start zeroed, so any bytes
// StoreRecord does not write compare equal.
bool ColourOrTypeFacesDifferent(const Wdef::TExtraFontRec& a, const Wdef::TExtraFontRec& b) {
    std::array<uint8_t, Wdef::TExtraFontRec::kStoredSize> x{};
    std::array<uint8_t, Wdef::TExtraFontRec::kStoredSize> y{};
    Wdef::StoreRecord(x.data(), a);
    Wdef::StoreRecord(y.data(), b);
    return x != y;
}

} // namespace RTL_and_LTR_Painting
