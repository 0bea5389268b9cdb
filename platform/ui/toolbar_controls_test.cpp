/*
 * Tests TElComboBox text editing: how the caret and selection move when the selection is replaced,
 * how SetSelStart and SetSelLength are kept inside the text, how SetCharCase converts both the
 * existing and the inserted text, and that SetText does not raise OnChange.
 */
#include "ui/toolbar_controls.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(TypeInBox, TheSelectionIsReplacedAndTheCaseFollowsTheBox) {
    TElComboBox box(nullptr);
    box.SetText(u"Hello");
    EXPECT_EQ(box.SelStart(), 5);
    EXPECT_EQ(box.SelLength(), 0);
    box.SetSelStart(1);
    box.SetSelLength(3);
    EXPECT_EQ(box.SelText(), u"ell");
    box.SetSelText(u"ipp");
    EXPECT_EQ(box.Text(), u"Hippo");
    // After "ell" at 1 is replaced by the three characters "ipp", the caret lands at 1 + 3 = 4,
    // just after the inserted text, with nothing selected.
    EXPECT_EQ(box.SelStart(), 4);
    box.SetSelText(u"!"); // nothing selected: inserted at the caret
    EXPECT_EQ(box.Text(), u"Hipp!o");
    // Kept inside the text.
    box.SetSelStart(99);
    box.SetSelLength(5);
    // Start 99 is cut back to the text length 6, and the length is then cut to 0 because no
    // characters follow position 6.
    EXPECT_EQ(box.SelStart(), 6);
    EXPECT_EQ(box.SelLength(), 0);
    box.SetSelStart(2);
    box.SetSelLength(2);
    box.SetCharCase(ecUpperCase);
    EXPECT_EQ(box.Text(), u"HIPP!O");
    EXPECT_EQ(box.SelText(), u"PP");
    box.SetCharCase(ecLowerCase);
    box.SetSelText(u"XY");
    // With ecLowerCase in force, the inserted "XY" is stored as "xy", and the text already there
    // is lowered as well.
    EXPECT_EQ(box.Text(), u"hixy!o");
    int32_t changes = 0;
    box.OnChange = [&](rtl::TObject*) { ++changes; };
    box.SetText(u"quiet");
    // A SetText call is expected to leave OnChange uncalled.
    EXPECT_EQ(changes, 0);
}

} // namespace
} // namespace ui
