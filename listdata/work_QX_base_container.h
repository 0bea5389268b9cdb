// The base of every result list: it keeps the entries in an array of its own, owns the list's
// column headings, formula handler, undo list, extra font list, stored-list header and a few
// further objects, and defines the virtual operations through which the grid and the tools
// reach the data.
//
// Entries: the array holds the tool's entry objects; the base never frees them in Clear or in
// its destructor (the tool does), but Zap, ReduceTo and UnJoinAll free the entries they drop
// (a dropped member whose head stays goes to its head, which frees it later).
//
// Base part of a saved list (little-endian), as SaveToStream writes it:
// - the formula handler's stream (Parser);
// - the headings stream (headingsU);
// - the stored-list header (work_base_elements), with entries = Count, can_save_deleted set and
//   a version of at least 21;
// - Int32 sentinel_const (6789), read back only from version 10 on.
// A tool's list class then writes its entries, each followed by its private part.
//
// Virtual calls in a constructor reach only the base bodies here, so the creation steps that a
// tool may override run again in AfterConstruction, which Create<T> calls.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/Useful_Classes_base_numeric.h"
#include "foundation/Useful_Classes_base_records.h"
#include "foundation/Wdef.h"
#include "foundation/basic_types_grid.h"
#include "foundation/basic_types_records.h"
#include "foundation/my_types_grid_strings.h"
#include "gfx/colors.h"
#include "listdata/Parser.h"
#include "listdata/headingsU.h"
#include "listdata/search_categorising.h"
#include "listdata/work_QX_base_cells.h"
#include "listdata/work_QX_base_entries.h"
#include "listdata/work_QX_base_undo.h"
#include "listdata/work_QX_base_words_and_tags.h"
#include "listdata/work_base_elements.h"
#include "rtl/lists.h"
#include "rtl/object.h"
#include "rtl/set.h"
#include "rtl/streams.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"
#include "textproc/QXBaseHolderUnit.h"
#include "textproc/file_utils.h"
#include "ui/grids.h"
#include "ui/intlist.h"

namespace work_QX_base {

// Follows the stored-list header of every saved list.
constexpr int32_t sentinel_const = 6789;
// The lowest header version this system writes.
constexpr int32_t kLowestSavedVersion = 21;
// The first header version followed by the sentinel.
constexpr int32_t kFirstVersionWithSentinel = 10;
// The entry array holds fewer slots than this.
constexpr int32_t kMaxEntryCapacity = 134217728;

class TQXBaseDataClass;

// Word-cloud state of a list.
struct TCloudDataRec {
    int32_t word_column = 0;
    int32_t frequency_column = 0;
    int32_t nextWordCloudNum = 0;
    int32_t lowest_frequency = 0;
    int32_t highest_frequency = 0;
    bool is_patterns_data = false;
};

// How a list's dates are grouped into periods.
struct TTimelineSettings {
    basic_types::TTimeLineDisplayBasis basis = basic_types::tlpb_unknown;
};

struct TNumberAndTotalRec {
    int32_t num = 0;
    int32_t total = 0;
};

// The result of a condition pass: the entry found (-1 for none) and the entries accepted.
struct TIntegerAndTotalRec {
    int32_t n = 0;
    int32_t total = 0;
};

// An entry's join list (not handed over; nil without a private object) with a copy of its
// details.
struct TJoinlistAndDetails {
    TJoinlist* joinlist = nullptr;
    work_base_elements::TPrivateDetailsRec3 details;
};

// A method of an object telling whether entry p holds the stored word at the start, the end or
// as a number: 0 when it does. Object and code are kept apart, as in TQXBaseListSortCompare.
struct TQXBaseListPosCompare {
    using TCode = int32_t (rtl::TObject::*)(void* p, bool at_start, bool at_end, bool is_number);
    rtl::TObject* Data = nullptr;
    TCode Code = nullptr;

    explicit operator bool() const { return Data != nullptr && Code != nullptr; }
    int32_t operator()(void* p, bool at_start, bool at_end, bool is_number) const {
        return (Data->*Code)(p, at_start, at_end, is_number);
    }
};

using TQXBaseDataClassNotifyEvent = std::function<void(TQXBaseDataClass* Sender)>;
using TGetCentreOfMainFormEvent = std::function<gfx::TPoint()>;
using TStringBooleanAndIntProc =
    std::function<void(const rtl::String& s, bool redo, int32_t count)>;
using TProgressPercent = std::function<void(int32_t percent)>;

// Whether list type t has a Set (category) column.
bool ListHasASetColumn(Wdef::TQuorvexList t);

class TQXBaseDataClass : public rtl::TObject {
public:
    TQXBaseDataClass(QXBaseHolderUnit::TQXBaseHolder* APatrao,
                     TQXBaseListObjectClass TheEntriesClass, Wdef::TGrid_alternatives AbaseGridKind,
                     Wdef::TQuorvexList AlistType, int32_t ASignature);
    TQXBaseDataClass(const TQXBaseDataClass&) = delete;
    TQXBaseDataClass& operator=(const TQXBaseDataClass&) = delete;
    // Frees what the list owns; not the entries.
    ~TQXBaseDataClass() override;

    // A new list of class T, with AfterConstruction run.
    template <class T, class... A> static std::unique_ptr<T> Create(A&&... args) {
        auto l = std::make_unique<T>(std::forward<A>(args)...);
        l->AfterConstruction();
        return l;
    }
    // The creation steps that reach a tool's overrides: SetSortSettingsToDefault(True),
    // SetSortAlphAscending, then LastQXSortSettings := QXSortSettings.
    virtual void AfterConstruction();

    // ---- fields ----
    int32_t fcodepage = 0; // code page of entries held as 8-bit text
    basic_types::TSortLevel FSortStage = basic_types::main_sort;
    bool fEntries_converted_to_Unicode = false;
    int32_t fSignature = 0;
    int32_t fColumnBeingEdited = -1;
    int32_t fSort_start = 0;
    int32_t fSort_Finish = 0;
    int32_t fnearest_word_num = 0;
    // The running-total checkpoints of one column (of its key).
    struct TRunningTotalCache {
        int32_t count = 0;  // the row count they were made for
        int32_t filled = 0; // checkpoints 0 .. this - 1 are computed
        work_base_elements::extended_array values;
    };
    // One cache per column, made on first use: a running total over cells that are running
    // totals of another column fills both at once.
    std::map<long double, TRunningTotalCache> intermediate_values;
    rtl::Set<my_types::TDrawGridStringOrder> AffixIgnores;
    std::array<void*, basic_types::kSortLevelCount> fPrivateSortData{};
    TQXBaseDataClassNotifyEvent OnTimelineBasisChange;
    work_base_elements::TOnNumericalDataEvent OnNumericalData;
    TGetCentreOfMainFormEvent OnGetCentreOfMainForm;
    TStringBooleanAndIntProc OnReportUnOrRedoAction;
    std::unique_ptr<TUndoList> UndoList;
    bool fColumnTotalsComputed = false;
    work_base_elements::TQXBaseListSortCompare CompareWordsFunct;
    QXBaseHolderUnit::TQXBaseHolder* Patroa = nullptr; // the per-list holder; not owned
    Wdef::TListModifications_Set ListModified;
    work_base_elements::TSortSettings QXSortSettings;
    work_base_elements::TSortSettings LastQXSortSettings;
    TCloudDataRec cloudData;
    double base_compare_textdate = 0;
    float base_compare_single = 0;
    const void* base_compare_prefix_Pointer = nullptr;
    const void* base_compare_suffix_Pointer = nullptr;
    const void* base_compare_pointer = nullptr;
    rtl::String base_compare_prefix_string;
    rtl::String base_compare_suffix_string;
    rtl::String base_compare_string;
    bool base_compare_Boolean = false;
    int32_t base_compare_int = 0;
    int32_t base_compare_wordlength = 0;
    int32_t last_match_index = -1;
    int32_t true_current_sort_column = 0;
    int32_t lemma_entries_added = 0;
    int32_t compare_ID_with = 0;
    int32_t compare_ID_base = 0;
    int32_t MarcacoesExistentes = 0; // number of marked entries
    int32_t ColumnTotalRowsToShow = 0;
    int32_t FindFromRow = 0;
    int32_t current_grid_row = -1;
    int32_t entries_with_set_column_used = 0;
    int32_t selected_compare_datarow = 0;
    Wdef::Talphabetical_sort AlphabeticalSubSort{};
    Wdef::TGrid_alternatives BaseGridKind{};
    bool include_custom_strings_saving = false;
    bool allow_freq_conversion = true;
    bool DataIsForStatusbar = false;
    bool ExportingReducedTextChars = false;
    bool ShowNormalisedNumbers = false;
    bool linguistic_match_found = false;
    bool DoingClipboardOperation = false;
    bool comparing_case_sensitively = false;
    std::vector<Wdef::TQXAlignment> Alignments;
    rtl::String statusbar_extra_str;
    rtl::String decimal_places_string;
    std::unique_ptr<work_base_elements::TStoredListInfoHolder> StoredListInfo;
    TQXBaseListPosCompare FindWordPosFunct;  // word-position test of 8-bit lists
    TQXBaseListPosCompare FindWordPosFunctW; // word-position test of UTF-16 lists

    // ---- properties ----
    int32_t Count() const { return fCount; }
    int32_t Capacity() const { return FCapacity; }
    Wdef::TQuorvexList ListType() const { return fList_type; }
    headingsU::TGridHeaderList* GridHeadings() const { return fGridHeadings.get(); }
    Wdef::TExtraFontList* MainExtraFontList() const { return fMainExtraFontList.get(); }
    TWordsAndTagsDisplayer* WordsAndTagsDisplayer() const { return fWordsAndTagsDisplayer.get(); }
    Parser::TParseFormulaHandler* ParseFormulaHandler() const { return fParseFormulaHandler.get(); }
    Useful_Classes_base::TQXActiveLongintList* ColumnSetnums() const {
        return fColumnSetnums.get();
    }
    const TQXBaseListObjectClass& EntriesClass() const { return fEntriesClass; }
    Wdef::TQXAction ListBusy() const { return fListBusy; }
    void SetListBusy(Wdef::TQXAction value) { fListBusy = value; }

    // ---- virtual operations, in slot order ----
    // Grows the entry array by a quarter above 64 slots, by 16 above 8, else by 4.
    virtual void Grow();
    virtual void AdjustEntryCount();
    virtual void AdjustStopListWordLengths(void* p);
    virtual bool CanDeleteRandomly(int32_t i);
    virtual rtl::String CheckedPPMFormatHeading(int32_t col, const Wdef::TGrid_data_rec& d);
    virtual int32_t CompareDispersions(void* p);
    virtual int32_t CompareWordsByLength(void* p);
    virtual void DoAnyFreqSorting();
    virtual TTimelineSettings GetTimelineSettings();
    virtual bool GetAFileStatus(int32_t i, bool b);
    virtual void SetAFileStatus(int32_t i, bool b, file_utils::TQXFilestatus status);
    virtual void ReportProgressPercent(int32_t n);
    virtual void ReportProgressShortMessage(const rtl::String& s);
    // Appends; the entry's index.
    virtual int32_t Add(TQXBaseListObject* AObject);
    virtual void AddJoinedWordDataToStringlist(int32_t aRow, rtl::TStringList* aList);
    virtual rtl::String ALineAsTextOnly(const rtl::String& aline);
    virtual bool BasedOnOneTextFile();
    // Whether column ACol may be edited; the column accepted is kept in fColumnBeingEdited.
    virtual bool CanEdit(int32_t ACol);
    virtual void ChangeListType(Wdef::TQuorvexList to_);
    virtual bool CloudDataNeedsSorting();
    // The descriptive statistics of every numerical column into its column data, with the
    // shares of divisions equal segments (at most 12); divisions <= 0 only clears
    // fColumnTotalsComputed.
    virtual void ComputeColumnTotals(int32_t divisions);
    // Grid data row to entry index.
    virtual int32_t Converted_Freq_Overall(int32_t i, Wdef::TGrid_alternatives window_type);
    virtual int32_t ConvertedToFrequency(int32_t i, Wdef::TGrid_alternatives window_type);
    virtual int32_t Cumulative_distinguisher();
    virtual bool DataHasAssociatedIndexData();
    virtual int32_t DefaultMainSortColumn();
    virtual void DoPostJoinOrUnjoiningOperation();
    // The base record of display column ACurrentCol in grid row aRow (0 the heading row): its
    // heading, the corner, heading-row and row-number cells, and the entry's marks; aRow comes
    // back as the entry row. A tool fills in its data cells.
    virtual Wdef::TGrid_data_rec DrawgridDataRec(int32_t ACurrentCol, int32_t& aRow,
                                                 Wdef::TGrid_alternatives aGridKInd);
    virtual int32_t DoAFilenameSearchAndReplace(const rtl::String& search,
                                                const rtl::String& replace, bool within_path_only);
    // A tool's sort entry point.
    virtual void DoASort(int32_t ATrueCol, int32_t start, int32_t finish);
    virtual int32_t DoASimpleSort();
    // The visible cells of grid row index as "caption: value" parts separated by tabs.
    virtual rtl::String EntryDetailsAsString(int32_t index);
    virtual TQXBaseListObject* GetEntryWhoseMainWordIs(const rtl::String& wd);
    virtual int32_t GetPlotOrTimelineColumnNumber();
    virtual Useful_Classes_base::TWordFreqAndSourceNum GetOneCloudDatum(int32_t index);
    virtual Useful_Classes_base::TWordFreqAndSourceNum GetNextCloudDatum();
    virtual bool GetStatusbarDataAsString(int32_t ATrueCol, int32_t ATrueRow);
    // last_match_index := the next (previous) matched entry, -1 when none.
    virtual void GotoNext();
    virtual void GotoPrevious();
    // The heading-row record of a column: the caption, or for a numerical column
    // CheckedPPMFormatHeading.
    virtual void GetTopRowDataRec(int32_t ACol, Wdef::TGrid_data_rec& d);
    virtual int32_t HeaderColumnToSortNeeded(basic_types::TSortLevel index, int32_t ATrueCol);
    virtual bool IsEmptyDataColumn(int32_t ACol);
    virtual int64_t ImportDataFromStringList(rtl::TStringList* AList, int64_t aPredefinedTotal);
    virtual std::unique_ptr<rtl::TStringList> LemmaListFromThisList();
    virtual int32_t ModifySourceTexts(int32_t how, const rtl::String& SW_char,
                                      const rtl::String& initials, bool dated);
    // The numbers of cell (ACol, aRow): all zero but computed_value 1.0.
    virtual Wdef::TNumberDisplayAndSinglesRec NumericalData(int32_t ACol, int32_t aRow);
    virtual Wdef::TGrid_head32 OneGridHeading(int32_t index, Wdef::TGrid_alternatives aGridKInd);
    // Summary rows above the entries.
    virtual int32_t OverallCount(Wdef::TGrid_alternatives aGridKInd);
    virtual void RecomputeTokens();
    virtual int32_t LemmaWordColumn();
    virtual int32_t MainWordColumn();
    virtual bool OKtoAddTimelineEntry(int32_t index);
    // Reads the base part in place of the list's content (see the top of this file). False
    // when the list is busy, a part is cut short or bad, or the sentinel is wrong; the list is
    // then left as it was.
    virtual bool ReadFromStream(rtl::TStream& Stream);
    // Removes entry index from the array (the entry is not freed). A bad index raises
    // rtl::Exception "Removing entry %d (Count=%d)".
    virtual void Remove(int32_t index);
    virtual std::unique_ptr<rtl::TStringList> SearchWordsAsStringlist();
    // The sort settings of one level; the sorting fills this in (False in the base).
    virtual bool Set1Sort(basic_types::TSortLevel index, int16_t ColumnPressed,
                          basic_types::TToggle Toggle);
    // Writes the base part (see the top of this file). False when a part could not be written.
    virtual bool SaveToStream(rtl::TStream& Stream);
    // A tool stores the sort key of entry p for level SortStage.
    virtual void SetBase(TQXBaseListObject* p, basic_types::TSortLevel SortStage);
    // True when entry n has no category text (nor, with include_colours, a colour of its own).
    virtual bool SetColumnIsEmptyInItem(int32_t n, bool include_colours);
    virtual void SetSortAsMainWordSort(basic_types::TSortLevel Index);
    virtual void Set3Sorts();
    virtual void SetTimelineFocussedSegment(int32_t m);
    // Bookmark bookmark_number moves to entry Datarow_number.
    virtual void SetABookmark(int32_t bookmark_number, int32_t Datarow_number);
    virtual std::unique_ptr<TSortAndTagMergedList> SortAndTagList();
    // The level's column differs from newColumn.
    virtual bool SortColumnChanged(basic_types::TSortLevel index, int32_t newColumn);
    // Sorts descending on a Set column, then on the main word.
    virtual void SortOnCategory(bool ascending, int32_t aTrueColumn);
    virtual void SetSortAlphAscending();
    // clearing: QXSortSettings := all zero.
    virtual void SetSortSettingsToDefault(bool clearing);
    // The header lines of a statistics export of a data row (all rows for a negative one): a
    // new list the caller frees.
    virtual Useful_Classes_base::TStringListAndBoolean SelectedStatsFilenames(int32_t OfADataRow);
    virtual void TellLemmasNoLongerJoined(int32_t index);
    virtual int32_t TimelineDataNumber(int32_t index);
    virtual int32_t TimelineWordCount(int32_t index);
    virtual double TextualDateAndTime(int32_t index);
    virtual std::vector<rtl::String>
    TimeLineDataDateHeaders(const Wdef::TTimeLineDataRecApr2020& d);
    virtual rtl::String TimelineSearchword(int32_t index);

    // ---- container ----
    // No range check: callers keep 0 <= i < Count.
    TQXBaseListObject* Get(int32_t i) const { return CurrentList[i]; }
    void Put(int32_t i, TQXBaseListObject* obj) {
        CurrentList[i] = obj;
        ResetIntermediateValues();
    }
    // Appends an entry that the list's owner frees later (see the top of this file); an entry
    // that cannot be added is freed.
    int32_t AddEntry(std::unique_ptr<TQXBaseListObject> AObject);
    // index 0 .. Count, else rtl::Exception "Inserting entry %d (Count=%d)". Returns what Add
    // returned.
    int32_t Insert(int32_t index, TQXBaseListObject* AObject);
    // Below Count or of kMaxEntryCapacity or more raises rtl::Exception "NewCapacity %d".
    void SetCapacity(int32_t NewCapacity);
    // Drops every nil slot, keeping the order, in one pass; yields once afterwards.
    void Pack();
    int32_t IndexOf(const TQXBaseListObject* Item) const;
    // p when it is in the array, nil otherwise.
    TQXBaseListObject* Find_an_Entry(TQXBaseListObject* p) const;
    void ExchangeOrder(int32_t i, int32_t j);
    // Empties the entry array (entries are not freed) and the headings.
    void Clear();
    // Empties the entry array, yielding after each entry; capacity 0.
    void ClearButNotGridHeadings();
    void ClearGridHeadings();
    int32_t TotalRowCount(Wdef::TGrid_alternatives aGridKInd);
    int32_t ConvertedForOverallCount(int32_t aRow, Wdef::TGrid_alternatives aGridKInd);

    // ---- words of entries ----
    // -1 for an empty list, else the main-word column of entry 0.
    int32_t DataMainColumn() const;
    rtl::String GetMainWordAsString(int32_t i);
    rtl::String GetSomeWordAsString(int32_t i, int32_t col);
    rtl::String GetPrefixAsWString(int32_t i, int32_t col);
    rtl::String GetSuffixAsWString(int32_t i, int32_t col);
    rtl::String GetSomeWordPlusAffixesAsString(int32_t i, int32_t col);
    void SetSomeWordAsString(int32_t i, int32_t col, const rtl::String& s);
    void SetSuffixAsWString(int32_t i, int32_t col, const rtl::String& s);
    void SetPrefixAsWString(int32_t i, int32_t col, const rtl::String& s);
    void SetMainWordAsString(int32_t i, const rtl::String& s);
    bool GetNotForSaving(int32_t i) const;
    void SetNotForSaving(int32_t i, bool b);

    // ---- header ----
    int32_t GetVersionNumber() const;
    void SetVersionNumber(int32_t n);
    bool GetISaMWUList() const;
    void SetIsAMWUlist(bool b);
    int32_t GetOverSpillExtraSavedDatatemp1() const;
    int32_t GetOverSpillExtraSavedDatatemp2() const;
    void SetOverSpillExtraSavedDatatemp1(int32_t v);
    void SetOverSpillExtraSavedDatatemp2(int32_t v);

    // ---- cell records, column totals, entry views, selections, export and running totals
    // (work_QX_base_cells.cpp) ----
    // The row-number cell of grid row aRow.
    void LeftmostColumnDataRec(int32_t aRow, Wdef::TGrid_data_rec& d);
    // The marks of entry i; none without a private object.
    work_base_elements::TSpecialFeaturesSet GetSpecialFeatures(int32_t i) const;
    // Copies entry i's marks, bookmark, tag number, extra fonts and, in a Set column, its
    // category colour into d; nothing for an index outside the list or an entry without marks.
    void AddSpecialFeaturesToDrawGridDataRec(int32_t i, Wdef::TGrid_data_rec& d);
    // The entry's tag number counted from 1, 0 for none.
    int32_t GetTagNumber1Based(int32_t i) const;
    // The word of entry aRow in ddr's column with its tags (held as the prefix) shown as the
    // treatment asks.
    void FormatDrawGridDataRecPrefixEtcForTagTreatment(Wdef::TGrid_data_rec& ddr, int32_t aRow,
                                                       Wdef::TWordListTagVisibility treatment);
    // Formula n's value in row R; for a formula index outside the list computed_value 1.0. A
    // maths fault raises Parser::EParseError.
    Wdef::TNumberDisplayAndSinglesRec GetParsedValue(int32_t n, int32_t R, int32_t ATrueCol);
    // Adds a typed formula, its column captions read from the headings.
    bool NewParseStringAdded(const rtl::String& s);
    // The cell of column-total row |aRow| (1 .. ColumnTotalRowsToShow): a statistic's label in
    // column 0, its value in a numerical column, the segment shares as texts.
    Wdef::TGrid_data_rec GetColumnTotalDataForGrid(int32_t ACol, int32_t aRow);
    // The details of the entry shown in grid data row n; all zero outside the list.
    TQXEntryDetailsRec AnEntryDetails(int32_t n);
    // The cell records of grid row index, one per heading (visible ones only unless
    // data_interchange); no records when a cell is neither edge data nor valid data.
    Wdef::TGridDataArrayRec EntryDetailsAsGridDataRecs(int32_t index);
    Wdef::TGridDataArrayRec EntryDetailsAsGridDataRecs(int32_t index, bool data_interchange);
    // With include_headword, entry aRow's main word with affixes and its frequency as the
    // line's integer; then the tool's lines.
    void PopulateAStringlistWithLemmaInfo(rtl::TStringList* aList, int32_t aRow,
                                          bool include_headword,
                                          const TLemmaDataGatherer& ADataGatherer);
    // The relative entropy of the entries' frequencies; of the basis largest ones when the
    // list holds more.
    float ComputeRelativeEntropyOfValues(int32_t basis);
    // A new list of the entry indices of grid data rows Top .. Bottom.
    std::unique_ptr<Useful_Classes_base::T1LongintList>
    CopyOfTheSelectedRows(const ui::TGridRect& CorrectedSelection,
                          Wdef::TGrid_alternatives grid_type);
    // The entry indices of the grid's selected rows (grid rows, the heading row first) when
    // aList holds any, else of the rectangle.
    std::unique_ptr<Useful_Classes_base::T1LongintList>
    CopyOfTheSelectedRows(const ui::TIntList* aList, const ui::TGridRect& Selection,
                          Wdef::TGrid_alternatives grid_type);
    // Whether grid row gr (0 the heading row) goes into an export, by the holder's export
    // record.
    bool IsAnExportableGridRow(int32_t gr);
    // The computed-column kind of the heading showing true column AOriginalOrderCol; tnc_other
    // for any other column.
    Wdef::TQXColumnType ExtraColumnType(int32_t AOriginalOrderCol) const;
    bool GetColumnBeingEditedIsNumerical() const;
    // Of the heading at cloudData.word_column; False and upper_case_output without one.
    bool GetAllowCaseChange() const;
    Wdef::TOutput_results_case GetOutputCase() const;
    // quem_sabe while the list is busy or for a column it has no heading for.
    Wdef::TtriBool GetColumnSortStateAscending(int32_t col) const;
    void SetColumnSortStateAscending(int32_t col, Wdef::TtriBool v);
    // The first entry that is the current grid row, else 0.
    int32_t FindCurrentGridRow();
    // A negative n stands for FindCurrentGridRow.
    void SetCurrentGridRow(int32_t n, bool whether);
    void TryToFindAndSetCurrentGridRow(int32_t r);
    int32_t RestoredDefaultGridDataRow(bool return_to_current_gridrow);
    // The entry's extra font list when it holds any, else nil; the entry owns it.
    Wdef::TExtraFontList* GetExtraFontInfo(int32_t i) const;
    int32_t GetExtraFontInfoCount(int32_t i) const;
    // mod_display; a list given replaces the entry's own (the entry owns it from then on).
    void SetExtraFontInfo(int32_t i, std::unique_ptr<Wdef::TExtraFontList> list);
    // The total of column c over rows 0 .. r from the checkpoints (see work_QX_base_cells.h).
    long double RunningTotal(int32_t c, int32_t r);
    // The checkpoints of key, made for the list's row count (dropped when made for another).
    TRunningTotalCache& CheckIntermediateValues(long double key);
    // Drops every column's checkpoints; every change of the entries calls it.
    void ResetIntermediateValues() {
        for (auto& kept : intermediate_values)
            kept.second.filled = 0;
    }

    // ---- headings ----
    // Replaces the headings (nil leaves the list without any).
    void SetGridHeadings(std::unique_ptr<headingsU::TGridHeaderList> h);
    // For 0 < n < number of headings.
    void SetHeaderColumnVisible(int32_t n, bool mostrando);
    std::unique_ptr<rtl::TStringList> AllCurrentHeadings() const;
    // Display column to true column.
    int32_t Original_Column(int32_t ACol) const;
    // The current Set column's display column and caption; '' and 0 without one.
    Useful_Classes_base::TStringAndIntegerRec GetCurrentSetColumnInfo() const;
    // fColumnSetnums := every heading showing the list type's Set column or a computed Set
    // column, in display order; the last added is current.
    void RecomputeColumnSetnums();

    // ---- categories (work_QX_base_categories.cpp) ----
    // Entry index's item of true_column, as TQXBaseListObject::GetCategory gives it.
    basic_types::TStringTrueColumnAndColourRec GetACategoryAndColour(int32_t index,
                                                                     int32_t true_column) const;
    int32_t GetACategoryColour(int32_t index, int32_t true_column) const;
    rtl::String GetACategoryString(int32_t index, int32_t true_column) const;
    // The item's text followed by its colour in decimal: the key of a sort on categories.
    rtl::String CategoryWithColourAsString(int32_t index, int32_t true_column) const;
    // mod_computation; replaces entry index's item of Value.true_column_number, or adds one.
    void SetACategoryAndColour(int32_t index,
                               const basic_types::TStringTrueColumnAndColourRec& Value);
    // SetACategoryAndColour, then the entry's tag_number_1Based := aTag_number_1Based - 1.
    void SetACategoryAndColourAndTagnumber(int32_t index, int32_t aTag_number_1Based,
                                           const basic_types::TStringTrueColumnAndColourRec& Value);
    // mod_edited; the item's text (an empty text changes nothing).
    void SetACategoryString(int32_t index, int32_t true_column, const rtl::String& Value);
    // An item of true_column with a text or a colour of its own (above 0) becomes empty text
    // and colour 0; otherwise nothing.
    void ClearACategory(int32_t index, int32_t true_column);
    // ClearACategory(i, col) of every entry, yielding after each.
    void ClearCategories(int32_t col);
    // Every item of every entry loses its colour, yielding after each entry; 0.
    int32_t ClearColourCategoryColours();
    // The entries for which SetColumnIsEmptyInItem is True.
    int32_t EmptySetColumnCount(bool include_colours);
    // current, or for 0 the Set column of the list type.
    int32_t CheckedTrueColumnNumber(int32_t current) const;
    // MainWordCopiedToSetColumn of every entry index of temp (yielding); how many did.
    int32_t CopiedMatchesToSetColumn(const Useful_Classes_base::T1LongintList& temp);

    // ---- marks (work_QX_base_categories.cpp) ----
    // Entry i's mark; marcado_clear without a private object.
    Wdef::TMarkedF5Item GetMarcacao(int32_t i) const;
    // Nothing for an index outside 0 .. Count - 1; else mod_edited and the entry's mark.
    // MarcacoesExistentes follows the entries going from clear to marked and back.
    void SetMarcacao(int32_t index, Wdef::TMarkedF5Item Value);
    // Clears every entry's mark, yielding after each entry; MarcacoesExistentes := 0.
    void ClearMarcacao();
    // A new list of the marked entries' indices in list order, a marcado_boss at the front.
    std::unique_ptr<Useful_Classes_base::T1LongintList> ComputedListOfMarkedRows() const;

    // ---- statistics (work_QX_base_entropy.cpp) ----
    // For an entry with joined members, the relative entropy of its frequency and its members'
    // frequencies (TJoinlist::AsArrayOfIntegers with items_required); 0 otherwise.
    float LemmasRelativeEntropy(int32_t index, int32_t items_required) const;

    // ---- sorting (work_QX_base_sort.cpp) ----
    // Accepts a level unless it repeats the key of the level above; sets its key, column and,
    // on a column's first sort in this run, its direction.
    bool DoSet1Sort(basic_types::TSortLevel level, int16_t column, int16_t key);
    bool GetSortAscending(basic_types::TSortLevel level) const;
    void ToggleASortAscends(basic_types::TSortLevel level);
    void ToggleMainSortAscendsUntilAscending();
    basic_types::TSortLevel GetSortLevelsAvailable() const;
    void SetSortLevelsAvailable(basic_types::TSortLevel level);
    void SetMainSortAlphabetical();
    // The column of every level in use equals the main level's.
    bool AllQXColumnChoicesEqual() const;
    // Marks the level private and installs the private compare of the option.
    void UsePrivateSort(work_base_elements::TSortSettings& settings, basic_types::TSortLevel level,
                        work_base_elements::TPrivateOptions option);
    // The three-level sort of entries start .. finish (clamped); nothing while the list is busy.
    void SortThem(int32_t start, int32_t finish);
    // The yielding quicksort of entries L .. R at level FSortStage.
    void UserObjectQuickSort(int32_t L, int32_t R,
                             work_base_elements::TQXBaseListSortCompare compare);
    // The last entry equal to entry 0 at level t; -1 without a compare method or entries.
    int32_t TopIdenticallySorted(basic_types::TSortLevel t);
    // Stores entry p's private object as the key of level SortStage.
    void SetPrivateBase(TQXBaseListObject* p, basic_types::TSortLevel SortStage);
    // Each compares its argument with the stored key: -1, 0 or 1 (larger argument 1).
    int32_t IntegerComparison(int32_t x) const;
    int32_t FloatComparison(float x) const;
    int32_t TextDateComparison(double x) const;
    int32_t BooleanComparison(bool x) const;
    int32_t BaseStringComparison(const rtl::String& s) const;
    int32_t CategoriesStringComparison(const rtl::String& s) const;
    int32_t CompareLemmas(void* p);
    // Entry compare_ID_with's CategoryWithColourAsString in column true_current_sort_column,
    // by CategoriesStringComparison.
    int32_t CompareCategories(void* p);
    // Entry compare_ID_with's LemmasRelativeEntropy with the holder's basis, by FloatComparison.
    int32_t CompareRelativeEntropies(void* p);
    static int32_t IntegerComparisonSwapped(int32_t original) { return -original; }
    bool CanCompareAffix(my_types::TDrawGridStringOrder affix) const {
        return !AffixIgnores.Contains(affix);
    }
    void SetAffixIgnores(rtl::Set<my_types::TDrawGridStringOrder> x) { AffixIgnores = x; }
    // The private compares: entry p's flag (false before true), its join-list size, or -1.
    int32_t PrivateCompareJoinedElsewhere(void* p);
    int32_t PrivateCompareMatched(void* p);
    int32_t PrivateCompareDeleted(void* p);
    int32_t PrivateCompareOriginalEntryNumber(void* p);
    int32_t PrivateCompareJoinlist(void* p);

    // ---- bookmarks, sort flags ----
    int32_t GetBookMarkNumber(int32_t i) const;
    int32_t IndexOfBookMark(int32_t aBookMark) const;
    void SetSortAscending(basic_types::TSortLevel level, bool b);
    // SetSortAlphAscending, then DoASort(-1, 0, Count - 1).
    void DoAlphabeticalAscendingSort();
    // Whether true column AOriginalOrderCol holds Set data.
    bool IsASetColumnColumn(int32_t AOriginalOrderCol) const;

    // ---- joins, matches, deletions, zaps, undo and redo (work_QX_base_joins.cpp) ----
    // Joins are one level deep: a head is never joined elsewhere, a member heads nothing.
    // False for an index outside the list, destination = source, or either already joined
    // elsewhere. Otherwise the header is marked lemmatised (NTextsChecked :=
    // BasedOnOneTextFile), mod_lemmatising; undoable: through JoinARange, recorded.
    bool Join(int32_t destination, int32_t source, Wdef::TUndoable whether_undoable);
    // False for a destination outside the list or joined elsewhere, and for a nil source, one
    // that is the destination's entry or joined elsewhere. Otherwise the same flags, and
    // source with its own members joins under the destination.
    bool Join(int32_t destination, TQXBaseListObject* source);
    // Joins every later index of temp under its first, stopping at the first failure; False
    // for fewer than two indexes. When all joined and undoable, an a_joining action of the
    // entries is recorded and reported. joining is not read here.
    bool JoinARange(const Useful_Classes_base::T1LongintList& temp,
                    Wdef::TUndoable whether_undoable, bool joining);
    bool PrivateJoinARange(const Useful_Classes_base::T1LongintList& temp);
    TJoinlistAndDetails GetJoinListAndDetails(int32_t i) const;
    // Stores rec's details in an entry that has a private object (the join list is its own).
    void SetJoinListAndDetails(int32_t i, const TJoinlistAndDetails& rec);
    bool GetHasJoined(int32_t i) const;
    int32_t GetJoinCount(int32_t i) const;
    // The sum of the members' frequencies; 0 without members.
    int32_t GetTotalJoinedFreq(int32_t i) const;
    // The members' JoinedWordDatum, in order; empty without members.
    work_base_elements::TWord_Entry_Rec_Array JoinedWordData(int32_t i, int32_t entry_type) const;

    // Nothing for an index outside the list; else mod_computation and matched := b.
    void SetMatched(int32_t i, bool b);
    bool GetMatched(int32_t i) const;
    // matched := value for every listed entry (yielding); False for an empty list. When it
    // succeeds and is undoable, an a_matching action is recorded and reported.
    bool MatchARange(const Useful_Classes_base::T1LongintList& temp,
                     Wdef::TUndoable whether_undoable, bool value);
    bool PrivateMatchARange(const Useful_Classes_base::T1LongintList& temp, bool b);
    // Clears matched of the listed entries (yielding), then DoASort; True.
    bool UnMatch(const Useful_Classes_base::T1LongintList& temp);
    void UnmatchAll();
    // The first matched entry after index (downwards) or the last before it; -1 when none.
    int32_t IndexOfMatchedItemFrom(int32_t index, bool downwards) const;

    // False for an index outside the list; else mod_deleting, a yield, deleted := b; True.
    bool DeleteOne(int32_t i, bool b);
    void SetDeleted(int32_t i, bool b) { DeleteOne(i, b); }
    bool GetDeleted(int32_t i) const;
    bool GetJoinedElsewhere(int32_t i) const;
    // DeleteOne(index, deleting) of every listed entry, stopping at the first failure; False
    // for an empty list. Undoable: an a_deleting action is recorded and reported, whatever the
    // result.
    bool DeleteARange(const Useful_Classes_base::T1LongintList& temp,
                      Wdef::TUndoable whether_undoable, bool deleting);
    bool PrivateDeleteARange(const Useful_Classes_base::T1LongintList& temp, bool b);
    // Sorts alphabetically ascending, then marks deleted every entry that follows a
    // non-deleted entry and is its duplicate (IsDuplicateOf). num: the first entry that had a
    // duplicate (-1 for none); total: the entries marked. AProgress, when set, gets the
    // percentage done every hundredth of the list.
    TNumberAndTotalRec RemoveDuplicates(const TProgressPercent& AProgress);

    // Removes every entry that is deleted or joined elsewhere. Undoable: the entries go to an
    // a_zapping action, which owns them; otherwise they leave the list for good (see
    // EntriesGoneForGood). False, recording nothing, when nothing was removed or the list is
    // busy.
    bool Zap(Wdef::TUndoable whether_undoable);
    // Puts a zap's entries back (the action keeps their addresses for a redo), then sorts
    // alphabetically ascending. False when the list is busy.
    bool UnZap(TZapHolderList& zl);
    // Removes a zap's entries again (redo); the action owns them once more. True when any was
    // removed.
    bool PrivateZap(TZapHolderList& zl);
    // Every entry, those the zap actions hold included, is no longer joined elsewhere and has
    // no members; members created by loading (or taken over) are freed.
    void UnJoinAll();

    // Records an action of the entries at the listed indexes (those in the list) and reports
    // it; value is the flag it set.
    void AddItemsToUndoList(work_base_elements::TUnOrReDoActions anAction,
                            const Useful_Classes_base::T1LongintList& aList, bool value = true);
    // Replays the top redo action, moves it to the undo stack and reports both stacks' tops.
    // False for an empty stack or when the replay did nothing.
    bool Redo();
    bool GetCanUnDo() const { return UndoList->fUndoActions->Count() > 0; }
    bool GetCanReDo() const { return UndoList->fRedoActions->Count() > 0; }
    // Tells OnReportUnOrRedoAction, when set, "Un<name>" or "Re<name>" ("Undo" or "Redo" for
    // an empty name) with the count.
    void ReportUnOrRedoAction(const rtl::String& name, bool redo, int32_t count);

    // ---- the condition pass (work_QX_base_categories.cpp) ----
    // Tests every entry from start_row (clamped to the list) down, or up, against the
    // categories, filling their values; by action_tag, marks (18), deletes (85) or colours
    // (194) the entries accepted. Stops at the first accepted with stop_atFind. n: that entry
    // (-1 when none or not stopping); total: the sum of the categories' found counts.
    TIntegerAndTotalRec
    CheckAllForCondition(search_categorising::TSearchCategoryRecArrayArray& All_condits,
                         int32_t start_row, int32_t action_tag, bool stop_atFind,
                         bool update_FindFromRow, bool search_upwards);

    // ---- saving in other formats ----
    // filename with its extension replaced by the default extension of format for list type
    // list (added when it has none).
    static rtl::String ChangedFileNameForSaveASFormat(const rtl::String& filename,
                                                      basic_types::TSave_as_format format,
                                                      Wdef::TQuorvexList list);

protected:
    // Frees entry i (the slot keeps the dangling pointer; the caller clears or removes it).
    void FreeEntry(int32_t i);
    // Entries that have left the array for good: every recorded action forgets them; a member
    // among them whose head lives on (in the list or held by an action) is taken over by its
    // head, as if created by loading; the rest are freed. Before any is freed, the heads among
    // them let go of their members (ReleaseMembers).
    void EntriesGoneForGood(const std::vector<TQXBaseListObject*>& gone);
    // Heads letting go of their members (yielding before each when asked): every member that
    // is an entry is no longer joined elsewhere, and neither are the entries the copies made by
    // loading leave without a copy (EntriesOfReleasedCopies). Members they own stay theirs.
    void ReleaseMembers(const std::vector<TQXBaseListObject*>& heads, bool yielding);
    // Of the entries marked joined elsewhere that no head lists, those that released (copies
    // made by loading that their heads let go of) leave standing for no copy. The base has no
    // word search: none.
    virtual std::vector<TQXBaseListObject*>
    EntriesOfReleasedCopies(const std::vector<TQXBaseListObject*>& released);
    // The members that heads list without owning them: the heads of the list and those the zap
    // actions hold.
    std::unordered_set<const TQXBaseListObject*> MembersListedByHeads() const;
    // The indexes of the entries that are still in the list, in their order.
    std::unique_ptr<Useful_Classes_base::T1LongintList>
    IndexesOf(const std::vector<TQXBaseListObject*>& entries) const;
    // The entries at the indexes of temp that are in the list.
    std::vector<TQXBaseListObject*> EntriesAt(const Useful_Classes_base::T1LongintList& temp) const;
    // Reports the tops of both stacks after an undo (redo False) or a redo.
    void ReportBothStacks(bool redo);
    // The condition pass's test of scan index i (the entry of its data row): fills the
    // categories' values, counts and acts on each category that holds. Whether any held.
    bool EntryMeetsConditions(search_categorising::TSearchCategoryRecArrayArray& All_condits,
                              int32_t i, int32_t action_tag);
    int32_t ReturnsMinusOne(void* p);
    int32_t PosReturnsMinusOne(void* p, bool at_start, bool at_end, bool is_number);

    std::unique_ptr<headingsU::TGridHeaderList> fGridHeadings;
    Wdef::TQuorvexList fList_type = Wdef::lt_none_in_use;
    std::unique_ptr<Useful_Classes_base::TQXActiveLongintList> fColumnSetnums;
    std::unique_ptr<TWordsAndTagsDisplayer> fWordsAndTagsDisplayer;
    std::unique_ptr<Wdef::TExtraFontList> fMainExtraFontList;
    std::unique_ptr<Parser::TParseFormulaHandler> fParseFormulaHandler;
    TQXBaseListObjectClass fEntriesClass;
    Wdef::TQXAction fListBusy = Wdef::no_action;

private:
    std::unique_ptr<TQXBaseListObject*[]> CurrentList;
    int32_t FCapacity = 0;
    int32_t fCount = 0;
};

// Sets ListBusy for a scope and puts back no_action when it ends, also by an exception.
class TListBusyScope {
public:
    TListBusyScope(TQXBaseDataClass& list, Wdef::TQXAction action) : fList(list) {
        fList.SetListBusy(action);
    }
    TListBusyScope(const TListBusyScope&) = delete;
    TListBusyScope& operator=(const TListBusyScope&) = delete;
    ~TListBusyScope() { fList.SetListBusy(Wdef::no_action); }

private:
    TQXBaseDataClass& fList;
};

} // namespace work_QX_base
