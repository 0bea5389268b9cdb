// Cell records, column totals and the editable column of the base list.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/GeneralRuntime2Const.h"
#include "foundation/JulianDateRoutines.h"
#include "listdata/grid_utilities.h"
#include "listdata/work_QX_base.h"
#include "listdata/work_QX_base_testing.h"
#include "messages/maths_routines.h"
#include "rtl/exceptions.h"

namespace {

using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

// The test host list with a row-number column, a word column and a numerical column whose
// values the test sets.
class TNumberList : public TTestList {
public:
    explicit TNumberList(QXBaseHolderUnit::TQXBaseHolder* h) : TTestList(h) {}
    std::vector<float> values;
    // Only column 2 answers, with values[aRow] for rows inside the vector; every other cell is a
    // default record.
    Wdef::TNumberDisplayAndSinglesRec NumericalData(int32_t ACol, int32_t aRow) override {
        Wdef::TNumberDisplayAndSinglesRec r;
        if (ACol == 2 && aRow >= 0 && aRow < static_cast<int32_t>(values.size()))
            r.computed_value = values[static_cast<size_t>(aRow)];
        return r;
    }
};

// Headings built here are visible and 40 pixels wide, so the list counts them as shown.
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
    // Column 0 N, column 1 Word, column 2 numerical Freq.; heading positions and original columns
    // coincide.
    void SetUp() override {
        list->GridHeadings()->AddOne(Heading(0, u"N", false));
        list->GridHeadings()->AddOne(Heading(1, u"Word", false));
        list->GridHeadings()->AddOne(Heading(2, u"Freq.", true));
    }
    // Each entry is the word w with the loop index as its last constructor argument, which
    // RelativeEntropyOfTheFrequencies shows to be its frequency.
    void AddWords(int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, u"w", i));
    }
    // The cells the formulas read: column c of row r holds values[r] * c.
    void UseValuesForFormulas() {
        // Every call counts in reads, also for rows outside values, so a test can see whether the
        // host was asked at all.
        list->OnNumericalData = [this](int32_t c, int32_t r) {
            Wdef::TNumberDisplayAndSinglesRec v;
            if (r >= 0 && r < static_cast<int32_t>(list->values.size()))
                v.computed_value = list->values[static_cast<size_t>(r)] * static_cast<float>(c);
            ++reads;
            return v;
        };
    }
    int32_t reads = 0; // cells read through OnNumericalData
    // Returns a reference to a scratch copy, not to the stored heading: edits take effect only
    // after Store.
    Wdef::TGrid_head32& HeadingRef(int32_t i) {
        scratch = list->GridHeadings()->GetDatum(i);
        return scratch;
    }
    void Store(int32_t i) { list->GridHeadings()->SetDatum(i, scratch); }
    Wdef::TGrid_head32 scratch;
};

// DrawgridDataRec decrements the row it is given, so each case expects c.row - 1 back both in the
// variable and in TrueRow.
TEST_F(Fixture, CellRecordsOfHeadingRowNumberAndDataCells) {
    AddWords(2);
    struct Case {
        int32_t col, row;
        bool edge, ok;
        Wdef::Tdrawgrid_data type;
        const char16_t* text;
        float value;
    };
    // With two entries: grid row 2 in column 0 is a row-number cell showing 2 with data row 1
    // valid; (2, 1) is a numerical data cell left at 0; grid row 3 is data row 2, past the
    // entries.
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
        // Column 1 is the word column of this list.
        EXPECT_EQ(d.IsMainWordColumn, c.col == 1);
    }
}

// Grid row 2 is entry 1; bookmark and tag number come back through their own getters.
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
    // Entry 0 has no private object, so no mark is added and the record keeps its defaults.
    row = 1; // the other entry has no marks
    d = list->DrawgridDataRec(1, row, Wdef::grid_concordance);
    EXPECT_FALSE(d.deleted);
    EXPECT_EQ(d.marcacao, Wdef::marcado_clear);
    EXPECT_EQ(d.bookmark, 0);
}

// 10 rows in 4 segments give 9 shown rows: 5 statistics plus 4 segments.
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
    // Sample deviation: the squared deviations of 1 .. 10 add to 82.5, and sqrt(82.5 / 9) is about
    // 3.0277.
    EXPECT_NEAR(v[Wdef::gc_sd], 3.02765, 1e-4);
    // Step 2.5: rows 0-2, 3-4, 5-7, 8-9.
    EXPECT_FLOAT_EQ(v[Wdef::gc_1], 6 * 100.0f / 55);
    EXPECT_FLOAT_EQ(v[Wdef::gc_2], 9 * 100.0f / 55);
    EXPECT_FLOAT_EQ(v[Wdef::gc_3], 21 * 100.0f / 55);
    EXPECT_FLOAT_EQ(v[Wdef::gc_4], 19 * 100.0f / 55);
    // Segments past the fourth stay 0.
    EXPECT_EQ(v[Wdef::gc_5], 0);
    // The word column is not numerical.
    EXPECT_EQ(list->GridHeadings()->GetColumnData(1).descriptives[Wdef::gc_total], 0);
}

// Total -6, mean -2 and minimum -3 fall outside the kept range, and the maximum never rises above
// its starting bound, so all four show 0.
TEST_F(Fixture, ColumnTotalsEdgeCases) {
    AddWords(3);
    list->values = {-1, -2, -3}; // negative statistics show as 0
    // Two segments of 1.5 rows: rows 0 and 1 go to the first, row 2 to the second, so the first
    // sums -1 + -2.
    list->ComputeColumnTotals(2);
    auto v = list->GridHeadings()->GetColumnData(2).descriptives;
    for (int k : {Wdef::gc_total, Wdef::gc_max, Wdef::gc_min, Wdef::gc_mean})
        EXPECT_EQ(v[k], 0) << k;
    EXPECT_FLOAT_EQ(v[Wdef::gc_1], -3); // a total not above 0 leaves the sums
    list->ComputeColumnTotals(40);      // no more segments than the column data holds
    // 40 divisions are cut to 12, plus 5 statistic rows.
    EXPECT_EQ(list->ColumnTotalRowsToShow, 17);
    list->ComputeColumnTotals(0);
    // 0 divisions only clear the flag.
    EXPECT_FALSE(list->fColumnTotalsComputed);
}

// With one row the deviation is set to 0 instead of dividing by fCount - 1; the only segment holds
// 100 percent of 5.
TEST_F(Fixture, SingleValueHasNoDeviation) {
    AddWords(1);
    list->values = {5};
    list->ComputeColumnTotals(1);
    const auto v = list->GridHeadings()->GetColumnData(2).descriptives;
    EXPECT_FLOAT_EQ(v[Wdef::gc_mean], 5);
    EXPECT_EQ(v[Wdef::gc_sd], 0);
    EXPECT_FLOAT_EQ(v[Wdef::gc_1], 100);
}

// Column 1 is made editable; column 2 keeps its default, and headings 3 and -1 do not exist.
TEST_F(Fixture, CanEditKeepsTheColumn) {
    Wdef::TGrid_head32 h = list->GridHeadings()->GetDatum(1);
    h.editable = static_cast<Wdef::TEditable>(Wdef::maiusc);
    list->GridHeadings()->SetDatum(1, h);
    EXPECT_TRUE(list->CanEdit(1));
    EXPECT_EQ(list->fColumnBeingEdited, 1);
    EXPECT_FALSE(list->CanEdit(2));
    // A refused edit resets the column being edited to -1.
    EXPECT_EQ(list->fColumnBeingEdited, -1);
    EXPECT_FALSE(list->CanEdit(3));
    EXPECT_FALSE(list->CanEdit(-1));
}

// Grid row 1 is entry 0; all three headings are visible and wide enough, and the Freq. heading has
// no decimals.
TEST_F(Fixture, EntryDetailsAsOneLine) {
    AddWords(1);
    list->Entry(0)->word = u"cat";
    // The base cell of a word column leaves the text to the tool; the number uses decimals.
    EXPECT_EQ(list->EntryDetailsAsString(1), u"N: n/a\tWord: n/a\tFreq.: 0");
}

// Lines: list type, time and user, the row line, then an empty line; r.b is always false.
TEST_F(Fixture, StatsHeaderLines) {
    AddWords(2);
    list->Entry(1)->word = u"dog";
    auto r = list->SelectedStatsFilenames(1);
    // The caller owns the returned list and must free it, here through unique_ptr.
    std::unique_ptr<rtl::TStringList> sl(r.SLIst);
    ASSERT_TRUE(sl);
    EXPECT_FALSE(r.b);
    ASSERT_EQ(sl->Count(), 4);
    EXPECT_EQ(sl->Get(0), Wdef::ListTypeAsString(Wdef::lt_word_list));
    EXPECT_EQ(sl->Get(1).substr(0, 4), u"*** ");
    // Data row 1 shows as Row 2, with entry 1's word.
    EXPECT_EQ(sl->Get(2), u"Row 2: dog");
    EXPECT_EQ(sl->Get(3), u"");
    r = list->SelectedStatsFilenames(-1);
    sl.reset(r.SLIst);
    EXPECT_EQ(sl->Get(2), u"line 1 to 2");
    r = list->SelectedStatsFilenames(7); // beyond the entries: no word
    sl.reset(r.SLIst);
    // Row 7 is at or past fCount 2, so only the 1-based row number is printed.
    EXPECT_EQ(sl->Get(2), u"Row 8: ");
}

TEST_F(Fixture, RowNumberCellAndCellsOutsideTheData) {
    AddWords(1);
    Wdef::TGrid_data_rec d;
    // The row-number record stores 7 as it is given.
    list->LeftmostColumnDataRec(7, d);
    EXPECT_TRUE(d.IsEdgeData);
    EXPECT_EQ(d.data_type, Wdef::ddt_number);
    EXPECT_EQ(d.n_and_disp.number_display, Wdef::gdd_as_integer);
    EXPECT_EQ(d.GridHeading.alignment, Wdef::right_aligned);
    EXPECT_EQ(d.n_and_disp.computed_value, 7);
    int32_t row = -3; // above the grid: the record shows the row, nothing more
    d = list->DrawgridDataRec(1, row, Wdef::grid_concordance);
    EXPECT_EQ(d.n_and_disp.computed_value, -3);
    // After the decrement the row is -4, outside the data, and no text is written.
    EXPECT_FALSE(d.DataOK);
    EXPECT_EQ(d.word_details[my_types::dgso_main], u"");
}

// Entry 0 gets marks in its private details, entry 1 a join from entry 2 and a one-item font list.
TEST_F(Fixture, MarksIncludeJoinsFontsAndCategoryColours) {
    AddWords(3);
    TTestEntry* e = list->Entry(0);
    e->EnsurePrivateObjExists();
    e->privateobj->fdetails.marcacao = Wdef::marcado_subordinate;
    e->privateobj->fdetails.joined_elsewhere = true;
    e->privateobj->fdetails.not_for_saving = true;
    list->Entry(1)->JoinFrom(list->Entry(2));
    auto fonts = std::make_unique<Wdef::TExtraFontList>();
    fonts->AddOne({});
    Wdef::TExtraFontList* held = fonts.get();
    // The font list is moved into entry 1; held keeps its raw pointer to compare with the record
    // later.
    list->SetExtraFontInfo(1, std::move(fonts));
    using namespace work_base_elements;
    const TSpecialFeaturesSet f0 = list->GetSpecialFeatures(0);
    EXPECT_TRUE(f0.Contains(sf_marked));
    EXPECT_TRUE(f0.Contains(sf_joinedElsewhere));
    EXPECT_TRUE(f0.Contains(sf_not_for_saving));
    EXPECT_FALSE(f0.Contains(sf_first_marked));
    EXPECT_TRUE(list->GetSpecialFeatures(1).Contains(has_joined));
    EXPECT_TRUE(list->GetSpecialFeatures(1).Contains(has_extraFontInfo));
    // An index past the three entries has an empty feature set.
    EXPECT_TRUE(list->GetSpecialFeatures(5).Empty());
    // Grid row 1 is entry 0, grid row 2 entry 1.
    int32_t row = 1;
    Wdef::TGrid_data_rec d = list->DrawgridDataRec(1, row, Wdef::grid_concordance);
    EXPECT_EQ(d.marcacao, Wdef::marcado_subordinate);
    EXPECT_TRUE(d.joined_elsewhere);
    row = 2;
    d = list->DrawgridDataRec(1, row, Wdef::grid_concordance);
    EXPECT_TRUE(d.hasjoined);
    // The record holds the entry's own font list, not a copy.
    EXPECT_EQ(d.colourfontList, held);
    // Out-of-range entries change nothing.
    Wdef::TGrid_data_rec untouched;
    // Both -1 and 3 are outside the entries, so the record stays as constructed.
    list->AddSpecialFeaturesToDrawGridDataRec(-1, untouched);
    list->AddSpecialFeaturesToDrawGridDataRec(3, untouched);
    EXPECT_FALSE(untouched.joined_elsewhere);
}

TEST_F(Fixture, ExtraFontsOfAnEntry) {
    AddWords(2);
    EXPECT_EQ(list->GetExtraFontInfo(0), nullptr);
    list->ListModified = {};
    list->SetExtraFontInfo(0, nullptr); // nothing but the modification
    EXPECT_TRUE(list->ListModified.Contains(Wdef::mod_display));
    // No private object is created for a null list.
    EXPECT_FALSE(list->Entry(0)->PrivateObjExists());
    list->SetExtraFontInfo(0, std::make_unique<Wdef::TExtraFontList>());
    EXPECT_EQ(list->GetExtraFontInfo(0), nullptr); // an empty list counts as none
    auto two = std::make_unique<Wdef::TExtraFontList>();
    two->AddOne({});
    two->AddOne({});
    list->SetExtraFontInfo(0, std::move(two));
    // The count comes from the stored list; entry 1 has none.
    EXPECT_EQ(list->GetExtraFontInfoCount(0), 2);
    EXPECT_EQ(list->GetExtraFontInfoCount(1), 0);
}

// Entry 0's tags contain '<' and entry 1's do not, which decides whether prefix or suffix tags are
// shown.
TEST_F(Fixture, TagTreatments) {
    AddWords(2);
    list->Entry(0)->word = u"cat";
    list->Entry(0)->tags = u"<NN>";
    list->Entry(1)->word = u"dog";
    list->Entry(1)->tags = u"x";
    struct Case {
        int32_t row;
        Wdef::TWordListTagVisibility how;
        const char16_t *prefix, *word, *suffix;
        bool show_prefix, show_word, show_suffix;
    };
    // wltd_tags_as_prefix keeps the old suffix and shows it because it is not empty;
    // wltd_tags_as_suffix clears the prefix; wltd_only_tags with tag text hides and clears the
    // word and clears the suffix.
    const Case cases[] = {
        {0, Wdef::wltd_no_tags, u"", u"cat", u"", false, true, false},
        {0, Wdef::wltd_tags_as_prefix, u"<NN>", u"cat", u"old", true, true, true},
        {1, Wdef::wltd_tags_as_prefix, u"x", u"dog", u"old", false, true, true},
        {0, Wdef::wltd_tags_as_suffix, u"", u"cat", u"<NN>", false, true, true},
        {1, Wdef::wltd_tags_as_suffix, u"", u"dog", u"x", false, true, false},
        {0, Wdef::wltd_only_tags, u"<NN>", u"", u"", true, false, false},
    };
    for (const Case& c : cases) {
        Wdef::TGrid_data_rec d;
        d.TrueColumn = 1;
        d.show_word = true;
        // Every slot starts as old, so each case shows which slots the treatment overwrites or
        // clears.
        d.word_details = {u"old", u"old", u"old"};
        list->FormatDrawGridDataRecPrefixEtcForTagTreatment(d, c.row, c.how);
        SCOPED_TRACE(testing::Message() << c.row << " " << int(c.how));
        EXPECT_EQ(d.word_details[my_types::dgso_prefix], rtl::String(c.prefix));
        EXPECT_EQ(d.word_details[my_types::dgso_main], rtl::String(c.word));
        EXPECT_EQ(d.word_details[my_types::dgso_suffix], rtl::String(c.suffix));
        EXPECT_EQ(d.Show_prefix, c.show_prefix);
        EXPECT_EQ(d.show_word, c.show_word);
        EXPECT_EQ(d.show_suffix, c.show_suffix);
    }
}

// Same ten values and four segments as the statistics test, giving 9 total rows.
TEST_F(Fixture, ColumnTotalCells) {
    AddWords(10);
    list->values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    list->ComputeColumnTotals(4);
    // Labels in column 0: the statistics, then each segment as "n-th of m".
    Wdef::TGrid_data_rec d = list->GetColumnTotalDataForGrid(0, 1);
    EXPECT_EQ(d.data_type, Wdef::ddt_string);
    EXPECT_EQ(d.word_details[my_types::dgso_main], Wdef::TBaseDescriptivesStrings[0]());
    d = list->GetColumnTotalDataForGrid(0, -6); // the sign of the row does not matter
    // Row -6 is read as row 6, the first segment after five statistic rows, of four segments.
    EXPECT_EQ(d.word_details[my_types::dgso_main], u"1st 4th");
    // Row 9 is the last segment.
    EXPECT_EQ(list->GetColumnTotalDataForGrid(0, 9).word_details[my_types::dgso_main], u"4th 4th");
    // A statistic of a numerical column is a number with at least one decimal.
    d = list->GetColumnTotalDataForGrid(2, 1);
    EXPECT_EQ(d.data_type, Wdef::ddt_number);
    EXPECT_FLOAT_EQ(d.n_and_disp.computed_value, 55);
    EXPECT_EQ(d.n_and_disp.number_display, Wdef::gdd_only_as_float);
    // The Freq. heading's decimals are raised to at least 1.
    EXPECT_EQ(d.GridHeading.decimals, 1);
    EXPECT_EQ(d.GridHeading.minimum, -99999.0f);
    EXPECT_EQ(d.GridHeading.heading, u"Freq.");
    // A segment share is a text with two decimals.
    d = list->GetColumnTotalDataForGrid(2, 6);
    EXPECT_EQ(d.data_type, Wdef::ddt_string);
    // Row 6 is segment 1: 6 * 100 / 55 = 10.909..., shown with two decimals.
    EXPECT_EQ(d.word_details[my_types::dgso_main], u"10.91");
    // Non-numerical columns and rows outside the totals give empty cells.
    for (auto [col, row] : {std::pair{1, 1}, {2, 0}, {2, 10}, {0, 10}}) {
        d = list->GetColumnTotalDataForGrid(col, row);
        EXPECT_TRUE(d.show_word);
        EXPECT_EQ(d.word_details[my_types::dgso_main], u"");
        EXPECT_EQ(d.n_and_disp.computed_value, 0);
    }
    // Row 30 passes the shown-rows check but lies past the descriptives, so the cell is still
    // empty.
    list->ColumnTotalRowsToShow = 40; // more rows than statistics
    EXPECT_EQ(list->GetColumnTotalDataForGrid(2, 30).n_and_disp.computed_value, 0);
}

TEST_F(Fixture, EntryDetailsAndItsCellRecords) {
    AddWords(2);
    TTestEntry* e = list->Entry(1);
    e->word = u"dog";
    e->tags = u"<NN>";
    e->freq = 12;
    e->n_texts = 3;
    e->EnsurePrivateObjExists();
    e->privateobj->fdetails.deleted = true;
    e->privateobj->fdetails.bookmark = 4; // not copied
    // AnEntryDetails maps data row 1 to entry 1 and builds the main word from the tag prefix and
    // the word.
    const work_QX_base::TQXEntryDetailsRec r = list->AnEntryDetails(1);
    EXPECT_EQ(r.main_word, u"<NN>dog");
    EXPECT_EQ(r.main_freq, 12);
    EXPECT_EQ(r.main_n_texts, 3);
    EXPECT_TRUE(r.main_details.deleted);
    EXPECT_EQ(r.main_details.bookmark, 0);
    // There is no entry 9: a default record with an empty word.
    EXPECT_EQ(list->AnEntryDetails(9).main_word, u"");

    Wdef::TGrid_head32& h = HeadingRef(1);
    h.pixel_width96 = 2; // too narrow to be shown
    Store(1);
    // Grid row 2 is entry 1; the narrow word column is skipped but still takes a slot.
    Wdef::TGridDataArrayRec cells = list->EntryDetailsAsGridDataRecs(2);
    ASSERT_EQ(cells.data_array.size(), 3u);
    EXPECT_TRUE(cells.is_deleted_line);
    EXPECT_FALSE(cells.is_lemma_variant_line);
    // A skipped slot keeps the default TrueColumn 0.
    EXPECT_EQ(cells.data_array[1].TrueColumn, 0); // left empty
    EXPECT_EQ(cells.data_array[2].TrueColumn, 2);
    EXPECT_TRUE(cells.data_array[2].deleted);
    cells = list->EntryDetailsAsGridDataRecs(2, true); // every column
    EXPECT_EQ(cells.data_array[1].TrueColumn, 1);
    // Grid row 1 is entry 0, which has no deleted mark.
    cells = list->EntryDetailsAsGridDataRecs(1);
    EXPECT_FALSE(cells.is_deleted_line);
    // A row beyond the entries has no valid cells.
    EXPECT_TRUE(list->EntryDetailsAsGridDataRecs(3).data_array.empty());
}

// The headword line carries frequency 9 as an integer object, and the gatherer appends its line
// after it.
TEST_F(Fixture, LemmaLinesWithTheHeadword) {
    AddWords(1);
    list->Entry(0)->word = u"go";
    list->Entry(0)->freq = 9;
    rtl::TStringList lines;
    int32_t gathered_row = -1;
    list->PopulateAStringlistWithLemmaInfo(&lines, 0, true,
                                           [&](int32_t aRow, rtl::TStringList* aList) {
                                               gathered_row = aRow;
                                               aList->Add(u"went");
                                           });
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.Get(0), u"go");
    EXPECT_EQ(lines.Objects(0).Kind(), rtl::TObjectSlot::skInteger);
    EXPECT_EQ(lines.Objects(0).AsInt(), 9);
    EXPECT_EQ(lines.Get(1), u"went");
    EXPECT_EQ(gathered_row, 0);
    // Without the headword and without a gatherer nothing is added.
    list->PopulateAStringlistWithLemmaInfo(&lines, 0, false, nullptr);
    EXPECT_EQ(lines.Count(), 2);
}

// Column c of row r reads values[r] * c through OnNumericalData.
TEST_F(Fixture, FormulasReadTheListsCells) {
    AddWords(4);
    list->values = {1, 2, 3, 4};
    UseValuesForFormulas();
    EXPECT_TRUE(list->NewParseStringAdded(u"Rel(\"Freq.\")*10"));
    EXPECT_TRUE(list->NewParseStringAdded(u"RelC(1;2)"));
    EXPECT_TRUE(list->NewParseStringAdded(u"Rel(\"Freq.\";3)+0"));
    EXPECT_FLOAT_EQ(list->GetParsedValue(0, 1, 5).computed_value, 40); // values[1] * 2 * 10
    EXPECT_FLOAT_EQ(list->GetParsedValue(1, 0, 5).computed_value, 6);  // 1 + 2 + 3
    // An explicit row reads row 3 whatever row is evaluated: values[3] * 2 = 8.
    EXPECT_FLOAT_EQ(list->GetParsedValue(2, 0, 5).computed_value, 8);
    // No such formula.
    EXPECT_FLOAT_EQ(list->GetParsedValue(3, 0, 5).computed_value, 1);
    // A negative index gives 1 as well.
    EXPECT_FLOAT_EQ(list->GetParsedValue(-1, 0, 5).computed_value, 1);
    // Without the list's event a cell reads as 0.
    list->OnNumericalData = nullptr;
    // Without OnNumericalData the cell reads 0, so 0 * 10.
    EXPECT_FLOAT_EQ(list->GetParsedValue(0, 1, 5).computed_value, 0);
    // 1/0 becomes formula 3, so the index that gave 1 now raises.
    EXPECT_TRUE(list->NewParseStringAdded(u"1/0"));
    EXPECT_THROW(list->GetParsedValue(3, 0, 5), Parser::EParseError);
}

TEST_F(Fixture, FormulasReadNoRowOutsideTheList) {
    AddWords(4);
    list->values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}; // the host would answer beyond its entries
    UseValuesForFormulas();
    // Rows 9 and 4 are past the four entries, so each Rel reads 0 and the sum is 1.
    EXPECT_TRUE(list->NewParseStringAdded(u"Rel(2;9)+Rel(2;4)+1"));
    EXPECT_TRUE(list->NewParseStringAdded(u"Rel(2)+1"));
    EXPECT_FLOAT_EQ(list->GetParsedValue(0, 0, 5).computed_value, 1);
    // Row -1 is outside the list as well.
    EXPECT_FLOAT_EQ(list->GetParsedValue(1, -1, 5).computed_value, 1);
    // Neither formula asked the host for a cell.
    EXPECT_EQ(reads, 0);
    // Row 3 lies inside: values[3] * 2 + 1 = 9, from one read.
    EXPECT_FLOAT_EQ(list->GetParsedValue(1, 3, 5).computed_value, 9);
    EXPECT_EQ(reads, 1);
}

// Evaluates each cyclic formula twice to show that each raises one error and leaves the handler
// usable, then nests formulas across two lists.
TEST_F(Fixture, AFormulaReadingItsOwnValueRaisesOnce) {
    AddWords(4);
    list->values = {1, 2, 3, 4};
    // A second list whose computed column 7 the first list's column 7 shows.
    auto other = TTestList::Create<TNumberList>(&holder);
    other->AddEntry(std::make_unique<TTestEntry>(other.get(), &holder, u"w", 0));
    other->AddEntry(std::make_unique<TTestEntry>(other.get(), &holder, u"w", 1));
    other->values = {50, 60};
    // The other list's column c at row r reads values[r] * c with no row check.
    other->OnNumericalData = [&](int32_t c, int32_t r) {
        Wdef::TNumberDisplayAndSinglesRec v;
        v.computed_value = other->values[static_cast<size_t>(r)] * static_cast<float>(c);
        return v;
    };
    ASSERT_TRUE(other->NewParseStringAdded(u"Rel(2)*100"));
    // Columns 3 to 6 are the first list's formulas 0 to 3; column 2 holds values[r] * 2.
    int32_t computed_reads = 0;
    // Column 7 comes from the other list's formula 0, evaluated while one of this list's formulas
    // is in progress.
    list->OnNumericalData = [&](int32_t c, int32_t r) {
        Wdef::TNumberDisplayAndSinglesRec v;
        if (c >= 3 && c <= 6) {
            ++computed_reads;
            return list->GetParsedValue(c - 3, r, c);
        }
        if (c == 7)
            return other->GetParsedValue(0, r, c);
        v.computed_value = list->values[static_cast<size_t>(r)] * static_cast<float>(c);
        return v;
    };
    ASSERT_TRUE(list->NewParseStringAdded(u"Rel(4)+1")); // column 3 reads column 4 ...
    ASSERT_TRUE(list->NewParseStringAdded(u"Rel(3)*2")); // ... which reads column 3
    ASSERT_TRUE(list->NewParseStringAdded(u"Rel(5)"));   // column 5 reads itself
    // Formula 3 mixes a fixed row of this list, the other list's computed column and this list's
    // column 2.
    ASSERT_TRUE(list->NewParseStringAdded(u"Rel(2;3)+Rel(7)+Rel(2)"));
    Parser::TParseFormulaHandler& h = *list->ParseFormulaHandler();
    for (int32_t formula : {0, 1, 2}) {
        SCOPED_TRACE(formula);
        for (int twice = 0; twice < 2; ++twice) {
            computed_reads = 0;
            try {
                // Formula 0 reads column 4, that is formula 1, which reads column 3 and so
                // re-enters formula 0: two computed reads before the error; formula 2 reads column
                // 5, itself, after one.
                list->GetParsedValue(formula, 1, formula + 3);
                ADD_FAILURE() << "no error";
            } catch (const Parser::EParseError& e) {
                EXPECT_EQ(e.Message(), u"maths error");
            }
            EXPECT_EQ(computed_reads, formula == 2 ? 1 : 2);
        }
        // After each error the handler is not left marked faulty.
        EXPECT_FALSE(h.faulty);
    }
    // A nested evaluation in another list gives the list and row back: values[3] * 2, then
    // the other list's 60 * 2 * 100, then values[1] * 2 of the first list again.
    EXPECT_FLOAT_EQ(list->GetParsedValue(3, 1, 6).computed_value, 8 + 12000 + 4);
    // The handler's current formula is formula 3 again after the nested call.
    EXPECT_EQ(h.current_string_num, 3);
    // Nested in formula 4 (through column 6), formula 3 gives it its number back.
    ASSERT_TRUE(list->NewParseStringAdded(u"Rel(6)*0+Rel(2)"));
    // Formula 4 at row 2: column 6 runs formula 3 nested, times 0, plus values[2] * 2 = 6.
    EXPECT_FLOAT_EQ(list->GetParsedValue(4, 2, 8).computed_value, 6);
    // current_string_num returns to the outer formula.
    EXPECT_EQ(h.current_string_num, 4);
}

// The total of values[0 .. r] * c, added up directly.
double DirectTotal(const std::vector<float>& v, int32_t c, int32_t r) {
    // Sums in double without checkpoints, as the reference for RunningTotal.
    double t = 0;
    for (int32_t i = 0; i <= r && i < static_cast<int32_t>(v.size()); ++i)
        t += static_cast<double>(v[static_cast<size_t>(i)]) * c;
    return t;
}

TEST_F(Fixture, RunningTotalsForAnyRowCount) {
    // 250 rows have blocks of 2 rows, so block numbers up to 124; 1000 rows blocks of 10.
    for (int32_t n : {1, 2, 3, 199, 250, 299, 1000}) {
        // The list grows from one count to the next, so each new Count rebuilds the checkpoints.
        for (int32_t i = list->Count(); i < n; ++i)
            list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, u"w", i));
        list->values.resize(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i)
            list->values[static_cast<size_t>(i)] = static_cast<float>((i * 7) % 13);
        UseValuesForFormulas();
        // Rows include the first two, the middle, the last two and one past the end, which is
        // clamped; for one row, n - 2 is -1 and is skipped.
        for (int32_t r : {0, 1, n / 2, n - 2, n - 1, n + 5}) {
            if (r < 0)
                continue;
            EXPECT_DOUBLE_EQ(static_cast<double>(list->RunningTotal(3, r)),
                             DirectTotal(list->values, 3, std::min(r, n - 1)))
                << n << " rows, row " << r;
        }
        // A negative row totals 0.
        EXPECT_EQ(list->RunningTotal(3, -1), 0);
    }
    // Another column replaces the cached one.
    EXPECT_DOUBLE_EQ(static_cast<double>(list->RunningTotal(2, 500)),
                     DirectTotal(list->values, 2, 500));
    // Column 3 is checked again after column 2 was totalled.
    EXPECT_DOUBLE_EQ(static_cast<double>(list->RunningTotal(3, 500)),
                     DirectTotal(list->values, 3, 500));
}

// Column 4's formula RelC(3) adds up column 3, whose formula RelC(2) adds up column 2: each
// column's checkpoints stay its own, in whichever order the rows are asked for.
TEST_F(Fixture, ARunningTotalOfRunningTotals) {
    AddWords(40); // blocks of 2 rows
    // With every value 1, column 3 is 2 * (r + 1) and column 4 the sum of those: row 2 gives 2 + 4
    // + 6 = 12 = 3 * 4.
    list->values.assign(40, 1.0f);
    // Columns 3 and 4 are formulas 0 and 1; other columns read values[r] * c.
    list->OnNumericalData = [this](int32_t c, int32_t r) {
        if (c == 3 || c == 4)
            return list->GetParsedValue(c - 3, r, c);
        Wdef::TNumberDisplayAndSinglesRec v;
        v.computed_value = list->values[static_cast<size_t>(r)] * static_cast<float>(c);
        return v;
    };
    ASSERT_TRUE(list->NewParseStringAdded(u"RelC(2)"));
    ASSERT_TRUE(list->NewParseStringAdded(u"RelC(3)"));
    const auto column3 = [](int32_t r) { return static_cast<float>(2 * (r + 1)); };
    const auto column4 = [](int32_t r) { return static_cast<float>((r + 1) * (r + 2)); };
    for (bool downwards : {true, false}) {
        // Checkpoints are dropped before each order so both passes start empty.
        list->ResetIntermediateValues();
        for (int32_t k = 0; k < 40; ++k) {
            // The upward order asks for the last row first, filling all checkpoints of both
            // columns at once.
            const int32_t r = downwards ? k : 39 - k;
            EXPECT_FLOAT_EQ(list->GetParsedValue(1, r, 4).computed_value, column4(r)) << r;
        }
        for (int32_t r = 0; r < 40; ++r)
            EXPECT_FLOAT_EQ(list->GetParsedValue(0, r, 3).computed_value, column3(r)) << r;
    }
}

TEST_F(Fixture, RunningTotalsUseTheirCheckpoints) {
    AddWords(1000); // blocks of 10 rows
    list->values.assign(1000, 1.0f);
    UseValuesForFormulas();
    // Row 995 fills checkpoints up to 99 and reads rows 991 .. 995 after it.
    EXPECT_EQ(list->RunningTotal(1, 995), 996);
    reads = 0;
    // Row 994 uses checkpoint 99, rows 0 .. 990, then reads rows 991 .. 994.
    EXPECT_EQ(list->RunningTotal(1, 994), 995);
    EXPECT_LT(reads, 10); // the rows after the checkpoint before the row only
}

TEST_F(Fixture, RunningTotalsFollowChangesOfTheList) {
    AddWords(300);
    list->values.assign(300, 1.0f);
    UseValuesForFormulas();
    // 300 rows of 1 in column 1.
    EXPECT_EQ(list->RunningTotal(1, 299), 300);
    // Entries added: the cache is sized anew.
    for (int32_t i = 0; i < 100; ++i)
        list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, u"w", i));
    list->values.assign(400, 2.0f);
    // Count is 400 now, so the checkpoints are rebuilt: 400 * 2.
    EXPECT_EQ(list->RunningTotal(1, 399), 800);
    // Entries moved (a sort): the values of each row are those of its new entry.
    list->values[0] = 100;
    list->ExchangeOrder(0, 1);
    // Row 0 now reads 100: 800 - 2 + 100 = 898, seen only because the exchange drops the
    // checkpoints.
    EXPECT_EQ(list->RunningTotal(1, 399), 898);
    // A word edited through the list.
    list->values[5] = 0;
    list->SetSomeWordAsString(5, 1, u"new");
    // The edit drops the checkpoints: row 5 now reads 0, so 898 - 2.
    EXPECT_EQ(list->RunningTotal(1, 399), 896);
    // A change the list cannot see, told by the tool.
    list->values[6] = 0;
    list->ResetIntermediateValues();
    // Row 6 reads 0 only after the reset: 896 - 2.
    EXPECT_EQ(list->RunningTotal(1, 399), 894);
    // Entries removed.
    TTestEntry* gone = list->Entry(399);
    // The removed entry is deleted here, after Remove.
    list->Remove(399);
    delete gone;
    list->values.resize(399);
    // Row 1000 is clamped to the last of 399 rows: 894 - 2 = 892.
    EXPECT_EQ(list->RunningTotal(1, 1000), 892);
}

TEST_F(Fixture, SelectedRows) {
    AddWords(5);
    // Rows 1 .. 3 of the rectangle give three entries, 1 to 3.
    auto rows = list->CopyOfTheSelectedRows(ui::TGridRect{0, 1, 3, 3}, Wdef::grid_concordance);
    ASSERT_EQ(rows->Count(), 3);
    EXPECT_EQ(rows->GetAValue(0), 1);
    EXPECT_EQ(rows->GetAValue(2), 3);
    ui::TIntList picked; // grid rows, the heading row being row 0
    picked.Add(5);
    picked.Add(2);
    // Picked grid rows 5 and 2 become entries 4 and 1 once the heading row is subtracted.
    rows = list->CopyOfTheSelectedRows(&picked, ui::TGridRect{0, 1, 3, 3}, Wdef::grid_concordance);
    ASSERT_EQ(rows->Count(), 2);
    EXPECT_EQ(rows->GetAValue(0), 4); // in the order picked
    EXPECT_EQ(rows->GetAValue(1), 1);
    ui::TIntList none;
    // An empty pick list falls back to the rectangle's single row 2.
    EXPECT_EQ(list->CopyOfTheSelectedRows(&none, ui::TGridRect{0, 2, 0, 2}, Wdef::grid_concordance)
                  ->GetAValue(0),
              2);
}

TEST(ExportableRows, ByTheHoldersExportRecord) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    // A concordance has a Set column; its entry 1 has a category text.
    auto list = work_QX_base_testing::TTestList::New(&holder, Wdef::lt_concordance_list);
    for (int32_t i = 0; i < 3; ++i)
        list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, u"w", i));
    ASSERT_TRUE(work_QX_base::ListHasASetColumn(Wdef::lt_concordance_list));
    // Entry 1 is grid row 2.
    list->Entry(1)->SetCategoryString(u"keep", 5);
    wdef_mini::TQXExportRec& x = holder.ExportRec;
    // Named rows are grid rows 0 and 3.
    x.Export_Rows_specified = {0, 3};
    struct Case {
        bool only_set, all_rows, interchange;
        std::vector<bool> rows; // grid rows 0 .. 4
    };
    // In Set mode row 0 is always exported, row 2 for entry 1's category text, and row 4 is past
    // the three entries.
    const Case cases[] = {
        {false, false, false, {true, false, false, true, false}}, // the rows named
        {false, true, false, {true, true, true, true, true}},
        {false, false, true, {true, true, true, true, true}},
        {true, false, false, {true, false, true, false, false}}, // rows with Set data
    };
    for (const Case& c : cases) {
        x.settings.only_if_has_SET_col_data = c.only_set;
        x.settings.export_all_rows = c.all_rows;
        x.data_interchange_export = c.interchange;
        for (int32_t gr = 0; gr < 5; ++gr)
            EXPECT_EQ(list->IsAnExportableGridRow(gr), c.rows[static_cast<size_t>(gr)])
                << gr << " " << c.only_set << c.all_rows << c.interchange;
    }
    x.settings.only_if_has_SET_col_data = true;
    // A negative row is never exported in Set mode.
    EXPECT_FALSE(list->IsAnExportableGridRow(-1));
    // A list type without a Set column keeps to the rows named.
    ASSERT_FALSE(work_QX_base::ListHasASetColumn(Wdef::lt_filename_list));
    auto files = work_QX_base_testing::TTestList::New(&holder, Wdef::lt_filename_list);
    files->AddEntry(std::make_unique<TTestEntry>(files.get(), &holder, u"w", 0));
    // The Set setting is still on, but with no Set column the named rows 0 and 3 decide.
    EXPECT_TRUE(files->IsAnExportableGridRow(3));
    EXPECT_FALSE(files->IsAnExportableGridRow(1));
}

TEST_F(Fixture, HeadingQueries) {
    Wdef::TGrid_head32& h = HeadingRef(2);
    h.extra_computed = true;
    h.extra_column_type = Wdef::tnc_extra_set;
    // Heading 2 now claims original column 6, so ExtraColumnType(6) finds it at position 2.
    h.original_column = 6;
    h.SortStateAscending = Wdef::verdadeiro;
    Store(2);
    EXPECT_EQ(list->ExtraColumnType(6), Wdef::tnc_extra_set);
    // Column 1 is not extra_computed and column 9 maps to no heading; both give tnc_other.
    EXPECT_EQ(list->ExtraColumnType(1), Wdef::tnc_other);
    EXPECT_EQ(list->ExtraColumnType(9), Wdef::tnc_other);
    Wdef::TGrid_head32& w = HeadingRef(1);
    w.allow_case_change = true;
    w.output_case = Wdef::lower_case_output;
    w.editable = static_cast<Wdef::TEditable>(Wdef::maiusc);
    Store(1);
    // The word column is heading 1 until it is moved to 7, which has no heading.
    EXPECT_TRUE(list->GetAllowCaseChange());
    EXPECT_EQ(list->GetOutputCase(), Wdef::lower_case_output);
    list->cloudData.word_column = 7;
    EXPECT_FALSE(list->GetAllowCaseChange());
    // A missing heading reads as the defaults: no case change and upper case.
    EXPECT_EQ(list->GetOutputCase(), Wdef::upper_case_output);
    EXPECT_TRUE(list->CanEdit(1));
    EXPECT_FALSE(list->GetColumnBeingEditedIsNumerical());
    list->CanEdit(9);
    // A refused edit leaves column -1, which is not numerical.
    EXPECT_FALSE(list->GetColumnBeingEditedIsNumerical());
    EXPECT_EQ(list->GetColumnSortStateAscending(2), Wdef::verdadeiro);
    // Heading 3 does not exist.
    EXPECT_EQ(list->GetColumnSortStateAscending(3), Wdef::quem_sabe);
    list->SetListBusy(Wdef::do_editing);
    // Any busy state hides the sort state.
    EXPECT_EQ(list->GetColumnSortStateAscending(2), Wdef::quem_sabe);
    list->SetListBusy(Wdef::no_action);
    list->SetColumnSortStateAscending(1, Wdef::falso);
    EXPECT_EQ(list->GetColumnSortStateAscending(1), Wdef::falso);
    // Making column 1 the main sort column leaves column 2 unknown.
    EXPECT_EQ(list->GetColumnSortStateAscending(2), Wdef::quem_sabe);
}

TEST_F(Fixture, CurrentGridRow) {
    AddWords(4);
    // No flag set: 0 in both queries.
    EXPECT_EQ(list->FindCurrentGridRow(), 0);
    EXPECT_EQ(list->RestoredDefaultGridDataRow(true), 0);
    list->SetCurrentGridRow(2, true);
    EXPECT_TRUE(list->Entry(2)->current_row);
    EXPECT_EQ(list->current_grid_row, 2);
    EXPECT_EQ(list->FindCurrentGridRow(), 2);
    EXPECT_EQ(list->RestoredDefaultGridDataRow(true), 2);
    // Without return requested the default is row 0.
    EXPECT_EQ(list->RestoredDefaultGridDataRow(false), 0);
    // The previous current row is unflagged first.
    list->TryToFindAndSetCurrentGridRow(3);
    EXPECT_FALSE(list->Entry(2)->current_row);
    EXPECT_TRUE(list->Entry(3)->current_row);
    EXPECT_EQ(list->current_grid_row, 3);
    list->SetCurrentGridRow(-1, false); // the current one
    EXPECT_FALSE(list->Entry(3)->current_row);
    EXPECT_EQ(list->current_grid_row, -1);
    list->SetCurrentGridRow(9, true); // outside the list: nothing
    EXPECT_EQ(list->current_grid_row, -1);
}

// A list whose column 2 holds dates, shown by years.
class TDatedList : public TTestList {
public:
    explicit TDatedList(QXBaseHolderUnit::TQXBaseHolder* h) : TTestList(h) {}
    std::vector<double> dates;
    Wdef::TGrid_data_rec DrawgridDataRec(int32_t ACurrentCol, int32_t& aRow,
                                         Wdef::TGrid_alternatives aGridKInd) override {
        // The base has already decremented aRow, so it indexes dates by data row.
        Wdef::TGrid_data_rec d = TTestList::DrawgridDataRec(ACurrentCol, aRow, aGridKInd);
        if (d.DataOK && d.TrueColumn == 2) {
            d.data_type = Wdef::ddt_julian_date;
            d.textual_date = dates[static_cast<size_t>(aRow)];
        }
        return d;
    }
    work_QX_base::TTimelineSettings GetTimelineSettings() override {
        return {basic_types::tlpb_years};
    }
};

TEST(EntryDetailsAsString, DatesByTheListsTimelineBasis) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    auto list = TTestList::Create<TDatedList>(&holder);
    // Only Word and Date headings, so the line starts with the word column.
    list->GridHeadings()->AddOne(Heading(1, u"Word", false));
    list->GridHeadings()->AddOne(Heading(2, u"Date", false));
    for (int32_t i = 0; i < 2; ++i)
        list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, u"w", i));
    const double jd = JulianDateRoutines::YearMonthDayToJulianAddingConst({2024, 3, 15});
    list->dates = {jd, 0};
    // The expected year text comes from the same routine with the list's basis.
    const rtl::String year =
        JulianDateRoutines::JulianToStringRemovingConst(jd, basic_types::tlpb_years, false);
    ASSERT_NE(year, u"??");
    // Grid row 1 is entry 0.
    EXPECT_EQ(list->EntryDetailsAsString(1), u"Word: n/a\tDate: " + year);
    EXPECT_EQ(list->EntryDetailsAsString(2), u"Word: n/a\tDate: ??"); // no date
}

TEST_F(Fixture, CategoryColourInASetColumn) {
    AddWords(2);
    // The word list's own Set column is true column 8.
    list->GridHeadings()->AddOne(Heading(8, u"Set", false));
    // The colour is set on entry 0 for true column 8.
    list->Entry(0)->SetCategoryColour(0x00FF00, 8);
    EXPECT_TRUE(list->GetSpecialFeatures(0).Contains(work_base_elements::sf_category_coloured));
    int32_t row = 1;
    // Position 3 is the Set heading, true column 8, so the entry's colour is used.
    Wdef::TGrid_data_rec d = list->DrawgridDataRec(3, row, Wdef::grid_concordance);
    EXPECT_EQ(d.GridHeading.user_specified_background, 0x00FF00);
    EXPECT_TRUE(d.GridHeading.has_custom_colours);
    row = 1; // other columns keep their heading's colours
    d = list->DrawgridDataRec(1, row, Wdef::grid_concordance);
    EXPECT_EQ(d.GridHeading.user_specified_background, 0);
    EXPECT_FALSE(d.GridHeading.has_custom_colours);
    row = 2; // an entry without colours
    d = list->DrawgridDataRec(3, row, Wdef::grid_concordance);
    // Entry 1 has no annotation colour, so no custom colours.
    EXPECT_FALSE(d.GridHeading.has_custom_colours);
}

TEST_F(Fixture, RelativeEntropyOfTheFrequencies) {
    AddWords(3); // frequencies 0, 1, 2
    list->Entry(0)->freq = 2;
    list->Entry(1)->freq = 2;
    list->Entry(2)->freq = 6;
    EXPECT_FLOAT_EQ(list->ComputeRelativeEntropyOfValues(3),
                    maths_routines::RelativeEntropy(std::vector<int32_t>{2, 2, 6}));
    // The two largest: 6 and 2.
    EXPECT_FLOAT_EQ(list->ComputeRelativeEntropyOfValues(2),
                    maths_routines::RelativeEntropy(std::vector<int32_t>{6, 2}));
    list->Entry(2)->freq = 2;
    EXPECT_FLOAT_EQ(list->ComputeRelativeEntropyOfValues(5), 1); // equal shares
    // Basis 0 cuts every value, and the empty list gives 0.
    EXPECT_EQ(list->ComputeRelativeEntropyOfValues(0), 0);
}

// A tool's list whose columns 1 to 5 show the entry's frequency / 100 in the five displays.
class TDisplaysList : public TTestList {
public:
    explicit TDisplaysList(QXBaseHolderUnit::TQXBaseHolder* h) : TTestList(h) {}
    Wdef::TGrid_data_rec DrawgridDataRec(int32_t ACurrentCol, int32_t& aRow,
                                         Wdef::TGrid_alternatives aGridKInd) override {
        Wdef::TGrid_data_rec d = TTestList::DrawgridDataRec(ACurrentCol, aRow, aGridKInd);
        if (d.DataOK && d.TrueColumn > 0) {
            // Column c uses display c - 1, so columns 1 .. 5 cover the five displays the captions
            // name.
            d.n_and_disp.number_display = static_cast<Wdef::TNumberDisplay>(d.TrueColumn - 1);
            // Entry 0's frequency 123456 / 100 = 1234.56.
            d.n_and_disp.computed_value = static_cast<float>(Entry(aRow)->freq) / 100;
        }
        return d;
    }
};

TEST(NumberDisplays, CellsFormattedAndHeadedByTheirDisplay) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    auto list = TTestList::Create<TDisplaysList>(&holder);
    const char16_t* captions[] = {u"Int", u"Float", u"Pct", u"Ptw", u"Pmw"};
    // Original columns start at 1, so no heading is taken for the row-number column.
    for (int16_t c = 1; c <= 5; ++c) {
        Wdef::TGrid_head32 h = Heading(c, captions[c - 1], true);
        // The integer column has 0 decimals, so 1234.56 rounds to 1,235.
        h.decimals = c == 1 ? 0 : 2;
        list->GridHeadings()->AddOne(h);
    }
    list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, u"w", 123456));
    struct Case {
        int32_t col;
        const char16_t *text, *heading;
    };
    const Case cases[] = {
        {0, u"1,235", u"Int"},
        {1, u"1,234.56", u"Float"},
        {2, u"1,234.56%", u"Pct"},
        {3, u"1,234.56 ptw", u"per 1000 words"},
        {4, u"1,234.56 pmw", u"per million"},
    };
    // Grid row 1; all five columns are shown.
    const Wdef::TGridDataArrayRec cells = list->EntryDetailsAsGridDataRecs(1);
    ASSERT_EQ(cells.data_array.size(), 5u);
    for (const Case& c : cases) {
        int32_t row = 1;
        Wdef::TGrid_data_rec d = list->DrawgridDataRec(c.col, row, Wdef::grid_concordance);
        // Formats the number into the main text as the grid would.
        grid_utilities::DecimalFormatIt(d, 1, 1, true);
        EXPECT_EQ(d.word_details[my_types::dgso_main], rtl::String(c.text)) << c.col;
        // Per-thousand and per-million displays come after gdd_per_cent, so their headings are
        // replaced by the display's name.
        EXPECT_EQ(cells.data_array[static_cast<size_t>(c.col)].GridHeading.heading,
                  rtl::String(c.heading));
    }
}

} // namespace
