/*
 * Implements the printer list, the device capabilities taken from the current printer's portrait
 * sizes and orientation, and print jobs whose pages are recordings. Current() guards every read of
 * the selected spec and raises EPrinter when the list is empty. GetDeviceCaps swaps the X and Y
 * values when the device mode says landscape, and each new page takes its size from it. BeginDoc
 * clears the pages and starts the first one; NewPage appends a page whose canvas takes over the
 * previous canvas's font, brush, pen and map mode; EndDoc or Abort ends the job. SavePageAsPng
 * replays a recorded page onto a bitmap.
 */
#include "gfx/printers.h"

#include <cmath>

#include "gfx/raster.h"

namespace gfx {

namespace {

// A page counts as landscape only when the orientation bit is set in dmFields; without the bit,
// dmOrientation is ignored and the page is portrait.
bool Landscape(const TPrinterSpec& s) {
    return (s.DeviceMode.dmFields & DM_ORIENTATION) &&
           s.DeviceMode.dmOrientation == DMORIENT_LANDSCAPE;
}

} // namespace

// The page size and resolution are read once, here, so an orientation change made later reaches
// only pages started after it.
TPrinterCanvas::TPrinterCanvas(TPrinter& printer, TMetafile& page)
    : TRecordingCanvas(page, printer.PageWidth(), printer.PageHeight(),
                       printer.GetDeviceCaps(LOGPIXELSY)),
      printer_(printer) {}

// Forwards the call to the printer, so the answer comes from whichever printer is current when it
// is asked, not when the page began.
int32_t TPrinterCanvas::GetDeviceCaps(int32_t index) const {
    return printer_.GetDeviceCaps(index);
}

// One default spec, so a new printer has a current printer without any configuration.
TPrinter::TPrinter() {
    SetPrinterSpecs({TPrinterSpec{}});
}

void TPrinter::SetPrinterSpecs(std::vector<TPrinterSpec> specs) {
    specs_ = std::move(specs);
    // Fills an unset Y resolution from the spec's own dots per inch: the default spec (600,
    // dmYResolution 0) ends with dmYResolution 600.
    for (TPrinterSpec& s : specs_)
        if (s.DeviceMode.dmYResolution == 0)
            s.DeviceMode.dmYResolution = static_cast<int16_t>(s.DotsPerInchY);
    // The first spec becomes current; with an empty list, PrinterIndex reports -1 and Current
    // raises.
    index_ = 0;
}

std::vector<rtl::String> TPrinter::Printers() const {
    std::vector<rtl::String> names;
    for (const TPrinterSpec& s : specs_)
        names.push_back(s.Name);
    return names;
}

void TPrinter::SetPrinterIndex(int32_t index) {
    // -1 is mapped to 0 before the range check, so on an empty list even -1 raises EPrinter.
    if (index == -1)
        index = 0;
    if (index < 0 || index >= static_cast<int32_t>(specs_.size()))
        throw EPrinter(u"Printer selected is not valid");
    index_ = index;
}

const TPrinterSpec& TPrinter::Current() const {
    if (specs_.empty())
        throw EPrinter(u"There is no default printer currently selected");
    // index_ is kept in range by SetPrinterIndex and reset by SetPrinterSpecs, so once the list is
    // known to be non-empty the subscript is valid.
    return specs_[static_cast<size_t>(index_)];
}

void TPrinter::GetPrinter(rtl::String& device, rtl::String& driver, rtl::String& port,
                          TDeviceMode*& mode) {
    // Called only for its empty-list check; the spec is then taken non-const, so mode points into
    // specs_ and edits through it change the current printer until the list is replaced.
    Current();
    TPrinterSpec& s = specs_[static_cast<size_t>(index_)];
    device = s.Name;
    driver = s.Driver;
    port = s.Port;
    mode = &s.DeviceMode;
}

TDeviceMode& TPrinter::DeviceMode() {
    Current();
    return specs_[static_cast<size_t>(index_)].DeviceMode;
}

int32_t TPrinter::GetDeviceCaps(int32_t index) const {
    const TPrinterSpec& s = Current();
    const bool land = Landscape(s);
    // Spec sizes are portrait, so landscape swaps width, height and offsets: default A4 landscape
    // gives PHYSICALWIDTH 7016 and HORZRES 7016 - 300 = 6716.
    const int32_t pw = land ? s.PhysicalHeight : s.PhysicalWidth;
    const int32_t ph = land ? s.PhysicalWidth : s.PhysicalHeight;
    const int32_t ox = land ? s.OffsetY : s.OffsetX;
    const int32_t oy = land ? s.OffsetX : s.OffsetY;
    switch (index) {
    case LOGPIXELSX:
        return land ? s.DotsPerInchY : s.DotsPerInchX;
    case LOGPIXELSY:
        return land ? s.DotsPerInchX : s.DotsPerInchY;
    case PHYSICALWIDTH:
        return pw;
    case PHYSICALHEIGHT:
        return ph;
    case PHYSICALOFFSETX:
        return ox;
    case PHYSICALOFFSETY:
        return oy;
    case HORZRES:
        // The border is subtracted on both sides: 4961 - 2 * 150 = 4661 for the default portrait
        // page.
        return pw - 2 * ox;
    case VERTRES:
        return ph - 2 * oy;
    case BITSPIXEL:
        // One bit only when the colour field is present and set to monochrome; otherwise 24.
        return (s.DeviceMode.dmFields & DM_COLOR) && s.DeviceMode.dmColor == DMCOLOR_MONOCHROME
                   ? 1
                   : 24;
    default:
        // Any other capability answers 0.
        return 0;
    }
}

TPrinterOrientation TPrinter::Orientation() {
    return Landscape(Current()) ? poLandscape : poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation o) {
    // Refused while printing, because each page takes its size from the orientation when it
    // starts.
    if (printing_)
        throw EPrinter(u"Cannot perform this operation while printing");
    TDeviceMode& m = DeviceMode();
    // The bit is set as well, since Landscape ignores dmOrientation without it.
    m.dmFields |= DM_ORIENTATION;
    m.dmOrientation = o == poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

int32_t TPrinter::PageWidth() {
    return GetDeviceCaps(HORZRES);
}

int32_t TPrinter::PageHeight() {
    return GetDeviceCaps(VERTRES);
}

void TPrinter::StartPage() {
    auto page = std::make_unique<TMetafile>();
    page->SetWidth(PageWidth());
    page->SetHeight(PageHeight());
    page->SetDescription(Title);
    auto canvas = std::make_unique<TPrinterCanvas>(*this, *page);
    // Only from the second page of a job on; BeginDoc resets canvas_, so a job's first page starts
    // with the canvas's defaults.
    if (canvas_) {
        // The canvas's state carries over from page to page, as on the platform.
        canvas->Font = canvas_->Font;
        // The copied font is set to the printer's current Y resolution, so its size in points maps
        // to this page's dots.
        canvas->Font.SetPixelsPerInch(GetDeviceCaps(LOGPIXELSY));
        canvas->Brush = canvas_->Brush;
        canvas->Pen = canvas_->Pen;
        canvas->SetMapMode(canvas_->GetMapMode());
    }
    // The canvas refers to the metafile, and the unique_ptr keeps that metafile at a fixed address
    // once it is moved into pages_.
    pages_.push_back(std::move(page));
    canvas_ = std::move(canvas);
}

void TPrinter::BeginDoc() {
    // Checked first, so with no printer BeginDoc raises without clearing the last document's
    // pages.
    Current();
    if (printing_)
        throw EPrinter(u"Printing in progress");
    // The pages are cleared only here, so Pages() still holds the last document after EndDoc.
    pages_.clear();
    canvas_.reset();
    aborted_ = false;
    printing_ = true;
    StartPage();
}

void TPrinter::NewPage() {
    if (!printing_)
        throw EPrinter(u"Printer is not currently printing");
    StartPage();
}

void TPrinter::EndDoc() {
    if (!printing_)
        throw EPrinter(u"Printer is not currently printing");
    // The pages and canvas are kept; Canvas() raises from now on because printing_ is false.
    printing_ = false;
}

void TPrinter::Abort() {
    if (!printing_)
        throw EPrinter(u"Printer is not currently printing");
    printing_ = false;
    aborted_ = true;
    // The recorded pages are discarded, so PageNumber becomes 0 and SavePageAsPng raises for every
    // page.
    pages_.clear();
}

TCanvas& TPrinter::Canvas() {
    Current();
    if (!printing_ || !canvas_)
        throw EPrinter(u"Printer is not currently printing");
    return *canvas_;
}

void TPrinter::SavePageAsPng(size_t page, const std::string& fileName, int32_t dotsPerInch) {
    if (page >= pages_.size())
        throw EPrinter(u"Page does not exist");
    const TMetafile& m = *pages_[page];
    // The scale uses the current printer's Y resolution, with each value at least 1: a 300 dpi
    // printer saved at 96 gives 0.32, so a page 2250 dots wide becomes 720 pixels.
    const int32_t dpi = std::max(1, GetDeviceCaps(LOGPIXELSY));
    const double scale = static_cast<double>(std::max(1, dotsPerInch)) / dpi;
    // Each side is at least one pixel, even for an empty page.
    TBitmap b(std::max(1, static_cast<int32_t>(std::lround(m.Width() * scale))),
              std::max(1, static_cast<int32_t>(std::lround(m.Height() * scale))));
    TBitmapCanvas canvas(b, dotsPerInch);
    PlayMetafile(m, canvas, scale);
    b.SaveToPngFile(fileName);
}

TPrinter& Printer() {
    // A function-local static, made on the first call and shared by every caller.
    static TPrinter printer;
    return printer;
}

} // namespace gfx
