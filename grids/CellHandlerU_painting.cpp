// Cell painting of the list grid: background, column-0 marks, heading extras, the three text
// passes, concordance lines, dispersion plots and timelines.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/JulianDateRoutines.h"
#include "foundation/my_kpSmall.h"
#include "grids/CellHandlerU.h"
#include "messages/maths_routines.h"
#include "rtl/format.h"
#include "rtl/keep_value.h"
#include "rtl/numbers.h"
#include "textproc/colour_utils.h"

namespace CellHandlerU {

namespace {

using my_types_mini::tct_background;
using my_types_mini::tct_selected_background;
using my_types_mini::tct_selected_text;
using my_types_mini::tct_text;

constexpr gfx::TColor kWhite = 0xFFFFFF;
constexpr gfx::TColor kCornerGrey = 0x808080;

int32_t RoundToInt(double v) {
    return static_cast<int32_t>(rtl::Round(v));
}

// Switches repainting of the grid window off for one cell and on again on every way out;
// while the grid has an update begun the update keeps it off, so nothing is sent.
class TCellRedrawScope {
public:
    // The redraw message is sent only when no update is pending. active_ records this, so the
    // destructor sends the re-enabling message only if the constructor sent the disabling one.
    // Copying is deleted so that only one object sends it.
    explicit TCellRedrawScope(TQX_Base_Grid& grid) : grid_(grid) {
        active_ = grid_.UpdateCount() == 0;
        if (active_)
            grid_.Perform(ui::WM_SETREDRAW, 0, 0);
    }
    TCellRedrawScope(const TCellRedrawScope&) = delete;
    TCellRedrawScope& operator=(const TCellRedrawScope&) = delete;
    ~TCellRedrawScope() {
        if (active_)
            grid_.Perform(ui::WM_SETREDRAW, 1, 0);
    }

private:
    TQX_Base_Grid& grid_;
    bool active_ = false;
};

bool HasCustomColours(const Wdef::TGrid_head32& h) {
    return h.has_custom_colours || h.has_layout_changed_background;
}

void VerticalLine(gfx::TCanvas& cv, int32_t x, int32_t y1, int32_t y2) {
    cv.MoveTo(x, y1);
    cv.LineTo(x, y2);
}

// The shown text of a cell with one extra pixel counted per space.
int32_t ShownTextWidth(gfx::TCanvas& cv, const Wdef::TGrid_data_rec& d) {
    // Example: a text 20 pixels wide with one space counts as 21.
    const rtl::String s = Wdef::ThreeAffixesOfPalavra(Wdef::CopiedWordDetails(d));
    return cv.TextWidth(s) + static_cast<int32_t>(std::count(s.begin(), s.end(), u' '));
}

// The hits and words of period i; none past the end of the timeline's counts.
Wdef::THitAndWordCountRec PeriodCounts(const Wdef::TTimeLineDataRecApr2020& t, int32_t i) {
    // A negative i converts to a huge size_t, so it also yields the empty record.
    return static_cast<size_t>(i) < t.hitsandWCounts.size()
               ? t.hitsandWCounts[static_cast<size_t>(i)]
               : Wdef::THitAndWordCountRec{};
}

} // namespace

// Threshold 1 gives the below-threshold colour, 2 gives the greyed colour, and any other value
// keeps the given colour.
gfx::TColor TQXGridCellHandler::DefaultOrBelowThresholdColour(gfx::TColor colour,
                                                              uint8_t threshold) const {
    switch (threshold) {
    case 1:
        return CellPainter->below_threshold_colour;
    case 2:
        return CellPainter->show_greyed_Colour;
    default:
        return colour;
    }
}

void TQXGridCellHandler::PrepareOutputAndDraw(gfx::TCanvas& Canvas, const gfx::TRect& R,
                                              int32_t ACurrentCol, int32_t ARow, bool Selecionado) {
    if (!fCurrentGrid || !fCurrentGrid->fCurrentQXList)
        return;
    TQX_Base_Grid& g = *fCurrentGrid;
    // The scope lasts until the function returns, so the clipboard return and the early returns
    // below also turn repainting back on.
    TCellRedrawScope redraw(g);
    const Wdef::TQXoutput output = g.fOutputMode;
    const bool clipboard = Selecionado && output == Wdef::pra_clipboard;

    const int32_t dataRow = GetRowNumber(ARow);
    fthis_cell_data = dataRow < 0 ? GetColumnTotalDataForGrid(ACurrentCol, dataRow)
                                  : GetADrawgridDataRec(ACurrentCol, dataRow);
    // The heading background of a fixed cell is set before branching, so it is in place for every
    // output mode.
    const bool fixed = ARow == 0 || ACurrentCol == 0;
    if (fixed)
        fthis_cell_data.GridHeading.user_specified_background = Colour1(Wdef::wh_gradient_start);
    // A cell copied to the clipboard goes into the metafile and the clipboard text instead.
    if (clipboard) {
        ClipboardCell(ACurrentCol, ARow);
        return;
    }

    // Image export paints into the off-screen bitmap when one has been set up by SetupScreenImage;
    // otherwise it uses the given canvas.
    gfx::TCanvas& cv = output == Wdef::pra_image && ScreenImage ? ScreenImage->Canvas() : Canvas;
    SetCanvasFromCanvasSettings(cv, GetCanvasSettingsForCell(ACurrentCol, ARow));
    CellPainter->MonoChrome = (output == Wdef::pra_printer || output == Wdef::pra_print_preview) &&
                              fPrintOrganiser && fPrintOrganiser->fp_ini_preferences.monochrome;

    const auto& normal = fWordHandling4ColourDetails[Wdef::wh_normal_text];
    // The branches are checked in order. In monochrome the brush is set to white but nothing is
    // filled. A selected cell is filled with the selected background only on the screen. Fixed
    // cells get white plus the gradient. Data cells get their custom or normal background.
    // Example: a selected heading cell on the screen gets the selected colour and no gradient.
    if (CellPainter->MonoChrome) {
        cv.Brush.Color = kWhite;
    } else if (Selecionado && output == Wdef::pra_screen) {
        cv.Brush.Color = normal.colourset.colours[tct_selected_background];
        cv.Brush.Style = gfx::bsSolid;
        cv.FillRect(R);
    } else if (fixed) {
        cv.Brush.Color = kWhite;
        cv.Brush.Style = gfx::bsSolid;
        cv.FillRect(R);
        gfx::MyDrawGradient(cv, Colour1(Wdef::wh_gradient_start), Colour1(Wdef::wh_gradient_end),
                            false, R, 128);
    } else {
        CellPainter->main_colours_and_typefaces = normal;
        const Wdef::TGrid_head32& h = fthis_cell_data.GridHeading;
        // A custom background is used only when a custom or layout-changed flag is set and
        // IsOKColour accepts the colour.
        cv.Brush.Color = HasCustomColours(h) && Wdef::IsOKColour(h.user_specified_background, true)
                             ? h.user_specified_background
                             : normal.colourset.colours[tct_background];
        cv.Brush.Style = gfx::bsSolid;
        cv.FillRect(R);
    }

    // Marks in column 0 appear only for unselected data rows on the screen, and never for the
    // overall-data row.
    if (dataRow > 0 && ACurrentCol == 0 && output == Wdef::pra_screen && !Selecionado &&
        !fthis_cell_data.IsOverallData)
        DrawColumn0Marks(cv, R, fthis_cell_data);

    FormatIt(fthis_cell_data, ACurrentCol, dataRow, true);

    // A cell whose heading is hidden keeps its background but gets no text and no extras.
    if (!fthis_cell_data.GridHeading.heading_visible)
        return;
    // In image export, a cell at threshold level 1 is left as background only.
    if (!(fthis_cell_data.BelowSortThreshold == 1 && output == Wdef::pra_image))
        DrawACellFul(cv, R, Selecionado, fthis_cell_data, ACurrentCol, dataRow);

    // Only non-fixed columns on the screen or in an image get extras: the heading row gets the
    // timeline labels and sort triangle, and other rows may get the approximate-value corner.
    if ((output == Wdef::pra_screen || output == Wdef::pra_image) && ACurrentCol >= g.FixedCols()) {
        if (dataRow == 0)
            DrawHeadingExtras(cv, R, ACurrentCol);
        else if (fthis_cell_data.GridHeading.ShowAsApproximate)
            DrawApproximateMark(cv, R);
    }
}

void TQXGridCellHandler::DrawColumn0Marks(gfx::TCanvas& Canvas, const gfx::TRect& R,
                                          const Wdef::TGrid_data_rec& d) {
    if (!d.matched && !d.hasjoined && d.marcacao == Wdef::marcado_clear && d.bookmark <= 0)
        return;
    const rtl::TKeepValue<gfx::TBrush> keepBrush(Canvas.Brush);
    const rtl::TKeepValue<gfx::TPen> keepPen(Canvas.Pen);
    const int32_t w = Canvas.TextWidth(u"i");
    const int32_t top = R.Top + 1;
    const int32_t bottom = R.Bottom - 1;
    auto bar = [&](gfx::TColor colour, int32_t x1, int32_t x2) {
        Canvas.Brush.Color = colour;
        Canvas.Brush.Style = gfx::bsSolid;
        Canvas.Pen.Color = colour;
        Canvas.Rectangle(x1, top, x2, bottom);
    };
    if (d.bookmark > 0) {
        // The bookmark number is written at most 7 points high; the font's size and colour are put
        // back afterwards.
        const int32_t size = Canvas.Font.Size();
        const gfx::TColor colour = Canvas.Font.Color;
        Canvas.Font.SetSize(std::min(size, 7));
        Canvas.Font.Color = Colour1(Wdef::wh_sort_triangle);
        Canvas.TextOut(R.Left + w, R.Top + 2, rtl::IntToStr(d.bookmark));
        Canvas.Font.SetSize(size);
        Canvas.Font.Color = colour;
    }
    if (d.matched)
        bar(RulerColour(Wdef::rpc_matched), R.Left, R.Left + w);
    if (d.hasjoined)
        bar(RulerColour(Wdef::rpc_joined), R.Left + w, R.Left + 2 * w);
    if (d.marcacao == Wdef::marcado_boss)
        bar(RulerColour(Wdef::rpc_marked_head), R.Left + 2 * w, R.Left + 4 * w);
    else if (d.marcacao == Wdef::marcado_subordinate)
        bar(RulerColour(Wdef::rpc_marked_member), R.Left + 2 * w, R.Left + 4 * w);
}

void TQXGridCellHandler::DrawHeadingExtras(gfx::TCanvas& Canvas, const gfx::TRect& R,
                                           int32_t ACol) {
    TQX_Base_Grid& g = *fCurrentGrid;
    TQXSister& list = *g.fCurrentQXList;
    const Wdef::TQuorvexList t = g.fCurrentListType;
    const bool timelineType = t == Wdef::lt_KWDB_timeline_list || t == Wdef::lt_KW_plot_list ||
                              t == Wdef::lt_concordance_plot_list ||
                              t == Wdef::lt_conc_timeline_list;
    // Only the plot or timeline column of those list types gets period labels. This line
    // overwrites fthis_cell_data with the top row's record, and the sort-triangle code below then
    // reads TrueColumn from it.
    if (timelineType && ACol == list.GetPlotOrTimelineColumnNumber()) {
        list.GetTopRowDataRec(ACol, fthis_cell_data);
        const Wdef::TGrid_data_rec& d = fthis_cell_data;
        const int32_t n = static_cast<int32_t>(d.timeline_data.periods);
        const double P = gfx::PeriodPxWidth(R, n);
        const bool twoLines = g.fPreferredLinesPerRow >= 2;
        const gfx::TColor markColour = Colour1(Wdef::wh_sort_triangle);
        for (int32_t i = 0; i < n; ++i) {
            const gfx::TColor fontColour = Canvas.Font.Color;
            // A period counts as chosen only when the segment is sorted and its index is in the
            // sort list. With two or more lines per row its date is written in the mark colour;
            // otherwise a circle marks it.
            const bool chosen =
                d.segment_sorted && std::find(d.PlotOrTimeline_division_sorts.begin(),
                                              d.PlotOrTimeline_division_sorts.end(),
                                              i) != d.PlotOrTimeline_division_sorts.end();
            if (chosen && twoLines)
                Canvas.Font.Color = markColour;
            else if (chosen)
                gfx::ComputeCircleAndDrawit(Canvas, markColour, i + 1, R, n);
            if (twoLines) {
                const gfx::TPeriodRec pr = gfx::PeriodRec(i, P);
                gfx::TSize size;
                PaintDateAtRectTop(Canvas, d, R, size, i, pr.width - 2, pr.right_offset,
                                   R.Bottom - R.Top / 2);
            }
            // The font colour is restored for each period, so one chosen period does not colour
            // the dates after it.
            Canvas.Font.Color = fontColour;
        }
    }
    // No triangle is drawn in frequency order or while the column's sort state is quem_sabe; the
    // last argument is true when the state is falso.
    if (g.fKindOfDisplay != Wdef::grid_freq_order) {
        const Wdef::TtriBool state = list.GetColumnSortStateAscending(fthis_cell_data.TrueColumn);
        if (state != Wdef::quem_sabe)
            gfx::ComputeTriangleAndDrawit(Canvas, Colour1(Wdef::wh_sort_triangle), R,
                                          state == Wdef::falso);
    }
}

void TQXGridCellHandler::DrawApproximateMark(gfx::TCanvas& Canvas, const gfx::TRect& R) {
    // Example: an "a" 7 pixels wide gives h=3, so the corner triangle is (L,T), (L+3,T), (L,T+3).
    const int32_t h = Canvas.TextWidth(u"a") / 2;
    const rtl::TKeepValue<gfx::TBrush> keepBrush(Canvas.Brush);
    const rtl::TKeepValue<gfx::TPen> keepPen(Canvas.Pen);
    Canvas.Pen.Width = 1;
    Canvas.Pen.Style = gfx::psSolid;
    Canvas.Pen.Color = kCornerGrey;
    Canvas.Brush.Color = kCornerGrey;
    Canvas.Brush.Style = gfx::bsSolid;
    Canvas.Polygon({{R.Left, R.Top}, {R.Left + h, R.Top}, {R.Left, R.Top + h}});
}

void TQXGridCellHandler::SetCellColours(gfx::TCanvas& Canvas, Wdef::TGrid_data_rec& d, int32_t ACol,
                                        int32_t ADataRow, bool fixed, bool deleted) {
    RTL_and_LTR_Painting::TMyTextDrawer& p = *CellPainter;
    // In monochrome the other colour choices are skipped entirely.
    if (p.MonoChrome) {
        p.SetColoursToMonochrome();
        return;
    }
    p.CurrentSortThreshold = 0;
    p.main_colours_and_typefaces = fWordHandling4ColourDetails[Wdef::wh_normal_text];
    // Fixed cells take the wh_deleted colour set even when the entry is not deleted.
    if (fixed)
        p.main_colours_and_typefaces = fWordHandling4ColourDetails[Wdef::wh_deleted];
    p.DeletedEntry = deleted;
    // In filename lists, column 1 of a data row shows an unknown file in the tags colours and
    // treats a moved file as deleted.
    if (fCurrentGrid->fCurrentListType == Wdef::lt_filename_list && ACol == 1 && ADataRow > 0) {
        if (d.FileStatus == file_utils::fs_unknown)
            p.main_colours_and_typefaces = fWordHandling4ColourDetails[Wdef::wh_tags];
        else if (d.FileStatus == file_utils::fs_moved)
            deleted = true;
    }
    if (deleted && !d.IsOverallData) {
        d.GridHeading.typefaces = my_types_mini::Ttypeface_Set{my_types_mini::tf_strikeout};
        p.main_colours_and_typefaces = fWordHandling4ColourDetails[Wdef::wh_deleted];
        p.DeletedEntry = true;
        // A concordance cell never reaches SetPassFont, because DrawACellFul hands it to
        // DrawConcordanceLine first. Its font colour and style are therefore set here.
        if (d.GridHeading.alignment == Wdef::conc_aligned) {
            Canvas.Font.Color = p.main_colours_and_typefaces.colourset.colours[tct_text];
            Canvas.Font.Style = RTL_and_LTR_Painting::TypeFaceToFontStyles(
                p.main_colours_and_typefaces.default_typeface);
        }
    } else {
        // When not deleted, the special colour flag follows SpecialColourOrFontWanted, and its
        // colour comes from the most-frequent-collocate set.
        d.GridHeading.show_special_text_colour = d.SpecialColourOrFontWanted;
        if (d.SpecialColourOrFontWanted)
            d.GridHeading.special_text_colour =
                fWordHandling4ColourDetails[Wdef::wh_mostfreqcolloc].colourset.colours[tct_text];
    }
}

void TQXGridCellHandler::SetPassFont(gfx::TCanvas& Canvas, const Wdef::TGrid_data_rec& d,
                                     int32_t pass, bool Selected) {
    RTL_and_LTR_Painting::TMyTextDrawer& p = *CellPainter;
    auto& colours = p.main_colours_and_typefaces.colourset.colours;
    Canvas.Font.Style = RTL_and_LTR_Painting::TypeFaceToFontStyles(d.GridHeading.typefaces);
    if (Selected) {
        // A selected cell is written in the selected-text colour on its selected background.
        Canvas.Font.Color = colours[tct_selected_text];
        return;
    }
    // Pass 1 is the main word; passes 0 and 2, the prefix and suffix, use the tags text colour.
    // Pass 1 writes the special colour into the painter's colour set, which SetCellColours reloads
    // for each cell.
    if (pass == 1) {
        if (d.GridHeading.show_special_text_colour)
            colours[tct_text] = d.GridHeading.special_text_colour;
        Canvas.Font.Color = colours[tct_text];
    } else {
        Canvas.Font.Color = fWordHandling4ColourDetails[Wdef::wh_tags].colourset.colours[tct_text];
    }
}

void TQXGridCellHandler::DrawACellFul(gfx::TCanvas& Canvas, const gfx::TRect& R, bool Selected,
                                      const Wdef::TGrid_data_rec& dIn, int32_t ACol,
                                      int32_t ADataRow) {
    // A copy is taken so that SetCellColours and a concordance reread change only this drawing,
    // not the caller's record.
    Wdef::TGrid_data_rec d = dIn;
    const rtl::String cellText = Wdef::RelevantAffixesOfStringData(d);
    // A cell with no text draws nothing, plots included.
    if (cellText.empty())
        return;
    if (d.data_type == Wdef::ddt_plot || d.data_type == Wdef::ddt_dateplot) {
        DrawGraphicCell(Canvas, R, d);
        return;
    }
    RTL_and_LTR_Painting::TMyTextDrawer& p = *CellPainter;
    SetCellColours(Canvas, d, ACol, ADataRow, ADataRow == 0 || ACol == 0,
                   d.deleted || d.joined_elsewhere);

    gfx::TPoint pt{R.Left, R.Top};
    const Wdef::TQXAlignment alignment = d.GridHeading.alignment;
    // Text alignments get a one-space edge margin and an X placed from ShownTextWidth. Plotting
    // alignment draws nothing here, and concordance lines have their own drawing. spare2 keeps X
    // at R.Left.
    switch (alignment) {
    case Wdef::centre_aligned:
    case Wdef::default_aligned:
    case Wdef::right_aligned:
    case Wdef::vestige_decimal_aligned:
    case Wdef::spare_aligned:
        p.edge_margin = Canvas.TextWidth(u" ");
        pt.X = p.GetPlaceXForLineWidth(R, ShownTextWidth(Canvas, d), alignment);
        break;
    case Wdef::plotting_aligned:
        return;
    case Wdef::conc_aligned:
        DrawConcordanceLine(Canvas, R, Selected, d, ACol, ADataRow);
        return;
    case Wdef::spare2_aligned:
        break;
    }
    const Wdef::TQuorvexList listType = fCurrentGrid->fCurrentListType;
    // Example: a heading "Total hits" in row 0 wraps because it contains a space. So does any
    // non-default alignment without a prefix or suffix outside filename lists.
    const bool wrapped = d.GridHeading.wordwrap ||
                         (ADataRow == 0 && cellText.find(u' ') != rtl::String::npos) ||
                         (alignment != Wdef::default_aligned && !d.Show_prefix && !d.show_suffix &&
                          listType != Wdef::lt_filename_list);
    p.Transparent_Background = true;
    p.CurrentSortThreshold = d.BelowSortThreshold;
    p.Alignamento = alignment;

    // Pass 0 draws the prefix, pass 1 the word and pass 2 the suffix. The prefix and suffix each
    // start again at R.Top.
    for (int32_t pass = 0; pass < 3; ++pass) {
        SetPassFont(Canvas, d, pass, Selected);
        if (pass != 1) {
            pt.Y = R.Top;
            const bool shown = pass == 0 ? d.Show_prefix : d.show_suffix;
            if (shown)
                RTL_and_LTR_Painting::TransparentPutAString(
                    p.BaseDirection, R, Canvas, pt,
                    d.word_details[pass == 0 ? my_types::dgso_prefix : my_types::dgso_suffix],
                    false);
            continue;
        }
        if (!d.show_word)
            continue;
        const rtl::String& word = d.word_details[my_types::dgso_main];
        // Column 0 and unwrapped cells are drawn on one line. Wrapped cells with custom colours
        // get a text colour contrasting with their background.
        if (ACol == 0 || !wrapped) {
            RTL_and_LTR_Painting::TransparentPutAString(p.BaseDirection, R, Canvas, pt, word,
                                                        listType == Wdef::lt_filename_list);
        } else {
            if (HasCustomColours(d.GridHeading))
                p.main_colours_and_typefaces.colourset.colours[tct_text] =
                    colour_utils::GetContrastingTextColour(d.GridHeading.user_specified_background);
            p.DrawAChunkofText(word, Canvas, R, flanguage.lcid, alignment, Selected, false, true,
                               true);
        }
    }
}

void TQXGridCellHandler::DrawConcordanceLine(gfx::TCanvas& Canvas, const gfx::TRect& R,
                                             bool Selected, Wdef::TGrid_data_rec& d, int32_t ACol,
                                             int32_t ADataRow) {
    TQX_Base_Grid& g = *fCurrentGrid;
    RTL_and_LTR_Painting::TMyTextDrawer& p = *CellPainter;
    auto draw = [&] {
        p.DrawConcText(d.concord_full_length_text, d.concordance_midpoint, d.concordance_hit_len,
                       Canvas, flanguage.lcid, g.fCurrentQXList->MainExtraFontList(), R, Selected,
                       fpadding_search_word, g.fOutputMode);
    };
    draw();
    // Rereading is tried only for a cell taller than two default rows whose text fit, when both
    // callbacks are set. Example: a row three default heights tall qualifies.
    if (R.Bottom - R.Top <= 2 * g.DefaultRowHeight() || !p.text_fits_within_Rect ||
        !g.On_SourceFileNeededAndAvailable || !g.On_SourceFileReRead)
        return;
    if (!g.On_SourceFileNeededAndAvailable(&g, ACol, ADataRow))
        return;
    // At most 11 answers, even when the text never grows.
    for (int32_t i = 0; i < 11; ++i) {
        const size_t before = d.concord_full_length_text.size();
        d = g.On_SourceFileReRead(&g, ACol, ADataRow);
        if (d.concord_full_length_text.size() > before)
            break;
    }
    // The first drawing is cleared before the tweaked record is drawn again.
    p.ClearTheRect(Canvas, R);
    DoDataTweak(d.TrueColumn, ACol, ADataRow, g.fKindOfDisplay, d);
    draw();
}

void TQXGridCellHandler::DrawGraphicCell(gfx::TCanvas& Canvas, const gfx::TRect& R,
                                         const Wdef::TGrid_data_rec& d) {
    const int32_t h = R.Bottom - R.Top;
    const int32_t lines = std::max(1, fCurrentGrid->fPreferredLinesPerRow);
    // Example: h=60 with three lines gives L=20 and c=20, so the plot band runs from R.Top+20 to
    // R.Bottom-20. With one line, the band is the whole cell.
    const int32_t L = RoundToInt(static_cast<double>(h) / lines);
    int32_t bandTop = R.Top, bandBottom = R.Bottom;
    if (lines >= 2) {
        const int32_t c = (h - L) / 2;
        bandTop = R.Top + c;
        bandBottom = R.Bottom - c;
    }
    // A plot without positions or words, or a timeline without counts, words or periods, draws
    // nothing, not even its margin line.
    if (d.data_type == Wdef::ddt_plot) {
        if (d.plot_data.positions.empty() || d.plot_data.words_in_file == 0)
            return;
    } else {
        const Wdef::TTimeLineDataRecApr2020& t = d.timeline_data;
        if (t.hitsandWCounts.empty() || t.total_wordcount == 0 || t.periods == 0)
            return;
    }
    Canvas.Pen.Color = RulerColour(Wdef::rpc_margins);
    VerticalLine(Canvas, R.Left, R.Top, R.Bottom + 1);
    if (d.data_type == Wdef::ddt_plot)
        DrawPlot(Canvas, R, d, bandTop, bandBottom);
    else
        DrawTimeline(Canvas, R, d, L);
}

void TQXGridCellHandler::DrawPlot(gfx::TCanvas& Canvas, const gfx::TRect& R,
                                  const Wdef::TGrid_data_rec& d, int32_t bandTop,
                                  int32_t bandBottom) {
    const General_plotu::TGeneralPlotArray& plot = d.plot_data;
    // The word count is taken as a magnitude, so the pixels-per-word factor below stays positive.
    int64_t count = std::abs(int64_t{plot.words_in_file});
    int32_t W = R.Right - R.Left;
    if (fCurrentGrid->Uniform_plot && count < plot.words_in_biggest_file) {
        // The file's share of the width, to the scale of the longest file.
        const int32_t share =
            RoundToInt(static_cast<double>(W) * count / plot.words_in_biggest_file);
        VerticalLine(Canvas, R.Left + share, R.Top, R.Bottom);
        count = plot.words_in_biggest_file;
        W = share;
    } else {
        VerticalLine(Canvas, R.Right - 1, R.Top, R.Bottom);
    }
    const int32_t divisions = fRulerPlotWordCloudFeatures.plot_divisions;
    if (fCurrentGrid->Options().Contains(ui::goVertLine) && divisions > 0) {
        Canvas.Pen.Color = RulerColour(Wdef::rpc_rulermarks);
        for (int32_t v = 1; v < divisions; ++v)
            VerticalLine(Canvas, R.Left + RoundToInt(static_cast<double>(v) * W / divisions), R.Top,
                         R.Bottom);
    }
    // s is pixels per word. Example: W=200 and 1000 words give s=0.2, so position 505 lands at
    // x=101.
    const double s = std::abs(static_cast<double>(W)) / count;
    const auto& pos = plot.positions;
    const size_t n = pos.size();
    auto xOf = [&](size_t j) { return RoundToInt(pos[j].position * s); };
    const uint8_t thr = d.BelowSortThreshold;
    auto mark = [&](int32_t x) {
        Canvas.Pen.Color = DefaultOrBelowThresholdColour(RulerColour(Wdef::rpc_plotmarks), thr);
        VerticalLine(Canvas, R.Left + x, bandTop + 2, bandBottom - 2);
    };
    auto widerMark = [&](int32_t x) {
        const int32_t width = Canvas.Pen.Width;
        Canvas.Pen.Width = width + 1;
        Canvas.Pen.Color =
            DefaultOrBelowThresholdColour(RulerColour(Wdef::rpc_plot_overspill), thr);
        VerticalLine(Canvas, R.Left + x, bandTop + 2, bandBottom - 2);
        Canvas.Pen.Width = width;
    };
    bool havePrevious = false;
    int32_t previousX = 0;
    size_t j = 0;
    while (j < n) {
        const int32_t x = xOf(j);
        // A single position on the previous mark's pixel adds nothing. A run of two or more draws
        // one wider overspill mark at the next position's pixel, which then gets its normal mark
        // as well. Example: x values 10, 10, 10, 14 give a mark at 10, a wider mark at 14 and a
        // mark at 14.
        if (havePrevious && x == previousX) {
            // A run of positions on the pixel of the mark before them.
            size_t k = j + 1;
            while (k < n && xOf(k) == previousX)
                ++k;
            const bool several = k - j > 1;
            // When the run reaches the end, there is no next pixel, so its wider mark stays on the
            // run's own pixel.
            if (k >= n) {
                // The run reaches the last position: its wider mark goes on its own pixel.
                if (several)
                    widerMark(previousX);
                break;
            }
            if (several)
                widerMark(xOf(k));
            j = k; // drawing goes on with the position at the next pixel
            continue;
        }
        mark(x);
        previousX = x;
        havePrevious = true;
        ++j;
    }
}

void TQXGridCellHandler::DrawTimeline(gfx::TCanvas& Canvas, const gfx::TRect& R,
                                      const Wdef::TGrid_data_rec& d, int32_t L) {
    const Wdef::TTimeLineDataRecApr2020& t = d.timeline_data;
    const int32_t periods = static_cast<int32_t>(t.periods);
    const int32_t lines = std::max(1, fCurrentGrid->fPreferredLinesPerRow);
    const uint8_t thr = d.BelowSortThreshold;
    const double P = gfx::PeriodPxWidth(R, periods);

    VerticalLine(Canvas, R.Right - 1, R.Top, R.Bottom + 1);
    const int32_t fontSize = Canvas.Font.Size();
    Canvas.Font.SetSize(FixedFontSize());

    const rtl::TKeepValue<gfx::TPen> keepPen(Canvas.Pen);
    // The baseline at R.Bottom is solid black. Each further line, L pixels higher, is a
    // dash-dot-dot divider.
    for (int32_t v = 0; v < lines; ++v) {
        const int32_t y = R.Bottom - v * L;
        if (v == 0) {
            Canvas.Pen.Color = 0x000000;
            Canvas.Pen.Style = gfx::psSolid;
        } else {
            Canvas.Pen.Color = Colour1(Wdef::wh_timeline_horiz_divider);
            Canvas.Pen.Style = gfx::psDashDotDot;
        }
        Canvas.MoveTo(R.Left, y);
        Canvas.LineTo(R.Right, y);
    }
    Canvas.Pen.Style = gfx::psSolid;

    my_kpSmall::MyYieldProcess();

    // The peak is stored 1-based; subtracting 1 makes it comparable with the 0-based period index.
    const int32_t peak = RoundToInt(t.highest_1_peak.highest_member_1Based - 1.0);
    for (int32_t i = 0; i < periods; ++i) {
        const gfx::TPeriodRec pr = gfx::PeriodRec(i, P);
        gfx::TColor divider = RulerColour(Wdef::rpc_rulermarks);
        // In a month-based timeline, December's divider takes the year-divider colour.
        if (d.TimeLine_Basis == basic_types::tlpb_months &&
            static_cast<size_t>(i) < d.timeline_datearr.size() &&
            d.timeline_datearr[static_cast<size_t>(i)].month == 12)
            divider = Colour1(Wdef::wh_timeline_year_divider);
        if (lines > 2) {
            gfx::TSize size;
            PaintDateAtRectTop(Canvas, d, R, size, i, pr.width - 2, pr.right_offset, L);
        }
        Canvas.Pen.Color = divider;
        VerticalLine(Canvas, R.Left + pr.right_offset, R.Top, R.Bottom + 1);

        const double q =
            maths_routines::ProportionOfTotal(PeriodCounts(t, i).wordcount, t.total_wordcount);
        // The bar height is clamped between 1 pixel and 2L. Example: L=20, a word share q=0.1 and
        // 15 periods give round(2*20*0.1*15/15) = 4 pixels.
        const int32_t bar = std::min(std::max(RoundToInt(2.0 * L * q * periods / 15.0), 1), 2 * L);
        Canvas.Pen.Color =
            DefaultOrBelowThresholdColour(Colour1(Wdef::wh_timeline_quantity_outline), thr);
        Canvas.Brush.Color =
            DefaultOrBelowThresholdColour(Colour1(i == peak ? Wdef::wh_timeline_quantity_peak_fill
                                                            : Wdef::wh_timeline_quantity_fill),
                                          thr);
        Canvas.Brush.Style = gfx::bsSolid;
        Canvas.Rectangle(R.Left + pr.left_offset, R.Bottom - bar, R.Left + pr.right_offset,
                         R.Bottom);
        Canvas.Brush.Style = gfx::bsClear;
    }

    // The hits and the scores as curves with a blob on each period.
    const int32_t small = gfx::DimensionScaledForDPI(5);
    const int32_t big = gfx::DimensionScaledForDPI(10);
    // Series 0 is the period's share of all hits. Series 1 is its score against the highest score,
    // with -1.0 passed for a period that has no score.
    auto proportion = [&](int32_t series, int32_t i) {
        if (series == 0)
            return maths_routines::ProportionOfTotal(PeriodCounts(t, i).hits, t.total_hits);
        const double score = static_cast<size_t>(i) < d.timeline_data_scores.size()
                                 ? d.timeline_data_scores[static_cast<size_t>(i)]
                                 : -1.0;
        return maths_routines::ProportionOfTotal(score, double{t.highest_1_peak.highest_score});
    };
    auto point = [&](int32_t series, int32_t i) {
        const gfx::TPeriodRec pr = gfx::PeriodRec(i, P);
        // The point sits at the middle of the period, 2L times the proportion above the bottom
        // edge.
        return gfx::TPoint{R.Left + pr.right_offset - RoundToInt(P / 2),
                           R.Bottom - RoundToInt(L * proportion(series, i) * 2)};
    };
    for (int32_t i = 0; i < periods; ++i) {
        const bool isPeak = i == peak;
        // The peak and timelines with fewer than three periods get the big blob.
        const int32_t dia = isPeak || periods < 3 ? big : small;
        for (int32_t series = 0; series < 2; ++series) {
            const gfx::TColor blob = DefaultOrBelowThresholdColour(
                series == 0 ? Colour1(isPeak ? Wdef::wh_timeline_hits_peak_blob
                                             : Wdef::wh_timeline_hits_blob)
                            : Colour1(Wdef::wh_timeline_per1000_lineandblob),
                thr);
            const gfx::TColor line = DefaultOrBelowThresholdColour(
                Colour1(series == 0 ? Wdef::wh_timeline_hits_line
                                    : Wdef::wh_timeline_per1000_lineandblob),
                thr);
            const gfx::TPoint c = point(series, i);
            Canvas.Pen.Color = blob;
            Canvas.Brush.Color = blob;
            Canvas.Brush.Style = gfx::bsSolid;
            Canvas.Ellipse(c.X - dia / 2, c.Y - dia / 2, c.X - dia / 2 + dia, c.Y - dia / 2 + dia);
            Canvas.Brush.Style = gfx::bsClear;
            // Each point is joined to the next period's point; the last period has no line after
            // it.
            if (i + 1 < periods) {
                const gfx::TPoint next = point(series, i + 1);
                Canvas.Pen.Color = line;
                Canvas.MoveTo(c.X, c.Y);
                Canvas.LineTo(next.X, next.Y);
            }
        }
    }
    Canvas.Font.SetSize(fontSize);
}

void TQXGridCellHandler::PaintDateAtRectTop(gfx::TCanvas& Canvas, const Wdef::TGrid_data_rec& d,
                                            const gfx::TRect& R, gfx::TSize& Size, int32_t period,
                                            int32_t avail, int32_t right, int32_t depth) {
    const basic_types::TTimeLineDisplayBasis basis = d.TimeLine_Basis;
    rtl::String text =
        JulianDateRoutines::JulianDateStrFromTimelineData(period, d.timeline_datearr, basis, false);
    Size = Canvas.TextExtent(text);
    int32_t y = R.Top;
    // The short date form is used only when the full one does not fit. Below the width of "MMM",
    // months keep their first character, years keep the short form, and other bases become the
    // 1-based period number. Below the width of "MMMMM", bases past months get the 0-based period
    // appended.
    if (Size.cx >= avail) {
        text = JulianDateRoutines::JulianDateStrFromTimelineData(period, d.timeline_datearr, basis,
                                                                 true);
        if (avail < Canvas.TextWidth(u"MMM")) {
            if (basis == basic_types::tlpb_months)
                text = text.substr(0, 1);
            else if (basis != basic_types::tlpb_years)
                text = rtl::IntToStr(period + 1);
        } else if (avail < Canvas.TextWidth(u"MMMMM") && basis > basic_types::tlpb_months) {
            text = rtl::Format(u"%s %d", {text, period});
        }
        // Leading characters are dropped while the text is at least avail+5 pixels wide, always
        // keeping one character.
        while (text.size() > 1 && Canvas.TextWidth(text) >= avail + 5)
            text.erase(0, 1);
        Size = Canvas.TextExtent(text);
    }
    // Even periods are moved down so that neighbouring labels are staggered. Example: cy=12 and
    // depth 20 give min(Top+8, Top+6) = Top+6.
    if (period % 2 == 0)
        y = std::min(depth + R.Top - Size.cy, R.Top + Size.cy / 2);
    Canvas.Brush.Style = gfx::bsClear;
    // The label is right-aligned against the period's right offset.
    Canvas.TextOut(R.Left + right - Size.cx, y, text);
}

} // namespace CellHandlerU
