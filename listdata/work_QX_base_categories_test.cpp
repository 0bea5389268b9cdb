/*
 * Checks the category, mark and condition-pass members of TQXBaseDataClass on small lists, and
 * checks how SortOnCategory falls back on a Set column. The fixtures build lists from TTestList
 * and TTestEntry. Small subclasses change single behaviours: TValueEntry gives its value only when
 * asked with its own row, TReversedList shows its entries in reverse grid order, and TSortSpy
 * records the sorts it is asked for. The tests that change the global TMS style or the panic state
 * set it back before they end.
 */
#include "listdata/work_QX_base_categories.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/Useful_Classes_base.h"
#include "listdata/work_QX_base_testing.h"
#include "rtl/numbers.h"
#include "textproc/My_TMSStyleBase.h"
#include "textproc/TMS_utils.h"

namespace {

using basic_types::TStringTrueColumnAndColourRec;
using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

// Three entries, "a", "b" and "c", each with frequency 1, in a list made on a local holder.
class CategoriesTest : public ::testing::Test {
protected:
    QXBaseHolderUnit::TQXBaseHolder holder;
    std::unique_ptr<TTestList> list = TTestList::New(&holder);

    void SetUp() override {
        for (const char16_t* w : {u"a", u"b", u"c"})
            list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, w, 1));
    }
};

TEST_F(CategoriesTest, AnEntryWithoutCategoriesReadsTheDefault) {
    const TStringTrueColumnAndColourRec r = list->GetACategoryAndColour(0, 4);
    EXPECT_EQ(r.true_column_number, 0);
    EXPECT_EQ(r.s, u"");
    EXPECT_EQ(r.background_colour, 0xFFFFFF);
    EXPECT_EQ(list->GetACategoryColour(0, 4), 0xFFFFFF);
    EXPECT_EQ(list->GetACategoryString(0, 4), u"");
    // 0xFFFFFF is 16777215 in decimal, and there is no text before it.
    EXPECT_EQ(list->CategoryWithColourAsString(0, 4), u"16777215");
    EXPECT_FALSE(list->Entry(0)->PrivateObjExists()); // reading creates nothing
}

TEST_F(CategoriesTest, SetAndReadBack) {
    // Two true columns of the same entry keep separate items.
    list->SetACategoryAndColour(1, {4, 0x0000FF, u"noun"});
    EXPECT_TRUE(list->ListModified.Contains(Wdef::mod_computation));
    list->SetACategoryAndColour(1, {6, 0x00FF00, u"rare"});
    EXPECT_EQ(list->GetACategoryString(1, 4), u"noun");
    EXPECT_EQ(list->GetACategoryColour(1, 4), 0x0000FF);
    EXPECT_EQ(list->GetACategoryAndColour(1, 4).true_column_number, 4);
    EXPECT_EQ(list->GetACategoryString(1, 6), u"rare");
    // The item of a column is replaced, not doubled.
    list->SetACategoryAndColour(1, {4, 0x123456, u"verb"});
    EXPECT_EQ(list->GetACategoryString(1, 4), u"verb");
    EXPECT_EQ(list->GetACategoryColour(1, 4), 0x123456);
    // Two items remain, one for column 4 and one for column 6.
    EXPECT_EQ(list->Entry(1)->privateobj->annotations->Count(), 2);
    // Other entries are untouched.
    EXPECT_EQ(list->GetACategoryString(0, 4), u"");
    EXPECT_EQ(list->GetACategoryString(2, 4), u"");
}

// The sort key: the text, then the colour in decimal, with nothing between; a stored colour
// of 0 is the style's background.
TEST_F(CategoriesTest, CategoryWithColourAsString) {
    // The global style is saved here and restored at the end, because a stored colour of 0 reads
    // as the style's background.
    const auto saved = My_TMSStyleBase::Global_TMSStyle;
    My_TMSStyleBase::Global_TMSStyle = My_TMSStyleBase::tms_style_8;
    const int32_t base_colour =
        TMS_utils::GetABaseTMSBackgroundColour(My_TMSStyleBase::tms_style_8);
    struct Case {
        TStringTrueColumnAndColourRec set;
        rtl::String expected;
    };
    // 0x1FFFFFFF is 536870911 in decimal, and a negative colour keeps its minus sign.
    const std::vector<Case> cases = {
        {{4, 255, u"noun"}, u"noun255"},
        {{4, 1, u"12"}, u"121"},
        {{4, 0x1FFFFFFF, u""}, u"536870911"},
        {{4, -16777201, u"x"}, u"x-16777201"},
        {{4, 0, u"adj"}, u"adj" + rtl::IntToStr(base_colour)},
    };
    for (const Case& c : cases) {
        list->SetACategoryAndColour(2, c.set);
        EXPECT_EQ(list->CategoryWithColourAsString(2, 4), c.expected) << c.set.background_colour;
    }
    My_TMSStyleBase::Global_TMSStyle = saved;
}

TEST_F(CategoriesTest, MarksAreCountedOnTheirChangesOnly) {
    // The list holds 3 entries, so -1 and 3 both lie outside it and leave the count and
    // ListModified alone.
    list->SetMarcacao(-1, Wdef::marcado_boss); // outside the list: nothing
    list->SetMarcacao(3, Wdef::marcado_boss);
    EXPECT_EQ(list->MarcacoesExistentes, 0);
    EXPECT_FALSE(list->ListModified.Contains(Wdef::mod_edited));
    list->SetMarcacao(0, Wdef::marcado_clear); // clearing a clear entry creates nothing
    EXPECT_FALSE(list->Entry(0)->PrivateObjExists());
    EXPECT_EQ(list->MarcacoesExistentes, 0);
    list->SetMarcacao(1, Wdef::marcado_subordinate);
    // Changing from subordinate to boss is not a change between clear and marked, so the count
    // does not move.
    list->SetMarcacao(1, Wdef::marcado_boss); // marked again: still one marked entry
    list->SetMarcacao(2, Wdef::marcado_subordinate);
    EXPECT_TRUE(list->ListModified.Contains(Wdef::mod_edited));
    EXPECT_EQ(list->MarcacoesExistentes, 2);
    EXPECT_EQ(list->GetMarcacao(1), Wdef::marcado_boss);
    EXPECT_EQ(list->GetMarcacao(0), Wdef::marcado_clear);
    auto marked = list->ComputedListOfMarkedRows();
    ASSERT_EQ(marked->Count(), 2);
    // The boss comes ahead of the subordinates.
    EXPECT_EQ(marked->GetAValue(0), 1); // the head first
    EXPECT_EQ(marked->GetAValue(1), 2);
    list->SetMarcacao(2, Wdef::marcado_clear);
    // Clearing the same entry twice lowers the count only once.
    list->SetMarcacao(2, Wdef::marcado_clear);
    EXPECT_EQ(list->MarcacoesExistentes, 1);
    list->ClearMarcacao();
    EXPECT_EQ(list->MarcacoesExistentes, 0);
    EXPECT_EQ(list->GetMarcacao(1), Wdef::marcado_clear);
    EXPECT_EQ(list->ComputedListOfMarkedRows()->Count(), 0);
}

} // namespace

namespace {

using search_categorising::TSearchCategoryRecArrayArray;

// An entry whose number (column 2, its frequency) is only right when asked with its own row.
class TValueEntry : public TTestEntry {
public:
    using TTestEntry::TTestEntry;
    // A wrong row gives -1000, which is below the threshold of 10, so a pass that read values by
    // grid position instead of data row would miss the big entries.
    Wdef::TNumberDisplayAndSinglesRec GetAValueAsSingle(int32_t RowNum, int32_t) override {
        Wdef::TNumberDisplayAndSinglesRec r;
        r.computed_value = Parent->IndexOf(this) == RowNum ? static_cast<float>(freq) : -1000.0f;
        return r;
    }
};

// A list whose grid shows its entries in reverse.
class TReversedList : public TTestList {
public:
    using TTestList::TTestList;
    int32_t Converted_Freq_Overall(int32_t i, Wdef::TGrid_alternatives) override {
        // With 4 entries, grid position 0 is row 3 and position 3 is row 0.
        return Count() - 1 - i;
    }
};

class ConditionPass : public ::testing::Test {
protected:
    QXBaseHolderUnit::TQXBaseHolder holder;
    // The list is made as a word list, so CheckedTrueColumnNumber(0) gives Set column 8 for the
    // colour pass.
    std::unique_ptr<TReversedList> list =
        work_QX_base::TQXBaseDataClass::Create<TReversedList>(&holder, Wdef::lt_word_list);
    // Two categories, each using only its first requirement.
    TSearchCategoryRecArrayArray cats = TSearchCategoryRecArrayArray(2);

    void SetUp() override {
        // Rows 0 .. 3; the grid shows cherry first.
        const std::pair<const char16_t*, int32_t> data[] = {
            {u"apple", 5}, {u"banana", 20}, {u"berry", 3}, {u"cherry", 30}};
        for (const auto& [w, f] : data)
            list->AddEntry(std::make_unique<TValueEntry>(list.get(), &holder, w, f));
        // Column 2 above 10, red; the word starting with B (upper-cased), blue.
        Wdef::TSearchRequirementRec& big = cats[0].requirement[0];
        big.how = Wdef::ccp_GreaterThan;
        big.data_numerical = true;
        big.original_data_column = 2;
        // With ccp_GreaterThan and a threshold of 10, cherry (30) and banana (20) pass.
        big.n_seek_low = 10;
        big.colour = 0x0000FF;
        Wdef::TSearchRequirementRec& b = cats[1].requirement[0];
        b.how = Wdef::ccp_StartsWith;
        b.original_data_column = 1;
        // Berry and banana both start with "B" once upper-cased.
        b.s_seek_base = u"B";
        b.colour = 0xFF0000;
    }
};

TEST_F(ConditionPass, WholePassesAndStops) {
    const struct {
        const char* what;
        int32_t start;
        bool stop, upwards;
        int32_t n, total, last;
    } cases[] = {
        // Grid rows: cherry (big), berry (B), banana (both), apple (neither).
        {"whole pass", 0, false, false, -1, 4, 2},
        {"first found at or after the start", 0, true, false, 0, 1, 0},
        {"from the third grid row on", 2, true, false, 2, 2, 2},
        {"upwards from past the end", 100, true, true, 2, 2, 2},
        {"upwards from a negative start", -5, true, true, 0, 1, 0},
        {"upwards, whole", 3, false, true, -1, 4, 0},
    };
    // In a whole pass, cherry adds 1, berry 1 and banana 2, for a total of 4, with the last hit at
    // grid position 2. Going upwards from 100 clamps to 3, passes over apple and stops at banana.
    // Starting from -5 clamps to 0 and stops at cherry at once.
    for (const auto& c : cases) {
        // FindFromRow is reset to -7 before each case, so the expected value shows that it was
        // written.
        list->FindFromRow = -7;
        const work_QX_base::TIntegerAndTotalRec r =
            list->CheckAllForCondition(cats, c.start, 0, c.stop, true, c.upwards);
        EXPECT_EQ(r.n, c.n) << c.what;
        EXPECT_EQ(r.total, c.total) << c.what;
        EXPECT_EQ(list->FindFromRow, c.last) << c.what; // the last found
        EXPECT_TRUE(list->allow_freq_conversion);
    }
    // cats[0] finds cherry and banana and cats[1] finds berry and banana, each 2 of 4 entries, or
    // 50 percent.
    list->CheckAllForCondition(cats, 0, 0, false, false, false);
    EXPECT_EQ(cats[0].requirement[0].found, 2);
    EXPECT_EQ(cats[0].requirement[0].found_percent, 50.0f);
    EXPECT_EQ(cats[1].requirement[0].found_percent, 50.0f);
    // A stop request tests nothing more.
    Useful_Classes_base::global_panic_state = basic_types::panic_stop;
    // The panic state is checked before the first entry is tested, so the total is 0. The state is
    // set back on the next line so that later tests run.
    EXPECT_EQ(list->CheckAllForCondition(cats, 0, 0, false, false, false).total, 0);
    Useful_Classes_base::global_panic_state = basic_types::panic_no_panic;
}

TEST_F(ConditionPass, AnEmptyListScansNothing) {
    // Created with no list type and no entries.
    auto empty = work_QX_base::TQXBaseDataClass::Create<TReversedList>(&holder);
    // Stale counts from an earlier pass must be reset even when no entry is scanned.
    cats[0].requirement[0].found = 9;
    cats[0].requirement[0].found_percent = 9;
    const work_QX_base::TIntegerAndTotalRec r =
        empty->CheckAllForCondition(cats, 0, 0, true, false, true);
    EXPECT_EQ(r.n, -1);
    EXPECT_EQ(r.total, 0);
    EXPECT_EQ(cats[0].requirement[0].found, 0);
    EXPECT_EQ(cats[0].requirement[0].found_percent, 0.0f);
}

TEST_F(ConditionPass, MarkDeleteAndColourTags) {
    // Grid order: cherry first (the head of the marks), then berry and banana.
    list->CheckAllForCondition(cats, 0, 18, false, false, false);
    // Cherry is row 3, berry row 2 and banana row 1; apple, at row 0, meets neither category.
    EXPECT_EQ(list->GetMarcacao(3), Wdef::marcado_boss);
    EXPECT_EQ(list->GetMarcacao(2), Wdef::marcado_subordinate);
    EXPECT_EQ(list->GetMarcacao(1), Wdef::marcado_subordinate);
    EXPECT_EQ(list->GetMarcacao(0), Wdef::marcado_clear);
    EXPECT_EQ(list->MarcacoesExistentes, 3);
    std::unique_ptr<Useful_Classes_base::T1LongintList> marked = list->ComputedListOfMarkedRows();
    ASSERT_EQ(marked->Count(), 3);
    EXPECT_EQ(marked->GetAValue(0), 3);
    // A second pass leaves the marked entries alone and counts none again.
    list->CheckAllForCondition(cats, 0, 18, false, false, false);
    EXPECT_EQ(list->GetMarcacao(3), Wdef::marcado_boss);
    EXPECT_EQ(list->MarcacoesExistentes, 3);

    // Tag 85 sets the deleted flag: banana (row 1) meets a category, while apple (row 0) does not.
    list->CheckAllForCondition(cats, 0, 85, false, false, false);
    EXPECT_TRUE(list->ListModified.Contains(Wdef::mod_deleting));
    EXPECT_FALSE(list->GetDeleted(0));
    EXPECT_TRUE(list->GetDeleted(1));

    list->SetACategoryAndColour(0, {8, 0x00FF00, u"kept"}); // apple: colour cleared, text kept
    // Tag 194 colours Set column 8. Apple meets nothing, so it only has its colour cleared.
    list->CheckAllForCondition(cats, 0, 194, false, false, false);
    EXPECT_TRUE(list->ListModified.Contains(Wdef::mod_display));
    // Banana meets both categories, so its colour is the mean of red and blue.
    EXPECT_EQ(list->GetACategoryColour(1, 8),
              search_categorising::MeanColourOf({{0x0000FF}, {0xFF0000}})); // both held
    EXPECT_EQ(list->GetACategoryColour(3, 8), 0x0000FF);
    EXPECT_EQ(list->GetACategoryString(0, 8), u"kept");
    // Apple still holds its text, so the column stays non-empty until ClearACategory removes it.
    EXPECT_FALSE(list->SetColumnIsEmptyInItem(0, false));
    list->ClearACategory(0, 8);
    EXPECT_TRUE(list->SetColumnIsEmptyInItem(0, true));
}

TEST_F(CategoriesTest, ClearingTestsTheStoredItem) {
    // No item: nothing is added anywhere.
    list->ClearCategories(8);
    for (int32_t i = 0; i < list->Count(); ++i)
        EXPECT_FALSE(list->Entry(i)->PrivateObjExists()) << i;
    // None of the three entries holds anything in column 8.
    EXPECT_EQ(list->EmptySetColumnCount(true), 3);
    // Colour 0 is no colour of its own.
    list->SetACategoryAndColour(0, {8, 0, u""});
    EXPECT_TRUE(list->SetColumnIsEmptyInItem(0, true));
    // A colour of 5 on its own makes the column non-empty only when colours are included.
    list->SetACategoryAndColour(1, {8, 5, u""});
    EXPECT_FALSE(list->SetColumnIsEmptyInItem(1, true));
    EXPECT_TRUE(list->SetColumnIsEmptyInItem(1, false));
    list->SetACategoryString(2, 8, u"x");
    // Only entry 0, with colour 0 and no text, is empty now.
    EXPECT_EQ(list->EmptySetColumnCount(true), 1);
    list->ClearCategories(8);
    // ClearCategories rewrites entries 1 and 2, so all three read as empty again.
    EXPECT_EQ(list->EmptySetColumnCount(true), 3);
    list->SetACategoryAndColourAndTagnumber(1, 4, {9, 7, u"t"});
    EXPECT_EQ(list->GetTagNumber1Based(1), 3); // stored minus one
    EXPECT_EQ(list->ClearColourCategoryColours(), 0);
    EXPECT_EQ(list->GetACategoryString(1, 9), u"t");
    // 0 selects the list type's predefined Set column, here 8, and any other value is used as it
    // stands.
    EXPECT_EQ(list->CheckedTrueColumnNumber(0), 8);
    EXPECT_EQ(list->CheckedTrueColumnNumber(5), 5);
    Useful_Classes_base::T1LongintList rows;
    rows.AddOne(0);
    rows.AddOne(7); // outside the list
    // Row 7 is outside the three-entry list and is skipped, while row 0's word "a" is copied into
    // column 8.
    EXPECT_EQ(list->CopiedMatchesToSetColumn(rows), 1);
    EXPECT_EQ(list->GetACategoryString(0, 8), u"a");
}

// A list whose sort records the column and directions it was asked for.
class TSortSpy : public TTestList {
public:
    using TTestList::TTestList;
    std::vector<int32_t> sorted_on;
    std::vector<int16_t> levels;
    // Records only the column that each sort level is set to.
    bool Set1Sort(basic_types::TSortLevel, int16_t ColumnPressed, basic_types::TToggle) override {
        levels.push_back(ColumnPressed);
        return true;
    }
    // Records only the true column of each sort that is done.
    void DoASort(int32_t ATrueCol, int32_t, int32_t) override { sorted_on.push_back(ATrueCol); }
};

TEST(SortOnCategory, FallsBackOnTheFirstHeadingShowingASetColumn) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    auto l = work_QX_base::TQXBaseDataClass::Create<TSortSpy>(&holder, Wdef::lt_word_list);
    // Display order: column 0, then true columns 3 and 8 (the Set column) at display 1 and 2.
    for (int32_t original : {0, 3, 8}) {
        Wdef::TGrid_head32 h;
        h.original_column = original;
        l->GridHeadings()->AddOne(h);
    }
    l->RecomputeColumnSetnums();
    // Column 5 is not a Set column, so the sort falls back on true column 8, which shows the Set
    // column. Set1Sort is asked for 8 and then 1.
    l->SortOnCategory(true, 5); // not a Set column
    EXPECT_EQ(l->sorted_on, (std::vector<int32_t>{8}));
    EXPECT_EQ(l->levels, (std::vector<int16_t>{8, 1}));
    EXPECT_FALSE(l->GetSortAscending(basic_types::main_sort));
    EXPECT_FALSE(l->GetSortAscending(basic_types::second_sort));
    // When asked for the Set column itself, the sort runs on column 8 again.
    l->SortOnCategory(true, 8);
    EXPECT_EQ(l->sorted_on, (std::vector<int32_t>{8, 8}));
}

} // namespace
