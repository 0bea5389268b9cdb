// The list-window grid that hosts place on their forms: the base grid with the column headings
// of the list it shows, their alignments and widths, and the selection in list terms.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Useful_Classes_base_numeric.h"
#include "foundation/Wdef.h"
#include "grids/CellHandlerU.h"
#include "grids/GridHandlerU_simple.h"
#include "rtl/strings.h"
#include "textproc/Print_utilities.h"
#include "ui/grids.h"
#include "ui/toolbar_controls.h"

namespace GridHandlerU {

using CellHandlerU::TQXBaseDataClass;
using CellHandlerU::TQXSister;

// The command message that hosts' menus send or post to the grid, the command code in the
// first parameter; and the help request the grid posts to the main form (help context first,
// the grid second).
constexpr uint32_t WM_QX_GRID_COMMAND = ui::WM_USER + 5000;
constexpr uint32_t WM_QX_HELP_REQUEST = ui::WM_USER + 144;

// Preview pages: the first grid row of each page (one more entry for the row after the last
// page), the page shown and the number of pages.
struct TPrintPreviewOutputRec {
    std::unique_ptr<Useful_Classes_base::T1LongintList> pg_start_line;
    int32_t current_page = 0;
    int32_t total_pages = 0;
    int32_t preview_max_col1_width = 0;
    bool preview_success = false;
};

// The list-window grid. Commands (WM_QX_GRID_COMMAND, codes 5000 to 5210) and keys become the
// host's events, with the list row (the entry index of the current row) and the current column
// as the host needs them; the host does the work. A command that arrives while another is
// handled (from a host's handler) is dropped; every command answers 0.
class TQX_Grid : public CellHandlerU::TQX_Base_Grid {
public:
    explicit TQX_Grid(ui::TComponent* AOwner);
    // Takes back the help requests still waiting in the message queue.
    ~TQX_Grid() override;

    // ---- fields ----
    Print_utilities::TQXPrinter_rec print_rec;
    bool fCtrl_K_pressed = false;
    bool fHandling_Message = false;
    // The column headings in display order.
    Wdef::TGrid_header_array grid_headers;
    Wdef::Talphabetical_sort fAlphabetical_sub_sort{};
    gfx::TColor FGridLineColour = gfx::clSilver;
    ui::TElComboBox* fTypeInCombo = nullptr; // the host's
    rtl::String Filename;
    ui::TGridRect ExportRowsAndColsRect;
    TPrintPreviewOutputRec print_pre_output;
    bool data_didnt_fit = false;
    bool ignore_whether_data_fits = false;
    // A floor for the width of column 1, set by the host.
    int32_t _MinimumColumn1Width = 0;
    Wdef::TTimeLineDataRecApr2020 Overall_TimeLineData;
    std::unique_ptr<Wdef::TFixedLangDetailsList> Alternate_languages;

    // ---- properties ----
    ui::TElComboBox* UnicodeTypeInEdit() const { return fTypeInCombo; }
    void SetUnicodeTypeInEdit(ui::TElComboBox* box) { fTypeInCombo = box; }
    Wdef::Talphabetical_sort AlphabeticalSubSort() const { return fAlphabetical_sub_sort; }
    // Stored in the grid and, when a list is shown, in the list.
    void SetAlphabeticalSort(Wdef::Talphabetical_sort value);
    gfx::TColor GridLineColour() const { return FGridLineColour; }
    void SetGridLineColour(gfx::TColor colour) { FGridLineColour = colour; }

    // ---- published events ----
    CellHandlerU::TQXGridNotifyEvent On_GetStarted;
    CellHandlerU::TQXGridRequestSaveasEvent On_RequestSaveAs;
    CellHandlerU::TQXGridNotifyEvent On_Print;
    CellHandlerU::TQXGridNotifyEvent On_PrintPreview;
    CellHandlerU::TQXGridSelectionEvent On_FindFiles;
    CellHandlerU::TQXGridSelectionEvent On_SourceTexts;
    CellHandlerU::TQXGridTagEvent On_Match;
    CellHandlerU::TQXGridNotifyEvent On_Zap;
    CellHandlerU::TQXGridPosOrNegEvent On_DeleteOrRestoreRow;
    CellHandlerU::TQXGridDoOrUndoEvent On_DeleteOrRestoreToEnd;
    CellHandlerU::TQXGridNotifyEvent On_SearchAndReplaceFilenames;
    CellHandlerU::TQXGridNotifyEvent On_SearchAndReplace;
    CellHandlerU::TQXGridNotifyEvent On_RandomReduce;
    CellHandlerU::TQXGridNotifyEvent On_EditLine;
    CellHandlerU::TQXGridSetKeyPressMode On_SetKeypressMode;
    CellHandlerU::TQXGridNotifyEvent On_Lemmas;
    CellHandlerU::TQXGridNotifyEvent On_ColumnLayout;
    CellHandlerU::TQXGridGrowOrShrinkEvent On_GrowOrShrink;
    CellHandlerU::TQXGridNotifyEvent On_AutoHeightText;
    CellHandlerU::TQXGridNotifyEvent On_Refresh;
    CellHandlerU::TQXGridNotifyEvent On_Collocates;
    CellHandlerU::TQXGridNotifyEvent On_Statistics;
    CellHandlerU::TQXGridNotifyEvent On_SummaryStats;
    CellHandlerU::TQXGridNotifyEvent On_ShowFilenames;
    CellHandlerU::TQXGridNotifyEvent On_Plot;
    CellHandlerU::TQXGridNotifyEvent On_ComputeLinks;
    CellHandlerU::TQXGridNotifyEvent On_Clusters;
    CellHandlerU::TQXGridNotifyEvent On_Clumps;
    CellHandlerU::TQXGridNotifyEvent On_Patterns;
    CellHandlerU::TQXGridNotifyEvent On_Associates;
    CellHandlerU::TQXGridNotifyEvent On_JoinClusters;
    CellHandlerU::TQXGridNotifyEvent On_ComputeConcordance;
    CellHandlerU::TQXGridNewColumnEvent On_NewColumnCreateOrDelete;
    CellHandlerU::TQXGridNotifyEvent On_ComputeRelationships;
    CellHandlerU::TQXGridNotifyEvent On_ClearSetColumn;
    CellHandlerU::TQXGridNotifyEvent On_PlotDisplayChange;
    CellHandlerU::TQXGridNotifyEvent On_ComputeTimeline;
    CellHandlerU::TQXGridNotifyEvent On_LoadAKeyWordList;
    CellHandlerU::TQXGridColAndRowEvent On_ShowSameFilenameTextFiles;
    CellHandlerU::TQXGridNotifyEvent On_DeleteStoplistItems;
    CellHandlerU::TQXGridNotifyEvent On_MergeWith;
    CellHandlerU::TQXGridNotifyEvent On_Undo;
    CellHandlerU::TQXGridNotifyEvent On_Redo;
    CellHandlerU::TQXGridNotifyEvent On_DeleteIf;
    CellHandlerU::TQXGridNotifyEvent On_FindDuplicates;
    CellHandlerU::TQXGridNotifyEvent On_PlayMedia;
    CellHandlerU::TQXGridNotifyEvent On_AutoJoin;
    CellHandlerU::TQX_StringBooleanFunctionEvent On_ComputeColumnTotals;
    CellHandlerU::TQXGridNotifyEvent On_FindUnusual;
    CellHandlerU::TQXGridTagEvent On_ModifySourceTexts;
    CellHandlerU::TQXGridNotifyEvent On_HighlightCollocate;
    CellHandlerU::TQXGridNotifyEvent On_MergeMarkedItems;
    CellHandlerU::TQXGridNotifyEvent On_FollowCollocates;
    CellHandlerU::TQXGridNotifyEvent On_RecomputeTokens;
    CellHandlerU::TQXGridNotifyEvent On_ChangeLanguageNow;
    CellHandlerU::TQXGridGetDefaultGridHeaders On_GetDefaultGridHeaders;
    CellHandlerU::TQXGridGridHeadersChangedEvent On_GridHeadersChanged;
    CellHandlerU::TQXGridColRowAndTagEvent On_SearchTextOrFindGeneral;
    CellHandlerU::TQXGridNotifyEvent On_ComputeWordCloud;
    CellHandlerU::TQXGridStringToStringFunctEvent On_EditSetColumn;
    CellHandlerU::TQXGridNotifyEvent On_ChangeFileDatesNow;
    CellHandlerU::TQXGridNotifyEvent On_SpeakACell;
    CellHandlerU::TQXGridNotifyEvent On_SaveLemmasAsLemmaFile;
    CellHandlerU::TQXGridNotifyEvent On_ColourCategorise;
    CellHandlerU::TQXGridNotifyEvent On_FreezeColumns;
    CellHandlerU::TQXGridNotifyEvent On_ReverseDelete;
    CellHandlerU::TQXGridNotifyEvent On_CheckLemmasForConsistency;
    CellHandlerU::TQXGridColumnEvent On_ComputeRelativeEntropy;
    // Fired by keys, typing and editing, not by commands.
    CellHandlerU::TQXGridCategoryChangedEvent On_CategoryChanged;
    CellHandlerU::TQXGridGetKeyPressMode On_GetKeypressMode;
    CellHandlerU::TQX_StringBooleanKeyFunctionEvent On_TypedKeyPreFiltered;
    CellHandlerU::TQXGridTypedinKeyEvent On_TypedInKey;
    CellHandlerU::TQX_StringBooleanFunctionEvent On_IsToolbarShowing;
    CellHandlerU::TQXGridPosOrNegEvent On_ShowOrHideToolbar;
    CellHandlerU::TQXGridColandRowBoolEvent On_TryStartingNewEdit;
    CellHandlerU::TQXGridNotifyEvent On_EscapePressed;
    CellHandlerU::TQXGridTweakHintEvent On_HeaderHintTweaked;
    CellHandlerU::TQXGridSaveDlgEvent On_Save;
    CellHandlerU::TQXGridSaveDlgEvent On_SaveDlg;
    CellHandlerU::TQXGridSaveToClipboardEvent On_SaveToClipboard;
    // Fired by SetComponentStyle (this grid's own, not the base grid's).
    CellHandlerU::TQXGridNotifyEvent On_StyleChanged;
    // Published for the hosts' own use; the grid never fires them.
    CellHandlerU::TQXGridGetFilenameEvent On_GetFilename;
    CellHandlerU::TQXGridTXTStringEvent On_GetViewerTXTString;
    CellHandlerU::TQXGridNotifyEvent On_Layout;
    CellHandlerU::TQXGridTryNewColumnEvent On_NewColumnToTry;
    CellHandlerU::TQXGridNewFileEvent On_NewFile;
    CellHandlerU::TQXGridNotifyDaddyEvent On_NotifyDadReFormColour;
    CellHandlerU::TQX_StringBooleanFunctionEvent On_OKtoSaveCustomisedHeadings;
    CellHandlerU::TQXGridSaveWithFilenameEvent On_SaveWithFilename;
    CellHandlerU::TQXGridNotifyEvent On_ShowGridColumnData;
    CellHandlerU::TQXGridStatusBarProgressEvent On_StatusbarPercent;

    // ---- commands, keys and typing ----
    // The command message: see the class comment. Codes outside 5000 .. 5210 and the codes no
    // command uses do nothing; 5022 is the clipboard copy.
    void HandleCommand(ui::TMessage& Message);
    // The platform grid's keys first, then bookmarks (Ctrl+1 .. Ctrl+9), Ctrl+K digits, typed
    // keys, Esc, hidden columns skipped by the arrows, Insert and Delete (restore and delete
    // rows), Ctrl+Insert (the clipboard copy), keypad 4 and 6 (concordance shift), 256 and 257
    // (next and previous preview page).
    void KeyDown(ui::Word& Key, ui::TShiftState Shift) override;
    // One typed key in the current key-press mode (typing_in when the host does not say).
    void Teclated(ui::Word Key);
    // Starts editing the current cell in the type-in box; False (with the canned message
    // naming the editable columns when the host refuses) when it does not start.
    bool StartANewEditSequence(ui::Word Key);
    // The hint for the cell under the mouse: row sizing on column 0, the heading's hint on
    // row 0 (aCellRect becomes the heading cell's rectangle); the grid's help context follows.
    rtl::String HintString(gfx::TPoint aMousePoint, gfx::TRect& aCellRect);

    // ---- clipboard ----
    // On_SaveToClipboard (the host fills in what to include), then the copy is started and
    // stopped. A copy that fails (a clipboard that will not open) still ends with screen
    // output and the metafile canvas freed; the exception reaches the caller.
    void SaveToClipboard();

    // ---- printing and preview (the host sets the output mode first) ----
    // Lays the rows out on pages: print_pre_output's page starts (one more for the row after
    // the last page), total_pages (the number of pages) and current_page; the organiser's
    // first and last pages from the selection. Each page holds at least one row, and none
    // holds more than the printable height except a page whose lone row is taller. The
    // result is the first row of the second page, 0 when everything fits on one page.
    int32_t PrintComputePageSizes();
    // Prints one page (0-based) with its header and footer; nothing for a page past the
    // last or without a list.
    void PrintOutputAPage(gfx::TCanvas& ACanvas, int32_t pg_number, bool PrintSelectionOnly);
    // Prints one row at y (y then grows by its height), from column 0 then first_col (at
    // least 1) to last_col, which becomes the column where a row no longer fits.
    void PrintOneRow(gfx::TCanvas& ACanvas, Wdef::TQXoutput mode, int32_t& y, int32_t& last_col,
                     int32_t first_col, int32_t row);
    // The header at the top left or the footer at the bottom right of the area inside the
    // margins; y grows by twice the text height.
    void PrintHeaderOrFooter(gfx::TCanvas& ACanvas, bool is_header, int32_t& y, int32_t page,
                             int32_t total);
    // The first "<date>" becomes today's date, the first "<page number>" "page / total" when
    // page is above 0.
    rtl::String PrintFormattedHeaderOrFooter(const rtl::String& text, int32_t page,
                                             int32_t total) const;
    int32_t PrinterCurrentLineHeight(int32_t screen_lineheight) const;
    // The row's height and the grid line, in printer dots for pra_printer.
    int32_t PrinterAGivenRowsHeight(Wdef::TQXoutput mode, int32_t row) const;

    // ---- image export of a timeline ----
    // A timeline list exported as one bitmap per period, named after aFilename with
    // "_<period date>_(col_<n>).bmp", optionally zipped into aFilename without paths (and the
    // bitmaps deleted). After a failed save the later periods are painted but not saved and
    // the result is False. Other lists (and timelines not exported by period) give False.
    // Screen output and the default cursor come back however it ends.
    bool ExportedDataTo(const rtl::String& aFilename, bool zip_too, bool deletethemAfterwards);
    // The cells of ExportRowsAndColsRect, row by row from (0, 0).
    void OutputExportData(gfx::TCanvas& ACanvas);
    void ImageOutputOneRow(gfx::TCanvas& ACanvas, int32_t& y, int32_t row);

    // ---- other operations ----
    // On_SaveDlg (unless skipped) may cancel, then On_Save.
    void DoSave(bool skip_dialog);
    // Unless the current row is 0: twice its height (at most MaxRowHeight) or half (at least
    // the default row height); the grid is refreshed.
    void GrowOrShrinkCurrentRow(bool growing);
    void SelectACell(int32_t, int32_t) {}
    using ui::TDrawGrid::CalcDrawInfo;
    // As the base grid's, firing this grid's On_StyleChanged.
    void SetComponentStyle(My_TMSStyleBase::TTMSStyle aStyle) override;

    // Shows a list: the list and its type are stored, the handler joins grid and list, the
    // grid gets the larger of the list type's standard number of headings and the list's
    // (exactly the standard number for a file-name list in a grid of more than 10 columns),
    // the list's alignments are sized to it, then the headings and alignments are loaded.
    void MatchGridToListType(Wdef::TQuorvexList aList_type, Wdef::TGrid_alternatives aKindOfDisplay,
                             TQXSister* aQXList);
    // Detaches the list (the host frees it afterwards).
    void ClearList();

    // The list's headings with _MinimumColumn1Width as column 1's minimum width, or the
    // standard headings of the grid's list type when the list has none.
    Wdef::TGrid_header_array GetGridHeaders(Wdef::TQuorvexList aList_type,
                                            TQXBaseDataClass* aQXList);
    // grid_headers from the list; a file-name list in a grid of more than 10 columns is cut
    // back to its standard headings and column count.
    void LoadGridHeaders();
    // The list's alignment of each column: right for column 0 and numerical columns, else the
    // heading list's (nothing for the statistics grid).
    void SetAlignments(TQXBaseDataClass* base_data);
    // Column widths from the headings (column 0 keeps its width): hidden columns 0, column 1
    // at least _MinimumColumn1Width and at most nine tenths of the monitor, a last plotting
    // column the rest of the client width, the others their 96-dpi widths scaled.
    void SetColumnWidths();
    void SetupHeaderOriginalColumns();

    // The entry index of the current row.
    int32_t RowToQXBaseListRow() const;
    // The selection without the fixed rows.
    ui::TGridRect SelectionWithoutFixedRow() const;
    // The main word of the entry at the top of the selection; '' when that row is no entry.
    rtl::String GetSelectedMainWordAsString();
    // A new list of entry indices: the list's marked entries (head first) with marked_items,
    // else the entries of the selected rows; empty without a list.
    std::unique_ptr<Useful_Classes_base::T1LongintList> GetSelectedRowsAsList(bool marked_items);
    // A list is shown and it has index data.
    bool GridDataHasIndex();
    Wdef::TGrid_data_rec GetColumnTotalDataForGrid(int32_t ACol, int32_t ARow);

private:
    // The area inside the margins for the mode: the printer's dots, the preview's screen
    // pixels from millimetres; nothing for other modes.
    bool PrintArea(Wdef::TQXoutput mode, gfx::TRect& area) const;
    void DoCommand(int32_t code);
    void SubSortAndSort(Wdef::Talphabetical_sort s);
    void PostHelpRequest();
    // The key as the character it types (letters in lower case unless Shift is held).
    static char16_t TypedCharacter(ui::Word Key);
    // The true column of the current column; the column itself without a list.
    int32_t TrueCurrentColumn() const;
};

} // namespace GridHandlerU
