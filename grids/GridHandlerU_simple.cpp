/*
 * Provides a light grid whose cells come from host callbacks: On_GetVirtualRows sets the row
 * count, with row 0 as the headings, and On_GetData supplies each data cell's text, colour and
 * alignment. Column widths are stored as percentages of the client width and reapplied on each
 * resize. After a user drags a column, the percentages are rebuilt from the new widths. A heading
 * click flips that column's sort state and hands the sort to the host through On_SortTheData;
 * DrawTheCell then shows the triangle. Texts compare as numbers when both read as numbers once
 * commas and percent signs are removed, and as strings otherwise.
 */
#include "grids/GridHandlerU_simple.h"

#include <cmath>
#include <numeric>

#include "foundation/Useful_Classes_base_compares.h"
#include "gfx/canvas_helpers.h"
#include "grids/GridHandlerU.h"
#include "rtl/numbers.h"
#include "textproc/TMS_utils.h"
#include "textproc/my_string_functions_case.h"
#include "textproc/my_string_functions_cleaning.h"
#include "textproc/my_string_functions_numbers.h"
#include "ui/component_registry.h"

namespace GridHandlerU {

namespace {

using basic_types::at_float;
using basic_types::at_integer;
using My_TMSStyleBase::Global_TMSStyle;

constexpr int32_t kGradientSteps = 128;

// Under the default rounding mode, nearbyint sends ties to the even neighbour, so 2.5 becomes 2
// and 3.5 becomes 4.
int32_t RoundHalfEven(double v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

bool IsNumberKind(TAlternativeTypes t) {
    return t == at_integer || t == at_float;
}

// The numeric comparison both comparison routines share: false when either text is not a
// number, or does not read as one once stripped (then the caller compares the strings).
bool ComparedAsNumbers(const rtl::String& one, const rtl::String& two, rtl::String& strippedOne,
                       rtl::String& strippedTwo, int32_t& result) {
    // Both texts must classify as numbers before stripping. Otherwise the caller falls back to a
    // string comparison, and the stripped outputs are left unassigned.
    if (!IsNumberKind(my_string_functions::IsANumber(one)) ||
        !IsNumberKind(my_string_functions::IsANumber(two)))
        return false;
    // Removing "," and "%" turns "1,200%" into "1200". This is what lets formatted counts and
    // percentages compare by value.
    strippedOne = my_string_functions::StrippedOfChars(one, u",%");
    strippedTwo = my_string_functions::StrippedOfChars(two, u",%");
    int32_t i1 = 0, i2 = 0;
    // The integer path is tried first. If either parse fails, for example on a value beyond
    // int32_t, the float path below compares the same stripped texts.
    if (my_string_functions::IsANumber(strippedOne) == at_integer &&
        my_string_functions::IsANumber(strippedTwo) == at_integer &&
        rtl::TryStrToInt(strippedOne, i1) && rtl::TryStrToInt(strippedTwo, i2)) {
        result = Useful_Classes_base::CompareLongints(i1, i2);
        return true;
    }
    double d1 = 0, d2 = 0;
    if (!rtl::TryStrToFloat(strippedOne, d1) || !rtl::TryStrToFloat(strippedTwo, d2))
        return false;
    result = Useful_Classes_base::CompareDoubles(d1, d2);
    return true;
}

// Folds Compare2Strings' result to -1, 0 or 1, so string results match the numeric ones.
int32_t Sign(int32_t v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

} // namespace

TQXSimpleVirtualGrid::TQXSimpleVirtualGrid(ui::TComponent* AOwner) : ui::TCustomDrawGrid(AOwner) {
    // No fixed columns and one fixed heading row: data row r on screen is row r - 1 for
    // On_GetData.
    SetFixedCols(0);
    SetFixedRows(1);
    ui::TGridOptions options = Options();
    options.Include(ui::goColSizing);
    SetOptions(options);
    ScrollBars = ui::ssVertical;
    OnDrawCell = [this](rtl::TObject*, int32_t ACol, int32_t ARow, ui::TRect Rect,
                        ui::TGridDrawState State) { DrawTheCell(ACol, ARow, Rect, State); };
    OnMouseUp = [this](rtl::TObject*, ui::TMouseButton Button, ui::TShiftState, int32_t X,
                       int32_t Y) { GridMouseUp(Button, X, Y); };
    OnTopLeftChanged = [this](rtl::TObject*) {
        // The grid never scrolls sideways.
        if (LeftCol() > FixedCols())
            SetLeftCol(FixedCols());
    };
    OnDblClick = [this](rtl::TObject*) {
        if (On_DoubleClickedCell)
            On_DoubleClickedCell(this, Col(), Row());
    };
}

void TQXSimpleVirtualGrid::SetDataSet(int32_t v) {
    fDataSet = v;
    Repaint();
}

// An empty span returns at once and leaves the columns unchanged. Otherwise resize keeps the sort
// states of columns that already exist, while kinds and percentages are overwritten below.
void TQXSimpleVirtualGrid::DefineHeaders(std::span<const TStringIntegerAndKindRec> hinf) {
    const int32_t n = static_cast<int32_t>(hinf.size());
    if (n == 0)
        return;
    SetColCount(n);
    fHeaderHeadings.resize(static_cast<size_t>(n));
    ColumnSortAscends.resize(static_cast<size_t>(n), 0);
    ColumnKinds.resize(static_cast<size_t>(n), basic_types::at_string);
    ColumnPercentages.resize(static_cast<size_t>(n), 0);
    int32_t sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        ColumnKinds[k] = hinf[k].kind;
        fHeaderHeadings[k] = my_string_functions::TitleCasedString(hinf[k].s);
        // The last column gets 100 minus the others' sum. Records of 20, 30 and anything give 20,
        // 30 and 50, so the widths always add up to the whole client width.
        ColumnPercentages[k] = i == n - 1 ? 100 - sum : hinf[k].i;
        sum += hinf[k].i;
    }
    RecalculateWidths();
}

rtl::String TQXSimpleVirtualGrid::GetHeaderHeading(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= fHeaderHeadings.size())
        return u"";
    return fHeaderHeadings[static_cast<size_t>(index)];
}

void TQXSimpleVirtualGrid::RecalculateWidths() {
    const int32_t cw = ClientWidth();
    // Stops at the shorter of ColCount and the percentage list. With a client width of 400, 25%
    // and a grid line of 1, the column gets 100 - 1 = 99.
    for (int32_t c = 0; c < ColCount() && static_cast<size_t>(c) < ColumnPercentages.size(); ++c)
        SetColWidths(c,
                     RoundHalfEven(double(cw) * ColumnPercentages[static_cast<size_t>(c)] / 100.0) -
                         GridLineWidth());
    Invalidate();
}

void TQXSimpleVirtualGrid::Resize() {
    // The base class resizes first, so ClientWidth already holds the new width when the widths are
    // recomputed.
    ui::TCustomDrawGrid::Resize();
    RecalculateWidths();
}

void TQXSimpleVirtualGrid::SetUsefulItemHeight() {
    Canvas().Font = Font;
    // The arithmetic is integer and runs left to right. A text height of 16 gives 16 × 5 / 4 = 20,
    // then 40 at two lines per entry; 15 gives 75 / 4 = 18.
    SetDefaultRowHeight(Canvas().TextHeight(u"gh") * 5 / 4 * fLinesPerEntry);
    Invalidate();
}

void TQXSimpleVirtualGrid::SetRowCountAndLineHeight() {
    SetUsefulItemHeight();
    if (On_GetVirtualRows)
        SetRowCount(On_GetVirtualRows(this) + 1);
}

rtl::String TQXSimpleVirtualGrid::AllText() {
    rtl::String out;
    for (size_t i = 0; i < fHeaderHeadings.size(); ++i) {
        if (i > 0)
            out += u'\t';
        out += fHeaderHeadings[i];
    }
    out += u"\r\n";
    // Without On_GetData, only the heading line is returned.
    if (!On_GetData)
        return out;
    for (int32_t r = 1; r < RowCount(); ++r) {
        for (int32_t c = 0; c < ColCount(); ++c) {
            if (c > 0)
                out += u'\t';
            out += On_GetData(c, ColCount(), r - 1).str;
        }
        out += u"\r\n";
    }
    return out;
}

int32_t TQXSimpleVirtualGrid::ComparisonOneString(int32_t ACol, const rtl::String& one,
                                                  const rtl::String& two) const {
    // Numeric comparison is tried only for columns of kind at_integer or at_float; other columns,
    // and failed numeric reads, compare as strings.
    const bool numeric = ACol >= 0 && static_cast<size_t>(ACol) < ColumnKinds.size() &&
                         IsNumberKind(ColumnKinds[static_cast<size_t>(ACol)]);
    rtl::String a, b;
    int32_t result = 0;
    if (numeric && ComparedAsNumbers(one, two, a, b, result))
        return result;
    return Sign(Useful_Classes_base::Compare2Strings(one, two));
}

bool TQXSimpleVirtualGrid::UnSortedOnColumn(int32_t column) const {
    return column >= 0 && static_cast<size_t>(column) < ColumnSortAscends.size() &&
           ColumnSortAscends[static_cast<size_t>(column)] == 0;
}

void TQXSimpleVirtualGrid::SetComponentStyle(My_TMSStyleBase::TTMSStyle aStyle) {
    if (On_StyleChanged)
        On_StyleChanged(this);
    FixedColor = TMS_utils::GetABaseTMSScrollDarkBackgroundColour(Global_TMSStyle);
    GradientStartColor = TMS_utils::GetABaseTMSGradientBackgroundLightColour(aStyle);
    GradientEndColor = TMS_utils::GetABaseTMSGradientBackgroundDarkColour(aStyle);
    Color = TMS_utils::GetABaseTMSBackgroundColour(aStyle);
    Invalidate();
}

void TQXSimpleVirtualGrid::DoHeaderClick(rtl::TObject*, int32_t ACol, int32_t ARow) {
    if (ARow != 0 || !On_SortTheData || ACol < 0 ||
        static_cast<size_t>(ACol) >= ColumnSortAscends.size())
        return;
    int32_t& state = ColumnSortAscends[static_cast<size_t>(ACol)];
    // A column never sorted starts at 1 and is negated at once. The first click therefore asks for
    // a descending sort (-1), and each later click flips the direction.
    if (state == 0)
        state = 1;
    // Moving the current column here matters because DrawTheCell shows the sort triangle only on
    // Col().
    if (ACol >= FixedCols() && ACol < ColCount())
        SetCol(ACol);
    state = -state;
    On_SortTheData(ACol, state > 0);
    Refresh();
}

void TQXSimpleVirtualGrid::GridMouseUp(ui::TMouseButton Button, int32_t X, int32_t Y) {
    if (Button != ui::mbLeft)
        return;
    // After a column drag, the mouse-up rebuilds the percentages instead of being taken as a
    // heading click.
    if (State() == ui::gsColSizing) { // the grid has just set the column's new width
        ColumnsResized(X, Y);
        return;
    }
    int32_t col = -1, row = -1;
    MouseToCell(X, Y, col, row);
    if (row == 0)
        DoHeaderClick(this, col, row);
}

void TQXSimpleVirtualGrid::ColumnsResized(int32_t X, int32_t Y) {
    if (On_ColSizing)
        On_ColSizing(this, X, Y);
    const int32_t cw = ClientWidth();
    // A zero client width would divide by zero below, so the percentages are then left unchanged.
    if (cw <= 0)
        return;
    const int32_t n = std::min<int32_t>(ColCount(), static_cast<int32_t>(ColumnPercentages.size()));
    int32_t sum = 0;
    for (int32_t c = 0; c < n; ++c) {
        int32_t& p = ColumnPercentages[static_cast<size_t>(c)];
        // The last column takes the remainder as in DefineHeaders. With a width of 400 and a
        // dragged column of 120, the percentages are 30 and 70; RecalculateWidths then snaps the
        // widths back to the percentages.
        if (c == n - 1) {
            p = 100 - sum;
        } else {
            p = RoundHalfEven(ColWidths(c) * 100.0 / cw);
            sum += p;
        }
    }
    RecalculateWidths();
}

void TQXSimpleVirtualGrid::WriteText(const rtl::String& s, gfx::TColor colour,
                                     basic_types::TMyAlignment alignment, ui::TRect r) {
    gfx::TCanvas& canvas = Canvas();
    canvas.Font.Color = colour;
    canvas.Brush.Style = gfx::bsClear;
    // Each side is inset by the width of "." so the text clears the grid lines.
    const int32_t inset = canvas.TextWidth(u".");
    r.Left += inset;
    r.Right -= inset;
    uint32_t flags = gfx::DT_EDITCONTROL | gfx::DT_NOPREFIX;
    if (fLinesPerEntry >= 2)
        flags |= gfx::DT_WORDBREAK;
    // With right-to-left reading, the alignment switch is skipped, so no ellipsis, centring or
    // right flag is added.
    if (BiDiMode != gfx::bdLeftToRight) {
        flags |= gfx::DT_RTLREADING;
    } else {
        switch (alignment) {
        case basic_types::al_left:
            flags |= gfx::DT_END_ELLIPSIS;
            break;
        case basic_types::al_centre:
            flags |= gfx::DT_CENTER;
            break;
        case basic_types::al_right:
            flags |= gfx::DT_RIGHT;
            break;
        case basic_types::al_filename:
            flags |= gfx::DT_PATH_ELLIPSIS;
            break;
        }
    }
    canvas.DrawText(s, r, flags);
}

void TQXSimpleVirtualGrid::DrawTheCell(int32_t ACol, int32_t ARow, ui::TRect Rect,
                                       ui::TGridDrawState State) {
    gfx::TCanvas& canvas = Canvas();
    // Only data cells get a solid fill, using the style's highlight when selected and the grid
    // colour otherwise. The heading row is painted over with the gradient.
    if (ACol >= FixedCols() && ARow > 0) {
        canvas.Brush.Style = gfx::bsSolid;
        canvas.Brush.Color = State.Contains(ui::gdSelected)
                                 ? TMS_utils::GetABaseTMSHighlightBackgroundColour(Global_TMSStyle)
                                 : Color;
        canvas.FillRect(Rect);
    }
    if (ARow == 0) {
        gfx::MyDrawGradient(canvas,
                            TMS_utils::GetABaseTMSGradientBackgroundLightColour(Global_TMSStyle),
                            TMS_utils::GetABaseTMSGradientBackgroundDarkColour(Global_TMSStyle),
                            false, Rect, kGradientSteps);
        // The triangle appears only on the current column when that column has a sort state; a
        // negative state selects the descending drawing.
        if (ACol == Col() && ACol >= 0 && static_cast<size_t>(ACol) < ColumnSortAscends.size() &&
            ColumnSortAscends[static_cast<size_t>(ACol)] != 0)
            gfx::ComputeTriangleAndDrawit(
                canvas, TMS_utils::GetABaseTMSColour_SORT_TRIANGLE(Global_TMSStyle), Rect,
                ColumnSortAscends[static_cast<size_t>(ACol)] < 0);
        WriteText(GetHeaderHeading(ACol), TMS_utils::GetABaseTMSTextColour(Global_TMSStyle),
                  basic_types::al_centre, Rect);
    } else if (On_GetData) {
        const TStringColourAndAlignment d = On_GetData(ACol, ColCount(), ARow - 1);
        // Empty texts are not drawn, so such cells show only the fill.
        if (!d.str.empty())
            WriteText(d.str, static_cast<gfx::TColor>(d.colour), d.alignment, Rect);
    }
}

// Unlike the virtual grid, the fixed colour is left untouched.
void TQXStringGrid::SetComponentStyle(My_TMSStyleBase::TTMSStyle aStyle) {
    if (On_StyleChanged)
        On_StyleChanged(this);
    GradientStartColor = TMS_utils::GetABaseTMSGradientBackgroundLightColour(aStyle);
    GradientEndColor = TMS_utils::GetABaseTMSGradientBackgroundDarkColour(aStyle);
    Color = TMS_utils::GetABaseTMSBackgroundColour(aStyle);
    Invalidate();
}

// Unlike the member ComparisonOneString, this does not check a column kind. The stripped texts are
// written back only when the numeric comparison succeeds.
int32_t SimpleVirtualGridComparisonOneString(rtl::String& one, rtl::String& two) {
    rtl::String a, b;
    int32_t result = 0;
    if (ComparedAsNumbers(one, two, a, b, result)) {
        one = a;
        two = b;
        return result;
    }
    return Sign(Useful_Classes_base::Compare2Strings(one, two));
}

void Register() {
    ui::RegisterComponents(u"Samples",
                           {ui::ComponentClassOf<TQX_Grid>(u"TQX_Grid"),
                            ui::ComponentClassOf<TQXSimpleVirtualGrid>(u"TQXSimpleVirtualGrid"),
                            ui::ComponentClassOf<TQXStringGrid>(u"TQXStringGrid")});
}

} // namespace GridHandlerU
