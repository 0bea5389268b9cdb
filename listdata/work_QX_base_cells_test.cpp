// Cell records, column totals and the editable column of the base list.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "listdata/work_QX_base_container.h"
#include "listdata/work_QX_base_testing.h"

namespace {

using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

// The test host list with a row-number column, a word column and a numerical column whose
// values the test sets.
class TNumberList : public TTestList {
public:
    explicit TNumberList(QXBaseHolderUnit::TQXBaseHolder* h) : TTestList(h) {}
    std::vector<float> values;
    Wdef::TNumberDisplayAndSinglesRec NumericalData(int32_t ACol, int32_t aRow) override {
        Wdef::TNumberDisplayAndSinglesRec r;
        if (ACol == 2 && aRow >= 0 && aRow < static_cast<int32_t>(values.size()))
            r.computed_value = values[static_cast<size_t>(aRow)];
        return r;
    }
};

Wdef::TGrid_head32 Heading(int16_t col, const char16_t* caption, bool numerical) {
    Wdef::TGrid_head32 h;
    h.original_column = col;
    h.heading = caption;
    h.numerical = numerical;
    h.heading_visible = true;
    h.pixel_width96 = 40;
    return h;
}

struct Fixture : ::testing::Test {
    QXBaseHolderUnit::TQXBaseHolder holder;
    std::unique_ptr<TNumberList> list = TTestList::Create<TNumberList>(&holder);
    void SetUp() override {
        list->GridHeadings()->AddOne(Heading(0, u"N", false));
        list->GridHeadings()->AddOne(Heading(1, u"Word", false));
        list->GridHeadings()->AddOne(Heading(2, u"Freq.", true));
    }
    void AddWords(int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, u"w", i));
    }
};

TEST_F(Fixture, CellRecordsOfHeadingRowNumberAndDataCells) {
    AddWords(2);
    struct Case {
        int32_t col, row;
        bool edge, ok;
        Wdef::Tdrawgrid_data type;
        const char16_t* text;
        float value;
    };
    const Case cases[] = {
        {0, 0, true, false, Wdef::ddt_string, u"N", 0},     // corner cell
        {1, 0, true, false, Wdef::ddt_string, u"Word", 0},  // heading row
        {2, 0, true, false, Wdef::ddt_string, u"Freq.", 0}, // numerical heading
        {0, 2, false, true, Wdef::ddt_string, u"", 2},      // row number
        {2, 1, false, true, Wdef::ddt_number, u"", 0},      // data left to the tool
        {1, 3, false, false, Wdef::ddt_string, u"", 0},     // below the entries
    };
    for (const Case& c : cases) {
        int32_t row = c.row;
        const Wdef::TGrid_data_rec d = list->DrawgridDataRec(c.col, row, Wdef::grid_concordance);
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        EXPECT_EQ(row, c.row - 1);
        EXPECT_EQ(d.TrueRow, c.row - 1);
        EXPECT_EQ(d.TrueColumn, c.col);
        EXPECT_EQ(d.IsEdgeData, c.edge);
        EXPECT_EQ(d.DataOK, c.ok);
        EXPECT_EQ(d.data_type, c.type);
        EXPECT_TRUE(d.show_word);
        EXPECT_EQ(d.word_details[my_types::dgso_main], rtl::String(c.text));
        EXPECT_EQ(d.n_and_disp.computed_value, c.value);
        EXPECT_EQ(d.IsMainWordColumn, c.col == 1);
    }
}

TEST_F(Fixture, CellShowsTheMarksOfItsEntry) {
    AddWords(2);
    TTestEntry* e = list->Entry(1);
    e->EnsurePrivateObjExists();
    auto& det = e->privateobj->fdetails;
    det.deleted = true;
    det.matched = true;
    det.marcacao = Wdef::marcado_boss;
    det.bookmark = 3;
    det.tag_number_1Based = 2;
    int32_t row = 2;
    Wdef::TGrid_data_rec d = list->DrawgridDataRec(1, row, Wdef::grid_concordance);
    EXPECT_TRUE(d.deleted);
    EXPECT_TRUE(d.matched);
    EXPECT_FALSE(d.joined_elsewhere);
    EXPECT_EQ(d.marcacao, Wdef::marcado_boss);
    EXPECT_EQ(d.bookmark, 3);
    EXPECT_EQ(d.tag_number1Based, 2);
    row = 1; // the other entry has no marks
    d = list->DrawgridDataRec(1, row, Wdef::grid_concordance);
    EXPECT_FALSE(d.deleted);
    EXPECT_EQ(d.marcacao, Wdef::marcado_clear);
    EXPECT_EQ(d.bookmark, 0);
}

TEST_F(Fixture, ColumnTotalsSegmentsAndStatistics) {
    AddWords(10);
    list->values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    list->ComputeColumnTotals(4);
    EXPECT_TRUE(list->fColumnTotalsComputed);
    EXPECT_EQ(list->ColumnTotalRowsToShow, 9);
    const auto v = list->GridHeadings()->GetColumnData(2).descriptives;
    EXPECT_FLOAT_EQ(v[Wdef::gc_total], 55);
    EXPECT_FLOAT_EQ(v[Wdef::gc_max], 10);
    EXPECT_FLOAT_EQ(v[Wdef::gc_min], 1);
    EXPECT_FLOAT_EQ(v[Wdef::gc_mean], 5.5);
    EXPECT_NEAR(v[Wdef::gc_sd], 3.02765, 1e-4);
    // Step 2.5: rows 0-2, 3-4, 5-7, 8-9.
    EXPECT_FLOAT_EQ(v[Wdef::gc_1], 6 * 100.0f / 55);
    EXPECT_FLOAT_EQ(v[Wdef::gc_2], 9 * 100.0f / 55);
    EXPECT_FLOAT_EQ(v[Wdef::gc_3], 21 * 100.0f / 55);
    EXPECT_FLOAT_EQ(v[Wdef::gc_4], 19 * 100.0f / 55);
    EXPECT_EQ(v[Wdef::gc_5], 0);
    // The word column is not numerical.
    EXPECT_EQ(list->GridHeadings()->GetColumnData(1).descriptives[Wdef::gc_total], 0);
}

TEST_F(Fixture, ColumnTotalsEdgeCases) {
    AddWords(3);
    list->values = {-1, -2, -3}; // negative statistics show as 0
    list->ComputeColumnTotals(2);
    auto v = list->GridHeadings()->GetColumnData(2).descriptives;
    for (int k : {Wdef::gc_total, Wdef::gc_max, Wdef::gc_min, Wdef::gc_mean})
        EXPECT_EQ(v[k], 0) << k;
    EXPECT_FLOAT_EQ(v[Wdef::gc_1], -3); // a total not above 0 leaves the sums
    list->ComputeColumnTotals(40);      // no more segments than the column data holds
    EXPECT_EQ(list->ColumnTotalRowsToShow, 17);
    list->ComputeColumnTotals(0);
    EXPECT_FALSE(list->fColumnTotalsComputed);
}

TEST_F(Fixture, SingleValueHasNoDeviation) {
    AddWords(1);
    list->values = {5};
    list->ComputeColumnTotals(1);
    const auto v = list->GridHeadings()->GetColumnData(2).descriptives;
    EXPECT_FLOAT_EQ(v[Wdef::gc_mean], 5);
    EXPECT_EQ(v[Wdef::gc_sd], 0);
    EXPECT_FLOAT_EQ(v[Wdef::gc_1], 100);
}

TEST_F(Fixture, CanEditKeepsTheColumn) {
    Wdef::TGrid_head32 h = list->GridHeadings()->GetDatum(1);
    h.editable = static_cast<Wdef::TEditable>(Wdef::maiusc);
    list->GridHeadings()->SetDatum(1, h);
    EXPECT_TRUE(list->CanEdit(1));
    EXPECT_EQ(list->fColumnBeingEdited, 1);
    EXPECT_FALSE(list->CanEdit(2));
    EXPECT_EQ(list->fColumnBeingEdited, -1);
    EXPECT_FALSE(list->CanEdit(3));
    EXPECT_FALSE(list->CanEdit(-1));
}

TEST_F(Fixture, EntryDetailsAsOneLine) {
    AddWords(1);
    list->Entry(0)->word = u"cat";
    // The base cell of a word column leaves the text to the tool; the number uses decimals.
    EXPECT_EQ(list->EntryDetailsAsString(1), u"N: n/a\tWord: n/a\tFreq.: 0");
}

TEST_F(Fixture, StatsHeaderLines) {
    AddWords(2);
    list->Entry(1)->word = u"dog";
    auto r = list->SelectedStatsFilenames(1);
    std::unique_ptr<rtl::TStringList> sl(r.SLIst);
    ASSERT_TRUE(sl);
    EXPECT_FALSE(r.b);
    ASSERT_EQ(sl->Count(), 4);
    EXPECT_EQ(sl->Get(0), Wdef::ListTypeAsString(Wdef::lt_word_list));
    EXPECT_EQ(sl->Get(1).substr(0, 4), u"*** ");
    EXPECT_EQ(sl->Get(2), u"Row 2: dog");
    EXPECT_EQ(sl->Get(3), u"");
    r = list->SelectedStatsFilenames(-1);
    sl.reset(r.SLIst);
    EXPECT_EQ(sl->Get(2), u"line 1 to 2");
    r = list->SelectedStatsFilenames(7); // beyond the entries: no word
    sl.reset(r.SLIst);
    EXPECT_EQ(sl->Get(2), u"Row 8: ");
}

} // namespace
