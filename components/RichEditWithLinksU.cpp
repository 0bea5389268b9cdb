/*
 * Implements a rich edit that hands double-clicked links to its host, and that formats, links,
 * bullets and prints its text through rich-edit messages. Each formatting method builds a zeroed
 * CHARFORMAT2 whose mask names only the attributes to change, then sends it with EM_SETCHARFORMAT.
 * The scope is either the selection alone or, with nothing selected, the word at the caret. Link
 * clicks arrive as CN_NOTIFY: DefaultHandler routes them to CNNotify, which copies the clamped
 * range's text and calls OnHyperlinkClicked. The text methods work by moving the selection, so
 * their results depend on the order of those calls. Print renders pages with EM_FORMATRANGE and
 * clears the control's format cache on every path.
 */
#include "components/RichEditWithLinksU.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/basic_types.h"
#include "gfx/canvas.h"
#include "gfx/printers.h"
#include "textproc/Print_utilities.h"
#include "ui/component_registry.h"

namespace RichEditWithLinksU {

namespace {

// SCF_SELECTION alone formats only selected characters; adding SCF_WORD makes an empty selection
// take the word at the caret (caret at 13 in "alpha beta gamma" changes 11..16).
constexpr ui::WPARAM kSelection = ui::SCF_SELECTION;
constexpr ui::WPARAM kWordOrSelection = ui::SCF_WORD | ui::SCF_SELECTION;

// A zero-filled character-format request of the second version.
ui::CHARFORMAT2 NewFormat(uint32_t mask) {
    // The zero fill matters: fields outside the mask are ignored, and an effect bit in the mask
    // with dwEffects 0 means that effect is switched off.
    ui::CHARFORMAT2 cf;
    std::memset(&cf, 0, sizeof cf);
    cf.cbSize = sizeof cf;
    cf.dwMask = mask;
    return cf;
}

void Send(ui::TRichEdit& re, ui::WPARAM scope, const ui::CHARFORMAT2& cf) {
    re.Perform(ui::EM_SETCHARFORMAT, scope, reinterpret_cast<ui::LPARAM>(&cf));
}

void SetLink(ui::TRichEdit& re, ui::WPARAM scope, bool on) {
    // The mask always carries CFM_LINK and CFM_UNDERLINE, so the off branch, with dwEffects left
    // 0, clears both and sets the colour back to the control's font colour.
    ui::CHARFORMAT2 cf = NewFormat(ui::CFM_COLOR | ui::CFM_LINK | ui::CFM_UNDERLINE);
    if (on) {
        cf.dwEffects = ui::CFE_LINK | ui::CFE_UNDERLINE;
        cf.crTextColor = static_cast<uint32_t>(kLinkColour);
    } else {
        cf.crTextColor = static_cast<uint32_t>(gfx::ColorToRGB(re.Font.Color));
    }
    Send(re, scope, cf);
}

// The style request behind bold, italic, underline and strike-out, word or selection.
void SetStyle(ui::TRichEdit& re, gfx::TFontStyle style, bool on) {
    // kMasks is indexed by the style's enum value, so its order must match the TFontStyle
    // enumerators; style must be one of these four.
    static constexpr uint32_t kMasks[] = {ui::CFM_BOLD, ui::CFM_ITALIC, ui::CFM_UNDERLINE,
                                          ui::CFM_STRIKEOUT};
    const uint32_t mask = kMasks[style];
    ui::CHARFORMAT2 cf = NewFormat(mask);
    // Using the mask as the effects switches exactly that one bit on; 0 switches it off again, as
    // bold on then off shows.
    cf.dwEffects = on ? mask : 0;
    Send(re, kWordOrSelection, cf);
}

// Drawing off while it lives; on again and refreshed after.
class TRedrawOff {
public:
    // Redraw is off while FindAndSelectMailtos moves the selection many times; the destructor
    // turns it on and refreshes once, even when nothing was found. Copying is deleted so only one
    // object re-enables drawing.
    explicit TRedrawOff(ui::TWinControl& c) : c_(c) { c_.Perform(ui::WM_SETREDRAW, 0, 0); }
    ~TRedrawOff() {
        c_.Perform(ui::WM_SETREDRAW, 1, 0);
        c_.Refresh();
    }
    TRedrawOff(const TRedrawOff&) = delete;
    TRedrawOff& operator=(const TRedrawOff&) = delete;

private:
    ui::TWinControl& c_;
};

// Any code unit above space counts as part of an address; spaces, tabs, CR, LF and control
// characters end it.
bool AboveBlank(char16_t c) {
    return c > u' ';
}

int32_t DotsToTwips(int32_t dots, int32_t dotsPerInch) {
    // A twip is 1/1440 inch. For example, 4061 dots at 600 dpi gives 9746 and 3058 dots at 300 dpi
    // gives 14678, with the integer division truncating. The 64-bit product avoids overflow, and
    // std::max stops a zero resolution from dividing by zero.
    return static_cast<int32_t>(static_cast<int64_t>(dots) * 1440 / std::max(1, dotsPerInch));
}

} // namespace

TRichEditWithLinks::TRichEditWithLinks(ui::TComponent* AOwner) : ui::TRichEdit(AOwner) {}

TRichEditWithLinks::~TRichEditWithLinks() {
    Destroying();
}

void TRichEditWithLinks::CreateWnd() {
    ui::TRichEdit::CreateWnd();
    // Runs after the base CreateWnd because the window only exists then; OR-ing keeps any
    // notification bits already set (a mask of 1 becomes ENM_LINK | 1).
    const auto mask = static_cast<uint32_t>(Perform(ui::EM_GETEVENTMASK, 0, 0));
    Perform(ui::EM_SETEVENTMASK, 0, static_cast<ui::LPARAM>(mask | ui::ENM_LINK));
    Perform(ui::EM_AUTOURLDETECT, 1, 0);
}

void TRichEditWithLinks::DefaultHandler(ui::TMessage& message) {
    if (message.Msg == ui::CN_NOTIFY) {
        CNNotify(message);
        return;
    }
    ui::TRichEdit::DefaultHandler(message);
}

// EN_LINK's ENLINK begins with the NMHDR, which is why the header is read first from the same
// LParam.
void TRichEditWithLinks::CNNotify(ui::TMessage& message) {
    const auto* header = reinterpret_cast<const ui::NMHDR*>(message.LParam);
    // A null header or any other notification goes to the base handler unchanged.
    if (!header || header->code != ui::EN_LINK) {
        ui::TRichEdit::DefaultHandler(message);
        return;
    }
    const auto& link = *reinterpret_cast<const ui::ENLINK*>(message.LParam);
    // Only a left double click with a handler set hands anything over; button down and up
    // notifications and a missing handler still fall through to the result 0.
    if (link.msg == ui::WM_LBUTTONDBLCLK && OnHyperlinkClicked) {
        // The buffer is sized from the range as it lies inside the text, so a reversed range
        // or one past the end reads only what is there.
        const int32_t len = TextLength();
        // For "0123456789": 7..999 becomes 7..10 ("789"), reversed 8..3 becomes 8..8 (empty), and
        // -4..2 becomes 0..2 ("01"). The two extra slots leave room for the terminator.
        const int32_t from = std::clamp(link.chrg.cpMin, 0, len);
        const int32_t to = std::clamp(link.chrg.cpMax, from, len);
        std::vector<char16_t> buffer(static_cast<size_t>(to - from) + 2, 0);
        ui::TEXTRANGE range{{from, to}, buffer.data()};
        const auto n = Perform(ui::EM_GETTEXTRANGE, 0, reinterpret_cast<ui::LPARAM>(&range));
        // n is the count of characters copied; a negative reply is taken as no text.
        const rtl::String text(buffer.data(), static_cast<size_t>(std::max<ui::LRESULT>(n, 0)));
        TLinkClicked handler = OnHyperlinkClicked; // the handler may replace itself
        // The handler gets the range exactly as notified, not the clamped one; only the text is
        // limited to the control's content.
        handler(this, link.chrg.cpMin, link.chrg.cpMax, text);
    }
    // Every EN_LINK notification is answered 0, whether or not a handler ran.
    message.Result = 0;
}

void TRichEditWithLinks::SetSelectionHyperlink(bool Hyperlink) {
    SetLink(*this, kSelection, Hyperlink);
}

void TRichEditWithLinks::SetWordOrSelHyper(bool IsHyperlink) {
    SetLink(*this, kWordOrSelection, IsHyperlink);
}

void TRichEditWithLinks::SetWordOrSelBold(bool IsBold) {
    SetStyle(*this, gfx::fsBold, IsBold);
}

void TRichEditWithLinks::SetWordOrSelItalics(bool IsItalics) {
    SetStyle(*this, gfx::fsItalic, IsItalics);
}

void TRichEditWithLinks::SetWordOrSelUnderlined(bool IsUnderline) {
    SetStyle(*this, gfx::fsUnderline, IsUnderline);
}

void TRichEditWithLinks::SetWordOrSelTextColour(TColor AColour) {
    ui::CHARFORMAT2 cf = NewFormat(ui::CFM_COLOR);
    cf.crTextColor = static_cast<uint32_t>(gfx::ColorToRGB(AColour));
    Send(*this, kWordOrSelection, cf);
}

void TRichEditWithLinks::SetWordOrSelBackgroundColour(TColor AColour) {
    ui::CHARFORMAT2 cf = NewFormat(ui::CFM_BACKCOLOR);
    cf.crBackColor = static_cast<uint32_t>(gfx::ColorToRGB(AColour));
    Send(*this, kWordOrSelection, cf);
}

void TRichEditWithLinks::SetWordOrSelFontname(const rtl::String& AName) {
    ui::CHARFORMAT2 cf = NewFormat(ui::CFM_FACE);
    // With at most 31 units copied into the zeroed 32-unit face field, the last slot stays a
    // terminator; a 40-character name arrives as its first 31.
    const size_t n = std::min(AName.size(), kMaxFaceName);
    std::copy_n(AName.begin(), n, cf.szFaceName);
    Send(*this, kWordOrSelection, cf);
}

void TRichEditWithLinks::SetBackgroundColour(TColor AColour) {
    // Sets the control's own Color property, not a character format, then repaints.
    Color = AColour;
    Invalidate();
}

void TRichEditWithLinks::FindAndSelectMailtos() {
    TRedrawOff redrawOff(*this);
    // Positions count a break as one character: the text with its CRs removed has one LF for
    // each break, so its positions are the control's.
    rtl::String t = Text();
    t.erase(std::remove(t.begin(), t.end(), u'\r'), t.end());
    const auto len = static_cast<int32_t>(t.size());
    int32_t start = 0;
    while (start < len) {
        // Each search starts after the last stretch taken, so an "@" already inside a link is
        // never found again.
        const size_t at = t.find(u'@', static_cast<size_t>(start));
        if (at == rtl::String::npos)
            break;
        auto first = static_cast<int32_t>(at);
        while (first > 0 && AboveBlank(t[first - 1]) && t[first - 1] != u'<')
            --first;
        auto last = static_cast<int32_t>(at); // the last character taken
        while (last + 1 < len && AboveBlank(t[last + 1]) && t[last + 1] != u'>')
            ++last;
        SetSelStart(first);
        // A lone "@" between blanks still becomes a one-character link: in "a @ b" first and last
        // are both 2, giving 2..3.
        SetSelLength(last - first + 1);
        SetSelectionHyperlink(true);
        start = last + 1;
    }
}

void TRichEditWithLinks::AddAndSetHyperlink(const rtl::String& s) {
    const int32_t at = TextLength();
    // With the caret at the end, SelText puts s after the existing text; after "Intro\r\n" it
    // starts at 6 because the control counts the break as one character.
    SetSelStart(at);
    SetSelLength(1);
    SetSelText(s);
    // Replacing the selection leaves the caret after s: the link format goes to s itself.
    SetSelStart(at);
    SetSelLength(TextLength() - at);
    SetSelectionHyperlink(true);
    // Moves the caret off s before the empty line is added, leaving the text ending "Click
    // here\r\n\r\n".
    SetSelStart(TextLength());
    Lines().Add(u"");
}

void TRichEditWithLinks::AddBulleted(const rtl::String& s) {
    SetSelStart(TextLength());
    Lines().Add(s);
    // Selects the first character of the newly added last line, so the bullet goes to that
    // paragraph only; the lines before and after keep no numbering.
    SetSelStart(LineStart(Lines().Count() - 1));
    SetSelLength(1);
    Paragraph().SetNumbering(ui::nsBullet);
}

void TRichEditWithLinks::ScrollToTop() {
    // A hidden control keeps its caret where it was.
    if (!Visible())
        return;
    if (CanFocus())
        SetFocus();
    SetSelStart(0);
    Perform(ui::EM_SCROLLCARET, 0, 0);
}

void TRichEditWithLinks::Print(const rtl::String& Caption) {
    auto organiser = std::make_unique<Print_utilities::TPrinterOrganiser>();
    organiser->GetCurrentPrinterInfo();
    organiser->SetUnits(basic_types::sm_inches);
    // The print area is in printer dots, one inch in from each edge on each axis's own resolution.
    organiser->SetPrinterSizesToMargins({1.0f, 1.0f, 1.0f, 1.0f}, basic_types::sm_inches);
    const gfx::TRect page = organiser->fp_rec.print_to_area;
    gfx::TPrinter& printer = gfx::Printer();
    int32_t mapMode = 0; // the printer canvas's mode before, once set
    // The formatting state, the mapping mode and a job left open are dealt with on every path.
    auto finish = [&](bool failed) {
        // Nothing is ended or restored unless BeginDoc actually started a job; without a printer,
        // BeginDoc throws and only the cache is cleared.
        if (printer.Printing()) {
            if (mapMode != 0)
                printer.Canvas().SetMapMode(mapMode);
            if (failed)
                printer.Abort();
            else
                printer.EndDoc();
        }
        // EM_FORMATRANGE with a zero lParam frees the control's cached formatting, both after
        // success and after failure.
        Perform(ui::EM_FORMATRANGE, 0, 0);
    };
    try {
        printer.Title = Caption;
        printer.BeginDoc();
        const int32_t dpiX = printer.GetDeviceCaps(gfx::LOGPIXELSX);
        const int32_t dpiY = printer.GetDeviceCaps(gfx::LOGPIXELSY);
        ui::FORMATRANGE range;
        range.rc = gfx::TRect{DotsToTwips(page.Left, dpiX), DotsToTwips(page.Top, dpiY),
                              DotsToTwips(page.Right, dpiX), DotsToTwips(page.Bottom, dpiY)};
        range.rcPage = range.rc;
        // cpMax -1 means to the end of the text; cpMin is advanced page by page in the loop.
        range.chrg = {0, -1};

        gfx::TCanvas& canvas = printer.Canvas();
        // MM_TEXT makes page and header coordinates device dots; the old mode is kept so finish
        // can restore it.
        mapMode = canvas.SetMapMode(gfx::MM_TEXT);
        canvas.Font.Name = u"Arial";
        canvas.Font.SetSize(10);
        // Drawn once, before the page loop, two text heights above the top margin, so only the
        // first page carries it.
        canvas.TextOut(page.Left, page.Top - 2 * canvas.TextHeight(fPrintHeader), fPrintHeader);

        // Clears any formatting cache left by earlier measuring, so each job starts from a fresh
        // state.
        Perform(ui::EM_FORMATRANGE, 0, 0);
        const int32_t len = TextLength();
        int32_t first = 0;
        while (true) {
            range.hdc = range.hdcTarget = &printer.Canvas();
            range.chrg.cpMin = first;
            // wParam 1 renders; the reply is the index of the first character that did not fit.
            const auto next = Perform(ui::EM_FORMATRANGE, 1, reinterpret_cast<ui::LPARAM>(&range));
            // A page that takes not one line would never get further: the job ends there.
            if (next == -1 || next <= first)
                break;
            first = static_cast<int32_t>(next);
            // Stopping when the text is used up avoids a blank last page; 12 lines at 5 per page
            // give 3 pages.
            if (first >= len)
                break;
            printer.NewPage();
        }
    } catch (...) {
        // Aborts the open job, restores the map mode, clears the cache, and rethrows so the caller
        // sees the printer error.
        finish(true);
        throw;
    }
    finish(false);
}

void Register() {
    // Puts the class on the palette's "Samples" page under its class name.
    ui::RegisterComponents(u"Samples",
                           {ui::ComponentClassOf<TRichEditWithLinks>(u"TRichEditWithLinks")});
}

} // namespace RichEditWithLinksU
