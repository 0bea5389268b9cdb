/*
 * Checks TPrinter on its default spec and on a configured second printer. The tests cover the
 * default capabilities and their swap in landscape, EPrinter for every call on an empty list, and
 * a two-page job: its page sizes, title, carried-over font, text runs and PNG output.
 */
#include "gfx/printers.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "os/temp_folder_testing.h"

namespace gfx {
namespace {

class PrinterTest : public ::testing::Test {
protected:
    // Puts the fixture's printer back to the single default spec when each test ends.
    ~PrinterTest() override { printer.SetPrinterSpecs({TPrinterSpec{}}); }
    TPrinter printer;
};

TEST_F(PrinterTest, TheDefaultPrinterAndItsCapabilities) {
    EXPECT_EQ(printer.Printers(), (std::vector<rtl::String>{u"Default"}));
    EXPECT_EQ(printer.PrinterIndex(), 0);
    rtl::String device, driver, port;
    TDeviceMode* mode = nullptr;
    printer.GetPrinter(device, driver, port, mode);
    EXPECT_EQ(device, u"Default");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(mode->dmColor, DMCOLOR_COLOR);
    // DM_YRESOLUTION is among the fields set by default.
    EXPECT_TRUE(mode->dmFields & DM_YRESOLUTION);
    EXPECT_EQ(printer.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(printer.GetDeviceCaps(PHYSICALWIDTH), 4961);
    EXPECT_EQ(printer.GetDeviceCaps(PHYSICALOFFSETY), 150);
    // 4961 dots less the two 150-dot borders.
    EXPECT_EQ(printer.PageWidth(), 4961 - 300);

    printer.SetOrientation(poLandscape);
    // mode points into the current spec, so the pointer taken before SetOrientation shows the
    // change.
    EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
    // In landscape the physical width is the portrait height, and the page height is the portrait
    // width less its borders.
    EXPECT_EQ(printer.GetDeviceCaps(PHYSICALWIDTH), 7016);
    EXPECT_EQ(printer.PageHeight(), 4961 - 300);
}

TEST_F(PrinterTest, NoPrinterRaisesEPrinter) {
    printer.SetPrinterSpecs({});
    EXPECT_TRUE(printer.Printers().empty());
    // An empty list reports -1 rather than the stored index.
    EXPECT_EQ(printer.PrinterIndex(), -1);
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    EXPECT_THROW(printer.Canvas(), EPrinter);
    EXPECT_THROW(printer.GetDeviceCaps(LOGPIXELSY), EPrinter);
    // Index 0 is outside an empty list.
    EXPECT_THROW(printer.SetPrinterIndex(0), EPrinter);
}

TEST_F(PrinterTest, PagesAreRecordingsAtThePrinterResolution) {
    TPrinterSpec second;
    second.Name = u"Office";
    second.DotsPerInchX = second.DotsPerInchY = 300;
    second.PhysicalWidth = 2550;
    second.PhysicalHeight = 3300;
    second.DeviceMode.dmPaperSize = DMPAPER_LETTER;
    printer.SetPrinterSpecs({TPrinterSpec{}, second});
    printer.SetPrinterIndex(1);
    // Having a printer is not enough: the canvas exists only between BeginDoc and EndDoc.
    EXPECT_THROW(printer.Canvas(), EPrinter);
    printer.Title = u"Report";
    printer.BeginDoc();
    printer.Canvas().Font.Name = u"Arial";
    printer.Canvas().Font.SetSize(12);
    // 12 * 300 / 72 = 50 dots, stored negated.
    EXPECT_EQ(printer.Canvas().Font.Height(), -50); // 12 points at 300 dots per inch
    EXPECT_EQ(printer.Canvas().GetDeviceCaps(PHYSICALWIDTH), 2550);
    EXPECT_EQ(printer.Canvas().GetDeviceCaps(LOGPIXELSX), 300);
    // The spec left dmYResolution at 0, and SetPrinterSpecs filled it from DotsPerInchY, 300.
    EXPECT_EQ(printer.DeviceMode().dmYResolution, 300);
    printer.Canvas().TextOut(100, 100, u"page one");
    printer.NewPage();
    printer.Canvas().TextOut(100, 100, u"page two");
    printer.EndDoc();
    ASSERT_EQ(printer.Pages().size(), 2u);
    // The page records the printable width: 2550 - 2 * 150 = 2250.
    EXPECT_EQ(printer.Pages()[0]->Width(), 2550 - 300);
    EXPECT_EQ(printer.Pages()[0]->Description(), u"Report");
    EXPECT_EQ(printer.Pages()[1]->TextRuns()[0]->Run.Text, u"page two");
    // The size set on page one reaches page two through StartPage's font copy.
    EXPECT_EQ(printer.Pages()[1]->TextRuns()[0]->Font.Size(), 12);
    // After EndDoc a new page is refused.
    EXPECT_THROW(printer.NewPage(), EPrinter);

    const qx_testing::TempFolder folder("gfx_printers_");
    const auto path = folder.Dir() / "page.png";
    printer.SavePageAsPng(0, path.string());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.string().c_str()));
    // 2250 * 96 / 300 = 720 pixels.
    EXPECT_EQ(image.width, 720u); // 2250 dots at 300 per inch, drawn at 96
    png_image_free(&image);
    std::filesystem::remove(path);
    // The job has only pages 0 and 1.
    EXPECT_THROW(printer.SavePageAsPng(2, path.string()), EPrinter);
}

} // namespace
} // namespace gfx
