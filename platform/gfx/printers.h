// Printers: a configurable list of printers (by default one, "Default": A4 portrait at 600
// dots per inch, colour, a quarter-inch unprintable border), the device mode and device
// capabilities the callers read, and print jobs whose pages are recordings (TMetafile) that
// can be written as PNG files. Every call that needs a printer raises EPrinter when the list is
// empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/metafile.h"
#include "rtl/exceptions.h"
#include "rtl/set.h"

namespace gfx {

class EPrinter : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// Device-mode fields present (dmFields).
constexpr uint32_t DM_ORIENTATION = 0x1;
constexpr uint32_t DM_PAPERSIZE = 0x2;
constexpr uint32_t DM_COLOR = 0x800;
constexpr uint32_t DM_YRESOLUTION = 0x2000;
constexpr int16_t DMORIENT_PORTRAIT = 1;
constexpr int16_t DMORIENT_LANDSCAPE = 2;
constexpr int16_t DMCOLOR_MONOCHROME = 1;
constexpr int16_t DMCOLOR_COLOR = 2;
constexpr int16_t DMPAPER_LETTER = 1;
constexpr int16_t DMPAPER_LEGAL = 5;
constexpr int16_t DMPAPER_A3 = 8;
constexpr int16_t DMPAPER_A4 = 9;
constexpr int16_t DMPAPER_A5 = 11;
constexpr int16_t DMPAPER_B4 = 12;
constexpr int16_t DMPAPER_B5 = 13;

// The device-mode fields the callers read; a field counts only when its bit is in dmFields.
struct TDeviceMode {
    uint32_t dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COLOR | DM_YRESOLUTION;
    int16_t dmOrientation = DMORIENT_PORTRAIT;
    int16_t dmPaperSize = DMPAPER_A4;
    int16_t dmColor = DMCOLOR_COLOR;
    // 0 in a configured printer becomes its DotsPerInchY when the list is set.
    int16_t dmYResolution = 0;
};

// One configured printer. Sizes are in dots of the portrait page.
struct TPrinterSpec {
    rtl::String Name = u"Default";
    rtl::String Driver = u"winspool";
    rtl::String Port = u"LPT1:";
    int32_t DotsPerInchX = 600;
    int32_t DotsPerInchY = 600;
    int32_t PhysicalWidth = 4961;  // A4: 210 mm
    int32_t PhysicalHeight = 7016; // 297 mm
    int32_t OffsetX = 150;         // unprintable border, a quarter inch
    int32_t OffsetY = 150;
    TDeviceMode DeviceMode;
};

enum TPrinterOrientation : uint8_t { poPortrait, poLandscape };

// The print dialog's options (a set stored in one byte) and its print range.
enum TPrintDialogOption : uint8_t {
    poPrintToFile,
    poPageNums,
    poSelection,
    poWarning,
    poHelp,
    poDisablePrintToFile
};
using TPrintDialogOptions = rtl::Set<TPrintDialogOption>;
enum TPrintRange : uint8_t { prAllPages, prSelection, prPageNums };

class TPrinter;

// A printed page's canvas: it records, and answers device capabilities for the printer.
class TPrinterCanvas final : public TRecordingCanvas {
public:
    TPrinterCanvas(TPrinter& printer, TMetafile& page);
    int32_t GetDeviceCaps(int32_t index) const override;

private:
    TPrinter& printer_;
};

class TPrinter {
public:
    TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // Replaces the list (an empty list means no printer); the first becomes current.
    void SetPrinterSpecs(std::vector<TPrinterSpec> specs);
    const std::vector<TPrinterSpec>& PrinterSpecs() const { return specs_; }
    // Names of the printers, in order.
    std::vector<rtl::String> Printers() const;
    int32_t PrinterIndex() const { return specs_.empty() ? -1 : index_; }
    // -1 chooses the default (first) printer; an index outside the list raises EPrinter.
    void SetPrinterIndex(int32_t index);

    // The current printer's name, driver and port and its device mode (owned by the printer,
    // changes to it take effect on the next page geometry read).
    void GetPrinter(rtl::String& device, rtl::String& driver, rtl::String& port,
                    TDeviceMode*& mode);
    TDeviceMode& DeviceMode();
    int32_t GetDeviceCaps(int32_t index) const;

    TPrinterOrientation Orientation();
    void SetOrientation(TPrinterOrientation o);
    // Printable page size in dots (physical size less the borders on both sides).
    int32_t PageWidth();
    int32_t PageHeight();

    rtl::String Title;
    void BeginDoc();
    void NewPage();
    void EndDoc();
    void Abort();
    bool Printing() const { return printing_; }
    bool Aborted() const { return aborted_; }
    int32_t PageNumber() const { return static_cast<int32_t>(pages_.size()); }
    // The canvas of the page being printed: EPrinter outside BeginDoc ... EndDoc.
    TCanvas& Canvas();

    // Pages of the current or last document.
    const std::vector<std::unique_ptr<TMetafile>>& Pages() const { return pages_; }
    // Writes page (0-based) as a PNG at dotsPerInch (96 by default, scaled from the printer's
    // resolution); EPrinter for a page that does not exist.
    void SavePageAsPng(size_t page, const std::string& fileName, int32_t dotsPerInch = 96);

private:
    const TPrinterSpec& Current() const;
    void StartPage();
    std::vector<TPrinterSpec> specs_;
    int32_t index_ = 0;
    bool printing_ = false;
    bool aborted_ = false;
    std::vector<std::unique_ptr<TMetafile>> pages_;
    std::unique_ptr<TPrinterCanvas> canvas_;
};

// The process-wide printer.
TPrinter& Printer();

} // namespace gfx
