// The rich edit with live links: the control finds web addresses itself, e-mail addresses can
// be made links, a double click on a link hands its text to the host (the control opens
// nothing), and the host can format the word or selection, add link and bulleted lines and
// print the whole text under a header line.
//
// The links need the control's window: CreateWnd, run when the handle is first made, asks for
// link notifications and switches automatic URL detection on.
#pragma once

#include <cstdint>
#include <functional>

#include "gfx/colors.h"
#include "rtl/strings.h"
#include "ui/richedit.h"

namespace RichEditWithLinksU {

using gfx::TColor;

// A link was double-clicked: its character range and its text (outside input: a host checks
// what it is before opening anything).
using TLinkClicked = std::function<void(rtl::TObject* Sender, int32_t cpMin, int32_t cpMax,
                                        const rtl::String& lpstrText)>;

// The link colour of SetSelectionHyperlink and SetWordOrSelHyper.
constexpr TColor kLinkColour = 0xFF0000;
// The longest face name a format request carries.
constexpr size_t kMaxFaceName = 31;

class TRichEditWithLinks : public ui::TRichEdit {
public:
    explicit TRichEditWithLinks(ui::TComponent* AOwner);
    ~TRichEditWithLinks() override;

    // Link on: link effect, underline and kLinkColour; off: neither, in the font's colour.
    // The selection only.
    void SetSelectionHyperlink(bool Hyperlink);
    // The formatting operations below take the selection, or with nothing selected the word
    // at the caret.
    void SetWordOrSelHyper(bool IsHyperlink);
    void SetWordOrSelBold(bool IsBold);
    void SetWordOrSelItalics(bool IsItalics);
    void SetWordOrSelUnderlined(bool IsUnderline);
    void SetWordOrSelTextColour(TColor AColour);
    void SetWordOrSelBackgroundColour(TColor AColour);
    // The first kMaxFaceName characters of AName.
    void SetWordOrSelFontname(const rtl::String& AName);
    // The control's background colour.
    void SetBackgroundColour(TColor AColour);

    // Makes every stretch round an "@" a link: from the "@" out to either side over the
    // characters above a blank, stopping at "<" on the left and ">" on the right.
    void FindAndSelectMailtos();
    // Adds s at the end of the text as a link, then an empty line.
    void AddAndSetHyperlink(const rtl::String& s);
    // Adds s as a line of its own with a bullet.
    void AddBulleted(const rtl::String& s);
    // When the control is visible: focuses it and puts the caret at the start, in view.
    void ScrollToTop();
    // Prints the text on the current printer with 1-inch margins, the job titled Caption and
    // PrintHeader above the text of the first page. A printer error passes to the caller.
    void Print(const rtl::String& Caption);

    // Published properties.
    const rtl::String& PrintHeader() const { return fPrintHeader; }
    void SetPrintHeader(const rtl::String& s) { fPrintHeader = s; }
    TLinkClicked OnHyperlinkClicked;

    void DefaultHandler(ui::TMessage& message) override;

protected:
    void CreateWnd() override;
    // CN_NOTIFY: a left-button double click on a link goes to OnHyperlinkClicked; every link
    // notification is answered 0 (the control goes on as usual).
    void CNNotify(ui::TMessage& message);

private:
    rtl::String fPrintHeader;
};

// Registers TRichEditWithLinks on the palette page "Samples".
void Register();

} // namespace RichEditWithLinksU
