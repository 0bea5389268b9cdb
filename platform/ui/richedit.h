// The rich-edit control of the headless platform: a text of UTF-16 paragraphs with character
// attributes kept as runs, a selection, the paragraphs' bullet numbering, searching, typing,
// links (set by format or found as web addresses) and their notifications, the scrolling
// messages, laying the text down a printed page and saving as rich text.
//
// Behaviour callers rely on:
// - A line is a paragraph (nothing wraps on screen). Inside the control a paragraph break is
//   one character position; Text and SelText give CR LF for it, and Text, SelText and the
//   Lines take CR LF, a lone CR or a lone LF as one break.
// - Lines counts like a string list: a final break adds no empty line. Lines.Add and
//   Lines.Insert put the string and a break in (Add first ends an unfinished last line).
// - SelStart := p collapses the selection at p; SelLength extends it to the right (both are
//   clamped to the text). Replacing the selection (SelText) leaves the caret after the new text.
// - Inserted text takes, in this order: the attributes set through SelAttributes on an empty
//   selection since the last insertion (kept across selection changes), the attributes of the
//   character before it, DefAttributes. Setting the text anew gives all of it DefAttributes.
// - FindText searches a copy of the text lower-cased one unit for one (kept until the text
//   changes), so positions stay; with stMatchCase it searches the text itself. The range is
//   start to start + length clamped to the text (a negative length: to the end); a hit must
//   lie inside it. With stWholeWord no letter or digit may stand just outside the hit. An
//   empty search text finds nothing. A search text may hold line breaks.
// - EM_SETCHARFORMAT takes a CHARFORMAT2 (cbSize 116) with the masks CFM_COLOR, CFM_BOLD,
//   CFM_ITALIC, CFM_UNDERLINE, CFM_STRIKEOUT, CFM_BACKCOLOR, CFM_FACE, CFM_SIZE and CFM_LINK;
//   scope SCF_SELECTION (1), or SCF_WORD | SCF_SELECTION (3), which takes the word at the caret
//   when nothing is selected. It answers 1, or 0 for a bad size or scope.
// - EM_SETMARGINS: wParam bit EC_LEFTMARGIN takes the low word of lParam as the left margin,
//   bit EC_RIGHTMARGIN the high word as the right one; EC_USEFONTINFO ($FFFF) has both bits,
//   so it sets both margins from lParam.
// - EM_LINEFROMCHAR (wParam -1: the selection start), EM_GETFIRSTVISIBLELINE, EM_LINESCROLL
//   (lParam lines, kept inside the text), EM_SCROLLCARET (the caret's line into view). The
//   visible lines are the client height over the font's height, at least one.
// - Lines.SaveToFile writes rich text (or plain text in PlainText mode) to a temporary file
//   beside the target and renames it over the target when complete. The rich text: header
//   "{\rtf1\ansi\deff0\uc1", a font table (DefAttributes' face as \f0, then each face in order
//   of first use), a colour table (an empty auto entry, then each colour in order of first
//   use), then per paragraph "\pard" (a bulleted one adds its \pntext and \pn groups) and per
//   run "\plain\fN\fsS" (half points) with "\cfN", "\highlightN", "\b", "\i", "\ul", "\strike"
//   as set, a blank and the run's text ("\\", "\{", "\}" escaped, TAB as "\tab ", other
//   characters outside 32-126 as "\uN?"), each break "\par" CR LF, and "}". Lines.LoadFromFile
//   reads such a file back (any file starting "{\rtf"); other files load as plain text (as a string
//   list loads them). Groups nested more than 256 deep are read with the state of the 256th (what
//   they set outlasts them); unknown control words are skipped.
// - Typing (KeyPress, unless ReadOnly): a character from blank up, TAB or CR replaces the
//   selection; backspace deletes the selection, or the character before the caret.
// - Links: a character is a link when its run has the link effect (CFM_LINK) or it lies in a
//   web address found by automatic URL detection. Inserted text never takes the link effect
//   from the character before it, so typing after a link does not lengthen it.
// - EM_AUTOURLDETECT (wParam non-zero: on) re-reads the addresses whenever the text changes.
//   An address starts with "http://", "https://", "ftp://", "mailto:", "file:" or "www."
//   (letters in any case) where no letter or digit stands just before; it runs on over the
//   characters above a blank other than '<', '>' and '"', without its trailing '.', ',', ';',
//   ':', '!', '?', '\'', '"', ')', ']' and '}'; a prefix with nothing after it is no address.
// - EM_SETEVENTMASK answers the old mask; with ENM_LINK in the mask, a mouse message on a
//   link (the drivers ClickChar and DoubleClickChar) is first sent to the control itself as
//   CN_NOTIFY carrying an ENLINK: the mouse message, its button flags, lParam 0 and the
//   link's range (the run of link characters round the position). An answer of 0 lets the
//   control go on: a button down puts the caret there, a double click selects the word.
// - EM_GETTEXTRANGE copies the characters of cpMin .. cpMax (cpMax -1: the end; both kept
//   inside the text; a reversed range copies nothing) with a break as one CR, and a NUL after
//   them; it answers the number copied. The buffer must hold that number plus one.
// - EM_FORMATRANGE (lParam a FORMATRANGE; rectangles in twips, turned into the canvas's dots
//   by its LOGPIXELSX and LOGPIXELSY) lays the characters chrg.cpMin .. cpMax (-1: the end)
//   down rc from its top, line by line: each paragraph wraps at rc's width after its last
//   blank that fits (a word wider than rc breaks between characters), each line as high as
//   its highest font, the pieces on one baseline. It stops before the first line that would
//   reach below rc and answers the first character not laid down (cpMin itself when not one
//   line fits). wParam non-zero draws the lines on hdc (its font and brush are kept);
//   wParam 0 only measures. lParam 0 frees the control's formatting state (answers 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/colors.h"
#include "gfx/fonts.h"
#include "rtl/set.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"
#include "ui/controls.h"
#include "ui/grids.h" // TScrollStyle

namespace ui {

constexpr uint32_t EM_LINESCROLL = 0x00B6;
constexpr uint32_t EM_SCROLLCARET = 0x00B7;
constexpr uint32_t EM_LINEFROMCHAR = 0x00C9;
constexpr uint32_t EM_GETFIRSTVISIBLELINE = 0x00CE;
constexpr uint32_t EM_SETMARGINS = 0x00D3;
constexpr uint32_t EM_FORMATRANGE = WM_USER + 57;
constexpr uint32_t EM_GETEVENTMASK = WM_USER + 59;
constexpr uint32_t EM_SETCHARFORMAT = WM_USER + 68;
constexpr uint32_t EM_SETEVENTMASK = WM_USER + 69;
constexpr uint32_t EM_GETTEXTRANGE = WM_USER + 75;
constexpr uint32_t EM_AUTOURLDETECT = WM_USER + 91;

// Notifications: a control's notification reaches the control itself as CN_NOTIFY (its
// parent's WM_NOTIFY, reflected); LParam points at the NMHDR that begins the record.
constexpr uint32_t WM_NOTIFY = 0x004E;
constexpr uint32_t CN_BASE = 0xBC00;
constexpr uint32_t CN_NOTIFY = CN_BASE + WM_NOTIFY;
constexpr uint32_t EN_LINK = 0x070B;
constexpr uint32_t ENM_LINK = 0x04000000;
constexpr WPARAM MK_LBUTTON = 0x0001;

constexpr WPARAM EC_LEFTMARGIN = 0x0001;
constexpr WPARAM EC_RIGHTMARGIN = 0x0002;
constexpr WPARAM EC_USEFONTINFO = 0xFFFF;

constexpr WPARAM SCF_SELECTION = 0x0001;
constexpr WPARAM SCF_WORD = 0x0002;

constexpr uint32_t CFM_BOLD = 0x00000001;
constexpr uint32_t CFM_ITALIC = 0x00000002;
constexpr uint32_t CFM_UNDERLINE = 0x00000004;
constexpr uint32_t CFM_STRIKEOUT = 0x00000008;
constexpr uint32_t CFM_LINK = 0x00000020;
constexpr uint32_t CFM_BACKCOLOR = 0x04000000;
constexpr uint32_t CFM_FACE = 0x20000000;
constexpr uint32_t CFM_COLOR = 0x40000000;
constexpr uint32_t CFM_SIZE = 0x80000000;

constexpr uint32_t CFE_BOLD = 0x00000001;
constexpr uint32_t CFE_ITALIC = 0x00000002;
constexpr uint32_t CFE_UNDERLINE = 0x00000004;
constexpr uint32_t CFE_STRIKEOUT = 0x00000008;
constexpr uint32_t CFE_LINK = 0x00000020;
constexpr uint32_t CFE_AUTOBACKCOLOR = 0x04000000;
constexpr uint32_t CFE_AUTOCOLOR = 0x40000000;

// The character-format record of the control's second version, 116 bytes; yHeight in twips.
struct CHARFORMAT2 {
    uint32_t cbSize;
    uint32_t dwMask;
    uint32_t dwEffects;
    int32_t yHeight;
    int32_t yOffset;
    uint32_t crTextColor;
    uint8_t bCharSet;
    uint8_t bPitchAndFamily;
    char16_t szFaceName[32];
    uint16_t wWeight;
    int16_t sSpacing;
    uint32_t crBackColor;
    uint32_t lcid;
    uint32_t dwCookie;
    int16_t sStyle;
    uint16_t wKerning;
    uint8_t bUnderlineType;
    uint8_t bAnimation;
    uint8_t bRevAuthor;
    uint8_t bUnderlineColor;
};
static_assert(sizeof(CHARFORMAT2) == 116);
static_assert(offsetof(CHARFORMAT2, crBackColor) == 96);

struct CHARRANGE {
    int32_t cpMin = 0;
    int32_t cpMax = 0;
};

struct TEXTRANGE {
    CHARRANGE chrg;
    char16_t* lpstrText = nullptr;
};

struct NMHDR {
    HWND hwndFrom = 0;
    uintptr_t idFrom = 0;
    uint32_t code = 0;
};

struct ENLINK {
    NMHDR nmhdr;
    uint32_t msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CHARRANGE chrg;
};

// hdc: the canvas drawn on (and measured with); rc: where the text goes, rcPage: the page,
// both in twips.
struct FORMATRANGE {
    gfx::TCanvas* hdc = nullptr;
    gfx::TCanvas* hdcTarget = nullptr;
    TRect rc;
    TRect rcPage;
    CHARRANGE chrg;
};

enum TSearchType : uint8_t { stWholeWord, stMatchCase };
using TSearchTypes = rtl::Set<TSearchType>;

enum TNumberingStyle : uint8_t { nsNone, nsBullet };

// The attributes of one character.
struct TRichCharAttributes {
    rtl::String Name = u"Tahoma";
    int32_t Size = 8; // points
    gfx::TFontStyles Style;
    TColor Color = gfx::clWindowText;
    TColor BackColor = gfx::clNone; // none: the control's colour shows
    bool Link = false;
    friend bool operator==(const TRichCharAttributes&, const TRichCharAttributes&) = default;
};

class TRichEdit;

// SelAttributes and DefAttributes: the attributes of the selection (reading: those of its
// first character, or what text inserted at the caret would take) or the control's defaults.
class TTextAttributes {
public:
    TColor Color() const { return Get().Color; }
    void SetColor(TColor c);
    gfx::TFontStyles Style() const { return Get().Style; }
    void SetStyle(gfx::TFontStyles s);
    int32_t Size() const { return Get().Size; }
    void SetSize(int32_t points);
    rtl::String Name() const { return Get().Name; }
    void SetName(const rtl::String& name);
    TColor BackColor() const { return Get().BackColor; }
    void SetBackColor(TColor c);

private:
    friend class TRichEdit;
    TTextAttributes(TRichEdit& owner, bool selection) : owner_(owner), selection_(selection) {}
    TRichCharAttributes Get() const;
    template <class FA, class FR> void Change(const FA& fa, const FR& fr);
    TRichEdit& owner_;
    bool selection_;
};

// Paragraph: the numbering of the paragraphs of the selection's characters (of the caret's
// paragraph when nothing is selected).
class TParaAttributes {
public:
    TNumberingStyle Numbering() const;
    void SetNumbering(TNumberingStyle n);

private:
    friend class TRichEdit;
    explicit TParaAttributes(TRichEdit& owner) : owner_(owner) {}
    TRichEdit& owner_;
};

// The control's paragraphs as a string list.
class TRichEditStrings : public rtl::TStrings {
public:
    int32_t Count() const override;
    rtl::String Get(int32_t index) const override;
    void Put(int32_t index, const rtl::String& s) override;
    void Insert(int32_t index, const rtl::String& s) override;
    void Delete(int32_t index) override;
    void Clear() override;
    using rtl::TStrings::LoadFromFile;
    using rtl::TStrings::LoadFromStream;
    using rtl::TStrings::SaveToFile;
    using rtl::TStrings::SaveToStream;
    void LoadFromStream(rtl::TStream& stream, const rtl::TEncoding* encoding) override;
    void SaveToFile(const rtl::String& fileName) const override;
    void SaveToStream(rtl::TStream& stream) const override;

protected:
    rtl::String GetTextStr() const override;
    void SetTextStr(const rtl::String& value) override;

private:
    friend class TRichEdit;
    explicit TRichEditStrings(TRichEdit& owner) : owner_(owner) {}
    TRichEdit& owner_;
};

class TRichEdit : public TWinControl {
public:
    explicit TRichEdit(TComponent* AOwner);
    ~TRichEdit() override;

    // The text with CR LF breaks; setting it takes CR LF, CR or LF as breaks.
    rtl::String Text() const;
    void SetText(const rtl::String& s) override;
    // Characters, a break counting one.
    int32_t TextLength() const { return static_cast<int32_t>(text_.size()); }

    TRichEditStrings& Lines() { return lines_; }
    const TRichEditStrings& Lines() const { return lines_; }

    int32_t SelStart() const { return selStart_; }
    void SetSelStart(int32_t p);
    int32_t SelLength() const { return selLength_; }
    void SetSelLength(int32_t n);
    void SelectAll();
    rtl::String SelText() const;
    void SetSelText(const rtl::String& s);
    TTextAttributes& SelAttributes() { return selAttributes_; }
    TTextAttributes& DefAttributes() { return defAttributes_; }
    TParaAttributes& Paragraph() { return paragraph_; }

    // The position of the first hit, -1 when none (see the header comment).
    int32_t FindText(const rtl::String& searchStr, int32_t startPos, int32_t length,
                     TSearchTypes options);

    // The attributes of the character at p (DefAttributes outside the text).
    TRichCharAttributes AttributesAt(int32_t p) const;
    // The number of attribute runs (adjacent runs always differ).
    int32_t RunCount() const { return static_cast<int32_t>(runs_.size()); }
    // The line (paragraph) holding position p; the start of line i (the text's length past
    // the last one).
    int32_t LineFromChar(int32_t p) const;
    int32_t LineStart(int32_t line) const;
    TNumberingStyle LineNumbering(int32_t line) const;
    int32_t FirstVisibleLine() const { return firstVisible_; }
    int32_t VisibleLineCount() const;
    int32_t LeftMargin() const { return leftMargin_; }
    int32_t RightMargin() const { return rightMargin_; }

    // The link round position p: true with its range (cpMax one past its last character).
    bool LinkRange(int32_t p, int32_t& cpMin, int32_t& cpMax) const;
    uint32_t EventMask() const { return eventMask_; }
    bool AutoUrlDetect() const { return autoUrl_; }
    // Whether EM_FORMATRANGE has run since its state was last freed (lParam 0).
    bool FormatRangeCached() const { return formatCached_; }

    // Mouse drivers on a character position (see the header comment); they send no
    // OnMouseDown or OnClick.
    void ClickChar(int32_t p);
    void DoubleClickChar(int32_t p);
    void KeyPress(char16_t& Key) override;

    bool PlainText = false;
    bool ReadOnly = false;
    int32_t BorderWidth = 0;
    TScrollStyle ScrollBars = ssNone;
    bool WordWrap = true;
    bool ParentFont = true;

    void DefaultHandler(TMessage& message) override;

private:
    friend class TTextAttributes;
    friend class TParaAttributes;
    friend class TRichEditStrings;

    struct TRun {
        uint16_t face = 0;
        int32_t size = 8;
        gfx::TFontStyles style;
        TColor color = gfx::clWindowText;
        TColor back = gfx::clNone;
        bool link = false;
        friend bool operator==(const TRun&, const TRun&) = default;
    };

    uint16_t FaceIndex(const rtl::String& name);
    TRun ToRun(const TRichCharAttributes& a);
    TRichCharAttributes FromRun(const TRun& r) const;
    TRun DefRun();
    // The run of the character at p (0 <= p < TextLength()).
    const TRun& RunAt(int32_t p) const;
    // What text inserted at p takes (the pending attributes first).
    TRun InsertionRun(int32_t p);
    // Text changes; every one drops the lower-cased copy and the line table.
    void InsertText(int32_t p, const std::u16string& s, const TRun& run);
    void DeleteText(int32_t p, int32_t n);
    void ReplaceAll(const std::u16string& s);
    void Changed();
    // Attribute runs.
    void SplitAt(int32_t p);
    void MergeAround(int32_t from, int32_t to);
    template <class F> void ApplyToRange(int32_t from, int32_t to, const F& f);
    void ShiftRuns(int32_t from, int32_t delta);
    const std::vector<int32_t>& Starts() const;
    void SetCharFormat(TMessage& message);
    void ScrollTo(int32_t first);
    bool LinkAt(int32_t p) const;
    const std::vector<CHARRANGE>& Urls() const;
    void MouseOnChar(uint32_t msg, WPARAM keys, int32_t p);
    LRESULT GetTextRange(const TEXTRANGE& range) const;
    LRESULT FormatRange(bool render, const FORMATRANGE& range);

    // Rich-text file reading and writing (richedit_rtf.cpp).
    std::string RichTextBytes() const;
    void LoadRichText(const std::string& bytes);

    std::u16string text_; // u'\r' is a break
    std::map<int32_t, TRun> runs_;
    std::vector<rtl::String> faces_;
    std::unordered_map<rtl::String, uint16_t> faceIndex_; // each face's index in faces_
    std::vector<uint8_t> numbering_ = std::vector<uint8_t>(1, nsNone); // per paragraph
    mutable std::vector<int32_t> starts_;
    mutable bool startsValid_ = false;
    std::u16string lower_;
    bool lowerValid_ = false;
    bool hasPending_ = false;
    TRun pending_;
    TRichCharAttributes def_;
    int32_t selStart_ = 0;
    int32_t selLength_ = 0;
    int32_t firstVisible_ = 0;
    int32_t leftMargin_ = 0;
    int32_t rightMargin_ = 0;
    uint32_t eventMask_ = 0;
    bool autoUrl_ = false;
    mutable std::vector<CHARRANGE> urls_; // the detected addresses, in order
    mutable bool urlsValid_ = false;
    bool formatCached_ = false;
    TRichEditStrings lines_;
    TTextAttributes selAttributes_;
    TTextAttributes defAttributes_;
    TParaAttributes paragraph_;
};

} // namespace ui
