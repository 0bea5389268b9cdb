/*
 * Connects a drawn grid control (TQX_Base_Grid) to a cell handler (TQXGridCellHandler) that
 * supplies its cell data, fonts, row heights, colours and status-bar text from a TQXSister list.
 * GridSetupLangFontRowcount links grid and handler both ways; after that, most grid methods
 * forward to fCellmanager and return neutral defaults when it is null. Grid events are routed
 * through lambdas to the Grid* methods, which turn clicks, drags and moves into the On_*
 * callbacks. The handler turns display rows into data rows, fetches records from the list, lets
 * On_DataTweak change them, and rescales fonts and row heights whenever the language or font
 * changes.
 */
#include "grids/CellHandlerU.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/GeneralRuntime2Const.h"
#include "listdata/grid_utilities.h"
#include "listdata/headingsU.h"
#include "messages/tool_image_basics.h"
#include "rtl/format.h"
#include "rtl/keep_value.h"
#include "rtl/numbers.h"
#include "textproc/TMS_utils.h"

namespace CellHandlerU {

namespace {

// Takes the characters up to the first NUL, or the whole array when it holds none.
rtl::String FontNameOf(const Wdef::Tfixed_character_format_rec32& f) {
    const auto end = std::find(f.fontname.begin(), f.fontname.end(), u'\0');
    return rtl::String(f.fontname.begin(), end);
}

// Compares the two records by their stored byte forms rather than field by field; both buffers
// start zeroed, so any bytes StoreRecord leaves unwritten compare equal.
bool SameLanguage(const Wdef::Tfixed_lang_details32& a, const Wdef::Tfixed_lang_details32& b) {
    std::array<uint8_t, Wdef::Tfixed_lang_details32::kStoredSize> x{}, y{};
    Wdef::StoreRecord(x.data(), a);
    Wdef::StoreRecord(y.data(), b);
    return x == y;
}

// The grid canvas's settings (the defaults without a grid) with the language's face at size,
// scaled by the monitor font scale for clipboard output.
gfx::TCanvasSettings CanvasSettingsInLanguageFont(TQX_Base_Grid* grid,
                                                  const Wdef::Tfixed_character_format_rec32& font,
                                                  int32_t size, float monitorFontscale) {
    // Starts from default settings when there is no grid; otherwise it copies the grid canvas's
    // current settings and then replaces only the face and size.
    gfx::TCanvasSettings s;
    if (grid)
        s = gfx::GetCanvasSettings(grid->Canvas());
    s.font_name = FontNameOf(font);
    s.font_size = size;
    // Scaling applies only to clipboard output; for example, size 10 with a scale of 1.5 gives 15.
    if (grid && grid->fOutputMode == Wdef::pra_clipboard)
        s.font_size = static_cast<int32_t>(rtl::Round(size * double{monitorFontscale}));
    return s;
}

} // namespace

// Shows the busy cursor for the object's lifetime. The destructor sets crDefault rather than
// whatever cursor was showing before, so nesting two of these ends with the default cursor.
THourglass::THourglass() {
    ui::Screen().SetCursor(ui::crHourGlass);
}

THourglass::~THourglass() {
    ui::Screen().SetCursor(ui::crDefault);
}

// ---------------------------------------------------------------------------------------------
// TQX_Base_Grid

TQX_Base_Grid::TQX_Base_Grid(ui::TComponent* AOwner) : ui::TDrawGrid(AOwner) {
    // OwnerForm stays null when the owner is not a form; RecalculateFonts and Resize_RowHeights
    // then fall back to 96 ppi and skip the loading checks.
    OwnerForm = dynamic_cast<ui::TForm*>(AOwner);
    WMetafile = std::make_unique<gfx::TMetafile>();
    Clipboard_Stringlist = std::make_unique<rtl::TStringList>();
    // With default drawing off, every cell is painted through GridDrawCell and so through the cell
    // handler.
    DefaultDrawing = false;
    DrawingStyle = ui::gdsGradient;
    // Row heights follow screen density: at 96 ppi, MinRowHeight is 24 and MaxRowHeight is 384.
    // Resize_RowHeights later replaces MinRowHeight with a font-based value.
    const int32_t ppi = ui::Screen().PixelsPerInch;
    MinRowHeight = ppi / 4;
    SetDefaultRowHeight(MinRowHeight);
    MaxRowHeight = 4 * ppi;
    // Each lambda captures this and drops the sender argument, so the Grid* methods act only on
    // this grid.
    OnDrawCell = [this](rtl::TObject*, int32_t ACol, int32_t ARow, gfx::TRect Rect,
                        ui::TGridDrawState State) { GridDrawCell(ACol, ARow, Rect, State); };
    OnDblClick = [this](rtl::TObject*) { GridDblClick(); };
    OnMouseDown = [this](rtl::TObject*, ui::TMouseButton Button, ui::TShiftState Shift, int32_t X,
                         int32_t Y) { GridMouseDown(Button, Shift, X, Y); };
    OnMouseUp = [this](rtl::TObject*, ui::TMouseButton Button, ui::TShiftState Shift, int32_t X,
                       int32_t Y) { GridMouseUp(Button, Shift, X, Y); };
    OnMouseMove = [this](rtl::TObject*, ui::TShiftState Shift, int32_t X, int32_t Y) {
        GridMouseMove(Shift, X, Y);
    };
    OnSelectCell = [this](rtl::TObject*, int32_t ACol, int32_t ARow, bool& CanSelect) {
        GridSelectCell(ACol, ARow, CanSelect);
    };
}

TQX_Base_Grid::~TQX_Base_Grid() {
    // Calls Destroying() before the members are released.
    Destroying();
}

// The displacement lives in the handler's painter, so it reads as 0 and writes are lost until a
// handler is attached.
int32_t TQX_Base_Grid::Get_HorizontalConcDisplacement() const {
    return fCellmanager ? fCellmanager->CellPainter->HorizontalConcDisplacement : 0;
}

void TQX_Base_Grid::Set_HorizontalConcDisplacement(int32_t v) {
    if (fCellmanager)
        fCellmanager->CellPainter->HorizontalConcDisplacement = v;
}

bool TQX_Base_Grid::Get_PaddingSearchWord() const {
    return fCellmanager ? fCellmanager->fpadding_search_word : false;
}

void TQX_Base_Grid::Set_PaddingSearchWord(bool v) {
    if (fCellmanager)
        fCellmanager->fpadding_search_word = v;
}

void TQX_Base_Grid::Set_PreferredLinesPerRow(int32_t v) {
    // The preference is stored even without a handler and takes effect on the next
    // Resize_RowHeights, where it multiplies the line height.
    fPreferredLinesPerRow = v;
    if (fCellmanager)
        fCellmanager->Resize_RowHeights();
}

// Calls nest: redraw is switched off only on the first call, and EndUpdate re-enables it after the
// matching last call. begun_update is set on every call but cleared only when the count reaches
// zero.
void TQX_Base_Grid::BeginUpdate() {
    begun_update = true;
    if (fUpdateCount++ == 0)
        Perform(ui::WM_SETREDRAW, 0, 0);
}

void TQX_Base_Grid::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes negative.
    if (fUpdateCount == 0)
        return;
    if (--fUpdateCount > 0)
        return;
    begun_update = false;
    Perform(ui::WM_SETREDRAW, 1, 0);
    // Repaints once to show everything changed while redraw was off.
    Invalidate();
}

void TQX_Base_Grid::SaveCurrentPositions() {
    FCurrent = {Col(), Row()};
    FCurrentTopLeft = {LeftCol(), TopRow()};
}

void TQX_Base_Grid::RestoreCurrentPositions() {
    // Restores nothing when either saved point lies outside the current column and row counts, for
    // example after the list shrank.
    if (!ValidColAndRow(FCurrent.X, FCurrent.Y) ||
        !ValidColAndRow(FCurrentTopLeft.X, FCurrentTopLeft.Y))
        return;
    const bool wasVisible = Visible();
    // Hides the grid while column, row and top row are set one by one, then shows it again only if
    // it was visible before.
    Hide();
    SetCol(FCurrent.X);
    SetRow(FCurrent.Y);
    SetTopRow(FCurrentTopLeft.Y);
    if (wasVisible)
        Show();
}

void TQX_Base_Grid::RestoreCurrentPositions(rtl::TObject* ItemToFind) {
    if (!ItemToFind || !fCurrentQXList)
        return;
    // Matches by pointer identity. The row is the list index shifted past the header and
    // column-total rows; for example, with 1 fixed row, 2 total rows and the item at index 3, row
    // 6 is selected. An item not in the list changes nothing.
    for (int32_t i = 0; i < fCurrentQXList->Count(); ++i) {
        if (fCurrentQXList->Get(i) != ItemToFind)
            continue;
        const bool wasVisible = Visible();
        Hide();
        SetRow(FirstEntryRow() + i);
        if (wasVisible)
            Show();
        return;
    }
}

void TQX_Base_Grid::ShowTotalEntriesandSetRowAndColTo1() {
    if (!Enabled() || !Showing() || FixedRows() == 0)
        return;
    // Sets fShowingTotalEntries to true through a TKeepValue for the span of SelectCell, so that
    // handlers fired by the selection can see it.
    rtl::TKeepValue<bool> showing(fShowingTotalEntries, true);
    SelectCell(FixedCols(), FixedRows());
}

void TQX_Base_Grid::ApplyStyleColour(My_TMSStyleBase::TTMSStyle aStyle) {
    // With a handler, the grid takes the handler's unused-background colour and aStyle is ignored;
    // only without a handler does the colour come from the style.
    Color = fCellmanager ? fCellmanager->fWordHandling1ColourDetails[Wdef::wh_unused_background]
                         : TMS_utils::GetABaseTMSBackgroundColour(aStyle);
    Invalidate();
}

void TQX_Base_Grid::SetComponentStyle(My_TMSStyleBase::TTMSStyle aStyle) {
    // Listeners are told of the style change before the grid's own colour is applied.
    if (On_StyleChanged)
        On_StyleChanged(this);
    ApplyStyleColour(aStyle);
}

void TQX_Base_Grid::SetDrawForGridSearchDisplay(
    const std::vector<Wdef::TSearch_word_format_rec>& search_recs) {
    if (!fCellmanager)
        return;
    RTL_and_LTR_Painting::TMyTextDrawer& painter = *fCellmanager->CellPainter;
    // The search colours are reset from the global style, not from a style passed in, before each
    // record is handed to the painter.
    painter.search_colours_and_style =
        TMS_utils::SearchStandardColoursAndTypeface(My_TMSStyleBase::Global_TMSStyle);
    for (const Wdef::TSearch_word_format_rec& r : search_recs)
        painter.AddASearch(r);
}

void TQX_Base_Grid::ClearSearchDisplay(const Wdef::TSearch_word_format_rec& last_search) {
    if (fCellmanager)
        fCellmanager->CellPainter->ClearOneSearch(last_search);
}

void TQX_Base_Grid::MoveHorizontalConcDisplacement(int32_t n) {
    if (!fCellmanager)
        return;
    int32_t& shift = fCellmanager->CellPainter->HorizontalConcDisplacement;
    // Keeps the shift within -50 to 50; for example, 45 moved by 10 gives 50, and -48 moved by -5
    // gives -50.
    shift = std::clamp(shift + n, -50, 50);
}

void TQX_Base_Grid::DoRow0Click(int32_t ACol) {
    if (On_Row0Click)
        On_Row0Click(this, ACol);
    // A header click always asks for a sort, after the row-0 listener has run.
    DoSort(ACol, true);
}

void TQX_Base_Grid::DoSort(int32_t ACol, bool header_clicked) {
    if (!On_Sort || !fCurrentQXList)
        return;
    THourglass hourglass;
    // The displayed column is mapped to the list's original column; that column is both recorded
    // as the current sort column and passed to On_Sort twice. The hourglass shows until On_Sort
    // returns.
    const int32_t t = fCurrentQXList->Original_Column(ACol);
    fCurrentQXList->true_current_sort_column = t;
    On_Sort(this, t, t, header_clicked);
}

bool TQX_Base_Grid::DoMouseWheelDown(ui::TShiftState Shift, gfx::TPoint MousePos) {
    // Marks wheel scrolling so that GridSelectCell skips status-bar updates for the cells scrolled
    // over; GridMouseUp clears the mark.
    fMouseWheel = true;
    return ui::TDrawGrid::DoMouseWheelDown(Shift, MousePos);
}

bool TQX_Base_Grid::DoMouseWheelUp(ui::TShiftState Shift, gfx::TPoint MousePos) {
    fMouseWheel = true;
    return ui::TDrawGrid::DoMouseWheelUp(Shift, MousePos);
}

void TQX_Base_Grid::GridMouseDown(ui::TMouseButton Button, ui::TShiftState Shift, int32_t X,
                                  int32_t Y) {
    // Only a left click in normal or selecting state counts, so clicks during column sizing or
    // dragging are ignored.
    if (Button != ui::mbLeft || (State() != ui::gsNormal && State() != ui::gsSelecting))
        return;
    int32_t c = -1, r = -1;
    // c and r start at -1, so a point outside every cell ends the handler.
    MouseToCell(X, Y, c, r);
    if (c < 0 || r < 0)
        return;
    // Without a handler the display row is used as the data row unchanged.
    const int32_t dataRow = fCellmanager ? fCellmanager->GetRowNumber(r) : r;
    if (c >= FixedCols() && r >= FixedRows()) {
        if (fCurrentQXList)
            fCurrentQXList->FindFromRow = dataRow - 1;
        // A drag for joining or unjoining starts only on lemmatisable list types and not straight
        // after a double click; just_double_clicked is cleared only by a mouse move with no keys
        // held.
        if (!just_double_clicked && On_JoinOrUnjoin &&
            Wdef::LemmatisableListTypes.Contains(fCurrentListType)) {
            drag_row = dataRow;
            drag_col = c;
            BeginDrag(false);
        }
        return;
    }
    // Each of these is tested on its own, in this order.
    if (r > 0 && c < FixedCols() && On_Column0Click)
        On_Column0Click(this, r);
    if (c > 0 && r < FixedRows())
        DoRow0Click(c);
    // Because the tests are independent, a ctrl-click in column 0 fires On_Column0Click and then
    // also marks the row.
    if (c == 0 && r > 0 && Shift.Contains(ui::ssCtrl) && On_MarkOrUnmark) {
        SetRow(r);
        On_MarkOrUnmark(this, dataRow, true);
    }
    Invalidate();
}

void TQX_Base_Grid::GridMouseUp(ui::TMouseButton Button, ui::TShiftState, int32_t X, int32_t Y) {
    fMouseWheel = false;
    if (Button == ui::mbLeft && State() == ui::gsColSizing && On_ColSizing)
        On_ColSizing(this, X, Y);
}

void TQX_Base_Grid::GridMouseMove(ui::TShiftState Shift, int32_t X, int32_t Y) {
    // Any held key or button ends the handler, so just_double_clicked stays set during such moves.
    if (!Shift.Empty())
        return;
    just_double_clicked = false;
    if (!On_MouseMove || (fCurrentListType != Wdef::lt_KW_plot_list &&
                          fCurrentListType != Wdef::lt_concordance_plot_list))
        return;
    constexpr int32_t kPlotColumn = 6;
    int32_t c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    // Only the plot column of a data row reports the move. Coordinates are made relative to the
    // cell's top left, and the row is passed one lower.
    if (c != kPlotColumn || r <= 0)
        return;
    const gfx::TRect rect = CellRect(c, r);
    On_MouseMove(this, X - rect.Left, Y - rect.Top, kPlotColumn, r - 1, rect);
}

void TQX_Base_Grid::GridDblClick() {
    if (State() != ui::gsNormal)
        return;
    if (On_DoubleClickCell)
        On_DoubleClickCell(this, Col(), Row());
    // Set after the callback, so the drag test in GridMouseDown sees it until the mouse next
    // moves.
    just_double_clicked = true;
}

void TQX_Base_Grid::GridSelectCell(int32_t ACol, int32_t ARow, bool& CanSelect) {
    if (!fMouseWheel)
        DoStatusBarMessage(ACol, ARow);
    // Selection is never refused; this handler only updates the status bar.
    CanSelect = true;
}

Wdef::TGrid_data_rec TQX_Base_Grid::GetADrawgridDataRec(int32_t ACurrentCol, int32_t ARow) {
    return fCellmanager ? fCellmanager->GetADrawgridDataRec(ACurrentCol, ARow)
                        : Wdef::TGrid_data_rec{};
}

void TQX_Base_Grid::DoStatusBarMessage(int32_t ACol, int32_t ARow) {
    if (fCellmanager)
        fCellmanager->DoStatusBarMessage(ACol, ARow);
}

void TQX_Base_Grid::MatchRowCountToList() {
    if (fCellmanager)
        fCellmanager->MatchRowCountToList();
}

Wdef::Tfixed_lang_details32 TQX_Base_Grid::GetLanguage() const {
    return fCellmanager ? fCellmanager->flanguage : Wdef::Tfixed_lang_details32{};
}

void TQX_Base_Grid::SetLanguage(const Wdef::Tfixed_lang_details32& ALanguage) {
    if (fCellmanager)
        fCellmanager->SetLanguage(ALanguage);
}

int32_t TQX_Base_Grid::GetOverallCount() {
    return fCurrentQXList ? fCurrentQXList->OverallCount(fKindOfDisplay) : 0;
}

bool TQX_Base_Grid::ValidColAndRow(int32_t ACol, int32_t ARow) const {
    // Checks only against the current counts, so fixed rows and columns count as valid.
    return ACol >= 0 && ACol < ColCount() && ARow >= 0 && ARow < RowCount();
}

bool TQX_Base_Grid::ValidNonHeaderColAndRow(int32_t ACol, int32_t ARow) const {
    return ValidColAndRow(ACol, ARow) && fCurrentQXList && ARow >= FirstEntryRow();
}

int32_t TQX_Base_Grid::FirstEntryRow() const {
    // Entries start below the fixed rows and the column-total rows; for example, with 1 fixed row
    // and 2 total rows, the first entry is at row 3.
    return (fCurrentQXList ? fCurrentQXList->ColumnTotalRowsToShow : 0) + FixedRows();
}

void TQX_Base_Grid::GridDrawCell(int32_t ACol, int32_t ARow, const gfx::TRect& Rect,
                                 ui::TGridDrawState State) {
    if (!fCellmanager)
        return;
    // A focused cell is drawn as selected even when the grid does not report it as selected.
    const bool selected = State.Contains(ui::gdSelected) || State.Contains(ui::gdFocused);
    fCellmanager->PrepareOutputAndDraw(Canvas(), Rect, ACol, ARow, selected);
}

// ---------------------------------------------------------------------------------------------
// TQXGridCellHandler: creation and joining

TQXGridCellHandler::TQXGridCellHandler()
    : CellPainter(std::make_unique<RTL_and_LTR_Painting::TMyTextDrawer>()),
      fOwnPrintOrganiser(std::make_unique<Print_utilities::TPrinterOrganiser>()) {
    // These painter colours hold only until InitialSetup passes colour arrays:
    // SetWordHandling1ColourDetails and SetWordHandling4ColourDetails overwrite both.
    CellPainter->below_threshold_colour = 0x0000FF;
    CellPainter->show_greyed_Colour = 0xC0C0C0;
    // Until InitialSetup is given another organiser, the handler uses the one it owns. A supplied
    // organiser is not owned and has to outlive its use here.
    fPrintOrganiser = fOwnPrintOrganiser.get();
}

TQXGridCellHandler::~TQXGridCellHandler() = default;

void TQXGridCellHandler::InitialSetup(
    const Wdef::Tfixed_lang_details32& ALanguage,
    const Wdef::TRulerPlotWordCloudColoursRec& ARulerPlotWordCloudFeatures,
    const Wdef::TWordHandling1ColourRecsArray& AWordHandling1ColourDetails,
    const Wdef::TWordHandling4ColourRecsArray& AWordHandling4ColourDetails,
    Print_utilities::TPrinterOrganiser* APrinterOrganiser, bool APaddingSW) {
    // The language is set first, and it may resize rows on an already attached grid; the colour
    // arrays follow.
    SetLanguage(ALanguage);
    SetRulerPlotWordCloudFeatures(ARulerPlotWordCloudFeatures);
    SetWordHandling1ColourDetails(AWordHandling1ColourDetails);
    SetWordHandling4ColourDetails(AWordHandling4ColourDetails);
    // A missing organiser leaves the handler's own in use.
    if (APrinterOrganiser)
        fPrintOrganiser = APrinterOrganiser;
    fpadding_search_word = APaddingSW;
}

void TQXGridCellHandler::GridSetupLangFontRowcount(TQX_Base_Grid* AGrid, TQXSister* ACurrentQXList,
                                                   Wdef::TQuorvexList,
                                                   Wdef::TGrid_alternatives aKindOfDisplay) {
    if (!AGrid)
        return;
    // The grid and this handler point at each other, and the list and display kind are stored even
    // when the list is null; the column and row setup below needs a list.
    AGrid->fCellmanager = this;
    fCurrentGrid = AGrid;
    AGrid->fCurrentQXList = ACurrentQXList;
    AGrid->fKindOfDisplay = aKindOfDisplay;
    if (!ACurrentQXList)
        return;
    // A list without headings gives the grid zero columns.
    AGrid->SetColCount(ACurrentQXList->GridHeadings() ? ACurrentQXList->GridHeadings()->Count()
                                                      : 0);
    // Reapplies the language's own font, which enforces the minimum size and default face and
    // rescales the grid when its font differs.
    SetTheFont(flanguage.new_win_font);
    MatchRowCountToList();
}

// ---------------------------------------------------------------------------------------------
// Rows and records

int32_t TQXGridCellHandler::GetRowNumber(int32_t ADisplayRow) const {
    // Display row 0 maps to 0. Column-total rows map to negative numbers; for example, with 2
    // total rows, display row 1 gives -1, row 2 gives -2 and row 3 gives data row 1.
    if (ADisplayRow == 0)
        return 0;
    const TQXSister* list = fCurrentGrid ? fCurrentGrid->fCurrentQXList : nullptr;
    const int32_t k = list ? list->ColumnTotalRowsToShow : 0;
    const int32_t d = ADisplayRow - k;
    return d <= 0 ? -ADisplayRow : d;
}

void TQXGridCellHandler::MatchRowCountToList() {
    if (!fCurrentGrid || !fCurrentGrid->fCurrentQXList)
        return;
    TQX_Base_Grid& g = *fCurrentGrid;
    TQXSister& list = *g.fCurrentQXList;
    // At least one fixed row is counted, whatever the grid has now. For example, a filename list
    // of 10 entries with 2 total rows gives 13 rows.
    const int32_t fixed = std::max(1, g.FixedRows());
    const int32_t rows = g.fKindOfDisplay == Wdef::grid_filenames
                             ? fixed + list.Count() + list.ColumnTotalRowsToShow
                             : list.TotalRowCount(g.fKindOfDisplay) + fixed;
    g.SetRowCount(rows);
    // Fixed rows are set after the row count, and drop to 0 for an empty list.
    g.SetFixedRows(list.Count() > 0 ? 1 : 0);
}

Wdef::TGrid_data_rec TQXGridCellHandler::GetADrawgridDataRec(int32_t ACurrentCol, int32_t ARow) {
    TQXSister* list = fCurrentGrid ? fCurrentGrid->fCurrentQXList : nullptr;
    // Returns an empty record while a global or list-level operation is running, so painting
    // during changes shows nothing.
    if (Wdef::Global_Busy_Dont_Show_Data || !list || list->ListBusy() != Wdef::no_action)
        return {};
    // fGettingDrawgridDataRec is set to true through a TKeepValue while the record is fetched and
    // tweaked.
    rtl::TKeepValue<bool> getting(fGettingDrawgridDataRec, true);
    int32_t row = ARow;
    const Wdef::TGrid_alternatives kind = fCurrentGrid->fKindOfDisplay;
    Wdef::TGrid_data_rec d = list->DrawgridDataRec(ACurrentCol, row, kind);
    DoDataTweak(d.TrueColumn, ACurrentCol, row, kind, d);
    return d;
}

Wdef::TGrid_data_rec TQXGridCellHandler::GetColumnTotalDataForGrid(int32_t ACol, int32_t ARow) {
    TQXSister* list = fCurrentGrid ? fCurrentGrid->fCurrentQXList : nullptr;
    return list ? list->GetColumnTotalDataForGrid(ACol, ARow) : Wdef::TGrid_data_rec{};
}

void TQXGridCellHandler::DoDataTweak(int32_t ATrueColumn, int32_t ACurrentCol, int32_t ADataRow,
                                     Wdef::TGrid_alternatives, Wdef::TGrid_data_rec& d) {
    // Guards against re-entry: if On_DataTweak fetches another record, the nested tweak is
    // skipped. The guard is set before the handler check.
    if (ftweaking_data)
        return;
    rtl::TKeepValue<bool> tweaking(ftweaking_data, true);
    if (!fCurrentGrid || !fCurrentGrid->On_DataTweak)
        return;
    fCurrentGrid->On_DataTweak(fCurrentGrid, ATrueColumn, ACurrentCol, ADataRow,
                               fCurrentGrid->fKindOfDisplay, d);
    const TQXSister* list = fCurrentGrid->fCurrentQXList;
    const Wdef::TNumberDisplayAndSinglesRec& n = d.n_and_disp;
    // In status-bar use only, a number whose basis is positive and differs from its computed value
    // is turned into text showing the source value and its basis.
    if (list && list->DataIsForStatusbar && d.data_type == Wdef::ddt_number && n.basis > 0 &&
        n.source_value != 0 && static_cast<float>(n.basis) != n.computed_value) {
        d.data_type = Wdef::ddt_string;
        // The fractional test picks the pattern: a source of 3.5 uses the float form, and 4.0 uses
        // the rounded form.
        const bool fractional = n.source_value != std::trunc(n.source_value);
        const rtl::String text = fractional ? GeneralRuntime2Const::_QXNFloatOfNRoundedYs()
                                            : GeneralRuntime2Const::_QXNRoundedOfNRoundedYs();
        d.word_details[my_types::dgso_main] = rtl::Format(
            text, {static_cast<double>(n.source_value), static_cast<double>(n.basis), n.basis_str});
    }
}

void TQXGridCellHandler::FormatIt(Wdef::TGrid_data_rec& d, int32_t, int32_t ADataRow, bool AFlag) {
    grid_utilities::DecimalFormatIt(d, ADataRow, fCurrentGrid ? fCurrentGrid->FixedRows() : 0,
                                    AFlag);
}

Wdef::TGrid_data_rec TQXGridCellHandler::StatusBarRecord(int32_t ACol, int32_t ARow) {
    // Returns an empty record for header cells, column-total rows or an invalid cell. Otherwise
    // the record also stays in fthis_cell_data.
    if (!fCurrentGrid || !fCurrentGrid->ValidNonHeaderColAndRow(ACol, ARow))
        return {};
    TQX_Base_Grid& g = *fCurrentGrid;
    const int32_t dataRow = GetRowNumber(ARow);
    // Holding DataIsForStatusbar true during the fetch is what lets DoDataTweak rewrite number
    // cells into their status-bar text.
    rtl::TKeepValue<bool> forStatusbar(g.fCurrentQXList->DataIsForStatusbar, true);
    // ARow is a display row and is translated to a data row before the fetch.
    fthis_cell_data = GetADrawgridDataRec(ACol, dataRow);
    FormatIt(fthis_cell_data, ACol, dataRow, true);
    return fthis_cell_data;
}

void TQXGridCellHandler::DoStatusBarMessage(int32_t ACol, int32_t ARow) {
    if (!fCurrentGrid || !fCurrentGrid->ValidNonHeaderColAndRow(ACol, ARow) ||
        !fCurrentGrid->On_StatusbarMessage)
        return;
    TQX_Base_Grid& g = *fCurrentGrid;
    const int32_t dataRow = GetRowNumber(ARow);
    const Wdef::TGrid_data_rec d = StatusBarRecord(ACol, ARow);
    // Reports the position as a count from 1 among non-fixed rows; for example, with 1 fixed row,
    // data row 3 is reported as 3 of RowCount - 1.
    g.On_StatusbarMessage(&g, dataRow - g.FixedRows() + 1, g.RowCount() - g.FixedRows(),
                          Wdef::RelevantAffixesOfStringData(d),
                          statusbar_panel_handlingU::tusp_message);
}

// ---------------------------------------------------------------------------------------------
// Fonts, heights and canvas settings

void TQXGridCellHandler::SetLanguage(const Wdef::Tfixed_lang_details32& ALanguage) {
    // An unchanged language, compared by its stored bytes, skips the direction, font and
    // row-height work.
    if (SameLanguage(ALanguage, flanguage))
        return;
    flanguage = ALanguage;
    const gfx::TBiDiMode dir =
        Wdef::BiDiModeFromLCID(flanguage.lcid) ? gfx::bdRightToLeft : gfx::bdLeftToRight;
    CellPainter->BaseDirection = dir;
    // The painter always follows the language's direction; the grid itself is mirrored only when
    // fGridCanBeRTL is set.
    if (fGridCanBeRTL && fCurrentGrid)
        fCurrentGrid->BiDiMode = dir;
    SetTheFont(flanguage.new_win_font);
    Resize_RowHeights();
}

void TQXGridCellHandler::SetTheFont(const Wdef::Tfixed_character_format_rec32& AFormat) {
    // f refers to the handler's own font. AFormat may be that same record, as in
    // GridSetupLangFontRowcount, and the copy still works.
    Wdef::Tfixed_character_format_rec32& f = flanguage.new_win_font;
    f = AFormat;
    // Sizes below 8 are raised to 8, and an empty face name gets a default face.
    f.fontsize = std::max<uint8_t>(f.fontsize, 8);
    if (f.fontname[0] == u'\0')
        Wdef::SetARecFontname(f, u"Tahoma");
    // Compares the grid's font with the unscaled size, so any difference, scaling included, leads
    // to RecalculateFonts, which compares again with the scaled size.
    if (fCurrentGrid &&
        (fCurrentGrid->Font.Name != FontNameOf(f) || fCurrentGrid->Font.Size() != f.fontsize))
        RecalculateFonts();
}

void TQXGridCellHandler::RecalculateFonts() {
    if (!fCurrentGrid)
        return;
    TQX_Base_Grid& g = *fCurrentGrid;
    // Uses the form's density, or 96 ppi when the grid has no owner form.
    const int32_t ppi = g.OwnerForm ? g.OwnerForm->PixelsPerInch : 96;
    const int32_t size = static_cast<int32_t>(rtl::Round(gfx::SpecifiedFontScaled(
        flanguage.new_win_font.fontsize, ppi, tool_image_basics::GlobalMonitorFontScale)));
    const rtl::String name = FontNameOf(flanguage.new_win_font);
    if (g.Font.Size() == size && g.Font.Name == name)
        return;
    g.Font.Name = name;
    g.Font.SetSize(size);
    // The canvas font is updated too, since cells are measured and drawn on the canvas.
    g.Canvas().Font.Assign(g.Font);
    Resize_RowHeights();
}

int32_t TQXGridCellHandler::FixedFontSize() const {
    // Header text uses three quarters of the language font size, but never less than 8; for
    // example, 12 gives 9 and 9 gives 8.
    const double size = flanguage.new_win_font.fontsize / 4.0 * 3.0;
    return std::max(static_cast<int32_t>(rtl::Round(size)), 8);
}

void TQXGridCellHandler::Resize_RowHeights() {
    if (!fCurrentGrid)
        return;
    TQX_Base_Grid& g = *fCurrentGrid;
    // Skipped while the grid is being destroyed or its form is still loading, when canvas
    // measurement is not wanted.
    if (g.ComponentState().Contains(ui::csDestroying))
        return;
    if (g.OwnerForm && (g.OwnerForm->ComponentState().Contains(ui::csLoading) ||
                        g.OwnerForm->ComponentState().Contains(ui::csReading)))
        return;
    // Redraw is paused for all the height changes; the catch makes sure EndUpdate runs even when
    // an exception is thrown.
    g.BeginUpdate();
    try {
        gfx::TCanvas& cv = g.Canvas();
        // Measures the line height at both the header size and the grid size on the grid's canvas,
        // then puts the canvas size back.
        const int32_t oldSize = cv.Font.Size();
        cv.Font.SetSize(FixedFontSize());
        const int32_t hf = gfx::HeightOfAStringPlusOneEighth(cv, u"gh");
        cv.Font.SetSize(g.Font.Size());
        const int32_t h = gfx::HeightOfAStringPlusOneEighth(cv, u"gh");
        cv.Font.SetSize(oldSize);
        // For example, with h = 20 and 3 preferred lines, MinRowHeight becomes 16, the default
        // height 20 and data rows 60; every height is capped by MaxRowHeight.
        g.MinRowHeight = static_cast<int32_t>(rtl::Round(h * 0.8));
        g.SetDefaultRowHeight(std::min(h, g.MaxRowHeight));
        const int32_t dataHeight = std::min(g.fPreferredLinesPerRow * h, g.MaxRowHeight);
        g.SetRowHeightsRange(g.FixedRows(), g.RowCount() - 1, dataHeight);
        // Header rows get as many header-font lines as the list type needs.
        const int32_t fixedHeight =
            std::min(headingsU::HeadingLinesForList(g.fCurrentListType) * hf, g.MaxRowHeight);
        for (int32_t r = 0; r < g.FixedRows(); ++r)
            g.SetRowHeights(r, fixedHeight);
    } catch (...) {
        g.EndUpdate();
        throw;
    }
    g.EndUpdate();
}

gfx::TCanvasSettings TQXGridCellHandler::GetFixedFontCanvasSettings() {
    gfx::TCanvasSettings s = CanvasSettingsInLanguageFont(fCurrentGrid, flanguage.new_win_font,
                                                          FixedFontSize(), fMonitorFontscale);
    // Header cells are filled with the gradient start colour.
    s.brush_colour = Colour1(Wdef::wh_gradient_start);
    return s;
}

gfx::TCanvasSettings TQXGridCellHandler::GetCanvasSettingsForCell(int32_t ACol, int32_t ARow) {
    // Row 0 and column 0 use the header font, even when the grid has more fixed rows or columns.
    if (ARow == 0 || ACol == 0)
        return GetFixedFontCanvasSettings();
    return CanvasSettingsInLanguageFont(fCurrentGrid, flanguage.new_win_font,
                                        flanguage.new_win_font.fontsize, fMonitorFontscale);
}

void TQXGridCellHandler::SetCanvasFromCanvasSettings(gfx::TCanvas& ACanvas,
                                                     const gfx::TCanvasSettings& settings) {
    // Copies only face, size, style and the two colours; other canvas properties are left as they
    // are.
    ACanvas.Font.Name = settings.font_name;
    ACanvas.Font.SetSize(settings.font_size);
    ACanvas.Font.Style = settings.font_style;
    ACanvas.Brush.Color = settings.brush_colour;
    ACanvas.Font.Color = settings.font_colour;
}

// ---------------------------------------------------------------------------------------------
// Colours

void TQXGridCellHandler::SetWordHandling1ColourDetails(
    const Wdef::TWordHandling1ColourRecsArray& a) {
    fWordHandling1ColourDetails = a;
    // The painter's below-threshold colour follows the unused-background entry of the array.
    CellPainter->below_threshold_colour = a[Wdef::wh_unused_background];
}

void TQXGridCellHandler::SetWordHandling4ColourDetails(
    const Wdef::TWordHandling4ColourRecsArray& a) {
    fWordHandling4ColourDetails = a;
    // The greyed colour is set to the same fixed value whatever the array holds.
    CellPainter->show_greyed_Colour = 0xD3D3D3;
}

bool TQXGridCellHandler::AllColoursMatchStyle(My_TMSStyleBase::TTMSStyle aStyle,
                                              int32_t aBackgroundColour) const {
    // True only when the background equals the normal-text background entry, differs from its text
    // colour, and aStyle is the global style.
    const auto& c = fWordHandling4ColourDetails[Wdef::wh_normal_text].colourset.colours;
    return aBackgroundColour == c[my_types_mini::tct_background] &&
           aBackgroundColour != c[my_types_mini::tct_text] &&
           aStyle == My_TMSStyleBase::Global_TMSStyle;
}

} // namespace CellHandlerU
