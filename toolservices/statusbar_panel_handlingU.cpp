/*
 * Sets up and updates the panels of a tool status bar, using TUtilitiesStatusPanels values
 * directly as panel indices. InitStatusBar builds the panels the rest relies on: it creates them
 * up to tusp_message, gives each a style and width, and turns some into text or image buttons
 * through the SetAPanelAs functions. The Put and Add functions write text, numbers or progress
 * into a panel and do nothing when the bar has too few panels. Several setters, such as
 * SetAPanelAsOrdinaryPanel, SetAPanelStyle and the previous/next and type-in functions, index the
 * panel without that check and expect it to exist.
 */
#include "toolservices/statusbar_panel_handlingU.h"

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/GeneralRuntime2Const.h"
#include "gfx/canvas_helpers.h"
#include "messages/tool_ImageLists.h"
#include "rtl/numbers.h"
#include "textproc/my_string_functions_chartests.h"

namespace statusbar_panel_handlingU {

namespace {

using gfx::DimensionScaledForDPI;
using ui::TAdvOfficeStatusBar;
using ui::TAdvOfficeStatusPanel;

bool HasPanel(TAdvOfficeStatusBar& Bar, TUtilitiesStatusPanels Panel) {
    // True only when the panel's index is below the panel count; for example, index 5 on a bar
    // with 5 panels gives false.
    return Panel < Bar.PanelCount();
}

TAdvOfficeStatusPanel& PanelOf(TAdvOfficeStatusBar& Bar, TUtilitiesStatusPanels Panel) {
    return Bar.Panels(Panel);
}

// The bar shows the main tool images; the panel the picture of that tag among them.
void SetImagesAndNumberForStatusBarPanel(TAdvOfficeStatusBar& Bar, TUtilitiesStatusPanels Panel,
                                         int32_t tag) {
    ui::TImageList& images = tool_ImageLists::ImageListMain();
    // The bar is pointed at the same list whose height ImageListMainNum uses to turn the tag into
    // an image index.
    Bar.SetImages(&images);
    PanelOf(Bar, Panel).SetImageIndex(tool_ImageLists::ImageListMainNum(tag, images.Height()));
}

} // namespace

void InitStatusBar(TAdvOfficeStatusBar& Bar) {
    ui::TImageList& images = tool_ImageLists::ImageListMain();
    Bar.SetImages(&images);
    Bar.ShowHint = true;
    // W is the DPI-scaled base width for 96 pixels; the widths below are fractions or multiples of
    // it.
    const int32_t W = DimensionScaledForDPI(96);
    for (int32_t i = tusp_entries; i <= tusp_message; ++i) {
        // The first loop only creates missing panels and gives each a width of W/4, so every index
        // in the range exists before the second loop reads styles and widths. This relies on
        // tusp_entries..tusp_message forming one contiguous numeric range.
        while (Bar.PanelCount() < i + 1)
            Bar.AddPanel();
        Bar.Panels(i).SetWidth(W / 4);
    }
    for (int32_t i = tusp_entries; i <= tusp_message; ++i) {
        const auto panel = static_cast<TUtilitiesStatusPanels>(i);
        TAdvOfficeStatusPanel& p = Bar.Panels(i);
        p.SetStyle(ui::psPlainText);
        switch (panel) {
        case tusp_entries:
        case tusp_info:
            // The full width W is used only when the bar is wider than six W. With W = 96, a
            // 700-pixel bar gets 96 and a 500-pixel bar gets 48.
            p.SetWidth(6 * W < Bar.Width() ? W : W / 2);
            break;
        case tusp_overall:
        case tusp_this:
            p.SetStyle(ui::psProgressBar);
            p.SetWidth(W / 2);
            break;
        case tusp_typein_button:
            p.SetHint(GeneralRuntime1Const::_QXTypeIn());
            SetAPanelAsAPLainButton(Bar, panel);
            break;
        case tusp_set_button:
            p.SetHint(GeneralRuntime1Const::_QXSet());
            SetAPanelAsAPLainButton(Bar, panel);
            break;
        case tusp_previous:
            SetAPanelAsAPLainButton(Bar, panel, u"<");
            break;
        case tusp_next:
            SetAPanelAsAPLainButton(Bar, panel, u">");
            break;
        case tusp_stop:
            // The stop picture's index in the bar's images (the tag itself is no index).
            SetAPanelAsAnImageButton(
                Bar, panel,
                tool_ImageLists::ImageListMainNum(kStopButtonImageTag, images.Height()));
            break;
        case tusp_help:
            // The help panel's text is set here because SetAPanelAsAPLainButton leaves the help
            // panel's text untouched.
            p.SetText(GeneralRuntime1Const::_QXHelp());
            SetAPanelAsAPLainButton(Bar, panel);
            break;
        case tusp_message:
            p.SetWidth(DimensionScaledForDPI(768));
            break;
        }
        // This runs after the switch, so any panel that is still plain text and at least W/4 wide,
        // including the entries, info and message panels, becomes wide text. Progress and image
        // panels keep their styles.
        if (p.Style() == ui::psPlainText && p.Width() >= W / 4)
            p.SetStyle(ui::psWideText);
    }
}

void ClearTheStatusBar(TAdvOfficeStatusBar& Bar) {
    for (int32_t i = 0; i < Bar.PanelCount(); ++i) {
        TAdvOfficeStatusPanel& p = Bar.Panels(i);
        // Button panels keep their captions, and every panel's appearance returns to normal.
        if (!p.Button())
            p.SetText(u"");
        p.SetAppearanceStyle(ui::paNormal);
    }
}

void PutAStatusbarInfo(TAdvOfficeStatusBar& Bar, const rtl::String& S,
                       TUtilitiesStatusPanels Panel) {
    if (HasPanel(Bar, Panel))
        PanelOf(Bar, Panel).SetText(S);
}

void AddToAStatusbarInfo(TAdvOfficeStatusBar& Bar, const rtl::String& S,
                         TUtilitiesStatusPanels Panel) {
    if (HasPanel(Bar, Panel)) {
        TAdvOfficeStatusPanel& p = PanelOf(Bar, Panel);
        // The new text is appended after a space even when the panel is empty, so an empty panel
        // ends up with a leading space.
        p.SetText(p.Text() + u" " + S);
    }
}

void PutAStatusbarNumber(TAdvOfficeStatusBar& Bar, int32_t N, TUtilitiesStatusPanels Panel) {
    if (HasPanel(Bar, Panel))
        PanelOf(Bar, Panel).SetText(rtl::IntToStr(N));
}

void PutAStatusbarProgressInfo(TAdvOfficeStatusBar& Bar, const rtl::String& S,
                               TUtilitiesStatusPanels Panel) {
    if (!HasPanel(Bar, Panel))
        return;
    TAdvOfficeStatusPanel& p = PanelOf(Bar, Panel);
    p.SetStyle(ui::psPlainText);
    p.SetText(S);
}

bool PutAStatusbarProgressPercent(TAdvOfficeStatusBar& Bar, int32_t Percent,
                                  TUtilitiesStatusPanels Panel) {
    if (!HasPanel(Bar, Panel))
        return false;
    TAdvOfficeStatusPanel& p = PanelOf(Bar, Panel);
    // Returns false both for a missing panel and for an unchanged position; true means the
    // position was changed.
    if (p.ProgressPosition() == Percent)
        return false;
    p.SetProgressPosition(Percent);
    return true;
}

void SetAPanelAsOrdinaryPanel(TAdvOfficeStatusBar& Bar, TUtilitiesStatusPanels Panel) {
    TAdvOfficeStatusPanel& p = PanelOf(Bar, Panel);
    p.SetStyle(ui::psPlainText);
    p.SetButton(false);
    p.SetText(u"");
}

void SetAPanelAsProgressBar(TAdvOfficeStatusBar& Bar, TUtilitiesStatusPanels Panel) {
    TAdvOfficeStatusPanel& p = PanelOf(Bar, Panel);
    p.SetStyle(ui::psProgressBar);
    p.SetWidth(DimensionScaledForDPI(96));
    p.SetButton(false);
}

void SetAPanelAsAnImageButton(TAdvOfficeStatusBar& Bar, TUtilitiesStatusPanels Panel,
                              int32_t ImageIndex) {
    if (!HasPanel(Bar, Panel))
        return;
    TAdvOfficeStatusPanel& p = PanelOf(Bar, Panel);
    p.SetImageIndex(ImageIndex);
    p.SetStyle(ui::psImage);
    p.SetButton(true);
}

void SetAPanelAsAPLainButton(TAdvOfficeStatusBar& Bar, TUtilitiesStatusPanels Panel,
                             const rtl::String& Caption) {
    TAdvOfficeStatusPanel& p = PanelOf(Bar, Panel);
    p.SetStyle(ui::psPlainText);
    p.SetAlignment(ui::taCenter);
    // The help button is 72 scaled pixels wide and keeps its text; every other button is 24 wide
    // and takes Caption.
    p.SetWidth(DimensionScaledForDPI(Panel == tusp_help ? 72 : 24));
    p.SetButton(true);
    if (Panel != tusp_help)
        p.SetText(Caption);
}

void SetAPanelAsAPLainButton(TAdvOfficeStatusBar& Bar, TUtilitiesStatusPanels Panel) {
    SetAPanelAsAPLainButton(Bar, Panel, u"");
}

void SetAPanelStyle(TAdvOfficeStatusBar& Bar, TUtilitiesStatusPanels Panel,
                    ui::TStatusPanelStyle Style) {
    PanelOf(Bar, Panel).SetStyle(Style);
}

void SetProcessStopButtonEnabled(TAdvOfficeStatusBar& Bar, TUtilitiesStatusPanels Panel,
                                 bool Enabled) {
    if (!HasPanel(Bar, Panel))
        return;
    TAdvOfficeStatusPanel& p = PanelOf(Bar, Panel);
    if (Enabled) {
        p.SetEnabled(true);
        SetImagesAndNumberForStatusBarPanel(Bar, Panel, kStopButtonImageTag);
        p.SetHint(GeneralRuntime2Const::_QXStop());
    } else {
        p.SetEnabled(false);
        // Disabling clears the picture with index -1 and removes the hint. Enabling sets the bar's
        // images and the stop picture again through SetImagesAndNumberForStatusBarPanel.
        p.SetImageIndex(-1);
        p.SetHint(u"");
    }
}

void SetProcessStopButtonEnabled(TAdvOfficeStatusBar& Bar, bool Enabled) {
    SetProcessStopButtonEnabled(Bar, tusp_stop, Enabled);
}

void SetPlotPreviousNextButtonsVisible(TAdvOfficeStatusBar& Bar, bool Visible) {
    TAdvOfficeStatusPanel& next = PanelOf(Bar, tusp_next);
    TAdvOfficeStatusPanel& previous = PanelOf(Bar, tusp_previous);
    // Hiding keeps both panels in place and only drops their button state and captions.
    next.SetButton(Visible);
    previous.SetButton(Visible);
    next.SetText(Visible ? u">" : u"");
    previous.SetText(Visible ? u"<" : u"");
}

void SetStatusbarTypeSetButtonActive(TAdvOfficeStatusBar& Bar, Wdef::TKeyPressMode Mode,
                                     bool Active) {
    TAdvOfficeStatusPanel& typein = PanelOf(Bar, tusp_typein_button);
    TAdvOfficeStatusPanel& set = PanelOf(Bar, tusp_set_button);
    typein.SetText(
        my_string_functions::FirstXCharactersOfString(GeneralRuntime1Const::_QXTypeIn(), 1, false));
    set.SetText(
        my_string_functions::FirstXCharactersOfString(GeneralRuntime1Const::_QXSet(), 1, false));
    // Both panels are reset to normal first, so at most one is marked. None is marked when Active
    // is false or when Mode is neither typing_in nor setting_categories.
    typein.SetAppearanceStyle(ui::paNormal);
    set.SetAppearanceStyle(ui::paNormal);
    if (!Active)
        return;
    if (Mode == Wdef::typing_in)
        typein.SetAppearanceStyle(ui::paMarked);
    else if (Mode == Wdef::setting_categories)
        set.SetAppearanceStyle(ui::paMarked);
}

TUtilitiesStatusPanels PanelIndexToPanelFunction(int32_t Index) {
    // The cast is unchecked: any integer, in range or not, is returned as a panel value.
    return static_cast<TUtilitiesStatusPanels>(Index);
}

} // namespace statusbar_panel_handlingU
