/*
 * Reads the current printer into a record of printable areas in printer dots and millimetres, and
 * keeps the user's print preferences and last dialog choices beside it. GetCurrentPrinterInfo
 * fills fp_rec and the per-axis resolutions fDotsPerInchX/Y, then applies one-unit margins through
 * SetPrinterSizesToMargins. The margin and ratio methods read those resolutions and fall back to
 * fp_rec.DotsPerInch or fp_rec.PrintToScreenRatio while they are still 0. SetOrientation swaps the
 * resolutions along with every rectangle, so margins set afterwards use the axis of the turned
 * page. Margins are reckoned in the units last given to SetUnits.
 */
#include "textproc/Print_utilities.h"

#include <algorithm>
#include <utility>

#include "foundation/WinGenOk.h"
#include "foundation/logging_utilities.h"
#include "rtl/exceptions.h"
#include "rtl/numbers.h"
#include "textproc/Rectangle_utilities.h"

namespace Print_utilities {

namespace {

constexpr double kMMPerInch = WinGenOk::inch_to_mm;
constexpr double kCmPerInch = WinGenOk::inch_to_cm;

struct PaperSize {
    int16_t code;
    int32_t width;
    int32_t height;
};

// Portrait paper sizes in millimetres by device-mode paper code; a code not listed leaves
// current_papersize as it was.
constexpr PaperSize kPaperSizes[] = {
    {gfx::DMPAPER_LETTER, 216, 279}, {gfx::DMPAPER_LEGAL, 216, 355}, {gfx::DMPAPER_A3, 297, 420},
    {gfx::DMPAPER_A4, 210, 297},     {gfx::DMPAPER_A5, 148, 210},    {gfx::DMPAPER_B4, 250, 354},
    {gfx::DMPAPER_B5, 182, 257},
};

int32_t RoundToInt(double v) {
    return static_cast<int32_t>(rtl::Round(v));
}

// Writes only while the global log is being kept; otherwise the text is dropped.
void Log(const rtl::String& text) {
    if (logging_utilities::global_keeping_log)
        logging_utilities::AddToLogFile(text);
}

void SwapPaper(TPapersize_rec& p) {
    std::swap(p.MMwidth, p.MMheight);
}

} // namespace

TPrinterOrganiser::TPrinterOrganiser() {
    fp_choice.options = {gfx::poPageNums, gfx::poSelection, gfx::poDisablePrintToFile};
    fp_choice.PRange = gfx::prPageNums;
}

void TPrinterOrganiser::GetCurrentPrinterInfo() {
    try {
        // Set before any early return, so with no printer the ratio getters still yield 1.0
        // through PrintToScreenRatio.
        fp_rec.ScreenPixelsPerPolegada = 96;
        fp_rec.PrintToScreenRatio = 1.0f;
        gfx::TPrinter& printer = gfx::Printer();
        if (printer.Printers().empty()) {
            Log(u"PRINTER NEEDED");
            return;
        }
        rtl::String name, driver, port;
        gfx::TDeviceMode* mode = nullptr;
        printer.GetPrinter(name, driver, port, mode);
        // A printer without a name: try each listed printer until one has a name.
        const auto count = static_cast<int32_t>(printer.Printers().size());
        // Stops at the first printer with a name. If none has one, name stays empty, "PRINTER= "
        // is logged and the method returns with every size still zero.
        for (int32_t i = 0; name.empty() && i < count; ++i) {
            printer.SetPrinterIndex(i);
            printer.GetPrinter(name, driver, port, mode);
        }
        fp_rec.nome = name.substr(0, kPrinterNameMax);
        fp_rec.driver = driver.substr(0, kPrinterNameMax);
        fp_rec.port = port.substr(0, kPrinterNameMax);
        Log(u"PRINTER= " + fp_rec.nome);
        if (name.empty())
            return;

        fDotsPerInchX = printer.GetDeviceCaps(gfx::LOGPIXELSX);
        fDotsPerInchY = printer.GetDeviceCaps(gfx::LOGPIXELSY);
        fp_rec.DotsPerInch = fDotsPerInchX;
        // The printable size is the physical size less the offset on both sides. For example, 4961
        // - 2 * 150 = 4661 dots wide.
        const int32_t width = printer.GetDeviceCaps(gfx::PHYSICALWIDTH) -
                              2 * printer.GetDeviceCaps(gfx::PHYSICALOFFSETX);
        const int32_t height = printer.GetDeviceCaps(gfx::PHYSICALHEIGHT) -
                               2 * printer.GetDeviceCaps(gfx::PHYSICALOFFSETY);
        fp_rec.print_area_in_print_dots = gfx::Rect(0, 0, width, height);
        // The throw is caught below. At that point print_area_in_print_dots is already stored, but
        // the millimetre area is not.
        if (fDotsPerInchX == 0 || fDotsPerInchY == 0)
            throw rtl::EZeroDivide(u"Floating point division by zero");
        // Dots become inches per axis, then millimetres: 4661 / 600 is about 7.77 inches, stored
        // as 197 mm.
        fp_rec.print_area_MM =
            gfx::Rect(0, 0, RoundToInt(width / static_cast<double>(fDotsPerInchX) * kMMPerInch),
                      RoundToInt(height / static_cast<double>(fDotsPerInchY) * kMMPerInch));

        if (mode) {
            if (mode->dmFields & gfx::DM_PAPERSIZE) {
                // Every entry is compared, so a matching code sets the size and no match keeps the
                // earlier one.
                for (const PaperSize& p : kPaperSizes)
                    if (p.code == mode->dmPaperSize)
                        fp_rec.current_papersize = {p.width, p.height};
            }
            if (mode->dmFields & gfx::DM_COLOR)
                fp_ini_preferences.monochrome = false;
            if (mode->dmFields & gfx::DM_ORIENTATION) {
                if (mode->dmOrientation == gfx::DMORIENT_PORTRAIT) {
                    fp_ini_preferences.orientation = gfx::poPortrait;
                } else if (mode->dmOrientation == gfx::DMORIENT_LANDSCAPE) {
                    fp_ini_preferences.orientation = gfx::poLandscape;
                    // Landscape stores the paper turned, for example 210 x 297 as 297 x 210.
                    SwapPaper(fp_rec.current_papersize);
                }
            }
            // The device mode's vertical resolution replaces the LOGPIXELSX value in DotsPerInch.
            // The margin arithmetic still uses fDotsPerInchX/Y.
            if (mode->dmFields & gfx::DM_YRESOLUTION)
                fp_rec.DotsPerInch = mode->dmYResolution;
        }
        // Printer dots per 96-dpi screen pixel: 600 / 96 = 6.25.
        fp_rec.PrintToScreenRatio = static_cast<float>(fp_rec.DotsPerInch / 96.0);
        // One unit on each side in the stored units: one inch, or one centimetre.
        SetPrinterSizesToMargins({1.0f, 1.0f, 1.0f, 1.0f}, fp_ini_preferences.units);
    } catch (...) {
        Log(u"PRINTER EXCEPTION");
    }
}

// The axis's own resolution, with DotsPerInch as fallback, divides the dots. The floor of 1 keeps
// a zero resolution from dividing by zero, e.g. 4661 dots at 0 dpi gives 4661.
float TPrinterOrganiser::GetPrinterPrintableWidthInches(bool IsWidth) const {
    const gfx::TRect& a = fp_rec.print_area_in_print_dots;
    const double dpi = IsWidth ? DotsPerInchAcross() : DotsPerInchDown();
    return static_cast<float>(IsWidth ? a.Width() : a.Height()) /
           static_cast<float>(std::max(1.0, dpi));
}

// Falls back to the record's single resolution until a printer has been read.
double TPrinterOrganiser::DotsPerInchAcross() const {
    return fDotsPerInchX != 0 ? fDotsPerInchX : fp_rec.DotsPerInch;
}

double TPrinterOrganiser::DotsPerInchDown() const {
    return fDotsPerInchY != 0 ? fDotsPerInchY : fp_rec.DotsPerInch;
}

// For example, 600 dpi across gives 600 / 96 = 6.25 printer dots per screen pixel.
double TPrinterOrganiser::HorizontalPrintToScreenRatio() const {
    return fDotsPerInchX != 0 ? fDotsPerInchX / 96.0 : double{fp_rec.PrintToScreenRatio};
}

double TPrinterOrganiser::VerticalPrintToScreenRatio() const {
    return fDotsPerInchY != 0 ? fDotsPerInchY / 96.0 : double{fp_rec.PrintToScreenRatio};
}

void TPrinterOrganiser::SetChoice(const TQXPrintChoice& pd) {
    fp_choice = pd;
}

void TPrinterOrganiser::SetDefaultChoices(int32_t colcount, int32_t current_page,
                                          int32_t total_pages) {
    // Unlike the constructor, printing to a file is not disabled here.
    fp_choice.options = {gfx::poPageNums, gfx::poSelection};
    fp_choice.PRange = gfx::prPageNums;
    fp_choice.copies = 1;
    fp_choice.total_pages = total_pages;
    fp_choice.current_page = current_page;
    fp_choice.first_page = 0;
    fp_choice.last_page = total_pages - 1;
    fp_choice.Selection.Left = 0;
    // Columns span 0 .. colcount - 1, so 6 columns give 0 .. 5; the selection's rows are kept.
    fp_choice.Selection.Right = colcount - 1;
}

void TPrinterOrganiser::SetFirstLastPage(int32_t n, bool IsFirst) {
    if (IsFirst)
        fp_choice.first_page = n;
    else
        fp_choice.last_page = n;
}

void TPrinterOrganiser::SetSelection(const ui::TGridRect& aSelection) {
    fp_choice.Selection = aSelection;
}

void TPrinterOrganiser::SetUnits(TScreenMeasurementUnits aUnits) {
    fp_ini_preferences.units = aUnits;
}

void TPrinterOrganiser::ToggleMonochrome() {
    fp_ini_preferences.monochrome = !fp_ini_preferences.monochrome;
}

void TPrinterOrganiser::SetHeaderOrFooterAndWanted(const rtl::String& ATxt, bool isHeader,
                                                   bool IsWanted) {
    // Empty text is never wanted, whatever IsWanted says.
    const bool wanted = IsWanted && !ATxt.empty();
    if (isHeader) {
        fp_ini_preferences.Header = ATxt.substr(0, kHeaderFooterMax);
        fp_ini_preferences.HeaderWanted = wanted;
    } else {
        fp_ini_preferences.Footer = ATxt.substr(0, kHeaderFooterMax);
        fp_ini_preferences.FooterWanted = wanted;
    }
}

void TPrinterOrganiser::SetOrientation(gfx::TPrinterOrientation ori) {
    if (ori == fp_ini_preferences.orientation)
        return;
    fp_ini_preferences.orientation = ori;
    const bool portrait = ori == gfx::poPortrait;
    // All four rectangles are reoriented together so the dot and millimetre areas stay in step.
    for (gfx::TRect* r : {&fp_rec.print_area_MM, &fp_rec.print_to_area_MM, &fp_rec.print_to_area,
                          &fp_rec.print_area_in_print_dots})
        *r = Rectangle_utilities::OrientedRect(*r, portrait);
    SwapPaper(fp_rec.current_papersize);
    std::swap(fDotsPerInchX, fDotsPerInchY); // across the turned page is down the old one
    int32_t& w = fp_rec.PrinterPrint_to_Width;
    int32_t& h = fp_rec.PrinterPrint_to_height;
    // Swaps only when the inner size disagrees with the new orientation, so portrait keeps width
    // no greater than height.
    if (portrait ? w > h : w < h)
        std::swap(w, h);
}

void TPrinterOrganiser::SetPrinterSizesToMargins(const TPrintMarginInches& AMarginInches,
                                                 TScreenMeasurementUnits) {
    fp_ini_preferences.MarginInches = AMarginInches;
    const TPrintMarginInches& m = AMarginInches;
    // Dots per unit across and down the page, and millimetres per unit.
    double across = 1.0;
    double down = 1.0;
    double mm = 1.0;
    switch (fp_ini_preferences.units) {
    case basic_types::sm_inches:
        across = DotsPerInchAcross();
        down = DotsPerInchDown();
        mm = kMMPerInch;
        break;
    case basic_types::sm_centimetres:
        // Dots per centimetre: at 600 dpi, 2.54 cm margins come to 2.54 * 600 / 2.54 = 600 dots,
        // the same as one inch.
        across = DotsPerInchAcross() / kCmPerInch;
        down = DotsPerInchDown() / kCmPerInch;
        mm = 10.0;
        break;
    }
    const gfx::TRect& area = fp_rec.print_area_in_print_dots;
    // Left and top are measured from 0, and right and bottom inward from the area's edges.
    // One-inch margins at 600 dpi on 4661 x 6716 give (600, 600, 4061, 6116).
    fp_rec.print_to_area = gfx::Rect(RoundToInt(m.left * across), RoundToInt(m.top * down),
                                     area.Right - RoundToInt(m.right * across),
                                     area.Bottom - RoundToInt(m.bottom * down));
    const gfx::TRect& mmArea = fp_rec.print_area_MM;
    // One inch is 25.4 mm, rounded to 25, so 197 mm wide becomes 25 .. 172.
    fp_rec.print_to_area_MM = gfx::Rect(
        mmArea.Left + RoundToInt(m.left * mm), mmArea.Top + RoundToInt(m.top * mm),
        mmArea.Right - RoundToInt(m.right * mm), mmArea.Bottom - RoundToInt(m.bottom * mm));
    // The inner width and height always follow the dot rectangle just computed, e.g. 4061 - 600 =
    // 3461.
    fp_rec.PrinterPrint_to_Width = fp_rec.print_to_area.Width();
    fp_rec.PrinterPrint_to_height = fp_rec.print_to_area.Height();
}

// Unlike the organiser's method, this uses the record's single DotsPerInch for both axes, with a
// floor of 1.
float GetPrintPrintableWidthInches(const TQXPrinter_rec& R, bool IsWidth) {
    const gfx::TRect& a = R.print_area_in_print_dots;
    return static_cast<float>(IsWidth ? a.Width() : a.Height()) /
           static_cast<float>(std::max(1, R.DotsPerInch));
}

} // namespace Print_utilities
