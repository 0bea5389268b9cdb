// The owner-drawn list grid and its cell handler.
//
// TQX_Base_Grid is the draw grid under every list window: it holds the list it shows (never
// owned), the output mode, the row-height limits and the events, and hands every cell to its
// cell handler. TQXGridCellHandler sits between the grid and the list data model: it decides
// the grid's rows, fonts and row heights, fetches each cell's record from the list and paints
// it (text with prefix and suffix, concordance lines, dispersion plots and timelines).
//
// Three row numbers are kept apart: the display row (the grid's row, 0 the heading row), the
// data row (0 the heading row, -1 .. -k the k column-total rows, 1 and up the list's rows) and
// the list row (the entry index: display row minus the column-total and fixed rows).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/Wdef.h"
#include "foundation/basic_types.h"
#include "gfx/canvas.h"
#include "gfx/canvas_helpers.h"
#include "gfx/metafile.h"
#include "listdata/work_QX_base.h"
#include "rtl/object.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"
#include "textproc/My_TMSStyleBase.h"
#include "textproc/Print_utilities.h"
#include "textproc/RTL_and_LTR_Painting.h"
#include "toolservices/statusbar_panel_handlingU.h"
#include "ui/forms.h"
#include "ui/grids.h"
#include "ui/image.h"
#include "ui/speech.h"

namespace CellHandlerU {

class TQX_Base_Grid;
class TQXGridCellHandler;

using work_QX_base::TQXBaseDataClass;
using work_QX_base::TQXSister;

// ---- event types (Sender is the grid) ----
using TQXGridNotifyEvent = std::function<void(TQX_Base_Grid* Sender)>;
using TQXGridXYEvent = std::function<void(TQX_Base_Grid* Sender, int32_t X, int32_t Y)>;
using TQXGridColEvent = std::function<void(TQX_Base_Grid* Sender, int32_t ACurrentCol)>;
using TQXGridRowEvent = std::function<void(TQX_Base_Grid* Sender, int32_t AGridRow)>;
using TQXGridKeyNumberEvent = std::function<void(TQX_Base_Grid* Sender, int32_t ANumber)>;
using TQXGridDoOrUndoEvent =
    std::function<void(TQX_Base_Grid* Sender, int32_t ADataRow, bool pos_or_neg)>;
using TQXGridJoinOrUnjoinRowEvent =
    std::function<void(TQX_Base_Grid* Sender, int32_t ADataRow, bool pos_or_neg, bool DoToAll)>;
using TQXGridColAndRowEvent =
    std::function<void(TQX_Base_Grid* Sender, int32_t ACol, int32_t ADataRow)>;
using TQXGridColandRowBoolEvent =
    std::function<bool(TQX_Base_Grid* Sender, int32_t ACol, int32_t ADataRow)>;
using TQXGridColRowXYEvent =
    std::function<void(TQX_Base_Grid* Sender, int32_t Cell_XPos, int32_t Cell_Ypos, int32_t ACol,
                       int32_t ADataRow, gfx::TRect APlotRect)>;
using TQXGridSortEvent = std::function<void(TQX_Base_Grid* Sender, int32_t ACurrentColumn,
                                            int32_t ATrueColumn, bool header_clicked)>;
using TQXGridDataTweakEvent = std::function<void(
    TQX_Base_Grid* Sender, int32_t ATrueColumn, int32_t ACurrentColumn, int32_t ADataRow,
    Wdef::TGrid_alternatives aGridKind, Wdef::TGrid_data_rec& d)>;
using TQXGridSourceFileReReadEvent =
    std::function<Wdef::TGrid_data_rec(TQX_Base_Grid* Sender, int32_t ACol, int32_t ARow)>;
using TQXGridStatusBarMessageEvent = std::function<void(
    TQX_Base_Grid* Sender, int32_t ARow, int32_t aTotalRows, const rtl::String& Info,
    statusbar_panel_handlingU::TUtilitiesStatusPanels aType)>;
using TQXGridColumnEvent = std::function<void(TQX_Base_Grid* Sender, int32_t ACurrentColumn)>;
using TQXGridTagEvent = std::function<void(TQX_Base_Grid* Sender, int32_t ATag)>;
using TQXGridPosOrNegEvent = std::function<void(TQX_Base_Grid* Sender, bool pos_or_neg)>;
using TQXGridColRowAndTagEvent =
    std::function<void(TQX_Base_Grid* Sender, int32_t ACol, int32_t ADataRow, int32_t Tag)>;
using TQXGridStatusBarProgressEvent =
    std::function<void(TQX_Base_Grid* Sender, int32_t APercent,
                       statusbar_panel_handlingU::TUtilitiesStatusPanels aType)>;
using TQXGridSelectionEvent =
    std::function<void(TQX_Base_Grid* Sender, ui::TGridRect Selection, bool& Handled)>;
using TQXGridGrowOrShrinkEvent =
    std::function<void(TQX_Base_Grid* Sender, ui::TGridRect Selection, bool growing)>;
using TQXGridCategoryChangedEvent =
    std::function<void(TQX_Base_Grid* Sender, int32_t ADataRow, int32_t ACol, ui::Word& Key)>;
using TQXGridTypedinKeyEvent =
    std::function<void(TQX_Base_Grid* Sender, int32_t ACol, int32_t ADataRow, ui::Word& Key)>;
using TQXGridGetKeyPressMode = std::function<Wdef::TKeyPressMode(TQX_Base_Grid* Sender)>;
using TQXGridSetKeyPressMode =
    std::function<void(TQX_Base_Grid* Sender, Wdef::TKeyPressMode Value)>;
using TQXGridKeyPressModeChangedEvent =
    std::function<void(TQX_Base_Grid* Sender, Wdef::TKeyPressMode NewValue)>;
using TQX_StringBooleanFunctionEvent = std::function<bool(TQX_Base_Grid* Sender)>;
using TQX_StringBooleanKeyFunctionEvent = std::function<bool(TQX_Base_Grid* Sender, ui::Word Key)>;
using TQXGridTweakHintEvent =
    std::function<rtl::String(TQX_Base_Grid* Sender, int32_t ACol, const rtl::String& suggested)>;
using TQXGridTXTStringEvent = std::function<rtl::String(TQX_Base_Grid* Sender)>;
using TQXGridStringToStringFunctEvent =
    std::function<rtl::String(TQX_Base_Grid* Sender, const rtl::String& aText)>;
using TQXGridGetFilenameEvent = std::function<rtl::String(TQX_Base_Grid* Sender)>;
using TQXGridNewFileEvent = std::function<void(int32_t type_wanted)>;
using TQXGridRequestSaveasEvent =
    std::function<bool(TQX_Base_Grid* Sender, basic_types::TSave_as_format request)>;
using TQXGridSaveDlgEvent = std::function<void(rtl::TObject* Sender, bool& OK)>;
using TQXGridSaveWithFilenameEvent =
    std::function<bool(rtl::TObject* Sender, const rtl::String& Afilename)>;
using TQXGridSaveWithStringEvent =
    std::function<void(TQX_Base_Grid* Sender, const rtl::String& AStr)>;
using TQXGridSaveToClipboardEvent =
    std::function<void(TQX_Base_Grid* Sender, Wdef::TQXClipboardSettings& ClipSettings)>;
using TQXGridNewColumnEvent =
    std::function<void(TQX_Base_Grid* Sender, Wdef::TQXColumnType ANewColType,
                       Wdef::TDeleteOrKeep keeping, int32_t ATrueColumn)>;
using TQXGridTryNewColumnEvent = std::function<bool(
    TQX_Base_Grid* Sender, Wdef::TQXColumnType ANewColType, const rtl::String& ATypedString)>;
using TQXGridGetDefaultGridHeaders = std::function<Wdef::TGrid_header_array(TQX_Base_Grid* Sender)>;
using TQXGridGridHeadersChangedEvent =
    std::function<void(TQX_Base_Grid* Sender, const Wdef::TGrid_header_array& new_headers)>;
using TQXGridGridHeadersEvent = std::function<Wdef::TGrid_header_array(
    TQX_Base_Grid* Sender, Wdef::TQuorvexList aList_type, TQXBaseDataClass* aQXList)>;
using TQXGridNotifyDaddyEvent =
    std::function<void(TQX_Base_Grid* Sender, ui::TForm* Aform, bool registering)>;
using TQXGridLanguageCheckEvent = std::function<void(TQX_Base_Grid* Sender, bool& change_it)>;
using TQXGridReportIntegerEvent = std::function<void(TQX_Base_Grid* Sender, int32_t Value)>;
using TQXGridColSizedEvent =
    std::function<void(TQX_Base_Grid* Sender, int32_t AColumn, int32_t AWidth)>;
using TQXGridGetPrinterInfoEvent =
    std::function<Print_utilities::TQXPrinter_rec(TQX_Base_Grid* Sender)>;
using TQXGridGetSaveAsCharactersEvent = std::function<int32_t(TQX_Base_Grid* Sender)>;
// A number with a switch, as the save-as character setting passes them.
struct TIntegerAndBooleanRec {
    int32_t i = 0;
    bool b = false;
};
using TQXGridSetSaveAsCharactersEvent =
    std::function<void(TQX_Base_Grid* Sender, TIntegerAndBooleanRec iandb)>;
using TQXGridCutToSizeAndPaddedEvent =
    std::function<rtl::String(const rtl::String& w, int32_t ACol)>;

// The hourglass cursor for a scope; the default cursor comes back at its end, however the
// scope ends.
class THourglass {
public:
    THourglass();
    ~THourglass();
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
};

// The grid under every list window. Painting goes to the cell handler; without one nothing is
// drawn and the forwarding operations do nothing.
class TQX_Base_Grid : public ui::TDrawGrid {
public:
    // Own drawing (the platform's is off), gradient style, one line per row, screen output;
    // minimum and default row height a quarter of the screen's pixels per inch, maximum four
    // times it; no drag; the grid's own draw-cell handler.
    explicit TQX_Base_Grid(ui::TComponent* AOwner);
    ~TQX_Base_Grid() override;

    // ---- fields ----
    TQXGridCellHandler* fCellmanager = nullptr; // not owned
    Wdef::TQuorvexList fCurrentListType = Wdef::lt_word_list;
    ui::TGridCoord FCurrentTopLeft;
    ui::TGridCoord FCurrent;
    Wdef::TQXoutput fOutputMode = Wdef::pra_screen;
    bool fMouseWheel = false;
    bool fShowingTotalEntries = false;
    bool just_double_clicked = false;
    int32_t fPreferredLinesPerRow = 1;
    TQXSister* fCurrentQXList = nullptr; // not owned
    gfx::TRect fGridSelectionRect;
    gfx::TPoint fGridSelectionTopLeftPoint;
    Wdef::TGrid_alternatives fKindOfDisplay = Wdef::grid_concordance;

    // ---- published events ----
    TQXGridXYEvent On_ColSizing;
    TQXGridRowEvent On_Column0Click;
    TQXGridKeyNumberEvent On_CTrl_K;
    TQXGridDataTweakEvent On_DataTweak;
    TQXGridColAndRowEvent On_DoubleClickCell;
    TQXGridKeyNumberEvent On_GoToBookmark;
    TQXGridJoinOrUnjoinRowEvent On_JoinOrUnjoin;
    TQXGridDoOrUndoEvent On_MarkOrUnmark;
    TQXGridColRowXYEvent On_MouseMove;
    TQXGridColEvent On_Row0Click;
    TQXGridSortEvent On_Sort;
    TQXGridColandRowBoolEvent On_SourceFileNeededAndAvailable;
    TQXGridSourceFileReReadEvent On_SourceFileReRead;
    TQXGridStatusBarMessageEvent On_StatusbarMessage;
    TQXGridNotifyEvent On_StyleChanged;

    // ---- public fields ----
    std::unique_ptr<gfx::TMetafile> WMetafile; // the clipboard picture
    rtl::TObject* ItemToFindAfterSort = nullptr;
    std::unique_ptr<rtl::TStringList> Clipboard_Stringlist;
    Wdef::TQXClipboardSettings clipboard_settings;
    ui::TForm* OwnerForm = nullptr;
    int32_t MinRowHeight = 0;
    int32_t MaxRowHeight = 0;
    int32_t drag_row = -1;
    int32_t drag_col = -1;
    bool begun_update = false;
    bool Uniform_plot = false;

    // ---- properties ----
    int32_t Get_HorizontalConcDisplacement() const;
    void Set_HorizontalConcDisplacement(int32_t v);
    bool Get_PaddingSearchWord() const;
    void Set_PaddingSearchWord(bool v);
    int32_t Get_PreferredLinesPerRow() const { return fPreferredLinesPerRow; }
    // Stored; with a handler joined the row heights are computed again.
    void Set_PreferredLinesPerRow(int32_t v);
    Wdef::TGrid_alternatives Get_KindOfDisplay() const { return fKindOfDisplay; }
    void Set_KindOfDisplay(Wdef::TGrid_alternatives v) { fKindOfDisplay = v; }
    Wdef::TQuorvexList Get_CurrentListType() const { return fCurrentListType; }
    void Set_CurrentListType(Wdef::TQuorvexList v) { fCurrentListType = v; }
    TQXGridCellHandler* CellManager() const { return fCellmanager; }
    void SetCellManager(TQXGridCellHandler* h) { fCellmanager = h; }
    TQXSister* CurrentQXList() const { return fCurrentQXList; }
    void SetCurrentQXList(TQXSister* l) { fCurrentQXList = l; }
    Wdef::TQXoutput OutputMode() const { return fOutputMode; }
    void SetOutputMode(Wdef::TQXoutput m) { fOutputMode = m; }
    bool MouseWheel() const { return fMouseWheel; }
    void SetMouseWheel(bool b) { fMouseWheel = b; }
    bool ClipboardInclude_Text() const { return clipboard_settings.include_text; }
    void SetClipboardInclude_Text(bool b) { clipboard_settings.include_text = b; }
    bool ClipboardInclude_Image() const { return clipboard_settings.include_picture; }
    void SetClipboardInclude_Image(bool b) { clipboard_settings.include_picture = b; }

    // ---- repainting ----
    // Updates nest: the first BeginUpdate switches repainting off, the matching last EndUpdate
    // switches it on again and invalidates the grid; an EndUpdate without a BeginUpdate does
    // nothing. begun_update is set while any update is begun.
    void BeginUpdate();
    void EndUpdate();
    int32_t UpdateCount() const { return fUpdateCount; }

    // ---- positions, style and search display ----
    // Stores the current cell and the top-left cell.
    void SaveCurrentPositions();
    // When both stored cells lie inside the grid: current column and row and top row from
    // them, the grid hidden meanwhile (shown again if it was visible).
    void RestoreCurrentPositions();
    // Nothing for nil or an object that is no entry of the list; else the row of the first
    // entry that is that object (its index + the column-total rows + the fixed rows) becomes
    // current, the grid hidden meanwhile.
    void RestoreCurrentPositions(rtl::TObject* ItemToFind);
    // With the grid enabled and showing and fixed rows: the first data cell is reported to
    // the status bar through the selection query.
    void ShowTotalEntriesandSetRowAndColTo1();
    // On_StyleChanged, then the grid colour: the handler's unused-background colour, or the
    // style's base background without a handler; the grid is invalidated.
    virtual void SetComponentStyle(My_TMSStyleBase::TTMSStyle aStyle);
    // With a handler: the painter takes the global style's search colours and typefaces and
    // each record in order as a search.
    void SetDrawForGridSearchDisplay(const std::vector<Wdef::TSearch_word_format_rec>& search_recs);
    // The painter forgets that search.
    void ClearSearchDisplay(const Wdef::TSearch_word_format_rec& last_search);
    // The painter's concordance shift moves by n, kept within -50 .. 50.
    void MoveHorizontalConcDisplacement(int32_t n);

    // ---- heading click and sort ----
    // On_Row0Click(ACol), then DoSort(ACol, True).
    void DoRow0Click(int32_t ACol);
    // Nothing without On_Sort or without a list. Else, under the hourglass cursor (the default
    // comes back however the handler ends), the list's sort column becomes the true column of
    // ACol and On_Sort gets that true column in both column arguments.
    void DoSort(int32_t ACol, bool header_clicked);

    // ---- forwarders to the handler (nothing, or a zero answer, without one) ----
    Wdef::TGrid_data_rec GetADrawgridDataRec(int32_t ACurrentCol, int32_t ARow);
    void DoStatusBarMessage(int32_t ACol, int32_t ARow);
    void MatchRowCountToList();
    Wdef::Tfixed_lang_details32 GetLanguage() const;
    void SetLanguage(const Wdef::Tfixed_lang_details32& ALanguage);
    // The list's OverallCount for the grid kind; 0 without a list.
    int32_t GetOverallCount();
    // Both inside the grid.
    bool ValidColAndRow(int32_t ACol, int32_t ARow) const;
    // Valid, a list is shown, and the row is at or below the column-total and fixed rows.
    bool ValidNonHeaderColAndRow(int32_t ACol, int32_t ARow) const;
    // The display row of entry 0: below the fixed rows and the shown list's column-total rows.
    int32_t FirstEntryRow() const;

    // ---- clipboard copy ----
    // Starting (True): the clipboard lines and the picture are cleared and sized to the
    // selection, a metafile canvas is opened and every selected cell is painted into it and
    // its text into its line. Stopping (False): the metafile canvas is freed, the output mode
    // returns to screen and the grid is invalidated, then the text (each line followed by
    // CR LF) and the picture go onto the clipboard as the settings say. The list's clipboard
    // flag follows the argument. A clipboard that will not open raises, after the clean-up.
    void StartOrStopClipboard(bool starting);
    // One empty clipboard line per selected row (two more with the heading row); the union of
    // the first and last selected cells' rectangles, widened by column 0 with the number
    // column and by row 0 with the heading row. Sets fGridSelectionRect and its top-left.
    gfx::TRect ClipboardExportPixelsRectForImage();
    // Appends the text to an existing line, after a TAB unless it is the line's first cell.
    void AddAClipboardCell(int32_t line, const rtl::String& text);
    // The scaled heights of the rows before index (rows False: the scaled widths of the
    // columns before it), added in order from 0 in single precision. The running sums are kept
    // until a size or the count changes, so a copy's cells cost no re-summing.
    float ScaledCellStart(bool rows, int32_t index, float scale) const;

    // ---- speech ----
    // Speaks a non-empty text (flags 0); nothing for an empty one or without a voice.
    void SpeakALine(const rtl::String& line, ui::TSpVoice* aVoiceComponent);
    // Speaks the formatted text of a cell (R a grid row; a column-total row's record for
    // those rows); nothing without a list or a handler.
    void SpeakALine(int32_t C, int32_t R, ui::TSpVoice* aVoiceComponent);

    // ---- image export ----
    // The pixels of the basis as the export paints it, from (0, 0): the heights of its rows
    // and the widths of column 0 and of its columns from column 1 on, each with the grid line.
    // Column 0 is painted whatever the basis's left column, so it is always counted.
    gfx::TRect GetExportPixelsRectForImage(ui::TGridRect Basis) const;

    // The wheel turned: the status bar stays silent until the next mouse-up or key press.
    bool DoMouseWheelDown(ui::TShiftState Shift, gfx::TPoint MousePos) override;
    bool DoMouseWheelUp(ui::TShiftState Shift, gfx::TPoint MousePos) override;

protected:
    // The grid's own draw-cell handler: the cell goes to the handler, selected when the draw
    // state holds the selected or the focused flag.
    void GridDrawCell(int32_t ACol, int32_t ARow, const gfx::TRect& Rect, ui::TGridDrawState State);
    // The grid's own mouse, double-click and selection handlers (bound to the inherited
    // events at creation; a host that assigns those events replaces them).
    void GridMouseDown(ui::TMouseButton Button, ui::TShiftState Shift, int32_t X, int32_t Y);
    void GridMouseUp(ui::TMouseButton Button, ui::TShiftState Shift, int32_t X, int32_t Y);
    void GridMouseMove(ui::TShiftState Shift, int32_t X, int32_t Y);
    void GridDblClick();
    void GridSelectCell(int32_t ACol, int32_t ARow, bool& CanSelect);
    // The style's grid colour, invalidating the grid.
    void ApplyStyleColour(My_TMSStyleBase::TTMSStyle aStyle);

protected:
    // The output half of stopping a copy: the metafile canvas freed, the list's flags
    // cleared, screen output, the grid invalidated.
    void EndClipboardOutput();
    // A size changed: the running sums are dropped.
    void ColWidthsChanged() override;
    void RowHeightsChanged() override;

private:
    int32_t fUpdateCount = 0;
    // Cells added to each clipboard line so far.
    std::vector<int32_t> fClipboardCellsInLine;
    // Running sums of scaled sizes: starts[i] is the sum before row (column) i at scale.
    struct TScaledStarts {
        float scale = 0.0f;
        std::vector<float> starts;
    };
    mutable TScaledStarts fScaledRowStarts, fScaledColStarts;
};

// One handler per grid; owned and freed by the host, after the grid.
class TQXGridCellHandler : public rtl::TObject {
public:
    // The painter (below-threshold colour $0000FF, greyed $C0C0C0), font scale 1.0 and a
    // printer organiser of its own.
    TQXGridCellHandler();
    ~TQXGridCellHandler() override;
    TQXGridCellHandler(const TQXGridCellHandler&) = delete;
    TQXGridCellHandler& operator=(const TQXGridCellHandler&) = delete;

    // ---- fields ----
    Print_utilities::TPrinterOrganiser* fPrintOrganiser = nullptr; // own or the host's
    TQX_Base_Grid* fCurrentGrid = nullptr;                         // not owned
    Wdef::TRulerPlotWordCloudColoursRec fRulerPlotWordCloudFeatures;
    Wdef::TWordHandling1ColourRecsArray fWordHandling1ColourDetails{};
    Wdef::TWordHandling4ColourRecsArray fWordHandling4ColourDetails{};
    Wdef::TGrid_data_rec fthis_cell_data;
    Wdef::Tfixed_lang_details32 flanguage;
    std::unique_ptr<RTL_and_LTR_Painting::TMyTextDrawer> CellPainter;
    float fMonitorFontscale = 1.0f;
    rtl::String clip_string;
    bool fGettingDrawgridDataRec = false;
    bool ftweaking_data = false;
    bool fGridCanBeRTL = false;
    bool fpadding_search_word = false;
    std::unique_ptr<ui::TImage> ScreenImage;   // image export's off-screen image, when made
    gfx::TMetafileCanvas* WmfCanvas = nullptr; // while a clipboard copy runs

    // ---- creation and joining ----
    // SetLanguage, the ruler/plot colours, the single colours, the colour sets, then the
    // printer organiser (the host's from then on) and the padding flag.
    void InitialSetup(const Wdef::Tfixed_lang_details32& ALanguage,
                      const Wdef::TRulerPlotWordCloudColoursRec& ARulerPlotWordCloudFeatures,
                      const Wdef::TWordHandling1ColourRecsArray& AWordHandling1ColourDetails,
                      const Wdef::TWordHandling4ColourRecsArray& AWordHandling4ColourDetails,
                      Print_utilities::TPrinterOrganiser* APrinterOrganiser, bool APaddingSW);
    // Joins handler and grid both ways and stores the list and the grid kind in the grid;
    // with a list the column count becomes its number of headings, the font is set from the
    // language and the row count is matched. The list type is not used here.
    void GridSetupLangFontRowcount(TQX_Base_Grid* AGrid, TQXSister* ACurrentQXList,
                                   Wdef::TQuorvexList AlistType,
                                   Wdef::TGrid_alternatives aKindOfDisplay);

    // ---- rows and records ----
    // Display row to data row: 0 for 0; rows 1 .. k (column totals) give -1 .. -k; the rest
    // row - k.
    int32_t GetRowNumber(int32_t ADisplayRow) const;
    bool IsHeadingOrHeaderRow(int32_t ADisplayRow) const { return ADisplayRow == 0; }
    // Rows: the list's total rows and max(1, fixed rows) (grid_filenames: Count, the column
    // totals and max(1, fixed rows)); then one fixed row when the list has entries, none
    // when it has none.
    void MatchRowCountToList();
    // The record of a cell: zero (nothing shown) while the list or the program is busy, else
    // the list's DrawgridDataRec followed by the data-tweak event.
    Wdef::TGrid_data_rec GetADrawgridDataRec(int32_t ACurrentCol, int32_t ARow);
    // The list's column-total record for a negative data row.
    Wdef::TGrid_data_rec GetColumnTotalDataForGrid(int32_t ACol, int32_t ARow);
    // Fires the grid's On_DataTweak (not again from inside a tweak), then makes a status-bar
    // number cell read "<value> of <basis> <basis text>".
    void DoDataTweak(int32_t ATrueColumn, int32_t ACurrentCol, int32_t ADataRow,
                     Wdef::TGrid_alternatives aKind, Wdef::TGrid_data_rec& d);
    // The list's cell formatter with the data row, the grid's fixed rows and AFlag.
    void FormatIt(Wdef::TGrid_data_rec& d, int32_t ACol, int32_t ADataRow, bool AFlag);
    // Reports a data cell's text to the grid's On_StatusbarMessage.
    void DoStatusBarMessage(int32_t ACol, int32_t ARow);
    // The record of a display cell as the status bar reports it (formatted, with the list's
    // status-bar flag set while it is fetched); it becomes fthis_cell_data. A zero record
    // without a list or outside the data cells.
    Wdef::TGrid_data_rec StatusBarRecord(int32_t ACol, int32_t ARow);

    // ---- fonts, heights, canvas settings ----
    // Nothing when the language is byte for byte the stored one; else stored, the painter's
    // base direction follows it (and the grid's, when the grid may be right-to-left), then
    // the font and the row heights.
    void SetLanguage(const Wdef::Tfixed_lang_details32& ALanguage);
    // Stored in the language, at least 8 points, "Tahoma" for an empty name; the fonts are
    // recalculated when the joined grid's font differs.
    void SetTheFont(const Wdef::Tfixed_character_format_rec32& AFormat);
    // The grid font takes the language's face and its size scaled for the screen.
    void RecalculateFonts();
    // Size of heading and column-0 text: max(round(font size * 3 / 4), 8).
    int32_t FixedFontSize() const;
    // Minimum, default, data and fixed row heights from the fonts, inside an update.
    void Resize_RowHeights();
    gfx::TCanvasSettings GetFixedFontCanvasSettings();
    gfx::TCanvasSettings GetCanvasSettingsForCell(int32_t ACol, int32_t ARow);
    // Font name, size, style, brush colour and font colour, in that order.
    static void SetCanvasFromCanvasSettings(gfx::TCanvas& ACanvas,
                                            const gfx::TCanvasSettings& settings);

    // ---- colours ----
    Wdef::TRulerPlotWordCloudColoursRec GetRulerPlotWordCloudFeatures() const {
        return fRulerPlotWordCloudFeatures;
    }
    void SetRulerPlotWordCloudFeatures(const Wdef::TRulerPlotWordCloudColoursRec& r) {
        fRulerPlotWordCloudFeatures = r;
    }
    Wdef::TWordHandling1ColourRecsArray GetWordHandling1ColourDetails() const {
        return fWordHandling1ColourDetails;
    }
    // Also the painter's below-threshold colour := the unused-background colour.
    void SetWordHandling1ColourDetails(const Wdef::TWordHandling1ColourRecsArray& a);
    Wdef::TWordHandling4ColourRecsArray GetWordHandling4ColourDetails() const {
        return fWordHandling4ColourDetails;
    }
    // Also the painter's greyed colour := $D3D3D3.
    void SetWordHandling4ColourDetails(const Wdef::TWordHandling4ColourRecsArray& a);
    // The colour is the normal-text background, differs from its text colour, and the style
    // is the current global one.
    bool AllColoursMatchStyle(My_TMSStyleBase::TTMSStyle aStyle, int32_t aBackgroundColour) const;

    // ---- painting ----
    // One cell for the grid's current output mode.
    void PrepareOutputAndDraw(gfx::TCanvas& Canvas, const gfx::TRect& R, int32_t ACurrentCol,
                              int32_t ARow, bool Selecionado);
    // The content of one cell.
    void DrawACellFul(gfx::TCanvas& Canvas, const gfx::TRect& R, bool Selected,
                      const Wdef::TGrid_data_rec& d, int32_t ACol, int32_t ADataRow);
    // Threshold 1: the painter's below-threshold colour; 2: its greyed colour; else colour.
    gfx::TColor DefaultOrBelowThresholdColour(gfx::TColor colour, uint8_t threshold) const;
    // ---- clipboard picture ----
    // A cell's rectangle in the picture: the scaled heights of the grid rows above it and the
    // scaled widths of the columns left of it, each summed in single precision and rounded
    // once; its own scaled height and width. Grid lines are not counted.
    gfx::TRect ComputedCellRectForClipboard(int32_t ACol, int32_t ARow, float scale);
    // Paints one cell (ARow a grid row, 0 for a heading) into the metafile canvas, moved by
    // the selection's top-left unless it is column 0 or row 0, and adds its text to the line.
    void ClipboardDrawInCell(int32_t clipColumn, int32_t clipLine, int32_t ACol, int32_t ARow);
    // ---- image export ----
    // A new screen image of R's size with the grid canvas's font.
    void SetupScreenImage(const gfx::TRect& R);
    // Saves the screen image by the name's extension (.bmp, .png) and frees it; a failure
    // shows the canned failed-to-save dialog and gives False. False without an image.
    bool SavedScreenImage(const rtl::String& AFullFname);

    // Opens the metafile canvas over the grid's picture (nothing without a grid).
    void OpenClipboardCanvas();
    void FreeClipboardCanvas();

    // One period label of a timeline, right-aligned at R.Left + right.
    void PaintDateAtRectTop(gfx::TCanvas& Canvas, const Wdef::TGrid_data_rec& d,
                            const gfx::TRect& R, gfx::TSize& Size, int32_t period, int32_t avail,
                            int32_t right, int32_t depth);

private:
    void DrawColumn0Marks(gfx::TCanvas& Canvas, const gfx::TRect& R, const Wdef::TGrid_data_rec& d);
    void DrawHeadingExtras(gfx::TCanvas& Canvas, const gfx::TRect& R, int32_t ACol);
    void DrawApproximateMark(gfx::TCanvas& Canvas, const gfx::TRect& R);
    void SetCellColours(gfx::TCanvas& Canvas, Wdef::TGrid_data_rec& d, int32_t ACol,
                        int32_t ADataRow, bool fixed, bool deleted);
    void SetPassFont(gfx::TCanvas& Canvas, const Wdef::TGrid_data_rec& d, int32_t pass,
                     bool Selected);
    void DrawConcordanceLine(gfx::TCanvas& Canvas, const gfx::TRect& R, bool Selected,
                             Wdef::TGrid_data_rec& d, int32_t ACol, int32_t ADataRow);
    void DrawGraphicCell(gfx::TCanvas& Canvas, const gfx::TRect& R, const Wdef::TGrid_data_rec& d);
    void DrawPlot(gfx::TCanvas& Canvas, const gfx::TRect& R, const Wdef::TGrid_data_rec& d,
                  int32_t bandTop, int32_t bandBottom);
    void DrawTimeline(gfx::TCanvas& Canvas, const gfx::TRect& R, const Wdef::TGrid_data_rec& d,
                      int32_t lineHeight);
    gfx::TColor Colour1(Wdef::TWordHandling1Colour c) const {
        return fWordHandling1ColourDetails[c];
    }
    gfx::TColor RulerColour(Wdef::TRulerPlotWordCloudColourTypes c) const {
        return fRulerPlotWordCloudFeatures.colours[c];
    }

    // The selected cell's share of a copy (PrepareOutputAndDraw in clipboard mode).
    void ClipboardCell(int32_t ACol, int32_t ARow);

    std::unique_ptr<Print_utilities::TPrinterOrganiser> fOwnPrintOrganiser;
    std::unique_ptr<gfx::TMetafileCanvas> fWmfCanvasOwner;
};

} // namespace CellHandlerU
