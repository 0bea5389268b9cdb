// Numeric typed lists: integer rows of a fixed width (one to six integers) with column access,
// multi-column sorts and a stream form; the single-integer list with ordered insertion and
// binary search, and its variant with a current item; lists of one UInt32, Int64, Single or
// Double each; lists of small numeric records; a list of 16-bit integers.
//
// Stream forms: every TUsefulBaseListSorts descendant writes the Int32 count, the `sorted` byte,
// then its holders; the integer-row lists write per row exactly their width of Int32 values,
// with no per-row count. TWordFreqAndSourceNumList and TDoublePointerList hold items that store
// nothing, so they stream only their count (and the flag). TSmallintList writes its values as
// Int16 with no count and no flag.
//
// No operation raises on a bad index: getters give their class's bad-index value (-999999 for
// the integer rows) and setters do nothing. Binary searches assume ascending order and yield once
// per step; `sorted` turns True only through a sort (or a stream that stores True) and False
// through Clear.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "foundation/Useful_Classes_base_holders.h"
#include "foundation/Useful_Classes_base_lists.h"
#include "foundation/Useful_Classes_base_records.h"
#include "rtl/lists.h"

namespace Useful_Classes_base {

constexpr int32_t kBadRowValue = -999999;

// A dynamic array of Int32 that keeps up to six values (every width of a list) inside itself,
// so that a row costs one allocation and a search step one memory access.
class TLongintRow {
public:
    static constexpr size_t kInline = 6;

    TLongintRow() = default;
    TLongintRow(std::initializer_list<int32_t> values);
    TLongintRow(const TLongintRow& other);
    TLongintRow& operator=(const TLongintRow& other);
    TLongintRow(TLongintRow&& other) noexcept;
    TLongintRow& operator=(TLongintRow&& other) noexcept;
    ~TLongintRow() = default;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    int32_t* data() { return heap_ ? heap_.get() : inline_; }
    const int32_t* data() const { return heap_ ? heap_.get() : inline_; }
    int32_t& operator[](size_t i) { return data()[i]; }
    const int32_t& operator[](size_t i) const { return data()[i]; }
    int32_t* begin() { return data(); }
    int32_t* end() { return data() + size_; }
    const int32_t* begin() const { return data(); }
    const int32_t* end() const { return data() + size_; }
    // n values, each v.
    void assign(size_t n, int32_t v);
    // Keeps the first min(n, size) values; new ones are 0.
    void resize(size_t n);
    bool operator==(const TLongintRow& other) const;

private:
    int32_t inline_[kInline] = {};
    std::unique_ptr<int32_t[]> heap_;
    size_t size_ = 0;
};

struct TMultiLongintRec {
    TLongintRow dados;
};

// One row of a multi-integer list.
class TMultiLongintHolder : public TUsefulBaseListObject {
public:
    TMultiLongintHolder() = default;
    explicit TMultiLongintHolder(TMultiLongintRec e) : data(std::move(e)) {}
    TMultiLongintRec data;

    // Sets the row's length to global_temp_Longint and reads that many Int32 values, stopping
    // after the first short one. True when all were read.
    bool ReadFromStream(rtl::TStream& Stream) override;
    // Writes every value, stopping after the first short write. True when all were written.
    bool SaveToStream(rtl::TStream& Stream) override;
    // The row holds column ord(size).
    bool LengthOK(TMultiLongintSize size) const;

    // The row as one record: global_temp_Longint values are read, every value is written.
    static int32_t LoadedRecordSize();
    int32_t SavedRecordSize() const;
    void LoadRecord(const uint8_t* in, int32_t size);
    void StoreRecord(uint8_t* out) const;
};

class TMultiLongintList : public TUsefulBaseListSorts {
public:
    TMultiLongintList(TUsefulBaseListObjectClass AnEntriesClass, TMultiLongintSize aSize);

    // A new row of exactly the list's width: the first values of arr, the rest 0. Returns its
    // index.
    int32_t AddOne(std::span<const int32_t> arr);
    int32_t AddOne(std::initializer_list<int32_t> arr);
    // The same row inserted at where (0 <= where <= Count, else EListError); returns where.
    int32_t InsertOne(int32_t where, std::span<const int32_t> arr);
    int32_t InsertOne(int32_t where, std::initializer_list<int32_t> arr);
    bool WithinRange(int32_t index, TMultiLongintSize which) const;
    int32_t GetAValue(int32_t index, TMultiLongintSize which) const;
    void SetAValue(int32_t index, TMultiLongintSize which, int32_t value);
    void AddToOneFreq(int32_t index, int32_t freq, TMultiLongintSize which);
    void IncOne(int32_t index, TMultiLongintSize which);
    // The first row from 0 that holds column which with value n; -1 when none.
    int32_t LongIndexOf(int32_t n, TMultiLongintSize which) const;
    std::vector<int32_t> ToArrayOfInteger(TMultiLongintSize which) const;
    // The 32-bit (wrapping) sum of column which over the rows that hold it.
    int32_t TotalOf(TMultiLongintSize which) const;
    // Ascending on the columns in order (CompareLongints); sorted := True. The columns are kept
    // in shared variables while the sort runs, so two of these sorts never run at once.
    void SingleSort(TMultiLongintSize which);
    void DoubleSort(TMultiLongintSize first, TMultiLongintSize second);
    void TripleSort(TMultiLongintSize first, TMultiLongintSize second, TMultiLongintSize third);

    bool ReadFromStream(rtl::TStream& Stream) override;

    TMultiLongintSize Width() const { return tamanho; }

protected:
    TMultiLongintHolder* Row(int32_t index) const; // null on a bad index or empty slot
    std::unique_ptr<TMultiLongintHolder> NewRow(std::span<const int32_t> arr) const;

    TMultiLongintSize tamanho;
};

class T1LongintList : public TMultiLongintList {
public:
    T1LongintList();

    // Ordered insertion when sorted (before an equal value; by nearest otherwise), else
    // appending. Returns the index where m now stands.
    int32_t AddOne(int32_t m);
    int32_t InsertOne(int32_t where, int32_t x);
    // Binary search; the index of an item equal to s, or -1. Records nearest.
    int32_t Find(int32_t s);
    // Find(s); when found, frees that item and removes its slot. Returns the index or -1.
    virtual int32_t FindAndFree(int32_t s);
    int32_t GetAValue(int32_t i) const;
    void SetAValue(int32_t i, int32_t x);
    void AddToValue(int32_t ndx, int32_t m);
    // A new unsorted list of the same values in the same order; the caller owns it.
    std::unique_ptr<T1LongintList> GetACopyOfSelf() const;
    using TMultiLongintList::GetAValue;
    using TMultiLongintList::SetAValue;
};

class TQXActiveLongintList : public T1LongintList {
public:
    TQXActiveLongintList() = default;

    // AddOne(x), then the current item is the last index.
    void AddOneAndSetCountCurrent(int32_t x);
    int32_t GetCurrentItem() const { return fcurrentItem; }
    void SetCurrentItem(int32_t i) { fcurrentItem = i; }
    // The current item's value, -1 when there is none.
    int32_t CurrentItemValue() const;
    void Clear() override;
    // The inherited removal; a current item above the removed one moves down with its value.
    // When the current item was the one found (or both are -1) it moves back one, or to
    // Count-1 when it was 0 or -1.
    int32_t FindAndFree(int32_t s) override;

private:
    int32_t fcurrentItem = 0;
};

class T2LongintList : public TMultiLongintList {
public:
    T2LongintList();
    int32_t AddOne(const T2_longint_rec& m);
    T2_longint_rec GetAValue(int32_t i) const;
    void SetAValue(int32_t i, const T2_longint_rec& m);
    using TMultiLongintList::GetAValue;
    using TMultiLongintList::SetAValue;
};

class T3LongintList : public TMultiLongintList {
public:
    T3LongintList();
    int32_t AddOne(const T3_longint_rec& m);
    T3_longint_rec GetAValue(int32_t i) const;
    void SetAValue(int32_t i, const T3_longint_rec& m);
    using TMultiLongintList::GetAValue;
    using TMultiLongintList::SetAValue;
};

class T4LongintList : public TMultiLongintList {
public:
    T4LongintList();
    int32_t AddOne(const T4_longint_rec& m);
    T4_longint_rec GetAValue(int32_t i) const;
    void SetAValue(int32_t i, const T4_longint_rec& m);
    using TMultiLongintList::GetAValue;
    using TMultiLongintList::SetAValue;
};

class T5LongintList : public TMultiLongintList {
public:
    T5LongintList();
    int32_t AddOne(const T5_longint_rec& m);
    T5_longint_rec GetAValue(int32_t i) const;
    void SetAValue(int32_t i, const T5_longint_rec& m);
    using TMultiLongintList::GetAValue;
    using TMultiLongintList::SetAValue;
};

class T6LongintList : public TMultiLongintList {
public:
    T6LongintList();
    int32_t AddOne(const T6_longint_rec& m);
    T6_longint_rec GetAValue(int32_t i) const;
    void SetAValue(int32_t i, const T6_longint_rec& m);
    using TMultiLongintList::GetAValue;
    using TMultiLongintList::SetAValue;
};

// Value lists. Find is a binary search over the whole list (only TQXInt64List's FindInSorted
// records nearest); IndexOf searches linearly, yielding before each comparison, unless sorted.
class TCardinalList : public TUsefulBaseListSorts {
public:
    TCardinalList();
    int32_t AddOne(uint32_t x);
    int32_t InsertOne(int32_t where, uint32_t x);
    int32_t Find(uint32_t s);
    int32_t IndexOf(uint32_t x);
    uint32_t GetAValue(int32_t i) const; // 0 on a bad index
    void SortAscendingDefault();
    int32_t ComparedValues(int32_t i, int32_t j) override;
};

class TQXInt64List : public TUsefulBaseListSorts {
public:
    TQXInt64List();
    // Ordered insertion when sorted, as T1LongintList.AddOne; else appends.
    int32_t AddOne(int64_t x);
    int32_t FindInSorted(int64_t s);
    int32_t Find(int64_t s);
    int32_t IndexOf(int64_t x);
    int64_t GetAValue(int32_t i) const; // -1 on a bad index
    void SortAscendingDefault();
    int32_t ComparedValues(int32_t i, int32_t j) override;
};

class TSinglesList : public TUsefulBaseListSorts {
public:
    TSinglesList();
    int32_t AddOne(float x);
    int32_t InsertOne(int32_t where, float x);
    int32_t Find(float s);
    int32_t IndexOf(float x);
    float GetAValue(int32_t i) const; // 0.0 on a bad index
    void SortAscendingDefault();
    int32_t ComparedValues(int32_t i, int32_t j) override;
};

class TDoublesList : public TUsefulBaseListSorts {
public:
    TDoublesList();
    int32_t AddOne(double x);
    int32_t InsertOne(int32_t where, double x);
    int32_t Find(double s);
    int32_t IndexOf(double x);
    double GetAValue(int32_t i) const; // 0.0 on a bad index
    void SortAscendingDefault();
    int32_t ComparedValues(int32_t i, int32_t j) override;
};

// Record lists: appending; the getters give a zero-filled record on a bad index.
class TIntegerAndSingleList : public TUsefulBaseListSorts {
public:
    TIntegerAndSingleList();
    int32_t AddOne(const TIntegerAndSingleRec& aData);
    TIntegerAndSingleRec GetOne(int32_t i) const;
    void SetOne(int32_t i, const TIntegerAndSingleRec& rec);
    int32_t Find(float s); // binary search on s
    int32_t IndexOfInteger(int32_t N) const;
    int32_t IndexOfSingle(float s) const;
    void SortAscendingDefault(); // on s
};

class T2LongintAndSingleList : public TUsefulBaseListSorts {
public:
    T2LongintAndSingleList();
    int32_t AddOne(const T2LongintAndSingleRec& aData);
    T2LongintAndSingleRec GetOne(int32_t i) const;
    void SetOne(int32_t i, const T2LongintAndSingleRec& rec);
    int32_t Find(float s);
    int32_t IndexOfInteger0(int32_t N) const;
    int32_t IndexOfInteger1(int32_t N) const;
    int32_t IndexOfSingle(float s) const;
    void SortAscendingDefault();
};

class T3LongintAndSingleList : public TUsefulBaseListSorts {
public:
    T3LongintAndSingleList();
    int32_t AddOne(const T3LongintAndSingleRec& aData);
    T3LongintAndSingleRec GetOne(int32_t i) const;
    void SetOne(int32_t i, const T3LongintAndSingleRec& rec);
    int32_t Find(float s);
    int32_t IndexOfInteger0(int32_t N) const;
    int32_t IndexOfInteger1(int32_t N) const;
    int32_t IndexOfInteger2(int32_t N) const;
    int32_t IndexOfSingle(float s) const;
    void SortAscendingDefault();
};

class TCardinalAndFreqList : public TUsefulBaseListSorts {
public:
    TCardinalAndFreqList();
    // The item with cf.c gets its f increased by 1 (cf.f is not added); otherwise cf is
    // inserted in order (sorted) or appended.
    void AddOneOrIncFreq(const TCardinalAndFreq& cf);
    int32_t Find(uint32_t s); // binary search on c; records nearest
    int32_t IndexOf(uint32_t item);
    TCardinalAndFreq GetACardAndFreq(int32_t i) const;
    void SetACardAndFreq(int32_t i, const TCardinalAndFreq& rec);
    void SortOnCardinals();
    // Sets global_descending_sort to descending, then sorts on f by it.
    void SortOnFrequencies(bool descending);
};

class TWordFreqAndSourceNumList : public TUsefulBaseListSorts {
public:
    TWordFreqAndSourceNumList();
    int32_t AddOne(const TWordFreqAndSourceNum& e);
    TWordFreqAndSourceNum GetOne(int32_t i) const;
    // The record at this_ (zero-filled past the end); this_ then increases by one either way.
    TWordFreqAndSourceNum GetNext();
    // The largest f, from 0.
    int32_t HighestFrequency() const;
    void SortOnFreqs(); // descending f
    void Clear() override;

    // The read cursor (the platform's name for it, "this", is a C++ keyword).
    int32_t this_ = 0;
};

class TIntegerAnd3CardinalsList : public TUsefulBaseList {
public:
    TIntegerAnd3CardinalsList();
    int32_t AddOne(const TIntegerAnd3CardinalsRec& aData);
    TIntegerAnd3CardinalsRec GetAValue(int32_t i) const;
    void SetAFreq(int32_t i, int32_t freq);
    // Ascending on freq compared as unsigned.
    void SortAscendingDefault();
};

class T2StringsAnd2IntegersList : public TUsefulBaseList {
public:
    T2StringsAnd2IntegersList();
    int32_t AddOne(const T2StringsAnd2IntegersRec& m);
    T2StringsAnd2IntegersRec GetTwoStringsAndInt(int32_t i) const;
};

// The pointers are not owned.
class TDoublePointerList : public TUsefulBaseList {
public:
    TDoublePointerList();
    int32_t AddOne(const T2_Pointer& e);
    T2_Pointer GetADoublePointer(int32_t i) const;
    void SetADoublePointer(int32_t i, const T2_Pointer& e);
};

// A platform list of owned TSmallIntHolder items.
class TSmallintList : public rtl::TList {
public:
    TSmallintList() = default;
    ~TSmallintList() override;

    int32_t Add(std::unique_ptr<TSmallIntHolder> item);
    TSmallIntHolder* Get(int32_t index) const; // null for an empty slot
    void Clear() override;
    // Appends N values read as Int16, yielding before each. False when the stream ends first
    // (the values read in full stay appended).
    bool ReadFromStream(int32_t N, rtl::TStream& Stream);
    // Writes every value as Int16, yielding before each. False when a write falls short or a
    // slot is empty.
    bool SaveToStream(rtl::TStream& Stream);

protected:
    void Notify(void* item, rtl::TListNotification action) override;
};

// Sort comparisons of two holders, ascending.
int SortCardinals(void* item1, void* item2);
int SortLongints(void* item1, void* item2);
int SortInt64s(void* item1, void* item2);
int SortIntAndSingles(void* item1, void* item2);
int SortIntegerAnd3CardinalsFreq(void* item1, void* item2);

TIntegerAndSingleRec
IntegerAndSingleForScoringRecToIntegerAndSingleRec(const TIntegerAndSingleForScoringRec& rec);
TIntegerAndSingleForScoringRec
IntegerAndSingleRecToIntegerAndSingleForScoringRec(const TIntegerAndSingleRec& rec);

// parts boundaries that divide total: boundary i (from 0) is (i + 1) x total / parts rounded to
// the nearest integer, halves to even, so the last one is total. Empty for parts below 1.
std::vector<int64_t> ComputedByteDivisions(int64_t total, int32_t parts);

} // namespace Useful_Classes_base
