/*
 * Turns host menu commands, keys and typed characters into calls to the host's events, and lays
 * out the grid for the list it shows. Commands arrive as WM_QX_GRID_COMMAND; HandleCommand stops
 * them from nesting and DoCommand sends each code to an event. Before each event fires, the
 * current display row is turned into a list row, and the current column is passed as it is.
 * MatchGridToListType must run before the heading, alignment and width methods, because it stores
 * the list, its type and the kind of display that they read. KeyDown and Teclated share the Ctrl+K
 * flag, the type-in box and the global first-keypress flag with the host's toolbar events.
 */
#include "grids/GridHandlerU.h"

#include <algorithm>

#include "foundation/GeneralRuntime2Const.h"
#include "foundation/Useful_Classes_base.h"
#include "foundation/Wdef_host_variables.h"
#include "foundation/logging_utilities.h"
#include "gfx/canvas_helpers.h"
#include "listdata/headingsU.h"
#include "messages/Base_HeadingsU.h"
#include "messages/qvex_error_dlgs_1.h"
#include "rtl/format.h"
#include "rtl/keep_value.h"
#include "rtl/numbers.h"

namespace GridHandlerU {

namespace {

// LoadGridHeaders and MatchGridToListType use this limit through CutBackToStandardHeadings; 10 is
// the largest column count that keeps a file-name list's own headings.
constexpr int32_t kFilenameListColumnLimit = 10;

// Key codes the host sends for the print preview's next and previous page.
constexpr ui::Word kNextPreviewPage = 256;
constexpr ui::Word kPreviousPreviewPage = 257;

// The help context of a row-sizing hint.
constexpr int32_t kExpandLineHelpContext = 2040;

// A file-name list in a grid of more than kFilenameListColumnLimit columns is shown with its
// standard headings only.
bool CutBackToStandardHeadings(Wdef::TQuorvexList listType, int32_t colCount) {
    // The test is strict: a file-name list in a grid of 10 columns keeps its own headings, and one
    // in a grid of 11 or more is cut back.
    return listType == Wdef::lt_filename_list && colCount > kFilenameListColumnLimit;
}

// The entry index of a display row.
int32_t ListRowOfDisplayRow(const TQX_Grid& g, int32_t displayRow) {
    // Plain subtraction, so a display row above the first entry row gives a negative index. For
    // example, if FirstEntryRow() is 2, display row 5 is entry 3 and display row 1 is -1.
    return displayRow - g.FirstEntryRow();
}

} // namespace

// Sets up the language list and the preview page-start list, and connects the command message to
// HandleCommand.
TQX_Grid::TQX_Grid(ui::TComponent* AOwner)
    : CellHandlerU::TQX_Base_Grid(AOwner),
      Alternate_languages(std::make_unique<Wdef::TFixedLangDetailsList>()) {
    // Created here so that the preview-page keys in KeyDown always find a list to read page starts
    // from.
    print_pre_output.pg_start_line = std::make_unique<Useful_Classes_base::T1LongintList>();
    // The handler captures this grid, so each command message reaches this instance's
    // HandleCommand.
    SetMessageHandler(WM_QX_GRID_COMMAND, [this](ui::TMessage& m) { HandleCommand(m); });
}

TQX_Grid::~TQX_Grid() {
    // PostHelpRequest posts this grid's address as the lParam. Any such request still queued would
    // point at a destroyed grid, so it is removed here.
    ui::Application().DiscardPostedMessages(WM_QX_HELP_REQUEST, reinterpret_cast<ui::LPARAM>(this));
}

void TQX_Grid::SetAlphabeticalSort(Wdef::Talphabetical_sort value) {
    fAlphabetical_sub_sort = value;
    // Without a list the value is kept only in the grid, and the next list shown does not receive
    // it here.
    if (fCurrentQXList)
        fCurrentQXList->AlphabeticalSubSort = value;
}

void TQX_Grid::SetComponentStyle(My_TMSStyleBase::TTMSStyle aStyle) {
    // The host is told before ApplyStyleColour runs, so the host's handler still sees the old
    // colours.
    if (On_StyleChanged)
        On_StyleChanged(this);
    ApplyStyleColour(aStyle);
}

int32_t TQX_Grid::TrueCurrentColumn() const {
    // Original_Column maps the displayed column to the list's own column. With no list the display
    // column is returned unchanged.
    return fCurrentQXList ? fCurrentQXList->Original_Column(Col()) : Col();
}

// ---- commands ----

void TQX_Grid::HandleCommand(ui::TMessage& Message) {
    // The result is set before the guard below, so a dropped command also answers 0.
    Message.Result = 0;
    if (fHandling_Message)
        return;
    // fHandling_Message stays true while DoCommand runs. A command sent from within a host's
    // handler during that time is turned away by the check above.
    rtl::TKeepValue<bool> handling(fHandling_Message, true);
    DoCommand(static_cast<int32_t>(Message.WParam));
}

void TQX_Grid::SubSortAndSort(Wdef::Talphabetical_sort s) {
    SetAlphabeticalSort(s);
    // The sub-sort is stored first, so DoSort on the current column already sees the new order.
    DoSort(Col(), false);
}

void TQX_Grid::PostHelpRequest() {
    const size_t c = static_cast<size_t>(Col());
    // A column beyond the headings keeps whatever help context the grid already had.
    if (c < grid_headers.size())
        HelpContext = grid_headers[c].HelpContext;
    ui::TForm* main = ui::Application().MainForm();
    // With no main form nothing is posted, but HelpContext has still been updated.
    if (!main)
        return;
    ui::PostMessage(main->Handle(), WM_QX_HELP_REQUEST, HelpContext,
                    reinterpret_cast<ui::LPARAM>(this));
}

namespace {

// The commands that only fire a notify event of the grid.
struct TNotifyCommand {
    // The command code, compared with the message's WParam.
    int32_t code;
    // A pointer to the event member, read through this->*event, so the table holds no grid
    // instance.
    CellHandlerU::TQXGridNotifyEvent TQX_Grid::*event;
};
// clang-format off
constexpr TNotifyCommand kNotifyCommands[] = {
    {5000, &TQX_Grid::On_GetStarted},
    {5004, &TQX_Grid::On_Print},
    {5005, &TQX_Grid::On_PrintPreview},
    {5011, &TQX_Grid::On_Zap},
    {5021, &TQX_Grid::On_RandomReduce},
    {5025, &TQX_Grid::On_Lemmas},
    {5029, &TQX_Grid::On_ColumnLayout},
    {5032, &TQX_Grid::On_AutoHeightText},
    {5034, &TQX_Grid::On_Collocates},
    {5035, &TQX_Grid::On_Collocates},
    {5036, &TQX_Grid::On_Statistics},
    {5037, &TQX_Grid::On_SummaryStats},
    {5038, &TQX_Grid::On_ShowFilenames},
    {5039, &TQX_Grid::On_Plot},
    {5041, &TQX_Grid::On_ComputeLinks},
    {5042, &TQX_Grid::On_Clusters},
    {5043, &TQX_Grid::On_Clumps},
    {5044, &TQX_Grid::On_Patterns},
    {5045, &TQX_Grid::On_Associates},
    {5048, &TQX_Grid::On_JoinClusters},
    {5050, &TQX_Grid::On_ComputeConcordance},
    {5053, &TQX_Grid::On_ComputeRelationships},
    {5054, &TQX_Grid::On_ClearSetColumn},
    {5058, &TQX_Grid::On_ComputeTimeline},
    {5070, &TQX_Grid::On_LoadAKeyWordList},
    {5076, &TQX_Grid::On_DeleteStoplistItems},
    {5078, &TQX_Grid::On_MergeWith},
    {5085, &TQX_Grid::On_DeleteIf},
    {5086, &TQX_Grid::On_FindDuplicates},
    {5095, &TQX_Grid::On_PlayMedia},
    {5104, &TQX_Grid::On_AutoJoin},
    {5131, &TQX_Grid::On_FindUnusual},
    {5150, &TQX_Grid::On_HighlightCollocate},
    {5153, &TQX_Grid::On_MergeMarkedItems},
    {5155, &TQX_Grid::On_FollowCollocates},
    {5162, &TQX_Grid::On_RecomputeTokens},
    {5164, &TQX_Grid::On_ChangeLanguageNow},
    {5179, &TQX_Grid::On_ComputeWordCloud},
    {5185, &TQX_Grid::On_ChangeFileDatesNow},
    {5186, &TQX_Grid::On_SpeakACell},
    {5193, &TQX_Grid::On_SaveLemmasAsLemmaFile},
    {5194, &TQX_Grid::On_ColourCategorise},
    {5195, &TQX_Grid::On_FreezeColumns},
    {5198, &TQX_Grid::On_ReverseDelete},
    {5201, &TQX_Grid::On_CheckLemmasForConsistency},
};
// clang-format on

} // namespace

// Codes found in kNotifyCommands fire their event and return at once. All other codes go through
// the switch; a code matched by neither does nothing.
void TQX_Grid::DoCommand(int32_t code) {
    // An event fires only when the host assigned it.
    auto fire = [this](const auto& event, auto... args) {
        if (event)
            event(this, args...);
    };
    // Passes the current selection rectangle. The handled flag the host may set is not read
    // afterwards.
    auto selection_event = [this](const CellHandlerU::TQXGridSelectionEvent& event) {
        bool handled = false;
        if (event)
            event(this, Selection(), handled);
    };
    // A linear scan of the table. Codes 5034 and 5035 both reach On_Collocates.
    for (const TNotifyCommand& n : kNotifyCommands) {
        if (n.code == code) {
            fire(this->*n.event);
            return;
        }
    }
    // Worked out once, before any handler runs, so every event in the switch gets the row as it
    // was when the command arrived.
    const int32_t listRow = RowToQXBaseListRow();
    switch (code) {
    case 5001:
        // 5001 saves without the dialog; 5079 below lets On_SaveDlg run first.
        DoSave(true);
        break;
    case 5079:
        DoSave(false);
        break;
    case 5002:
        fire(On_RequestSaveAs, basic_types::as_txt);
        break;
    case 5024:
        fire(On_RequestSaveAs, basic_types::as_xml);
        break;
    case 5028:
        fire(On_RequestSaveAs, basic_types::as_Excel_spreadsheet);
        break;
    case 5184:
        fire(On_RequestSaveAs, basic_types::as_RTF);
        break;
    case 5147:
        fire(On_RequestSaveAs, basic_types::as_images);
        break;
    case 5006:
        selection_event(On_FindFiles);
        break;
    case 5040:
        selection_event(On_SourceTexts);
        break;
    case 5007:
    case 5156:
    case 5157:
    case 5208:
    case 5209:
        // The tag is the code minus 5000; for example 5156 gives 156 and 5209 gives 209.
        fire(On_Match, code - 5000);
        break;
    case 5010:
    case 5096:
        // Codes 5010 and 5096 give the same alphabetical sub-sort.
        SubSortAndSort(Wdef::sort_alphabetically);
        break;
    case 5097:
        SubSortAndSort(Wdef::sort_reverse_word);
        break;
    case 5098:
        SubSortAndSort(Wdef::sort_word_length);
        break;
    case 5099:
        SubSortAndSort(Wdef::sort_case_sensitively);
        break;
    case 5126:
        SubSortAndSort(Wdef::sort_on_prefix);
        break;
    case 5127:
        SubSortAndSort(Wdef::sort_on_suffix);
        break;
    case 5012:
    case 5014:
        // 5012 passes true (delete) and 5014 passes false (restore).
        fire(On_DeleteOrRestoreRow, code == 5012);
        // The cursor moves one row below the selection. For example, with 20 rows and a selection
        // ending at row 19, it stays where it is.
        if (Selection().Bottom < RowCount() - 1)
            SetRow(Selection().Bottom + 1);
        Refresh();
        break;
    case 5013:
    case 5015:
        // The whole step, refresh included, is skipped when the host has no handler.
        if (On_DeleteOrRestoreToEnd) {
            {
                // The inner block ends the hourglass object's life before Refresh runs.
                CellHandlerU::THourglass hourglass;
                // 5013 passes true and 5015 passes false, with the list row taken before the
                // switch.
                On_DeleteOrRestoreToEnd(this, listRow, code == 5013);
            }
            Refresh();
        }
        break;
    case 5017:
        // File-name and statistics lists get their own search-and-replace event; every other list
        // type gets the general one.
        if (fCurrentListType == Wdef::lt_filename_list ||
            fCurrentListType == Wdef::lt_statistics_list)
            fire(On_SearchAndReplaceFilenames);
        else
            fire(On_SearchAndReplace);
        break;
    case 5018:
        fire(On_MarkOrUnmark, listRow, true);
        break;
    case 5167:
        fire(On_MarkOrUnmark, listRow, false);
        break;
    case 5019:
        fire(On_JoinOrUnjoin, listRow, true, false);
        break;
    case 5020:
        fire(On_JoinOrUnjoin, listRow, false, false);
        break;
    case 5047:
        fire(On_JoinOrUnjoin, listRow, false, true);
        break;
    case 5023:
        // A host's On_EditLine takes priority. Only without it does the command switch the
        // key-press mode to editing.
        if (On_EditLine)
            On_EditLine(this);
        else
            fire(On_SetKeypressMode, Wdef::editing_data);
        break;
    case 5030:
        fire(On_GrowOrShrink, Selection(), true);
        break;
    case 5031:
        fire(On_GrowOrShrink, Selection(), false);
        break;
    case 5033:
        fire(On_Refresh);
        Refresh();
        break;
    case 5052:
        fire(On_NewColumnCreateOrDelete, Wdef::tnc_extra_set, Wdef::td_keep, -1);
        break;
    case 5055:
        // Flips the plot style, then lets the host redraw before the grid refreshes.
        Uniform_plot = !Uniform_plot;
        fire(On_PlotDisplayChange);
        Refresh();
        break;
    case 5075:
        fire(On_ShowSameFilenameTextFiles, Col(), listRow);
        break;
    case 5082:
    case 5083: {
        // The reference picks the undo or redo event. The grid refreshes only when that event is
        // assigned.
        const CellHandlerU::TQXGridNotifyEvent& e = code == 5082 ? On_Undo : On_Redo;
        if (e) {
            e(this);
            Refresh();
        }
        break;
    }
    case 5103:
        PostHelpRequest();
        break;
    case 5114:
        fire(On_ComputeColumnTotals);
        break;
    case 5141:
    case 5142:
    case 5143:
        // Tags 141 to 143, the code minus 5000, as with On_Match.
        fire(On_ModifySourceTexts, code - 5000);
        break;
    case 5166:
        // Both events are needed. The default headings replace grid_headers and the new array is
        // reported back to the host.
        if (On_GetDefaultGridHeaders && On_GridHeadersChanged) {
            grid_headers = On_GetDefaultGridHeaders(this);
            On_GridHeadersChanged(this, grid_headers);
        }
        break;
    case 5170:
        // The tag 170 is the code minus 5000, as with On_Match.
        fire(On_SearchTextOrFindGeneral, listRow, Col(), 170);
        break;
    case 5176:
        fire(On_SetKeypressMode, Wdef::typing_in);
        break;
    case 5177:
        fire(On_SetKeypressMode, Wdef::setting_categories);
        break;
    case 5178:
        fire(On_SetKeypressMode, Wdef::editing_data);
        break;
    case 5180:
        fire(On_EditSetColumn, rtl::String());
        break;
    case 5199:
        GrowOrShrinkCurrentRow(true);
        break;
    case 5200:
        GrowOrShrinkCurrentRow(false);
        break;
    case 5210:
        fire(On_ComputeRelativeEntropy, Col());
        break;
    case 5022:
        SaveToClipboard();
        break;
    default:
        break; // the unused codes
    }
}

void TQX_Grid::SaveToClipboard() {
    // Runs first, so the host can fill in clipboard_settings before the copy starts.
    if (On_SaveToClipboard)
        On_SaveToClipboard(this, clipboard_settings);
    try {
        StartOrStopClipboard(true);
    } catch (...) {
        // On failure the output is ended here and the exception rethrown; the stop call below runs
        // only after a successful start.
        EndClipboardOutput();
        throw;
    }
    StartOrStopClipboard(false);
}

void TQX_Grid::DoSave(bool skip_dialog) {
    // ok starts true, so with no dialog, or with the dialog skipped, On_Save runs whenever it is
    // assigned. The dialog can cancel by setting it false.
    bool ok = true;
    if (On_SaveDlg && !skip_dialog)
        On_SaveDlg(this, ok);
    if (ok && On_Save)
        On_Save(this, ok);
}

void TQX_Grid::GrowOrShrinkCurrentRow(bool growing) {
    // Row 0 is the heading row and is never resized.
    if (Row() == 0)
        return;
    const int32_t h = RowHeights(Row());
    // For example, a 20-pixel row grows to min(MaxRowHeight, 40) or shrinks to
    // max(DefaultRowHeight(), 10).
    SetRowHeights(Row(),
                  growing ? std::min(MaxRowHeight, 2 * h) : std::max(DefaultRowHeight(), h / 2));
    Refresh();
}

// ---- keys ----

void TQX_Grid::KeyDown(ui::Word& Key, ui::TShiftState Shift) {
    // The platform grid handles the key first, so arrow keys have already moved the cursor when
    // the hidden-column skipping below runs.
    ui::TDrawGrid::KeyDown(Key, Shift);
    fMouseWheel = false;
    const bool ctrl = Shift.Contains(ui::ssCtrl), alt = Shift.Contains(ui::ssAlt);
    // Only an unmodified key reaches Teclated. Key is cleared either way, so a Ctrl or Alt chord
    // here is swallowed.
    auto typed = [&] {
        if (!ctrl && !alt)
            Teclated(Key);
        Key = 0;
    };
    if (Key >= u'0' && Key <= u'9') {
        const int32_t digit = Key - u'0';
        // The flag is cleared before it is used, so only the digit right after Ctrl+K counts; any
        // later digit is handled normally.
        const bool afterCtrlK = fCtrl_K_pressed;
        fCtrl_K_pressed = false;
        if (afterCtrlK) {
            if (On_CTrl_K)
                On_CTrl_K(this, digit);
            Key = 0;
        } else if (!ctrl || alt || digit == 0) {
            typed(); // with Ctrl held this swallows the key
        } else {
            if (On_GoToBookmark)
                On_GoToBookmark(this, digit);
            Key = 0;
        }
        return;
    }
    if (Key == u'K') {
        // Ctrl+K without Alt arms the flag for the next digit. Plain K is typed, and other chords
        // with K are swallowed.
        fCtrl_K_pressed = false;
        if (ctrl && !alt) {
            fCtrl_K_pressed = true;
            Key = 0;
        } else {
            typed();
        }
        return;
    }
    // Any key other than a digit or K disarms a pending Ctrl+K.
    fCtrl_K_pressed = false;
    const int32_t headings = static_cast<int32_t>(grid_headers.size());
    // Columns beyond the headings count as visible, so the loops below stop there.
    auto hidden = [&](int32_t c) {
        return c < headings && !grid_headers[static_cast<size_t>(c)].heading_visible;
    };
    switch (Key) {
    case ui::VK_RETURN:
    case ui::VK_SPACE:
        typed();
        break;
    case ui::VK_ESCAPE:
        if (On_EscapePressed)
            On_EscapePressed(this);
        else if (Useful_Classes_base::global_panic_state < 3)
            ++Useful_Classes_base::global_panic_state;
        Key = 0;
        break;
    case ui::VK_LEFT:
        // The base grid has already moved left. Hidden columns are then skipped further left,
        // stopping at column 1; for example, with columns 3 and 4 hidden, a move to 4 goes on to
        // 2.
        while (fCurrentQXList && Col() >= 2 && hidden(Col()))
            SetCol(Col() - 1);
        Key = 0;
        break;
    case ui::VK_RIGHT:
        // Stops at the last heading, as the left arrow stops at column 1.
        while (fCurrentQXList && Col() < headings - 1 && Col() < ColCount() - 1 && hidden(Col()))
            SetCol(Col() + 1);
        Key = 0;
        break;
    case ui::VK_INSERT:
        // Ctrl+Insert copies. Insert without Ctrl or Shift restores a row; Shift+Insert reaches
        // neither branch.
        if (ctrl && !alt && !Shift.Contains(ui::ssShift)) {
            SaveToClipboard();
            Key = 0;
            break;
        }
        if (!ctrl && !Shift.Contains(ui::ssShift) && On_DeleteOrRestoreRow) {
            On_DeleteOrRestoreRow(this, false);
            Key = 0;
        }
        break;
    case ui::VK_DELETE:
        // Delete deletes a row whatever modifiers are held, provided the host handles it.
        if (On_DeleteOrRestoreRow) {
            On_DeleteOrRestoreRow(this, true);
            Key = 0;
        }
        break;
    case ui::VK_NUMPAD4:
    case ui::VK_NUMPAD6: {
        // Keypad 4 shifts the concordance display by -1 and keypad 6 by +1.
        const int32_t step = Key == ui::VK_NUMPAD4 ? -1 : 1;
        Key = 0;
        MoveHorizontalConcDisplacement(step);
        Refresh();
        break;
    }
    case kNextPreviewPage: {
        TPrintPreviewOutputRec& p = print_pre_output;
        // Moves forward only while a later page exists. For example, with 3 pages, page 1 goes to
        // page 2 and page 2 stays.
        if (p.current_page < p.total_pages - 1) {
            ++p.current_page;
            SetTopRow(p.pg_start_line->GetAValue(p.current_page));
            SetRow(TopRow());
        }
        Key = 0;
        break;
    }
    case kPreviousPreviewPage: {
        TPrintPreviewOutputRec& p = print_pre_output;
        if (p.current_page >= 1) {
            --p.current_page;
            // The top row is held at 1 or more, so the heading row never becomes the top row of a
            // page.
            SetTopRow(std::max(1, p.pg_start_line->GetAValue(p.current_page)));
            SetRow(TopRow());
        }
        Key = 0;
        break;
    }
    default:
        if (Key >= u'A' && Key <= u'Z')
            typed();
        break;
    }
}

void TQX_Grid::MatchGridToListType(Wdef::TQuorvexList aList_type,
                                   Wdef::TGrid_alternatives aKindOfDisplay, TQXSister* aQXList) {
    fCurrentQXList = aQXList;
    fCurrentListType = aList_type;
    fKindOfDisplay = aKindOfDisplay;
    if (fCellmanager)
        fCellmanager->GridSetupLangFontRowcount(this, aQXList, aList_type, aKindOfDisplay);
    // The standard heading count is looked up by the list type.
    const int32_t standard = Base_HeadingsU::OfficialStandardNOfHeaders[aList_type];
    const int32_t own = aQXList && aQXList->GridHeadings() ? aQXList->GridHeadings()->Count() : 0;
    // For example, a standard count of 8 and 12 list headings give 12; a file-name list in a grid
    // of 14 columns gets 8.
    int32_t n = std::max(standard, own);
    if (CutBackToStandardHeadings(aList_type, ColCount()))
        n = standard;
    if (aQXList)
        aQXList->Alignments.resize(static_cast<size_t>(n));
    // The headings are loaded while the grid still has the list's columns, so that a file-name
    // list cut back to its standard columns gets the standard headings with them.
    LoadGridHeaders();
    // Set after LoadGridHeaders, which may already have cut a file-name list's columns back; n
    // equals that standard count in that case.
    SetColCount(n);
    SetAlignments(aQXList);
}

void TQX_Grid::ClearList() {
    // With a cell handler, the handler resets the grid to a word list with no list and no display.
    // Without one, only the stored pointer is cleared.
    if (fCellmanager)
        fCellmanager->GridSetupLangFontRowcount(this, nullptr, Wdef::lt_word_list, Wdef::grid_none);
    else
        fCurrentQXList = nullptr;
}

// The fallback uses the grid's fCurrentListType; the list-type argument is not read.
Wdef::TGrid_header_array TQX_Grid::GetGridHeaders(Wdef::TQuorvexList, TQXBaseDataClass* aQXList) {
    if (aQXList && aQXList->GridHeadings()) {
        Wdef::TGrid_header_array a;
        // Column 1's width in the copy is raised to at least _MinimumColumn1Width.
        headingsU::CopyGridHeaderListDataToArray(*aQXList->GridHeadings(), a, _MinimumColumn1Width);
        return a;
    }
    return headingsU::StandardGridHeaderArray(fCurrentListType);
}

void TQX_Grid::LoadGridHeaders() {
    // Checked against the grid's current column count, so the cut depends on the columns the grid
    // has when this runs.
    if (CutBackToStandardHeadings(fCurrentListType, ColCount())) {
        grid_headers = headingsU::StandardGridHeaderArray(fCurrentListType);
        SetColCount(Base_HeadingsU::OfficialStandardNOfHeaders[fCurrentListType]);
    } else {
        grid_headers = GetGridHeaders(fCurrentListType, fCurrentQXList);
    }
}

void TQX_Grid::SetAlignments(TQXBaseDataClass* base_data) {
    // The statistics grid and a missing list leave every alignment unchanged.
    if (fKindOfDisplay == Wdef::grid_statistics || !base_data)
        return;
    // Only columns present in both arrays are set, so neither array is indexed out of range.
    const size_t n = std::min(grid_headers.size(), base_data->Alignments.size());
    for (size_t i = 0; i < n; ++i) {
        const int32_t col = static_cast<int32_t>(i);
        // Column 0 and numerical columns are right-aligned. Other columns take the heading list's
        // alignment when the list has one, and otherwise keep their own.
        if (i == 0 || grid_headers[i].numerical)
            base_data->Alignments[i] = Wdef::right_aligned;
        else if (base_data->GridHeadings())
            base_data->Alignments[i] = base_data->GridHeadings()->GetAlignment(col);
    }
}

void TQX_Grid::SetColumnWidths() {
    if (grid_headers.empty())
        return;
    const int32_t n = std::min(ColCount(), static_cast<int32_t>(grid_headers.size()));
    const int32_t line = GridLineWidth();
    // x is the left edge of the next column, starting after column 0 and its grid line. It feeds
    // only the last-column fill below.
    int32_t x = ColWidths(0) + line;
    const ui::TMonitor* monitor = OwnerForm ? OwnerForm->Monitor() : nullptr;
    // The owner form's monitor is preferred, with the screen's monitor as the fallback.
    const int32_t monitorWidth = monitor ? monitor->Width : ui::Screen().Monitor().Width;
    for (int32_t i = 1; i < n; ++i) {
        const Wdef::TGrid_head32& h = grid_headers[static_cast<size_t>(i)];
        int32_t w = 0;
        if (!h.heading_visible) {
            w = 0;
        } else if (i == 1) {
            w = std::max(_MinimumColumn1Width, gfx::DimensionScaledForDPI(h.pixel_width96));
            // Integer division runs first; a 1920-pixel monitor caps column 1 at 1920 / 10 * 9 =
            // 1728.
            w = std::min(w, monitorWidth / 10 * 9);
        } else if (i == n - 1 && h.alignment == Wdef::plotting_aligned) {
            // A last plotting column fills the rest of the client width. For example, a client
            // width of 1000 with x at 700 gives 300; a negative remainder gives 0.
            w = std::max(0, ClientWidth() - x);
        } else {
            w = gfx::DimensionScaledForDPI(h.pixel_width96);
        }
        SetColWidths(i, w);
        if (i == 1 && logging_utilities::global_keeping_log)
            logging_utilities::AddToLogFile(
                rtl::Format(u"MinCol1Width %d, col 1 now %d", {_MinimumColumn1Width, w}));
        x += w + line;
    }
}

void TQX_Grid::SetupHeaderOriginalColumns() {
    LoadGridHeaders();
    SetColumnWidths();
}

int32_t TQX_Grid::RowToQXBaseListRow() const {
    return ListRowOfDisplayRow(*this, Row());
}

// Only the fixed rows are taken off, unlike ListRowOfDisplayRow. With one fixed row, a selection
// from rows 3 to 5 becomes 2 to 4.
ui::TGridRect TQX_Grid::SelectionWithoutFixedRow() const {
    ui::TGridRect s = Selection();
    s.Top -= FixedRows();
    s.Bottom -= FixedRows();
    return s;
}

rtl::String TQX_Grid::GetSelectedMainWordAsString() {
    if (!fCurrentQXList)
        return {};
    // The column-total rows above the entries are left out as well, as for the current row.
    const int32_t row = ListRowOfDisplayRow(*this, Selection().Top);
    // Maps the list row through the kind of display to an entry index.
    const int32_t i = fCurrentQXList->Converted_Freq_Overall(row, fKindOfDisplay);
    // A heading, total or overall row names no entry.
    if (i < 0 || i >= fCurrentQXList->Count())
        return {};
    return fCurrentQXList->GetMainWordAsString(i);
}

std::unique_ptr<Useful_Classes_base::T1LongintList>
TQX_Grid::GetSelectedRowsAsList(bool marked_items) {
    // A new empty list, so callers always receive an owned list.
    if (!fCurrentQXList)
        return std::make_unique<Useful_Classes_base::T1LongintList>();
    if (marked_items)
        return fCurrentQXList->ComputedListOfMarkedRows();
    // The selected display rows become list rows as the current row does, below the fixed
    // and the column-total rows.
    ui::TGridRect s = Selection();
    // Both edges are shifted the same way, so the number of rows selected stays the same.
    s.Top = ListRowOfDisplayRow(*this, s.Top);
    s.Bottom = ListRowOfDisplayRow(*this, s.Bottom);
    return fCurrentQXList->CopyOfTheSelectedRows(s, fKindOfDisplay);
}

// ---- typing and editing ----

char16_t TQX_Grid::TypedCharacter(ui::Word Key) {
    // GetKeyState is negative while Shift is down. Without Shift, 'A' (65) becomes 'a' (97); other
    // keys pass through unchanged.
    if (Key >= u'A' && Key <= u'Z' && ui::GetKeyState(ui::VK_SHIFT) >= 0)
        return static_cast<char16_t>(Key - u'A' + u'a');
    return static_cast<char16_t>(Key);
}

void TQX_Grid::Teclated(ui::Word Key) {
    // A key the host's pre-filter accepts is consumed here: the grid only refreshes, and no mode
    // handling or On_TypedInKey follows.
    if (On_TypedKeyPreFiltered && On_TypedKeyPreFiltered(this, Key)) {
        Refresh();
        return;
    }
    const bool toolbarEvents = On_ShowOrHideToolbar && On_IsToolbarShowing;
    // Global_FirstKeypress is shared by all grids, so only the first key typed in any grid can
    // show the toolbar here.
    if (!Wdef::Global_FirstKeypress) {
        if (toolbarEvents && !On_IsToolbarShowing(this))
            On_ShowOrHideToolbar(this, true);
        Wdef::Global_FirstKeypress = true;
    }
    // The hosts say which mode; without them the key is typed in.
    const Wdef::TKeyPressMode mode =
        On_GetKeypressMode ? On_GetKeypressMode(this) : Wdef::typing_in;
    switch (mode) {
    case Wdef::setting_categories:
        if (On_CategoryChanged)
            On_CategoryChanged(this, RowToQXBaseListRow(), TrueCurrentColumn(), Key);
        break;
    case Wdef::editing_data:
        // When the edit does not start, the function returns without On_TypedInKey or a refresh.
        if (!StartANewEditSequence(Key))
            return;
        break;
    case Wdef::typing_in:
        if (fTypeInCombo && toolbarEvents) {
            if (!On_IsToolbarShowing(this)) {
                On_ShowOrHideToolbar(this, true);
                // A toolbar that was just shown starts with an empty type-in box.
                fTypeInCombo->SetText(rtl::String());
            }
            // Return hides the toolbar and any other key keeps it shown; once it is hidden, the
            // key is neither added nor reported.
            On_ShowOrHideToolbar(this, Key != ui::VK_RETURN);
            if (!On_IsToolbarShowing(this))
                return;
            const rtl::String ch(1, TypedCharacter(Key));
            // With nothing selected the character is appended; otherwise it replaces the selected
            // text.
            if (fTypeInCombo->SelLength() == 0)
                fTypeInCombo->SetText(fTypeInCombo->Text() + ch);
            else
                fTypeInCombo->SetSelText(ch);
            if (fTypeInCombo->OnChange)
                fTypeInCombo->OnChange(this);
        }
        break;
    }
    if (On_TypedInKey)
        On_TypedInKey(this, RowToQXBaseListRow(), Col(), Key);
    Refresh();
}

bool TQX_Grid::StartANewEditSequence(ui::Word Key) {
    const int32_t c = Col();
    const int32_t headings = static_cast<int32_t>(grid_headers.size());
    // Needs the type-in box and the toolbar event, and a column from 1 to the last heading; column
    // 0 is never edited.
    if (!fTypeInCombo || !On_ShowOrHideToolbar || c <= 0 || c >= headings)
        return false;
    if (On_TryStartingNewEdit && !On_TryStartingNewEdit(this, c, RowToQXBaseListRow())) {
        rtl::String editable;
        // Lists the 1-based numbers of every column not marked nao_pode. For example, editable
        // columns 1 and 3 give "2,4".
        for (int32_t i = 0; i < headings; ++i) {
            if (grid_headers[static_cast<size_t>(i)].editable == Wdef::nao_pode)
                continue;
            if (!editable.empty())
                editable += u",";
            editable += rtl::IntToStr(i + 1);
        }
        qvex_error_dlgs_1::CantEditThisColumnOfData(OwnerForm, c + 1, editable);
        return false;
    }
    SelectCell(c, Row());
    const Wdef::TGrid_head32& h = grid_headers[static_cast<size_t>(c)];
    // The box's case follows the heading's output case, so upper- or lower-case columns are typed
    // that way.
    fTypeInCombo->SetCharCase(h.output_case == Wdef::upper_case_output   ? ui::ecUpperCase
                              : h.output_case == Wdef::lower_case_output ? ui::ecLowerCase
                                                                         : ui::ecNormal);
    // The current cell's record, fetched as the status bar reports it: the handler's last
    // record may be another cell's.
    const Wdef::TGrid_data_rec d =
        fCellmanager ? fCellmanager->StatusBarRecord(c, Row()) : Wdef::TGrid_data_rec{};
    const rtl::String text = Wdef::RelevantAffixesOfStringData(d);
    fTypeInCombo->SetText(text);
    // The cell's text goes to the top of the box's items unless it is already there.
    if (fTypeInCombo->Items().IndexOf(fTypeInCombo->Text()) < 0)
        fTypeInCombo->Items().Insert(0, fTypeInCombo->Text());
    On_ShowOrHideToolbar(this, Key != ui::VK_RETURN);
    // Without a host answer the toolbar is taken as showing.
    const bool showing = On_IsToolbarShowing ? On_IsToolbarShowing(this) : true;
    if (showing && fTypeInCombo->CanFocus())
        fTypeInCombo->SetFocus();
    return true;
}

rtl::String TQX_Grid::HintString(gfx::TPoint aMousePoint, gfx::TRect& aCellRect) {
    int32_t c = -1, r = -1;
    // c and r start at -1, so a point MouseToCell leaves unresolved matches neither branch and
    // gives an empty hint.
    MouseToCell(aMousePoint.X, aMousePoint.Y, c, r);
    rtl::String hint;
    // The row-sizing hint appears only on column 0 below the heading row, and only while rows can
    // be resized.
    if (c == 0 && r > 0 && Options().Contains(ui::goRowSizing)) {
        hint = GeneralRuntime2Const::_QXExpandThisLine();
        HelpContext = kExpandLineHelpContext;
    } else if (r == 0 && c >= 0 && fCurrentQXList &&
               c < static_cast<int32_t>(grid_headers.size())) {
        const Wdef::TGrid_head32& h = grid_headers[static_cast<size_t>(c)];
        hint = On_HeaderHintTweaked ? On_HeaderHintTweaked(this, c, h.hint) : h.hint;
        aCellRect = CellRect(c, 0);
        HelpContext = h.HelpContext;
    }
    return hint;
}

bool TQX_Grid::GridDataHasIndex() {
    return fCurrentQXList && fCurrentQXList->DataHasAssociatedIndexData();
}

Wdef::TGrid_data_rec TQX_Grid::GetColumnTotalDataForGrid(int32_t ACol, int32_t ARow) {
    // Without a cell handler an empty record is returned.
    return fCellmanager ? fCellmanager->GetColumnTotalDataForGrid(ACol, ARow)
                        : Wdef::TGrid_data_rec{};
}

} // namespace GridHandlerU
