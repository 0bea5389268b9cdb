// The parallel-text grid: up to eight versions of a text ("slots") side by side, one line per
// row, the versions interleaved (row r shows line r div n of slot r mod n, n slots in use).
// Each slot has its lines, language, colours and search words; rows are painted by the slot's
// text painter with search hits coloured and measured lazily near the screen. Lines can be
// split, joined, cut, inserted, trimmed and marked as headings ("<b>...</b>", shown bold
// without the tags); lines with hits can be found and copied to another grid; all rows can be
// saved as Unicode text, as RTF or through the host as a spreadsheet.
//
// Every operation given a slot outside 0-7 does nothing or returns an empty result.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/Useful_Classes_base_numeric.h"
#include "foundation/Wdef.h"
#include "foundation/basic_types_grid.h"
#include "foundation/my_types_mini_colours.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"
#include "textproc/My_TMSStyleBase.h"
#include "textproc/RTL_and_LTR_Painting_drawer.h"
#include "textproc/my_string_functions_sentences_repeated.h"
#include "textproc/search_engines_items.h"
#include "ui/grids.h"
#include "ui/richedit.h"

namespace textstringgridU {

constexpr int32_t kSlots = 8;
constexpr uint32_t kCommandMessage = 0x0400 + 5000; // WM_USER + 5000

// One slot: its lines and search list (both owned by the grid) and its language.
struct TStringlistLangAndColour_rec {
    rtl::TStringList* Stringlist = nullptr;
    Wdef::TLangFilenameAndRTL lang_and_fname_RTL;
    search_engines::TSearchWordItems* search_info = nullptr;
};
using TStringlistLangAndColourFixedArray = std::array<TStringlistLangAndColour_rec, kSlots>;

struct TTwoIntegers {
    int32_t rownum = 0;   // a line index
    int32_t arraynum = 0; // a slot
    friend bool operator==(const TTwoIntegers&, const TTwoIntegers&) = default;
};
struct TRowStringRec {
    rtl::String line;
    TTwoIntegers details;
};
struct TLineAndOK {
    bool OK = false;
    rtl::String line;
};
struct TLineAndNumberStrs {
    TStringlistLangAndColour_rec rec;
    bool valid = false;
    rtl::String line;
    rtl::String num;
};
using TMyCanvasColourRecFixedArray = std::array<my_types_mini::TMyCanvasColourRec, kSlots>;
using TMyCanvasColourRecAndTypefaceFixedArray =
    std::array<my_types_mini::TMyCanvasColourRecAndTypeface, kSlots>;
using TFixedArrayOfTStringDisplayMostrador =
    std::array<std::unique_ptr<RTL_and_LTR_Painting::TMyTextDrawer>, kSlots>;

class TTextStringGridVirtual;
using TOnConfirmCutLineEvent = std::function<bool(rtl::TObject* Sender, const rtl::String& line)>;
using TOnDrawNumberCell =
    std::function<rtl::String(TTextStringGridVirtual* Sender, TTwoIntegers details)>;
using TOnExportStringlistToExcel = std::function<bool(
    rtl::TObject* Sender, rtl::TStringList* strings, const rtl::String& aFilename)>;

class TTextStringGridVirtual : public ui::TDrawGrid {
public:
    explicit TTextStringGridVirtual(ui::TComponent* AOwner);
    ~TTextStringGridVirtual() override;

    my_string_functions::TProgressChangedFunct OnLoadProgress;
    TOnConfirmCutLineEvent OnConfirmCutLine;
    TOnDrawNumberCell OnDrawNumberCell;
    TOnExportStringlistToExcel On_ExportStringlistToExcel;

    // Row mapping ((0, 0) with no slot in use).
    TTwoIntegers RowNumberToStringlistNum(int32_t r) const;
    int32_t StringlistNumToRowNum(int32_t arraynum, int32_t line) const;

    // Loading and languages.
    void LoadAFile(const rtl::String& fname, const Wdef::Tfixed_lang_details32& alanguage,
                   int32_t lang_number, bool ACol0Visible);
    void AddALine(int32_t arraynum, const rtl::String& line);
    // The slot's list; nullptr outside the slots.
    rtl::TStringList* StringlistFromArray(int32_t arraynum);
    void SetOneLanguage(int32_t number, const Wdef::Tfixed_lang_details32& aLang);
    void SetupLangsAndVisibility(int32_t NLanguagesInUse, bool ACol0Visible,
                                 bool ACompute_heights_too);
    void SetAllDefaultColours();
    void InitTheStringArray(bool creating);
    void ClearOneStringArray(int32_t lang_number);
    void ClearTheStringArray();
    void CopyDataFrom(const TStringlistLangAndColourFixedArray& a);
    void SetDisplayColours(const TMyCanvasColourRecFixedArray& acolour_set);
    TMyCanvasColourRecFixedArray GetDisplayColoursFixedArr() const;
    void SetSearchRecColoursAndStyle(int32_t aLangnum,
                                     const my_types_mini::TMyCanvasColourRecAndTypeface& a);
    void SetSearchRecColoursAndStyles(const TMyCanvasColourRecAndTypefaceFixedArray& arr);
    TMyCanvasColourRecAndTypefaceFixedArray GetSearchColoursAndStylesFixedArr() const;
    void SetTheFont(const Wdef::Tfixed_character_format_rec32& format,
                    my_types_mini::Ttypeface_Set typefaces);
    bool ShowCol0() const { return Col0Visible; }
    void SetCol0Visible(bool v);
    void SetComponentStyle(My_TMSStyleBase::TTMSStyle AStyle);
    void ComputeHeightsAndWidths(bool AComputeIndividualLines);

    // Rows and lines.
    TTwoIntegers ArrayDetailsFromRow() const { return RowNumberToStringlistNum(Row()); }
    int32_t ArrayRowFromRow() const { return ArrayDetailsFromRow().rownum; }
    TRowStringRec GetCurrentRowText() const;
    void SetCurrentRowText(const TRowStringRec& Value);
    TLineAndOK GetTextOfRowForLanguage(int32_t ARow, int32_t aLangnum) const;
    Wdef::Tfixed_lang_details32 LanguageFromRow(int32_t ARow) const;
    rtl::String FilenameFromRow(int32_t ARow) const;
    int32_t CharacterCountInRow(int32_t ARow) const;
    TLineAndNumberStrs OneLineOfText(int32_t rownum, bool with_numbers) const;
    void SetRowTo(int32_t arraynum, int32_t AStringlistLine);
    void DownOneRow();
    void UpOneRow();
    void SelectLine(int32_t arraynum, int32_t ARow);
    const Useful_Classes_base::T1LongintList& SelectedRows() const { return *MySelectedRows; }

    // Editing.
    void CutRow(int32_t arraynum);
    void CutAllEmptyRows();
    void InsertARow();
    void JoinRow(int32_t arraynum, bool to_one_below);
    void SplitRow(const TRowStringRec& ARowStringRec, const rtl::String& LeftHalf);
    void ToggleAsHeadingRow(int32_t arraynum);
    void TrimRow(int32_t arraynum);
    void TrimAllRows();

    // Searching.
    void SetupSearchForLanguage(const Wdef::TSearch_word_format_rec& search_rec, uint32_t aLCID,
                                const my_types_mini::TMyCanvasColourRecAndTypeface& colours);
    void SetupSearchForLanguage(search_engines::TSearchWordItems* aSearchWordList, int32_t lang,
                                uint32_t aLCID,
                                const my_types_mini::TMyCanvasColourRecAndTypeface& colours);
    void SetupSearchDisplay(search_engines::TSearchWordItems* aSearchWordList, uint32_t anLCID,
                            int32_t aLangnum,
                            const my_types_mini::TMyCanvasColourRecAndTypeface& colours);
    void SetupSearchDisplay(const Wdef::TSearch_word_format_rec& search_rec,
                            const my_types_mini::TMyCanvasColourRecAndTypeface& colours);
    void AssignDisplaySearchItems(int32_t aLang, search_engines::TSearchWordItems* aSearchItems);
    void ClearSearchDisplay(const Wdef::TSearch_word_format_rec& last_search);
    void ClearAllSearches(int32_t alanguage);
    void SetASearchSuccess(const Wdef::TSearch_word_format_rec& asearch, int32_t alanguage);
    bool SearchHasAnyHits(int32_t alanguage) const;
    // The next line (downwards or upwards, 10 at a time with Ctrl held) of from's slot in which
    // the slot's painter finds a search word; -1 when none. A start line the slot does not
    // have counts as the nearest place outside its lines (-1 or its line count).
    int32_t NextStringlistLineWithSearchText(TTwoIntegers from, bool downwards);
    // Destination gets every line index that holds a hit in some slot, each index once, one
    // line per slot in use (empty where the slot has none), so the versions stay aligned.
    void CopyAnySearchHitLinesTo(TTextStringGridVirtual& Destination);
    int32_t HighlightedRowMidCharacter(int32_t array_to_search);
    void SetHighlightedRowTo(int32_t charnum, int32_t array_to_search);

    // Saving: False for a format written nothing for, when no slot is in use, while busy, or
    // when the file cannot be written (written through a temporary file).
    bool SavedAsText(const rtl::String& filename, bool with_numbers,
                     basic_types::TSave_as_format ASavefmt);
    rtl::String CellsFormattedAsAString(const TLineAndNumberStrs& l,
                                        basic_types::TSave_as_format fmt);

    bool TextStringGridBusy() const { return fBusy; }
    bool HandlingMessage() const { return fHandling_Message; }
    RTL_and_LTR_Painting::TMyTextDrawer* Displayer(int32_t slot) const;
    ui::TRichEdit* RTFEdit = nullptr; // hidden; owned through the component tree

    TStringlistLangAndColourFixedArray StringArray;
    bool BusySearching = false;
    int32_t number_of_languages_in_use = 0;
    int32_t search_language = 0;
    int32_t MinLineHeight = 8;
    int32_t drag_row = 0;
    int32_t drag_col = 0;
    bool FontHasChanged = false;
    bool Col0Visible = false;
    int32_t TopRowHeightComputed = 0x7FFFFFFF;
    int32_t ScreenFulOfRows = 0x7FFFFFFF;
    Wdef::TSearch_word_format_rec current_search;
    Wdef::TSearch_word_format_rec last_search;

    void Paint() override;

protected:
    void TopLeftChanged() override;

private:
    bool SlotOK(int32_t s) const { return s >= 0 && s < kSlots; }
    bool LineExists(const TTwoIntegers& d) const;
    // The current row's line index in slot arraynum and its text; false when it has none.
    bool CurrentLineOfSlot(int32_t arraynum, TTwoIntegers& d, rtl::String& line) const;
    rtl::String LineAt(const TTwoIntegers& d) const;
    void SetFontFromLanguage(int32_t slot, gfx::TCanvas& canvas, bool bold) const;
    int32_t MeasureRow(int32_t row, int32_t width);
    void DrawTheCell(int32_t ACol, int32_t ARow, ui::TRect Rect, ui::TGridDrawState State);

    bool fHandling_Message = false;
    bool fBusy = false;
    std::unique_ptr<Useful_Classes_base::T1LongintList> MySelectedRows;
    TFixedArrayOfTStringDisplayMostrador Displayers;
    std::array<std::unique_ptr<rtl::TStringList>, kSlots> lists_;
    std::array<std::unique_ptr<search_engines::TSearchWordItems>, kSlots> searchLists_;
};

// Registers TTextStringGridVirtual on the palette page "Samples".
void Register();

} // namespace textstringgridU
