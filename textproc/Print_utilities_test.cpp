#include "textproc/Print_utilities.h"

#include <gtest/gtest.h>

#include "foundation/logging_utilities_testing.h"

namespace Print_utilities {
namespace {

using gfx::Rect;

// The process-wide printer, configured per test and set back to its default afterwards; the
// log goes to a file of the test's own.
class PrinterOrganiserTest : public logging_utilities_testing::TempLogTest {
protected:
    void TearDown() override {
        TempLogTest::TearDown();
        gfx::Printer().SetPrinterSpecs({gfx::TPrinterSpec{}});
    }
    static bool Has(const rtl::String& log, const rtl::String& text) {
        return log.find(text) != rtl::String::npos;
    }
    TPrinterOrganiser org;
};

TEST_F(PrinterOrganiserTest, CreateZeroesTheRecordsAndOffersPageNumbers) {
    EXPECT_EQ(org.fp_rec, TQXPrinter_rec{});
    EXPECT_EQ(org.fp_ini_preferences, TQXPrintIniPreferences{});
    EXPECT_EQ(org.fp_choice.options, (gfx::TPrintDialogOptions{gfx::poPageNums, gfx::poSelection,
                                                               gfx::poDisablePrintToFile}));
    EXPECT_EQ(org.fp_choice.PRange, gfx::prPageNums);
    EXPECT_EQ(org.fp_choice.copies, 0);
}

// The default printer: A4 at 600 dots per inch, 4961 x 7016 dots with a 150-dot border, so
// 4661 x 6716 printable dots, 197 x 284 mm.
TEST_F(PrinterOrganiserTest, A4PrinterInPortraitWithOneInchMargins) {
    org.ToggleMonochrome(); // a printer that reports colour switches monochrome off
    org.GetCurrentPrinterInfo();
    const TQXPrinter_rec& r = org.fp_rec;
    EXPECT_EQ(r.nome, u"Default");
    EXPECT_EQ(r.driver, u"winspool");
    EXPECT_EQ(r.port, u"LPT1:");
    EXPECT_EQ(r.ScreenPixelsPerPolegada, 96);
    EXPECT_EQ(r.DotsPerInch, 600);
    EXPECT_FLOAT_EQ(r.PrintToScreenRatio, 6.25f);
    EXPECT_EQ(r.current_papersize, (TPapersize_rec{210, 297}));
    EXPECT_EQ(r.print_area_in_print_dots, Rect(0, 0, 4661, 6716));
    EXPECT_EQ(r.print_area_MM, Rect(0, 0, 197, 284));
    EXPECT_EQ(r.print_to_area, Rect(600, 600, 4061, 6116));
    EXPECT_EQ(r.print_to_area_MM, Rect(25, 25, 172, 259));
    EXPECT_EQ(r.PrinterPrint_to_Width, 3461);
    EXPECT_EQ(r.PrinterPrint_to_height, 5516);
    EXPECT_EQ(org.fp_ini_preferences.MarginInches, (TPrintMarginInches{1, 1, 1, 1}));
    EXPECT_FALSE(org.fp_ini_preferences.monochrome);
    EXPECT_EQ(org.fp_ini_preferences.orientation, gfx::poPortrait);
    EXPECT_FLOAT_EQ(org.GetPrinterPrintableWidthInches(true), 4661.0f / 600);
    EXPECT_FLOAT_EQ(org.GetPrinterPrintableWidthInches(false), 6716.0f / 600);
    EXPECT_TRUE(Has(Log(), u"PRINTER= Default"));

    // Turning the page: every area, the paper and the inner size follow.
    org.SetOrientation(gfx::poLandscape);
    EXPECT_EQ(org.fp_ini_preferences.orientation, gfx::poLandscape);
    EXPECT_EQ(r.current_papersize, (TPapersize_rec{297, 210}));
    EXPECT_EQ(r.print_area_in_print_dots, Rect(0, 0, 6716, 4661));
    EXPECT_EQ(r.print_area_MM, Rect(0, 0, 284, 197));
    EXPECT_EQ(r.print_to_area, Rect(600, 600, 6116, 4061));
    EXPECT_EQ(r.print_to_area_MM, Rect(25, 25, 259, 172));
    EXPECT_EQ(r.PrinterPrint_to_Width, 5516);
    EXPECT_EQ(r.PrinterPrint_to_height, 3461);

    // The orientation already stored changes nothing.
    const TQXPrinter_rec before = r;
    org.SetOrientation(gfx::poLandscape);
    EXPECT_EQ(r, before);
    org.SetOrientation(gfx::poPortrait);
    EXPECT_EQ(r.current_papersize, (TPapersize_rec{210, 297}));
    EXPECT_EQ(r.print_to_area, Rect(600, 600, 4061, 6116));
    EXPECT_EQ(r.PrinterPrint_to_Width, 3461);
}

TEST_F(PrinterOrganiserTest, MarginsInInchesAndCentimetres) {
    org.GetCurrentPrinterInfo();
    org.SetPrinterSizesToMargins({0.5f, 0.25f, 1.0f, 2.0f}, basic_types::sm_inches);
    EXPECT_EQ(org.fp_rec.print_to_area, Rect(300, 600, 4661 - 150, 6716 - 1200));
    // 12.7, 25.4, 6.35 and 50.8 mm, rounded.
    EXPECT_EQ(org.fp_rec.print_to_area_MM, Rect(13, 25, 197 - 6, 284 - 51));
    EXPECT_EQ(org.fp_rec.PrinterPrint_to_Width, 4661 - 150 - 300);

    // 2.54 cm is the inch: the same area as one-inch margins.
    org.SetUnits(basic_types::sm_centimetres);
    org.SetPrinterSizesToMargins({2.54f, 2.54f, 2.54f, 2.54f}, basic_types::sm_centimetres);
    EXPECT_EQ(org.fp_rec.print_to_area, Rect(600, 600, 4061, 6116));
    EXPECT_EQ(org.fp_rec.print_to_area_MM, Rect(25, 25, 172, 259));
    EXPECT_EQ(org.fp_ini_preferences.MarginInches,
              (TPrintMarginInches{2.54f, 2.54f, 2.54f, 2.54f}));
}

TEST_F(PrinterOrganiserTest, DeviceModeSetsPaperOrientationAndResolution) {
    struct Case {
        int16_t paper;
        TPapersize_rec size; // portrait
    } cases[] = {{gfx::DMPAPER_LETTER, {216, 279}}, {gfx::DMPAPER_LEGAL, {216, 355}},
                 {gfx::DMPAPER_A3, {297, 420}},     {gfx::DMPAPER_A5, {148, 210}},
                 {gfx::DMPAPER_B4, {250, 354}},     {gfx::DMPAPER_B5, {182, 257}}};
    for (const Case& c : cases) {
        gfx::TPrinterSpec spec;
        spec.DeviceMode.dmPaperSize = c.paper;
        gfx::Printer().SetPrinterSpecs({spec});
        TPrinterOrganiser o;
        o.GetCurrentPrinterInfo();
        EXPECT_EQ(o.fp_rec.current_papersize, c.size) << c.paper;
    }

    // An unknown code leaves the size as it was; a landscape mode turns the paper; the
    // vertical resolution replaces the horizontal one.
    gfx::TPrinterSpec spec;
    spec.DeviceMode.dmPaperSize = 70;
    spec.DeviceMode.dmOrientation = gfx::DMORIENT_LANDSCAPE;
    spec.DeviceMode.dmYResolution = 300;
    gfx::Printer().SetPrinterSpecs({spec});
    org.fp_rec.current_papersize = {100, 200};
    org.GetCurrentPrinterInfo();
    EXPECT_EQ(org.fp_rec.current_papersize, (TPapersize_rec{200, 100}));
    EXPECT_EQ(org.fp_ini_preferences.orientation, gfx::poLandscape);
    EXPECT_EQ(org.fp_rec.print_area_in_print_dots, Rect(0, 0, 6716, 4661));
    EXPECT_EQ(org.fp_rec.DotsPerInch, 300);
    EXPECT_FLOAT_EQ(org.fp_rec.PrintToScreenRatio, 3.125f);
    // The margins follow the device's own 600 logical dots per inch both ways.
    EXPECT_EQ(org.fp_rec.print_to_area.TopLeft(), gfx::Point(600, 600));

    // Without the colour field monochrome stays as the user set it.
    spec = gfx::TPrinterSpec{};
    spec.DeviceMode.dmFields &= ~gfx::DM_COLOR;
    gfx::Printer().SetPrinterSpecs({spec});
    TPrinterOrganiser o;
    o.ToggleMonochrome();
    o.GetCurrentPrinterInfo();
    EXPECT_TRUE(o.fp_ini_preferences.monochrome);
}

// A4 at 600 dots per inch across and 300 down (3508 dots high, a 75-dot border): every
// horizontal quantity in the horizontal resolution, every vertical one in the vertical, on the
// page as read and on the turned page; DotsPerInch stays the vertical resolution.
TEST_F(PrinterOrganiserTest, UnequalResolutionsGiveMarginsOfTheirOwnAxis) {
    gfx::TPrinterSpec spec;
    spec.DotsPerInchY = 300;
    spec.PhysicalHeight = 3508;
    spec.OffsetY = 75;
    gfx::Printer().SetPrinterSpecs({spec});
    org.GetCurrentPrinterInfo();
    const TQXPrinter_rec& r = org.fp_rec;
    EXPECT_EQ(org.HorizontalDotsPerInch(), 600);
    EXPECT_EQ(org.VerticalDotsPerInch(), 300);
    EXPECT_EQ(r.DotsPerInch, 300);
    EXPECT_FLOAT_EQ(r.PrintToScreenRatio, 3.125f);
    EXPECT_DOUBLE_EQ(org.HorizontalPrintToScreenRatio(), 6.25);
    EXPECT_DOUBLE_EQ(org.VerticalPrintToScreenRatio(), 3.125);
    EXPECT_EQ(r.print_area_in_print_dots, Rect(0, 0, 4661, 3358));
    EXPECT_EQ(r.print_area_MM, Rect(0, 0, 197, 284));       // 4661 / 600 and 3358 / 300 inches
    EXPECT_EQ(r.print_to_area, Rect(600, 300, 4061, 3058)); // one inch on each side
    EXPECT_EQ(r.print_to_area_MM, Rect(25, 25, 172, 259));
    EXPECT_EQ(r.PrinterPrint_to_Width, 3461);
    EXPECT_EQ(r.PrinterPrint_to_height, 2758);
    EXPECT_FLOAT_EQ(org.GetPrinterPrintableWidthInches(true), 4661.0f / 600);
    EXPECT_FLOAT_EQ(org.GetPrinterPrintableWidthInches(false), 3358.0f / 300);

    org.SetUnits(basic_types::sm_centimetres);
    org.SetPrinterSizesToMargins({2.54f, 1.27f, 5.08f, 2.54f}, basic_types::sm_centimetres);
    EXPECT_EQ(r.print_to_area, Rect(600, 600, 4661 - 300, 3358 - 300));

    // 300 across and 600 down (2480 dots wide, a 75-dot border), turned: the 600 dots per inch
    // run across the turned page.
    spec = gfx::TPrinterSpec{};
    spec.DotsPerInchX = 300;
    spec.PhysicalWidth = 2480;
    spec.OffsetX = 75;
    gfx::Printer().SetPrinterSpecs({spec});
    TPrinterOrganiser o;
    o.GetCurrentPrinterInfo();
    EXPECT_EQ(o.fp_rec.print_to_area, Rect(300, 600, 2330 - 300, 6716 - 600));
    o.SetOrientation(gfx::poLandscape);
    EXPECT_EQ(o.HorizontalDotsPerInch(), 600);
    EXPECT_EQ(o.VerticalDotsPerInch(), 300);
    EXPECT_DOUBLE_EQ(o.HorizontalPrintToScreenRatio(), 6.25);
    EXPECT_DOUBLE_EQ(o.VerticalPrintToScreenRatio(), 3.125);
    EXPECT_EQ(o.fp_rec.print_area_in_print_dots, Rect(0, 0, 6716, 2330));
    o.SetPrinterSizesToMargins({1, 1, 1, 1}, basic_types::sm_inches);
    EXPECT_EQ(o.fp_rec.print_to_area, Rect(600, 300, 6716 - 600, 2330 - 300));
    EXPECT_FLOAT_EQ(o.GetPrinterPrintableWidthInches(true), 6716.0f / 600);
    EXPECT_FLOAT_EQ(o.GetPrinterPrintableWidthInches(false), 2330.0f / 300);
    EXPECT_EQ(o.fp_rec.DotsPerInch, 600);
}

TEST_F(PrinterOrganiserTest, WithoutAUsablePrinterSizesStayZeroAndNothingIsRaised) {
    gfx::Printer().SetPrinterSpecs({});
    org.GetCurrentPrinterInfo();
    EXPECT_EQ(org.fp_rec.ScreenPixelsPerPolegada, 96);
    EXPECT_FLOAT_EQ(org.fp_rec.PrintToScreenRatio, 1.0f);
    EXPECT_DOUBLE_EQ(org.HorizontalPrintToScreenRatio(), 1.0); // the record's ratio stands in
    EXPECT_DOUBLE_EQ(org.VerticalPrintToScreenRatio(), 1.0);
    EXPECT_EQ(org.fp_rec.DotsPerInch, 0);
    EXPECT_EQ(org.fp_rec.print_to_area, gfx::TRect{});
    EXPECT_FLOAT_EQ(org.GetPrinterPrintableWidthInches(true), 0.0f);
    EXPECT_TRUE(Has(Log(), u"PRINTER NEEDED"));

    // A printer that reports no resolution: the failure is logged, not raised.
    gfx::TPrinterSpec bad;
    bad.DotsPerInchX = 0;
    gfx::Printer().SetPrinterSpecs({bad});
    TPrinterOrganiser o;
    EXPECT_NO_THROW(o.GetCurrentPrinterInfo());
    EXPECT_TRUE(Has(Log(), u"PRINTER EXCEPTION"));
    // The printable width divides by at least 1.
    EXPECT_FLOAT_EQ(o.GetPrinterPrintableWidthInches(true), 4661.0f);
}

TEST_F(PrinterOrganiserTest, AnUnnamedPrinterIsSkippedForTheNextNamedOne) {
    gfx::TPrinterSpec unnamed;
    unnamed.Name.clear();
    gfx::TPrinterSpec named;
    named.Name = u"Office " + rtl::String(100, u'x'); // kept to 79 units
    named.DotsPerInchX = named.DotsPerInchY = 300;
    gfx::Printer().SetPrinterSpecs({unnamed, named});
    org.GetCurrentPrinterInfo();
    EXPECT_EQ(org.fp_rec.nome, (u"Office " + rtl::String(72, u'x')));
    EXPECT_EQ(org.fp_rec.DotsPerInch, 300);

    // Only unnamed printers: nothing is read.
    gfx::Printer().SetPrinterSpecs({unnamed});
    TPrinterOrganiser o;
    o.GetCurrentPrinterInfo();
    EXPECT_EQ(o.fp_rec.DotsPerInch, 0);
    EXPECT_TRUE(Has(Log(), u"PRINTER= \r\n"));
}

TEST_F(PrinterOrganiserTest, ChoicesHeaderAndFooter) {
    org.SetSelection({2, 5, 3, 9});
    org.SetDefaultChoices(6, 2, 4);
    const TQXPrintChoice& c = org.fp_choice;
    EXPECT_EQ(c.options, (gfx::TPrintDialogOptions{gfx::poPageNums, gfx::poSelection}));
    EXPECT_EQ(c.PRange, gfx::prPageNums);
    EXPECT_EQ(c.copies, 1);
    EXPECT_EQ(c.total_pages, 4);
    EXPECT_EQ(c.current_page, 2);
    EXPECT_EQ(c.first_page, 0);
    EXPECT_EQ(c.last_page, 3);
    EXPECT_EQ(c.Selection, (ui::TGridRect{0, 5, 5, 9})); // rows untouched
    org.SetFirstLastPage(1, true);
    org.SetFirstLastPage(2, false);
    EXPECT_EQ(c.first_page, 1);
    EXPECT_EQ(c.last_page, 2);
    TQXPrintChoice other;
    other.copies = 7;
    org.SetChoice(other);
    EXPECT_EQ(org.fp_choice, other);

    struct Case {
        rtl::String text;
        bool isHeader, wanted;
        rtl::String stored;
        bool storedWanted;
    } cases[] = {
        {u"Page", true, true, u"Page", true},
        {u"", true, true, u"", false}, // nothing to print is never wanted
        {rtl::String(100, u'f'), false, true, rtl::String(80, u'f'), true},
        {u"Foot", false, false, u"Foot", false},
    };
    for (const Case& k : cases) {
        org.SetHeaderOrFooterAndWanted(k.text, k.isHeader, k.wanted);
        const TQXPrintIniPreferences& p = org.fp_ini_preferences;
        EXPECT_EQ(k.isHeader ? p.Header : p.Footer, k.stored);
        EXPECT_EQ(k.isHeader ? p.HeaderWanted : p.FooterWanted, k.storedWanted);
    }
}

} // namespace
} // namespace Print_utilities
