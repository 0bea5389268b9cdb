/*
 * Implements the typed numeric lists on top of the owning sortable list. These cover rows of a
 * fixed number of Int32 columns (TMultiLongintList and its one- to six-column forms), single
 * values and small records, plus a separate non-streamable list of 16-bit holders, free comparison
 * routines and a splitter of a byte total into cumulative boundaries. Typed access goes through
 * At, which checks the slot before casting, so getters return a default and setters do nothing on
 * a bad index or an empty slot. Sorted lists search with BinarySearch, which also records the last
 * midpoint in nearest so that AddOne can place a new value through InsertionIndex. Sort
 * comparators receive only the two items, so the row sort columns and the frequency direction
 * travel through module-level variables set just before Sort. Row loading reads its width from
 * global_temp_Longint, which TMultiLongintList::ReadFromStream sets first.
 */
#include "foundation/Useful_Classes_base_numeric.h"

#include <algorithm>

#include "foundation/Useful_Classes_base_compares.h"
#include "foundation/my_kpSmall.h"
#include "rtl/bytes.h"

namespace Useful_Classes_base {

// The row width that TMultiLongintHolder reads with and that LoadedRecordSize reports; it must
// hold the list's width before any row is loaded, which TMultiLongintList::ReadFromStream ensures.
int32_t global_temp_Longint = 0;
// Read by CompareCardinalAndFreqOnF during a sort; SortOnFrequencies sets it immediately before
// calling Sort.
bool global_descending_sort = false;

namespace {

// The item at i as holder class H; null on a bad index or an empty slot. The items of a typed
// list are of its holder class.
template <class H> H* At(const TUsefulBaseList& list, int32_t i) {
    // IndexAssignedOK checks the range and the slot first, so Get never raises here and an empty
    // slot yields null rather than a cast of null.
    return list.IndexAssignedOK(i) ? static_cast<H*>(list.Get(i)) : nullptr;
}

// The list stores items as void*, so the pointer is first taken back to the base class and only
// then down to H; the caller must pass a non-null item of class H.
template <class H> const H& Of(void* item) {
    return *static_cast<const H*>(static_cast<TUsefulBaseListObject*>(item));
}

// Binary search of an ascending list for s, one yield per step. nearest, when given, is the last
// midpoint (-1 for an empty list). Returns the first equal item met, or -1.
template <class Value, class T, class Cmp>
int32_t BinarySearch(int32_t count, const Value& value, const T& s, const Cmp& cmp,
                     int32_t* nearest) {
    // Stays -1 when count is 0 and the loop never runs, which InsertionIndex reads as an empty
    // list.
    if (nearest != nullptr) {
        *nearest = -1;
    }
    int32_t lo = 0;
    int32_t hi = count - 1;
    while (lo <= hi) {
        my_kpSmall::MyYieldProcess();
        // The sum is taken unsigned so that lo + hi cannot overflow int32 on very long lists; the
        // shifted result always lies between lo and hi.
        const auto mid =
            static_cast<int32_t>((static_cast<uint32_t>(lo) + static_cast<uint32_t>(hi)) >> 1);
        if (nearest != nullptr) {
            *nearest = mid;
        }
        // A negative result means the item at mid is below s, so the search continues to the
        // right.
        const int32_t c = cmp(value(mid), s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            // An equal item ends the search at once, so with duplicates the index returned is
            // whichever equal item the halving reaches first, not necessarily the leftmost.
            if (c == 0) {
                return mid;
            }
        }
    }
    return -1;
}

// Where an ordered insertion of s puts it, after a search that gave found and nearest: before an
// equal item; else beside the nearest midpoint; else (an empty list) at the end.
template <class Value, class T, class Cmp>
int32_t InsertionIndex(int32_t found, int32_t nearest, int32_t count, const Value& value,
                       const T& s, const Cmp& cmp) {
    // An equal value goes in front of the equal item found, keeping the list ascending.
    if (found >= 0) {
        return found;
    }
    // nearest is the last midpoint compared. Example: values 1,3,5,7 and s = 4 end with nearest =
    // 2 (value 5); 5 > 4, so the new value goes at 2, giving 1,3,4,5,7.
    if (nearest >= 0) {
        return cmp(value(nearest), s) <= 0 ? nearest + 1 : nearest;
    }
    // Reached only for an empty list, where count is 0.
    return count;
}

// Returns the first index whose value compares equal to s, or -1; yielding adds a MyYieldProcess
// call per step for long scans.
template <class Value, class T, class Cmp>
int32_t LinearSearch(int32_t count, const Value& value, const T& s, const Cmp& cmp, bool yielding) {
    for (int32_t i = 0; i < count; ++i) {
        if (yielding) {
            my_kpSmall::MyYieldProcess();
        }
        if (cmp(value(i), s) == 0) {
            return i;
        }
    }
    return -1;
}

// Adds in unsigned arithmetic so overflow wraps modulo 2^32 instead of being undefined: INT32_MAX
// + 1 gives INT32_MIN.
int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The columns of the running multi-column sort.
TMultiLongintSize sort_columns[3] = {tml_0, tml_0, tml_0};
// Together with sort_columns, the columns and how many of them CompareRowsOnSortColumns uses;
// SingleSort, DoubleSort and TripleSort set both just before sorting.
int sort_column_count = 0;

// kBadRowValue for an empty slot or a column beyond the row's length, so short rows still compare
// instead of reading past their data.
int32_t RowValue(void* item, TMultiLongintSize which) {
    if (item == nullptr) {
        return kBadRowValue;
    }
    const auto& row = Of<TMultiLongintHolder>(item).data.dados;
    return static_cast<size_t>(which) < row.size() ? row[which] : kBadRowValue;
}

// Compares column by column in sort_columns order; the first column that differs decides, and rows
// equal in every sort column compare as 0.
int CompareRowsOnSortColumns(void* item1, void* item2) {
    for (int k = 0; k < sort_column_count; ++k) {
        const int32_t c =
            CompareLongints(RowValue(item1, sort_columns[k]), RowValue(item2, sort_columns[k]));
        if (c != 0) {
            return c;
        }
    }
    return 0;
}

// Comparators for Sort; each casts both items to the holder class of the list it serves, so it
// must only be used on such a list.
int CompareSingleHolders(void* a, void* b) {
    return CompareSingles(Of<TSingleHolder>(a).data, Of<TSingleHolder>(b).data);
}
int CompareDoubleHolders(void* a, void* b) {
    return CompareDoubles(Of<TDoubleHolder>(a).data, Of<TDoubleHolder>(b).data);
}
int Compare2LongintAndSingles(void* a, void* b) {
    return CompareSingles(Of<T2LongIntAndSingleHolder>(a).data.s,
                          Of<T2LongIntAndSingleHolder>(b).data.s);
}
int Compare3LongintAndSingles(void* a, void* b) {
    return CompareSingles(Of<T3LongIntAndSingleHolder>(a).data.s,
                          Of<T3LongIntAndSingleHolder>(b).data.s);
}
int CompareCardinalAndFreqOnC(void* a, void* b) {
    return CompareCardinals(Of<TCardinalAndFreqHolder>(a).data.c,
                            Of<TCardinalAndFreqHolder>(b).data.c);
}
// Ascending on f, turned around when global_descending_sort is set.
int CompareCardinalAndFreqOnF(void* a, void* b) {
    const int32_t c =
        CompareLongints(Of<TCardinalAndFreqHolder>(a).data.f, Of<TCardinalAndFreqHolder>(b).data.f);
    return global_descending_sort ? ReversedComparisonInteger(c) : c;
}
// The arguments are swapped so that higher frequencies come first.
int CompareWordFreqsDescending(void* a, void* b) {
    return CompareLongints(Of<TWordFreqAndSourceNumHolder>(b).data.f,
                           Of<TWordFreqAndSourceNumHolder>(a).data.f);
}

} // namespace

// ---- TLongintRow

TLongintRow::TLongintRow(std::initializer_list<int32_t> values) {
    // resize zero-fills the storage and picks the inline or heap buffer before the values are
    // copied into data().
    resize(values.size());
    std::copy(values.begin(), values.end(), data());
}

// Builds through the copy assignment, which sizes the storage before copying.
TLongintRow::TLongintRow(const TLongintRow& other) {
    *this = other;
}

TLongintRow& TLongintRow::operator=(const TLongintRow& other) {
    // assign sizes the storage to other's length first, so data() points at a buffer large enough
    // for the copy.
    if (this != &other) {
        assign(other.size_, 0);
        std::copy(other.begin(), other.end(), data());
    }
    return *this;
}

TLongintRow::TLongintRow(TLongintRow&& other) noexcept {
    *this = std::move(other);
}

// The inline array is copied whole; the heap buffer, if any, changes owner; other is left with
// size 0.
TLongintRow& TLongintRow::operator=(TLongintRow&& other) noexcept {
    if (this != &other) {
        std::copy(std::begin(other.inline_), std::end(other.inline_), inline_);
        heap_ = std::move(other.heap_);
        size_ = other.size_;
        other.size_ = 0;
    }
    return *this;
}

// resize(0) first drops the old contents, so resize(n) zero-fills every slot before v overwrites
// them.
void TLongintRow::assign(size_t n, int32_t v) {
    resize(0);
    resize(n);
    std::fill(begin(), end(), v);
}

// Rows up to kInline values live in inline_, longer ones in heap_. Whenever the row lives inline,
// the slots from size_ to kInline hold zeros.
void TLongintRow::resize(size_t n) {
    if (n <= kInline) {
        // Shrinking from the heap into the inline buffer copies back the values kept and frees the
        // heap buffer.
        if (heap_) {
            std::copy(heap_.get(), heap_.get() + std::min(n, size_), inline_);
            heap_.reset();
        }
        // Zeroes the inline slots past what is kept, so a later growth reads zeros instead of
        // dropped values.
        std::fill(inline_ + std::min(n, size_), inline_ + kInline, 0);
    } else if (n != size_) {
        auto bigger = std::make_unique<int32_t[]>(n); // zero-filled
        std::copy(begin(), begin() + std::min(n, size_), bigger.get());
        heap_ = std::move(bigger);
    }
    size_ = n;
}

// Rows of different lengths are never equal.
bool TLongintRow::operator==(const TLongintRow& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
}

// ---- TMultiLongintHolder

bool TMultiLongintHolder::ReadFromStream(rtl::TStream& Stream) {
    // The width comes from global_temp_Longint (negative taken as 0). The row is zero-filled
    // first, so a short read returns False with the values read so far and zeros after them.
    data.dados.assign(static_cast<size_t>(std::max(global_temp_Longint, 0)), 0);
    for (int32_t& v : data.dados) {
        uint8_t b[4];
        if (Stream.Read(b, 4) != 4) {
            return false;
        }
        v = rtl::GetInt32(b);
    }
    return true;
}

// Writes the row's own length, whatever the list width; the loader reads global_temp_Longint
// values, so both must agree.
bool TMultiLongintHolder::SaveToStream(rtl::TStream& Stream) {
    for (const int32_t v : data.dados) {
        uint8_t b[4];
        rtl::PutInt32(b, v);
        if (Stream.Write(b, 4) != 4) {
            return false;
        }
    }
    return true;
}

// Example: a width of 3 gives 12 bytes per record. A width of 0 or over 0x10000 gives 0, which
// makes LoadTheInstances let each row read itself.
int32_t TMultiLongintHolder::LoadedRecordSize() {
    // Rows too wide for one record read value by value.
    return global_temp_Longint > 0 && global_temp_Longint <= 0x10000 ? 4 * global_temp_Longint : 0;
}

// -1 for rows over 0x10000 values makes the codec report no record, so such a row writes itself. A
// row too large for the save block also writes itself in SaveTheInstances.
int32_t TMultiLongintHolder::SavedRecordSize() const {
    return data.dados.size() <= 0x10000 ? static_cast<int32_t>(4 * data.dados.size()) : -1;
}

// The row gets size / 4 values, read as little-endian Int32 from consecutive 4-byte slots.
void TMultiLongintHolder::LoadRecord(const uint8_t* in, int32_t size) {
    data.dados.assign(static_cast<size_t>(size / 4), 0);
    for (int32_t& v : data.dados) {
        v = rtl::GetInt32(in);
        in += 4;
    }
}

// Writes SavedRecordSize() bytes; the codec calls it only when that many bytes of room are left.
void TMultiLongintHolder::StoreRecord(uint8_t* out) const {
    for (const int32_t v : data.dados) {
        rtl::PutInt32(out, v);
        out += 4;
    }
}

// True when column size exists in this row.
bool TMultiLongintHolder::LengthOK(TMultiLongintSize size) const {
    return data.dados.size() > static_cast<size_t>(size);
}

// ---- TMultiLongintList

TMultiLongintList::TMultiLongintList(TUsefulBaseListObjectClass AnEntriesClass,
                                     TMultiLongintSize aSize)
    : TUsefulBaseListSorts(AnEntriesClass), tamanho(aSize) {
    // Rows of width 0 carry no bytes, so CountFits must bound their stored count by
    // MaxBodilessItemsOnLoad instead of by the bytes left.
    fItemsStoreNothing = aSize == tml_0;
}

TMultiLongintHolder* TMultiLongintList::Row(int32_t index) const {
    return At<TMultiLongintHolder>(*this, index);
}

// Every new row is exactly tamanho wide: extra values in arr are dropped and missing ones stay 0.
std::unique_ptr<TMultiLongintHolder> TMultiLongintList::NewRow(std::span<const int32_t> arr) const {
    TMultiLongintRec rec;
    rec.dados.assign(tamanho, 0);
    std::copy_n(arr.begin(), std::min(arr.size(), rec.dados.size()), rec.dados.begin());
    return std::make_unique<TMultiLongintHolder>(std::move(rec));
}

// Appends at the end whether or not the list is sorted.
int32_t TMultiLongintList::AddOne(std::span<const int32_t> arr) {
    return Add(NewRow(arr));
}

int32_t TMultiLongintList::AddOne(std::initializer_list<int32_t> arr) {
    return AddOne(std::span<const int32_t>(arr.begin(), arr.size()));
}

// Returns where as given; Insert decides whether the index is valid.
int32_t TMultiLongintList::InsertOne(int32_t where, std::span<const int32_t> arr) {
    Insert(where, NewRow(arr));
    return where;
}

int32_t TMultiLongintList::InsertOne(int32_t where, std::initializer_list<int32_t> arr) {
    return InsertOne(where, std::span<const int32_t>(arr.begin(), arr.size()));
}

// False for a bad index, an empty slot or a row too short for which; the accessors below rely on
// it before indexing.
bool TMultiLongintList::WithinRange(int32_t index, TMultiLongintSize which) const {
    const TMultiLongintHolder* row = Row(index);
    return row != nullptr && row->LengthOK(which);
}

// kBadRowValue signals a missing value, which a row may also hold as data.
int32_t TMultiLongintList::GetAValue(int32_t index, TMultiLongintSize which) const {
    return WithinRange(index, which) ? Row(index)->data.dados[which] : kBadRowValue;
}

// Does nothing when the value does not exist.
void TMultiLongintList::SetAValue(int32_t index, TMultiLongintSize which, int32_t value) {
    if (WithinRange(index, which)) {
        Row(index)->data.dados[which] = value;
    }
}

// Wraps on overflow instead of saturating.
void TMultiLongintList::AddToOneFreq(int32_t index, int32_t freq, TMultiLongintSize which) {
    if (WithinRange(index, which)) {
        int32_t& v = Row(index)->data.dados[which];
        v = WrappingAdd(v, freq);
    }
}

void TMultiLongintList::IncOne(int32_t index, TMultiLongintSize which) {
    AddToOneFreq(index, 1, which);
}

// Linear scan without yields; rows too short for which are skipped.
int32_t TMultiLongintList::LongIndexOf(int32_t n, TMultiLongintSize which) const {
    for (int32_t i = 0; i < Count(); ++i) {
        if (WithinRange(i, which) && Row(i)->data.dados[which] == n) {
            return i;
        }
    }
    return -1;
}

// One entry per slot, kBadRowValue where a slot is empty or a row is too short.
std::vector<int32_t> TMultiLongintList::ToArrayOfInteger(TMultiLongintSize which) const {
    std::vector<int32_t> result(static_cast<size_t>(Count()));
    for (int32_t i = 0; i < Count(); ++i) {
        result[static_cast<size_t>(i)] = GetAValue(i, which);
    }
    return result;
}

// Wrapping sum over the rows that have the column; empty or short rows add nothing.
int32_t TMultiLongintList::TotalOf(TMultiLongintSize which) const {
    int32_t total = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        if (WithinRange(i, which)) {
            total = WrappingAdd(total, Row(i)->data.dados[which]);
        }
    }
    return total;
}

// The comparator reads the module-level columns, so they are set immediately before Sort; Sort
// then marks the list sorted.
void TMultiLongintList::SingleSort(TMultiLongintSize which) {
    sort_columns[0] = which;
    sort_column_count = 1;
    Sort(&CompareRowsOnSortColumns);
}

void TMultiLongintList::DoubleSort(TMultiLongintSize first, TMultiLongintSize second) {
    sort_columns[0] = first;
    sort_columns[1] = second;
    sort_column_count = 2;
    Sort(&CompareRowsOnSortColumns);
}

void TMultiLongintList::TripleSort(TMultiLongintSize first, TMultiLongintSize second,
                                   TMultiLongintSize third) {
    sort_columns[0] = first;
    sort_columns[1] = second;
    sort_columns[2] = third;
    sort_column_count = 3;
    Sort(&CompareRowsOnSortColumns);
}

// Each row created during this load reads global_temp_Longint values and the record codec sizes
// its records from it, so it is set to this list's width first.
bool TMultiLongintList::ReadFromStream(rtl::TStream& Stream) {
    global_temp_Longint = tamanho;
    return TUsefulBaseListSorts::ReadFromStream(Stream);
}

// ---- T1LongintList

T1LongintList::T1LongintList() : TMultiLongintList(ClassOf<TMultiLongintHolder>(), tml_1) {}

// Unsorted lists append. Sorted lists search first so nearest is fresh, then insert in order.
// Example: adding 5 to 2,4,6 leaves nearest = 2 (value 6 > 5), so 5 goes at index 2.
int32_t T1LongintList::AddOne(int32_t m) {
    const int32_t one[1] = {m};
    if (!sorted) {
        return TMultiLongintList::AddOne(one);
    }
    const int32_t found = Find(m);
    // Reads the raw slot, so an empty slot gives kBadRowValue rather than raising.
    const auto value = [this](int32_t i) { return RowValue(rtl::TList::Get(i), tml_0); };
    const int32_t where = InsertionIndex(found, nearest, Count(), value, m, CompareLongints);
    return TMultiLongintList::InsertOne(where, one);
}

int32_t T1LongintList::InsertOne(int32_t where, int32_t x) {
    const int32_t one[1] = {x};
    return TMultiLongintList::InsertOne(where, one);
}

int32_t T1LongintList::Find(int32_t s) {
    // i is always within 0 .. Count-1 here.
    const auto value = [this](int32_t i) { return RowValue(rtl::TList::Get(i), tml_0); };
    // Also leaves nearest at the last midpoint, which AddOne uses to place a new value.
    return BinarySearch(Count(), value, s, CompareLongints, &nearest);
}

int32_t T1LongintList::FindAndFree(int32_t s) {
    // Returns the index the value had, or -1 when it is absent.
    const int32_t r = Find(s);
    if (r >= 0) {
        // Remove the slot too: an empty slot would be met by later searches and saves.
        Delete(r);
    }
    return r;
}

int32_t T1LongintList::GetAValue(int32_t i) const {
    return TMultiLongintList::GetAValue(i, tml_0);
}

void T1LongintList::SetAValue(int32_t i, int32_t x) {
    TMultiLongintList::SetAValue(i, tml_0, x);
}

// AddToOneFreq already checks the slot and column; this check only adds the index test again.
void T1LongintList::AddToValue(int32_t ndx, int32_t m) {
    if (IndexAssignedOK(ndx)) {
        TMultiLongintList::AddToOneFreq(ndx, m, tml_0);
    }
}

// The copy's sorted flag starts False, so each AddOne appends and the copy keeps this list's
// order.
std::unique_ptr<T1LongintList> T1LongintList::GetACopyOfSelf() const {
    auto copy = std::make_unique<T1LongintList>();
    copy->SetCapacity(Count());
    for (int32_t i = 0; i < Count(); ++i) {
        copy->AddOne(GetAValue(i));
    }
    return copy;
}

// ---- TQXActiveLongintList

void TQXActiveLongintList::AddOneAndSetCountCurrent(int32_t x) {
    // When the list is sorted, AddOne may place x elsewhere; the current item becomes the last
    // slot either way.
    AddOne(x);
    fcurrentItem = Count() - 1;
}

// -1 when there is no current item, a value the list may also hold.
int32_t TQXActiveLongintList::CurrentItemValue() const {
    if (fcurrentItem >= 0 && fcurrentItem < Count()) {
        return GetAValue(fcurrentItem);
    }
    return -1;
}

// After clearing, no item is current.
void TQXActiveLongintList::Clear() {
    T1LongintList::Clear();
    fcurrentItem = -1;
}

// Removing the current item moves current to the one before it, or to the last item when it was
// the first. Example: current 3 and removal at 1 give current 2, the same value.
int32_t TQXActiveLongintList::FindAndFree(int32_t s) {
    const int32_t r = T1LongintList::FindAndFree(s);
    if (fcurrentItem == r) {
        fcurrentItem = fcurrentItem <= 0 ? Count() - 1 : fcurrentItem - 1;
    } else if (r >= 0 && fcurrentItem > r) {
        --fcurrentItem; // keep pointing at the same value
    }
    return r;
}

// ---- T2LongintList .. T6LongintList

T2LongintList::T2LongintList() : TMultiLongintList(ClassOf<TMultiLongintHolder>(), tml_2) {}
// Appends the fields in column order, ignoring sorted.
int32_t T2LongintList::AddOne(const T2_longint_rec& m) {
    return TMultiLongintList::AddOne({m.long0, m.long1});
}
// A missing field comes back as kBadRowValue.
T2_longint_rec T2LongintList::GetAValue(int32_t i) const {
    return {GetAValue(i, tml_0), GetAValue(i, tml_1)};
}
// Each field is set only where its column exists.
void T2LongintList::SetAValue(int32_t i, const T2_longint_rec& m) {
    SetAValue(i, tml_0, m.long0);
    SetAValue(i, tml_1, m.long1);
}

T3LongintList::T3LongintList() : TMultiLongintList(ClassOf<TMultiLongintHolder>(), tml_3) {}
int32_t T3LongintList::AddOne(const T3_longint_rec& m) {
    return TMultiLongintList::AddOne({m.long0, m.long1, m.long2});
}
T3_longint_rec T3LongintList::GetAValue(int32_t i) const {
    return {GetAValue(i, tml_0), GetAValue(i, tml_1), GetAValue(i, tml_2)};
}
void T3LongintList::SetAValue(int32_t i, const T3_longint_rec& m) {
    SetAValue(i, tml_0, m.long0);
    SetAValue(i, tml_1, m.long1);
    SetAValue(i, tml_2, m.long2);
}

T4LongintList::T4LongintList() : TMultiLongintList(ClassOf<TMultiLongintHolder>(), tml_4) {}
int32_t T4LongintList::AddOne(const T4_longint_rec& m) {
    return TMultiLongintList::AddOne({m.long0, m.long1, m.long2, m.long3});
}
T4_longint_rec T4LongintList::GetAValue(int32_t i) const {
    return {GetAValue(i, tml_0), GetAValue(i, tml_1), GetAValue(i, tml_2), GetAValue(i, tml_3)};
}
void T4LongintList::SetAValue(int32_t i, const T4_longint_rec& m) {
    SetAValue(i, tml_0, m.long0);
    SetAValue(i, tml_1, m.long1);
    SetAValue(i, tml_2, m.long2);
    SetAValue(i, tml_3, m.long3);
}

T5LongintList::T5LongintList() : TMultiLongintList(ClassOf<TMultiLongintHolder>(), tml_5) {}
int32_t T5LongintList::AddOne(const T5_longint_rec& m) {
    return TMultiLongintList::AddOne({m.long0, m.long1, m.long2, m.long3, m.long4});
}
T5_longint_rec T5LongintList::GetAValue(int32_t i) const {
    return {GetAValue(i, tml_0), GetAValue(i, tml_1), GetAValue(i, tml_2), GetAValue(i, tml_3),
            GetAValue(i, tml_4)};
}
void T5LongintList::SetAValue(int32_t i, const T5_longint_rec& m) {
    SetAValue(i, tml_0, m.long0);
    SetAValue(i, tml_1, m.long1);
    SetAValue(i, tml_2, m.long2);
    SetAValue(i, tml_3, m.long3);
    SetAValue(i, tml_4, m.long4);
}

T6LongintList::T6LongintList() : TMultiLongintList(ClassOf<TMultiLongintHolder>(), tml_6) {}
int32_t T6LongintList::AddOne(const T6_longint_rec& m) {
    return TMultiLongintList::AddOne({m.long0, m.long1, m.long2, m.long3, m.long4, m.long5});
}
T6_longint_rec T6LongintList::GetAValue(int32_t i) const {
    return {GetAValue(i, tml_0), GetAValue(i, tml_1), GetAValue(i, tml_2),
            GetAValue(i, tml_3), GetAValue(i, tml_4), GetAValue(i, tml_5)};
}
void T6LongintList::SetAValue(int32_t i, const T6_longint_rec& m) {
    SetAValue(i, tml_0, m.long0);
    SetAValue(i, tml_1, m.long1);
    SetAValue(i, tml_2, m.long2);
    SetAValue(i, tml_3, m.long3);
    SetAValue(i, tml_4, m.long4);
    SetAValue(i, tml_5, m.long5);
}

// ---- value lists

TCardinalList::TCardinalList() : TUsefulBaseListSorts(ClassOf<TCardinalHolder>()) {}
// Appends at the end even when sorted is True.
int32_t TCardinalList::AddOne(uint32_t x) {
    return Add(std::make_unique<TCardinalHolder>(x));
}
int32_t TCardinalList::InsertOne(int32_t where, uint32_t x) {
    Insert(where, std::make_unique<TCardinalHolder>(x));
    return where;
}
// Assumes an ascending list; nearest is not updated.
int32_t TCardinalList::Find(uint32_t s) {
    const auto value = [this](int32_t i) { return GetAValue(i); };
    return BinarySearch(Count(), value, s, CompareCardinals, nullptr);
}
// Binary search when sorted, otherwise a yielding linear scan; -1 when absent.
int32_t TCardinalList::IndexOf(uint32_t x) {
    if (sorted) {
        return Find(x);
    }
    const auto value = [this](int32_t i) { return GetAValue(i); };
    return LinearSearch(Count(), value, x, CompareCardinals, true);
}
// 0 for a bad index or empty slot, indistinguishable from a stored 0.
uint32_t TCardinalList::GetAValue(int32_t i) const {
    const auto* h = At<TCardinalHolder>(*this, i);
    return h != nullptr ? h->data : 0;
}
void TCardinalList::SortAscendingDefault() {
    Sort(&SortCardinals);
}
// Used by RemoveDuplicates to find runs of equal values.
int32_t TCardinalList::ComparedValues(int32_t i, int32_t j) {
    return CompareCardinals(GetAValue(i), GetAValue(j));
}

TQXInt64List::TQXInt64List() : TUsefulBaseListSorts(ClassOf<TInt64Holder>()) {}
// Sorted lists insert in order through the search's nearest, equal values going in front of an
// existing equal one; unsorted ones append.
int32_t TQXInt64List::AddOne(int64_t x) {
    if (!sorted) {
        return Add(std::make_unique<TInt64Holder>(x));
    }
    const int32_t found = FindInSorted(x);
    const auto value = [this](int32_t i) { return GetAValue(i); };
    const int32_t where = InsertionIndex(found, nearest, Count(), value, x, CompareInt64s);
    Insert(where, std::make_unique<TInt64Holder>(x));
    return where;
}
int32_t TQXInt64List::FindInSorted(int64_t s) {
    const auto value = [this](int32_t i) { return GetAValue(i); };
    return BinarySearch(Count(), value, s, CompareInt64s, &nearest);
}
int32_t TQXInt64List::Find(int64_t s) {
    return FindInSorted(s);
}
int32_t TQXInt64List::IndexOf(int64_t x) {
    if (sorted) {
        return FindInSorted(x);
    }
    const auto value = [this](int32_t i) { return GetAValue(i); };
    return LinearSearch(Count(), value, x, CompareInt64s, true);
}
// -1 for a bad index or empty slot, indistinguishable from a stored -1.
int64_t TQXInt64List::GetAValue(int32_t i) const {
    const auto* h = At<TInt64Holder>(*this, i);
    return h != nullptr ? h->data : -1;
}
void TQXInt64List::SortAscendingDefault() {
    Sort(&SortInt64s);
}
int32_t TQXInt64List::ComparedValues(int32_t i, int32_t j) {
    return CompareInt64s(GetAValue(i), GetAValue(j));
}

TSinglesList::TSinglesList() : TUsefulBaseListSorts(ClassOf<TSingleHolder>()) {}
// Appends at the end even when sorted is True.
int32_t TSinglesList::AddOne(float x) {
    return Add(std::make_unique<TSingleHolder>(x));
}
int32_t TSinglesList::InsertOne(int32_t where, float x) {
    Insert(where, std::make_unique<TSingleHolder>(x));
    return where;
}
// Assumes the list is ascending on the value.
int32_t TSinglesList::Find(float s) {
    const auto value = [this](int32_t i) { return GetAValue(i); };
    return BinarySearch(Count(), value, s, CompareSingles, nullptr);
}
int32_t TSinglesList::IndexOf(float x) {
    if (sorted) {
        return Find(x);
    }
    const auto value = [this](int32_t i) { return GetAValue(i); };
    return LinearSearch(Count(), value, x, CompareSingles, true);
}
// 0.0 for a bad index or empty slot.
float TSinglesList::GetAValue(int32_t i) const {
    const auto* h = At<TSingleHolder>(*this, i);
    return h != nullptr ? h->data : 0.0f;
}
void TSinglesList::SortAscendingDefault() {
    Sort(&CompareSingleHolders);
}
int32_t TSinglesList::ComparedValues(int32_t i, int32_t j) {
    return CompareSingles(GetAValue(i), GetAValue(j));
}

TDoublesList::TDoublesList() : TUsefulBaseListSorts(ClassOf<TDoubleHolder>()) {}
// Appends at the end even when sorted is True.
int32_t TDoublesList::AddOne(double x) {
    return Add(std::make_unique<TDoubleHolder>(x));
}
int32_t TDoublesList::InsertOne(int32_t where, double x) {
    Insert(where, std::make_unique<TDoubleHolder>(x));
    return where;
}
int32_t TDoublesList::Find(double s) {
    const auto value = [this](int32_t i) { return GetAValue(i); };
    return BinarySearch(Count(), value, s, CompareDoubles, nullptr);
}
// Binary search when sorted, otherwise a yielding linear scan.
int32_t TDoublesList::IndexOf(double x) {
    if (sorted) {
        return Find(x);
    }
    const auto value = [this](int32_t i) { return GetAValue(i); };
    return LinearSearch(Count(), value, x, CompareDoubles, true);
}
// 0.0 for a bad index or empty slot.
double TDoublesList::GetAValue(int32_t i) const {
    const auto* h = At<TDoubleHolder>(*this, i);
    return h != nullptr ? h->data : 0.0;
}
void TDoublesList::SortAscendingDefault() {
    Sort(&CompareDoubleHolders);
}
int32_t TDoublesList::ComparedValues(int32_t i, int32_t j) {
    return CompareDoubles(GetAValue(i), GetAValue(j));
}

// ---- record lists

TIntegerAndSingleList::TIntegerAndSingleList()
    : TUsefulBaseListSorts(ClassOf<TIntegerAndSingleHolder>()) {}
// Appends at the end even when sorted is True.
int32_t TIntegerAndSingleList::AddOne(const TIntegerAndSingleRec& aData) {
    return Add(std::make_unique<TIntegerAndSingleHolder>(aData));
}
// A default record for a bad index or empty slot.
TIntegerAndSingleRec TIntegerAndSingleList::GetOne(int32_t i) const {
    const auto* h = At<TIntegerAndSingleHolder>(*this, i);
    return h != nullptr ? h->data : TIntegerAndSingleRec{};
}
void TIntegerAndSingleList::SetOne(int32_t i, const TIntegerAndSingleRec& rec) {
    if (auto* h = At<TIntegerAndSingleHolder>(*this, i)) {
        h->data = rec;
    }
}
// Binary search on the s field, so the list must be ascending on s, as SortAscendingDefault leaves
// it.
int32_t TIntegerAndSingleList::Find(float s) {
    const auto value = [this](int32_t i) { return GetOne(i).s; };
    return BinarySearch(Count(), value, s, CompareSingles, nullptr);
}
// Linear and without yields, whatever the sort state.
int32_t TIntegerAndSingleList::IndexOfInteger(int32_t N) const {
    const auto value = [this](int32_t i) { return GetOne(i).int_; };
    return LinearSearch(Count(), value, N, CompareLongints, false);
}
int32_t TIntegerAndSingleList::IndexOfSingle(float s) const {
    const auto value = [this](int32_t i) { return GetOne(i).s; };
    return LinearSearch(Count(), value, s, CompareSingles, false);
}
void TIntegerAndSingleList::SortAscendingDefault() {
    Sort(&SortIntAndSingles);
}

T2LongintAndSingleList::T2LongintAndSingleList()
    : TUsefulBaseListSorts(ClassOf<T2LongIntAndSingleHolder>()) {}
// Appends at the end even when sorted is True.
int32_t T2LongintAndSingleList::AddOne(const T2LongintAndSingleRec& aData) {
    return Add(std::make_unique<T2LongIntAndSingleHolder>(aData));
}
T2LongintAndSingleRec T2LongintAndSingleList::GetOne(int32_t i) const {
    const auto* h = At<T2LongIntAndSingleHolder>(*this, i);
    return h != nullptr ? h->data : T2LongintAndSingleRec{};
}
void T2LongintAndSingleList::SetOne(int32_t i, const T2LongintAndSingleRec& rec) {
    if (auto* h = At<T2LongIntAndSingleHolder>(*this, i)) {
        h->data = rec;
    }
}
// Binary search on s; the list must be ascending on s, as SortAscendingDefault leaves it.
int32_t T2LongintAndSingleList::Find(float s) {
    const auto value = [this](int32_t i) { return GetOne(i).s; };
    return BinarySearch(Count(), value, s, CompareSingles, nullptr);
}
// Linear scans on one field each; a default record stands in for empty slots.
int32_t T2LongintAndSingleList::IndexOfInteger0(int32_t N) const {
    const auto value = [this](int32_t i) { return GetOne(i).t2.long0; };
    return LinearSearch(Count(), value, N, CompareLongints, false);
}
int32_t T2LongintAndSingleList::IndexOfInteger1(int32_t N) const {
    const auto value = [this](int32_t i) { return GetOne(i).t2.long1; };
    return LinearSearch(Count(), value, N, CompareLongints, false);
}
int32_t T2LongintAndSingleList::IndexOfSingle(float s) const {
    const auto value = [this](int32_t i) { return GetOne(i).s; };
    return LinearSearch(Count(), value, s, CompareSingles, false);
}
void T2LongintAndSingleList::SortAscendingDefault() {
    Sort(&Compare2LongintAndSingles);
}

T3LongintAndSingleList::T3LongintAndSingleList()
    : TUsefulBaseListSorts(ClassOf<T3LongIntAndSingleHolder>()) {}
// Appends at the end even when sorted is True.
int32_t T3LongintAndSingleList::AddOne(const T3LongintAndSingleRec& aData) {
    return Add(std::make_unique<T3LongIntAndSingleHolder>(aData));
}
T3LongintAndSingleRec T3LongintAndSingleList::GetOne(int32_t i) const {
    const auto* h = At<T3LongIntAndSingleHolder>(*this, i);
    return h != nullptr ? h->data : T3LongintAndSingleRec{};
}
void T3LongintAndSingleList::SetOne(int32_t i, const T3LongintAndSingleRec& rec) {
    if (auto* h = At<T3LongIntAndSingleHolder>(*this, i)) {
        h->data = rec;
    }
}
// Binary search on s; the list must be ascending on s, as SortAscendingDefault leaves it.
int32_t T3LongintAndSingleList::Find(float s) {
    const auto value = [this](int32_t i) { return GetOne(i).s; };
    return BinarySearch(Count(), value, s, CompareSingles, nullptr);
}
// Linear scans on one field each, without yields.
int32_t T3LongintAndSingleList::IndexOfInteger0(int32_t N) const {
    const auto value = [this](int32_t i) { return GetOne(i).t3.long0; };
    return LinearSearch(Count(), value, N, CompareLongints, false);
}
int32_t T3LongintAndSingleList::IndexOfInteger1(int32_t N) const {
    const auto value = [this](int32_t i) { return GetOne(i).t3.long1; };
    return LinearSearch(Count(), value, N, CompareLongints, false);
}
int32_t T3LongintAndSingleList::IndexOfInteger2(int32_t N) const {
    const auto value = [this](int32_t i) { return GetOne(i).t3.long2; };
    return LinearSearch(Count(), value, N, CompareLongints, false);
}
int32_t T3LongintAndSingleList::IndexOfSingle(float s) const {
    const auto value = [this](int32_t i) { return GetOne(i).s; };
    return LinearSearch(Count(), value, s, CompareSingles, false);
}
void T3LongintAndSingleList::SortAscendingDefault() {
    Sort(&Compare3LongintAndSingles);
}

TCardinalAndFreqList::TCardinalAndFreqList()
    : TUsefulBaseListSorts(ClassOf<TCardinalAndFreqHolder>()) {}
// An existing c has its frequency raised by exactly 1, whatever cf.f holds; a new c is added with
// cf.f as given.
void TCardinalAndFreqList::AddOneOrIncFreq(const TCardinalAndFreq& cf) {
    const int32_t r = sorted ? Find(cf.c) : IndexOf(cf.c);
    if (r >= 0) {
        auto* h = At<TCardinalAndFreqHolder>(*this, r);
        h->data.f = WrappingAdd(h->data.f, 1);
        return;
    }
    // Unsorted lists append; sorted ones reuse the nearest left by Find so the new record lands in
    // order on c.
    if (!sorted) {
        Add(std::make_unique<TCardinalAndFreqHolder>(cf));
        return;
    }
    const auto value = [this](int32_t i) { return GetACardAndFreq(i).c; };
    const int32_t where = InsertionIndex(r, nearest, Count(), value, cf.c, CompareCardinals);
    Insert(where, std::make_unique<TCardinalAndFreqHolder>(cf));
}
int32_t TCardinalAndFreqList::Find(uint32_t s) {
    const auto value = [this](int32_t i) { return GetACardAndFreq(i).c; };
    // Also records nearest for AddOneOrIncFreq's ordered insertion.
    return BinarySearch(Count(), value, s, CompareCardinals, &nearest);
}
int32_t TCardinalAndFreqList::IndexOf(uint32_t item) {
    if (sorted) {
        return Find(item);
    }
    const auto value = [this](int32_t i) { return GetACardAndFreq(i).c; };
    return LinearSearch(Count(), value, item, CompareCardinals, true);
}
// A default record for a bad index or empty slot.
TCardinalAndFreq TCardinalAndFreqList::GetACardAndFreq(int32_t i) const {
    const auto* h = At<TCardinalAndFreqHolder>(*this, i);
    return h != nullptr ? h->data : TCardinalAndFreq{};
}
void TCardinalAndFreqList::SetACardAndFreq(int32_t i, const TCardinalAndFreq& rec) {
    if (auto* h = At<TCardinalAndFreqHolder>(*this, i)) {
        h->data = rec;
    }
}
void TCardinalAndFreqList::SortOnCardinals() {
    Sort(&CompareCardinalAndFreqOnC);
}
// The direction goes through a module-level variable because the comparator receives only the two
// items.
void TCardinalAndFreqList::SortOnFrequencies(bool descending) {
    global_descending_sort = descending;
    Sort(&CompareCardinalAndFreqOnF);
}

TWordFreqAndSourceNumList::TWordFreqAndSourceNumList()
    : TUsefulBaseListSorts(ClassOf<TWordFreqAndSourceNumHolder>()) {}
int32_t TWordFreqAndSourceNumList::AddOne(const TWordFreqAndSourceNum& e) {
    return Add(std::make_unique<TWordFreqAndSourceNumHolder>(e));
}
TWordFreqAndSourceNum TWordFreqAndSourceNumList::GetOne(int32_t i) const {
    const auto* h = At<TWordFreqAndSourceNumHolder>(*this, i);
    return h != nullptr ? h->data : TWordFreqAndSourceNum{};
}
// Returns the record at the cursor, or a default record once past the end, and always advances the
// cursor.
TWordFreqAndSourceNum TWordFreqAndSourceNumList::GetNext() {
    TWordFreqAndSourceNum r = this_ < Count() ? GetOne(this_) : TWordFreqAndSourceNum{};
    this_ = WrappingAdd(this_, 1);
    return r;
}
// Starts from 0, so an empty list or one with only negative frequencies gives 0.
int32_t TWordFreqAndSourceNumList::HighestFrequency() const {
    int32_t best = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        if (const auto* h = At<TWordFreqAndSourceNumHolder>(*this, i)) {
            best = std::max(best, h->data.f);
        }
    }
    return best;
}
// Highest frequency first.
void TWordFreqAndSourceNumList::SortOnFreqs() {
    Sort(&CompareWordFreqsDescending);
}
// Resets the GetNext cursor to the start.
void TWordFreqAndSourceNumList::Clear() {
    TUsefulBaseListSorts::Clear();
    this_ = 0;
}

// Derives from the plain list, so it has no sorted flag and no ordered search.
TIntegerAnd3CardinalsList::TIntegerAnd3CardinalsList()
    : TUsefulBaseList(ClassOf<TIntegerAnd3CardinalsHolder>()) {}
int32_t TIntegerAnd3CardinalsList::AddOne(const TIntegerAnd3CardinalsRec& aData) {
    return Add(std::make_unique<TIntegerAnd3CardinalsHolder>(aData));
}
TIntegerAnd3CardinalsRec TIntegerAnd3CardinalsList::GetAValue(int32_t i) const {
    const auto* h = At<TIntegerAnd3CardinalsHolder>(*this, i);
    return h != nullptr ? h->data : TIntegerAnd3CardinalsRec{};
}
void TIntegerAnd3CardinalsList::SetAFreq(int32_t i, int32_t freq) {
    if (auto* h = At<TIntegerAnd3CardinalsHolder>(*this, i)) {
        h->data.freq = freq;
    }
}
void TIntegerAnd3CardinalsList::SortAscendingDefault() {
    // The comparator dereferences both items, so empty slots are packed out before sorting.
    Pack();
    rtl::TList::Sort(&SortIntegerAnd3CardinalsFreq);
}

T2StringsAnd2IntegersList::T2StringsAnd2IntegersList()
    : TUsefulBaseList(ClassOf<T2StringsAnd2IntegersHolder>()) {}
int32_t T2StringsAnd2IntegersList::AddOne(const T2StringsAnd2IntegersRec& m) {
    return Add(std::make_unique<T2StringsAnd2IntegersHolder>(m));
}
// A default record for a bad index or empty slot.
T2StringsAnd2IntegersRec T2StringsAnd2IntegersList::GetTwoStringsAndInt(int32_t i) const {
    const auto* h = At<T2StringsAnd2IntegersHolder>(*this, i);
    return h != nullptr ? h->data : T2StringsAnd2IntegersRec{};
}

TDoublePointerList::TDoublePointerList() : TUsefulBaseList(ClassOf<TDoublePointerHolder>()) {}
int32_t TDoublePointerList::AddOne(const T2_Pointer& e) {
    return Add(std::make_unique<TDoublePointerHolder>(e));
}
// A default record for a bad index or empty slot; the pointers themselves are returned as stored.
T2_Pointer TDoublePointerList::GetADoublePointer(int32_t i) const {
    const auto* h = At<TDoublePointerHolder>(*this, i);
    return h != nullptr ? h->data : T2_Pointer{};
}
void TDoublePointerList::SetADoublePointer(int32_t i, const T2_Pointer& e) {
    if (auto* h = At<TDoublePointerHolder>(*this, i)) {
        h->data = e;
    }
}

// ---- TSmallintList

TSmallintList::~TSmallintList() {
    // Free the items while this class's Notify still runs.
    rtl::TList::Clear();
}

// The items here are TSmallIntHolder, not list objects, so they are freed as that class.
void TSmallintList::Notify(void* item, rtl::TListNotification action) {
    if (action == rtl::lnDeleted) {
        delete static_cast<TSmallIntHolder*>(item);
    }
}

// Takes ownership; the holder is released only after the list has stored it.
int32_t TSmallintList::Add(std::unique_ptr<TSmallIntHolder> item) {
    const int32_t index = rtl::TList::Add(item.get());
    item.release();
    return index;
}

TSmallIntHolder* TSmallintList::Get(int32_t index) const {
    return static_cast<TSmallIntHolder*>(rtl::TList::Get(index));
}

// Frees each holder through Notify, yielding between items, then empties the list.
void TSmallintList::Clear() {
    for (int32_t i = 0; i < Count(); ++i) {
        my_kpSmall::MyYieldProcess();
        rtl::TList::Put(i, nullptr); // Notify frees the holder
    }
    rtl::TList::Clear();
}

// No count is stored: the caller supplies N. Reading appends, stops at the first short read and
// keeps what was already added.
bool TSmallintList::ReadFromStream(int32_t N, rtl::TStream& Stream) {
    for (int32_t k = 0; k < N; ++k) {
        my_kpSmall::MyYieldProcess();
        uint8_t b[2];
        if (Stream.Read(b, 2) != 2) {
            return false;
        }
        Add(std::make_unique<TSmallIntHolder>(rtl::GetInt16(b)));
    }
    return true;
}

// Writes 2 bytes per item and no count, so the reader must know N. An empty slot stops the save
// with False.
bool TSmallintList::SaveToStream(rtl::TStream& Stream) {
    for (int32_t i = 0; i < Count(); ++i) {
        my_kpSmall::MyYieldProcess();
        const TSmallIntHolder* h = Get(i);
        if (h == nullptr) {
            return false;
        }
        uint8_t b[2];
        rtl::PutInt16(b, h->int_);
        if (Stream.Write(b, 2) != 2) {
            return false;
        }
    }
    return true;
}

// ---- free routines

int SortCardinals(void* item1, void* item2) {
    // Comparators for the platform sort; each expects both items to be of the named holder class.
    return CompareCardinals(Of<TCardinalHolder>(item1).data, Of<TCardinalHolder>(item2).data);
}

// For lists of TLongIntHolder items, not the multi-column rows.
int SortLongints(void* item1, void* item2) {
    return CompareLongints(Of<TLongIntHolder>(item1).data, Of<TLongIntHolder>(item2).data);
}

int SortInt64s(void* item1, void* item2) {
    return CompareInt64s(Of<TInt64Holder>(item1).data, Of<TInt64Holder>(item2).data);
}

int SortIntAndSingles(void* item1, void* item2) {
    return CompareSingles(Of<TIntegerAndSingleHolder>(item1).data.s,
                          Of<TIntegerAndSingleHolder>(item2).data.s);
}

int SortIntegerAnd3CardinalsFreq(void* item1, void* item2) {
    return CompareIntAnd3CardinalsFreq(Of<TIntegerAnd3CardinalsHolder>(item1).data,
                                       Of<TIntegerAnd3CardinalsHolder>(item2).data);
}

// Field mapping only: n becomes int_ and score becomes s.
TIntegerAndSingleRec
IntegerAndSingleForScoringRecToIntegerAndSingleRec(const TIntegerAndSingleForScoringRec& rec) {
    return {rec.n, rec.score};
}

TIntegerAndSingleForScoringRec
IntegerAndSingleRecToIntegerAndSingleForScoringRec(const TIntegerAndSingleRec& rec) {
    // The reverse mapping: int_ becomes n and s becomes score.
    return {rec.int_, rec.s};
}

// Returns parts cumulative boundaries of total, the i-th being i x total / parts rounded to
// nearest with halves to even; the last is always total itself. Example: total 10, parts 4 gives
// 2, 5, 8, 10. Fewer than one part gives an empty result.
std::vector<int64_t> ComputedByteDivisions(int64_t total, int32_t parts) {
    std::vector<int64_t> result;
    if (parts < 1) {
        return result;
    }
    result.reserve(static_cast<size_t>(parts));
    const bool negative = total < 0;
    // Taken in 128 bits so that the magnitude of INT64_MIN, 2^63, is representable.
    const unsigned __int128 magnitude =
        negative ? static_cast<unsigned __int128>(-(static_cast<__int128>(total)))
                 : static_cast<unsigned __int128>(total);
    for (int32_t i = 1; i <= parts; ++i) {
        // i x |total| / parts, rounded to nearest with halves to even, in exact integers.
        const unsigned __int128 n = magnitude * static_cast<unsigned>(i);
        // The product is below 2^94, well within 128 bits, so the quotient and remainder are
        // exact.
        unsigned __int128 q = n / static_cast<unsigned>(parts);
        const unsigned __int128 twice_r = (n % static_cast<unsigned>(parts)) * 2;
        // Rounds up past half, and at exactly half only when q is odd. Example: 30 / 4 gives q 7,
        // remainder 2, twice_r 4, so q becomes 8; 10 / 4 gives q 2, which stays.
        if (twice_r > static_cast<unsigned>(parts) ||
            (twice_r == static_cast<unsigned>(parts) && (q & 1) != 0)) {
            ++q;
        }
        const auto v = static_cast<__int128>(q); // at most |total|
        // Since i <= parts, v never exceeds |total|, so the signed result, -2^63 included, fits in
        // int64.
        result.push_back(static_cast<int64_t>(negative ? -v : v));
    }
    return result;
}

} // namespace Useful_Classes_base
