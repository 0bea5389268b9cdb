/*
 * Tests for the status bar routines, each running on a real bar object: InitStatusBar must come
 * first in most cases so that all eleven panels exist, and the other routines are then checked for
 * the text, style, width, hint and appearance they leave on each panel. A bar's InvalidateCount is
 * used to prove that a routine left the bar alone. Screen dpi, host image height and font scale
 * are globals that some cases change, so the fixtures restore them after every case.
 */
#include "toolservices/statusbar_panel_handlingU.h"

#include <gtest/gtest.h>

#include "messages/tool_ImageLists.h"
#include "messages/tool_image_basics.h"
#include "rtl/exceptions.h"
#include "ui/application.h"

namespace statusbar_panel_handlingU {
namespace {

using ui::TAdvOfficeStatusBar;

// The expected state of one panel, compared field by field by ExpectLooks; width is in pixels at
// the screen dpi in force.
struct PanelLook {
    int32_t width;
    ui::TStatusPanelStyle style;
    bool button;
    const char16_t* text;
    const char16_t* hint;
};

// Each case gets a fresh bar and leaves the screen at 96 dots per inch.
class StatusBar : public ::testing::Test {
protected:
    // Screen dpi is process-wide, so a case that changes it must not affect the cases that follow.
    void TearDown() override { ui::Screen().PixelsPerInch = 96; }
    // SCOPED_TRACE adds the panel index to every failure, so a mismatch names its panel.
    void ExpectLooks(TAdvOfficeStatusBar& bar, const PanelLook (&looks)[11]) {
        for (int32_t i = 0; i < 11; ++i) {
            const ui::TAdvOfficeStatusPanel& p = bar.Panels(i);
            SCOPED_TRACE(i);
            EXPECT_EQ(p.Width(), looks[i].width);
            EXPECT_EQ(p.Style(), looks[i].style);
            EXPECT_EQ(p.Button(), looks[i].button);
            EXPECT_EQ(p.Text(), looks[i].text);
            EXPECT_EQ(p.Hint(), looks[i].hint);
        }
    }
    // Built with a null owner; a new one is made for every case.
    TAdvOfficeStatusBar bar{nullptr};
};

// At 96 dpi on a 1000-pixel bar the layout matches the widths in the header: text panels 96,
// progress bars 48, the small buttons 24, help 72.
TEST_F(StatusBar, InitStatusBarLaysOutElevenPanelsAt96Dpi) {
    bar.SetWidth(1000);
    InitStatusBar(bar);
    ASSERT_EQ(bar.PanelCount(), 11);
    EXPECT_EQ(bar.Images(), &tool_ImageLists::ImageListMain());
    EXPECT_TRUE(bar.ShowHint);
    using namespace ui;
    // Button panels carry their captions or hints; the mode buttons start with empty text and only
    // their hints set.
    const PanelLook looks[11] = {
        {96, psWideText, false, u"", u""},       {96, psWideText, false, u"", u""},
        {48, psProgressBar, false, u"", u""},    {48, psProgressBar, false, u"", u""},
        {24, psWideText, true, u"", u"Type-in"}, {24, psWideText, true, u"", u"Set"},
        {24, psWideText, true, u"<", u""},       {24, psWideText, true, u">", u""},
        {24, psImage, true, u"", u""},           {72, psWideText, true, u"Help", u""},
        {768, psWideText, false, u"", u""},
    };
    ExpectLooks(bar, looks);
    // The three button kinds checked here are centred, while text panels stay left aligned.
    for (int32_t i : {tusp_typein_button, tusp_previous, tusp_help})
        EXPECT_EQ(bar.Panels(i).Alignment(), taCenter) << i;
    EXPECT_EQ(bar.Panels(tusp_entries).Alignment(), taLeftJustify);
    // The stop picture's index among the 20-pixel tool images.
    EXPECT_EQ(bar.Panels(tusp_stop).ImageIndex(), 52);
}

// 576 is exactly 6 x 96, which is too narrow, so entries and info drop from 96 to 48 while keeping
// their text style.
TEST_F(StatusBar, InitStatusBarOnANarrowBarAndAtTwiceTheDpi) {
    bar.SetWidth(576);
    InitStatusBar(bar);
    EXPECT_EQ(bar.Panels(tusp_entries).Width(), 48);
    EXPECT_EQ(bar.Panels(tusp_info).Width(), 48);
    EXPECT_EQ(bar.Panels(tusp_entries).Style(), ui::psWideText);

    // At 192 dpi every width doubles (24 becomes 48, 72 becomes 144), provided the bar is wider
    // than 6 x 192.
    ui::Screen().PixelsPerInch = 192;
    TAdvOfficeStatusBar wide(nullptr);
    wide.SetWidth(1153); // 6 x 192 = 1152 fits
    InitStatusBar(wide);
    // The 96-dpi widths times two.
    const int32_t widths[11] = {192, 192, 96, 96, 48, 48, 48, 48, 48, 144, 1536};
    for (int32_t i = 0; i < 11; ++i)
        EXPECT_EQ(wide.Panels(i).Width(), widths[i]) << i;
}

// Thirteen panels exist before InitStatusBar; only panels 0 to 10 may be rebuilt.
TEST_F(StatusBar, InitStatusBarKeepsExtraPanelsAndRedoesExistingOnes) {
    for (int32_t i = 0; i < 13; ++i)
        bar.AddPanel();
    bar.Panels(11).SetText(u"mine");
    bar.Panels(11).SetWidth(5);
    bar.Panels(12).SetStyle(ui::psImage);
    bar.Panels(tusp_stop).SetText(u"old");
    bar.Panels(tusp_stop).SetWidth(300);
    bar.SetWidth(1000);
    InitStatusBar(bar);
    // No panel is added or removed when there are already more than eleven.
    ASSERT_EQ(bar.PanelCount(), 13);
    EXPECT_EQ(bar.Panels(11).Text(), u"mine");
    EXPECT_EQ(bar.Panels(11).Width(), 5);
    // psPlainText here is the style the panel was added with, which InitStatusBar leaves
    // unchanged.
    EXPECT_EQ(bar.Panels(11).Style(), ui::psPlainText);
    EXPECT_EQ(bar.Panels(12).Style(), ui::psImage);
    // An existing panel inside the eleven is reset, so its 300 becomes the stop button's 24.
    EXPECT_EQ(bar.Panels(tusp_stop).Width(), 24);
}

TEST_F(StatusBar, WritingIntoPanels) {
    bar.SetWidth(1000);
    InitStatusBar(bar);
    // The blank is added even when the panel text is empty, so the result starts with a space.
    AddToAStatusbarInfo(bar, u"x", tusp_info);
    EXPECT_EQ(bar.Panels(tusp_info).Text(), u" x");
    PutAStatusbarInfo(bar, u"a", tusp_info);
    AddToAStatusbarInfo(bar, u"b", tusp_info);
    EXPECT_EQ(bar.Panels(tusp_info).Text(), u"a b");
    // Digits with no grouping; a negative number keeps its minus sign.
    PutAStatusbarNumber(bar, 1234567, tusp_entries);
    EXPECT_EQ(bar.Panels(tusp_entries).Text(), u"1234567");
    PutAStatusbarNumber(bar, -5, tusp_message);
    EXPECT_EQ(bar.Panels(tusp_message).Text(), u"-5");
    // A progress bar panel turns into plain text when it is given a message.
    PutAStatusbarProgressInfo(bar, u"reading", tusp_overall);
    EXPECT_EQ(bar.Panels(tusp_overall).Style(), ui::psPlainText);
    EXPECT_EQ(bar.Panels(tusp_overall).Text(), u"reading");
}

// A repeated percentage must not cause a repaint, so frequent progress calls with the same value
// cost nothing.
TEST_F(StatusBar, ProgressPercentOnlyWhenItChanges) {
    bar.SetWidth(1000);
    InitStatusBar(bar);
    EXPECT_TRUE(PutAStatusbarProgressPercent(bar, 40, tusp_this));
    EXPECT_EQ(bar.Panels(tusp_this).ProgressPosition(), 40);
    // Repaints counted after the first change; the repeated 40 must leave this count unchanged.
    const int32_t touched = bar.InvalidateCount();
    EXPECT_FALSE(PutAStatusbarProgressPercent(bar, 40, tusp_this));
    EXPECT_EQ(bar.InvalidateCount(), touched);
    // 0 differs from the stored 40, so the panel is updated and repainted again.
    EXPECT_TRUE(PutAStatusbarProgressPercent(bar, 0, tusp_this));
    EXPECT_GT(bar.InvalidateCount(), touched);
}

// A bar with two panels: every routine that checks its index must find its panel missing and leave
// the bar untouched.
TEST_F(StatusBar, CheckingRoutinesDoNothingOnMissingPanels) {
    bar.AddPanel();
    bar.AddPanel();
    bar.Panels(1).SetText(u"kept");
    const int32_t touched = bar.InvalidateCount();
    PutAStatusbarInfo(bar, u"a", tusp_message);
    AddToAStatusbarInfo(bar, u"a", tusp_overall);
    PutAStatusbarNumber(bar, 3, tusp_help);
    PutAStatusbarProgressInfo(bar, u"a", tusp_this);
    EXPECT_FALSE(PutAStatusbarProgressPercent(bar, 50, tusp_this));
    SetAPanelAsAnImageButton(bar, tusp_stop, 3);
    SetProcessStopButtonEnabled(bar, true);
    SetProcessStopButtonEnabled(bar, tusp_next, false);
    // No panel was created, none was repainted, and the existing text survives.
    EXPECT_EQ(bar.PanelCount(), 2);
    EXPECT_EQ(bar.InvalidateCount(), touched);
    EXPECT_EQ(bar.Panels(1).Text(), u"kept");

    // The routines without the check rely on the eleven panels.
    EXPECT_THROW(SetAPanelAsOrdinaryPanel(bar, tusp_message), rtl::EListError);
    EXPECT_THROW(SetAPanelStyle(bar, tusp_stop, ui::psImage), rtl::EListError);
    EXPECT_THROW(SetPlotPreviousNextButtonsVisible(bar, true), rtl::EListError);
}

// Clearing empties plain panels but keeps captions, so the buttons still read correctly
// afterwards.
TEST_F(StatusBar, ClearKeepsButtonTextsAndMakesEveryPanelNormal) {
    bar.SetWidth(1000);
    InitStatusBar(bar);
    PutAStatusbarInfo(bar, u"info", tusp_info);
    PutAStatusbarInfo(bar, u"msg", tusp_message);
    SetStatusbarTypeSetButtonActive(bar, Wdef::typing_in, true);
    ClearTheStatusBar(bar);
    EXPECT_EQ(bar.Panels(tusp_info).Text(), u"");
    EXPECT_EQ(bar.Panels(tusp_message).Text(), u"");
    // The first letter of _QXTypeIn is kept, while the marked appearance set just before is reset.
    EXPECT_EQ(bar.Panels(tusp_typein_button).Text(), u"T");
    EXPECT_EQ(bar.Panels(tusp_help).Text(), u"Help");
    EXPECT_EQ(bar.Panels(tusp_previous).Text(), u"<");
    for (int32_t i = 0; i < bar.PanelCount(); ++i)
        EXPECT_EQ(bar.Panels(i).AppearanceStyle(), ui::paNormal) << i;
}

// Switching a panel between kinds also resets its width and text as each routine prescribes.
TEST_F(StatusBar, PanelKindSwitches) {
    bar.SetWidth(1000);
    InitStatusBar(bar);
    SetAPanelAsProgressBar(bar, tusp_info);
    EXPECT_EQ(bar.Panels(tusp_info).Style(), ui::psProgressBar);
    EXPECT_EQ(bar.Panels(tusp_info).Width(), 96);
    SetAPanelAsAPLainButton(bar, tusp_info, u"go");
    EXPECT_TRUE(bar.Panels(tusp_info).Button());
    EXPECT_EQ(bar.Panels(tusp_info).Text(), u"go");
    EXPECT_EQ(bar.Panels(tusp_info).Width(), 24);
    SetAPanelAsOrdinaryPanel(bar, tusp_info);
    EXPECT_FALSE(bar.Panels(tusp_info).Button());
    EXPECT_EQ(bar.Panels(tusp_info).Style(), ui::psPlainText);
    EXPECT_EQ(bar.Panels(tusp_info).Text(), u"");
    // The help button keeps its own text and its 72-pixel width whatever caption is passed.
    SetAPanelAsAPLainButton(bar, tusp_help, u"ignored");
    EXPECT_EQ(bar.Panels(tusp_help).Text(), u"Help");
    EXPECT_EQ(bar.Panels(tusp_help).Width(), 72);
    // Any style value is stored as given, without checking it.
    SetAPanelStyle(bar, tusp_message, ui::TStatusPanelStyle{3});
    EXPECT_EQ(bar.Panels(tusp_message).Style(), 3);
}

// Disabling removes the picture (index -1) and the hint; enabling restores both and points the bar
// at the main image list.
TEST_F(StatusBar, StopButton) {
    bar.SetWidth(1000);
    InitStatusBar(bar);
    SetProcessStopButtonEnabled(bar, false);
    // A reference, so it shows the panel's later state after each call.
    const ui::TAdvOfficeStatusPanel& stop = bar.Panels(tusp_stop);
    EXPECT_FALSE(stop.Enabled());
    EXPECT_EQ(stop.ImageIndex(), -1);
    EXPECT_EQ(stop.Hint(), u"");
    SetProcessStopButtonEnabled(bar, tusp_stop, true);
    EXPECT_TRUE(stop.Enabled());
    EXPECT_EQ(stop.ImageIndex(), tool_ImageLists::ImageListMainNum(168, 20));
    // The test environment's text for _QXStop.
    EXPECT_EQ(stop.Hint(), u"stop");
    EXPECT_EQ(bar.Images(), &tool_ImageLists::ImageListMain());
}

// Hiding turns the plot panels into plain empty panels; showing brings back their buttons and
// arrows.
TEST_F(StatusBar, PlotButtonsAndModeButtons) {
    bar.SetWidth(1000);
    InitStatusBar(bar);
    SetPlotPreviousNextButtonsVisible(bar, false);
    EXPECT_FALSE(bar.Panels(tusp_previous).Button());
    EXPECT_EQ(bar.Panels(tusp_next).Text(), u"");
    SetPlotPreviousNextButtonsVisible(bar, true);
    EXPECT_TRUE(bar.Panels(tusp_next).Button());
    EXPECT_EQ(bar.Panels(tusp_previous).Text(), u"<");
    EXPECT_EQ(bar.Panels(tusp_next).Text(), u">");

    // For each mode and flag, the appearance expected on the two mode buttons.
    struct Case {
        Wdef::TKeyPressMode mode;
        bool active;
        ui::TPanelAppearanceStyle typein, set;
    };
    const Case cases[] = {
        {Wdef::typing_in, true, ui::paMarked, ui::paNormal},
        {Wdef::setting_categories, true, ui::paNormal, ui::paMarked},
        {Wdef::editing_data, true, ui::paNormal, ui::paNormal},
        {Wdef::typing_in, false, ui::paNormal, ui::paNormal},
    };
    // The set button is marked before every case, so each case also shows that the previous mark
    // is cleared.
    for (const Case& c : cases) {
        SetStatusbarTypeSetButtonActive(bar, Wdef::setting_categories, true);
        SetStatusbarTypeSetButtonActive(bar, c.mode, c.active);
        EXPECT_EQ(bar.Panels(tusp_typein_button).AppearanceStyle(), c.typein) << int(c.mode);
        EXPECT_EQ(bar.Panels(tusp_set_button).AppearanceStyle(), c.set) << int(c.mode);
        EXPECT_EQ(bar.Panels(tusp_typein_button).Text(), u"T");
        EXPECT_EQ(bar.Panels(tusp_set_button).Text(), u"S");
    }
}

// The ordinal is the panel index in the bar.
TEST(PanelIndexToPanelFunction, OrdinalsAreIndexes) {
    EXPECT_EQ(PanelIndexToPanelFunction(0), tusp_entries);
    EXPECT_EQ(PanelIndexToPanelFunction(8), tusp_stop);
    EXPECT_EQ(PanelIndexToPanelFunction(10), tusp_message);
    // The ordinal is one byte.
    EXPECT_EQ(PanelIndexToPanelFunction(256), tusp_entries);
    EXPECT_EQ(PanelIndexToPanelFunction(255), 255);
}

// Ordinals 11 to 255 have no panel on an eleven-panel bar, so every checking routine must do
// nothing.
TEST_F(StatusBar, IndexesBeyondTheElevenPanelsReachNoPanel) {
    bar.SetWidth(1000);
    InitStatusBar(bar);
    const int32_t touched = bar.InvalidateCount();
    // Both stop button forms are tried, to show that neither enabling nor disabling touches the
    // bar.
    for (int32_t i = 11; i <= 255; ++i) {
        const TUtilitiesStatusPanels panel = PanelIndexToPanelFunction(i);
        PutAStatusbarInfo(bar, u"a", panel);
        AddToAStatusbarInfo(bar, u"a", panel);
        PutAStatusbarNumber(bar, 3, panel);
        PutAStatusbarProgressInfo(bar, u"a", panel);
        EXPECT_FALSE(PutAStatusbarProgressPercent(bar, 50, panel));
        SetAPanelAsAnImageButton(bar, panel, 3);
        SetProcessStopButtonEnabled(bar, panel, true);
        SetProcessStopButtonEnabled(bar, panel, false);
    }
    EXPECT_EQ(bar.PanelCount(), 11);
    EXPECT_EQ(bar.InvalidateCount(), touched);
}

// The host's image height and font scale, put back after each case.
class StatusBarWithHostSizes : public StatusBar {
protected:
    // The host values are put back before the base TearDown restores the dpi.
    void TearDown() override {
        tool_image_basics::GlobalImageHeight = 20;
        tool_image_basics::GlobalMonitorFontScale = 1.0f;
        StatusBar::TearDown();
    }
};

// The bar's image list follows GlobalImageHeight, but panel widths follow the screen dpi.
TEST_F(StatusBarWithHostSizes, TheStopPictureComesFromTheImagesOfTheHostsHeight) {
    struct Case {
        int32_t height;
        float fontScale;
        int32_t images, stop;
    };
    // The large images (64 pixels and above) have no stop picture.
    const Case cases[] = {{32, 1.25f, 32, 52}, {64, 1.0f, 64, -1}, {128, 1.0f, 128, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        tool_image_basics::GlobalImageHeight = c.height;
        tool_image_basics::GlobalMonitorFontScale = c.fontScale;
        TAdvOfficeStatusBar b(nullptr);
        b.SetWidth(1000);
        InitStatusBar(b);
        ASSERT_NE(b.Images(), nullptr);
        EXPECT_EQ(b.Images()->Height(), c.images);
        EXPECT_EQ(b.Panels(tusp_stop).ImageIndex(), c.stop);
        EXPECT_EQ(b.Panels(tusp_stop).Style(), ui::psImage);
        EXPECT_EQ(b.Panels(tusp_stop).Width(), 24); // sizes follow the screen, not the images
        // Disabling and enabling again must give back the index InitStatusBar chose, -1 included.
        SetProcessStopButtonEnabled(b, false);
        SetProcessStopButtonEnabled(b, true);
        EXPECT_EQ(b.Panels(tusp_stop).ImageIndex(), c.stop);
    }
}

} // namespace
} // namespace statusbar_panel_handlingU
