#include "listdata/work_QX_base_sister.h"

#include <gtest/gtest.h>

#include <memory>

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

} // namespace
