/*
 * Tests the holder's starting state, the copying of a locale identifier between holders, and the
 * defaulting of export flags. It also checks the grid rectangle that export settings produce,
 * using a table of cases that covers whole-grid export, named ranges, ranges cut at the grid's
 * edge and a very large MaxImageRows.
 */
#include "textproc/QXBaseHolderUnit.h"

#include <gtest/gtest.h>

namespace {

using namespace QXBaseHolderUnit;

TEST(TQXBaseHolder, StartsNeutral) {
    TQXBaseHolder h;
    const basic_types::Tdouble_colloc_span spans = h.CurrentContextSpans();
    EXPECT_EQ(spans.leftmost, 45);
    EXPECT_EQ(spans.rightmost, 55);
    EXPECT_EQ(h.GetRelativeEntropyBasis(), 0);
    EXPECT_EQ(h.LCID(), 0u);
    EXPECT_FALSE(h.Must_Use_Unicode);
    EXPECT_FALSE(h.ColoursHaveChanged);
    EXPECT_FALSE(h.DoingScript);
    ASSERT_NE(h.LemMatchStopRelHolder(), nullptr);
    EXPECT_EQ(h.LemMatchStopRelHolder()->GetWordCount(wdef_mini::as_stop), 0);

    // GetLCID on other copies h's value into other, so other ends with 0x809.
    h.SetLCID(0x809);
    TQXBaseHolder other;
    other.GetLCID(h);
    EXPECT_EQ(other.LCID(), 0x809u);
}

TEST(TQXBaseHolder, CheckExportSettingsSwitchesOnWhatIsNotNamed) {
    TQXBaseHolder h;
    h.CheckExportSettings();
    EXPECT_TRUE(h.ExportRec.settings.export_all_columns);
    EXPECT_TRUE(h.ExportRec.settings.export_all_rows);

    // Named columns and rows leave both flags off; a flag switched on by hand stays on through
    // another check.
    TQXBaseHolder named;
    named.ExportRec.Export_Cols_specified = {1, 3};
    named.ExportRec.Export_Rows_specified = {2};
    named.CheckExportSettings();
    EXPECT_FALSE(named.ExportRec.settings.export_all_columns);
    EXPECT_FALSE(named.ExportRec.settings.export_all_rows);
    named.ExportRec.settings.export_all_rows = true;
    named.CheckExportSettings();
    EXPECT_TRUE(named.ExportRec.settings.export_all_rows);
}

TEST(ExportSettingsGridRect, ColumnsAndRows) {
    struct Case {
        bool allCols, allRows;
        int32_t firstCol, lastCol, firstRow, maxRows, colCount, rowCount;
        ui::TGridRect want;
    };
    // The wanted rectangles read as Left, Top, Right, Bottom. In case two, columns run 2 to min(9,
    // 40) = 9 and rows run 1 to min(499, 1 + 100 - 1) = 100. In the last case 0 + 2147483647 - 1
    // is summed in 64 bits and cut to 499. In the first case the First/Last values are ignored
    // because both all-flags are on.
    const Case cases[] = {
        {true, true, 5, 6, 7, 8, 10, 500, {0, 0, 9, 499}},
        {false, false, 2, 40, 1, 100, 10, 500, {2, 1, 9, 100}},
        // From row 0 the export takes MaxImageRows rows: 0 to 99.
        {false, false, 2, 5, 0, 100, 10, 500, {2, 0, 5, 99}},
        {false, false, 0, 3, 450, 100, 10, 500, {0, 450, 3, 499}},
        {false, false, 0, 3, 0, 2147483647, 10, 500, {0, 0, 3, 499}},
    };
    for (const Case& c : cases) {
        wdef_mini::TQXExportRec rec;
        rec.settings.export_all_columns = c.allCols;
        rec.settings.export_all_rows = c.allRows;
        rec.settings.FirstCol = c.firstCol;
        rec.settings.LastCol = c.lastCol;
        rec.settings.FirstImageRow = c.firstRow;
        rec.settings.MaxImageRows = c.maxRows;
        EXPECT_EQ(ExportSettingsGridRect(rec, c.colCount, c.rowCount), c.want);
    }
}

} // namespace
