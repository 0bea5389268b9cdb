#include "listdata/work_QX_base_sister.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/JulianDateRoutines.h"
#include "foundation/WinGenOk_state.h"
#include "listdata/work_QX_base_testing.h"

namespace {

using namespace work_QX_base;
using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

class SisterTest : public ::testing::Test {
protected:
    QXBaseHolderUnit::TQXBaseHolder holder;
};

TEST_F(SisterTest, CreationRunsTheToolsOverridesAndSetsTheSetColumn) {
    auto words = TTestList::New(&holder);
    EXPECT_EQ(words->alph_settings, 1);
    EXPECT_EQ(words->fTextFormat, file_utils::fc_ANSI);
    ASSERT_EQ(words->ColumnSetnums()->Count(), 1);
    EXPECT_EQ(words->ColumnSetnums()->CurrentItemValue(), 8);
    EXPECT_EQ(words->current_grid_row, -1);
    EXPECT_EQ(words->cloudData.lowest_frequency, INT32_MAX);
    auto plot = TTestList::New(&holder, Wdef::lt_KW_plot_list);
    EXPECT_EQ(plot->ColumnSetnums()->Count(), 0);
    EXPECT_EQ(plot->GetCurrentSetColumnInfo().i, 0);
    words->SetUnicode(true);
    EXPECT_TRUE(words->IsTextFormatUnicode());
}

TEST_F(SisterTest, BlankEntriesAndOneConversionPerList) {
    auto l = TTestList::New(&holder);
    EXPECT_EQ(l->AddABlankEntryWithMainWord(u"first"), 0);
    EXPECT_EQ(l->AddABlankEntryWithMainWord(u"second"), 1);
    EXPECT_EQ(l->GetMainWordAsString(1), u"second");
    EXPECT_EQ(l->lemma_entries_added, 2);
    EXPECT_EQ(l->Entry(0)->Parent, l.get());
    l->ConvertEntriesToUnicode();
    l->ConvertEntriesToUnicode();
    EXPECT_EQ(l->Entry(0)->conversions, 1);
    EXPECT_EQ(l->Entry(1)->conversions, 1);
    EXPECT_EQ(l->fTextFormat, file_utils::fc_UTF16);
}

TEST_F(SisterTest, MergingMovesTheEntriesAndConvertsThe8BitList) {
    auto mine = TTestList::New(&holder);
    auto other = TTestList::New(&holder);
    mine->AddABlankEntryWithMainWord(u"a");
    other->AddABlankEntryWithMainWord(u"b");
    other->AddABlankEntryWithMainWord(u"c");
    other->SetUnicode(true);
    EXPECT_TRUE(mine->MergeWith(other.get()));
    EXPECT_EQ(mine->Entry(0)->conversions, 1);
    EXPECT_EQ(other->Count(), 0);
    ASSERT_EQ(mine->Count(), 3);
    EXPECT_EQ(mine->Entry(2)->word, u"c");
    EXPECT_EQ(mine->Entry(2)->Parent, mine.get());
}

TEST_F(SisterTest, MergeChecksSortUnlessBothListsSortAlike) {
    auto a = TTestList::New(&holder);
    auto b = TTestList::New(&holder);
    a->QXSortSettings.knows_whether_alph_ascending = true;
    a->QXSortSettings.comparesorts[0] = work_base_elements::SortMethodOf<TQXBaseDataClass>(
        a.get(), &TQXBaseDataClass::CompareDispersions);
    // The same method of another list is the same compare.
    b->QXSortSettings.comparesorts[0] = work_base_elements::SortMethodOf<TQXBaseDataClass>(
        b.get(), &TQXBaseDataClass::CompareDispersions);
    EXPECT_TRUE(a->DonePreMergeChecks(b.get()));
    EXPECT_EQ(a->sorts + b->sorts, 0);
    b->QXSortSettings.comparesorts[0] = work_base_elements::SortMethodOf<TQXBaseDataClass>(
        b.get(), &TQXBaseDataClass::CompareWordsByLength);
    EXPECT_TRUE(a->DonePreMergeChecks(b.get()));
    EXPECT_EQ(a->sorts, 1);
    EXPECT_EQ(b->sorts, 1);
    // A concordance is never sorted for a merge.
    auto c = TTestList::New(&holder, Wdef::lt_concordance_list);
    EXPECT_TRUE(c->DonePreMergeChecks(b.get()));
    EXPECT_EQ(c->sorts + b->sorts, 1);
}

// A list whose dates are grouped by months.
class TMonthsList : public TTestList {
public:
    using TTestList::TTestList;
    TTimelineSettings GetTimelineSettings() override { return {basic_types::tlpb_months}; }
};

TEST_F(SisterTest, NumberAndDateCellsAsText) {
    const rtl::TFormatSettings saved = WinGenOk::UserDefaultFormatSettings();
    WinGenOk::UserDefaultFormatSettings() =
        rtl::DefaultFormatSettings(); // thousands ",", decimals "."
    auto l = TQXBaseDataClass::Create<TMonthsList>(&holder, Wdef::lt_word_list);
    struct Case {
        Wdef::TNumberDisplay nd;
        float value;
        bool thousands;
        const char16_t* text;
    };
    const Case cases[] = {
        {Wdef::gdd_as_integer, 2.5f, false, u"2"},
        {Wdef::gdd_as_integer, 3.5f, false, u"4"},
        {Wdef::gdd_as_integer, -12345.6f, true, u"-12346"},
        {Wdef::gdd_only_as_float, 12345.678f, false, u"12345.68"},
        {Wdef::gdd_only_as_float, 12345.678f, true, u"12,345.68"},
        {Wdef::gdd_per_cent, 12.5f, true, u"12.50%"},
        {Wdef::gdd_per_million, 3.0f, true, u"3.00 pmw"},
    };
    for (const Case& c : cases) {
        holder.ExportRec.settings.separate_thousands = c.thousands;
        Wdef::TGrid_data_rec d;
        d.data_type = Wdef::ddt_number;
        d.GridHeading.decimals = 2;
        d.n_and_disp.number_display = c.nd;
        d.n_and_disp.computed_value = c.value;
        l->FormatDataAsString(d);
        EXPECT_EQ(d.word_details[my_types::dgso_main], c.text) << c.value;
        EXPECT_EQ(d.data_type, Wdef::ddt_string);
        EXPECT_TRUE(d.show_word);
    }
    Wdef::TGrid_data_rec date;
    date.data_type = Wdef::ddt_julian_date;
    l->FormatDataAsString(date);
    EXPECT_EQ(date.word_details[my_types::dgso_main], u"??");
    date.data_type = Wdef::ddt_julian_date;
    date.textual_date = JulianDateRoutines::YearMonthDayToJulianAddingConst({1066, 10, 14});
    l->FormatDataAsString(date);
    EXPECT_EQ(date.word_details[my_types::dgso_main], u"1066/10");
    EXPECT_EQ(date.data_type, Wdef::ddt_string);
    // A string cell is left alone.
    Wdef::TGrid_data_rec text;
    text.word_details[my_types::dgso_main] = u"Word";
    l->FormatDataAsString(text);
    EXPECT_EQ(text.word_details[my_types::dgso_main], u"Word");
    EXPECT_FALSE(text.show_word);
    WinGenOk::UserDefaultFormatSettings() = saved;
}

TEST_F(SisterTest, HeadingsOfNumberDisplays) {
    auto l = TTestList::New(&holder);
    struct Case {
        const char16_t* heading;
        Wdef::TNumberDisplay nd;
        const char16_t* text;
    };
    const Case cases[] = {
        {u"FREQ %", Wdef::gdd_per_thousand, u"Freq per 1000 words"},
        {u"Texts per 1000 words", Wdef::gdd_per_million, u"Texts per million"},
        {u"RANGE per cent %", Wdef::gdd_per_cent, u"Range %"},
        {u"Hits %", Wdef::gdd_as_integer, u"Hits "},
        {u"KEYNESS", Wdef::gdd_per_cent, u"Keyness"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(l->ConvertedHeading(c.heading, c.nd), c.text) << rtl::StringToUtf8(c.heading);
}

} // namespace
