// The source-text viewer: a read-only rich edit that loads one source text, colours every hit
// of a list of search words, greys out or removes markup, jumps from hit to hit and offers two
// keyboard shortcuts for bookmarks (Ctrl+K then a digit, and Ctrl+digit).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "components/my_FileStringlists.h"
#include "foundation/Useful_Classes.h"
#include "gfx/colors.h"
#include "gfx/fonts.h"
#include "rtl/strings.h"
#include "textproc/My_TMSStyleBase.h"
#include "textproc/rtf_utils.h"
#include "ui/richedit.h"

namespace RicheditSourceTextU {

using gfx::TColor;
using gfx::TFontStyles;
using rtf_utils::TProgressChangedFunct;
using rtf_utils::TRichEditPosition_rec;

class TSourceTextRichEdit;

using TLineShowMessageEvent =
    std::function<void(rtl::TObject* Sender, int32_t item_num, int32_t items_count,
                       int32_t line_number, int32_t out_of)>;
using TRichKeyNumberEvent = std::function<void(TSourceTextRichEdit* Sender, int32_t aKeynumber)>;
using TWhereAreWeEvent = std::function<void(int32_t here, int32_t textlen)>;

enum TNormalOrSpecial : uint8_t { t_normal, t_special };

struct TPositionsAndHitsRec {
    int32_t total_positions = 0;
    int32_t first_hit_pos = -1; // -1 when the word has no hit
};

class TSourceTextRichEdit : public ui::TRichEdit {
public:
    explicit TSourceTextRichEdit(ui::TComponent* AOwner);
    ~TSourceTextRichEdit() override;

    // Clears the list and the control and loads the file. With loadingKWsfromText the part up
    // to the first U+E00A is split off as the key-word section. Whether the text has lines; an
    // unreadable or non-text file gives False (a file that cannot be opened raises).
    bool LoadedASourceText(const rtl::String& filename, uint32_t anLCID, bool loadingKWsfromText);

    // Takes a copy of keywds (unless it is the own list) and the progress routine.
    void SetKWs(const Useful_Classes::TSimpleSearchlist* keywds,
                const TProgressChangedFunct& aProgress);
    // SetKWs; colours at once only below min_sourceText_auto_highlight_lines lines; then
    // aProg(0).
    void DecideWhetherToHighlightNow(const Useful_Classes::TSimpleSearchlist* aKws,
                                     const TProgressChangedFunct& aProg);
    // Colours every hit afresh; the position of the first hit, -1 when none.
    int32_t HighlightKWs(const Useful_Classes::TSimpleSearchlist* keywds,
                         const TProgressChangedFunct& aProgress);
    // The search list becomes the one word one (its markers read as flags); then HighlightKWs.
    void HighlightOneKW(const rtl::String& one, const TProgressChangedFunct& aProgress);
    // Colours wordlength characters at the rich-edit position of the file position BytePos.
    void HighlightASourceTextWord(int32_t BytePos, int32_t wordlength);
    void RedrawWithSameKWSHighlighted();
    // The control's colour and the whole text in the plain colours, without style.
    void RestoreDefaultColours();

    int32_t HighlightsFoundCount() const { return fKW_Positions->Count(); }
    TRichEditPosition_rec GetAHighlightPosition(int32_t i) const;
    TPositionsAndHitsRec CountAndFirstPosOfKWPositions(int32_t kw_num) const;
    std::vector<int32_t> KeyWordPositionsAsArray() const;
    // The next (or previous) hit of KWToHighlight, wrapping round; a record with char_pos -1
    // when there is none to go to.
    TRichEditPosition_rec GotoNextKW(bool Previous);

    // Greys every markup stretch of at most MarkupSpan characters; stops when the stop level
    // is raised.
    void GreyOutAnyMarkup(const TWhereAreWeEvent& OnFoundOne,
                          const TProgressChangedFunct& aProgress);

    void ShowTheText(bool trim);
    void TrimTheText(bool allow_single_blanks);
    void SetWithOrWithoutMarkup(bool v);
    void SetMarkupEtc(int32_t aSpan, char16_t aMON, char16_t aMOFF);
    void SetMarkupEtc(int32_t aSpan, char16_t aMON, char16_t aMOFF, bool clear_markup);
    void SetColoursEtc(TNormalOrSpecial AsDefault, TColor aTextColour, TColor aTextBackground,
                       TFontStyles aTextStyle);
    void SetNegativeColours(TColor colour, TColor background, TFontStyles style);
    void SetComponentStyle(My_TMSStyleBase::TTMSStyle AStyle);
    void SetFont(const rtl::String& aname, int32_t asize, int32_t apixelsPerinch);
    void SetBaseFontSize(int32_t v);
    void CorrectForScreenResolucao(float& aFontScaling);
    // Writes the text to aFilename as rich text with Details and anInsertline (above it) as
    // coloured first lines; the control itself is left as it was.
    void SaveAsRTF(const rtl::String& aFilename, const rtl::String& anInsertline,
                   const rtl::String& Details);
    void KeyDown(ui::Word& Key, ui::TShiftState Shift) override;
    void Stop();

    // Published properties.
    int32_t BaseFontSize() const { return fBaseFontSize; }
    char16_t MarkupOn() const { return fmarkup_on; }
    void SetMarkupOn(char16_t c) { fmarkup_on = c; }
    char16_t MarkupOff() const { return fmarkup_off; }
    void SetMarkupOff(char16_t c) { fmarkup_off = c; }
    int32_t MarkupSpan() const { return fmarkup_span; }
    void SetMarkupSpan(int32_t v) { fmarkup_span = v; }
    TColor CorTextoDefault() const { return fDefTextColour; }
    void SetCorTextoDefault(TColor c) { fDefTextColour = c; }
    TColor CorTextoFundoDefault() const { return fDefTextFundoColour; }
    void SetCorTextoFundoDefault(TColor c) { fDefTextFundoColour = c; }
    TColor CorTextoKW() const { return fCorTextoKW; }
    void SetCorTextoKW(TColor c) { fCorTextoKW = c; }
    TColor CorTextoFundoKW() const { return fCorTextoFundoKW; }
    void SetCorTextoFundoKW(TColor c) { fCorTextoFundoKW = c; }
    TColor CorNegativeTextoKW() const { return fCorNegativeTextoKW; }
    void SetCorNegativeTextoKW(TColor c) { fCorNegativeTextoKW = c; }
    TColor CorNegativeTextoFundoKW() const { return fCorNegativeTextoFundoKW; }
    void SetCorNegativeTextoFundoKW(TColor c) { fCorNegativeTextoFundoKW = c; }
    TFontStyles EstiloTextoDefault() const { return fEstiloTextoDefault; }
    void SetEstiloTextoDefault(TFontStyles s) { fEstiloTextoDefault = s; }
    TFontStyles EstiloTextoKW() const { return fEstiloTextoKW; }
    void SetEstiloTextoKW(TFontStyles s) { fEstiloTextoKW = s; }
    TFontStyles EstiloNegativeTextoKW() const { return fEstiloNegativeTextoKW; }
    void SetEstiloNegativeTextoKW(TFontStyles s) { fEstiloNegativeTextoKW = s; }
    bool WithoutMarkup() const { return without_markup; }
    void SetWithoutMarkup(bool v) { SetWithOrWithoutMarkup(v); }
    TLineShowMessageEvent OnLineShowMessage;
    TRichKeyNumberEvent On_CTrl_K;
    TRichKeyNumberEvent On_GoToBookmark;
    TProgressChangedFunct RichProgressProc; // the progress routine given with the search words

    my_FileStringlists::TQXSourceTextFileStringList& SourceText() { return *fsource_txt; }
    const Useful_Classes::TSimpleSearchlist& KWs() const { return *fKWS; }
    const rtl::String& Filename() const { return fFilename; }

    rtl::String initial_KW_section_of_text;
    bool greyed_out = false;
    bool greying_text = false;
    bool busy_highlighting = false;
    rtl::String header_end;
    int32_t current_PPI = 0;
    float currentFontScale = 0;
    int32_t KWToHighlight = -1;
    int32_t current_pos = 0;
    int32_t HighestFreqKW = 0;
    int32_t min_sourceText_auto_highlight_lines = 300;
    int32_t SelectedHighlight = -1;

private:
    char16_t fmarkup_on = u'<';
    char16_t fmarkup_off = u'>';
    int32_t fmarkup_span = 500;
    int32_t fBaseFontSize;
    bool fKeepTrimming = false;
    bool without_markup = false;
    bool fTrimmingLines = false;
    rtl::String fFilename;
    std::unique_ptr<my_FileStringlists::TQXSourceTextFileStringList> fsource_txt;
    TColor fDefTextColour = 0x000000;
    TColor fDefTextFundoColour = 0xFFFFFF;
    TColor fCorTextoKW = 0x000000;
    TColor fCorTextoFundoKW = 0xFFFFFF;
    TColor fCorNegativeTextoKW = 0;
    TColor fCorNegativeTextoFundoKW = 0;
    TFontStyles fEstiloTextoDefault;
    TFontStyles fEstiloTextoKW{gfx::fsBold};
    TFontStyles fEstiloNegativeTextoKW;
    std::unique_ptr<Useful_Classes::TSimpleSearchlist> fKWS;
    std::unique_ptr<rtf_utils::TRicheditPositions> fKW_Positions;
    bool fCtrl_K_pressed = false;
    // The rich-edit position of the first character shown, in the file's rich-edit positions
    // (non-zero once a key-word section was split off).
    int32_t fShownTextOffset = 0;
};

// Registers TSourceTextRichEdit on the palette page "Samples".
void Register();

} // namespace RicheditSourceTextU
