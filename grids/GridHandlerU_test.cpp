// The list-window grid's commands, keys, typing, editing, mouse, hints and help requests,
// driven through the platform: commands sent and posted, keys pressed, cells clicked.
#include "grids/GridHandlerU.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "foundation/GeneralRuntime2Const.h"
#include "foundation/Useful_Classes_base.h"
#include "foundation/Wdef_host_variables.h"
#include "grids/CellHandlerU_testing.h"
#include "textproc/My_TMSStyleBase.h"
#include "ui/forms.h"
#include "ui/keys.h"
#include "ui/toolbar_controls.h"

namespace {

using namespace CellHandlerU_testing;
using CellHandlerU::TQX_Base_Grid;
using GridHandlerU::WM_QX_GRID_COMMAND;
using GridHandlerU::WM_QX_HELP_REQUEST;

// Turns event arguments into short text for the call log: bools become 1 or 0, enums and integers
// become decimals, rectangles become four comma-separated numbers, strings are quoted, header
// arrays become their size, and anything else becomes "?".
template <class T> std::string ToStr(const T& v) {
    if constexpr (std::is_same_v<T, bool>)
        return v ? "1" : "0";
    else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>)
        return std::to_string(static_cast<int64_t>(v));
    else if constexpr (std::is_same_v<T, ui::TGridRect>)
        return std::to_string(v.Left) + "," + std::to_string(v.Top) + "," +
               std::to_string(v.Right) + "," + std::to_string(v.Bottom);
    else if constexpr (std::is_same_v<T, rtl::String>)
        return "'" + rtl::StringToUtf8(v) + "'";
    else if constexpr (std::is_same_v<T, Wdef::TGrid_header_array>)
        return std::to_string(v.size());
    else
        return "?";
}

// A list grid of five columns (column 3 hidden; display columns 3 and 4 show true columns 4 and
// 3) over five words, current cell column 2 of
// display row 4 (list row 3), with every event of the grid recording its call.
struct ListGrid : GridFixture {
    // One entry per event call, in the form Name(arg,arg,...), which the tests compare as a whole.
    std::vector<std::string> log;

    // The fold expression appends each argument's text, with a comma before all but the first, so
    // a call without arguments logs "Name()".
    template <class... A> void Log(const char* name, const A&... a) {
        std::string s;
        ((s += (s.empty() ? "" : ",") + ToStr(a)), ...);
        log.push_back(std::string(name) + "(" + s + ")");
    }
    // A recording event handler returning R's zero value.
    template <class R = void> auto Rec(const char* name) {
        // Any event signature fits: the first argument (the sender) is dropped, and the rest are
        // logged in order.
        return [this, name](auto*, auto... a) -> R {
            this->Log(name, a...);
            // Non-void events return a value-initialised R, so bool events answer false and the
            // EditSetColumn string event answers an empty string.
            if constexpr (!std::is_void_v<R>)
                return R{};
        };
    }

    void SetUp() override {
        GridFixture::SetUp();
        // The heading with true column 4 comes before the one with true column 3, which produces
        // the swapped display order described above.
        Headings({Heading(0, u"N", Wdef::right_aligned, 30),
                  Heading(1, u"Word", Wdef::default_aligned, 80),
                  Heading(2, u"Freq.", Wdef::right_aligned, 60),
                  Heading(4, u"Hidden", Wdef::right_aligned, 60),
                  Heading(3, u"Texts", Wdef::right_aligned, 60)});
        Words({u"a", u"b", u"c", u"d", u"e"});
        Show();
        // Sets one grid column per heading, so that every heading has a column to show in.
        grid->SetColCount(5); // as many columns as headings
        // Display column 3 is the hidden one, so arrow keys and moves must step over it.
        grid->grid_headers[3].heading_visible = false;
        grid->SetCol(2);
        grid->SetRow(4);
        // Clears any messages queued while the grid was being shown, so posted-command tests see
        // only their own messages.
        ui::Application().DiscardPostedMessages();
        // Resets the stop level and the first-keypress flag, which are process-wide and would
        // otherwise leak between tests.
        Useful_Classes_base::global_panic_state = 0;
        Wdef::Global_FirstKeypress = true;
    }

    void WireAll() {
        TQX_Grid& g = *grid;
        g.On_GetStarted = Rec("GetStarted");
        g.On_RequestSaveAs = Rec<bool>("RequestSaveAs");
        g.On_Print = Rec("Print");
        g.On_PrintPreview = Rec("PrintPreview");
        g.On_FindFiles = Rec("FindFiles");
        g.On_SourceTexts = Rec("SourceTexts");
        g.On_Match = Rec("Match");
        g.On_Zap = Rec("Zap");
        g.On_DeleteOrRestoreRow = Rec("DeleteOrRestoreRow");
        g.On_DeleteOrRestoreToEnd = Rec("DeleteOrRestoreToEnd");
        g.On_SearchAndReplaceFilenames = Rec("SearchAndReplaceFilenames");
        g.On_SearchAndReplace = Rec("SearchAndReplace");
        g.On_MarkOrUnmark = Rec("MarkOrUnmark");
        g.On_JoinOrUnjoin = Rec("JoinOrUnjoin");
        g.On_RandomReduce = Rec("RandomReduce");
        g.On_EditLine = Rec("EditLine");
        g.On_SetKeypressMode = Rec("SetKeypressMode");
        g.On_Lemmas = Rec("Lemmas");
        g.On_ColumnLayout = Rec("ColumnLayout");
        g.On_GrowOrShrink = Rec("GrowOrShrink");
        g.On_AutoHeightText = Rec("AutoHeightText");
        g.On_Refresh = Rec("Refresh");
        g.On_Collocates = Rec("Collocates");
        g.On_Statistics = Rec("Statistics");
        g.On_SummaryStats = Rec("SummaryStats");
        g.On_ShowFilenames = Rec("ShowFilenames");
        g.On_Plot = Rec("Plot");
        g.On_ComputeLinks = Rec("ComputeLinks");
        g.On_Clusters = Rec("Clusters");
        g.On_Clumps = Rec("Clumps");
        g.On_Patterns = Rec("Patterns");
        g.On_Associates = Rec("Associates");
        g.On_JoinClusters = Rec("JoinClusters");
        g.On_ComputeConcordance = Rec("ComputeConcordance");
        g.On_NewColumnCreateOrDelete = Rec("NewColumnCreateOrDelete");
        g.On_ComputeRelationships = Rec("ComputeRelationships");
        g.On_ClearSetColumn = Rec("ClearSetColumn");
        g.On_PlotDisplayChange = Rec("PlotDisplayChange");
        g.On_ComputeTimeline = Rec("ComputeTimeline");
        g.On_LoadAKeyWordList = Rec("LoadAKeyWordList");
        g.On_ShowSameFilenameTextFiles = Rec("ShowSameFilenameTextFiles");
        g.On_DeleteStoplistItems = Rec("DeleteStoplistItems");
        g.On_MergeWith = Rec("MergeWith");
        g.On_Undo = Rec("Undo");
        g.On_Redo = Rec("Redo");
        g.On_DeleteIf = Rec("DeleteIf");
        g.On_FindDuplicates = Rec("FindDuplicates");
        g.On_PlayMedia = Rec("PlayMedia");
        g.On_AutoJoin = Rec("AutoJoin");
        g.On_ComputeColumnTotals = Rec<bool>("ComputeColumnTotals");
        g.On_FindUnusual = Rec("FindUnusual");
        g.On_ModifySourceTexts = Rec("ModifySourceTexts");
        g.On_HighlightCollocate = Rec("HighlightCollocate");
        g.On_MergeMarkedItems = Rec("MergeMarkedItems");
        g.On_FollowCollocates = Rec("FollowCollocates");
        g.On_RecomputeTokens = Rec("RecomputeTokens");
        g.On_ChangeLanguageNow = Rec("ChangeLanguageNow");
        // Returns two default headers, so command 5166 logs GridHeadersChanged with a size of 2.
        g.On_GetDefaultGridHeaders = [this](auto*) {
            Log("GetDefaultGridHeaders");
            return Wdef::TGrid_header_array(2);
        };
        g.On_GridHeadersChanged = Rec("GridHeadersChanged");
        g.On_SearchTextOrFindGeneral = Rec("SearchTextOrFindGeneral");
        g.On_ComputeWordCloud = Rec("ComputeWordCloud");
        g.On_EditSetColumn = Rec<rtl::String>("EditSetColumn");
        g.On_ChangeFileDatesNow = Rec("ChangeFileDatesNow");
        g.On_SpeakACell = Rec("SpeakACell");
        g.On_SaveLemmasAsLemmaFile = Rec("SaveLemmasAsLemmaFile");
        g.On_ColourCategorise = Rec("ColourCategorise");
        g.On_FreezeColumns = Rec("FreezeColumns");
        g.On_ReverseDelete = Rec("ReverseDelete");
        g.On_CheckLemmasForConsistency = Rec("CheckLemmasForConsistency");
        g.On_ComputeRelativeEntropy = Rec("ComputeRelativeEntropy");
        g.On_Save = Rec("Save");
        g.On_SaveDlg = Rec("SaveDlg");
        g.On_Sort = Rec("Sort");
        g.On_CTrl_K = Rec("CtrlK");
        g.On_GoToBookmark = Rec("GoToBookmark");
        // Logged without its settings argument, which is taken by reference, so the entry reads
        // "SaveToClipboard()".
        g.On_SaveToClipboard = [this](auto*, Wdef::TQXClipboardSettings&) {
            Log("SaveToClipboard");
        };
    }

    // A command sent through Perform is handled at once and must return 0.
    void Send(int32_t code) { EXPECT_EQ(grid->Perform(WM_QX_GRID_COMMAND, code, 0), 0); }
    void Post(int32_t code) {
        // The same command travels through the message queue, and ProcessMessages dispatches it
        // before the log is checked.
        ASSERT_TRUE(ui::PostMessage(grid->Handle(), WM_QX_GRID_COMMAND, code, 0));
        ui::Application().ProcessMessages();
    }
};

TEST_F(ListGrid, EveryCommandFiresItsEventWithItsArguments) {
    WireAll();
    // The selection as a rectangle: the current cell, column 2 on row 4, on each side.
    const std::string sel = "2,4,2,4";
    const struct {
        int32_t code;
        std::vector<std::string> calls;
    } cases[] = {
        {4999, {}},
        {5000, {"GetStarted()"}},
        {5001, {"Save(1)"}},
        {5079, {"SaveDlg(1)", "Save(1)"}},
        {5002, {"RequestSaveAs(" + ToStr(basic_types::as_txt) + ")"}},
        {5024, {"RequestSaveAs(" + ToStr(basic_types::as_xml) + ")"}},
        {5028, {"RequestSaveAs(" + ToStr(basic_types::as_Excel_spreadsheet) + ")"}},
        {5184, {"RequestSaveAs(" + ToStr(basic_types::as_RTF) + ")"}},
        {5147, {"RequestSaveAs(" + ToStr(basic_types::as_images) + ")"}},
        {5004, {"Print()"}},
        {5005, {"PrintPreview()"}},
        {5006, {"FindFiles(" + sel + ",0)"}},
        {5040, {"SourceTexts(" + sel + ",0)"}},
        {5007, {"Match(7)"}},
        {5156, {"Match(156)"}},
        {5157, {"Match(157)"}},
        {5208, {"Match(208)"}},
        {5209, {"Match(209)"}},
        {5010, {"Sort(2,2,0)"}},
        {5096, {"Sort(2,2,0)"}},
        {5097, {"Sort(2,2,0)"}},
        {5098, {"Sort(2,2,0)"}},
        {5099, {"Sort(2,2,0)"}},
        {5126, {"Sort(2,2,0)"}},
        {5127, {"Sort(2,2,0)"}},
        {5011, {"Zap()"}},
        {5013, {"DeleteOrRestoreToEnd(3,1)"}},
        {5015, {"DeleteOrRestoreToEnd(3,0)"}},
        {5017, {"SearchAndReplace()"}},
        {5018, {"MarkOrUnmark(3,1)"}},
        {5167, {"MarkOrUnmark(3,0)"}},
        {5019, {"JoinOrUnjoin(3,1,0)"}},
        {5020, {"JoinOrUnjoin(3,0,0)"}},
        {5047, {"JoinOrUnjoin(3,0,1)"}},
        {5021, {"RandomReduce()"}},
        {5022, {"SaveToClipboard()"}},
        {5023, {"EditLine()"}},
        {5025, {"Lemmas()"}},
        {5029, {"ColumnLayout()"}},
        {5030, {"GrowOrShrink(" + sel + ",1)"}},
        {5031, {"GrowOrShrink(" + sel + ",0)"}},
        {5032, {"AutoHeightText()"}},
        {5033, {"Refresh()"}},
        {5034, {"Collocates()"}},
        {5035, {"Collocates()"}},
        {5036, {"Statistics()"}},
        {5037, {"SummaryStats()"}},
        {5038, {"ShowFilenames()"}},
        {5039, {"Plot()"}},
        {5041, {"ComputeLinks()"}},
        {5042, {"Clusters()"}},
        {5043, {"Clumps()"}},
        {5044, {"Patterns()"}},
        {5045, {"Associates()"}},
        {5048, {"JoinClusters()"}},
        {5050, {"ComputeConcordance()"}},
        {5052,
         {"NewColumnCreateOrDelete(" + ToStr(Wdef::tnc_extra_set) + "," + ToStr(Wdef::td_keep) +
          ",-1)"}},
        {5053, {"ComputeRelationships()"}},
        {5054, {"ClearSetColumn()"}},
        {5055, {"PlotDisplayChange()"}},
        {5058, {"ComputeTimeline()"}},
        {5070, {"LoadAKeyWordList()"}},
        {5075, {"ShowSameFilenameTextFiles(2,3)"}},
        {5076, {"DeleteStoplistItems()"}},
        {5078, {"MergeWith()"}},
        {5082, {"Undo()"}},
        {5083, {"Redo()"}},
        {5085, {"DeleteIf()"}},
        {5086, {"FindDuplicates()"}},
        {5090, {}},
        {5095, {"PlayMedia()"}},
        {5104, {"AutoJoin()"}},
        {5114, {"ComputeColumnTotals()"}},
        {5130, {}},
        {5131, {"FindUnusual()"}},
        {5141, {"ModifySourceTexts(141)"}},
        {5142, {"ModifySourceTexts(142)"}},
        {5143, {"ModifySourceTexts(143)"}},
        {5150, {"HighlightCollocate()"}},
        {5153, {"MergeMarkedItems()"}},
        {5155, {"FollowCollocates()"}},
        {5162, {"RecomputeTokens()"}},
        {5164, {"ChangeLanguageNow()"}},
        {5166, {"GetDefaultGridHeaders()", "GridHeadersChanged(2)"}},
        {5170, {"SearchTextOrFindGeneral(3,2,170)"}},
        {5176, {"SetKeypressMode(" + ToStr(Wdef::typing_in) + ")"}},
        {5177, {"SetKeypressMode(" + ToStr(Wdef::setting_categories) + ")"}},
        {5178, {"SetKeypressMode(" + ToStr(Wdef::editing_data) + ")"}},
        {5179, {"ComputeWordCloud()"}},
        {5180, {"EditSetColumn('')"}},
        {5185, {"ChangeFileDatesNow()"}},
        {5186, {"SpeakACell()"}},
        {5193, {"SaveLemmasAsLemmaFile()"}},
        {5194, {"ColourCategorise()"}},
        {5195, {"FreezeColumns()"}},
        {5198, {"ReverseDelete()"}},
        {5201, {"CheckLemmasForConsistency()"}},
        {5210, {"ComputeRelativeEntropy(2)"}},
        {5211, {}},
    };
    // Restored before each run, because code 5166 replaces the headers with the two defaults.
    const Wdef::TGrid_header_array headers = grid->grid_headers;
    for (const auto& c : cases) {
        // Each code runs twice, once sent and once posted, and must produce the same calls either
        // way.
        for (bool posted : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.code << (posted ? " posted" : " sent"));
            log.clear();
            grid->grid_headers = headers;
            // Column and row are reset each time, because some commands move the current cell.
            grid->SetCol(2);
            grid->SetRow(4);
            if (posted)
                Post(c.code);
            else
                Send(c.code);
            // Codes listed with no calls, such as 4999, 5090, 5130 and 5211, must fire no event at
            // all.
            EXPECT_EQ(log, c.calls);
        }
    }
}

TEST_F(ListGrid, CommandsWithoutTheirFirstEventTakeTheFallback) {
    WireAll();
    // With no edit-line event, command 5023 falls back to switching the keypress mode to editing
    // data.
    grid->On_EditLine = nullptr;
    Send(5023);
    EXPECT_EQ(log, std::vector<std::string>{"SetKeypressMode(" + ToStr(Wdef::editing_data) + ")"});
    log.clear();
    // For a filename list, search-and-replace goes to the filename variant instead.
    grid->Set_CurrentListType(Wdef::lt_filename_list);
    Send(5017);
    EXPECT_EQ(log, std::vector<std::string>{"SearchAndReplaceFilenames()"});
    const bool plot = grid->Uniform_plot;
    // Command 5055 flips Uniform_plot on the grid, on top of any event it fires.
    Send(5055);
    EXPECT_NE(grid->Uniform_plot, plot);
}

TEST_F(ListGrid, ACommandFromAHandlerDoesNothingAndAThrowingHandlerLeavesNoTrace) {
    int32_t zaps = 0;
    grid->On_Zap = [&](TQX_Base_Grid*) { ++zaps; };
    // A command sent while another command is being handled is ignored, so this nested Zap never
    // runs.
    grid->On_Print = [&](TQX_Base_Grid*) { Send(5011); };
    Send(5004);
    EXPECT_EQ(zaps, 0);
    grid->On_DeleteOrRestoreToEnd = [](TQX_Base_Grid*, int32_t, bool) {
        throw rtl::Exception(u"host failed");
    };
    ui::Screen().CursorHistory().clear();
    // The handler's exception passes out of Perform unchanged.
    EXPECT_THROW(Send(5013), rtl::Exception);
    // Even after the throw, the cursor is back to the default and the busy flag is cleared, so the
    // next command below still works.
    EXPECT_EQ(ui::Screen().Cursor(), ui::crDefault);
    EXPECT_FALSE(grid->fHandling_Message);
    Send(5011);
    EXPECT_EQ(zaps, 1);
}

TEST_F(ListGrid, SubSortCommandSortsOnTheTrueColumnUnderTheHourglass) {
    std::vector<std::string> sorts;
    std::vector<ui::TCursor> during;
    grid->On_Sort = [&](TQX_Base_Grid*, int32_t cur, int32_t t, bool clicked) {
        during.push_back(ui::Screen().Cursor());
        sorts.push_back(ToStr(cur) + "," + ToStr(t) + "," + ToStr(clicked));
    };
    // Display column 4 shows true column 3, so the sort is asked for on column 3.
    grid->SetCol(4);
    ui::Screen().CursorHistory().clear();
    Send(5097);
    EXPECT_EQ(sorts, std::vector<std::string>{"3,3,0"});
    // The cursor is an hourglass while the sort event runs and goes back to the default
    // afterwards.
    EXPECT_EQ(during, std::vector<ui::TCursor>{ui::crHourGlass});
    EXPECT_EQ(ui::Screen().CursorHistory(),
              (std::vector<ui::TCursor>{ui::crHourGlass, ui::crDefault}));
    // Command 5097 stores the reverse-word sub-sort both on the grid and on its list.
    EXPECT_EQ(grid->AlphabeticalSubSort(), Wdef::sort_reverse_word);
    EXPECT_EQ(list->AlphabeticalSubSort, Wdef::sort_reverse_word);
    EXPECT_EQ(list->true_current_sort_column, 3);
    // Command 5010 goes back to the alphabetical sub-sort.
    Send(5010);
    EXPECT_EQ(grid->AlphabeticalSubSort(), Wdef::sort_alphabetically);
    EXPECT_EQ(list->AlphabeticalSubSort, Wdef::sort_alphabetically);
    EXPECT_EQ(sorts.size(), 2u);
    // Without a list the sort does nothing.
    grid->ClearList();
    Send(5010);
    EXPECT_EQ(sorts.size(), 2u);
}

TEST_F(ListGrid, DeletingOrRestoringMovesBelowTheSelection) {
    WireAll();
    grid->SetOptions(grid->Options() + ui::TGridOptions{ui::goRangeSelect});
    // The fields go Left, Top, Right, Bottom: column 1, rows 2 to 4.
    grid->SetSelection({1, 2, 1, 4}); // rows 2 to 4, current row 4
    Send(5012);
    // Command 5012 logs the delete with 1, and the current row moves to the row just under the
    // selection.
    EXPECT_EQ(log, std::vector<std::string>{"DeleteOrRestoreRow(1)"});
    EXPECT_EQ(grid->Row(), 5);
    const int32_t last = grid->RowCount() - 1;
    grid->SetRow(last);
    // On the last row there is nowhere further down to go, so the row stays put.
    Send(5014);
    EXPECT_EQ(grid->Row(), last);
}

TEST_F(ListGrid, TheHelpRequestGoesToTheMainFormAndDiesWithTheGrid) {
    // The help context comes from the heading of the current column, column 2.
    grid->grid_headers[2].HelpContext = 777;
    std::vector<std::pair<ui::WPARAM, ui::LPARAM>> received;
    ui::TForm main(nullptr);
    main.SetMessageHandler(WM_QX_HELP_REQUEST,
                           [&](ui::TMessage& m) { received.emplace_back(m.WParam, m.LParam); });
    // With no main form set, command 5103 posts nothing.
    Send(5103); // no main form: nothing posted
    EXPECT_EQ(ui::Application().PostedCount(), 0u);
    ui::Application().SetMainForm(&main);
    Send(5103);
    ui::Application().ProcessMessages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, 777);
    // The request carries the help context in WParam and the grid's address in LParam; the grid's
    // own HelpContext is set to match.
    EXPECT_EQ(received[0].second, reinterpret_cast<ui::LPARAM>(grid));
    EXPECT_EQ(grid->HelpContext, 777);
    // A grid freed before the main form takes its request takes the request back.
    Send(5103);
    EXPECT_EQ(ui::Application().PostedCount(), 1u);
    // Deleting the grid while its request is still queued must drop the request, so the main
    // form's handler is not called a second time.
    delete grid;
    grid = nullptr;
    ui::Application().ProcessMessages();
    EXPECT_EQ(received.size(), 1u);
    // Unset before the local form goes out of scope, so the application does not keep a pointer to
    // it.
    ui::Application().SetMainForm(nullptr);
}

TEST_F(ListGrid, StyleSearchDisplayAndTotalEntries) {
    int32_t baseStyled = 0, gridStyled = 0;
    // The grid's own style event replaces the base class's, so only the grid's handler fires.
    static_cast<TQX_Base_Grid*>(grid)->On_StyleChanged = [&](TQX_Base_Grid*) { ++baseStyled; };
    grid->On_StyleChanged = [&](TQX_Base_Grid*) { ++gridStyled; };
    grid->SetComponentStyle(My_TMSStyleBase::Global_TMSStyle);
    EXPECT_EQ(gridStyled, 1);
    EXPECT_EQ(baseStyled, 0);
    // The background colour comes from the handler's colour details for unused background.
    EXPECT_EQ(grid->Color, handler.fWordHandling1ColourDetails[Wdef::wh_unused_background]);

    Wdef::TSearch_word_format_rec a, b;
    a.typed_in_text = u"alpha";
    b.typed_in_text = u"beta";
    grid->SetDrawForGridSearchDisplay({a, b});
    EXPECT_GE(handler.CellPainter->IndexOfASearch(a), 0);
    EXPECT_GE(handler.CellPainter->IndexOfASearch(b), 0);
    // Clearing one search removes only that search from the painter and leaves the other.
    grid->ClearSearchDisplay(a);
    EXPECT_LT(handler.CellPainter->IndexOfASearch(a), 0);
    EXPECT_GE(handler.CellPainter->IndexOfASearch(b), 0);

    std::vector<int32_t> reported;
    grid->On_StatusbarMessage = [&](TQX_Base_Grid*, int32_t row, int32_t, const rtl::String&,
                                    statusbar_panel_handlingU::TUtilitiesStatusPanels) {
        reported.push_back(row);
    };
    // The grid has no parent yet and is not on screen, so nothing is reported.
    grid->ShowTotalEntriesandSetRowAndColTo1(); // not showing: nothing
    EXPECT_TRUE(reported.empty());
    grid->SetParent(&form);
    form.Show();
    grid->ShowTotalEntriesandSetRowAndColTo1();
    form.Hide();
    // Once shown, the grid reports row 1, and the showing-total-entries flag is off again
    // afterwards.
    EXPECT_EQ(reported, std::vector<int32_t>{1});
    EXPECT_FALSE(grid->fShowingTotalEntries);
}

TEST_F(ListGrid, SavingAsksTheDialogUnlessSkipped) {
    std::vector<std::string> calls;
    grid->On_SaveDlg = [&](rtl::TObject*, bool& ok) {
        calls.push_back("dialog");
        // Setting ok to false means no save follows.
        ok = false; // the user cancelled
    };
    grid->On_Save = [&](rtl::TObject*, bool&) { calls.push_back("save"); };
    Send(5079);
    EXPECT_EQ(calls, std::vector<std::string>{"dialog"});
    // Command 5001 saves directly, without the dialog.
    Send(5001);
    EXPECT_EQ(calls, (std::vector<std::string>{"dialog", "save"}));
}

TEST_F(ListGrid, DeletingToTheEndRunsUnderTheHourglass) {
    std::vector<ui::TCursor> during;
    grid->On_DeleteOrRestoreToEnd = [&](TQX_Base_Grid*, int32_t, bool) {
        during.push_back(ui::Screen().Cursor());
    };
    ui::Screen().CursorHistory().clear();
    // The command must trigger exactly one refresh.
    const int32_t refreshes = grid->RefreshCount();
    Send(5015);
    EXPECT_EQ(during, std::vector<ui::TCursor>{ui::crHourGlass});
    EXPECT_EQ(ui::Screen().CursorHistory(),
              (std::vector<ui::TCursor>{ui::crHourGlass, ui::crDefault}));
    EXPECT_EQ(grid->RefreshCount(), refreshes + 1);
}

// ---- keys ----

TEST_F(ListGrid, DigitsGoToBookmarksOrAfterCtrlKToTheirOwnEvent) {
    WireAll();
    // Ctrl+K arms the next digit: a plain '7' goes to the Ctrl+K event, and the key is consumed
    // and returns 0.
    grid->PressKey(u'K', {ui::ssCtrl});
    EXPECT_EQ(grid->PressKey(u'7', {}), 0);
    // Ctrl plus a digit goes to a bookmark, except Ctrl+0 and Ctrl+Alt, which log nothing.
    grid->PressKey(u'7', {ui::ssCtrl});
    grid->PressKey(u'0', {ui::ssCtrl});
    grid->PressKey(u'5', {ui::ssCtrl, ui::ssAlt});
    EXPECT_EQ(log, (std::vector<std::string>{"CtrlK(7)", "GoToBookmark(7)"}));
    // Another key disarms Ctrl+K.
    log.clear();
    grid->PressKey(u'K', {ui::ssCtrl});
    // Any other key disarms the pending Ctrl+K, so Ctrl+3 becomes a bookmark jump.
    grid->PressKey(ui::VK_ESCAPE);
    grid->PressKey(u'3', {ui::ssCtrl});
    EXPECT_EQ(log, std::vector<std::string>{"GoToBookmark(3)"});
}

TEST_F(ListGrid, EscapeRaisesTheStopLevelUpToThree) {
    // Each Escape raises the stop level by one, up to a cap of 3.
    const uint8_t expected[] = {1, 2, 3, 3};
    for (uint8_t e : expected) {
        EXPECT_EQ(grid->PressKey(ui::VK_ESCAPE), 0);
        EXPECT_EQ(Useful_Classes_base::global_panic_state, e);
    }
    int32_t escapes = 0;
    // With an escape event assigned, the event takes the key and the stop level stays at 0.
    grid->On_EscapePressed = [&](TQX_Base_Grid*) { ++escapes; };
    Useful_Classes_base::global_panic_state = 0;
    grid->PressKey(ui::VK_ESCAPE);
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(Useful_Classes_base::global_panic_state, 0);
}

TEST_F(ListGrid, ArrowsSkipHiddenColumnsAndStopAtTheLastHeading) {
    grid->SetCol(2);
    grid->PressKey(ui::VK_RIGHT);
    // Display column 3 is hidden, so the right arrow from 2 lands on 4 and the left arrow comes
    // back to 2.
    EXPECT_EQ(grid->Col(), 4); // over hidden column 3
    grid->PressKey(ui::VK_LEFT);
    EXPECT_EQ(grid->Col(), 2);
    // A hidden last column: the right arrow stops on it, past it there is nothing.
    grid->grid_headers[4].heading_visible = false;
    grid->SetCol(2);
    grid->PressKey(ui::VK_RIGHT);
    // The last heading is where the right arrow stops, even when it is hidden; a further press
    // stays there.
    EXPECT_EQ(grid->Col(), 4);
    grid->PressKey(ui::VK_RIGHT);
    EXPECT_EQ(grid->Col(), 4);
    // With column 1 hidden the left arrow stops at it.
    grid->grid_headers[1].heading_visible = false;
    grid->SetCol(2);
    grid->PressKey(ui::VK_LEFT);
    // Only a hidden column to the right is skipped here: the left arrow from 2 stops on hidden
    // column 1.
    EXPECT_EQ(grid->Col(), 1);
}

TEST_F(ListGrid, InsertAndDeleteRestoreAndDeleteRows) {
    // Without a handler, the key is returned unchanged for the default processing.
    EXPECT_EQ(grid->PressKey(ui::VK_DELETE), ui::VK_DELETE); // no handler: left alone
    WireAll();
    EXPECT_EQ(grid->PressKey(ui::VK_INSERT), 0);
    EXPECT_EQ(grid->PressKey(ui::VK_DELETE), 0);
    // Insert restores with 0 and Delete deletes with 1; Shift+Insert is passed on, and Ctrl+Insert
    // copies to the clipboard.
    EXPECT_EQ(grid->PressKey(ui::VK_INSERT, {ui::ssShift}), ui::VK_INSERT);
    EXPECT_EQ(grid->PressKey(ui::VK_INSERT, {ui::ssCtrl}), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"DeleteOrRestoreRow(0)", "DeleteOrRestoreRow(1)",
                                             "SaveToClipboard()"}));
}

TEST_F(ListGrid, KeypadFourAndSixShiftTheConcordanceLine) {
    // Starting one below the cap of 50.
    grid->Set_HorizontalConcDisplacement(49);
    const int32_t refreshes = grid->RefreshCount();
    EXPECT_EQ(grid->PressKey(ui::VK_NUMPAD6), 0);
    // The second press would go past 50, so the value stays at 50.
    grid->PressKey(ui::VK_NUMPAD6);
    EXPECT_EQ(grid->Get_HorizontalConcDisplacement(), 50);
    grid->PressKey(ui::VK_NUMPAD4);
    EXPECT_EQ(grid->Get_HorizontalConcDisplacement(), 49);
    // Each of the three presses refreshes the grid, even the one that changed nothing.
    EXPECT_EQ(grid->RefreshCount(), refreshes + 3);
    grid->MoveHorizontalConcDisplacement(-120);
    // The displacement is clamped to the range -50 to 50.
    EXPECT_EQ(grid->Get_HorizontalConcDisplacement(), -50);
}

TEST_F(ListGrid, PreviewPageKeysFollowThePageStarts) {
    // A short grid shows only a few rows, so moving to a page start really changes the top row.
    grid->SetBounds(0, 0, 400, 60); // a few rows on view, so that the top row can move
    auto& p = grid->print_pre_output;
    for (int32_t start : {1, 3, 5, 6})
        p.pg_start_line->AddOne(start);
    p.total_pages = 3;
    p.current_page = 0;
    const struct {
        ui::Word key;
        int32_t page, top;
    } steps[] = {{256, 1, 3}, {256, 2, 5}, {256, 2, 5}, {257, 1, 3}, {257, 0, 1}, {257, 0, 1}};
    for (const auto& s : steps) {
        EXPECT_EQ(grid->PressKey(s.key), 0);
        EXPECT_EQ(p.current_page, s.page);
        EXPECT_EQ(grid->TopRow(), s.top);
        EXPECT_EQ(grid->Row(), s.top);
    }
}

struct ConcordanceGrid : GridFixture {};

// Where the hit of the painted concordance line starts.
int32_t HitLeft(const gfx::TMetafile& m) {
    for (const gfx::TCanvasOp* op : m.TextRuns())
        if (op->Run.Text == u"cat")
            return op->Run.Box.Left;
    return -1;
}

TEST_F(ConcordanceGrid, KeypadKeysMoveThePaintedLine) {
    Headings({Heading(0, u"N", Wdef::right_aligned, 30),
              Heading(1, u"Concordance", Wdef::conc_aligned, 300)});
    Words({u"a"});
    Show();
    grid->SetColWidths(1, 300);
    Wdef::TGrid_data_rec d;
    d.show_word = true;
    d.word_details[my_types::dgso_main] = u"line";
    // The hit "cat" is three characters long, matching the hit length below.
    d.concord_full_length_text = u"one two cat three four";
    d.concordance_midpoint = 9;
    d.concordance_hit_len = 3;
    // The list serves this record for column 1, so the cell is painted as a concordance line.
    list->customColumn = 1;
    list->custom = d;
    grid->SetCol(1);
    const int32_t centred = HitLeft(Paint());
    ASSERT_GE(centred, 0);
    grid->PressKey(ui::VK_NUMPAD6);
    const int32_t shifted = HitLeft(Paint());
    ASSERT_GE(shifted, 0);
    // Moving the line with keypad 6 moves the painted hit, and keypad 4 brings it back to where it
    // was.
    EXPECT_NE(shifted, centred);
    grid->PressKey(ui::VK_NUMPAD4);
    EXPECT_EQ(HitLeft(Paint()), centred);
    grid->ClearList();
}

// ---- typing and editing ----

struct TypedKeys : ListGrid {
    // The combo box is owned by the form and serves as the grid's type-in edit.
    ui::TElComboBox* box = ui::MakeOwned<ui::TElComboBox>(&form);
    bool toolbar = false;
    Wdef::TKeyPressMode mode = Wdef::typing_in;
    std::vector<std::string> typed;

    void SetUp() override {
        ListGrid::SetUp();
        box->SetParent(&form);
        grid->SetParent(&form);
        form.Show();
        grid->SetUnicodeTypeInEdit(box);
        // The toolbar and keypress mode are plain test fields, read and set through the grid's
        // events.
        grid->On_IsToolbarShowing = [this](TQX_Base_Grid*) { return toolbar; };
        grid->On_ShowOrHideToolbar = [this](TQX_Base_Grid*, bool show) { toolbar = show; };
        grid->On_GetKeypressMode = [this](TQX_Base_Grid*) { return mode; };
        // Logs the list row, the true column and the key code of each typed key.
        grid->On_TypedInKey = [this](TQX_Base_Grid*, int32_t r, int32_t c, ui::Word& k) {
            typed.push_back(ToStr(r) + "," + ToStr(c) + "," + ToStr(k));
        };
    }
    void TearDown() override {
        form.Hide();
        ListGrid::TearDown();
    }
};

TEST_F(TypedKeys, TypingInFillsTheBoxAndShowsTheToolbar) {
    // Unshifted letters arrive in lower case, Shift+B in upper case and Space as a space;
    // Backspace is not typed.
    grid->PressKey(u'A');
    grid->PressKey(u'B', {ui::ssShift});
    grid->PressKey(ui::VK_SPACE);
    grid->PressKey(ui::VK_BACK); // not a typed key
    EXPECT_EQ(box->Text(), u"aB ");
    box->SetText(u"aB");
    EXPECT_TRUE(toolbar);
    EXPECT_EQ(box->Text(), u"aB");
    box->SetSelStart(0);
    box->SetSelLength(1);
    int32_t changes = 0;
    // The change event reports the grid as its sender, once for each typed key.
    box->OnChange = [&](rtl::TObject* sender) {
        EXPECT_EQ(sender, grid);
        ++changes;
    };
    grid->PressKey(u'C');
    // A selection in the box is replaced by the typed character.
    EXPECT_EQ(box->Text(), u"cB"); // the selection replaced
    EXPECT_EQ(changes, 1);
    // Enter hides the toolbar and types nothing more.
    grid->PressKey(ui::VK_RETURN);
    EXPECT_FALSE(toolbar);
    EXPECT_EQ(box->Text(), u"cB");
    const std::string col = "3,2,";
    // Key codes 65, 66, 32 and 67 for A, B, Space and C, all at list row 3 and column 2; Backspace
    // and Enter are not logged.
    EXPECT_EQ(typed, (std::vector<std::string>{col + "65", col + "66", col + "32", col + "67"}));
    // The next key shows the toolbar again with an empty box.
    grid->PressKey(u'D');
    EXPECT_EQ(box->Text(), u"d");
}

TEST_F(TypedKeys, WithoutAModeEventTheKeyIsTypedIn) {
    // With no mode event, typing in is the default.
    grid->On_GetKeypressMode = nullptr;
    grid->PressKey(u'Q');
    EXPECT_EQ(box->Text(), u"q");
}

TEST_F(TypedKeys, APreFilterConsumesTheKeyAndCategoriesGetTheTrueColumn) {
    // A pre-filter that returns true consumes the key, so neither the typed-key event nor the box
    // sees it.
    grid->On_TypedKeyPreFiltered = [](TQX_Base_Grid*, ui::Word k) { return k == u'X'; };
    grid->PressKey(u'X');
    EXPECT_TRUE(typed.empty());
    EXPECT_EQ(box->Text(), u"");
    mode = Wdef::setting_categories;
    std::string category;
    grid->On_CategoryChanged = [&](TQX_Base_Grid*, int32_t r, int32_t c, ui::Word& k) {
        category = ToStr(r) + "," + ToStr(c) + "," + ToStr(k);
    };
    // In category mode the event gets the true column, 3 for display column 4, and the box stays
    // empty.
    grid->SetCol(4);
    grid->PressKey(u'M');
    EXPECT_EQ(category, "3,3,77");
    EXPECT_EQ(box->Text(), u"");
}

TEST_F(TypedKeys, TheFirstKeyOfTheProgramShowsTheToolbar) {
    // Even in category mode, the program's first key shows the toolbar and sets the flag.
    Wdef::Global_FirstKeypress = false;
    mode = Wdef::setting_categories;
    grid->PressKey(u'A');
    EXPECT_TRUE(toolbar);
    EXPECT_TRUE(Wdef::Global_FirstKeypress);
}

TEST_F(TypedKeys, EditingFillsTheBoxFromTheCurrentCell) {
    mode = Wdef::editing_data;
    // Uppercase output sets the box's character case; the editable setting lets the column be
    // edited.
    grid->grid_headers[1].output_case = Wdef::upper_case_output;
    grid->grid_headers[1].editable = Wdef::tanto_faz;
    box->Items().Add(u"older");
    // The handler last painted another cell: the box still gets the current cell's text.
    grid->SetCol(1);
    grid->SetRow(2);
    // Painting row 2 leaves the painter's last cell on another row, which the edit must not pick
    // up.
    Paint();
    grid->SetRow(4);
    grid->PressKey(u'Z');
    EXPECT_EQ(box->CharCase(), ui::ecUpperCase);
    EXPECT_EQ(box->Text(), u"D"); // the fourth word, upper-cased
    // The cell text goes in at the top of the list, above the existing "older" item.
    EXPECT_EQ(box->Items().Strings(0), u"D");
    EXPECT_EQ(box->Items().Count(), 2);
    EXPECT_TRUE(toolbar);
    // The box gets the focus, and the key that started the edit is logged once.
    EXPECT_TRUE(box->Focused());
    EXPECT_EQ(typed.size(), 1u);
}

TEST_F(TypedKeys, ARefusedEditNamesTheEditableColumns) {
    // Error messages are on, so the refusal shows dialogs, which the recording presenter collects.
    Wdef::Global_run_without_error_messages = false;
    Wdef::Global_user_ReadWrite_folder.clear();
    mode = Wdef::editing_data;
    grid->grid_headers[1].editable = Wdef::tanto_faz;
    grid->grid_headers[2].editable = Wdef::maiusc;
    grid->grid_headers[4].editable = Wdef::minusc;
    // The host refuses every new edit.
    grid->On_TryStartingNewEdit = [](TQX_Base_Grid*, int32_t, int32_t) { return false; };
    grid->SetCol(2);
    ui::TRecordingPresenter rec;
    EXPECT_FALSE(grid->StartANewEditSequence(u'A'));
    grid->PressKey(u'A');
    ASSERT_EQ(rec.Dialogs.size(), 2u);
    // Columns are named one-based: the current column 2 is "column 3", and editable columns 1, 2
    // and 4 become 2, 3 and 5; the second dialog comes from the key press.
    EXPECT_EQ(rec.Dialogs[0].Text, u"Can't edit column 3\r(only 2,3,5)");
    EXPECT_TRUE(typed.empty()); // a refused edit goes no further
}

// ---- mouse, hints, positions ----

TEST_F(ListGrid, AHeadingClickSortsAndADataClickMayStartADrag) {
    WireAll();
    grid->On_Row0Click = Rec("Row0Click");
    grid->ClickCell(2, 0);
    // A heading click first reports the column and then sorts on it, with clicked set to 1.
    EXPECT_EQ(log, (std::vector<std::string>{"Row0Click(2)", "Sort(2,2,1)"}));
    log.clear();
    grid->ClickCell(1, 3);
    // Clicking display row 3 sets the list row to search from to 2 and remembers the cell as the
    // drag source.
    EXPECT_EQ(list->FindFromRow, 2);
    EXPECT_EQ(grid->drag_row, 3);
    EXPECT_EQ(grid->drag_col, 1);
    const gfx::TRect d = grid->CellRect(1, 3);
    grid->MouseDownAt(d.Left + 2, d.Top + 2);
    // Mouse down only makes a drag pending; it starts once the mouse has moved past the threshold.
    EXPECT_TRUE(grid->DragPending()); // begins once the mouse moves past the threshold
    grid->MouseUpAt(d.Left + 2, d.Top + 2);
    grid->drag_row = -1;
    // No drag right after a double click.
    const gfx::TRect r = grid->CellRect(1, 2);
    grid->DoubleClickAt(r.Left + 2, r.Top + 2);
    // The double click's first click still sets the drag row, but the mouse-down right after the
    // double click does not.
    EXPECT_EQ(grid->drag_row, 2); // the first click of the pair
    grid->drag_row = -1;
    grid->MouseDownAt(r.Left + 2, r.Top + 2);
    grid->MouseUpAt(r.Left + 2, r.Top + 2);
    EXPECT_EQ(grid->drag_row, -1);
    // A mouse move re-arms it.
    grid->MouseMoveTo(r.Left + 3, r.Top + 3);
    grid->MouseDownAt(r.Left + 2, r.Top + 2);
    EXPECT_EQ(grid->drag_row, 2);
}

TEST_F(ListGrid, CtrlClickOnColumnZeroMarksTheRow) {
    WireAll();
    int32_t column0 = -1;
    grid->On_Column0Click = [&](TQX_Base_Grid*, int32_t r) { column0 = r; };
    // Ctrl-clicking column 0 reports the row, moves to it, and marks with 1.
    grid->ClickCell(0, 3, {ui::ssCtrl});
    EXPECT_EQ(column0, 3);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(log, std::vector<std::string>{"MarkOrUnmark(3,1)"});
}

TEST_F(ListGrid, TheWheelSilencesTheStatusBarUntilAKeyPress) {
    int32_t reports = 0;
    grid->On_StatusbarMessage = [&](TQX_Base_Grid*, int32_t, int32_t, const rtl::String&,
                                    statusbar_panel_handlingU::TUtilitiesStatusPanels) {
        ++reports;
    };
    grid->SetRow(2);
    // Setting the row sends one status-bar report.
    EXPECT_EQ(reports, 1);
    // A wheel step down moves one row without a report, and the mouse-wheel flag stays set.
    grid->TurnWheel(-1);
    EXPECT_TRUE(grid->MouseWheel());
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(reports, 1);
    // The first key still moves without a report, because the grid moves before the key clears the
    // flag; the second key reports.
    grid->PressKey(ui::VK_DOWN); // the grid moves first, then the key clears the flag
    EXPECT_FALSE(grid->MouseWheel());
    grid->PressKey(ui::VK_DOWN);
    EXPECT_EQ(reports, 2);
}

TEST_F(ListGrid, PlotColumnMovesAndColumnSizingReachTheHost) {
    std::string moved;
    grid->On_MouseMove = [&](TQX_Base_Grid*, int32_t x, int32_t y, int32_t c, int32_t r,
                             gfx::TRect) {
        moved = ToStr(x) + "," + ToStr(y) + "," + ToStr(c) + "," + ToStr(r);
    };
    grid->SetColCount(7);
    grid->SetColWidths(6, 40);
    // In a concordance plot list, mouse moves over a plot column reach the host.
    grid->Set_CurrentListType(Wdef::lt_concordance_plot_list);
    grid->SetLeftCol(3);
    const gfx::TRect r = grid->CellRect(6, 2);
    ASSERT_GT(r.Width(), 0);
    grid->MouseMoveTo(r.Left + 5, r.Top + 4);
    // Reports the offset inside the cell (5, 4), column 6 and row 1 for grid row 2.
    EXPECT_EQ(moved, "5,4,6,1");
    moved.clear();
    // With Shift held, the move is not reported.
    grid->MouseMoveTo(r.Left + 6, r.Top + 4, {ui::ssShift});
    EXPECT_EQ(moved, "");
    // Sizing a column with the left button reports where the mouse came up.
    std::string sized;
    grid->On_ColSizing = [&](TQX_Base_Grid*, int32_t x, int32_t y) {
        sized = ToStr(x) + "," + ToStr(y);
    };
    grid->SetOptions(grid->Options() + ui::TGridOptions{ui::goColSizing});
    grid->SetLeftCol(1);
    const gfx::TRect h = grid->CellRect(1, 0);
    // The report gives the point where the mouse came up, 20 pixels right of the old line.
    grid->DragMouse(h.Right, h.Top + 2, h.Right + 20, h.Top + 2);
    EXPECT_EQ(sized, ToStr(h.Right + 20) + "," + ToStr(h.Top + 2));
}

TEST_F(ListGrid, HintsComeFromHeadingsAndRowSizing) {
    grid->grid_headers[2].hint = u"frequency";
    grid->grid_headers[2].HelpContext = 99;
    const gfx::TRect h = grid->CellRect(2, 0);
    gfx::TRect cell;
    // A heading's hint comes with its cell rectangle and sets the grid's help context to the
    // heading's.
    EXPECT_EQ(grid->HintString({h.Left + 2, h.Top + 2}, cell), u"frequency");
    EXPECT_EQ(cell, h);
    EXPECT_EQ(grid->HelpContext, 99);
    // The tweak event can rewrite the heading hint; here it appends the column number.
    grid->On_HeaderHintTweaked = [](TQX_Base_Grid*, int32_t c, const rtl::String& s) {
        return s + u" of column " + rtl::String(1, static_cast<char16_t>(u'0' + c));
    };
    EXPECT_EQ(grid->HintString({h.Left + 2, h.Top + 2}, cell), u"frequency of column 2");
    const gfx::TRect z = grid->CellRect(0, 2);
    // A data cell has no hint until row sizing is on; then it gets the expand-line hint and help
    // context 2040.
    EXPECT_EQ(grid->HintString({z.Left + 2, z.Top + 2}, cell), u"");
    grid->SetOptions(grid->Options() + ui::TGridOptions{ui::goRowSizing});
    EXPECT_EQ(grid->HintString({z.Left + 2, z.Top + 2}, cell),
              GeneralRuntime2Const::_QXExpandThisLine());
    EXPECT_EQ(grid->HelpContext, 2040);
}

TEST_F(ListGrid, PositionsAreSavedAndRestored) {
    grid->SetCol(2);
    grid->SetRow(3);
    grid->SaveCurrentPositions();
    grid->SetCol(4);
    grid->SetRow(5);
    grid->RestoreCurrentPositions();
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 3);
    // An entry that is not in the list leaves the current row unchanged.
    TTestEntry stranger(list.get(), &holder, u"z", 1);
    grid->RestoreCurrentPositions(&stranger);
    EXPECT_EQ(grid->Row(), 3);
    // The entry's row lies below the heading row and the column-total rows, so the next
    // command acts on that entry.
    for (const int32_t totals : {0, 2}) {
        SCOPED_TRACE(totals);
        list->ColumnTotalRowsToShow = totals;
        Show();
        grid->SetRow(1);
        grid->RestoreCurrentPositions(list->Get(3));
        // List entry 3 sits at grid row 4 plus the number of total rows.
        EXPECT_EQ(grid->Row(), 4 + totals);
        EXPECT_EQ(grid->RowToQXBaseListRow(), 3);
        EXPECT_EQ(grid->GetSelectedMainWordAsString(), u"d");
        EXPECT_TRUE(grid->Visible());
    }
}

TEST_F(ListGrid, GrowingAndShrinkingTheCurrentRow) {
    const int32_t h = grid->RowHeights(4);
    Send(5199);
    // Command 5199 doubles the current row's height, up to MaxRowHeight.
    EXPECT_EQ(grid->RowHeights(4), std::min(grid->MaxRowHeight, 2 * h));
    Send(5200);
    // Two presses of 5200 halve the height from its doubled value, but not below the default row
    // height.
    Send(5200);
    EXPECT_EQ(grid->RowHeights(4), std::max(grid->DefaultRowHeight(), h / 2));
}

TEST_F(ListGrid, SelectedRowsSkipTheColumnTotalRows) {
    list->ColumnTotalRowsToShow = 2;
    Show();
    grid->SetOptions(grid->Options() + ui::TGridOptions{ui::goRangeSelect});
    // With two total rows, grid rows 3 and 4 hold list entries 0 and 1.
    grid->SetSelection({1, 3, 1, 4}); // the first two entries, below the heading and two totals
    auto rows = grid->GetSelectedRowsAsList(false);
    ASSERT_EQ(rows->Count(), 2);
    EXPECT_EQ(rows->GetAValue(0), 0);
    EXPECT_EQ(rows->GetAValue(1), 1);
    EXPECT_EQ(grid->GetSelectedMainWordAsString(), u"a");
}

} // namespace
