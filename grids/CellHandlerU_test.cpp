// The list grid with its cell handler over the tests' host list: rows, columns, fonts and
// heights, records and the data-tweak event, repainting around updates, and the recording of
// painted cells, plots and timelines.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "grids/CellHandlerU.h"
#include "grids/CellHandlerU_testing.h"
#include "grids/GridHandlerU.h"
#include "listdata/headingsU.h"
#include "listdata/work_QX_base_testing.h"
#include "messages/Base_HeadingsU.h"
#include "rtl/numbers.h"
#include "ui/forms.h"

namespace {

using namespace CellHandlerU_testing;

// ---- rows, columns and records ----

TEST_F(GridFixture, RowCountsFollowTheListAndTheGridKind) {
    // One case per list shape: entries, column-total rows and the OverallCount answer, plus the
    // grid kind, then the expected RowCount and FixedRows.
    struct Case {
        int32_t entries, totals, overall;
        Wdef::TGrid_alternatives kind;
        int32_t rows, fixed;
    };
    // Worked numbers: three entries with two total rows give 1 heading + 2 + 3 = 6 rows, and three
    // entries with overall 2 give 1 + 3 + 2 = 6. In file-name order, 3 + 2 + 1 = 6 and the overall
    // 5 is ignored. An empty list keeps one row and no fixed row.
    const Case cases[] = {
        {0, 0, 0, Wdef::grid_alph_order, 1, 0}, // no entries: one row, no fixed row
        {3, 0, 0, Wdef::grid_alph_order, 4, 1},
        {3, 2, 0, Wdef::grid_alph_order, 6, 1}, // column totals above the entries
        {3, 0, 2, Wdef::grid_alph_order, 6, 1}, // overall rows counted
        {3, 2, 5, Wdef::grid_filenames, 6, 1},  // Count + totals + 1, whatever OverallCount
    };
    StandardHeadings();
    for (const Case& c : cases) {
        // Labels any failure with the case's entry count, total rows and grid kind.
        SCOPED_TRACE(testing::Message() << c.entries << " " << c.totals << " " << c.kind);
        // Each case builds a fresh list that copies the fixture's headings, so every case has the
        // same columns.
        auto l = TTestList::Create<TGridTestList>(&holder);
        l->GridHeadings()->CopyFrom(*list->GridHeadings());
        for (int32_t i = 0; i < c.entries; ++i)
            l->AddEntry(std::make_unique<TTestEntry>(l.get(), &holder, u"w", i));
        // These two fields feed the row count: ColumnTotalRowsToShow adds total rows, and overall
        // is what OverallCount answers.
        l->ColumnTotalRowsToShow = c.totals;
        l->overall = c.overall;
        // Binding the list is what recomputes RowCount and FixedRows.
        grid->MatchGridToListType(Wdef::lt_word_list, c.kind, l.get());
        EXPECT_EQ(grid->RowCount(), c.rows);
        EXPECT_EQ(grid->FixedRows(), c.fixed);
        // ClearList must detach the list, so the next case starts from an unbound grid.
        grid->ClearList();
        EXPECT_EQ(grid->CurrentQXList(), nullptr);
    }
}

// Checks how display rows map to data rows and list rows when column-total rows sit between the
// heading row and the entries.
TEST_F(GridFixture, DisplayRowsBecomeDataAndListRows) {
    StandardHeadings();
    Words({u"a", u"b", u"c"});
    list->ColumnTotalRowsToShow = 2;
    Show();
    // Display row 0 is the heading and maps to 0. Rows 1 and 2 are the two column-total rows and
    // map to -1 and -2. Rows 3 and 4 are the first two entries and map to 1 and 2.
    const int32_t expected[] = {0, -1, -2, 1, 2};
    for (int32_t r = 0; r < 5; ++r)
        EXPECT_EQ(handler.GetRowNumber(r), expected[r]) << r;
    grid->SetRow(3);
    // Display row 3 maps to data row 1, which is list row 0, the entry "a".
    EXPECT_EQ(grid->RowToQXBaseListRow(), 0);
    EXPECT_EQ(grid->GetSelectedMainWordAsString(), u"a");
    // The selection's top counts from below the single fixed row, so display row 3 becomes 2.
    EXPECT_EQ(grid->SelectionWithoutFixedRow().Top, 2);
    // Row 1 maps to data row -1, so no entry is selected and the main word is empty.
    grid->SetRow(1); // a column-total row names no entry
    EXPECT_EQ(grid->GetSelectedMainWordAsString(), u"");
    grid->SetRow(3);
    // Row 2 is a column-total row, so it is not a valid non-header row even though it lies inside
    // the grid.
    EXPECT_FALSE(grid->ValidNonHeaderColAndRow(1, 2)); // a column-total row
    EXPECT_TRUE(grid->ValidNonHeaderColAndRow(1, 3));
    // ColCount and RowCount are one past the last index, so both fail the range check.
    EXPECT_FALSE(grid->ValidColAndRow(grid->ColCount(), 3));
    EXPECT_FALSE(grid->ValidColAndRow(1, grid->RowCount()));
    // Row 0 is the heading row; row 1 is a column-total row, which does not count as a heading or
    // header row.
    EXPECT_TRUE(handler.IsHeadingOrHeaderRow(0));
    EXPECT_FALSE(handler.IsHeadingOrHeaderRow(1));
}

TEST_F(GridFixture, SelectedRowsAreTheSelectionOrTheMarkedEntriesHeadFirst) {
    StandardHeadings();
    Words({u"a", u"b", u"c", u"d"});
    Show();
    // With one fixed row, display row 3 is list row 2 ("c").
    grid->SetRow(3); // the third entry, below the heading row
    // With false, only the grid's selection is returned.
    auto rows = grid->GetSelectedRowsAsList(false);
    ASSERT_EQ(rows->Count(), 1);
    EXPECT_EQ(rows->GetAValue(0), 2);
    // Marks entry 1 and entry 0 as subordinates and entry 3 as the boss. The expected order is 3,
    // 0, 1: the boss first, then the subordinates in list order, not marking order.
    list->SetMarcacao(1, Wdef::marcado_subordinate);
    list->SetMarcacao(3, Wdef::marcado_boss);
    list->SetMarcacao(0, Wdef::marcado_subordinate);
    rows = grid->GetSelectedRowsAsList(true);
    ASSERT_EQ(rows->Count(), 3);
    EXPECT_EQ(rows->GetAValue(0), 3);
    EXPECT_EQ(rows->GetAValue(1), 0);
    EXPECT_EQ(rows->GetAValue(2), 1);
    grid->ClearList();
    // Even with no list bound, the call returns an empty list rather than null.
    EXPECT_EQ(grid->GetSelectedRowsAsList(true)->Count(), 0); // never nil
}

TEST_F(GridFixture, ColumnsAreTheStandardNumberOrTheListsWhicheverIsLarger) {
    // The column count is the larger of the list's 3 headings and the word list's standard number.
    StandardHeadings(); // 3 headings; the word list's standard is 9
    Words({u"a"});
    Show();
    EXPECT_EQ(grid->ColCount(), Base_HeadingsU::OfficialStandardNOfHeaders[Wdef::lt_word_list]);
    // The list keeps one alignment per grid column, including the columns that have no heading of
    // their own.
    EXPECT_EQ(list->Alignments.size(), static_cast<size_t>(grid->ColCount()));
    // grid_headers holds only the list's own three headings, not one per column.
    EXPECT_EQ(grid->grid_headers.size(), 3u);
    // Column 0 and numerical columns are right-aligned; the others keep the heading's.
    EXPECT_EQ(list->Alignments[0], Wdef::right_aligned);
    EXPECT_EQ(list->Alignments[1], Wdef::default_aligned);

    // A file-name list in a grid of more than 10 columns is cut back to its standard set.
    auto files = TTestList::Create<TGridTestList>(&holder, Wdef::lt_filename_list);
    for (int16_t c = 0; c < 12; ++c)
        files->GridHeadings()->AddOne(Heading(c, u"F", Wdef::default_aligned));
    files->AddEntry(std::make_unique<TTestEntry>(files.get(), &holder, u"f.txt", 1));
    grid->MatchGridToListType(Wdef::lt_filename_list, Wdef::grid_filenames, files.get());
    const int32_t standard = Base_HeadingsU::OfficialStandardNOfHeaders[Wdef::lt_filename_list];
    // Both the column count and grid_headers shrink to the file-name list's standard header array.
    EXPECT_EQ(grid->ColCount(), standard);
    EXPECT_EQ(grid->grid_headers.size(),
              headingsU::StandardGridHeaderArray(Wdef::lt_filename_list).size());
    grid->ClearList();
}

TEST_F(GridFixture, ColumnWidthsComeFromTheHeadings) {
    // This heading asks for 60 pixels but is hidden, so it is expected to get no width at all.
    Wdef::TGrid_head32 hidden = Heading(2, u"Hidden", Wdef::right_aligned, 60);
    hidden.heading_visible = false;
    Headings({Heading(0, u"N", Wdef::right_aligned, 30),
              Heading(1, u"Word", Wdef::default_aligned, 40), hidden,
              Heading(3, u"Freq.", Wdef::right_aligned, 70),
              Heading(4, u"Plot", Wdef::plotting_aligned, 10)});
    Words({u"a"});
    // The host's minimum for column 1 overrides the Word heading's 40 pixels.
    grid->_MinimumColumn1Width = 120;
    Show();
    // Sets five columns and column 0 to 30 pixels before SetColumnWidths recomputes the widths
    // from the headings.
    grid->SetColCount(5);
    grid->SetColWidths(0, 30);
    grid->SetColumnWidths();
    EXPECT_EQ(grid->ColWidths(0), 30);
    EXPECT_EQ(grid->ColWidths(1), 120); // raised to the host's minimum
    EXPECT_EQ(grid->ColWidths(2), 0);   // hidden
    EXPECT_EQ(grid->ColWidths(3), 70);
    // The plot fills the rest of the client width after the other columns and their lines.
    EXPECT_EQ(grid->ColWidths(4), grid->ClientWidth() - (30 + 1 + 120 + 1 + 0 + 1 + 70 + 1));
    grid->ClearList();
}

// A list busy with an operation, or the global busy flag, makes every fetched record blank.
TEST_F(GridFixture, ABusyListGivesZeroRecords) {
    StandardHeadings();
    Words({u"alpha"});
    Show();
    // Before the busy scope, the record carries the entry's word.
    EXPECT_EQ(grid->GetADrawgridDataRec(1, 1).word_details[my_types::dgso_main], u"alpha");
    {
        // The scope marks the list busy sorting until the block ends. Records fetched inside it
        // have a hidden heading and an empty main word.
        work_QX_base::TListBusyScope busy(*list, Wdef::do_sort);
        const Wdef::TGrid_data_rec d = grid->GetADrawgridDataRec(1, 1);
        EXPECT_FALSE(d.GridHeading.heading_visible);
        EXPECT_TRUE(d.word_details[my_types::dgso_main].empty());
    }
    // The global flag has the same effect. It is reset afterwards so that later tests see data.
    Wdef::Global_Busy_Dont_Show_Data = true;
    EXPECT_FALSE(grid->GetADrawgridDataRec(1, 1).GridHeading.heading_visible);
    Wdef::Global_Busy_Dont_Show_Data = false;
    grid->ClearList();
}

TEST_F(GridFixture, TheTweakEventMayChangeARecordAndIsNotReentered) {
    StandardHeadings();
    Words({u"alpha", u"beta"});
    Show();
    int32_t tweaks = 0;
    // The event receives the grid, the true column, the display column, the row, the grid kind and
    // the record by reference, so it can edit the record.
    grid->On_DataTweak = [&](TQX_Base_Grid* g, int32_t trueCol, int32_t col, int32_t row,
                             Wdef::TGrid_alternatives kind, Wdef::TGrid_data_rec& d) {
        ++tweaks;
        EXPECT_EQ(g, grid);
        EXPECT_EQ(trueCol, 1);
        EXPECT_EQ(col, 1);
        // The fetch below asks for row 2. The list's DrawgridDataRec rewrites its row argument,
        // and the event sees the rewritten 1.
        EXPECT_EQ(row, 1); // as the list left it
        EXPECT_EQ(kind, Wdef::grid_alph_order);
        // A fetch from inside the handler does not tweak again.
        EXPECT_EQ(g->GetADrawgridDataRec(1, 1).word_details[my_types::dgso_main], u"alpha");
        // The nested fetch must not clear the flag that the outer fetch set.
        EXPECT_TRUE(handler.fGettingDrawgridDataRec); // still fetching the outer record
        d.word_details[my_types::dgso_main] = u"tweaked";
    };
    // The edit made inside the handler is what the caller receives.
    EXPECT_EQ(grid->GetADrawgridDataRec(1, 2).word_details[my_types::dgso_main], u"tweaked");
    EXPECT_EQ(tweaks, 1);
    // Once the outer fetch returns, both re-entry guards are clear again.
    EXPECT_FALSE(handler.ftweaking_data);
    EXPECT_FALSE(handler.fGettingDrawgridDataRec);
    grid->ClearList();
}

TEST_F(GridFixture, AStatusBarNumberReadsAsACountOfItsBasis) {
    StandardHeadings();
    Words({u"alpha"});
    Show();
    struct Case {
        float source;
        const char16_t* text;
    };
    // A whole source value is shown without decimals, and 2.5 with two. The basis 1200 gets a
    // thousands separator and is followed by basis_str.
    const Case cases[] = {{3.0f, u"3 of 1,200 words"}, {2.5f, u"2.50 of 1,200 words"}};
    for (const Case& c : cases) {
        // The custom record replaces the list's own for column 2 on data rows above 0.
        list->customColumn = 2;
        list->custom = {};
        list->custom.data_type = Wdef::ddt_number;
        list->custom.show_word = true;
        list->custom.n_and_disp.basis = 1200;
        list->custom.n_and_disp.basis_str = u"words";
        list->custom.n_and_disp.source_value = c.source;
        // computed_value differs from source_value, so the expected text shows that the message is
        // built from source_value.
        list->custom.n_and_disp.computed_value = 0.25f;
        // A no-op tweak handler, so the custom record reaches the message unchanged.
        grid->On_DataTweak = [](TQX_Base_Grid*, int32_t, int32_t, int32_t, Wdef::TGrid_alternatives,
                                Wdef::TGrid_data_rec&) {};
        rtl::String info;
        int32_t reportedRow = -1, total = -1;
        grid->On_StatusbarMessage = [&](TQX_Base_Grid*, int32_t row, int32_t rows,
                                        const rtl::String& s,
                                        statusbar_panel_handlingU::TUtilitiesStatusPanels t) {
            info = s;
            reportedRow = row;
            total = rows;
            EXPECT_EQ(t, statusbar_panel_handlingU::tusp_message);
        };
        // Column 2 of row 1. The event reports row 1 out of 1 entry, in the message panel.
        grid->DoStatusBarMessage(2, 1);
        EXPECT_EQ(info, c.text);
        EXPECT_EQ(reportedRow, 1);
        EXPECT_EQ(total, 1);
        // DataIsForStatusbar must be back to false once the message is built.
        EXPECT_FALSE(list->DataIsForStatusbar);
        // Not for the heading row.
        info.clear();
        // Row 0 is the heading row, so no message is sent and info stays empty.
        grid->DoStatusBarMessage(2, 0);
        EXPECT_TRUE(info.empty());
    }
    grid->ClearList();
}

// ---- fonts and heights ----

TEST_F(GridFixture, TheLanguageFontIsMendedAndScaledForHeadings) {
    // Each case gives the requested face and size, the face and size the grid keeps, and the
    // expected fixed-font size used for headings.
    struct Case {
        const char16_t* face;
        uint8_t size;
        const char16_t* kept;
        uint8_t keptSize;
        int32_t fixedSize;
    };
    // Size 5 is raised to 8. An empty face becomes Tahoma. Requests of 5 and 10 give a fixed size
    // of 8, and 16 gives 12.
    const Case cases[] = {
        {u"Fixed Test", 5, u"Fixed Test", 8, 8}, // raised to 8
        {u"", 10, u"Tahoma", 10, 8},             // an empty face is Tahoma
        {u"Fixed Test", 16, u"Fixed Test", 16, 12},
    };
    StandardHeadings();
    Words({u"a"});
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        grid->SetLanguage(Language(c.face, c.size));
        const Wdef::Tfixed_lang_details32 l = grid->GetLanguage();
        EXPECT_EQ(l.new_win_font.fontsize, c.keptSize);
        EXPECT_EQ(rtl::String(l.new_win_font.fontname.data()), c.kept);
        EXPECT_EQ(handler.FixedFontSize(), c.fixedSize);
        // The grid's own font follows the kept language font, not the requested one.
        EXPECT_EQ(grid->Font.Name, c.kept);
        EXPECT_EQ(grid->Font.Size(), c.keptSize);
    }
    grid->ClearList();
    // A grid with no cell handler answers a zero language.
    TQX_Base_Grid lone(nullptr);
    EXPECT_EQ(lone.GetLanguage().lcid, 0u); // no handler: a zero language
}

TEST_F(GridFixture, RowHeightsFollowTheFontsAndTheirLimits) {
    StandardHeadings();
    Words({u"a", u"b"});
    Show();
    gfx::TCanvas& cv = grid->Canvas();
    cv.Font.Name = u"Fixed Test";
    cv.Font.SetSize(handler.FixedFontSize());
    // The heading row is measured in the fixed font size and data rows in size 10, the fixture's
    // language size, both with the "gh" sample.
    const int32_t hf = gfx::HeightOfAStringPlusOneEighth(cv, u"gh");
    cv.Font.SetSize(10);
    const int32_t h = gfx::HeightOfAStringPlusOneEighth(cv, u"gh");
    // The heading row holds two lines of the fixed font.
    EXPECT_EQ(grid->RowHeights(0), 2 * hf); // two heading lines
    EXPECT_EQ(grid->RowHeights(1), h);
    EXPECT_EQ(grid->RowHeights(2), h);
    EXPECT_EQ(grid->DefaultRowHeight(), h);
    // Worked example: if h is 20, MinRowHeight is Round(16.0) = 16.
    EXPECT_EQ(grid->MinRowHeight, static_cast<int32_t>(rtl::Round(h * 0.8)));

    // Three lines need 3h, which is more than the 2h + 1 limit, so data rows are capped at the
    // limit.
    grid->MaxRowHeight = 2 * h + 1;
    grid->Set_PreferredLinesPerRow(3); // 3 lines would be taller than the limit
    EXPECT_EQ(grid->RowHeights(1), 2 * h + 1);
    EXPECT_EQ(grid->RowHeights(2), 2 * h + 1);
    // All data rows share one height, so they form a single run after the heading row's run.
    EXPECT_EQ(grid->RowHeightRuns(), 2u); // the heading row and one run for the data rows
    grid->ClearList();
}

TEST(BaseGrid, CreationSetsRowHeightLimitsFromTheScreen) {
    // The grid reads the screen's pixels per inch when it is created, so the value is set just for
    // the construction and restored at once for other tests.
    const int32_t saved = ui::Screen().PixelsPerInch;
    ui::Screen().PixelsPerInch = 120;
    TQX_Base_Grid g(nullptr);
    ui::Screen().PixelsPerInch = saved;
    // At 120 pixels per inch, the minimum and default heights are 30 and the maximum is 480, which
    // is 16 times 30.
    EXPECT_EQ(g.MinRowHeight, 30);
    EXPECT_EQ(g.DefaultRowHeight(), 30);
    EXPECT_EQ(g.MaxRowHeight, 480);
    // No drag is in progress on a new grid.
    EXPECT_EQ(g.drag_row, -1);
    EXPECT_EQ(g.drag_col, -1);
    EXPECT_EQ(g.Get_PreferredLinesPerRow(), 1);
    EXPECT_EQ(g.OutputMode(), Wdef::pra_screen);
    EXPECT_FALSE(g.DefaultDrawing);
    EXPECT_EQ(g.DrawingStyle, ui::gdsGradient);
    EXPECT_EQ(g.Get_HorizontalConcDisplacement(), 0);
    EXPECT_FALSE(g.Get_PaddingSearchWord());
}

// ---- repainting around updates ----

TEST_F(GridFixture, CellsDoNotSwitchRepaintingBackOnWhileAnUpdateIsBegun) {
    StandardHeadings();
    Words({u"a", u"b"});
    Show();
    std::vector<int32_t> depths;
    // Records the redraw lock depth each time a cell's record is tweaked, which happens while that
    // cell is painted.
    grid->On_DataTweak = [&](TQX_Base_Grid* g, int32_t, int32_t, int32_t, Wdef::TGrid_alternatives,
                             Wdef::TGrid_data_rec&) { depths.push_back(g->RedrawLockDepth()); };
    gfx::TMetafile m;
    {
        gfx::TRecordingCanvas cv(m, 400, 300);
        // Without an update, each cell takes and releases its own lock. Every depth seen is 1, and
        // the depth is 0 after painting.
        grid->PaintTo(cv); // no update: each cell suspends repainting for itself
    }
    ASSERT_FALSE(depths.empty());
    // Each recorded depth must be exactly 1.
    for (int32_t d : depths)
        EXPECT_EQ(d, 1);
    EXPECT_EQ(grid->RedrawLockDepth(), 0);

    depths.clear();
    grid->BeginUpdate();
    // Two nested BeginUpdate calls still hold a single lock, and cells painted meanwhile add none
    // of their own.
    grid->BeginUpdate(); // nested
    // Remembers the invalidation count, so the final EndUpdate can be shown to invalidate the
    // grid.
    const int32_t invalidated = grid->InvalidateCount();
    {
        gfx::TRecordingCanvas cv(m, 400, 300);
        grid->PaintTo(cv);
    }
    for (int32_t d : depths)
        EXPECT_EQ(d, 1); // the update's own suspension only
    EXPECT_EQ(grid->RedrawLockDepth(), 1);
    EXPECT_TRUE(grid->begun_update);
    grid->EndUpdate();
    // Only the outer EndUpdate ends the update and releases the lock.
    EXPECT_TRUE(grid->begun_update); // the outer update is still begun
    EXPECT_EQ(grid->RedrawLockDepth(), 1);
    grid->EndUpdate();
    EXPECT_FALSE(grid->begun_update);
    EXPECT_EQ(grid->RedrawLockDepth(), 0);
    // Ending the outer update invalidates the grid for a repaint.
    EXPECT_GT(grid->InvalidateCount(), invalidated);
    // An EndUpdate with no matching BeginUpdate leaves the depth at 0.
    grid->EndUpdate(); // unbalanced: nothing
    EXPECT_EQ(grid->RedrawLockDepth(), 0);
    grid->ClearList();
}

// ---- painting ----

TEST_F(GridFixture, CellsPaintTheirTextInTheirColours) {
    StandardHeadings();
    Words({u"alpha", u"beta", u"gone"});
    // The third entry, "gone", is marked deleted.
    list->SetDeleted(2, true);
    Show();
    // With one fixed row, display row 2 is "beta".
    grid->SetRow(2); // beta is selected
    const gfx::TMetafile& m = Paint();

    const gfx::TCanvasOp* alpha = TextRun(m, u"alpha");
    ASSERT_NE(alpha, nullptr);
    // An unselected live entry uses the default set's text colour and is not struck out.
    EXPECT_EQ(alpha->Font.Color, kText);
    EXPECT_FALSE(alpha->Font.Style.Contains(gfx::fsStrikeOut));

    const gfx::TCanvasOp* beta = TextRun(m, u"beta");
    ASSERT_NE(beta, nullptr);
    // The selected cell's text is in the selected text colour, and its whole cell rectangle is
    // filled with the selected background.
    EXPECT_EQ(beta->Font.Color, kSelText);
    const gfx::TRect betaCell = grid->CellRect(1, 2);
    bool selectedFill = false;
    for (const gfx::TCanvasOp& op : m.Ops())
        if (op.Kind == gfx::opFillRect && op.Rect == betaCell && op.FillColor == kSelBack)
            selectedFill = true;
    EXPECT_TRUE(selectedFill);

    const gfx::TCanvasOp* gone = TextRun(m, u"gone");
    ASSERT_NE(gone, nullptr);
    // A deleted entry uses the deleted set's text colour and is struck out.
    EXPECT_EQ(gone->Font.Color, kDelText);
    EXPECT_TRUE(gone->Font.Style.Contains(gfx::fsStrikeOut));

    // Heading cells are written in the deleted set's text colour over the gradient.
    const gfx::TCanvasOp* heading = TextRun(m, u"Word");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->Font.Color, kDelText);
    grid->ClearList();
}

TEST_F(GridFixture, AMovedFileIsStruckOutAndOneOfUnknownStateInTagColours) {
    // A file-name list with two headings and one file, shown in file-name order.
    auto files = TTestList::Create<TGridTestList>(&holder, Wdef::lt_filename_list);
    files->GridHeadings()->AddOne(Heading(0, u"N", Wdef::right_aligned, 30));
    files->GridHeadings()->AddOne(Heading(1, u"File", Wdef::default_aligned, 200));
    files->AddEntry(std::make_unique<TTestEntry>(files.get(), &holder, u"a.txt", 1));
    grid->MatchGridToListType(Wdef::lt_filename_list, Wdef::grid_filenames, files.get());
    // Column 3 is outside the file column, so the file cell is painted unselected.
    grid->SetCol(3); // the file cell is not selected
    struct Case {
        file_utils::TQXFilestatus status;
        int32_t colour;
        bool struck;
    };
    // An existing file is plain. A moved file is struck out in the deleted colour. A file of
    // unknown state uses the tags' text colour.
    const Case cases[] = {{file_utils::fs_exists, kText, false},
                          {file_utils::fs_moved, kDelText, true},
                          {file_utils::fs_unknown, kTagText, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The file status reaches the painter through the custom record on column 1.
        files->customColumn = 1;
        files->custom = {};
        files->custom.show_word = true;
        files->custom.word_details[my_types::dgso_main] = u"a.txt";
        files->custom.FileStatus = c.status;
        const gfx::TMetafile& m = Paint();
        const gfx::TCanvasOp* run = TextRun(m, u"a.txt");
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->Font.Color, c.colour);
        EXPECT_EQ(run->Font.Style.Contains(gfx::fsStrikeOut), c.struck);
    }
    grid->ClearList();
}

TEST_F(GridFixture, SearchHitsInAWrappedCellAreColoured) {
    // A centred column is painted wrapped, which splits a cell's text into several runs.
    Headings({Heading(0, u"N", Wdef::right_aligned, 30),
              Heading(1, u"Word", Wdef::centre_aligned, 200)}); // centred: painted wrapped
    Words({u"big cat"});
    Show();
    // Column 5 is outside the word column, so the word cell is painted unselected.
    grid->SetCol(5); // the word cell is not selected
    // The search colour set's first colour, kHitText, is the text colour for hits.
    handler.CellPainter->search_colours_and_style.colourset.colours = {kHitText, kSelText, kBack,
                                                                       kSelBack};
    handler.CellPainter->AddASearchRequest(u"cat");
    const gfx::TMetafile& m = Paint();
    bool hit = false, plain = false;
    // The wrapped text is split into runs: the run holding "cat" must use the hit colour, and the
    // run holding "big" the normal text colour.
    for (const gfx::TCanvasOp* op : m.TextRuns()) {
        if (op->Run.Text.find(u"cat") != rtl::String::npos && op->Font.Color == kHitText)
            hit = true;
        if (op->Run.Text.find(u"big") != rtl::String::npos && op->Font.Color == kText)
            plain = true;
    }
    EXPECT_TRUE(hit);
    EXPECT_TRUE(plain);
    grid->ClearList();
}

TEST_F(GridFixture, ATallConcordanceCellAsksForALongerLineAtMostElevenTimes) {
    Headings({Heading(0, u"N", Wdef::right_aligned, 30),
              Heading(1, u"Concordance", Wdef::conc_aligned, 300)});
    Words({u"a"});
    Show();
    grid->SetCol(5);
    grid->SetColWidths(1, 300);
    // Three default row heights give the concordance cell room for more text than one line.
    grid->SetRowHeights(1, 3 * grid->DefaultRowHeight());
    // Builds a concordance record around the full-length text. The midpoint and hit length mark
    // where the hit lies.
    auto line = [](const rtl::String& text) {
        Wdef::TGrid_data_rec d;
        d.show_word = true;
        d.word_details[my_types::dgso_main] = u"line";
        d.concord_full_length_text = text;
        d.concordance_midpoint = 5;
        d.concordance_hit_len = 3;
        return d;
    };
    list->customColumn = 1;
    list->custom = line(u"the cat sat");
    struct Case {
        // growsAt is the re-read number whose answer is longer (0 means none); rereads is how many
        // re-reads are expected.
        int32_t growsAt; // the answer that is longer; 0: none
        int32_t rereads;
    };
    // If no answer grows, the painter re-reads 11 times and stops. If the second answer grows, it
    // stops after 2.
    for (const Case c : {Case{0, 11}, Case{2, 2}}) {
        int32_t asked = 0, rereads = 0, tweaks = 0;
        // The host is asked once per paint whether the source file is there, always for column 1
        // of row 1.
        grid->On_SourceFileNeededAndAvailable = [&](TQX_Base_Grid*, int32_t col, int32_t row) {
            EXPECT_EQ(col, 1);
            EXPECT_EQ(row, 1);
            ++asked;
            return true;
        };
        grid->On_SourceFileReRead = [&](TQX_Base_Grid*, int32_t, int32_t) {
            ++rereads;
            Wdef::TGrid_data_rec d =
                line(rereads == c.growsAt ? u"then the cat sat down" : u"the cat sat");
            // The re-read record is marked as column 1's, like the fetched one.
            d.TrueColumn = 1;
            return d;
        };
        grid->On_DataTweak = [&](TQX_Base_Grid*, int32_t, int32_t col, int32_t row,
                                 Wdef::TGrid_alternatives, Wdef::TGrid_data_rec&) {
            // Counts only column-1 fetches with a row of 0 or more.
            if (col == 1 && row >= 0) // the concordance cell, not its heading
                ++tweaks;
        };
        Paint();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(rereads, c.rereads);
        // Only the first fetch and one re-read are tweaked, whatever the number of re-reads.
        EXPECT_EQ(tweaks, 2); // the fetched record, then the re-read one
    }
    // A host that cannot read the source text leaves the cell as drawn.
    grid->On_DataTweak = nullptr;
    int32_t rereads = 0;
    grid->On_SourceFileNeededAndAvailable = [](TQX_Base_Grid*, int32_t, int32_t) { return false; };
    grid->On_SourceFileReRead = [&](TQX_Base_Grid*, int32_t, int32_t) {
        ++rereads;
        return Wdef::TGrid_data_rec{};
    };
    Paint();
    EXPECT_EQ(rereads, 0);
    grid->ClearList();
}

TEST_F(GridFixture, AConcordanceLineStandsOnItsHitAtTheCellsCentre) {
    Headings({Heading(0, u"N", Wdef::right_aligned, 30),
              Heading(1, u"Concordance", Wdef::conc_aligned, 300)});
    Words({u"a"});
    Show();
    grid->SetCol(5); // no cell of the row selected
    grid->SetColWidths(1, 300);
    Wdef::TGrid_data_rec d;
    d.show_word = true;
    d.word_details[my_types::dgso_main] = u"line";
    d.concord_full_length_text = u"one two cat three four";
    // In "one two cat three four", "cat" starts at the 9th character counting from 1, and it is 3
    // characters long.
    d.concordance_midpoint = 9;
    d.concordance_hit_len = 3;
    list->customColumn = 1;
    list->custom = d;
    const gfx::TMetafile& m = Paint();
    const gfx::TRect cell = grid->CellRect(1, 1);
    const gfx::TCanvasOp* hit = nullptr;
    const gfx::TCanvasOp* before = nullptr;
    const gfx::TCanvasOp* after = nullptr;
    for (const gfx::TCanvasOp* op : m.TextRuns()) {
        if (op->Run.Text == u"cat")
            hit = op;
        else if (op->Run.Text == u"two")
            before = op;
        else if (op->Run.Text == u"three")
            after = op;
    }
    ASSERT_NE(hit, nullptr);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    // The hit starts at the centre (give or take the cell's padding), context either side.
    EXPECT_NEAR(hit->Run.Box.Left, (cell.Left + cell.Right) / 2, 6);
    // The context words are placed before and after the hit, not overlapping it.
    EXPECT_LT(before->Run.Box.Right, hit->Run.Box.Left);
    EXPECT_GT(after->Run.Box.Left, hit->Run.Box.Right);
    grid->ClearList();
}

TEST_F(GridFixture, PlotMarksFallAtTheirPositionsAndRunsGetAWiderMark) {
    Headings({Heading(0, u"N", Wdef::right_aligned, 30),
              Heading(1, u"Plot", Wdef::default_aligned, 100)});
    Words({u"a"});
    Show();
    grid->SetColWidths(1, 100);
    list->customColumn = 1;
    list->custom = {};
    list->custom.show_word = true;
    list->custom.data_type = Wdef::ddt_plot;
    list->custom.word_details[my_types::dgso_main] = u"plot";
    // With 1000 words across a 100-pixel cell, position p falls at pixel p × 100 / 1000: 100, 101
    // and 102 all give 10, 500 gives 50 and 900 gives 90.
    list->custom.plot_data.words_in_file = 1000;
    // Pixels 10, 10, 10 (a run of three), 50, 90.
    for (uint32_t p : {100u, 101u, 102u, 500u, 900u})
        list->custom.plot_data.positions.push_back({p, {}});
    const gfx::TMetafile& m = Paint();
    const gfx::TRect cell = grid->CellRect(1, 1);
    std::vector<int32_t> marks, wide;
    for (const gfx::TCanvasOp& op : m.Ops()) {
        // Keeps only two-point lines that start inside the plot cell.
        if (op.Kind != gfx::opLine || op.Points.size() != 2 || op.Points[0].X < cell.Left ||
            op.Points[0].X >= cell.Right || op.Points[0].Y < cell.Top ||
            op.Points[0].Y >= cell.Bottom)
            continue;
        // PlotColours gives index i the colour 0x100000 + i, so the pen colour tells which kind of
        // mark was drawn.
        if (op.Pen.Color == 0x100000 + Wdef::rpc_plotmarks)
            marks.push_back(op.Points[0].X - cell.Left);
        if (op.Pen.Color == 0x100000 + Wdef::rpc_plot_overspill)
            wide.push_back(op.Points[0].X - cell.Left);
    }
    // The three positions at pixel 10 give one mark.
    EXPECT_EQ(marks, (std::vector<int32_t>{10, 50, 90}));
    // The run's wider mark is drawn where drawing goes on, at the next position's pixel.
    EXPECT_EQ(wide, (std::vector<int32_t>{50}));
    grid->ClearList();
}

TEST_F(GridFixture, TimelineBarsRiseWithThePeriodsWordsAndPeakBlobsAreBig) {
    Headings({Heading(0, u"N", Wdef::right_aligned, 30),
              Heading(1, u"Timeline", Wdef::default_aligned, 120)});
    Words({u"a"});
    Show();
    grid->SetColWidths(1, 120);
    grid->SetRowHeights(1, 40);
    // Two periods and twelve periods are tried, since the number of large blobs depends on the
    // period count.
    for (int32_t periods : {2, 12}) {
        SCOPED_TRACE(periods);
        list->customColumn = 1;
        list->custom = {};
        list->custom.show_word = true;
        list->custom.data_type = Wdef::ddt_dateplot;
        list->custom.word_details[my_types::dgso_main] = u"timeline";
        Wdef::TTimeLineDataRecApr2020& t = list->custom.timeline_data;
        t.periods = static_cast<uint32_t>(periods);
        t.total_wordcount = 0;
        t.total_hits = 0;
        for (int32_t i = 0; i < periods; ++i) {
            // Period i has i + 1 hits in 100 words, so the hits rise by one per period.
            t.hitsandWCounts.push_back({static_cast<uint32_t>(i + 1), 100});
            t.total_wordcount += 100;
            t.total_hits += static_cast<uint32_t>(i + 1);
        }
        // The peak index counts from 1, so 2 names the period at index 1.
        t.highest_1_peak.highest_member_1Based = 2; // period 1 is the peak
        const gfx::TMetafile& m = Paint();
        const gfx::TRect cell = grid->CellRect(1, 1);
        int32_t bars = 0, peakBars = 0, bigBlobs = 0, blobs = 0;
        const int32_t big = gfx::DimensionScaledForDPI(10);
        for (const gfx::TCanvasOp& op : m.Ops()) {
            // Ignores drawing outside the timeline cell.
            if (op.Rect.Left < cell.Left || op.Rect.Right > cell.Right)
                continue;
            // Each bar is a rectangle standing on the cell's bottom edge, outlined in the
            // quantity-outline colour.
            if (op.Kind == gfx::opRectangle && op.Rect.Bottom == cell.Bottom) {
                ++bars;
                EXPECT_EQ(op.Pen.Color, SingleColours()[Wdef::wh_timeline_quantity_outline]);
                if (op.Brush.Color == SingleColours()[Wdef::wh_timeline_quantity_peak_fill])
                    ++peakBars;
            }
            if (op.Kind == gfx::opEllipse) {
                ++blobs;
                if (op.Rect.Right - op.Rect.Left == big)
                    ++bigBlobs;
            }
        }
        EXPECT_EQ(bars, periods);
        EXPECT_EQ(peakBars, 1);
        // Each period draws two blobs, one for hits and one for scores.
        EXPECT_EQ(blobs, 2 * periods); // hits and scores
        // With fewer than 3 periods every blob is large. With 12 periods only two are.
        EXPECT_EQ(bigBlobs, periods < 3 ? 2 * periods : 2);
    }
    grid->ClearList();
}

TEST_F(GridFixture, TheFrequencyOrderNeverShowsASortTriangle) {
    Wdef::TGrid_head32 sorted = Heading(1, u"Word", Wdef::default_aligned, 80);
    // The Word heading records an ascending sort, which would normally show a triangle.
    sorted.SortStateAscending = Wdef::verdadeiro;
    Headings({Heading(0, u"N", Wdef::right_aligned, 30), sorted});
    Words({u"a"});
    auto triangles = [&] {
        const gfx::TMetafile& m = Paint();
        int32_t n = 0;
        for (const gfx::TCanvasOp& op : m.Ops())
            if (op.Kind == gfx::opPolygon &&
                op.Brush.Color == SingleColours()[Wdef::wh_sort_triangle])
                ++n;
        return n;
    };
    Show(Wdef::grid_alph_order);
    // Alphabetical order draws the one triangle. Frequency order draws none for the same heading.
    EXPECT_EQ(triangles(), 1);
    Show(Wdef::grid_freq_order);
    EXPECT_EQ(triangles(), 0);
    grid->ClearList();
}

TEST_F(GridFixture, WithoutAHandlerNothingIsPainted) {
    // A grid without a cell handler is compared with a plain draw grid that has no draw-cell event
    // and the same size, row height and drawing style.
    TQX_Base_Grid lone(nullptr);
    lone.SetBounds(0, 0, 200, 100);
    lone.Repaint();
    ui::TDrawGrid plain(nullptr); // a draw grid without a draw-cell event
    plain.SetBounds(0, 0, 200, 100);
    plain.SetDefaultRowHeight(lone.DefaultRowHeight());
    plain.OnDrawCell = nullptr;
    plain.DefaultDrawing = false;
    plain.DrawingStyle = ui::gdsGradient;
    plain.Repaint();
    // No text is drawn, and the number of operations equals what the plain grid draws.
    EXPECT_TRUE(lone.Recording().TextRuns().empty());
    EXPECT_EQ(lone.Recording().Ops().size(), plain.Recording().Ops().size());
}

} // namespace
