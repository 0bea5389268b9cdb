/*
 * Implements the base list container: a growable array of raw entry pointers with its own count
 * and capacity, plus neutral default bodies for the virtual operations that a tool's list class
 * overrides. Every call that changes the array's contents or order calls ResetIntermediateValues,
 * so cached running totals are never read for a stale layout. SaveToStream writes the formula
 * handler, the headings and the stored-list header, followed by the sentinel. ReadFromStream
 * parses the same parts into fresh objects and installs them only once all of them and the
 * sentinel check have succeeded; it then rebuilds the Set-column list from the new headings.
 */
#include "listdata/work_QX_base_container.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>

#include "foundation/my_kpSmall.h"
#include "messages/Base_HeadingsU.h"
#include "os/files.h"
#include "rtl/bytes.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"

namespace work_QX_base {

using basic_types::TSortLevel;
using work_base_elements::TStoredListInfoHolder;

namespace {

// Looks up the list type's Set column by the enum's ordinal. A type beyond the end of the table
// gives -1 rather than reading past it.
int32_t SetColumnOf(Wdef::TQuorvexList t) {
    const size_t i = static_cast<size_t>(t);
    return i < Base_HeadingsU::PredefinedSetColumnNumber.size()
               ? Base_HeadingsU::PredefinedSetColumnNumber[i]
               : -1;
}

} // namespace

// A table value of 0 or below counts as no Set column, the same as a type outside the table.
bool ListHasASetColumn(Wdef::TQuorvexList t) {
    return SetColumnOf(t) > 0;
}

TQXBaseDataClass::TQXBaseDataClass(QXBaseHolderUnit::TQXBaseHolder* APatrao,
                                   TQXBaseListObjectClass TheEntriesClass,
                                   Wdef::TGrid_alternatives AbaseGridKind,
                                   Wdef::TQuorvexList AlistType, int32_t ASignature) {
    Patroa = APatrao;
    // Installs a placeholder word-position test that always answers -1 until a tool installs its
    // own. The 8-bit and UTF-16 variants start out identical.
    FindWordPosFunct = {
        this, static_cast<TQXBaseListPosCompare::TCode>(&TQXBaseDataClass::PosReturnsMinusOne)};
    FindWordPosFunctW = FindWordPosFunct;
    fMainExtraFontList = std::make_unique<Wdef::TExtraFontList>();
    CompareWordsFunct = work_base_elements::SortMethodOf(this, &TQXBaseDataClass::ReturnsMinusOne);
    StoredListInfo = std::make_unique<TStoredListInfoHolder>();
    fParseFormulaHandler = std::make_unique<Parser::TParseFormulaHandler>();
    fSignature = ASignature;
    fList_type = AlistType;
    fColumnSetnums = std::make_unique<Useful_Classes_base::TQXActiveLongintList>();
    // A list type with a Set column starts with that column as the only and current entry of
    // fColumnSetnums. ReadFromStream later rebuilds this list from the loaded headings.
    if (ListHasASetColumn(AlistType))
        fColumnSetnums->AddOneAndSetCountCurrent(SetColumnOf(AlistType));
    BaseGridKind = AbaseGridKind;
    fWordsAndTagsDisplayer = std::make_unique<TWordsAndTagsDisplayer>();
    fGridHeadings = std::make_unique<headingsU::TGridHeaderList>(Wdef::lt_none_in_use);
    cloudData.word_column = 1;
    // ClearButNotGridHeadings puts back this same starting value, together with highest_frequency
    // 0.
    cloudData.lowest_frequency = INT32_MAX;
    decimal_places_string = u"00";
    fEntriesClass = std::move(TheEntriesClass);
    // Must come after the move on the line above, because it reads the member fEntriesClass, which
    // is only filled there.
    UndoList = std::make_unique<TUndoList>(fEntriesClass);
    // The explicit qualification calls the base bodies directly. A tool's overrides of these two
    // steps run only when AfterConstruction repeats them.
    TQXBaseDataClass::SetSortSettingsToDefault(true);
    TQXBaseDataClass::SetSortAlphAscending();
    // Takes a snapshot of the freshly defaulted sort settings as the last settings used.
    LastQXSortSettings = QXSortSettings;
}

TQXBaseDataClass::~TQXBaseDataClass() = default;

void TQXBaseDataClass::AfterConstruction() {
    SetSortSettingsToDefault(true);
    SetSortAlphAscending();
    LastQXSortSettings = QXSortSettings;
}

int32_t TQXBaseDataClass::ReturnsMinusOne(void*) {
    return -1;
}

int32_t TQXBaseDataClass::PosReturnsMinusOne(void*, bool, bool, bool) {
    return -1;
}

// ---- virtual operations ----

void TQXBaseDataClass::Grow() {
    // Worked example: capacity 0 grows to 4; 8 grows to 12 (8 is not above 8); 12 grows to 28; 64
    // grows to 80; 100 grows to 125. SetCapacity throws once the result reaches kMaxEntryCapacity.
    int32_t delta = 4;
    if (FCapacity > 64)
        delta = FCapacity / 4;
    else if (FCapacity > 8)
        delta = 16;
    SetCapacity(FCapacity + delta);
}

void TQXBaseDataClass::AdjustEntryCount() {
    // The base only counts the call; it does not touch the array.
    ++lemma_entries_added;
}

void TQXBaseDataClass::AdjustStopListWordLengths(void*) {}

bool TQXBaseDataClass::CanDeleteRandomly(int32_t) {
    return true;
}

int32_t TQXBaseDataClass::CompareDispersions(void* p) {
    // p must point to a TQXBaseListObject. Its dispersion is compared with the stored sort key, so
    // the result follows FloatComparison's -1/0/1 convention.
    return FloatComparison(static_cast<TQXBaseListObject*>(p)->GetDispersion());
}

int32_t TQXBaseDataClass::CompareWordsByLength(void* p) {
    return IntegerComparison(static_cast<TQXBaseListObject*>(p)->MainWordLength());
}

void TQXBaseDataClass::DoAnyFreqSorting() {}

TTimelineSettings TQXBaseDataClass::GetTimelineSettings() {
    return {};
}

bool TQXBaseDataClass::GetAFileStatus(int32_t, bool) {
    return false;
}

void TQXBaseDataClass::SetAFileStatus(int32_t, bool, file_utils::TQXFilestatus) {}

void TQXBaseDataClass::ReportProgressPercent(int32_t) {}

void TQXBaseDataClass::ReportProgressShortMessage(const rtl::String&) {}

int32_t TQXBaseDataClass::Add(TQXBaseListObject* AObject) {
    // Grows only when every slot is used, so a list that was given spare capacity appends without
    // reallocating.
    if (fCount == FCapacity)
        Grow();
    // Guards against an overriding Grow that left the capacity unchanged. Without this check, the
    // next line would write one slot past the array.
    if (fCount >= FCapacity) // a Grow that did not grow
        throw rtl::Exception(u"NewCapacity %d", {FCapacity});
    CurrentList[fCount] = AObject;
    ++fCount;
    ResetIntermediateValues();
    // The new entry's index, which is the count before the append.
    return fCount - 1;
}

void TQXBaseDataClass::AddJoinedWordDataToStringlist(int32_t, rtl::TStringList*) {}

rtl::String TQXBaseDataClass::ALineAsTextOnly(const rtl::String& aline) {
    return aline;
}

bool TQXBaseDataClass::BasedOnOneTextFile() {
    return false;
}

void TQXBaseDataClass::ChangeListType(Wdef::TQuorvexList to_) {
    fList_type = to_;
}

bool TQXBaseDataClass::CloudDataNeedsSorting() {
    return false;
}

// The base has no summary rows, so the grid row and the entry index are the same number.
int32_t TQXBaseDataClass::Converted_Freq_Overall(int32_t i, Wdef::TGrid_alternatives) {
    return i;
}

int32_t TQXBaseDataClass::ConvertedToFrequency(int32_t i, Wdef::TGrid_alternatives) {
    return i;
}

int32_t TQXBaseDataClass::Cumulative_distinguisher() {
    return 1;
}

bool TQXBaseDataClass::DataHasAssociatedIndexData() {
    return false;
}

int32_t TQXBaseDataClass::DefaultMainSortColumn() {
    return MainWordColumn();
}

void TQXBaseDataClass::DoPostJoinOrUnjoiningOperation() {}

int32_t TQXBaseDataClass::DoAFilenameSearchAndReplace(const rtl::String&, const rtl::String&,
                                                      bool) {
    return 0;
}

void TQXBaseDataClass::DoASort(int32_t, int32_t, int32_t) {}

int32_t TQXBaseDataClass::DoASimpleSort() {
    return 0;
}

TQXBaseListObject* TQXBaseDataClass::GetEntryWhoseMainWordIs(const rtl::String&) {
    return nullptr;
}

int32_t TQXBaseDataClass::GetPlotOrTimelineColumnNumber() {
    return -1;
}

Useful_Classes_base::TWordFreqAndSourceNum TQXBaseDataClass::GetOneCloudDatum(int32_t) {
    return {};
}

Useful_Classes_base::TWordFreqAndSourceNum TQXBaseDataClass::GetNextCloudDatum() {
    return {};
}

bool TQXBaseDataClass::GetStatusbarDataAsString(int32_t, int32_t) {
    return false;
}

void TQXBaseDataClass::GotoNext() {
    // When nothing matches, last_match_index becomes -1. The next GotoNext then starts its search
    // from before the first entry.
    last_match_index = IndexOfMatchedItemFrom(last_match_index, true);
}

void TQXBaseDataClass::GotoPrevious() {
    last_match_index = IndexOfMatchedItemFrom(last_match_index, false);
}

int32_t TQXBaseDataClass::HeaderColumnToSortNeeded(TSortLevel, int32_t ATrueCol) {
    return ATrueCol;
}

bool TQXBaseDataClass::IsEmptyDataColumn(int32_t) {
    return false;
}

int64_t TQXBaseDataClass::ImportDataFromStringList(rtl::TStringList*, int64_t) {
    return 0;
}

std::unique_ptr<rtl::TStringList> TQXBaseDataClass::LemmaListFromThisList() {
    return std::make_unique<rtl::TStringList>();
}

int32_t TQXBaseDataClass::ModifySourceTexts(int32_t, const rtl::String&, const rtl::String&, bool) {
    return -1;
}

Wdef::TNumberDisplayAndSinglesRec TQXBaseDataClass::NumericalData(int32_t, int32_t) {
    Wdef::TNumberDisplayAndSinglesRec r;
    r.computed_value = 1.0f;
    return r;
}

Wdef::TGrid_head32 TQXBaseDataClass::OneGridHeading(int32_t index, Wdef::TGrid_alternatives) {
    // Without a heading list, returns a default-constructed heading record rather than failing.
    return fGridHeadings ? fGridHeadings->GetDatum(index) : Wdef::TGrid_head32{};
}

int32_t TQXBaseDataClass::OverallCount(Wdef::TGrid_alternatives) {
    return 0;
}

void TQXBaseDataClass::RecomputeTokens() {}

int32_t TQXBaseDataClass::LemmaWordColumn() {
    return -1;
}

int32_t TQXBaseDataClass::MainWordColumn() {
    return 1;
}

bool TQXBaseDataClass::OKtoAddTimelineEntry(int32_t) {
    return true;
}

bool TQXBaseDataClass::ReadFromStream(rtl::TStream& Stream) {
    // Refuses to read while another action holds the list, so nothing is replaced in the middle of
    // that action.
    if (fListBusy != Wdef::no_action)
        return false;
    // Everything is read into new parts first, so that a failed read leaves the
    // list as it was.
    auto formulas = std::make_unique<Parser::TParseFormulaHandler>();
    auto headings = std::make_unique<headingsU::TGridHeaderList>(Wdef::lt_none_in_use);
    auto header = std::make_unique<TStoredListInfoHolder>();
    // Remembers where the base part starts, so that every failure path can rewind the stream to
    // it.
    const int64_t start = Stream.Position();
    try {
        bool ok = formulas->ReadFromStream(Stream);
        // The && chain stops reading at the first part that fails, so later parts are never parsed
        // from a misaligned position.
        ok = ok && headings->ReadFromStream(Stream);
        ok = ok && header->ReadFromStream(Stream);
        // Only headers of version 10 or later are followed by the sentinel; older streams end
        // right after the header.
        if (ok && header->fdata.stored_version_number >= kFirstVersionWithSentinel) {
            int32_t sentinel = 0;
            // Fails both on a short read (fewer than 4 bytes) and on a value other than
            // sentinel_const.
            ok = Stream.Read(&sentinel, 4) == 4 && rtl::GetInt32(&sentinel) == sentinel_const;
        }
        if (!ok) {
            Stream.SetPosition(start);
            return false;
        }
    } catch (const std::exception&) {
        Stream.SetPosition(start);
        return false;
    }
    // Clear drops the current entries (without freeing them) and the old headings before the new
    // parts are installed.
    Clear();
    // A fresh undo list, so no recorded action keeps pointing at entries of the previous content.
    UndoList = std::make_unique<TUndoList>(fEntriesClass);
    fParseFormulaHandler = std::move(formulas);
    fGridHeadings = std::move(headings);
    // Must run after fGridHeadings is replaced, because it scans the headings. Run earlier, it
    // would see the old headings, which Clear has just emptied.
    RecomputeColumnSetnums();
    StoredListInfo = std::move(header);
    return true;
}

void TQXBaseDataClass::Remove(int32_t index) {
    if (index < 0 || index >= fCount)
        throw rtl::Exception(u"Removing entry %d (Count=%d)", {index, fCount});
    --fCount;
    // Example: with a count of 5, removing index 1 sets the count to 4 and shifts the 3 pointers
    // in slots 2..4 down to 1..3.
    std::memmove(&CurrentList[index], &CurrentList[index + 1],
                 static_cast<size_t>(fCount - index) * sizeof(TQXBaseListObject*));
    // Clears the vacated last slot so that it never holds a second copy of a pointer.
    CurrentList[fCount] = nullptr;
    ResetIntermediateValues();
}

std::unique_ptr<rtl::TStringList> TQXBaseDataClass::SearchWordsAsStringlist() {
    return std::make_unique<rtl::TStringList>();
}

bool TQXBaseDataClass::SaveToStream(rtl::TStream& Stream) {
    try {
        fParseFormulaHandler->SaveToStream(Stream); // False only says there are no formulas
        // A missing heading list makes the result false, but the header and sentinel are still
        // written after it.
        bool ok = fGridHeadings && fGridHeadings->SaveToStream(Stream);
        work_base_elements::TStoredListInfo& h = StoredListInfo->fdata;
        // The header is updated in place before it is written, so the stored record also keeps the
        // current count and the raised version. The version is never lowered: a header at 30 stays
        // 30, one at 5 becomes 21.
        h.can_save_deleted = true;
        h.entries = fCount;
        h.stored_version_number = std::max(h.stored_version_number, kLowestSavedVersion);
        ok = StoredListInfo->SaveToStream(Stream) && ok;
        // The sentinel is written even when an earlier part reported false.
        rtl::WriteInt32(Stream, sentinel_const);
        return ok;
    } catch (const std::exception&) {
        return false;
    }
}

void TQXBaseDataClass::SetBase(TQXBaseListObject*, TSortLevel) {}

bool TQXBaseDataClass::SetColumnIsEmptyInItem(int32_t n, bool include_colours) {
    // Get does no range check, so n must lie within 0 .. Count - 1.
    const TQXBaseListObject* e = Get(n);
    // An entry without a private object or without annotations counts as having an empty Set
    // column.
    if (!e || !e->privateobj || !e->privateobj->annotations)
        return true;
    const TPrivateSetCols& items = *e->privateobj->annotations;
    for (int32_t i = 0; i < items.Count(); ++i) {
        if (!items.GetAString(i).empty())
            return false;
        // Colour 0 is no colour of its own.
        if (include_colours && items.GetABackgroundColour(i) > 0)
            return false;
    }
    return true;
}

void TQXBaseDataClass::SetSortAsMainWordSort(TSortLevel Index) {
    Set1Sort(Index, static_cast<int16_t>(MainWordColumn()), basic_types::dont_toggle);
}

void TQXBaseDataClass::Set3Sorts() {
    // Runs over levels 0 through SortLevelsAvailable inclusive, capped at kSortLevelCount. For
    // example, SortLevelsAvailable 1 sets levels 0 and 1.
    for (int L = 0; L <= QXSortSettings.SortLevelsAvailable && L < basic_types::kSortLevelCount;
         ++L)
        Set1Sort(static_cast<TSortLevel>(L), QXSortSettings.column_choices[L].column,
                 basic_types::dont_toggle);
}

void TQXBaseDataClass::SetTimelineFocussedSegment(int32_t) {}

void TQXBaseDataClass::SetABookmark(int32_t bookmark_number, int32_t Datarow_number) {
    // Takes the bookmark number off the first entry that holds it before placing it again.
    const int32_t was = IndexOfBookMark(bookmark_number);
    if (was >= 0)
        Get(was)->SetABookMarknumber(0);
    // A row outside the list only removes the bookmark; it does not place it anywhere.
    if (Datarow_number >= 0 && Datarow_number < fCount && Get(Datarow_number))
        Get(Datarow_number)->SetABookMarknumber(bookmark_number);
}

std::unique_ptr<TSortAndTagMergedList> TQXBaseDataClass::SortAndTagList() {
    return nullptr;
}

bool TQXBaseDataClass::SortColumnChanged(TSortLevel index, int32_t newColumn) {
    // Indexes column_choices without a range check on index.
    return QXSortSettings.column_choices[index].column != newColumn;
}

void TQXBaseDataClass::SortOnCategory(bool, int32_t aTrueColumn) {
    // Prefers the requested column when it is a Set column. Otherwise it falls back to the first
    // heading that shows one. The ascending argument is not read.
    int32_t column = -1;
    if (IsASetColumnColumn(aTrueColumn)) {
        column = aTrueColumn;
    } else if (fGridHeadings) {
        // The first heading from display index 1 on that shows a Set column.
        for (int32_t i = 1; i < fGridHeadings->Count(); ++i) {
            const int32_t original = fGridHeadings->GetDatum(i).original_column;
            if (IsASetColumnColumn(original)) {
                column = original;
                break;
            }
        }
    }
    // Returns without changing the sort settings when no Set column was found.
    if (column < 1)
        return;
    Set1Sort(basic_types::main_sort, static_cast<int16_t>(column), basic_types::dont_toggle);
    Set1Sort(basic_types::second_sort, static_cast<int16_t>(MainWordColumn()),
             basic_types::dont_toggle);
    // Both levels sort descending, whatever was asked.
    SetSortAscending(basic_types::main_sort, false);
    SetSortAscending(basic_types::second_sort, false);
    // The base DoASort does nothing; a tool's override sorts the whole range 0 .. Count - 1.
    DoASort(column, 0, fCount - 1);
}

void TQXBaseDataClass::SetSortAlphAscending() {}

void TQXBaseDataClass::SetSortSettingsToDefault(bool clearing) {
    // With clearing false, the base leaves the settings untouched.
    if (clearing)
        QXSortSettings = {};
}

void TQXBaseDataClass::TellLemmasNoLongerJoined(int32_t) {}

int32_t TQXBaseDataClass::TimelineDataNumber(int32_t) {
    return 0;
}

int32_t TQXBaseDataClass::TimelineWordCount(int32_t) {
    return 0;
}

double TQXBaseDataClass::TextualDateAndTime(int32_t) {
    return 0.0;
}

std::vector<rtl::String>
TQXBaseDataClass::TimeLineDataDateHeaders(const Wdef::TTimeLineDataRecApr2020&) {
    return {};
}

rtl::String TQXBaseDataClass::TimelineSearchword(int32_t) {
    return {};
}

// ---- container ----

int32_t TQXBaseDataClass::AddEntry(std::unique_ptr<TQXBaseListObject> AObject) {
    // If Add throws, the unique_ptr still owns the entry and frees it during unwinding. Ownership
    // is released only after the slot holds the pointer.
    const int32_t i = Add(AObject.get());
    AObject.release(); // held by the array from now on
    return i;
}

int32_t TQXBaseDataClass::Insert(int32_t index, TQXBaseListObject* AObject) {
    // index equal to Count is accepted and behaves as an append.
    if (index < 0 || index > fCount)
        throw rtl::Exception(u"Inserting entry %d (Count=%d)", {index, fCount});
    // Add first appends at the end, growing the array if needed, then the tail is shifted up by
    // one. Example: with a count of 3, inserting at 1 moves slots 1..2 to 2..3. The result is
    // Add's index, which is the last index, not index.
    const int32_t result = Add(AObject);
    std::memmove(&CurrentList[index + 1], &CurrentList[index],
                 static_cast<size_t>(fCount - 1 - index) * sizeof(TQXBaseListObject*));
    CurrentList[index] = AObject;
    return result;
}

void TQXBaseDataClass::SetCapacity(int32_t NewCapacity) {
    // Capacity 0 is allowed only once the list is empty.
    if (NewCapacity < fCount || NewCapacity >= kMaxEntryCapacity)
        throw rtl::Exception(u"NewCapacity %d", {NewCapacity});
    if (NewCapacity == FCapacity)
        return;
    std::unique_ptr<TQXBaseListObject*[]> a;
    // For capacity 0 the array becomes null. make_unique value-initialises the new slots, so every
    // slot beyond the count starts out as nullptr.
    if (NewCapacity > 0) {
        a = std::make_unique<TQXBaseListObject*[]>(static_cast<size_t>(NewCapacity));
        if (fCount > 0)
            std::memcpy(a.get(), CurrentList.get(),
                        static_cast<size_t>(fCount) * sizeof(TQXBaseListObject*));
    }
    CurrentList = std::move(a);
    FCapacity = NewCapacity;
}

void TQXBaseDataClass::Pack() {
    if (fCount == 0)
        return;
    int32_t w = 0;
    // Compacts in place, keeping order. Example: [a, nil, b, nil] becomes [a, b] with a count of
    // 2.
    for (int32_t r = 0; r < fCount; ++r) {
        if (CurrentList[r])
            CurrentList[w++] = CurrentList[r];
    }
    const bool removed = w < fCount;
    // The caches are reset even when no slot was dropped.
    ResetIntermediateValues();
    // Clears the tail so that no dropped slot keeps a stale pointer.
    while (fCount > w)
        CurrentList[--fCount] = nullptr;
    // The list is whole again before the host gets control.
    if (removed)
        my_kpSmall::MyYieldProcess();
}

int32_t TQXBaseDataClass::IndexOf(const TQXBaseListObject* Item) const {
    // A linear scan that returns the first slot holding Item.
    for (int32_t i = 0; i < fCount; ++i) {
        if (CurrentList[i] == Item)
            return i;
    }
    return -1;
}

TQXBaseListObject* TQXBaseDataClass::Find_an_Entry(TQXBaseListObject* p) const {
    return p && IndexOf(p) >= 0 ? p : nullptr;
}

void TQXBaseDataClass::ExchangeOrder(int32_t i, int32_t j) {
    // No range check; both i and j must be valid indexes.
    std::swap(CurrentList[i], CurrentList[j]);
    ResetIntermediateValues();
}

void TQXBaseDataClass::Clear() {
    ClearButNotGridHeadings();
    ClearGridHeadings();
}

void TQXBaseDataClass::ClearButNotGridHeadings() {
    cloudData.lowest_frequency = INT32_MAX;
    cloudData.highest_frequency = 0;
    ResetIntermediateValues();
    // Clears slots from the end one at a time, yielding after each. The entries themselves are not
    // freed.
    while (fCount > 0) {
        --fCount;
        CurrentList[fCount] = nullptr;
        my_kpSmall::MyYieldProcess();
    }
    // Frees the pointer array itself, leaving a count and capacity of 0.
    SetCapacity(0);
}

void TQXBaseDataClass::ClearGridHeadings() {
    if (fGridHeadings)
        fGridHeadings->Clear();
}

int32_t TQXBaseDataClass::TotalRowCount(Wdef::TGrid_alternatives aGridKInd) {
    // Summary rows, then entries, then column-total rows. For example, 2 + 10 + 3 gives 13 rows.
    return OverallCount(aGridKInd) + fCount + ColumnTotalRowsToShow;
}

int32_t TQXBaseDataClass::ConvertedForOverallCount(int32_t aRow,
                                                   Wdef::TGrid_alternatives aGridKInd) {
    // Example: with 2 summary rows, grid row 5 maps to entry 3. Rows inside the summary clamp to
    // 0.
    return std::max(0, aRow - OverallCount(aGridKInd));
}

void TQXBaseDataClass::FreeEntry(int32_t i) {
    // The temporary unique_ptr deletes the entry when it goes out of scope. CurrentList[i] is left
    // unchanged.
    std::unique_ptr<TQXBaseListObject> e(CurrentList[i]);
}

// ---- words of entries ----

int32_t TQXBaseDataClass::DataMainColumn() const {
    // Assumes slot 0 holds an entry whenever the list is not empty.
    return fCount == 0 ? -1 : Get(0)->ThisListsMainWordColumn();
}

rtl::String TQXBaseDataClass::GetMainWordAsString(int32_t i) {
    const int32_t col = Get(i)->ThisListsMainWordColumn();
    // A negative main-word column gives an empty string instead of calling GetAWordAsString.
    return col < 0 ? rtl::String() : Get(i)->GetAWordAsString(i, col);
}

rtl::String TQXBaseDataClass::GetSomeWordAsString(int32_t i, int32_t col) {
    return Get(i)->GetAWordAsString(i, col);
}

rtl::String TQXBaseDataClass::GetPrefixAsWString(int32_t i, int32_t col) {
    return Get(i)->GetAPrefixAsString(col);
}

rtl::String TQXBaseDataClass::GetSuffixAsWString(int32_t, int32_t) {
    return {};
}

rtl::String TQXBaseDataClass::GetSomeWordPlusAffixesAsString(int32_t i, int32_t col) {
    // In the base the suffix is always empty, so this returns the prefix plus the word.
    return GetPrefixAsWString(i, col) + GetSomeWordAsString(i, col) + GetSuffixAsWString(i, col);
}

void TQXBaseDataClass::SetSomeWordAsString(int32_t i, int32_t col, const rtl::String& s) {
    // An index outside the list skips the write, but the caches are still reset.
    if (i >= 0 && i < fCount)
        Get(i)->SetAWordAsString(i, col, s);
    ResetIntermediateValues();
}

void TQXBaseDataClass::SetSuffixAsWString(int32_t i, int32_t col, const rtl::String& s) {
    if (i >= 0 && i < fCount)
        Get(i)->SetASuffixAsString(i, col, s);
    ResetIntermediateValues();
}

void TQXBaseDataClass::SetPrefixAsWString(int32_t, int32_t, const rtl::String&) {}

void TQXBaseDataClass::SetMainWordAsString(int32_t i, const rtl::String& s) {
    if (i < 0 || i >= fCount)
        return;
    const int32_t col = Get(i)->ThisListsMainWordColumn();
    if (col >= 0)
        Get(i)->SetAWordAsString(i, col, s);
    ResetIntermediateValues();
}

bool TQXBaseDataClass::GetNotForSaving(int32_t i) const {
    // Out-of-range indexes and entries without a private object both read as false.
    if (i < 0 || i >= fCount || !Get(i)->privateobj)
        return false;
    return Get(i)->privateobj->fdetails.not_for_saving;
}

void TQXBaseDataClass::SetNotForSaving(int32_t i, bool b) {
    if (i >= 0 && i < fCount)
        Get(i)->SetNotForSaving(b);
}

// ---- header ----

int32_t TQXBaseDataClass::GetVersionNumber() const {
    // StoredListInfo is never null: the constructor makes it, and ReadFromStream only replaces it
    // with a newly built header.
    return StoredListInfo->fdata.stored_version_number;
}

void TQXBaseDataClass::SetVersionNumber(int32_t n) {
    StoredListInfo->fdata.stored_version_number = n;
}

bool TQXBaseDataClass::GetISaMWUList() const {
    return StoredListInfo->BasedOnClusters();
}

void TQXBaseDataClass::SetIsAMWUlist(bool b) {
    StoredListInfo->SetBasedOnClusters(b);
}

int32_t TQXBaseDataClass::GetOverSpillExtraSavedDatatemp1() const {
    return StoredListInfo->fdata.OverSpillData.temp1;
}

int32_t TQXBaseDataClass::GetOverSpillExtraSavedDatatemp2() const {
    return StoredListInfo->fdata.OverSpillData.temp2;
}

void TQXBaseDataClass::SetOverSpillExtraSavedDatatemp1(int32_t v) {
    StoredListInfo->fdata.OverSpillData.temp1 = v;
}

void TQXBaseDataClass::SetOverSpillExtraSavedDatatemp2(int32_t v) {
    StoredListInfo->fdata.OverSpillData.temp2 = v;
}

// ---- headings ----

void TQXBaseDataClass::SetGridHeadings(std::unique_ptr<headingsU::TGridHeaderList> h) {
    fGridHeadings = std::move(h);
    ResetIntermediateValues();
}

void TQXBaseDataClass::SetHeaderColumnVisible(int32_t n, bool mostrando) {
    // n must be above 0, so heading 0 cannot be hidden through this call.
    if (fGridHeadings && n > 0 && n < fGridHeadings->Count())
        fGridHeadings->SetVisible(n, mostrando);
}

std::unique_ptr<rtl::TStringList> TQXBaseDataClass::AllCurrentHeadings() const {
    auto l = std::make_unique<rtl::TStringList>();
    if (fGridHeadings) {
        for (int32_t i = 0; i < fGridHeadings->Count(); ++i)
            l->Add(fGridHeadings->GetColumnName(i));
    }
    return l;
}

int32_t TQXBaseDataClass::Original_Column(int32_t ACol) const {
    return fGridHeadings ? fGridHeadings->OriginalColumnNumber(ACol) : -1;
}

Useful_Classes_base::TStringAndIntegerRec TQXBaseDataClass::GetCurrentSetColumnInfo() const {
    const int32_t current = fColumnSetnums->GetCurrentItem();
    // Returns an empty record when no current item is valid or when there are no headings.
    if (current < 0 || current >= fColumnSetnums->Count() || !fGridHeadings)
        return {};
    // The current item's value is a true column number, which is mapped here to the display column
    // whose caption is returned.
    const int32_t col = fGridHeadings->CurrentColumnNumber(fColumnSetnums->CurrentItemValue());
    return {fGridHeadings->GetColumnName(col), col};
}

void TQXBaseDataClass::RecomputeColumnSetnums() {
    // Emptied first, so a list without headings ends up with no Set columns at all.
    fColumnSetnums->Clear();
    if (!fGridHeadings)
        return;
    const int32_t setColumn = SetColumnOf(fList_type);
    for (int32_t i = 0; i < fGridHeadings->Count(); ++i) {
        const Wdef::TGrid_head32 h = fGridHeadings->GetDatum(i);
        // Each added heading becomes the current item, so the last Set heading in display order
        // ends up current.
        if (h.original_column == setColumn)
            fColumnSetnums->AddOneAndSetCountCurrent(h.original_column);
        if (h.extra_computed && h.extra_column_type == Wdef::tnc_extra_set)
            fColumnSetnums->AddOneAndSetCountCurrent(h.original_column);
    }
}

// ---- bookmarks, sort flags ----

int32_t TQXBaseDataClass::GetBookMarkNumber(int32_t i) const {
    const TQXBaseListObject* e = Get(i);
    // An entry without a private object reports bookmark 0.
    return e && e->privateobj ? e->privateobj->fdetails.bookmark : 0;
}

int32_t TQXBaseDataClass::IndexOfBookMark(int32_t aBookMark) const {
    for (int32_t i = 0; i < fCount; ++i) {
        const TQXBaseListObject* e = Get(i);
        if (e && e->privateobj && e->privateobj->fdetails.bookmark == aBookMark)
            return i;
    }
    return -1;
}

void TQXBaseDataClass::SetSortAscending(TSortLevel level, bool b) {
    QXSortSettings.column_choices[level].ascending = b;
}

void TQXBaseDataClass::DoAlphabeticalAscendingSort() {
    SetSortAlphAscending();
    // -1 asks for a sort on no particular column; the base DoASort ignores all its arguments.
    DoASort(-1, 0, fCount - 1);
}

bool TQXBaseDataClass::IsASetColumnColumn(int32_t AOriginalOrderCol) const {
    // A linear scan over the recorded Set columns.
    for (int32_t i = 0; i < fColumnSetnums->Count(); ++i) {
        if (fColumnSetnums->GetAValue(i) == AOriginalOrderCol)
            return true;
    }
    return false;
}

rtl::String TQXBaseDataClass::ChangedFileNameForSaveASFormat(const rtl::String& filename,
                                                             basic_types::TSave_as_format format,
                                                             Wdef::TQuorvexList list) {
    // Only the extension changes; the rest of the path is kept as it was given.
    return os::ChangeFileExt(filename, Wdef::DefaultExtFromSaveASFormat(format, list));
}

} // namespace work_QX_base
