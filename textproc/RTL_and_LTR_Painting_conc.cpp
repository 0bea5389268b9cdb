// Concordance-line painting: the hit at the centre of the cell, the text after it on one side
// and the text before it on the other, each laid out into lines and cut where the cell ends.
#include <algorithm>
#include <vector>

#include "rtl/keep_value.h"
#include "textproc/RTL_and_LTR_Painting_canvas.h"
#include "textproc/RTL_and_LTR_Painting_drawer.h"

namespace RTL_and_LTR_Painting {

namespace {

using TLines = std::vector<std::vector<int32_t>>;

// A measured layout grows the rectangle by at most this many text heights on each side.
constexpr int32_t kMostGrownLines = 8;

gfx::TBiDiMode BiDiOf(uint32_t lcid) {
    return Wdef::BiDiModeFromLCID(lcid) ? gfx::bdRightToLeft : gfx::bdLeftToRight;
}

void SetAlignFor(gfx::TCanvas& Canvas, gfx::TBiDiMode b) {
    Canvas.SetTextAlign(IsRightToLeft(b) ? gfx::TA_RIGHT : gfx::TA_LEFT);
}

struct TConcLayout {
    TWordChunkList& list;
    const gfx::TRect& R;
    gfx::TPoint centre;
    int32_t h;      // text height
    int32_t step;   // text height plus interline spacing
    int32_t margin; // edge_margin
    bool measuring;
    bool& fits;         // text_fits_within_Rect
    gfx::TRect& result; // grows when measuring

    // Puts one line's opposite-direction runs (positions first..last) into visual order. Each
    // line is reordered once, when it is complete, so no run is turned back again later.
    void Reorder(int32_t first, int32_t last) {
        if (list.has_odd_directions && first <= last)
            ReorderAnyLTRSinRTLSequences(list, first, last);
    }

    // The hit's chunk c and the text after it. Line 0 always holds the hit, which keeps its
    // place at the centre: it takes no part in reordering.
    TLines Forward(int32_t c) {
        TLines lines(1);
        int32_t x = centre.X;
        int32_t y = centre.Y;
        int32_t grown = 0;
        int32_t line_first = c + 1; // first position of the current line that may be reordered
        bool open = true;           // the current line still has to be reordered
        for (int32_t k = c; k < list.Count(); ++k) {
            const int32_t w = list.Chunk(k).pixel_width;
            if (k != c && R.Right - margin < x + w) {
                Reorder(line_first, k - 1);
                open = false;
                x = R.Left + margin;
                y += step;
                if (y + h > R.Bottom) {
                    fits = false;
                    if (!measuring || ++grown > kMostGrownLines)
                        break;
                    result.Bottom += h;
                }
                lines.emplace_back();
                line_first = k;
                open = true;
            }
            lines.back().push_back(k);
            x += w;
        }
        if (open && !lines.back().empty())
            Reorder(line_first, lines.back().back());
        return lines;
    }

    // The text before the hit, from chunk c - 1 down to chunk 0; each line lists its chunks
    // from the hit outwards.
    TLines Backward(int32_t c) {
        TLines lines(1);
        int32_t x = centre.X;
        int32_t y = centre.Y;
        int32_t grown = 0;
        int32_t line_last = c - 1; // last position of the current line
        bool open = true;
        for (int32_t k = c - 1; k >= 0; --k) {
            const int32_t w = list.Chunk(k).pixel_width;
            if (R.Left + margin > x - w) {
                Reorder(k + 1, line_last);
                open = false;
                x = R.Right - margin;
                y -= step;
                if (y < R.Top) {
                    fits = false;
                    if (!measuring || ++grown > kMostGrownLines)
                        break;
                    result.Top -= h;
                }
                lines.emplace_back();
                line_last = k;
                open = true;
            }
            lines.back().push_back(k);
            x -= w;
        }
        if (open && !lines.back().empty())
            Reorder(lines.back().back(), line_last);
        return lines;
    }
};

} // namespace

gfx::TRect TMyTextDrawer::DrawConcText(const rtl::String& all_lines, int32_t midpoint,
                                       int32_t hit_characters, gfx::TCanvas& aCanvas,
                                       uint32_t anLCID, Wdef::TExtraFontList* AConcExtraFontList,
                                       gfx::TRect R, bool Ahighlighted, bool APaddingSW,
                                       Wdef::TQXoutput Outputting) {
    if (all_lines.empty())
        return R;
    // The line painter switches to transparent text; the caller's setting comes back.
    const rtl::TKeepValue<bool> keep_transparency(Transparent_Background);
    BaseDirection = BiDiOf(anLCID);
    Alignamento = Wdef::centre_aligned;
    concExtraFontList = AConcExtraFontList;
    gfx::TRect result = R;
    text_fits_within_Rect = true;
    if (!fjust_measuring)
        SetupHighlightOutputColours(aCanvas, Ahighlighted, Outputting, R);

    const int32_t h = ComputedTextHeight(aCanvas);
    edge_margin = aCanvas.TextWidth(u" ");

    TWordChunkList list(main_colours_and_typefaces, true, searchword_padding_character);
    const int32_t c = list.LoadFrom(all_lines, midpoint, hit_characters, GetAdditionalFontList(),
                                    aCanvas, anLCID, BaseDirection, APaddingSW);

    gfx::TPoint centre = ComputedRectDeadCentre(R, h);
    centre.X += static_cast<int32_t>(ComputedTextDisplacement(aCanvas, HorizontalConcDisplacement));

    if (c >= 0) {
        // The line painter sets the text alignment for the base direction.
        TConcLayout layout{list,
                           R,
                           centre,
                           h,
                           h + interline_spacing,
                           edge_margin,
                           fjust_measuring,
                           text_fits_within_Rect,
                           result};
        const bool rtl_base = IsRightToLeft(BaseDirection);
        // Lines after the hit's line keep the selection the output allows (none on paper).
        const bool later_selected = Selecionado;

        const TLines forward = layout.Forward(c);
        if (!fjust_measuring) {
            for (size_t r = 0; r < forward.size(); ++r) {
                const std::vector<int32_t>& line = forward[r];
                if (r == 0) {
                    gfx::TPoint pt = centre;
                    PaintAColouredConcLine(Ahighlighted, false, aCanvas, R, pt, list, line);
                    Selecionado = later_selected;
                    continue;
                }
                const bool last = r + 1 == forward.size();
                const Wdef::TQXAlignment a =
                    !last ? Wdef::centre_aligned
                          : (rtl_base ? Wdef::right_aligned : Wdef::default_aligned);
                gfx::TPoint pt{GetPlaceXForLineWidth(R, list.LineWidth(line), a),
                               centre.Y + static_cast<int32_t>(r) * h};
                ConcPaintOneLineByWordNumbers(line, pt, R, list, aCanvas,
                                              GetMyTextFlags(BaseDirection));
            }
        }

        const TLines backward = layout.Backward(c);
        if (!fjust_measuring) {
            for (size_t r = 0; r < backward.size(); ++r) {
                const std::vector<int32_t>& line = backward[r];
                const int32_t width = list.LineWidth(line);
                if (r == 0) {
                    gfx::TPoint pt = centre;
                    pt.X = rtl_base ? std::min(R.Right - edge_margin, centre.X + width)
                                    : centre.X - width;
                    PaintAColouredConcLine(Ahighlighted, true, aCanvas, R, pt, list, line);
                    Selecionado = later_selected;
                    continue;
                }
                const bool last = r + 1 == backward.size();
                const Wdef::TQXAlignment a =
                    !last ? Wdef::centre_aligned
                          : (rtl_base ? Wdef::default_aligned : Wdef::right_aligned);
                const std::vector<int32_t> reversed(line.rbegin(), line.rend());
                gfx::TPoint pt{GetPlaceXForLineWidth(R, width, a),
                               centre.Y - static_cast<int32_t>(r) * h};
                ConcPaintOneLineByWordNumbers(reversed, pt, R, list, aCanvas,
                                              GetMyTextFlags(BaseDirection));
            }
        }
    }
    aCanvas.SetTextAlign(gfx::TA_LEFT);
    return result;
}

TNextWordFitPlusLastWordnumber
TMyTextDrawer::ConcPaintOneLineByWordNumbers(std::span<const int32_t> wordnums, gfx::TPoint& pt,
                                             const gfx::TRect& R, TWordChunkList& list,
                                             gfx::TCanvas& Canvas, uint32_t flags) {
    BaseDirection = list.BaseDirection;
    SetAlignFor(Canvas, BaseDirection);
    TNextWordFitPlusLastWordnumber res;
    res.nextword_fit = nw_fits_OK;
    for (const int32_t k : wordnums) {
        if (k < 0 || k >= list.Count())
            continue;
        const TWordChunk& chunk = list.Chunk(k);
        SetColoursAndTypeForWord(chunk, Canvas);
        Canvas.ExtTextOut(pt.X, pt.Y, flags, &R, chunk.w);
        if (Transparent_Background)
            Canvas.SetBkMode(gfx::TRANSPARENT);
        ShiftUpLinePixels(pt.X, chunk, BaseDirection);
        res.last_wordnumber_painted = k;
        res.nextword_fit = NextWordFitsOK(pt.X, k + 1, list, R);
        if (res.nextword_fit != nw_fits_OK)
            break;
    }
    return res;
}

void TMyTextDrawer::PaintAColouredConcLine(bool highlighted, bool left_side, gfx::TCanvas& Canvas,
                                           const gfx::TRect& R, gfx::TPoint& pt,
                                           TWordChunkList& list,
                                           std::span<const int32_t> wordnums) {
    Selecionado = highlighted;
    Transparent_Background = true;
    const uint32_t flags = GetMyTextFlags(list.BaseDirection);
    if (left_side) {
        const std::vector<int32_t> reversed(wordnums.rbegin(), wordnums.rend());
        ConcPaintOneLineByWordNumbers(reversed, pt, R, list, Canvas, flags);
    } else {
        ConcPaintOneLineByWordNumbers(wordnums, pt, R, list, Canvas, flags);
    }
}

TNextWordFitting TMyTextDrawer::NextWordFitsOK(int32_t x, int32_t k, const TWordChunkList& list,
                                               const gfx::TRect& R) const {
    if (k < 0 || k >= list.Count())
        return nw_done_all;
    const int32_t w = list.Chunk(k).pixel_width;
    const bool wont =
        IsRightToLeft(BaseDirection) ? x - w < R.Left + edge_margin : R.Right - edge_margin < x + w;
    return wont ? nw_wont_fit : nw_fits_OK;
}

} // namespace RTL_and_LTR_Painting
