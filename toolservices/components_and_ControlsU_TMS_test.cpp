/*
 * Tests the control helpers on real ui controls, checking positions, sizes, colours and property
 * values against numbers worked from an image height of 20 and 96 pixels per inch. The cases
 * outside HostSizes rely on those defaults; the HostSizes cases change the globals and its
 * TearDown puts them back.
 */
#include "toolservices/components_and_ControlsU_TMS.h"

#include <gtest/gtest.h>

#include "messages/tool_ImageLists.h"
#include "messages/tool_image_basics.h"
#include "textproc/My_TMSStyleBase.h"
#include "textproc/TMS_utils.h"
#include "ui/application.h"

namespace components_and_ControlsU_TMS {
namespace {

// Children made by the box (their owner) and shown in it.
template <class C> C* Child(ui::TWinControl& parent, int32_t width) {
    // The parent owns the child and, once set as its parent, lists it among the Controls that the
    // helpers walk. Every child starts 13 high.
    C* c = ui::MakeOwned<C>(&parent);
    c->SetWidth(width);
    c->SetHeight(13);
    c->SetParent(&parent);
    return c;
}

TEST(AdjustSizesInToolbar, ControlsFromTheLeftAndTrailingButtonsShareTheRest) {
    ui::TContainBox box(nullptr);
    box.SetWidth(500);
    auto* edit = Child<ui::TAdvSpinEdit>(box, 50);
    auto* combo = Child<ui::TElComboBox>(box, 60);
    auto* check = Child<ui::TAdvOfficeCheckBox>(box, 71);
    ui::TAdvGlowButton* buttons[4];
    for (auto*& b : buttons)
        b = Child<ui::TAdvGlowButton>(box, 10);

    EXPECT_EQ(AdjustSizesInToolbar(box), 213 + 4 * 71); // (500 - 213) div 4 = 71, 3 unused
    EXPECT_EQ(box.Height(), 36);                        // 20 x 1.8
    // With a gap of 8, the spin edit is at 8, the combo at 8 + 50 + 8 = 66 and the check box at 66
    // + 60 + 8 = 134, which leaves X at 213.
    EXPECT_EQ(edit->Left(), 8);
    EXPECT_EQ(combo->Left(), 66);
    EXPECT_EQ(check->Left(), 134);
    EXPECT_EQ(edit->Height(), 32); // 0.9 x 36 = 32.4
    EXPECT_EQ(edit->Top(), 2);
    EXPECT_EQ(combo->Height(), 13); // combo and check boxes keep their heights, centred
    // (36 - 13) / 2 = 11.5, which rounds to 12.
    EXPECT_EQ(combo->Top(), 12);
    EXPECT_EQ(check->Height(), 13);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->Left(), 213 + i * 71) << i;
        EXPECT_EQ(buttons[i]->Width(), 71);
        EXPECT_EQ(buttons[i]->Top(), 0);
        EXPECT_EQ(buttons[i]->Height(), 36);
        // Every glow button in the trailing group is pointed at the main image list.
        EXPECT_EQ(buttons[i]->Images, &tool_ImageLists::ImageListMain());
    }
}

TEST(AdjustSizesInToolbar, ButtonsBeforeAControlAreSpacedAndAnEmptyBoxGivesTheGap) {
    ui::TContainBox box(nullptr);
    box.SetWidth(300);
    // A glow button followed by another control is not trailing, so it keeps its width of 40 and
    // gets a gap. With no trailing group, the result includes the final gap.
    auto* b = Child<ui::TAdvGlowButton>(box, 40);
    auto* c = Child<ui::TAdvOfficeComboBox>(box, 30);
    EXPECT_EQ(AdjustSizesInToolbar(box), 8 + 40 + 8 + 30 + 8);
    EXPECT_EQ(b->Left(), 8);
    EXPECT_EQ(b->Width(), 40);
    EXPECT_EQ(c->Left(), 56);

    ui::TContainBox empty(nullptr);
    // 144 pixels per inch gives a gap of 12, which is all an empty box returns. The resolution is
    // put back at once because this case has no fixture.
    ui::Screen().PixelsPerInch = 144;
    EXPECT_EQ(AdjustSizesInToolbar(empty), 12);
    ui::Screen().PixelsPerInch = 96;
    // The height depends only on the image height, so the empty box is 36 high too.
    EXPECT_EQ(empty.Height(), 36);
}

// The host's image height and font scale, and the screen, put back after each case.
class HostSizes : public ::testing::Test {
protected:
    // Restores the values the other cases assume, even when a case fails midway.
    void TearDown() override {
        tool_image_basics::GlobalImageHeight = 20;
        tool_image_basics::GlobalMonitorFontScale = 1.0f;
        ui::Screen().PixelsPerInch = 96;
    }
};

TEST_F(HostSizes, AdjustSizesInToolbarAt144DpiWith32PixelImages) {
    tool_image_basics::GlobalImageHeight = 32;
    tool_image_basics::GlobalMonitorFontScale = 1.25f;
    ui::Screen().PixelsPerInch = 144;
    ui::TContainBox box(nullptr);
    box.SetWidth(400);
    auto* first = Child<ui::TAdvGlowButton>(box, 30); // before a control: placed with a gap
    auto* edit = Child<ui::TAdvSpinEdit>(box, 50);
    auto* check = Child<ui::TAdvOfficeCheckBox>(box, 40);
    ui::TAdvGlowButton* trailing[3];
    for (auto*& b : trailing)
        b = Child<ui::TAdvGlowButton>(box, 10);

    // 12 + 30 + 12 + 50 + 12 + 40 + 12 = 168; (400 - 168) div 3 = 77, 1 unused.
    EXPECT_EQ(AdjustSizesInToolbar(box), 168 + 3 * 77);
    EXPECT_EQ(box.Height(), 58); // 32 x 1.8 = 57.6
    EXPECT_EQ(first->Left(), 12);
    EXPECT_EQ(first->Width(), 30);
    // A leading glow button takes the full client height but keeps its own width.
    EXPECT_EQ(first->Height(), 58);
    // With a gap of 12: 12 + 30 + 12 = 54.
    EXPECT_EQ(edit->Left(), 54);
    EXPECT_EQ(edit->Height(), 52); // 0.9 x 58 = 52.2
    // (58 - 52) / 2 = 3.
    EXPECT_EQ(edit->Top(), 3);
    // 54 + 50 + 12 = 116.
    EXPECT_EQ(check->Left(), 116);
    EXPECT_EQ(check->Top(), 22); // (58 - 13) / 2 = 22.5, to even
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(trailing[i]->Left(), 168 + i * 77) << i;
        EXPECT_EQ(trailing[i]->Width(), 77) << i;
        EXPECT_EQ(trailing[i]->Height(), 58) << i;
        EXPECT_EQ(trailing[i]->Images, &tool_ImageLists::ImageListMain()) << i;
    }
    // ImageListMain follows the image height set at the start of the case.
    EXPECT_EQ(tool_ImageLists::ImageListMain().Height(), 32);
}

TEST_F(HostSizes, ConfigureASmoothButtonWith32PixelImages) {
    tool_image_basics::GlobalImageHeight = 32;
    tool_image_basics::GlobalMonitorFontScale = 1.25f;
    ui::ApplicationFont().SetSize(10);
    // Each case gives the scale and tag passed in, then the expected button height, font size,
    // image index and image-list height.
    struct Case {
        float scale;
        int32_t tag;
        int32_t height, fontSize, imageIndex, imagesHeight;
    };
    // With a font of 10, the font size is 10 x scale x 0.8: 8 at scale 1, 12 at 1.5, 16 at 2 and 4
    // at 0.5. The height is the nearest image height times 1.35, so 64 x 1.35 = 86.4 gives 86.
    const Case cases[] = {
        {1.0f, 2, 43, 8, 70, 32},    // 32 x 1.35 = 43.2; tag 2 among the 32-pixel images
        {1.5f, 51, 65, 12, 1, 48},   // 48 (nearest to 48) x 1.35 = 64.8
        {2.0f, 2, 86, 16, -1, 64},   // the large images have no tag 2
        {2.0f, 168, 86, 16, -1, 64}, // nor the stop picture
        {0.5f, 168, 22, 4, 52, 16},  // 16 x 1.35 = 21.6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // A fresh button for each case, so that no setting from an earlier case carries over.
        ui::TAdvSmoothButton button(nullptr);
        ConfigureASmoothButton(button, c.scale, c.tag);
        EXPECT_EQ(button.Height(), c.height);
        EXPECT_EQ(button.Appearance.Font.Size(), c.fontSize);
        // The screen correction is the monitor font scale set above, whatever the scale argument.
        EXPECT_EQ(button.ScreenCorrection(), 1.25f);
        ASSERT_NE(button.Appearance.Images, nullptr);
        EXPECT_EQ(button.Appearance.Images->Height(), c.imagesHeight);
        EXPECT_EQ(button.Appearance.ImageIndex, c.imageIndex);
    }
}

TEST(ConfigureASmoothButton, SizesFontAndImage) {
    // Runs with the default image height of 20, so it depends on HostSizes having restored it.
    ui::ApplicationFont().SetSize(10);
    ui::TAdvSmoothButton button(nullptr);
    ConfigureASmoothButton(button, 1.5f, 51);
    // 20 x 1.5 = 30: the nearest image height is 32.
    EXPECT_EQ(button.Height(), 43); // 32 x 1.35 = 43.2
    EXPECT_EQ(button.Appearance.Font.Size(), 12);
    EXPECT_EQ(button.ScreenCorrection(), tool_image_basics::GlobalMonitorFontScale);
    EXPECT_EQ(button.Appearance.Images, &tool_ImageLists::ImageListMain_Times(1.5f));
    EXPECT_EQ(button.Appearance.ImageIndex, 1);

    ui::TAdvSmoothButton plain(nullptr);
    // A negative tag leaves the image list unset and the image index at -1.
    ConfigureASmoothButton(plain, 1.0f, -1);
    EXPECT_EQ(plain.Height(), 27); // 20 x 1.35
    EXPECT_EQ(plain.Appearance.Font.Size(), 8);
    EXPECT_EQ(plain.Appearance.Images, nullptr);
    EXPECT_EQ(plain.Appearance.ImageIndex, -1);
}

TEST(SmallControlHelpers, StatusColoursItemsSpinEditsAndEmptyLines) {
    ui::TAdvSmoothButton button(nullptr);
    SetASmoothButtonStatusFontAndFill(button);
    EXPECT_EQ(button.Status.Font.Color,
              TMS_utils::GetABaseTMSHighlightedTextColour(My_TMSStyleBase::Global_TMSStyle));
    EXPECT_EQ(button.Status.FillColor,
              TMS_utils::GetABaseTMSHighlightBackgroundColour(My_TMSStyleBase::Global_TMSStyle));

    ui::TAdvSmoothListBox box(nullptr);
    box.Items().Add(u"old");
    int32_t changes = 0;
    // Counts change notifications, to show that the whole refill raises only one.
    box.Items().OnChange = [&](rtl::TObject*) { ++changes; };
    rtl::TStringList list;
    list.Add(u"b");
    list.Add(u"a");
    // An empty string is copied like any other item.
    list.Add(u"");
    SetStringlistToAdvSmoothItems(list, box);
    EXPECT_EQ(box.Items().Text(), list.Text());
    EXPECT_EQ(changes, 1);

    ui::TAdvGroupBox group(nullptr);
    auto* spin = Child<ui::TAdvSpinEdit>(group, 10);
    auto* check = Child<ui::TAdvOfficeCheckBox>(group, 10);
    // Owned by the group but never given it as parent, so it is not among the group's controls and
    // its limits stay unchecked.
    ui::TAdvSpinEdit* notAChild = ui::MakeOwned<ui::TAdvSpinEdit>(&group);
    SetAdvSpineditsMinMax(group, -1.5f, 2.25f);
    EXPECT_EQ(spin->MinFloatValue, -1.5);
    EXPECT_EQ(spin->MaxFloatValue, 2.25);
    EXPECT_TRUE(spin->CheckMinValue);
    EXPECT_TRUE(spin->CheckMaxValue);
    EXPECT_FALSE(notAChild->CheckMinValue);
    // A child that is not a spin edit is left alone.
    EXPECT_FALSE(check->Checked);

    ui::TCustomComboBox combo(nullptr);
    // Two leading blanks, then an inner blank that must survive.
    for (const char16_t* s : {u"", u"", u"a", u"", u"b"})
        combo.Items().Add(s);
    ClearEmptyLines(combo);
    EXPECT_EQ(combo.Items().Count(), 3);
    EXPECT_EQ(combo.Items().Strings(0), u"a");
    EXPECT_EQ(combo.Items().Strings(1), u"");
    ui::TCustomComboBox allEmpty(nullptr);
    allEmpty.Items().Add(u"");
    // A list of only blanks ends empty rather than keeping one item.
    ClearEmptyLines(allEmpty);
    EXPECT_EQ(allEmpty.Items().Count(), 0);
}

TEST(GetPropertyList, NamesOfTheGivenKinds) {
    ui::TAdvSpinEdit spin(nullptr);
    // The stale entry shows that Names is cleared before it is filled.
    std::vector<rtl::String> names{u"stale"};
    EXPECT_TRUE(GetPropertyList(spin, names, {ui::tkFloat}, u"MinFloatValue"));
    EXPECT_EQ(names, std::vector<rtl::String>{u"MinFloatValue"});
    // The right name with the wrong kind gives false and leaves Names empty.
    EXPECT_FALSE(GetPropertyList(spin, names, {ui::tkInteger}, u"MinFloatValue"));
    EXPECT_TRUE(names.empty());
    // Name matching is case-sensitive.
    EXPECT_FALSE(GetPropertyList(spin, names, {ui::tkFloat}, u"minfloatvalue"));
    rtl::TObject plain;
    // A plain object yields no names.
    EXPECT_FALSE(GetPropertyList(plain, names, {ui::tkFloat, ui::tkInteger}, u"Tag"));
}

TEST(CloneComponents, CopiesValuesReferencesAndEventsButNotThePosition) {
    // The components have separate owners, so the destination can take the same name as the
    // source.
    ui::TComponent ownerA(nullptr), ownerB(nullptr);
    auto* src = ui::MakeOwned<ui::TAdvGlowButton>(&ownerA);
    auto* dst = ui::MakeOwned<ui::TAdvGlowButton>(&ownerB);
    src->SetName(u"Go");
    src->SetBounds(5, 6, 70, 30);
    src->SetCaption(u"Go!");
    src->Tag = 9;
    src->SetEnabled(false);
    ui::TImageList images(nullptr, 20, 20);
    src->Images = &images;
    int32_t clicks = 0;
    src->OnClick = [&](rtl::TObject*) { ++clicks; };
    // The destination's own position, which must survive the clone.
    dst->SetBounds(1, 2, 3, 4);

    EXPECT_TRUE(CloneComponents(*src, *dst));
    EXPECT_EQ(dst->Name(), u"Go");
    EXPECT_EQ(dst->Caption(), u"Go!");
    EXPECT_EQ(dst->Tag, 9);
    EXPECT_FALSE(dst->Enabled());
    EXPECT_EQ(dst->Width(), 70);
    EXPECT_EQ(dst->Height(), 30);
    // Left and Top are not copied, while width and height are.
    EXPECT_EQ(dst->Left(), 1);
    EXPECT_EQ(dst->Top(), 2);
    EXPECT_EQ(dst->Images, &images);
    ASSERT_TRUE(dst->OnClick);
    // The copied event calls the source's handler.
    dst->Click();
    EXPECT_EQ(clicks, 1);

    // Into another class: only the properties both publish with the same kind.
    ui::TAdvSpinEdit spin(nullptr);
    EXPECT_TRUE(CloneComponents(*src, spin));
    EXPECT_EQ(spin.Caption(), u"Go!");

    // Every component publishes its name and tag.
    ui::TComponent bare(nullptr);
    ui::TImageList list(nullptr);
    list.Tag = 4;
    EXPECT_TRUE(CloneComponents(list, bare));
    EXPECT_EQ(bare.Tag, 4);
}

TEST(CloneComponents, AFailedCopyStopsAndReportsFalse) {
    ui::TComponent owner(nullptr);
    auto* src = ui::MakeOwned<ui::TAdvGlowButton>(&owner);
    auto* dst = ui::MakeOwned<ui::TAdvGlowButton>(&owner);
    src->SetName(u"Same");
    src->SetCaption(u"not reached");
    // The name comes first and cannot be given twice under one owner.
    EXPECT_FALSE(CloneComponents(*src, *dst));
    // The caption comes after the name and was never copied, so the first failure ends the copy.
    EXPECT_EQ(dst->Name(), u"");
    EXPECT_EQ(dst->Caption(), u"");
}

} // namespace
} // namespace components_and_ControlsU_TMS
