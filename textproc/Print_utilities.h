// The printer organiser of a component that prints: the current printer's geometry in printer
// dots and in millimetres, the user's print preferences and the choices of the last print
// dialog.
#pragma once

#include <cstdint>

#include "foundation/basic_types.h"
#include "gfx/colors.h"
#include "gfx/printers.h"
#include "rtl/object.h"
#include "rtl/strings.h"
#include "ui/grids.h"

namespace Print_utilities {

using basic_types::TScreenMeasurementUnits;

struct TPapersize_rec {
    int32_t MMwidth = 0;
    int32_t MMheight = 0;
    friend bool operator==(const TPapersize_rec&, const TPapersize_rec&) = default;
};

// The longest printer name, driver or port kept (80 units with the terminating NUL).
constexpr size_t kPrinterNameMax = 79;
// The longest header or footer kept.
constexpr size_t kHeaderFooterMax = 80;

struct TQXPrinter_rec {
    rtl::String nome; // at most kPrinterNameMax units each
    rtl::String driver;
    rtl::String port;
    int32_t PrinterPrint_to_Width = 0; // the area inside the margins, in printer dots
    int32_t PrinterPrint_to_height = 0;
    int32_t ScreenPixelsPerPolegada = 0; // always 96 once the printer has been read
    int32_t DotsPerInch = 0;
    gfx::TRect print_area_MM;            // the printable area in mm
    gfx::TRect print_to_area_MM;         // the area inside the margins in mm
    gfx::TRect print_to_area;            // the area inside the margins in dots
    gfx::TRect print_area_in_print_dots; // the printable area in dots
    TPapersize_rec current_papersize;
    float PrintToScreenRatio = 0.0f; // DotsPerInch / 96 (the organiser scales by axis)
    friend bool operator==(const TQXPrinter_rec&, const TQXPrinter_rec&) = default;
};

struct TQXPrintChoice {
    gfx::TPrintDialogOptions options;
    gfx::TPrintRange PRange = gfx::prAllPages;
    int32_t copies = 0;
    int32_t total_pages = 0;
    int32_t current_page = 0; // pages counted from 0
    int32_t first_page = 0;
    int32_t last_page = 0;
    ui::TGridRect Selection; // left column, top row, right column, bottom row
    friend bool operator==(const TQXPrintChoice&, const TQXPrintChoice&) = default;
};

// Margins in the current units.
struct TPrintMarginInches {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    friend bool operator==(const TPrintMarginInches&, const TPrintMarginInches&) = default;
};

struct TQXPrintIniPreferences {
    rtl::String Header; // at most kHeaderFooterMax characters each
    rtl::String Footer;
    bool HeaderWanted = false;
    bool FooterWanted = false;
    bool monochrome = false;
    TPrintMarginInches MarginInches;
    gfx::TPrinterOrientation orientation = gfx::poPortrait;
    TScreenMeasurementUnits units = basic_types::sm_inches;
    friend bool operator==(const TQXPrintIniPreferences&, const TQXPrintIniPreferences&) = default;
};

class TPrinterOrganiser : public rtl::TObject {
public:
    TQXPrintIniPreferences fp_ini_preferences;
    TQXPrintChoice fp_choice;
    TQXPrinter_rec fp_rec;

    // All three records zero; the dialog offers page numbers and the selection and no printing
    // to a file; the range is page numbers.
    TPrinterOrganiser();

    // Fills fp_rec from the current printer of gfx::Printer(), then sets one-unit margins.
    // Without a printer the sizes stay zero (with 96 screen pixels per inch and a ratio of
    // 1.0); no printer error reaches the caller.
    void GetCurrentPrinterInfo();
    // The printable width (IsWidth) or height in inches, each in its own direction's dots per
    // inch (at least 1).
    float GetPrinterPrintableWidthInches(bool IsWidth) const;

    void SetChoice(const TQXPrintChoice& pd);
    // Page numbers and selection offered and chosen by page numbers, one copy, all pages of
    // total_pages from 0, the selection's columns 0 .. colcount - 1 (its rows kept).
    void SetDefaultChoices(int32_t colcount, int32_t current_page, int32_t total_pages);
    void SetFirstLastPage(int32_t n, bool IsFirst);
    void SetSelection(const ui::TGridRect& aSelection);
    void SetUnits(TScreenMeasurementUnits aUnits);
    void ToggleMonochrome();
    // At most kHeaderFooterMax characters of ATxt; wanted only when IsWanted and ATxt is not
    // empty.
    void SetHeaderOrFooterAndWanted(const rtl::String& ATxt, bool isHeader, bool IsWanted);
    // Turns the page: every rectangle of fp_rec, the paper size and the inner width and height
    // follow the new orientation. Nothing when it is the orientation already stored.
    void SetOrientation(gfx::TPrinterOrientation ori);
    // Stores the margins and recomputes the areas inside them. The margins are read in the
    // organiser's stored units (SetUnits); callers pass those same units.
    void SetPrinterSizesToMargins(const TPrintMarginInches& AMarginInches,
                                  TScreenMeasurementUnits units);

    // The printer's logical dots per inch across and down the page in its current orientation
    // (read by GetCurrentPrinterInfo, swapped by SetOrientation); 0 before. Left and right margins
    // and widths are reckoned across, top and bottom margins and heights down; fp_rec.DotsPerInch
    // stands in for either while it is 0.
    int32_t HorizontalDotsPerInch() const { return fDotsPerInchX; }
    int32_t VerticalDotsPerInch() const { return fDotsPerInchY; }
    // Printer dots per screen pixel (96 a inch) across and down the page: what widths (and
    // other horizontal quantities) and heights are scaled by when printed. The dots per inch of
    // that direction / 96; fp_rec.PrintToScreenRatio stands in for either while it is 0.
    double HorizontalPrintToScreenRatio() const;
    double VerticalPrintToScreenRatio() const;

private:
    int32_t fDotsPerInchX = 0;
    int32_t fDotsPerInchY = 0;
    double DotsPerInchAcross() const;
    double DotsPerInchDown() const;
};

// The printable width (IsWidth) or height of print_area_in_print_dots in inches, the dots
// divided by the larger of 1 and DotsPerInch.
float GetPrintPrintableWidthInches(const TQXPrinter_rec& R, bool IsWidth);

} // namespace Print_utilities
