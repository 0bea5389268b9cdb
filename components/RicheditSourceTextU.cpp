/*
 * A read-only rich-edit viewer for one source text file. LoadedASourceText fills the source list,
 * can split off a leading key-word section, and records where the shown text starts in the file's
 * rich-edit positions; ShowTheText then copies the list into the control, with markup removed or
 * lines trimmed if asked. HighlightKWs first restores the plain colours, then colours every hit of
 * the search list, records the hits in fKW_Positions and picks the most frequent word, and
 * GotoNextKW steps through that word's hits. GreyOutAnyMarkup colours short markup stretches grey
 * and sets greyed_out, so each later HighlightKWs greys them again. Stop clears the busy flags and
 * raises the shared stop level that ends the greying loop.
 */
#include "components/RicheditSourceTextU.h"

#include <algorithm>
#include <cmath>

#include "foundation/Useful_Classes_base.h"
#include "foundation/my_kpSmall.h"
#include "gfx/canvas_helpers.h"
#include "rtl/streams.h"
#include "textproc/TMS_utils.h"
#include "textproc/my_string_functions_stringlists.h"
#include "textproc/my_string_functions_tags.h"
#include "ui/component_registry.h"

namespace RicheditSourceTextU {

namespace {

// Ends the key-word section when LoadedASourceText is asked to split one off; only the first
// occurrence in the file counts.
constexpr char16_t kKWSectionSeparator = u'\uE00A';
// The colour GreyOutAnyMarkup gives each markup stretch, from its opening to its closing
// character.
constexpr TColor kGreyedMarkup = 0xC0C0C0;

// Space and every control character count as blank when LoadedASourceText looks for the first
// character that survives trimming.
bool IsTrimmed(char16_t c) {
    return c <= u' ';
}

// Drawing off while it lives.
class TRedrawOff {
public:
    // Drawing stops when the object is made and comes back when it is destroyed, so it is switched
    // on again even if the scope is left by an exception.
    explicit TRedrawOff(ui::TWinControl& c) : c_(c) { c_.Perform(ui::WM_SETREDRAW, 0, 0); }
    ~TRedrawOff() { c_.Perform(ui::WM_SETREDRAW, 1, 0); }
    // Copying is deleted so that redraw is switched back on only once for each time it was
    // switched off.
    TRedrawOff(const TRedrawOff&) = delete;
    TRedrawOff& operator=(const TRedrawOff&) = delete;

private:
    ui::TWinControl& c_;
};

// Adapts a progress routine to the list trimmer's progress type; an empty routine becomes nullptr
// so the trimmer gets none, and any result the routine returns is dropped.
my_string_functions::TListProgress AsListProgress(const TProgressChangedFunct& f) {
    if (!f)
        return nullptr;
    return [f](int32_t percent) { f(percent); };
}

} // namespace

TSourceTextRichEdit::TSourceTextRichEdit(ui::TComponent* AOwner)
    : ui::TRichEdit(AOwner), fBaseFontSize(gfx::TFont().Size()),
      fsource_txt(std::make_unique<my_FileStringlists::TQXSourceTextFileStringList>(0)),
      fKWS(std::make_unique<Useful_Classes::TSimpleSearchlist>(
          Useful_Classes::DefaultSimpleSearchSettings())),
      fKW_Positions(std::make_unique<rtf_utils::TRicheditPositions>()) {
    // The viewer only shows text; it is not an editor.
    ReadOnly = true;
    BorderWidth = 4;
    ScrollBars = ui::ssVertical;
}

TSourceTextRichEdit::~TSourceTextRichEdit() {
    Destroying();
}

bool TSourceTextRichEdit::LoadedASourceText(const rtl::String& filename, uint32_t anLCID,
                                            bool loadingKWsfromText) {
    // Every per-text state is reset before loading, so a failed load leaves no colours, hits,
    // key-word section or offset from the text shown before.
    greyed_out = false;
    fsource_txt->Clear();
    // The control is emptied at once, so on a false return it shows nothing.
    SetText(u"");
    fsource_txt->SetLanguage(anLCID);
    fShownTextOffset = 0;
    initial_KW_section_of_text.clear();
    // Hits recorded in the text shown before would point into this one.
    fKW_Positions->Clear();
    KWToHighlight = -1;
    SelectedHighlight = -1;
    fsource_txt->LoadFromFile(filename);
    if (loadingKWsfromText) {
        // Find the separator line by line, so the first character shown keeps its file position.
        for (int32_t line = 0; line < fsource_txt->Count(); ++line) {
            const rtl::String& s = fsource_txt->StringRef(line);
            size_t col = s.find(kKWSectionSeparator);
            // Lines without the separator are skipped; the first line that has one is handled and
            // the loop ends.
            if (col == rtl::String::npos)
                continue;
            // The first separator in the whole text is the one on this line, since no earlier line
            // had one; the section keeps the separator (at + 1) and is trimmed.
            const rtl::String all = fsource_txt->Text();
            const size_t at = all.find(kKWSectionSeparator);
            initial_KW_section_of_text = rtl::Trim(std::u16string_view(all).substr(0, at + 1));
            // The first character left once the rest is trimmed.
            int32_t l = line;
            size_t c = col + 1;
            while (l < fsource_txt->Count()) {
                const rtl::String& t = fsource_txt->StringRef(l);
                while (c < t.size() && IsTrimmed(t[c]))
                    ++c;
                if (c < t.size())
                    break;
                ++l;
                c = 0;
            }
            // When nothing visible follows the separator, the offset stays 0.
            if (l < fsource_txt->Count())
                fShownTextOffset = fsource_txt->RichedCharacterPosition(
                    fsource_txt->FilePositionOfLineChar(l, static_cast<int32_t>(c)));
            // The list keeps only the trimmed text after the separator, which may leave it with no
            // lines, so the call returns false.
            fsource_txt->SetText(rtl::Trim(std::u16string_view(all).substr(at + 1)));
            break;
        }
    }
    const bool hasLines = fsource_txt->Count() > 0;
    // Only a load that gives lines stores the file name and shows the text.
    if (hasLines) {
        fFilename = filename;
        ShowTheText(fTrimmingLines);
    }
    return hasLines;
}

void TSourceTextRichEdit::ShowTheText(bool trim) {
    // The update bracket keeps the control from repainting while its text is rebuilt.
    Lines().BeginUpdate();
    rtl::String text = fsource_txt->Text();
    // With markup off, the markup characters are removed and the whole text is trimmed at both
    // ends, e.g. "  <p>one</p>  \r\n\r\n two  \r\n" becomes "one  \r\n\r\n two".
    if (without_markup)
        text = rtl::Trim(
            my_string_functions::WithoutMarkup(text, fmarkup_on, fmarkup_off, fmarkup_span));
    if (trim) {
        // Trimming a copy and showing it gives the lines TrimAStringlist would leave in the
        // control, without rebuilding the control's text once per line.
        rtl::TStringList lines;
        lines.SetText(text);
        my_string_functions::TrimAStringlist(lines, AsListProgress(RichProgressProc),
                                             fKeepTrimming);
        text = lines.Text();
    }
    // Replacing the text drops every colour the control had, so hits must be highlighted again
    // afterwards.
    SetText(text);
    Lines().EndUpdate();
}

// Works on the control's current text, not the source list, so it trims whatever ShowTheText last
// showed; fKeepTrimming is handed to the trimmer, and Stop clears it.
void TSourceTextRichEdit::TrimTheText(bool allow_single_blanks) {
    rtl::TStringList lines;
    lines.SetText(Text());
    my_string_functions::TrimAStringlist(lines, allow_single_blanks,
                                         AsListProgress(RichProgressProc), fKeepTrimming);
    SetText(lines.Text());
}

void TSourceTextRichEdit::SetWithOrWithoutMarkup(bool v) {
    // The text is shown again from the source list, so earlier colouring and any TrimTheText
    // result are lost.
    without_markup = v;
    ShowTheText(fTrimmingLines);
}

void TSourceTextRichEdit::SetMarkupEtc(int32_t aSpan, char16_t aMON, char16_t aMOFF) {
    // This overload always switches markup removal off and shows the original text again.
    SetMarkupEtc(aSpan, aMON, aMOFF, false);
}

void TSourceTextRichEdit::SetMarkupEtc(int32_t aSpan, char16_t aMON, char16_t aMOFF,
                                       bool clear_markup) {
    fmarkup_span = aSpan;
    fmarkup_on = aMON;
    fmarkup_off = aMOFF;
    SetWithOrWithoutMarkup(clear_markup);
}

void TSourceTextRichEdit::SetKWs(const Useful_Classes::TSimpleSearchlist* keywds,
                                 const TProgressChangedFunct& aProgress) {
    // The identity check keeps the own list from being cleared before it is copied into itself; a
    // null keywds leaves the list as it was.
    if (keywds && keywds != fKWS.get()) {
        fKWS->Clear();
        fKWS->AddAll(*keywds);
    }
    // The progress routine is replaced every time, even by an empty one.
    RichProgressProc = aProgress;
}

void TSourceTextRichEdit::DecideWhetherToHighlightNow(const Useful_Classes::TSimpleSearchlist* aKws,
                                                      const TProgressChangedFunct& aProg) {
    SetKWs(aKws, aProg);
    // Texts with at least min_sourceText_auto_highlight_lines lines get their list but no
    // colouring, so their hits stay as LoadedASourceText cleared them.
    if (Lines().Count() < min_sourceText_auto_highlight_lines)
        HighlightKWs(fKWS.get(), aProg);
    // Progress 0 is reported whether or not colouring took place.
    if (aProg)
        aProg(0);
}

int32_t TSourceTextRichEdit::HighlightKWs(const Useful_Classes::TSimpleSearchlist* keywds,
                                          const TProgressChangedFunct& aProgress) {
    // busy_highlighting is handed to the colouring routine together with the list; Stop clears it.
    HighestFreqKW = 0;
    busy_highlighting = true;
    if (keywds && keywds != fKWS.get()) {
        fKWS->Clear();
        fKWS->AddAll(*keywds);
    }
    // Hits are coloured afresh, so the word to navigate is only chosen again below once hits
    // exist; with no hit it stays -1 and HighestFreqKW stays 0.
    KWToHighlight = -1;
    // Removes the colours of the previous highlighting, including any grey markup, before new hits
    // are coloured.
    RestoreDefaultColours();
    const int32_t first = rtf_utils::RichEdit_ColourAllTheseWordsFirstHitPos(
        *this, header_end, fCorTextoKW, fCorTextoFundoKW, fCorNegativeTextoKW,
        fCorNegativeTextoFundoKW, fEstiloTextoKW, fEstiloNegativeTextoKW, fKWS.get(),
        fKW_Positions.get(), aProgress, busy_highlighting);
    // With no hit the caret goes back to the start of the text.
    if (first == -1) {
        SetSelStart(0);
        SetSelLength(0);
    }
    // Greying is repeated because RestoreDefaultColours has just removed it.
    if (greyed_out)
        GreyOutAnyMarkup(nullptr, aProgress);
    if (aProgress)
        aProgress(0);
    if (fKW_Positions->Count() > 0) {
        // One pass over the hits counts every word's.
        std::vector<int32_t> counts(static_cast<size_t>(std::max(fKWS->Count(), 0)), 0);
        for (int32_t i = 0; i < fKW_Positions->Count(); ++i) {
            const int32_t kw = fKW_Positions->GetAValue(i, Useful_Classes_base::tml_2);
            if (kw >= 0 && static_cast<size_t>(kw) < counts.size())
                ++counts[static_cast<size_t>(kw)];
        }
        // max_element returns the first of equal maxima, so on a tie the lower word number wins:
        // with 5 hits for word 1 and 4 for word 0, word 1 is chosen; with 2 and 2, word 0.
        HighestFreqKW = counts.empty()
                            ? 0
                            : static_cast<int32_t>(std::max_element(counts.begin(), counts.end()) -
                                                   counts.begin());
        KWToHighlight = HighestFreqKW;
        // With -1, the next GotoNextKW starts its search at the first hit.
        SelectedHighlight = -1;
    }
    busy_highlighting = false;
    return first;
}

void TSourceTextRichEdit::HighlightOneKW(const rtl::String& one,
                                         const TProgressChangedFunct& aProgress) {
    // The own list is replaced by the one word; the markers in it are read by FlagsFromSW, so
    // "cat*" and "*cat" match differently.
    fKWS->Clear();
    Useful_Classes_base::TSearchContextRec r;
    r.mainwd.wd = one;
    r.mainwd.flags = Useful_Classes::FlagsFromSW(r.mainwd.wd);
    fKWS->AddOne(r);
    HighlightKWs(fKWS.get(), aProgress);
}

void TSourceTextRichEdit::HighlightASourceTextWord(int32_t BytePos, int32_t wordlength) {
    // BytePos is a file position; it is turned into the file's rich-edit position and then moved
    // by the offset of the first shown character.
    const int32_t p = fsource_txt->RichedCharacterPosition(BytePos) - fShownTextOffset;
    if (p < 0)
        return; // inside the key-word section, which is not shown
    rtf_utils::RichEdit_ColourASection(*this, fCorTextoKW, fCorTextoFundoKW, fEstiloTextoKW, p,
                                       wordlength);
    // The colouring leaves no text selected.
    SetSelLength(0);
}

void TSourceTextRichEdit::RedrawWithSameKWSHighlighted() {
    // Sending the text through plain text drops every format, so only the new highlighting
    // remains.
    SetText(Text());
    HighlightKWs(fKWS.get(), nullptr);
}

void TSourceTextRichEdit::RestoreDefaultColours() {
    Color = fDefTextFundoColour;
    // The whole text gets the plain colours with an empty style, and the caret goes to the start.
    rtf_utils::RichEdit_ColourASection(*this, fDefTextColour, fDefTextFundoColour, {}, 0,
                                       TextLength());
    SetSelStart(0);
}

TRichEditPosition_rec TSourceTextRichEdit::GetAHighlightPosition(int32_t i) const {
    return fKW_Positions->GetAPositionRec(i);
}

TPositionsAndHitsRec TSourceTextRichEdit::CountAndFirstPosOfKWPositions(int32_t kw_num) const {
    TPositionsAndHitsRec r;
    for (int32_t i = 0; i < fKW_Positions->Count(); ++i) {
        const TRichEditPosition_rec h = fKW_Positions->GetAPositionRec(i);
        if (h.KW_word_number != kw_num)
            continue;
        // first_hit_pos is the position of the word's first hit in the list's order; a word with
        // no hit keeps 0 and -1.
        if (r.total_positions == 0)
            r.first_hit_pos = h.char_pos;
        ++r.total_positions;
    }
    return r;
}

std::vector<int32_t> TSourceTextRichEdit::KeyWordPositionsAsArray() const {
    // The values of the first column of every hit, in the list's order.
    return fKW_Positions->ToArrayOfInteger(Useful_Classes_base::tml_0);
}

TRichEditPosition_rec TSourceTextRichEdit::GotoNextKW(bool Previous) {
    TRichEditPosition_rec none{-1, 0, -1, -1, 0};
    const int32_t n = fKW_Positions->Count();
    if (fKWS->Count() == 0 || n == 0)
        return none;
    // Without any hit of KWToHighlight, the loop below would find no record to stop on.
    if (fKW_Positions->LongIndexOf(KWToHighlight, Useful_Classes_base::tml_2) < 0)
        return none;
    TRichEditPosition_rec r;
    do {
        // The index wraps both ways: from -1 forward it becomes 0, and from 0 backward it becomes
        // n - 1; records of other words are stepped over.
        SelectedHighlight += Previous ? -1 : 1;
        if (SelectedHighlight < 0)
            SelectedHighlight = n - 1;
        if (SelectedHighlight >= n)
            SelectedHighlight = 0;
        r = fKW_Positions->GetAPositionRec(SelectedHighlight);
    } while (r.char_pos < 0 || r.KW_word_number != KWToHighlight);
    // The line of the hit is needed to report it and to centre it.
    const int32_t line = static_cast<int32_t>(Perform(ui::EM_LINEFROMCHAR, r.char_pos, 0));
    if (OnLineShowMessage)
        OnLineShowMessage(this, SelectedHighlight, n, line, Lines().Count());
    rtf_utils::CentreLineVerticallyInEdit(*this, line);
    rtf_utils::RichEdit_ScrollToPOsition(*this, r.char_pos);
    SetSelStart(r.char_pos);
    // Selecting one character marks the hit that was reached.
    SetSelLength(1);
    return r;
}

void TSourceTextRichEdit::GreyOutAnyMarkup(const TWhereAreWeEvent& OnFoundOne,
                                           const TProgressChangedFunct& aProgress) {
    // Set first, so every later HighlightKWs greys the markup again.
    greyed_out = true;
    {
        // Redraw stays off only for this scope; the Repaint below comes once it is switched back
        // on.
        TRedrawOff redraw(*this);
        // The stop level is lowered at the start, so an earlier Stop does not end this run; Stop
        // or a yield hook raises it to end the loop.
        Useful_Classes_base::global_panic_state = 0;
        greying_text = true;
        rtl::String t = Text();
        // Without carriage returns, indices in t match the control's positions, which count a line
        // break as one character.
        t.erase(std::remove(t.begin(), t.end(), u'\r'), t.end());
        const int32_t len = static_cast<int32_t>(t.size());
        size_t start = 0; // 0-based; p and q below are 1-based as reported
        while (Useful_Classes_base::global_panic_state == 0) {
            const size_t at = t.find(fmarkup_on, start);
            if (at == rtl::String::npos)
                break;
            const int32_t p = static_cast<int32_t>(at) + 1;
            // The product is taken in 64 bits so a long text cannot overflow; len is above 0 here,
            // since an opener was found.
            if (aProgress)
                aProgress(static_cast<int32_t>(int64_t(p) * 100 / len));
            // Yielding lets a Stop be seen by the loop test; the current opener is still reported
            // and greyed before the loop ends.
            my_kpSmall::MyYieldProcess();
            if (OnFoundOne)
                OnFoundOne(p, len);
            // The next search starts just after this opener, so an opener inside a stretch is
            // found again.
            start = at + 1;
            // The closing character is sought only as far as a tag may reach.
            const size_t limit =
                std::min(t.size(), at + 1 + static_cast<size_t>(std::max(fmarkup_span, 0)));
            const size_t close = std::u16string_view(t).substr(0, limit).find(fmarkup_off, start);
            if (close != rtl::String::npos) {
                const int32_t q = static_cast<int32_t>(close) + 1;
                // Both delimiters are coloured: for "a <b>", at is 2 and p 3, close is 4 and q 5,
                // so 3 characters from position 2 turn grey.
                rtf_utils::RichEdit_ColourASection(*this, kGreyedMarkup, fDefTextFundoColour,
                                                   fEstiloTextoDefault, p - 1, q - p + 1);
            }
        }
        greying_text = false;
        rtf_utils::RichEdit_ScrollToPOsition(*this, 0);
    }
    Repaint();
}

void TSourceTextRichEdit::SetColoursEtc(TNormalOrSpecial AsDefault, TColor aTextColour,
                                        TColor aTextBackground, TFontStyles aTextStyle) {
    // Only stored values change here; text already shown keeps its colours until it is coloured
    // again.
    if (AsDefault == t_normal) {
        Color = aTextBackground;
        fDefTextColour = aTextColour;
        fDefTextFundoColour = aTextBackground;
        fEstiloTextoDefault = aTextStyle;
    } else {
        fCorTextoKW = aTextColour;
        fCorTextoFundoKW = aTextBackground;
        fEstiloTextoKW = aTextStyle;
    }
}

void TSourceTextRichEdit::SetNegativeColours(TColor colour, TColor background, TFontStyles style) {
    fCorNegativeTextoKW = colour;
    fCorNegativeTextoFundoKW = background;
    fEstiloNegativeTextoKW = style;
}

void TSourceTextRichEdit::SetComponentStyle(My_TMSStyleBase::TTMSStyle AStyle) {
    // Sets the plain and key-word colours from the style, but text already shown keeps its
    // formats.
    fDefTextColour = TMS_utils::GetABaseTMSTextColour_VIEWTEXT(AStyle);
    fDefTextFundoColour = TMS_utils::GetABaseTMSBackgroundColour_VIEWTEXT(AStyle);
    Color = fDefTextFundoColour;
    fCorTextoKW = TMS_utils::GetABaseTMSTextColour_VIEWTEXT_KWS(AStyle);
    fCorTextoFundoKW = TMS_utils::GetABaseTMSBackgroundColour_VIEWTEXT_KWS(AStyle);
    Repaint();
}

void TSourceTextRichEdit::SetFont(const rtl::String& aname, int32_t asize, int32_t) {
    Font.Name = aname;
    // The size is only stored as the base size; CorrectForScreenResolucao applies it to the font,
    // and the third argument is not used.
    fBaseFontSize = asize;
}

void TSourceTextRichEdit::SetBaseFontSize(int32_t v) {
    fBaseFontSize = v;
    Repaint();
}

void TSourceTextRichEdit::CorrectForScreenResolucao(float& aFontScaling) {
    const int32_t ppi = ui::Screen().PixelsPerInch;
    // Nothing changes while the parent's font is used, or when scale and pixels per inch equal
    // those last applied; current_PPI starts at 0, so the first call with its own font applies
    // them.
    if (ParentFont || (aFontScaling == currentFontScale && ppi == current_PPI))
        return;
    currentFontScale = aFontScaling;
    current_PPI = ppi;
    // The scaled size is rounded: base 12 at 96 pixels per inch with scale 1.5 gives 18.
    Font.SetSize(static_cast<int32_t>(
        std::lround(gfx::SpecifiedFontScaled(fBaseFontSize, ppi, aFontScaling))));
    Repaint();
}

void TSourceTextRichEdit::SaveAsRTF(const rtl::String& aFilename, const rtl::String& anInsertline,
                                    const rtl::String& Details) {
    // A copy gets the extra lines, so the control's text, colours, word wrap and recorded hits
    // stay as they are.
    rtl::TBytesStream rich;
    // The control's rich text, colours included, is streamed into a separate rich edit that
    // receives the extra lines.
    Lines().SaveToStream(rich);
    rich.SetPosition(0);
    ui::TRichEdit copy(nullptr);
    copy.DefAttributes().SetName(DefAttributes().Name());
    copy.DefAttributes().SetSize(DefAttributes().Size());
    copy.DefAttributes().SetColor(DefAttributes().Color());
    copy.DefAttributes().SetStyle(DefAttributes().Style());
    copy.Lines().LoadFromStream(rich);
    const TColor c =
        TMS_utils::GetABaseTMSTextColour_MOSTFREQUENT(My_TMSStyleBase::Global_TMSStyle);
    // Details goes in first and anInsertline above it, so the file begins with anInsertline, then
    // Details, then the text.
    if (!Details.empty())
        rtf_utils::RichEdit_InsertColouredLineAtTop(copy, Details, c, {});
    if (!anInsertline.empty())
        rtf_utils::RichEdit_InsertColouredLineAtTop(copy, anInsertline, c, {});
    // Word wrap is set on the copy only, so the control's setting stays as it was.
    copy.WordWrap = true;
    copy.Lines().SaveToFile(aFilename);
}

void TSourceTextRichEdit::KeyDown(ui::Word& Key, ui::TShiftState Shift) {
    // The base class sees the key first.
    ui::TRichEdit::KeyDown(Key, Shift);
    const bool ctrl = Shift.Contains(ui::ssCtrl);
    const bool alt = Shift.Contains(ui::ssAlt);
    if (Key >= u'0' && Key <= u'9') {
        const int32_t digit = Key - u'0';
        // After Ctrl+K any digit goes to On_CTrl_K whatever the modifiers, and the key is eaten
        // even without a handler.
        if (fCtrl_K_pressed) {
            if (On_CTrl_K)
                On_CTrl_K(this, digit);
            Key = 0;
        } else if (ctrl && !alt && digit >= 1) {
            if (On_GoToBookmark)
                On_GoToBookmark(this, digit);
            Key = 0;
        }
        fCtrl_K_pressed = false;
    } else if (Key == u'K') {
        // Only Ctrl+K without Alt arms the next digit; any other key disarms it.
        fCtrl_K_pressed = ctrl && !alt;
    } else {
        fCtrl_K_pressed = false;
    }
}

void TSourceTextRichEdit::Stop() {
    busy_highlighting = false;
    greying_text = false;
    fKeepTrimming = false;
    // The stop level is shared, and GreyOutAnyMarkup checks it on each pass of its loop.
    Useful_Classes_base::global_panic_state = 1;
}

void Register() {
    ui::RegisterComponents(u"Samples",
                           {ui::ComponentClassOf<TSourceTextRichEdit>(u"TSourceTextRichEdit")});
}

} // namespace RicheditSourceTextU
