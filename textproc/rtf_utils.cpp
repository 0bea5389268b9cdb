/*
 * Helpers that act on a rich-edit control, most of them by moving its selection and then setting
 * attributes on it, or by sending it messages through Perform. The main routine reads the
 * control's text and strips every CR from it for the letter tests. It then turns drawing off
 * through a TRedrawOff and walks each search entry with repeated FindText calls. Each occurrence
 * that passes the boundary and second-word tests is recorded as a TRicheditPositions row and
 * coloured through RichEdit_ColourASection. At the end drawing comes back on and the control
 * scrolls to the earliest hit. Every colouring call leaves the selection on the coloured stretch,
 * so the caller's selection is not kept.
 */
#include "textproc/rtf_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "foundation/my_kpSmall.h"
#include "intl/chartypes.h"

namespace rtf_utils {

namespace {

using my_types::myLeftBounded;
using my_types::myRightBounded;
using my_types::mySW_To_Avoid;
using my_types::TMySearchFlags;

// Fills all five fields of GetAPositionRec's result when the index is out of range.
constexpr int32_t kBadValue = -999999;

// Only the C1_ALPHA character-type bit counts, so digits, punctuation, spaces and line breaks all
// count as boundaries.
bool IsLetter(char16_t c) {
    return (intl::CharTypes1(c) & intl::C1_ALPHA) != 0;
}

// The one-sided boundary tests: whether the hit at x of a word of length n may stand.
bool PassesBoundaries(const std::u16string& text, int32_t x, int32_t n, TMySearchFlags f) {
    // The end of the text passes both tests: x + n == len skips the right check and x == 0 skips
    // the left one. For example, in "catcat." the hit x=0, n=3 fails the right bound, because
    // text[3] is 'c'.
    const int32_t len = static_cast<int32_t>(text.size());
    if (f.Contains(myRightBounded) && x + n < len && IsLetter(text[static_cast<size_t>(x + n)]))
        return false;
    if (f.Contains(myLeftBounded) && x > 0 && x - 1 < len &&
        IsLetter(text[static_cast<size_t>(x - 1)]))
        return false;
    return true;
}

// FindText receives stWholeWord only when both bounds are set. A one-sided bound gives empty
// options, which leaves the check to PassesBoundaries; the caller tests options.Empty() for
// exactly this.
ui::TSearchTypes OptionsFor(TMySearchFlags f) {
    if (f.Contains(myLeftBounded) && f.Contains(myRightBounded))
        return {ui::stWholeWord};
    return {};
}

// Removing every CR makes "\r\n" one character, matching the control's positions. For example, in
// "The dog\r\nsaw" the 's' lands at index 8.
rtl::String WithoutCR(const rtl::String& s) {
    rtl::String out = s;
    out.erase(std::remove(out.begin(), out.end(), u'\r'), out.end());
    return out;
}

// Drawing off for the lifetime of the object: on again on every way out.
class TRedrawOff {
public:
    explicit TRedrawOff(ui::TRichEdit& re) : re_(re) { re_.Perform(ui::WM_SETREDRAW, 0, 0); }
    ~TRedrawOff() {
        if (on_)
            re_.Perform(ui::WM_SETREDRAW, 1, 0);
    }
    void On() {
        if (on_) {
            re_.Perform(ui::WM_SETREDRAW, 1, 0);
            on_ = false;
        }
    }
    TRedrawOff(const TRedrawOff&) = delete;
    TRedrawOff& operator=(const TRedrawOff&) = delete;

private:
    ui::TRichEdit& re_;
    bool on_ = true;
};

} // namespace

// Columns follow the struct's order: char_pos, word1_len, KW_word_number, word2_where, word2_len.
// GetAPositionRec reads them back in the same order.
void TRicheditPositions::AddOne(const TRichEditPosition_rec& r) {
    T5LongintList::AddOne({r.char_pos, r.word1_len, r.KW_word_number, r.word2_where, r.word2_len});
}

TRichEditPosition_rec TRicheditPositions::GetAPositionRec(int32_t i) const {
    if (i < 0 || i >= Count())
        return {kBadValue, kBadValue, kBadValue, kBadValue, kBadValue};
    Useful_Classes_base::T5_longint_rec v = GetAValue(i);
    return {v.long0, v.long1, v.long2, v.long3, v.long4};
}

// Unlike GetAPositionRec, this does no index check of its own.
void TRicheditPositions::SetAPositionRec(int32_t i, const TRichEditPosition_rec& r) {
    SetAValue(i, {r.char_pos, r.word1_len, r.KW_word_number, r.word2_where, r.word2_len});
}

void RichEdit_InsertColouredLineAtTop(ui::TRichEdit& RE, const rtl::String& s, TColor colour,
                                      TFontStyles styles) {
    // The attributes are set before the insert, so the inserted line takes the colour and style.
    RE.SelAttributes().SetColor(colour);
    RE.SelAttributes().SetStyle(styles);
    RE.SetSelStart(0);
    RE.SetSelLength(0);
    RE.Lines().Insert(0, s);
}

void SetRicheditMargins(ui::TRichEdit& RE, int32_t left, int32_t right) {
    // Left goes in the low 16 bits and right in the high 16 bits, each masked to 16 bits. For
    // example, left 6 and right 9 give 0x00090006.
    const ui::LPARAM lp = static_cast<ui::LPARAM>((static_cast<uint32_t>(left) & 0xFFFF) |
                                                  ((static_cast<uint32_t>(right) & 0xFFFF) << 16));
    RE.Perform(ui::EM_SETMARGINS, 0xFFFF, lp);
}

void RichEdit_SetSelBackgroundColour(ui::TRichEdit& RE, TColor c) {
    ui::CHARFORMAT2 cf;
    // Zeroing the whole struct leaves only the CFM_BACKCOLOR mask in force, and cbSize tells the
    // control which struct version is passed.
    std::memset(&cf, 0, sizeof cf);
    cf.cbSize = sizeof cf;
    cf.dwMask = ui::CFM_BACKCOLOR;
    cf.crBackColor = static_cast<uint32_t>(c);
    RE.Perform(ui::EM_SETCHARFORMAT, ui::SCF_SELECTION, reinterpret_cast<ui::LPARAM>(&cf));
}

void RichEdit_ColourASection(ui::TRichEdit& RE, TColor textColour, TColor backColour,
                             TFontStyles styles, int32_t start, int32_t len) {
    // The selection is set first, since the style, the colour and the background call all act on
    // the selection.
    RE.SetSelStart(start);
    RE.SetSelLength(len);
    RE.SelAttributes().SetStyle(styles);
    RE.SelAttributes().SetColor(textColour);
    RichEdit_SetSelBackgroundColour(RE, backColour);
}

void CentreLineVerticallyInEdit(ui::TRichEdit& RE, int32_t line) {
    const int32_t first = static_cast<int32_t>(RE.Perform(ui::EM_GETFIRSTVISIBLELINE, 0, 0));
    // The absolute value is taken because font heights may be negative.
    const int32_t h = std::abs(RE.Font.Height());
    // std::nearbyint rounds half to even in the default rounding mode.
    const int32_t visible =
        h == 0 ? 1 : static_cast<int32_t>(std::nearbyint(double(RE.ClientHeight()) / h));
    const int32_t target =
        visible <= 1 ? line
                     : std::max(0, line - static_cast<int32_t>(std::nearbyint(visible / 2.0)) + 1);
    // EM_LINESCROLL scrolls relative to the current first visible line, so only the difference is
    // sent.
    if (target != first)
        RE.Perform(ui::EM_LINESCROLL, 0, target - first);
}

void RichEdit_ScrollToPOsition(ui::TRichEdit& RE, int32_t pos) {
    // A negative position, a missing parent or a parent that is not showing leaves the control
    // untouched.
    if (pos < 0 || !RE.Parent() || !RE.Parent()->Showing())
        return;
    RE.SetSelStart(pos);
    RE.Perform(ui::EM_SCROLLCARET, 0, 0);
}

int32_t RichEdit_ColourAllTheseWordsFirstHitPos(
    ui::TRichEdit& RE, const rtl::String& startText, TColor hitText, TColor hitBack,
    TColor avoidText, TColor avoidBack, TFontStyles hitStyles, TFontStyles avoidStyles,
    const Useful_Classes::TSimpleSearchlist* list, TRicheditPositions* positions,
    const TProgressChangedFunct& progress, bool& running) {
    // running is set before the early returns and stays True after them.
    running = true;
    if (!list || list->Count() == 0 || !positions)
        return -1;
    positions->Clear();
    // len counts the CRs and serves as FindText's bound, while text has no CRs and serves the
    // letter tests at control positions.
    const rtl::String controlText = RE.Text();
    const int32_t len = static_cast<int32_t>(controlText.size());
    const std::u16string text = WithoutCR(controlText);
    // From here on, every return switches drawing back on through this object's destructor.
    TRedrawOff redraw(RE);

    // When startText is found, the cursor starts one past its position. For example, "header" in
    // "cat HEADER cat" is at 4, so the search starts at 5. An empty or missing startText gives -1,
    // and the search then starts at 0.
    const int32_t startPos =
        startText.empty() ? -1 : RE.FindText(startText, 0, 0x7FFFFFFF, {ui::stWholeWord});
    // len is larger than any hit, so it is replaced by the first recorded position.
    int32_t smallest = len;
    const int32_t count = list->Count();
    for (int32_t i = 0; i < count; ++i) {
        if (!running)
            break;
        if (progress)
            progress(static_cast<int32_t>(int64_t(i) * 100 / count));
        my_kpSmall::MyYieldProcess();
        // The stop flag is read only here, between entries. A stop during an entry's hits lets
        // that entry run to its end.
        if (!running)
            continue;
        const Useful_Classes_base::TSearchContextRec r = list->GetASearchRec(i);
        const rtl::String word = WithoutCR(r.mainwd.wd);
        if (word.empty())
            continue; // nothing to seek: FindText of an empty word would never move on
        // Only context_words[0] is consulted as the second word.
        const rtl::String word2 = WithoutCR(r.context_words[0].wd);
        const TMySearchFlags flags = r.mainwd.flags;
        const TMySearchFlags flags2 = r.context_words[0].flags;
        const ui::TSearchTypes options = OptionsFor(flags);
        const ui::TSearchTypes options2 = OptionsFor(flags2);
        const int32_t wlen = static_cast<int32_t>(word.size());
        const int32_t w2len = static_cast<int32_t>(word2.size());
        const bool avoid = flags.Contains(mySW_To_Avoid);
        int32_t cursor = std::max(0, startPos + 1);
        while (cursor < len) {
            my_kpSmall::MyYieldProcess();
            const int32_t p = RE.FindText(word, cursor, len, options);
            if (p < 0)
                break; // this search entry is done
            // A rejected occurrence goes on from the next position, so a hit straight after
            // it is still found.
            if (options.Empty() && !flags.Empty() && !PassesBoundaries(text, p, wlen, flags)) {
                cursor = p + 1;
                continue;
            }
            int32_t q = -1;
            if (!word2.empty()) {
                // The second word is sought from context_seek_span characters before the hit,
                // clamped at 0, and must start at or before p. In "big cat, small cat" with span
                // 5, the cat at 15 is searched from 10 and finds the next "big" after 15, so that
                // occurrence is rejected.
                q = RE.FindText(word2, std::max(0, p - r.context_seek_span), len, options2);
                if (q > p)
                    q = -1;
                if (q >= 0 && options2.Empty() && !flags2.Empty() &&
                    !PassesBoundaries(text, q, w2len, flags2))
                    q = -1;
                if (q < 0) {
                    cursor = p + 1;
                    continue;
                }
            }
            // Without a second word the row holds -1 and 0 for it.
            positions->AddOne({p, wlen, i, q, w2len});
            smallest = std::min(smallest, p);
            // The second word takes the same colours and style as the main word.
            const TColor fore = avoid ? avoidText : hitText;
            const TColor back = avoid ? avoidBack : hitBack;
            const TFontStyles st = avoid ? avoidStyles : hitStyles;
            RichEdit_ColourASection(RE, fore, back, st, p, wlen);
            if (q >= 0)
                RichEdit_ColourASection(RE, fore, back, st, q, w2len);
            my_kpSmall::MyYieldProcess();
            // An accepted hit moves the cursor past its whole length, so overlapping occurrences
            // of the same word are not found.
            cursor = p + wlen;
        }
    }
    if (!running)
        return -1; // stopped: drawing goes on again as redraw ends, the rows found stay
    int32_t result = -1;
    // result stays -1 when no row exists; smallest then remains len.
    for (int32_t k = 0; k < positions->Count(); ++k) {
        if (positions->GetAValue(k, Useful_Classes_base::tml_0) == smallest) {
            result = smallest;
            break;
        }
    }
    running = false;
    // running is cleared and drawing is switched on before the scroll, so the scroll happens with
    // drawing on. The destructor then sends nothing more.
    redraw.On();
    my_kpSmall::MyYieldProcess();
    if (result >= 0)
        RichEdit_ScrollToPOsition(RE, result);
    my_kpSmall::MyYieldProcess();
    return result;
}

} // namespace rtf_utils
