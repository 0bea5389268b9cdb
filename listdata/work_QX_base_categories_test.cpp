#include "listdata/work_QX_base_categories.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "listdata/work_QX_base_testing.h"
#include "rtl/numbers.h"
#include "textproc/My_TMSStyleBase.h"
#include "textproc/TMS_utils.h"

namespace {

using basic_types::TStringTrueColumnAndColourRec;
using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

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
    EXPECT_EQ(list->CategoryWithColourAsString(0, 4), u"16777215");
    EXPECT_FALSE(list->Entry(0)->PrivateObjExists()); // reading creates nothing
}

TEST_F(CategoriesTest, SetAndReadBack) {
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
    EXPECT_EQ(list->Entry(1)->privateobj->annotations->Count(), 2);
    // Other entries are untouched.
    EXPECT_EQ(list->GetACategoryString(0, 4), u"");
    EXPECT_EQ(list->GetACategoryString(2, 4), u"");
}

// The sort key: the text, then the colour in decimal, with nothing between; a stored colour
// of 0 is the style's background.
TEST_F(CategoriesTest, CategoryWithColourAsString) {
    const auto saved = My_TMSStyleBase::Global_TMSStyle;
    My_TMSStyleBase::Global_TMSStyle = My_TMSStyleBase::tms_style_8;
    const int32_t base_colour =
        TMS_utils::GetABaseTMSBackgroundColour(My_TMSStyleBase::tms_style_8);
    struct Case {
        TStringTrueColumnAndColourRec set;
        rtl::String expected;
    };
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
    list->SetMarcacao(-1, Wdef::marcado_boss); // outside the list: nothing
    list->SetMarcacao(3, Wdef::marcado_boss);
    EXPECT_EQ(list->MarcacoesExistentes, 0);
    EXPECT_FALSE(list->ListModified.Contains(Wdef::mod_edited));
    list->SetMarcacao(0, Wdef::marcado_clear); // clearing a clear entry creates nothing
    EXPECT_FALSE(list->Entry(0)->PrivateObjExists());
    EXPECT_EQ(list->MarcacoesExistentes, 0);
    list->SetMarcacao(1, Wdef::marcado_subordinate);
    list->SetMarcacao(1, Wdef::marcado_boss); // marked again: still one marked entry
    list->SetMarcacao(2, Wdef::marcado_subordinate);
    EXPECT_TRUE(list->ListModified.Contains(Wdef::mod_edited));
    EXPECT_EQ(list->MarcacoesExistentes, 2);
    EXPECT_EQ(list->GetMarcacao(1), Wdef::marcado_boss);
    EXPECT_EQ(list->GetMarcacao(0), Wdef::marcado_clear);
    auto marked = list->ComputedListOfMarkedRows();
    ASSERT_EQ(marked->Count(), 2);
    EXPECT_EQ(marked->GetAValue(0), 1); // the head first
    EXPECT_EQ(marked->GetAValue(1), 2);
    list->SetMarcacao(2, Wdef::marcado_clear);
    list->SetMarcacao(2, Wdef::marcado_clear);
    EXPECT_EQ(list->MarcacoesExistentes, 1);
    list->ClearMarcacao();
    EXPECT_EQ(list->MarcacoesExistentes, 0);
    EXPECT_EQ(list->GetMarcacao(1), Wdef::marcado_clear);
    EXPECT_EQ(list->ComputedListOfMarkedRows()->Count(), 0);
}

} // namespace
