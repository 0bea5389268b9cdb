/*
 * Keeps string lists that attach a typed holder object (a long int, a single, a pair of long ints,
 * records, date or an inner list) to each string, plus a list of string, column and colour
 * records. Readers return a zero or empty default whenever the index is out of range or the slot
 * holds no holder of the expected class, and setters then do nothing. Each sort method hands one
 * of the comparison functions at the end to CustomSort. Many of these comparisons read two shared
 * globals, global_descending_sort and temp_Sort_which2, so the sort methods set them before
 * CustomSort runs, and they stay set for every list afterwards. Removing items goes through
 * ReduceTo, which calls each subclass's FreeAndNilOne to empty the slot.
 */
#include "foundation/Useful_Classes_stringlist_sorts.h"

#include <algorithm>
#include <utility>

#include "rtl/bytes.h"
#include "rtl/exceptions.h"
#include "rtl/numbers.h"

namespace Useful_Classes_stringlist_sorts {

using namespace Useful_Classes_base;

// Read only by ChosenInt; SortOn_Int and SortOnSingle_Sort2Int store their choice here before
// sorting, and the value stays until the next such call, so it is shared by every list.
T2LongintSort temp_Sort_which2 = t2_long0;

namespace {

// The holder of type H at index i; null on a bad index or when the slot holds none.
template <class H> H* HolderAt(const rtl::TStringList& list, int32_t i) {
    // An out-of-range index yields null instead of raising, which is what lets every GetOne and
    // SetOne in this file accept any index.
    if (i < 0 || i >= list.Count()) {
        return nullptr;
    }
    // The cast gives null when the slot holds an object of another class, so a wrong-typed object
    // is treated like an empty slot.
    return dynamic_cast<H*>(list.GetObject(i).AsObject());
}

// Wraps m in a new holder of class H and hands ownership to the list; the result is the index that
// AddObject reports.
template <class H, class V>
int32_t AddHolder(rtl::TStringList& list, const rtl::String& s, const V& m) {
    return list.AddObject(s, std::make_unique<H>(m));
}

void FreeHolder(TIndexCheckStringlist& list, int32_t index) {
    // Acts only for an in-range index whose slot holds an object, so freeing an empty or missing
    // slot does nothing.
    if (list.IndexAssignedOK(index) && list.GetObject(index).Assigned()) {
        list.PutObject(index, nullptr); // the list owns the holder and frees it
    }
}

// The held value of each class, zero when there is no holder.
int32_t LongintOf(const rtl::TStringList& l, int32_t i) {
    const auto* h = HolderAt<TLongIntHolder>(l, i);
    return h ? h->data : 0;
}
float SingleOf(const rtl::TStringList& l, int32_t i) {
    const auto* h = HolderAt<TSingleHolder>(l, i);
    return h ? h->data : 0.0f;
}
T2_longint_rec TwoLongintsOf(const rtl::TStringList& l, int32_t i) {
    const auto* h = HolderAt<TTwoLongIntHolder>(l, i);
    // With no holder the result is a value-initialised record, so callers cannot tell a missing
    // holder from one holding that default.
    return h ? h->data : T2_longint_rec{};
}
TIntegerAndSingleRec IntAndSingleOf(const rtl::TStringList& l, int32_t i) {
    const auto* h = HolderAt<TIntegerAndSingleHolder>(l, i);
    return h ? h->data : TIntegerAndSingleRec{};
}
T2LongintAndSingleRec IntsAndSingleOf(const rtl::TStringList& l, int32_t i) {
    const auto* h = HolderAt<T2IntsAndSingleHolder>(l, i);
    return h ? h->data : T2LongintAndSingleRec{};
}
TStringAndMeanAndSD_rec MeanAndSDOf(const rtl::TStringList& l, int32_t i) {
    const auto* h = HolderAt<TStringAndMeanAndSD_recHolder>(l, i);
    return h ? h->data : TStringAndMeanAndSD_rec{};
}
TStringAndIntegerRec StringAndIntegerOf(const rtl::TStringList& l, int32_t i) {
    const auto* h = HolderAt<TStringAndIntegerHolder>(l, i);
    return h ? h->data : TStringAndIntegerRec{};
}
rtl::TDateTime DateOf(const rtl::TStringList& l, int32_t i) {
    const auto* h = HolderAt<TDateTimeHolder>(l, i);
    // A missing holder reads as the date value 0.0.
    return h ? h->data : 0.0;
}
int32_t ChosenInt(const T2LongintAndSingleRec& r) {
    // t2_long1 picks long1; any other value of the global picks long0.
    return temp_Sort_which2 == t2_long1 ? r.t2.long1 : r.t2.long0;
}

int32_t StringsOf(const rtl::TStringList& l, int32_t i, int32_t j) {
    // Compares the list's own strings at the two indices, not any string stored inside a holder.
    return Compare2Strings(l.StringRef(i), l.StringRef(j));
}

// Swaps the indices when global_descending_sort is set, so that every key reverses.
void SwapWhenDescending(int32_t& i, int32_t& j) {
    if (global_descending_sort) {
        // For example, with Index1 3 and Index2 7 under descending order the keys of item 7 are
        // read first, so every key of the comparison flips together.
        std::swap(i, j);
    }
}

// Splits a text into lines as the platform's own text setting does.
std::unique_ptr<rtl::TStringList> LinesOf(const rtl::TStrings& like, const rtl::String& value) {
    auto lines = std::make_unique<rtl::TStringList>();
    // The line break is copied from the target list so the split matches how that list would split
    // the same text itself.
    lines->SetLineBreak(like.LineBreak());
    lines->SetText(value);
    return lines;
}

bool ReadInt32(rtl::TStream& Stream, int32_t& value) {
    uint8_t bytes[4];
    // Exactly four bytes are needed; on a short read value is left unchanged and false is
    // returned, and the bytes are decoded as rtl::GetInt32 defines.
    if (Stream.Read(bytes, 4) != 4) {
        return false;
    }
    value = rtl::GetInt32(bytes);
    return true;
}

} // namespace

// ---- TIndexCheckStringlist -------------------------------------------------------------------

bool TIndexCheckStringlist::IndexAssignedOK(int32_t i) const {
    // True only for 0 to Count()-1, so on an empty list every index fails.
    return i >= 0 && i < Count();
}

void TIndexCheckStringlist::Clear() {
    // ReduceTo runs before the base Clear so each subclass can release its holders while the slots
    // still exist; once the strings are removed the objects could no longer be reached by index.
    IsSorted = false;
    ReduceTo(0);
    rtl::TStringList::Clear();
}

void TIndexCheckStringlist::ReduceTo(int32_t N) {
    // Walks down from the last index to N, releasing objects only; the strings stay. With Count 5
    // and N 2 it visits 4, 3 and 2; a negative N acts as 0 and N at or above Count does nothing.
    for (int32_t i = Count() - 1; i >= N && i >= 0; --i) {
        if (GetObject(i).Assigned()) {
            FreeAndNilOne(i);
        }
    }
}

void TIndexCheckStringlist::CustomSort(const rtl::TStringListSortCompare& Compare) {
    // The base list's sorted flag is turned off before the reorder, and IsSorted then records that
    // a custom order is in place.
    SetSorted(false);
    rtl::TStringList::CustomSort(Compare);
    IsSorted = true;
}

void TIndexCheckStringlist::ReverseTheSort() {
    // Swaps pairs inward from both ends; with Count 5 it swaps (0,4) and (1,3) and leaves 2.
    // IsSorted is not changed.
    for (int32_t i = 0, j = Count() - 1; i < j; ++i, --j) {
        Exchange(i, j);
    }
}

// Does nothing here, so Clear and ReduceTo release no objects unless a subclass overrides this.
void TIndexCheckStringlist::FreeAndNilOne(int32_t) {}

// ---- TBaseAcceptableCheckStringlist ----------------------------------------------------------

bool TBaseAcceptableCheckStringlist::AcceptableString(rtl::String&) {
    // Accepts every line; the string is passed by non-const reference so an override can alter the
    // line before it is added.
    return true;
}

// Replaces the whole contents: clears, then adds only the lines AcceptableString allows, with the
// rethrow path making sure EndUpdate runs even if an add throws.
void TBaseAcceptableCheckStringlist::SetTextStr(const rtl::String& value) {
    const auto lines = LinesOf(*this, value);
    BeginUpdate();
    try {
        Clear();
        for (int32_t i = 0; i < lines->Count(); ++i) {
            rtl::String s = lines->Get(i);
            if (AcceptableString(s)) {
                Add(s);
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// ---- TMySaveStringList -----------------------------------------------------------------------

TMySaveStringList::TMySaveStringList(bool saving_objects_as_integer)
    : save_Objects_too(saving_objects_as_integer) {}

void TMySaveStringList::SaveToStream(rtl::TStream& Stream) const {
    // Stream layout is the count, then for each item the optional int32 object value followed by
    // the string; LoadFromStream reads the same order.
    rtl::WriteInt32(Stream, Count());
    for (int32_t i = 0; i < Count(); ++i) {
        if (save_Objects_too) {
            rtl::WriteInt32(Stream, GetObject(i).AsInt());
        }
        // A false result from WriteAString is turned into EWriteError, leaving the earlier items
        // already written.
        if (!WriteAString(Stream, Get(i))) {
            throw rtl::EWriteError(u"Stream write error");
        }
    }
}

// Items are appended without clearing first. The reader must use the same save_Objects_too as the
// writer, or the int32 and string fields fall out of step.
void TMySaveStringList::LoadFromStream(rtl::TStream& Stream) {
    int32_t n = 0;
    if (!ReadInt32(Stream, n)) {
        // A stream too short to hold the count loads nothing instead of raising.
        n = 0;
    }
    for (int32_t i = 0; i < n; ++i) {
        int32_t value = 0;
        rtl::String s;
        // A failed read mid-list raises EReadError, keeping the items already added.
        if ((save_Objects_too && !ReadInt32(Stream, value)) || !ReadWholeAString(Stream, s)) {
            throw rtl::EReadError(u"Stream read error");
        }
        AddObject(s, save_Objects_too ? rtl::TObjectSlot::FromInt(value) : rtl::TObjectSlot());
    }
}

// ---- TStringListWithALongint -----------------------------------------------------------------

void TStringListWithALongint::FreeAndNilOne(int32_t index) {
    FreeHolder(*this, index);
}

int32_t TStringListWithALongint::AddOne(const rtl::String& s, int32_t m) {
    return AddHolder<TLongIntHolder>(*this, s, m);
}

// A new string is added with freq; an existing one has freq added, so "a" holding 3 with freq 2
// becomes 5. Returns the string's index either way.
int32_t TStringListWithALongint::AddOrIncFreq(const rtl::String& s, int32_t freq) {
    const int32_t i = IndexOf(s);
    if (i < 0) {
        return AddOne(s, freq);
    }
    if (auto* h = HolderAt<TLongIntHolder>(*this, i)) {
        h->data += freq;
    } else {
        // A slot with no TLongIntHolder gets a fresh one starting at freq; release hands the raw
        // pointer to the list, which then owns it.
        PutObject(i, std::make_unique<TLongIntHolder>(freq).release());
    }
    return i;
}

// m is used only when the string is new; an existing entry always gains 1, so "x" holding 4 called
// with m 10 becomes 5.
int32_t TStringListWithALongint::AddOrIncByOne(const rtl::String& s, int32_t m) {
    const int32_t i = IndexOf(s);
    if (i < 0) {
        return AddOne(s, m);
    }
    if (auto* h = HolderAt<TLongIntHolder>(*this, i)) {
        h->data += 1;
    } else {
        // A slot without a holder restarts at 1, not at m.
        PutObject(i, std::make_unique<TLongIntHolder>(1).release());
    }
    return i;
}

int32_t TStringListWithALongint::GetOne(int32_t i) const {
    // Returns 0 for a bad index or missing holder, the same as a stored 0.
    return LongintOf(*this, i);
}

void TStringListWithALongint::SetOne(int32_t i, int32_t m) {
    // A bad index or missing holder is silently ignored.
    if (auto* h = HolderAt<TLongIntHolder>(*this, i)) {
        h->data = m;
    }
}

int32_t TStringListWithALongint::HighestFrequency() const {
    // Starting at 0 means an empty list, or one holding only negative values, reports 0.
    int32_t highest = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        highest = std::max(highest, GetOne(i));
    }
    return highest;
}

void TStringListWithALongint::SortOnFreq() {
    // Highest value first, because the comparison reads Index2 before Index1;
    // global_descending_sort is neither set nor read.
    CustomSort(StringListWithALongintSortOn_Freq);
}

// Each line "name<TAB>number" is stored as name with that number; for example "cat\t12" gives
// "cat" with 12.
void TStringListWithALongint::SetTextStr(const rtl::String& value) {
    const auto lines = LinesOf(*this, value);
    BeginUpdate();
    try {
        Clear();
        for (int32_t i = 0; i < lines->Count(); ++i) {
            const rtl::String line = lines->Get(i);
            const size_t tab = line.find(u'\t');
            int32_t n = 0;
            // A line with no tab, a tab at position 0, or text after the first tab that does not
            // parse as an integer is stored whole with -1, so "cat\tx" becomes "cat\tx" with -1.
            if (tab != rtl::String::npos && tab > 0 &&
                rtl::TryStrToInt(std::u16string_view(line).substr(tab + 1), n)) {
                AddOne(line.substr(0, tab), n);
            } else {
                AddOne(line, -1);
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// ---- TStringListWithASingle ------------------------------------------------------------------

void TStringListWithASingle::FreeAndNilOne(int32_t index) {
    FreeHolder(*this, index);
}

int32_t TStringListWithASingle::AddOne(const rtl::String& s, float m) {
    return AddHolder<TSingleHolder>(*this, s, m);
}

// As in the long int list, m only seeds a new string; an existing one gains 1.0.
int32_t TStringListWithASingle::AddOrIncByOne(const rtl::String& s, float m) {
    const int32_t i = IndexOf(s);
    if (i < 0) {
        return AddOne(s, m);
    }
    if (auto* h = HolderAt<TSingleHolder>(*this, i)) {
        h->data += 1.0f;
    } else {
        PutObject(i, std::make_unique<TSingleHolder>(1.0f).release());
    }
    return i;
}

float TStringListWithASingle::GetOne(int32_t i) const {
    return SingleOf(*this, i);
}

void TStringListWithASingle::SetOne(int32_t i, float m) {
    if (auto* h = HolderAt<TSingleHolder>(*this, i)) {
        h->data = m;
    }
}

void TStringListWithASingle::SortOnFreq() {
    // Largest single first, again without touching global_descending_sort.
    CustomSort(StringListWithSingleSortOn_Freq);
}

// ---- TStringListWith2LongintRec --------------------------------------------------------------

void TStringListWith2LongintRec::FreeAndNilOne(int32_t index) {
    FreeHolder(*this, index);
}

int32_t TStringListWith2LongintRec::AddOne(const rtl::String& s, const T2_longint_rec& m) {
    return AddHolder<TTwoLongIntHolder>(*this, s, m);
}

T2_longint_rec TStringListWith2LongintRec::GetOne(int32_t i) const {
    return TwoLongintsOf(*this, i);
}

void TStringListWith2LongintRec::SetOne(int32_t i, const T2_longint_rec& m) {
    if (auto* h = HolderAt<TTwoLongIntHolder>(*this, i)) {
        h->data = m;
    }
}

// t2_long1 adds freq to long1 and any other value adds to long0; a bad index or missing holder is
// ignored.
void TStringListWith2LongintRec::AddToOneFreq(int32_t index, int32_t freq, T2LongintSort which) {
    if (auto* h = HolderAt<TTwoLongIntHolder>(*this, index)) {
        (which == t2_long1 ? h->data.long1 : h->data.long0) += freq;
    }
}

void TStringListWith2LongintRec::IncOne(int32_t ind, T2LongintSort which) {
    AddToOneFreq(ind, 1, which);
}

// Counts items whose chosen field is above 1; missing holders read as zero and so are never
// counted.
int32_t TStringListWith2LongintRec::Repeateds(T2LongintSort which) const {
    int32_t n = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        const T2_longint_rec r = GetOne(i);
        if ((which == t2_long1 ? r.long1 : r.long0) > 1) {
            ++n;
        }
    }
    return n;
}

// Orders by the chosen field highest first, then by the other field lowest first, then by string,
// as DoubleLongints shows.
void TStringListWith2LongintRec::SortOnFreq(T2LongintSort which) {
    if (which == t2_long1) {
        CustomSort(StringListWithDoubleLongintListSortOn_Long1);
    } else {
        CustomSort(StringListWithDoubleLongintListSortOn_Long0);
    }
}

// ---- TStringListWithIntAndSingle -------------------------------------------------------------

void TStringListWithIntAndSingle::FreeAndNilOne(int32_t index) {
    FreeHolder(*this, index);
}

int32_t TStringListWithIntAndSingle::AddOne(const rtl::String& s, const TIntegerAndSingleRec& m) {
    return AddHolder<TIntegerAndSingleHolder>(*this, s, m);
}

TIntegerAndSingleRec TStringListWithIntAndSingle::GetOne(int32_t i) const {
    return IntAndSingleOf(*this, i);
}

void TStringListWithIntAndSingle::SetOne(int32_t i, const TIntegerAndSingleRec& m) {
    if (auto* h = HolderAt<TIntegerAndSingleHolder>(*this, i)) {
        h->data = m;
    }
}

TStringIntegerAndSingleRec TStringListWithIntAndSingle::GetOneStrIntSingle(int32_t i) const {
    // With no holder the whole result is empty, not the string with zeroed numbers.
    if (!HolderAt<TIntegerAndSingleHolder>(*this, i)) {
        return {};
    }
    // The braced result puts the numbers in its first member and the list string in its second.
    return {GetOne(i), Get(i)};
}

void TStringListWithIntAndSingle::SortOnInt(bool ascending) {
    // Each of these sorts leaves global_descending_sort set after it returns, which affects later
    // comparisons that read it.
    global_descending_sort = !ascending;
    CustomSort(SListWIntAndSingleSortOn_Int);
}

void TStringListWithIntAndSingle::SortOnSingleSort2Int(bool ascending) {
    global_descending_sort = !ascending;
    CustomSort(SListWIntAndSingleSortOn_Single_Sort2_Int);
}

void TStringListWithIntAndSingle::SortOnSingleSort2String(bool ascending) {
    global_descending_sort = !ascending;
    CustomSort(SListWIntAndSingleSortOn_Single_Sort2_String);
}

void TStringListWithIntAndSingle::SortOnStrings(bool ascending) {
    global_descending_sort = !ascending;
    CustomSort(SListWIntAndSingleSortOn_Strings);
}

// ---- TStringListWith2IntsAndSingle -----------------------------------------------------------

void TStringListWith2IntsAndSingle::FreeAndNilOne(int32_t index) {
    FreeHolder(*this, index);
}

int32_t TStringListWith2IntsAndSingle::AddOne(const rtl::String& s,
                                              const T2LongintAndSingleRec& m) {
    return AddHolder<T2IntsAndSingleHolder>(*this, s, m);
}

T2LongintAndSingleRec TStringListWith2IntsAndSingle::GetOne(int32_t i) const {
    return IntsAndSingleOf(*this, i);
}

void TStringListWith2IntsAndSingle::SetOne(int32_t i, const T2LongintAndSingleRec& m) {
    if (auto* h = HolderAt<T2IntsAndSingleHolder>(*this, i)) {
        h->data = m;
    }
}

TString2IntsAndSingleRec TStringListWith2IntsAndSingle::GetOneStrIntsSingle(int32_t i) const {
    if (!HolderAt<T2IntsAndSingleHolder>(*this, i)) {
        return {};
    }
    return {GetOne(i), Get(i)};
}

void TStringListWith2IntsAndSingle::SortOn_Int(T2LongintSort which, bool ascending) {
    // Both globals must be in place before CustomSort because the comparison reads them on every
    // call.
    global_descending_sort = !ascending;
    temp_Sort_which2 = which;
    CustomSort(SListWIntsAndSingleSortOn_Int);
}

void TStringListWith2IntsAndSingle::SortOnSingle_Sort2Int(T2LongintSort which, bool ascending) {
    global_descending_sort = !ascending;
    temp_Sort_which2 = which;
    CustomSort(SListWIntsAndSingleSortOn_Single_Sort2Int);
}

void TStringListWith2IntsAndSingle::SortOnSingle_Sort2String(bool ascending) {
    // temp_Sort_which2 is not set here since this comparison uses no long int.
    global_descending_sort = !ascending;
    CustomSort(SListWIntsAndSingleSortOn_Single_Sort2_String);
}

void TStringListWith2IntsAndSingle::SortOnStrings(bool ascending) {
    global_descending_sort = !ascending;
    CustomSort(SListWIntsAndSingleSortOn_Strings);
}

// ---- TStringListWithStringAndMeanAndSD_rec ---------------------------------------------------

void TStringListWithStringAndMeanAndSD_rec::FreeAndNilOne(int32_t index) {
    FreeHolder(*this, index);
}

int32_t TStringListWithStringAndMeanAndSD_rec::AddOne(const rtl::String& s,
                                                      const TStringAndMeanAndSD_rec& m) {
    return AddHolder<TStringAndMeanAndSD_recHolder>(*this, s, m);
}

TStringAndMeanAndSD_rec TStringListWithStringAndMeanAndSD_rec::GetOne(int32_t i) const {
    return MeanAndSDOf(*this, i);
}

void TStringListWithStringAndMeanAndSD_rec::SetOne(int32_t i, const TStringAndMeanAndSD_rec& m) {
    if (auto* h = HolderAt<TStringAndMeanAndSD_recHolder>(*this, i)) {
        h->data = m;
    }
}

void TStringListWithStringAndMeanAndSD_rec::SortOnMeans() {
    // Highest mean first; equal means put the smaller sd first. There is no string tie-break, so
    // items equal on both compare as 0.
    CustomSort(StringListWithStringAndMeanAndSD_recDescending);
}

// ---- TStringListWithStringAndIntList ---------------------------------------------------------

void TStringListWithStringAndIntList::FreeAndNilOne(int32_t index) {
    FreeHolder(*this, index);
}

int32_t TStringListWithStringAndIntList::AddOne(const rtl::String& s,
                                                const TStringAndIntegerRec& m) {
    return AddHolder<TStringAndIntegerHolder>(*this, s, m);
}

TStringAndIntegerRec TStringListWithStringAndIntList::GetOne(int32_t i) const {
    return StringAndIntegerOf(*this, i);
}

void TStringListWithStringAndIntList::SetOne(int32_t i, const TStringAndIntegerRec& m) {
    if (auto* h = HolderAt<TStringAndIntegerHolder>(*this, i)) {
        h->data = m;
    }
}

void TStringListWithStringAndIntList::SortOnInts() {
    // The comparison reads global_descending_sort, which this method does not set, so the
    // direction is whatever was last stored.
    CustomSort(StringListWithStringAndInteger_Sort_Int);
}

void TStringListWithStringAndIntList::SortOnSubStrings() {
    CustomSort(StringListWithStringAndInteger_Sort_Substring);
}

// ---- TStringListWithDate ---------------------------------------------------------------------

void TStringListWithDate::FreeAndNilOne(int32_t index) {
    FreeHolder(*this, index);
}

int32_t TStringListWithDate::AddOne(const rtl::String& s, rtl::TDateTime m) {
    return AddHolder<TDateTimeHolder>(*this, s, m);
}

rtl::TDateTime TStringListWithDate::GetOne(int32_t i) const {
    return DateOf(*this, i);
}

void TStringListWithDate::SetOne(int32_t i, rtl::TDateTime m) {
    if (auto* h = HolderAt<TDateTimeHolder>(*this, i)) {
        h->data = m;
    }
}

void TStringListWithDate::SortOnDates(bool ascending) {
    // IsSorted is set before sorting; CustomSort sets it again afterwards.
    IsSorted = true;
    global_descending_sort = !ascending;
    CustomSort(SListSortOn_Date);
}

// ---- TStringListWithLongintList --------------------------------------------------------------

void TStringListWithLongintList::FreeAndNilOne(int32_t index) {
    FreeHolder(*this, index);
}

// Adds m to the string's inner list only when LongIndexOf does not find it, creating a list for a
// new string or an empty slot. Returns the inner list's count, not the string index: with {3,5}, m
// 5 returns 2 and m 7 gives {3,5,7} and returns 3.
int32_t TStringListWithLongintList::AddOneOrAddToList(const rtl::String& s, int32_t m) {
    const int32_t i = IndexOf(s);
    T1LongintList* list = i < 0 ? nullptr : GetOne(i);
    if (!list) {
        auto fresh = std::make_unique<T1LongintList>();
        fresh->AddOne(m);
        // The raw pointer is taken before ownership moves so the count can still be read below.
        list = fresh.get();
        if (i < 0) {
            AddObject(s, std::move(fresh));
        } else {
            PutObject(i, fresh.release());
        }
    } else if (list->LongIndexOf(m, tml_0) < 0) {
        list->AddOne(m);
    }
    return list->Count();
}

// When m is already in the inner list, AddToValue is called at that position with m; otherwise m
// is appended. Returns the inner list's count.
int32_t TStringListWithLongintList::AddOrIncByOne(const rtl::String& s, int32_t m) {
    const int32_t i = IndexOf(s);
    T1LongintList* list = i < 0 ? nullptr : GetOne(i);
    if (!list) {
        return AddOneOrAddToList(s, m);
    }
    const int32_t k = list->LongIndexOf(m, tml_0);
    if (k >= 0) {
        list->AddToValue(k, m);
    } else {
        list->AddOne(m);
    }
    return list->Count();
}

T1LongintList* TStringListWithLongintList::GetOne(int32_t i) const {
    return HolderAt<T1LongintList>(*this, i);
}

// ---- TStringListWith2LongintList -------------------------------------------------------------

void TStringListWith2LongintList::FreeAndNilOne(int32_t index) {
    FreeHolder(*this, index);
}

// Always appends the pair, so duplicates are kept; returns the inner list's count.
int32_t TStringListWith2LongintList::AddOrAddPair(const rtl::String& s, const T2_longint_rec& m) {
    const int32_t i = IndexOf(s);
    T2LongintList* list = i < 0 ? nullptr : GetOne(i);
    if (!list) {
        auto fresh = std::make_unique<T2LongintList>();
        list = fresh.get();
        if (i < 0) {
            AddObject(s, std::move(fresh));
        } else {
            PutObject(i, fresh.release());
        }
    }
    list->AddOne(m);
    return list->Count();
}

T2LongintList* TStringListWith2LongintList::GetOne(int32_t i) const {
    return HolderAt<T2LongintList>(*this, i);
}

// Sorts each inner list with the chosen column as DoubleSort's first key; the outer order of
// strings is unchanged.
void TStringListWith2LongintList::SortListOn(T2LongintSort which) {
    for (int32_t i = 0; i < Count(); ++i) {
        if (T2LongintList* list = GetOne(i)) {
            if (which == t2_long1) {
                list->DoubleSort(tml_1, tml_0);
            } else {
                list->DoubleSort(tml_0, tml_1);
            }
        }
    }
}

// ---- TStringListWithFreqPointers -------------------------------------------------------------

void TStringListWithFreqPointers::FreeAndNilOne(int32_t index) {
    // Here the slot is cleared even if it holds nothing, since these objects are read as plain
    // ints by StringListCompare_Freq.
    if (IndexAssignedOK(index)) {
        PutObject(index, nullptr);
    }
}

void TStringListWithFreqPointers::SortOnFreq() {
    // Always descending: the highest int comes first, and because both keys flip, ties are in
    // reverse string order too.
    global_descending_sort = true;
    CustomSort(StringListCompare_Freq);
}

// ---- TStringTrueColumnAndColourHolder and its list -------------------------------------------

bool TStringTrueColumnAndColourHolder::ReadFromStream(rtl::TStream& Stream) {
    // Returns false on a short read before data is touched; if only the string read fails, column
    // and colour have already been overwritten.
    int32_t column = 0;
    int32_t colour = 0;
    if (!ReadInt32(Stream, column) || !ReadInt32(Stream, colour)) {
        return false;
    }
    data.true_column_number = column;
    data.background_colour = colour;
    try {
        // Exceptions of rtl::Exception from the string read become a false result.
        return ReadWholeAString(Stream, data.s);
    } catch (const rtl::Exception&) {
        return false;
    }
}

bool TStringTrueColumnAndColourHolder::SaveToStream(rtl::TStream& Stream) {
    // Writes in the order ReadFromStream reads: column, colour, then string; write exceptions
    // become false.
    try {
        rtl::WriteInt32(Stream, data.true_column_number);
        rtl::WriteInt32(Stream, data.background_colour);
        return WriteAString(Stream, data.s);
    } catch (const rtl::Exception&) {
        return false;
    }
}

TStringColumnAndColourList::TStringColumnAndColourList()
    : TUsefulBaseList(ClassOf<TStringTrueColumnAndColourHolder>()) {}

// Null for a bad index or an item that is not this holder class; every getter and setter below
// relies on this.
TStringTrueColumnAndColourHolder* TStringColumnAndColourList::Item(int32_t i) const {
    if (!IndexAssignedOK(i)) {
        return nullptr;
    }
    return dynamic_cast<TStringTrueColumnAndColourHolder*>(Get(i));
}

int32_t TStringColumnAndColourList::AddOne(const basic_types::TStringTrueColumnAndColourRec& e) {
    return Add(std::make_unique<TStringTrueColumnAndColourHolder>(e));
}

rtl::String TStringColumnAndColourList::GetAString(int32_t i) const {
    const auto* h = Item(i);
    return h ? h->data.s : rtl::String();
}

int32_t TStringColumnAndColourList::GetATrueColumn(int32_t i) const {
    const auto* h = Item(i);
    // -1 is returned when there is no item.
    return h ? h->data.true_column_number : -1;
}

int32_t TStringColumnAndColourList::GetABackgroundColour(int32_t i) const {
    const auto* h = Item(i);
    return h ? h->data.background_colour : -1;
}

basic_types::TStringTrueColumnAndColourRec
TStringColumnAndColourList::GetAStringColumnAndColour(int32_t i) const {
    const auto* h = Item(i);
    return h ? h->data : basic_types::TStringTrueColumnAndColourRec{};
}

void TStringColumnAndColourList::SetAString(int32_t i, const rtl::String& s) {
    if (auto* h = Item(i)) {
        h->data.s = s;
    }
}

void TStringColumnAndColourList::SetATrueColumn(int32_t i, int32_t n) {
    if (auto* h = Item(i)) {
        h->data.true_column_number = n;
    }
}

void TStringColumnAndColourList::SetABackgroundColour(int32_t i, int32_t colour) {
    if (auto* h = Item(i)) {
        h->data.background_colour = colour;
    }
}

void TStringColumnAndColourList::SetAStringColumnAndColour(
    int32_t i, const basic_types::TStringTrueColumnAndColourRec& rec) {
    if (auto* h = Item(i)) {
        h->data = rec;
    }
}

// Linear search for the first item with that column; -1 when none matches.
int32_t TStringColumnAndColourList::IndexOfTrueColumn(int32_t truecol) const {
    for (int32_t i = 0; i < Count(); ++i) {
        if (const auto* h = Item(i); h && h->data.true_column_number == truecol) {
            return i;
        }
    }
    return -1;
}

// ---- Comparisons -----------------------------------------------------------------------------

int StringListWithLongintListSortOn_ListCounts(rtl::TStringList& List, int32_t Index1,
                                               int32_t Index2) {
    if (Index1 == Index2) {
        return 0;
    }
    const auto* a = HolderAt<T1LongintList>(List, Index1);
    const auto* b = HolderAt<T1LongintList>(List, Index2);
    // Longer inner list first; a missing list counts as 0, and equal counts compare as 0 with no
    // further key.
    return CompareLongints(b ? b->Count() : 0, a ? a->Count() : 0);
}

int StringListWithALongintSortOn_Freq(rtl::TStringList& List, int32_t Index1, int32_t Index2) {
    if (Index1 == Index2) {
        return 0;
    }
    // Highest value first; missing holders read as 0 and ties return 0.
    return CompareLongints(LongintOf(List, Index2), LongintOf(List, Index1));
}

int StringListWithSingleSortOn_Freq(rtl::TStringList& List, int32_t Index1, int32_t Index2) {
    if (Index1 == Index2) {
        return 0;
    }
    return CompareSingles(SingleOf(List, Index2), SingleOf(List, Index1));
}

int StringListCompare_Freq(rtl::TStringList& List, int32_t Index1, int32_t Index2) {
    if (Index1 == Index2) {
        return 0;
    }
    SwapWhenDescending(Index1, Index2);
    if (const int32_t c =
            CompareLongints(List.GetObject(Index1).AsInt(), List.GetObject(Index2).AsInt())) {
        return c;
    }
    return StringsOf(List, Index1, Index2);
}

namespace {

// Chosen field highest first, then the other field lowest first, then string. With long1First
// false, a={5,2} and b={5,9}: long0 ties at 5, then 2 against 9 puts a first.
int DoubleLongints(rtl::TStringList& List, int32_t Index1, int32_t Index2, bool long1First) {
    if (Index1 == Index2) {
        return 0;
    }
    const T2_longint_rec a = TwoLongintsOf(List, Index1);
    const T2_longint_rec b = TwoLongintsOf(List, Index2);
    const int32_t a1 = long1First ? a.long1 : a.long0;
    const int32_t b1 = long1First ? b.long1 : b.long0;
    const int32_t a2 = long1First ? a.long0 : a.long1;
    const int32_t b2 = long1First ? b.long0 : b.long1;
    if (const int32_t c = CompareLongints(b1, a1)) {
        return c;
    }
    if (const int32_t c = CompareLongints(a2, b2)) {
        return c;
    }
    return StringsOf(List, Index1, Index2);
}

} // namespace

int StringListWithDoubleLongintListSortOn_Long0(rtl::TStringList& List, int32_t Index1,
                                                int32_t Index2) {
    return DoubleLongints(List, Index1, Index2, false);
}

int StringListWithDoubleLongintListSortOn_Long1(rtl::TStringList& List, int32_t Index1,
                                                int32_t Index2) {
    return DoubleLongints(List, Index1, Index2, true);
}

int StringListWithStringAndMeanAndSD_recDescending(rtl::TStringList& List, int32_t Index1,
                                                   int32_t Index2) {
    if (Index1 == Index2) {
        return 0;
    }
    const TStringAndMeanAndSD_rec a = MeanAndSDOf(List, Index1);
    const TStringAndMeanAndSD_rec b = MeanAndSDOf(List, Index2);
    // Means are compared b before a for highest first, while sd is compared a before b for lowest
    // first.
    if (const int32_t c = CompareSingles(b.score.mean, a.score.mean)) {
        return c;
    }
    return CompareSingles(a.score.sd, b.score.sd);
}

int StringListWithStringAndInteger_Sort_Int(rtl::TStringList& List, int32_t Index1,
                                            int32_t Index2) {
    if (Index1 == Index2) {
        return 0;
    }
    const TStringAndIntegerRec a = StringAndIntegerOf(List, Index1);
    const TStringAndIntegerRec b = StringAndIntegerOf(List, Index2);
    // Ties fall back on the record's own string a.s, not the list string, and that tie-break
    // ignores the direction flag.
    const int32_t c =
        global_descending_sort ? CompareLongints(b.i, a.i) : CompareLongints(a.i, b.i);
    if (c != 0) {
        return c;
    }
    return Compare2Strings(a.s, b.s);
}

int StringListWithStringAndInteger_Sort_Substring(rtl::TStringList& List, int32_t Index1,
                                                  int32_t Index2) {
    if (Index1 == Index2) {
        return 0;
    }
    // Record string first, then the record's int, both flipped together when descending.
    SwapWhenDescending(Index1, Index2);
    const TStringAndIntegerRec a = StringAndIntegerOf(List, Index1);
    const TStringAndIntegerRec b = StringAndIntegerOf(List, Index2);
    if (const int32_t c = Compare2Strings(a.s, b.s)) {
        return c;
    }
    return CompareLongints(a.i, b.i);
}

int SListWIntAndSingleSortOn_Int(rtl::TStringList& List, int32_t Index1, int32_t Index2) {
    if (Index1 == Index2) {
        return 0;
    }
    SwapWhenDescending(Index1, Index2);
    const TIntegerAndSingleRec a = IntAndSingleOf(List, Index1);
    const TIntegerAndSingleRec b = IntAndSingleOf(List, Index2);
    // Int in the chosen direction; ties put the larger single first in ascending order, since b
    // and a are reversed after the swap.
    if (const int32_t c = CompareLongints(a.int_, b.int_)) {
        return c;
    }
    return CompareSingles(b.s, a.s);
}

int SListWIntAndSingleSortOn_Single_Sort2_Int(rtl::TStringList& List, int32_t Index1,
                                              int32_t Index2) {
    if (Index1 == Index2) {
        return 0;
    }
    SwapWhenDescending(Index1, Index2);
    const TIntegerAndSingleRec a = IntAndSingleOf(List, Index1);
    const TIntegerAndSingleRec b = IntAndSingleOf(List, Index2);
    // Single first, then int, both in the same direction.
    if (const int32_t c = CompareSingles(a.s, b.s)) {
        return c;
    }
    return CompareLongints(a.int_, b.int_);
}

int SListWIntAndSingleSortOn_Single_Sort2_String(rtl::TStringList& List, int32_t Index1,
                                                 int32_t Index2) {
    if (Index1 == Index2) {
        return 0;
    }
    SwapWhenDescending(Index1, Index2);
    // Single in the chosen direction, then the list string in the same direction.
    if (const int32_t c =
            CompareSingles(IntAndSingleOf(List, Index1).s, IntAndSingleOf(List, Index2).s)) {
        return c;
    }
    return StringsOf(List, Index1, Index2);
}

int SListWIntAndSingleSortOn_Strings(rtl::TStringList& List, int32_t Index1, int32_t Index2) {
    if (Index1 == Index2) {
        return 0;
    }
    // Strings are always ascending here; only the single tie-break follows global_descending_sort.
    if (const int32_t c = StringsOf(List, Index1, Index2)) {
        return c;
    }
    const float a = IntAndSingleOf(List, Index1).s;
    const float b = IntAndSingleOf(List, Index2).s;
    return global_descending_sort ? CompareSingles(b, a) : CompareSingles(a, b);
}

int SListWIntsAndSingleSortOn_Int(rtl::TStringList& List, int32_t Index1, int32_t Index2) {
    if (Index1 == Index2) {
        return 0;
    }
    SwapWhenDescending(Index1, Index2);
    const T2LongintAndSingleRec a = IntsAndSingleOf(List, Index1);
    const T2LongintAndSingleRec b = IntsAndSingleOf(List, Index2);
    // Uses the int picked by temp_Sort_which2; ties put the larger single first in ascending
    // order.
    if (const int32_t c = CompareLongints(ChosenInt(a), ChosenInt(b))) {
        return c;
    }
    return CompareSingles(b.s, a.s);
}

int SListWIntsAndSingleSortOn_Single_Sort2Int(rtl::TStringList& List, int32_t Index1,
                                              int32_t Index2) {
    if (Index1 == Index2) {
        return 0;
    }
    SwapWhenDescending(Index1, Index2);
    const T2LongintAndSingleRec a = IntsAndSingleOf(List, Index1);
    const T2LongintAndSingleRec b = IntsAndSingleOf(List, Index2);
    // Single, then the chosen int, both in the same direction.
    if (const int32_t c = CompareSingles(a.s, b.s)) {
        return c;
    }
    return CompareLongints(ChosenInt(a), ChosenInt(b));
}

int SListWIntsAndSingleSortOn_Single_Sort2_String(rtl::TStringList& List, int32_t Index1,
                                                  int32_t Index2) {
    if (Index1 == Index2) {
        return 0;
    }
    SwapWhenDescending(Index1, Index2);
    // Single, then the list string, both flipped together when descending.
    if (const int32_t c =
            CompareSingles(IntsAndSingleOf(List, Index1).s, IntsAndSingleOf(List, Index2).s)) {
        return c;
    }
    return StringsOf(List, Index1, Index2);
}

int SListWIntsAndSingleSortOn_Strings(rtl::TStringList& List, int32_t Index1, int32_t Index2) {
    if (Index1 == Index2) {
        return 0;
    }
    SwapWhenDescending(Index1, Index2);
    // Unlike SListWIntAndSingleSortOn_Strings, the string key flips here too, while the single
    // tie-break runs opposite to the string order.
    if (const int32_t c = StringsOf(List, Index1, Index2)) {
        return c;
    }
    return CompareSingles(IntsAndSingleOf(List, Index2).s, IntsAndSingleOf(List, Index1).s);
}

int SListSortOn_Date(rtl::TStringList& List, int32_t Index1, int32_t Index2) {
    if (Index1 == Index2) {
        return 0;
    }
    SwapWhenDescending(Index1, Index2);
    // Date, then list string, both flipped together when descending.
    if (const int32_t c = CompareDates(DateOf(List, Index1), DateOf(List, Index2))) {
        return c;
    }
    return StringsOf(List, Index1, Index2);
}

int SListSortOn_Strings(rtl::TStringList& List, int32_t Index1, int32_t Index2) {
    // There is no equal-index shortcut here; the order rests on the strings alone.
    SwapWhenDescending(Index1, Index2);
    return StringsOf(List, Index1, Index2);
}

} // namespace Useful_Classes_stringlist_sorts
