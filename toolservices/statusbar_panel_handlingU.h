// The status bar every tool shows: eleven panels in a fixed order (entry count, information,
// two progress bars, the type-in and set mode buttons, previous and next plot buttons, a stop
// button, a help button and a message), and small routines that write into its panels and
// switch its buttons.
//
// Routines that take a panel and "check" do nothing when the bar has no panel of that index;
// the others rely on InitStatusBar having made all eleven panels (a missing panel raises
// rtl::EListError).
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/Wdef_grid_enums.h"
#include "rtl/strings.h"
#include "ui/statusbar.h"

namespace statusbar_panel_handlingU {

// The panels; the ordinal is the panel's index in the bar.
enum TUtilitiesStatusPanels : uint8_t {
    tusp_entries,       // number of entries (text)
    tusp_info,          // information text
    tusp_overall,       // overall progress (progress bar)
    tusp_this,          // progress of the current step (progress bar)
    tusp_typein_button, // type-in mode button
    tusp_set_button,    // set-categories mode button
    tusp_previous,      // previous plot button "<"
    tusp_next,          // next plot button ">"
    tusp_stop,          // stop button (an image)
    tusp_help,          // help button
    tusp_message        // message text
};

// The handler a host tool attaches for clicks on the bar's buttons.
using TStatusBarButtonEvent = std::function<void(TUtilitiesStatusPanels panel, bool ativo)>;

// The tool image shown on the stop button.
constexpr int32_t kStopButtonImageTag = 168;

// Builds the bar: its images and hints, panels 0 to 10 (added where missing; panels beyond
// them are left as they are) with their styles, widths, texts and buttons.
void InitStatusBar(ui::TAdvOfficeStatusBar& Bar);
// Every panel's text becomes empty (button panels keep theirs) and its appearance normal.
void ClearTheStatusBar(ui::TAdvOfficeStatusBar& Bar);

// Checks; the panel's text := S.
void PutAStatusbarInfo(ui::TAdvOfficeStatusBar& Bar, const rtl::String& S,
                       TUtilitiesStatusPanels Panel);
// Checks; the panel's text := its text, a blank, S.
void AddToAStatusbarInfo(ui::TAdvOfficeStatusBar& Bar, const rtl::String& S,
                         TUtilitiesStatusPanels Panel);
// Checks; the panel's text := N in decimal digits.
void PutAStatusbarNumber(ui::TAdvOfficeStatusBar& Bar, int32_t N, TUtilitiesStatusPanels Panel);
// Checks; the panel becomes a plain text panel showing S.
void PutAStatusbarProgressInfo(ui::TAdvOfficeStatusBar& Bar, const rtl::String& S,
                               TUtilitiesStatusPanels Panel);
// True when the panel exists and its progress position was not Percent; it is then. False
// otherwise, and the bar is not touched.
bool PutAStatusbarProgressPercent(ui::TAdvOfficeStatusBar& Bar, int32_t Percent,
                                  TUtilitiesStatusPanels Panel);

// Plain text, no button, empty text.
void SetAPanelAsOrdinaryPanel(ui::TAdvOfficeStatusBar& Bar, TUtilitiesStatusPanels Panel);
// A progress bar 96 pixels wide at 96 dpi, no button.
void SetAPanelAsProgressBar(ui::TAdvOfficeStatusBar& Bar, TUtilitiesStatusPanels Panel);
// Checks; an image button showing picture ImageIndex of the bar's images.
void SetAPanelAsAnImageButton(ui::TAdvOfficeStatusBar& Bar, TUtilitiesStatusPanels Panel,
                              int32_t ImageIndex);
// A centred plain text button, 72 pixels wide at 96 dpi for tusp_help (whose text stays), 24
// for any other panel (whose text becomes Caption).
void SetAPanelAsAPLainButton(ui::TAdvOfficeStatusBar& Bar, TUtilitiesStatusPanels Panel,
                             const rtl::String& Caption);
void SetAPanelAsAPLainButton(ui::TAdvOfficeStatusBar& Bar, TUtilitiesStatusPanels Panel);
void SetAPanelStyle(ui::TAdvOfficeStatusBar& Bar, TUtilitiesStatusPanels Panel,
                    ui::TStatusPanelStyle Style);

// Checks. Enabled: the panel is enabled with the stop image and the hint _QXStop; disabled:
// no image and no hint. The second form works on tusp_stop.
void SetProcessStopButtonEnabled(ui::TAdvOfficeStatusBar& Bar, TUtilitiesStatusPanels Panel,
                                 bool Enabled);
void SetProcessStopButtonEnabled(ui::TAdvOfficeStatusBar& Bar, bool Enabled);
// The previous and next panels become buttons showing "<" and ">", or plain empty panels.
void SetPlotPreviousNextButtonsVisible(ui::TAdvOfficeStatusBar& Bar, bool Visible);
// The mode buttons show the first letters of _QXTypeIn and _QXSet with the normal appearance;
// when Active, the button of Mode (typing_in, setting_categories; none for editing_data) is
// marked.
void SetStatusbarTypeSetButtonActive(ui::TAdvOfficeStatusBar& Bar, Wdef::TKeyPressMode Mode,
                                     bool Active);

// The panel whose ordinal is Index (not range-checked).
TUtilitiesStatusPanels PanelIndexToPanelFunction(int32_t Index);

} // namespace statusbar_panel_handlingU
