/*
 * Shows up to kSlots line lists, one per language slot, interleaved in a two-column draw grid:
 * grid row r holds line r / n of slot r % n, where n is the number of languages in use. Column 0
 * shows line numbers and column 1 the text, which is painted by a per-slot text drawer. Row
 * heights are measured lazily, only for about a screenful of rows from the top row, on a recording
 * canvas that never reaches the screen. Editing, search-highlighting, search-hit navigation and
 * saving all go through the same row-to-slot mapping. The fBusy flag, held through THeld, keeps
 * painting and remeasuring from re-entering while fonts change, heights are computed or files are
 * saved.
 */
#include "grids/textstringgridU.h"

#include <algorithm>

#include "foundation/Useful_Classes_base.h"
#include "foundation/Wdef_host_variables.h"
#include "foundation/Wdef_language_routines.h"
#include "foundation/my_kpSmall.h"
#include "gfx/metafile.h"
#include "os/files.h"
#include "rtl/format.h"
#include "rtl/streams.h"
#include "textproc/TMS_utils.h"
#include "textproc/language_utils.h"
#include "textproc/my_string_functions_cleaning.h"
#include "textproc/rtf_utils.h"
#include "ui/component_registry.h"
#include "ui/keys.h"

namespace textstringgridU {

namespace {

using My_TMSStyleBase::Global_TMSStyle;
using my_types_mini::tct_background;
using my_types_mini::tct_selected_background;
using my_types_mini::tct_selected_text;
using my_types_mini::tct_text;

// A line counts as a heading when it is wrapped in these tags; the tags are stripped for display
// and measuring, and the text is shown in bold instead.
constexpr std::u16string_view kHeadOn = u"<b>";
constexpr std::u16string_view kHeadOff = u"</b>";
// Fixed pixel height that MeasureRow gives to an empty line, used instead of measuring it.
constexpr int32_t kEmptyLineHeight = 9;
// Pixels taken off the text column's width before lines are wrapped and measured.
constexpr int32_t kMeasureMargin = 10;
// Number of rows SetHighlightedRowTo leaves above the chosen row when it scrolls to it.
constexpr int32_t kTopRowsAboveHighlight = 10;

// Needs at least the seven tag characters, so "<b></b>" is a heading with empty text, while "<b>"
// alone is not one.
bool IsHeading(const rtl::String& s) {
    return s.size() >= kHeadOn.size() + kHeadOff.size() && s.starts_with(kHeadOn) &&
           s.ends_with(kHeadOff);
}

// Removes only the outer tag pair: "<b>Intro</b>" becomes "Intro", and non-heading lines come back
// unchanged.
rtl::String WithoutHeadingTags(const rtl::String& s) {
    if (!IsHeading(s))
        return s;
    return s.substr(kHeadOn.size(), s.size() - kHeadOn.size() - kHeadOff.size());
}

// Double spaces removed, then trimmed.
rtl::String TrimmedLine(const rtl::String& s) {
    return rtl::Trim(my_string_functions::StrippedDoubleSpaces(s));
}

// Reads a fixed, zero-terminated UTF-16 buffer and stops at the first zero or at N characters, so
// a buffer with no terminator still yields all N characters.
template <size_t N> rtl::String FromWide(const std::array<char16_t, N>& a) {
    size_t n = 0;
    while (n < N && a[n] != 0)
        ++n;
    return rtl::String(a.data(), n);
}

// Scope guard that sets a flag to true and, when it is destroyed, puts back the value the flag had
// before, so nested holds do not clear a flag that an outer caller still holds.
class THeld {
public:
    explicit THeld(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~THeld() { flag_ = was_; }
    THeld(const THeld&) = delete;
    THeld& operator=(const THeld&) = delete;

private:
    bool& flag_;
    bool was_;
};

} // namespace

// Column 0 holds line numbers and column 1 the text; the grid starts with no rows until languages
// are set up and heights computed.
TTextStringGridVirtual::TTextStringGridVirtual(ui::TComponent* AOwner)
    : ui::TDrawGrid(AOwner),
      MySelectedRows(std::make_unique<Useful_Classes_base::T1LongintList>()) {
    // Kept sorted so that Find can locate grid row numbers in SelectLine.
    MySelectedRows->sorted = true;
    // The hidden 1x1 rich editor is used only to build RTF output in CellsFormattedAsAString and
    // SavedAsText.
    RTFEdit = ui::MakeOwned<ui::TRichEdit>(this);
    RTFEdit->SetBounds(0, 0, 1, 1);
    RTFEdit->SetVisible(false);
    RTFEdit->SetParent(this);
    SetFixedCols(0);
    SetFixedRows(0);
    SetColCount(2);
    SetRowCount(0);
    ScrollBars = ui::ssVertical;
    // Each slot owns its line list, its search-hit list and its drawer; StringArray only points at
    // these lists, and InitTheStringArray(true) links them.
    for (int32_t s = 0; s < kSlots; ++s) {
        lists_[static_cast<size_t>(s)] = std::make_unique<rtl::TStringList>();
        searchLists_[static_cast<size_t>(s)] = std::make_unique<search_engines::TSearchWordItems>();
        Displayers[static_cast<size_t>(s)] =
            std::make_unique<RTL_and_LTR_Painting::TMyTextDrawer>();
    }
    InitTheStringArray(true);
    OnDrawCell = [this](rtl::TObject*, int32_t ACol, int32_t ARow, ui::TRect Rect,
                        ui::TGridDrawState State) { DrawTheCell(ACol, ARow, Rect, State); };
    // A left press on a real cell records which cell it was and starts a drag; presses outside the
    // cells leave drag_row and drag_col as they were.
    OnMouseDown = [this](rtl::TObject*, ui::TMouseButton Button, ui::TShiftState, int32_t X,
                         int32_t Y) {
        int32_t c = -1, r = -1;
        MouseToCell(X, Y, c, r);
        if (Button == ui::mbLeft && c >= 0 && r >= 0) {
            drag_row = r;
            drag_col = c;
            BeginDrag(false);
        }
    };
    // Every command message is swallowed with result 0.
    SetMessageHandler(kCommandMessage, [this](ui::TMessage& m) {
        fHandling_Message = true; // for good: no command is performed
        m.Result = 0;
    });
}

TTextStringGridVirtual::~TTextStringGridVirtual() {
    Destroying();
}

// Gives nullptr for a slot outside 0 .. kSlots-1, so callers must check before using it.
RTL_and_LTR_Painting::TMyTextDrawer* TTextStringGridVirtual::Displayer(int32_t slot) const {
    return SlotOK(slot) ? Displayers[static_cast<size_t>(slot)].get() : nullptr;
}

TTwoIntegers TTextStringGridVirtual::RowNumberToStringlistNum(int32_t r) const {
    const int32_t n = number_of_languages_in_use;
    if (n <= 0 || r < 0)
        return {0, 0};
    return {r / n, r % n};
}

int32_t TTextStringGridVirtual::StringlistNumToRowNum(int32_t arraynum, int32_t line) const {
    return arraynum + line * number_of_languages_in_use;
}

// True only for a valid slot whose list exists and holds the line; every line read in this file
// goes through this test or through LineAt.
bool TTextStringGridVirtual::LineExists(const TTwoIntegers& d) const {
    return SlotOK(d.arraynum) && StringArray[static_cast<size_t>(d.arraynum)].Stringlist &&
           d.rownum >= 0 &&
           d.rownum < StringArray[static_cast<size_t>(d.arraynum)].Stringlist->Count();
}

// A line that does not exist reads as an empty string, so counts and copies treat missing lines as
// empty ones.
rtl::String TTextStringGridVirtual::LineAt(const TTwoIntegers& d) const {
    return LineExists(d) ? StringArray[static_cast<size_t>(d.arraynum)].Stringlist->Get(d.rownum)
                         : rtl::String();
}

// ---- Loading and languages -------------------------------------------------------------------

void TTextStringGridVirtual::InitTheStringArray(bool creating) {
    // With creating true, each record is pointed at its slot's owned lists and its language and
    // file record is reset; with false, only the contents are cleared and the languages are kept.
    for (int32_t s = 0; s < kSlots; ++s) {
        TStringlistLangAndColour_rec& r = StringArray[static_cast<size_t>(s)];
        if (creating) {
            r.Stringlist = lists_[static_cast<size_t>(s)].get();
            r.search_info = searchLists_[static_cast<size_t>(s)].get();
            r.lang_and_fname_RTL = {};
        }
        r.Stringlist->Clear();
        r.search_info->Clear();
    }
}

// Out-of-range slots are ignored; the language and file name of the slot are left as they were.
void TTextStringGridVirtual::ClearOneStringArray(int32_t lang_number) {
    if (!SlotOK(lang_number))
        return;
    StringArray[static_cast<size_t>(lang_number)].Stringlist->Clear();
    StringArray[static_cast<size_t>(lang_number)].search_info->Clear();
}

void TTextStringGridVirtual::ClearTheStringArray() {
    for (int32_t s = 0; s < kSlots; ++s)
        ClearOneStringArray(s);
}

// A missing file or a bad slot leaves everything untouched. Otherwise the slot is emptied, given
// the language and file name, and loaded. Afterwards the grid counts one language in use, and its
// heights and widths are computed again.
void TTextStringGridVirtual::LoadAFile(const rtl::String& fname,
                                       const Wdef::Tfixed_lang_details32& alanguage,
                                       int32_t lang_number, bool ACol0Visible) {
    if (!SlotOK(lang_number) || !os::FileExists(fname))
        return;
    ClearOneStringArray(lang_number);
    TStringlistLangAndColour_rec& r = StringArray[static_cast<size_t>(lang_number)];
    r.lang_and_fname_RTL.language = alanguage;
    Wdef::EnsureLanguageColoursAndFontOK(r.lang_and_fname_RTL.language);
    r.lang_and_fname_RTL.filename = fname;
    r.Stringlist->LoadFromFile(fname);
    SetupLangsAndVisibility(1, ACol0Visible, true);
}

// No remeasuring or repainting is done here, so callers that add lines must call
// SetupLangsAndVisibility or ComputeHeightsAndWidths afterwards to get rows for them.
void TTextStringGridVirtual::AddALine(int32_t arraynum, const rtl::String& line) {
    if (SlotOK(arraynum))
        StringArray[static_cast<size_t>(arraynum)].Stringlist->Add(line);
}

rtl::TStringList* TTextStringGridVirtual::StringlistFromArray(int32_t arraynum) {
    return SlotOK(arraynum) ? StringArray[static_cast<size_t>(arraynum)].Stringlist : nullptr;
}

// Only slots already in use can be changed; the right-to-left flag is derived from the language's
// LCID, and the grid is repainted.
void TTextStringGridVirtual::SetOneLanguage(int32_t number,
                                            const Wdef::Tfixed_lang_details32& aLang) {
    if (!SlotOK(number) || number >= number_of_languages_in_use)
        return;
    Wdef::TLangFilenameAndRTL& l = StringArray[static_cast<size_t>(number)].lang_and_fname_RTL;
    l.language = aLang;
    l.IsRTL = Wdef::BiDiModeFromLCID(aLang.lcid);
    Refresh();
}

// The count is clamped to 0 .. kSlots. Column widths, the row count and the default height are
// always recomputed, and visible rows are measured only when ACompute_heights_too is set or the
// font has changed.
void TTextStringGridVirtual::SetupLangsAndVisibility(int32_t NLanguagesInUse, bool ACol0Visible,
                                                     bool ACompute_heights_too) {
    number_of_languages_in_use = std::clamp(NLanguagesInUse, 0, kSlots);
    for (int32_t i = 0; i < number_of_languages_in_use; ++i)
        Displayers[static_cast<size_t>(i)]->search_colours_and_style =
            language_utils::SearchFoundColoursAndFontStyleFromNumber(i);
    SetAllDefaultColours();
    Col0Visible = ACol0Visible;
    ComputeHeightsAndWidths(ACompute_heights_too);
}

// Fills only colour sets that are unassigned, so colours already chosen for a language survive.
// Each drawer gets its slot's search colours and the language colours, and its base typefaces are
// cleared for both the unselected and the selected state.
void TTextStringGridVirtual::SetAllDefaultColours() {
    FixedColor = TMS_utils::GetABaseTMSGradientBackgroundLightColour(Global_TMSStyle);
    for (int32_t s = 0; s < kSlots; ++s) {
        my_types_mini::TMyCanvasColourRec& cores =
            StringArray[static_cast<size_t>(s)].lang_and_fname_RTL.language.cores;
        if (my_types_mini::UnassignedColours(cores))
            cores = TMS_utils::StyleStandardColoursViewtext(Global_TMSStyle);
        RTL_and_LTR_Painting::TMyTextDrawer& d = *Displayers[static_cast<size_t>(s)];
        d.search_colours_and_style = language_utils::SearchFoundColoursAndFontStyleFromNumber(s);
        d.SetMainColoursTo(cores);
        d.SetBaseTypefaces(false, {});
        d.SetBaseTypefaces(true, {});
    }
}

// Lists are copied by content into this grid's own lists. When the source and target lists are the
// same object, or the source list is null, the target list is kept as it is. The search info is
// always cleared first, so a null source search list leaves it empty.
void TTextStringGridVirtual::CopyDataFrom(const TStringlistLangAndColourFixedArray& a) {
    for (int32_t s = 0; s < kSlots; ++s) {
        const TStringlistLangAndColour_rec& from = a[static_cast<size_t>(s)];
        TStringlistLangAndColour_rec& to = StringArray[static_cast<size_t>(s)];
        to.lang_and_fname_RTL.language = from.lang_and_fname_RTL.language;
        to.lang_and_fname_RTL.filename = from.lang_and_fname_RTL.filename;
        to.lang_and_fname_RTL.IsRTL = from.lang_and_fname_RTL.IsRTL;
        to.search_info->Clear();
        if (from.search_info && from.search_info != to.search_info)
            to.search_info->AddSWs(*from.search_info);
        if (from.Stringlist && from.Stringlist != to.Stringlist)
            to.Stringlist->Assign(*from.Stringlist);
    }
}

// Writes the language records only; the drawers take these colours when a cell is next drawn or
// SetAllDefaultColours runs.
void TTextStringGridVirtual::SetDisplayColours(const TMyCanvasColourRecFixedArray& acolour_set) {
    for (int32_t s = 0; s < kSlots; ++s)
        StringArray[static_cast<size_t>(s)].lang_and_fname_RTL.language.cores =
            acolour_set[static_cast<size_t>(s)];
}

// Reads the drawers' colour sets, not the language records written by SetDisplayColours, so this
// reflects the colours last handed to the drawers.
TMyCanvasColourRecFixedArray TTextStringGridVirtual::GetDisplayColoursFixedArr() const {
    TMyCanvasColourRecFixedArray a;
    for (int32_t s = 0; s < kSlots; ++s)
        a[static_cast<size_t>(s)] =
            Displayers[static_cast<size_t>(s)]->main_colours_and_typefaces.colourset;
    return a;
}

void TTextStringGridVirtual::SetSearchRecColoursAndStyle(
    int32_t aLangnum, const my_types_mini::TMyCanvasColourRecAndTypeface& a) {
    if (SlotOK(aLangnum))
        Displayers[static_cast<size_t>(aLangnum)]->search_colours_and_style = a;
}

void TTextStringGridVirtual::SetSearchRecColoursAndStyles(
    const TMyCanvasColourRecAndTypefaceFixedArray& arr) {
    for (int32_t s = 0; s < kSlots; ++s)
        SetSearchRecColoursAndStyle(s, arr[static_cast<size_t>(s)]);
}

TMyCanvasColourRecAndTypefaceFixedArray
TTextStringGridVirtual::GetSearchColoursAndStylesFixedArr() const {
    TMyCanvasColourRecAndTypefaceFixedArray a;
    for (int32_t s = 0; s < kSlots; ++s)
        a[static_cast<size_t>(s)] = Displayers[static_cast<size_t>(s)]->search_colours_and_style;
    return a;
}

// FontHasChanged is cleared first and set only when name, size or style really differ, so it
// reports whether the most recent call changed the font. fBusy is held during the change so that
// painting and remeasuring stay out while the font is swapped.
void TTextStringGridVirtual::SetTheFont(const Wdef::Tfixed_character_format_rec32& format,
                                        my_types_mini::Ttypeface_Set typefaces) {
    FontHasChanged = false;
    const rtl::String name = FromWide(format.fontname);
    const gfx::TFontStyles style = RTL_and_LTR_Painting::TypeFaceToFontStyles(typefaces);
    if (Font.Name == name && Font.Size() == format.fontsize && Font.Style == style)
        return;
    THeld busy(fBusy);
    FontHasChanged = true;
    Font.Name = name;
    Font.SetSize(format.fontsize);
    Font.Style = style;
    Canvas().Font = Font;
}

// Setting the current value does nothing; a change recomputes column 0's width and remeasures the
// visible rows.
void TTextStringGridVirtual::SetCol0Visible(bool v) {
    if (v == Col0Visible)
        return;
    Col0Visible = v;
    ComputeHeightsAndWidths(true);
    Refresh();
}

void TTextStringGridVirtual::SetComponentStyle(My_TMSStyleBase::TTMSStyle AStyle) {
    Color = TMS_utils::GetABaseTMSBackgroundColour(AStyle);
    FixedColor = TMS_utils::GetABaseTMSGradientBackgroundLightColour(AStyle);
    Invalidate();
}

// ---- Heights and widths ----------------------------------------------------------------------

void TTextStringGridVirtual::SetFontFromLanguage(int32_t slot, gfx::TCanvas& canvas,
                                                 bool bold) const {
    // A font size of zero or less leaves the canvas size as it was; the style is either bold alone
    // or nothing, so other style bits on the canvas are dropped.
    if (!SlotOK(slot))
        return;
    const Wdef::Tfixed_character_format_rec32& f =
        StringArray[static_cast<size_t>(slot)].lang_and_fname_RTL.language.new_win_font;
    canvas.Font.Name = FromWide(f.fontname);
    if (f.fontsize > 0)
        canvas.Font.SetSize(f.fontsize);
    canvas.Font.Style = bold ? gfx::TFontStyles{gfx::fsBold} : gfx::TFontStyles{};
}

// Lines that do not exist get the default height and empty lines get a fixed 9 pixels. Every 16th
// row reports progress as a percentage of the row count: row 15 of 200 rows reports 7.
int32_t TTextStringGridVirtual::MeasureRow(int32_t row, int32_t width) {
    const TTwoIntegers d = RowNumberToStringlistNum(row);
    if (!LineExists(d))
        return DefaultRowHeight();
    my_kpSmall::MyYieldProcess();
    if (row % 16 == 15 && OnLoadProgress)
        OnLoadProgress(static_cast<int32_t>(int64_t(row) * 100 / std::max(RowCount(), 1)));
    const rtl::String line = LineAt(d);
    if (line.empty())
        return kEmptyLineHeight;
    const bool heading = IsHeading(line);
    // The line is drawn onto a metafile recording canvas with a nearly unbounded height, so the
    // drawer returns the wrapped height without anything being painted on screen.
    gfx::TMetafile scratch;
    gfx::TRecordingCanvas canvas(scratch, std::max(width, 1), 0);
    SetFontFromLanguage(d.arraynum, canvas, heading);
    RTL_and_LTR_Painting::TMyTextDrawer& p = *Displayers[static_cast<size_t>(d.arraynum)];
    const bool wrapped = p.Word_wrapped;
    // Wrapping is forced on for measuring and the drawer's own setting is put back afterwards, so
    // the height always counts wrapped lines even if the display does not wrap.
    p.Word_wrapped = true;
    const int32_t h = p.DrawAChunkofText(
        WithoutHeadingTags(line), canvas, gfx::Rect(0, 0, std::max(width, 1), 0x3FFFFFFF),
        StringArray[static_cast<size_t>(d.arraynum)].lang_and_fname_RTL.language.lcid,
        Wdef::default_aligned, false, false, true, false);
    p.Word_wrapped = wrapped;
    return std::max(DefaultRowHeight(), h);
}

// Returns at once when no language is in use or fBusy is held, which keeps row-height changes that
// trigger TopLeftChanged from re-entering this method.
void TTextStringGridVirtual::ComputeHeightsAndWidths(bool AComputeIndividualLines) {
    const int32_t n = number_of_languages_in_use;
    if (n <= 0 || fBusy)
        return;
    THeld busy(fBusy);
    const ui::TCursor cursor = ui::Screen().Cursor();
    ui::Screen().SetCursor(ui::crHourGlass);
    int32_t m = 0;
    for (int32_t s = 0; s < n; ++s)
        m = std::max(m, StringArray[static_cast<size_t>(s)].Stringlist->Count());
    // The row count is the longest list times n plus 5 spare rows: lists of 10 and 8 lines with n
    // = 2 give 25 rows. DrawTheCell paints nothing on rows with no line.
    SetRowCount(m * n + 5);
    gfx::TCanvas& canvas = Canvas();
    canvas.Font = Font;
    SetFontFromLanguage(0, canvas, false);
    int32_t w0 = 0;
    // Column 0 is sized to the number of the longest list's line count, which is taken as the
    // widest number; when the column is hidden, its width is 0.
    if (Col0Visible) {
        const rtl::String number = OnDrawNumberCell
                                       ? OnDrawNumberCell(this, {m, 0}) + u"  "
                                       : rtl::Format(u" %0.n ", {static_cast<double>(m)});
        w0 = canvas.TextWidth(number);
    }
    SetColWidths(0, w0);
    SetColWidths(1, std::max(ClientWidth() - w0, 0));
    TopRowHeightComputed = TopRow();
    // The default row height is the single-line height of a sample word in the grid's font with
    // slot 0's language font on top.
    gfx::TRect one = gfx::Rect(0, 0, 0x3FFF, 0);
    canvas.DrawText(u"one", one, gfx::DT_CALCRECT | gfx::DT_SINGLELINE);
    // Setting the default drops every row's own height, so only a new default is set: rows
    // measured before (and those a stop leaves unmeasured) keep their heights.
    if (DefaultRowHeight() != std::max(one.Height(), 1))
        SetDefaultRowHeight(std::max(one.Height(), 1));
    // Only rows from the current top through one estimated screenful are measured, so rows further
    // down keep the default height until scrolling brings them into this window. A nonzero global
    // panic state stops the loop early.
    if (AComputeIndividualLines || FontHasChanged) {
        ScreenFulOfRows = ClientHeight() / std::max(MinLineHeight, 1);
        const int32_t width = ColWidths(1) - ColWidths(0) - kMeasureMargin;
        const int64_t last =
            std::min<int64_t>(int64_t(TopRowHeightComputed) + ScreenFulOfRows, RowCount() - 1);
        for (int64_t r = TopRowHeightComputed;
             r <= last && Useful_Classes_base::global_panic_state == 0; ++r)
            SetRowHeights(static_cast<int32_t>(r), MeasureRow(static_cast<int32_t>(r), width));
    }
    ui::Screen().SetCursor(cursor);
}

// Remeasures only when the new top row leaves the last measured window: after measuring from row
// 100 with a screenful of 30, scrolling to 120 keeps the heights, while 131 or 99 remeasures.
void TTextStringGridVirtual::TopLeftChanged() {
    ui::TDrawGrid::TopLeftChanged();
    const int64_t top = TopRow();
    if (top < TopRowHeightComputed || top > int64_t(TopRowHeightComputed) + ScreenFulOfRows)
        ComputeHeightsAndWidths(true);
}

// ---- Painting --------------------------------------------------------------------------------

void TTextStringGridVirtual::Paint() {
    // While the global busy flag is set, nothing is painted, not even the grid lines.
    if (Wdef::Global_Busy_Dont_Show_Data)
        return;
    ui::TDrawGrid::Paint();
}

void TTextStringGridVirtual::DrawTheCell(int32_t ACol, int32_t ARow, ui::TRect Rect,
                                         ui::TGridDrawState State) {
    // Cells are left unpainted when no language is in use, while any busy flag is set, for spare
    // rows with no line and for slots whose font size is 0.
    if (number_of_languages_in_use <= 0 || Wdef::Global_Busy_Dont_Show_Data || fBusy)
        return;
    const TTwoIntegers d = RowNumberToStringlistNum(ARow);
    if (!LineExists(d))
        return;
    const Wdef::Tfixed_lang_details32& lang =
        StringArray[static_cast<size_t>(d.arraynum)].lang_and_fname_RTL.language;
    if (lang.new_win_font.fontsize == 0)
        return;
    RTL_and_LTR_Painting::TMyTextDrawer& p = *Displayers[static_cast<size_t>(d.arraynum)];
    p.SetMainColoursTo(lang.cores);
    gfx::TCanvas& canvas = Canvas();
    canvas.Font.Color = lang.cores.colours[tct_text];
    canvas.Brush.Style = gfx::bsSolid;
    canvas.Brush.Color = lang.cores.colours[tct_background];
    // The number shown is the 1-based line number within its own list, so with n = 2, rows 4 and 5
    // both show 3; an OnDrawNumberCell handler can supply the text instead.
    if (ACol == 0) {
        const rtl::String number = OnDrawNumberCell
                                       ? OnDrawNumberCell(this, d)
                                       : rtl::Format(u"%0.n", {static_cast<double>(d.rownum + 1)});
        Rect.Left -= 2;
        Rect.Right -= 2;
        canvas.Font.Color = TMS_utils::GetABaseTMSHighlightedTextColour(Global_TMSStyle);
        canvas.Brush.Color = TMS_utils::GetABaseTMSHighlightBackgroundColour(Global_TMSStyle);
        canvas.FillRect(Rect);
        canvas.DrawText(number, Rect, gfx::DT_RIGHT);
        return;
    }
    // A focused cell is painted with the same selected colours as a selected one.
    const bool selected = State.Contains(ui::gdSelected) || State.Contains(ui::gdFocused);
    // The drawer's base typefaces for this state are saved and cleared, and they are put back at
    // the end, so a heading's added bold never carries over to later cells.
    const my_types_mini::Ttypeface_Set saved = p.GetBaseTypefaces(selected);
    p.SetBaseTypefaces(selected, {});
    rtl::String line = LineAt(d);
    const bool heading = IsHeading(line);
    const bool hadBold =
        p.main_colours_and_typefaces.default_typeface.Contains(my_types_mini::tf_bold);
    // Headings are drawn bold without their tags; bold is removed again afterwards only if the
    // default typeface did not already have it.
    if (heading) {
        line = WithoutHeadingTags(line);
        p.IncludeOrExcludeInDefaultTypeface(my_types_mini::tf_bold, true);
    }
    // The grid font is set per cell from the slot's language font, which also updates
    // FontHasChanged for the next ComputeHeightsAndWidths.
    SetTheFont(lang.new_win_font, p.GetBaseTypefaces(selected));
    canvas.Font = Font;
    canvas.Font.Color = lang.cores.colours[tct_text];
    if (selected) {
        canvas.Font.Color = lang.cores.colours[tct_selected_text];
        canvas.Brush.Color = lang.cores.colours[tct_selected_background];
    }
    canvas.FillRect(Rect);
    p.DrawAChunkofText(line, canvas, Rect, lang.lcid, Wdef::default_aligned, selected, false, true,
                       false);
    if (heading && !hadBold)
        p.IncludeOrExcludeInDefaultTypeface(my_types_mini::tf_bold, false);
    p.SetBaseTypefaces(selected, saved);
}

// ---- Rows and lines --------------------------------------------------------------------------

TRowStringRec TTextStringGridVirtual::GetCurrentRowText() const {
    // Uses the slot and line of the current grid row; a missing line gives an empty record.
    const TTwoIntegers d = ArrayDetailsFromRow();
    if (number_of_languages_in_use <= 0 || !LineExists(d))
        return {};
    return {LineAt(d), d};
}

// The line is written at the slot and line carried in Value, not at the current row, and all
// visible heights are then remeasured.
void TTextStringGridVirtual::SetCurrentRowText(const TRowStringRec& Value) {
    const TTwoIntegers d = Value.details;
    if (number_of_languages_in_use <= 0 || !LineExists(d))
        return;
    StringArray[static_cast<size_t>(d.arraynum)].Stringlist->Put(d.rownum, Value.line);
    ComputeHeightsAndWidths(true);
    Refresh();
}

// Succeeds only when the row really belongs to aLangnum's slot; a row of any other language gives
// a failed, empty result.
TLineAndOK TTextStringGridVirtual::GetTextOfRowForLanguage(int32_t ARow, int32_t aLangnum) const {
    const TTwoIntegers d = RowNumberToStringlistNum(ARow);
    if (number_of_languages_in_use <= 0 || !SlotOK(aLangnum) || d.arraynum != aLangnum ||
        !LineExists(d))
        return {};
    return {true, LineAt(d)};
}

// For a negative row, this reads slot 0's language, and the row is not checked against the list
// length.
Wdef::Tfixed_lang_details32 TTextStringGridVirtual::LanguageFromRow(int32_t ARow) const {
    if (number_of_languages_in_use <= 0)
        return {};
    return StringArray[static_cast<size_t>(RowNumberToStringlistNum(ARow).arraynum)]
        .lang_and_fname_RTL.language;
}

rtl::String TTextStringGridVirtual::FilenameFromRow(int32_t ARow) const {
    if (number_of_languages_in_use <= 0)
        return u"";
    return StringArray[static_cast<size_t>(RowNumberToStringlistNum(ARow).arraynum)]
        .lang_and_fname_RTL.filename;
}

// Missing lines count as 0 characters, because LineAt returns an empty string for them.
int32_t TTextStringGridVirtual::CharacterCountInRow(int32_t ARow) const {
    if (number_of_languages_in_use <= 0)
        return 0;
    return static_cast<int32_t>(LineAt(RowNumberToStringlistNum(ARow)).size());
}

// The record returned holds a copy of the slot's record, so the caller gets the language for
// formatting. With numbers on, the prefix is the 1-based line number and the abbreviated language
// name, each in angle brackets, followed by a tab.
TLineAndNumberStrs TTextStringGridVirtual::OneLineOfText(int32_t rownum, bool with_numbers) const {
    const TTwoIntegers d = RowNumberToStringlistNum(rownum);
    if (number_of_languages_in_use <= 0 || !LineExists(d))
        return {};
    my_kpSmall::MyYieldProcess();
    TLineAndNumberStrs r;
    r.rec = StringArray[static_cast<size_t>(d.arraynum)];
    r.valid = true;
    r.line = LineAt(d);
    if (with_numbers)
        r.num = rtl::Format(u"<%0.n><%s>", {static_cast<double>(d.rownum + 1),
                                            Wdef::LanguageNameAbbreviated(FromWide(
                                                r.rec.lang_and_fname_RTL.language.nome))}) +
                u"\t";
    return r;
}

// The target row must fall inside the grid. The view scrolls only when the row lies below the
// visible rows, and then that row becomes the top row.
void TTextStringGridVirtual::SetRowTo(int32_t arraynum, int32_t AStringlistLine) {
    if (!SlotOK(arraynum) || number_of_languages_in_use <= 0)
        return;
    const int32_t r = arraynum + AStringlistLine * number_of_languages_in_use;
    if (r < 0 || r >= RowCount())
        return;
    SetRow(r);
    if (r > TopRow() + VisibleRowCount())
        SetTopRow(r);
    Refresh();
}

// Moves to the next line of the same slot, which is n grid rows further down; nothing happens at
// the slot's last line.
void TTextStringGridVirtual::DownOneRow() {
    const TTwoIntegers d = ArrayDetailsFromRow();
    if (LineExists({d.rownum + 1, d.arraynum}))
        SetRowTo(d.arraynum, d.rownum + 1);
}

void TTextStringGridVirtual::UpOneRow() {
    const TTwoIntegers d = ArrayDetailsFromRow();
    if (d.rownum > 0 && LineExists({d.rownum - 1, d.arraynum}))
        SetRowTo(d.arraynum, d.rownum - 1);
}

// Stores the grid row number without any range check; duplicates are not added.
void TTextStringGridVirtual::SelectLine(int32_t arraynum, int32_t ARow) {
    if (!SlotOK(arraynum))
        return;
    const int32_t r = StringlistNumToRowNum(arraynum, ARow);
    if (MySelectedRows->Find(r) < 0)
        MySelectedRows->AddOne(r);
}

// ---- Editing ---------------------------------------------------------------------------------

bool TTextStringGridVirtual::CurrentLineOfSlot(int32_t arraynum, TTwoIntegers& d,
                                               rtl::String& line) const {
    // Takes the line number of the current grid row but reads it from the given slot, so editing a
    // slot acts on the line aligned with the current row even when that row shows another
    // language.
    if (!SlotOK(arraynum))
        return false;
    d = {ArrayRowFromRow(), arraynum};
    if (!LineExists(d))
        return false;
    line = LineAt(d);
    return true;
}

// Empty lines are cut without asking. A non-empty line is cut only when OnConfirmCutLine is set
// and returns true. Deleting shifts the later lines of this slot up by one, so they move against
// the other languages' lines.
void TTextStringGridVirtual::CutRow(int32_t arraynum) {
    TTwoIntegers d;
    rtl::String line;
    if (fBusy || !CurrentLineOfSlot(arraynum, d, line))
        return;
    if (!line.empty() && !(OnConfirmCutLine && OnConfirmCutLine(this, line)))
        return;
    StringArray[static_cast<size_t>(arraynum)].Stringlist->Delete(d.rownum);
    Refresh();
}

// Runs backwards so that deleting a line does not skip the one after it; every slot is cleaned,
// not only the slots in use.
void TTextStringGridVirtual::CutAllEmptyRows() {
    if (fBusy)
        return;
    for (int32_t s = 0; s < kSlots; ++s) {
        rtl::TStringList& l = *StringArray[static_cast<size_t>(s)].Stringlist;
        for (int32_t i = l.Count() - 1; i >= 0; --i)
            if (l.Get(i).empty())
                l.Delete(i);
    }
    ComputeHeightsAndWidths(true);
    Refresh();
}

// A line number equal to the list's count appends at the end; the later lines of that slot move
// down one row against the other languages.
void TTextStringGridVirtual::InsertARow() {
    if (fBusy || number_of_languages_in_use <= 0)
        return;
    const TTwoIntegers d = ArrayDetailsFromRow();
    rtl::TStringList& l = *StringArray[static_cast<size_t>(d.arraynum)].Stringlist;
    if (d.rownum > l.Count())
        return;
    l.Insert(d.rownum, u"");
    Refresh();
}

// The joined text goes into the neighbour line and the current line is emptied rather than
// deleted, so the rows of all languages stay aligned. If either part was a heading, the tags are
// stripped and put around the whole: "a" joined with "<b>b</b>" below gives "<b>a b</b>".
void TTextStringGridVirtual::JoinRow(int32_t arraynum, bool to_one_below) {
    if (fBusy || !SlotOK(arraynum))
        return;
    rtl::TStringList& l = *StringArray[static_cast<size_t>(arraynum)].Stringlist;
    const int32_t i = ArrayRowFromRow();
    if (i < 0 || i >= l.Count())
        return;
    int32_t j;
    // Text order follows the lines: joining down puts the current text first, while joining up
    // puts the line above first.
    if (to_one_below) {
        if (i >= l.Count() - 1)
            return;
        j = i + 1;
    } else {
        if (i == 0)
            return;
        j = i - 1;
    }
    const rtl::String a = l.Get(i), b = l.Get(j);
    const bool heading = IsHeading(a) || IsHeading(b);
    const rtl::String ta = WithoutHeadingTags(a), tb = WithoutHeadingTags(b);
    rtl::String joined = to_one_below ? ta + u" " + tb : tb + u" " + ta;
    if (heading)
        joined = rtl::String(kHeadOn) + joined + rtl::String(kHeadOff);
    l.Put(i, u"");
    l.Put(j, joined);
    const int32_t r = StringlistNumToRowNum(arraynum, j);
    if (r >= 0 && r < RowCount())
        SetRow(r);
    Refresh();
}

// Splits at the end of the first occurrence of LeftHalf. "abc def" with LeftHalf "abc" becomes
// "abc" followed by "def". Nothing changes when LeftHalf is not found or nothing but spaces
// follows it. The new line pushes the later lines of this slot down by one.
void TTextStringGridVirtual::SplitRow(const TRowStringRec& ARowStringRec,
                                      const rtl::String& LeftHalf) {
    const TTwoIntegers d = ARowStringRec.details;
    if (!LineExists(d) || LeftHalf.empty())
        return;
    rtl::TStringList& l = *StringArray[static_cast<size_t>(d.arraynum)].Stringlist;
    const rtl::String line = l.Get(d.rownum);
    const size_t p = line.find(LeftHalf);
    if (p == rtl::String::npos)
        return;
    const rtl::String right = rtl::Trim(std::u16string_view(line).substr(p + LeftHalf.size()));
    const rtl::String left = rtl::Trim(std::u16string_view(line).substr(0, p + LeftHalf.size()));
    if (right.empty())
        return;
    l.Put(d.rownum, right);
    l.Insert(d.rownum, left);
    Refresh();
}

// Adds the heading tags to a plain line and strips them from a heading, so two calls in a row give
// back the original text.
void TTextStringGridVirtual::ToggleAsHeadingRow(int32_t arraynum) {
    TTwoIntegers d;
    rtl::String line;
    if (!CurrentLineOfSlot(arraynum, d, line))
        return;
    StringArray[static_cast<size_t>(arraynum)].Stringlist->Put(
        d.rownum, IsHeading(line) ? WithoutHeadingTags(line)
                                  : rtl::String(kHeadOn) + line + rtl::String(kHeadOff));
    Refresh();
}

// Double spaces are removed and then the line is trimmed; the list is written and repainted only
// when the text actually changed.
void TTextStringGridVirtual::TrimRow(int32_t arraynum) {
    TTwoIntegers d;
    rtl::String line;
    if (fBusy || !CurrentLineOfSlot(arraynum, d, line))
        return;
    const rtl::String t = TrimmedLine(line);
    if (t != line) {
        StringArray[static_cast<size_t>(arraynum)].Stringlist->Put(d.rownum, t);
        Refresh();
    }
}

// Only slots in use are cleaned, with a yield after each line so the program stays responsive on
// long lists.
void TTextStringGridVirtual::TrimAllRows() {
    bool changed = false;
    for (int32_t s = 0; s < number_of_languages_in_use; ++s) {
        rtl::TStringList& l = *StringArray[static_cast<size_t>(s)].Stringlist;
        for (int32_t i = 0; i < l.Count(); ++i) {
            my_kpSmall::MyYieldProcess();
            const rtl::String line = l.Get(i);
            const rtl::String t = TrimmedLine(line);
            if (t != line) {
                l.Put(i, t);
                changed = true;
            }
        }
    }
    if (changed)
        Refresh();
}

// ---- Searching -------------------------------------------------------------------------------

void TTextStringGridVirtual::SetupSearchForLanguage(
    const Wdef::TSearch_word_format_rec& search_rec, uint32_t,
    const my_types_mini::TMyCanvasColourRecAndTypeface& colours) {
    // The LCID argument is not used. The search is recorded as the current one, stamped with the
    // current column, and then either replaces an equal search already held by the drawer or is
    // added to it.
    if (!SlotOK(search_rec.Langnum))
        return;
    RTL_and_LTR_Painting::TMyTextDrawer& p = *Displayers[static_cast<size_t>(search_rec.Langnum)];
    p.search_colours_and_style = colours;
    last_search = current_search;
    current_search = search_rec;
    current_search.SearchColumn = Col();
    const int32_t idx = p.IndexOfASearch(current_search);
    if (idx >= 0)
        p.SetASearch(idx, current_search);
    else
        p.AddASearch(current_search);
}

// The drawer is given the outside search-word list; the LCID argument is not used.
void TTextStringGridVirtual::SetupSearchForLanguage(
    search_engines::TSearchWordItems* aSearchWordList, int32_t lang, uint32_t,
    const my_types_mini::TMyCanvasColourRecAndTypeface& colours) {
    if (!SlotOK(lang))
        return;
    RTL_and_LTR_Painting::TMyTextDrawer& p = *Displayers[static_cast<size_t>(lang)];
    p.search_colours_and_style = colours;
    p.AssignOtherSWList(aSearchWordList);
}

void TTextStringGridVirtual::SetupSearchDisplay(
    search_engines::TSearchWordItems* aSearchWordList, uint32_t anLCID, int32_t aLangnum,
    const my_types_mini::TMyCanvasColourRecAndTypeface& colours) {
    if (!SlotOK(aLangnum))
        return;
    search_language = aLangnum;
    SetupSearchForLanguage(aSearchWordList, aLangnum, anLCID, colours);
}

// The slot comes from the current row and overrides the record's Langnum, so a search always
// highlights the language under the cursor.
void TTextStringGridVirtual::SetupSearchDisplay(
    const Wdef::TSearch_word_format_rec& search_rec,
    const my_types_mini::TMyCanvasColourRecAndTypeface& colours) {
    const int32_t slot = ArrayDetailsFromRow().arraynum;
    if (!SlotOK(slot))
        return;
    search_language = slot;
    Wdef::TSearch_word_format_rec r = search_rec;
    r.Langnum = static_cast<int16_t>(slot);
    SetupSearchForLanguage(r, LanguageFromRow(Row()).lcid, colours);
}

// Drawers already using another list keep it; the first argument is not used.
void TTextStringGridVirtual::AssignDisplaySearchItems(
    int32_t, search_engines::TSearchWordItems* aSearchItems) {
    for (int32_t s = 0; s < kSlots; ++s) {
        RTL_and_LTR_Painting::TMyTextDrawer& p = *Displayers[static_cast<size_t>(s)];
        if (!p.using_otherSWList)
            p.AssignOtherSWList(aSearchItems);
    }
}

void TTextStringGridVirtual::ClearSearchDisplay(const Wdef::TSearch_word_format_rec& last) {
    for (int32_t s = 0; s < kSlots; ++s)
        Displayers[static_cast<size_t>(s)]->ClearOneSearch(last);
}

void TTextStringGridVirtual::ClearAllSearches(int32_t alanguage) {
    if (SlotOK(alanguage))
        Displayers[static_cast<size_t>(alanguage)]->ClearAllSearches();
}

// The search is added to the slot's hit list if it is not already there, and its hit count is then
// raised by one.
void TTextStringGridVirtual::SetASearchSuccess(const Wdef::TSearch_word_format_rec& asearch,
                                               int32_t alanguage) {
    if (!SlotOK(alanguage))
        return;
    search_engines::TSearchWordItems& l = *StringArray[static_cast<size_t>(alanguage)].search_info;
    l.IncrementHits(l.EnsureContains(asearch));
}

bool TTextStringGridVirtual::SearchHasAnyHits(int32_t alanguage) const {
    return SlotOK(alanguage) &&
           StringArray[static_cast<size_t>(alanguage)].search_info->TotalHits() >= 1;
}

// The start line itself is never tested. With Ctrl held, the step is 10, so only every tenth line
// is looked at and hits between them are missed. The result is -1 when the next step would leave
// the list: with 5 lines and a start at -1, a step of 10 finds nothing. BusySearching stays set
// across the yields in the loop.
int32_t TTextStringGridVirtual::NextStringlistLineWithSearchText(TTwoIntegers from,
                                                                 bool downwards) {
    if (!SlotOK(from.arraynum))
        return -1;
    THeld searching(BusySearching);
    const int32_t step = ui::GetKeyState(ui::VK_CONTROL) < 0 ? 10 : 1;
    const rtl::TStringList& l = *StringArray[static_cast<size_t>(from.arraynum)].Stringlist;
    const RTL_and_LTR_Painting::TMyTextDrawer& p = *Displayers[static_cast<size_t>(from.arraynum)];
    const int32_t last = l.Count() - 1;
    // A start outside the slot's lines starts just outside them, so that only lines
    // 0 .. last are read: upwards from beyond the slot the last line comes first.
    int64_t line = std::clamp<int64_t>(from.rownum, -1, int64_t{last} + 1);
    while (true) {
        // Every line from the last one (downwards) or line 0 (upwards) is looked at.
        if (downwards ? line + step > last : line - step < 0)
            return -1;
        line += downwards ? step : -step;
        if (p.LineContainsAnySearchWords(l.Get(static_cast<int32_t>(line))))
            return static_cast<int32_t>(line);
        my_kpSmall::MyYieldProcess();
    }
}

void TTextStringGridVirtual::CopyAnySearchHitLinesTo(TTextStringGridVirtual& Destination) {
    if (fBusy || &Destination == this)
        return;
    THeld busy(fBusy);
    Destination.ClearTheStringArray();
    const int32_t n = number_of_languages_in_use;
    int32_t m = 0;
    for (int32_t s = 0; s < n; ++s)
        m = std::max(m, StringArray[static_cast<size_t>(s)].Stringlist->Count());
    // Line i counts as a hit when any language's line i contains a search word; then line i of
    // every language is copied, with missing lines as empty strings, so the copy stays aligned.
    // The destination's language count and heights are not set here.
    for (int32_t i = 0; i < m; ++i) {
        my_kpSmall::MyYieldProcess();
        bool hit = false;
        for (int32_t s = 0; s < n && !hit; ++s)
            hit = LineExists({i, s}) &&
                  Displayers[static_cast<size_t>(s)]->LineContainsAnySearchWords(LineAt({i, s}));
        if (!hit)
            continue;
        for (int32_t t = 0; t < n; ++t)
            Destination.StringArray[static_cast<size_t>(t)].Stringlist->Add(LineAt({i, t}));
    }
    Destination.SetSearchRecColoursAndStyles(GetSearchColoursAndStylesFixedArr());
    Destination.SetDisplayColours(GetDisplayColoursFixedArr());
}

// Adds the length plus 2 of each row of the slot up to the current row, with the current row
// counting only half its share, rounded up: lines of 8 and 4 characters, with the cursor on the
// second, give 10 + 3 = 13. A current row of another slot adds no half.
int32_t TTextStringGridVirtual::HighlightedRowMidCharacter(int32_t array_to_search) {
    if (!SlotOK(array_to_search) || number_of_languages_in_use <= 0)
        return 0;
    int64_t sum = 0;
    for (int32_t r = 0; r <= Row(); ++r) {
        const TTwoIntegers d = RowNumberToStringlistNum(r);
        if (d.arraynum != array_to_search)
            continue;
        const int64_t share = CharacterCountInRow(r) + 2;
        sum += r == Row() ? share - share / 2 : share;
    }
    return static_cast<int32_t>(std::min<int64_t>(sum, 0x7FFFFFFF));
}

// Each row of the slot adds twice its length plus 2, and the first row whose running total passes
// charnum is selected: with lines of 8 and 4 characters, the totals are 20 and 32, so 25 selects
// the second line. When no row passes, nothing changes.
void TTextStringGridVirtual::SetHighlightedRowTo(int32_t charnum, int32_t array_to_search) {
    if (!SlotOK(array_to_search) || number_of_languages_in_use <= 0)
        return;
    int64_t sum = 0;
    for (int32_t r = 0; r < RowCount(); ++r) {
        if (RowNumberToStringlistNum(r).arraynum != array_to_search)
            continue;
        sum += 2 * (int64_t(CharacterCountInRow(r)) + 2);
        if (sum > charnum) {
            SetRow(r);
            SetTopRow(std::max(0, r - kTopRowsAboveHighlight));
            return;
        }
    }
}

// ---- Saving ----------------------------------------------------------------------------------

rtl::String TTextStringGridVirtual::CellsFormattedAsAString(const TLineAndNumberStrs& l,
                                                            basic_types::TSave_as_format fmt) {
    // For formats other than RTF, the result is simply the number prefix plus the line. For RTF,
    // the line is also appended to the hidden editor at its end in the language's font, size, text
    // colour and background, followed by a line break.
    if (fmt != basic_types::as_RTF)
        return l.num + l.line;
    const Wdef::Tfixed_lang_details32& lang = l.rec.lang_and_fname_RTL.language;
    RTFEdit->SetSelStart(RTFEdit->TextLength());
    if (lang.new_win_font.fontsize > 0)
        RTFEdit->SelAttributes().SetSize(lang.new_win_font.fontsize);
    RTFEdit->SelAttributes().SetName(FromWide(lang.new_win_font.fontname));
    RTFEdit->SelAttributes().SetColor(lang.cores.colours[tct_text]);
    rtf_utils::RichEdit_SetSelBackgroundColour(*RTFEdit, lang.cores.colours[tct_background]);
    const rtl::String s = l.num + l.line;
    RTFEdit->SetSelText(s + u"\r\n");
    return s;
}

bool TTextStringGridVirtual::SavedAsText(const rtl::String& filename, bool with_numbers,
                                         basic_types::TSave_as_format ASavefmt) {
    // Only plain text, Excel and RTF are accepted; a save while busy or with no language in use
    // returns false without writing anything.
    if (number_of_languages_in_use <= 0 || fBusy)
        return false;
    if (ASavefmt != basic_types::as_txt && ASavefmt != basic_types::as_Excel_spreadsheet &&
        ASavefmt != basic_types::as_RTF)
        return false;
    THeld busy(fBusy);
    // The editor is emptied and switched to rich text, with defaults taken from the grid's font
    // and colour, before CellsFormattedAsAString appends the lines.
    if (ASavefmt == basic_types::as_RTF) {
        RTFEdit->SetText(u"");
        RTFEdit->PlainText = false;
        RTFEdit->DefAttributes().SetName(Font.Name);
        RTFEdit->DefAttributes().SetSize(Font.Size());
        RTFEdit->DefAttributes().SetStyle(Font.Style);
        RTFEdit->DefAttributes().SetColor(Color);
        RTFEdit->Lines().BeginUpdate();
    }
    rtl::TStringList list;
    // Rows are written in grid order, so the languages' lines alternate in the output just as they
    // are shown.
    for (int32_t r = 0; r < RowCount(); ++r) {
        const TLineAndNumberStrs l = OneLineOfText(r, with_numbers);
        if (l.valid)
            list.Add(CellsFormattedAsAString(l, ASavefmt));
    }
    if (ASavefmt == basic_types::as_RTF)
        RTFEdit->Lines().EndUpdate();
    // The text list is written in the Unicode encoding, replacing the file. Excel output depends
    // on the On_ExportStringlistToExcel handler and is false without one. RTF is saved from the
    // editor's lines. An rtl::Exception while writing gives false, and fBusy is restored by the
    // guard in every case.
    try {
        switch (ASavefmt) {
        case basic_types::as_txt:
            os::WriteFileReplacing(filename, [&](rtl::TStream& f) {
                list.SaveToStream(f, rtl::TEncoding::Unicode());
            });
            return true;
        case basic_types::as_Excel_spreadsheet:
            return On_ExportStringlistToExcel && On_ExportStringlistToExcel(this, &list, filename);
        default:
            RTFEdit->Lines().SaveToFile(filename);
            return true;
        }
    } catch (const rtl::Exception&) {
        return false;
    }
}

// Makes the grid available as a component on the Samples page.
void Register() {
    ui::RegisterComponents(
        u"Samples", {ui::ComponentClassOf<TTextStringGridVirtual>(u"TTextStringGridVirtual")});
}

} // namespace textstringgridU
