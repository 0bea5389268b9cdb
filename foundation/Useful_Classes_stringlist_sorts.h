// String lists built on the platform's string list: one with an index check and a custom sort
// that marks it sorted, one that filters the lines it is given as text, one that writes its
// strings (and optionally one integer per string) to a stream, the holder string lists that
// attach one typed holder to each string, the comparisons their sorts use, and the list of
// (string, true column, background colour) items for grid columns.
//
// Every holder list owns its holders: Delete, Clear, FreeAndNilOne and destruction free them
// (TStringListWithFreqPointers keeps a plain integer in the slot, which is never freed). Holder
// getters return zero values on a bad index (outside 0 .. Count-1, or a string without a
// holder); setters then do nothing.
//
// Stream forms (little-endian):
// - TMySaveStringList: Int32 count; per string, when it saves objects, the Int32 in the
//   string's object slot, then the string as a stream string.
// - TStringTrueColumnAndColourHolder: Int32 true_column_number, Int32 background_colour, then s
//   as a stream string; inside TStringColumnAndColourList the owning list's form (Int32 count,
//   then the holders).
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Useful_Classes_base.h"
#include "foundation/basic_types_grid.h"
#include "rtl/dates.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace Useful_Classes_stringlist_sorts {

// The shared sort switches, read by the comparisons below and set by the lists' sorts; each
// keeps the value the last sort gave it, so no two of these sorts may interleave.
using Useful_Classes_base::global_descending_sort;
extern Useful_Classes_base::T2LongintSort temp_Sort_which2;

struct TStringIntegerAndSingleRec {
    Useful_Classes_base::TIntegerAndSingleRec int_and_single;
    rtl::String str;
};

struct TString2IntsAndSingleRec {
    Useful_Classes_base::T2LongintAndSingleRec ints_and_single;
    rtl::String str;
};

class TIndexCheckStringlist : public rtl::TStringList {
public:
    explicit TIndexCheckStringlist(bool ownsObjects = false) : rtl::TStringList(ownsObjects) {}

    // True after a custom sort, False after Clear; adding or changing strings keeps it.
    bool IsSorted = false;

    // 0 <= i < Count (the object is not looked at).
    bool IndexAssignedOK(int32_t i) const;
    // IsSorted := False; ReduceTo(0); then the platform clearing.
    void Clear() override;
    // FreeAndNilOne on each index from Count-1 down to N that has an object; the strings stay.
    void ReduceTo(int32_t N);
    // The platform's custom sort with its own sorted mode switched off; then IsSorted := True.
    void CustomSort(const rtl::TStringListSortCompare& Compare) override;
    // Reverses the order of the strings with their objects; IsSorted is kept.
    void ReverseTheSort();
    // Frees the object at index and leaves the string without one; here nothing (the strings
    // own nothing).
    virtual void FreeAndNilOne(int32_t index);
};

// Setting the whole text adds only the lines that AcceptableString accepts, in the form it
// leaves them.
class TBaseAcceptableCheckStringlist : public TIndexCheckStringlist {
public:
    using TIndexCheckStringlist::TIndexCheckStringlist;
    // Here every line, unchanged.
    virtual bool AcceptableString(rtl::String& s);

protected:
    void SetTextStr(const rtl::String& value) override;
};

class TMySaveStringList : public TIndexCheckStringlist {
public:
    explicit TMySaveStringList(bool saving_objects_as_integer);

    using TIndexCheckStringlist::LoadFromStream;
    using TIndexCheckStringlist::SaveToStream;
    // Appends the strings read (the list is not cleared). A count that cannot be read in full
    // counts as 0. A stream that ends before the count's strings do (or inside one) raises
    // rtl::EReadError, and a stream string's read error passes on, each with the strings read
    // so far added.
    void LoadFromStream(rtl::TStream& Stream) override;
    // A write that falls short raises rtl::EWriteError.
    void SaveToStream(rtl::TStream& Stream) const override;

private:
    bool save_Objects_too;
};

class TStringListWithALongint : public TIndexCheckStringlist {
public:
    TStringListWithALongint() : TIndexCheckStringlist(true) {}
    void FreeAndNilOne(int32_t index) override;
    int32_t AddOne(const rtl::String& s, int32_t m);
    // Found by IndexOf: its value increases by freq; else s is appended with freq. The index.
    int32_t AddOrIncFreq(const rtl::String& s, int32_t freq);
    // Found: its value increases by 1; else s is appended with m. The index.
    int32_t AddOrIncByOne(const rtl::String& s, int32_t m);
    int32_t GetOne(int32_t i) const;
    void SetOne(int32_t i, int32_t m);
    // The largest value, starting from 0.
    int32_t HighestFrequency() const;
    // Values descending.
    void SortOnFreq();

protected:
    // Clears, then adds each line: a word, a TAB after its first character and an integer give
    // the word with that integer; any other line is added whole with -1.
    void SetTextStr(const rtl::String& value) override;
};

class TStringListWithASingle : public TIndexCheckStringlist {
public:
    TStringListWithASingle() : TIndexCheckStringlist(true) {}
    void FreeAndNilOne(int32_t index) override;
    int32_t AddOne(const rtl::String& s, float m);
    // Found: its value increases by 1.0; else s is appended with m. The index.
    int32_t AddOrIncByOne(const rtl::String& s, float m);
    float GetOne(int32_t i) const;
    void SetOne(int32_t i, float m);
    // Values descending.
    void SortOnFreq();
};

class TStringListWith2LongintRec : public TIndexCheckStringlist {
public:
    TStringListWith2LongintRec() : TIndexCheckStringlist(true) {}
    void FreeAndNilOne(int32_t index) override;
    int32_t AddOne(const rtl::String& s, const Useful_Classes_base::T2_longint_rec& m);
    Useful_Classes_base::T2_longint_rec GetOne(int32_t i) const;
    void SetOne(int32_t i, const Useful_Classes_base::T2_longint_rec& m);
    // Adds freq to long1 (t2_long1) or long0.
    void AddToOneFreq(int32_t index, int32_t freq, Useful_Classes_base::T2LongintSort which);
    void IncOne(int32_t ind, Useful_Classes_base::T2LongintSort which);
    // How many strings have the chosen field above 1.
    int32_t Repeateds(Useful_Classes_base::T2LongintSort which) const;
    // The chosen field descending, the other ascending, then the string ascending.
    void SortOnFreq(Useful_Classes_base::T2LongintSort which);
};

class TStringListWithIntAndSingle : public TIndexCheckStringlist {
public:
    TStringListWithIntAndSingle() : TIndexCheckStringlist(true) {}
    void FreeAndNilOne(int32_t index) override;
    int32_t AddOne(const rtl::String& s, const Useful_Classes_base::TIntegerAndSingleRec& m);
    Useful_Classes_base::TIntegerAndSingleRec GetOne(int32_t i) const;
    void SetOne(int32_t i, const Useful_Classes_base::TIntegerAndSingleRec& m);
    TStringIntegerAndSingleRec GetOneStrIntSingle(int32_t i) const;
    // Each sets global_descending_sort := not ascending, then sorts with the comparison of the
    // same name.
    void SortOnInt(bool ascending);
    void SortOnSingleSort2Int(bool ascending);
    void SortOnSingleSort2String(bool ascending);
    void SortOnStrings(bool ascending);
};

class TStringListWith2IntsAndSingle : public TIndexCheckStringlist {
public:
    TStringListWith2IntsAndSingle() : TIndexCheckStringlist(true) {}
    void FreeAndNilOne(int32_t index) override;
    int32_t AddOne(const rtl::String& s, const Useful_Classes_base::T2LongintAndSingleRec& m);
    Useful_Classes_base::T2LongintAndSingleRec GetOne(int32_t i) const;
    void SetOne(int32_t i, const Useful_Classes_base::T2LongintAndSingleRec& m);
    TString2IntsAndSingleRec GetOneStrIntsSingle(int32_t i) const;
    // Each sets global_descending_sort := not ascending (and temp_Sort_which2 := which where it
    // takes one), then sorts with the comparison of the same name.
    void SortOn_Int(Useful_Classes_base::T2LongintSort which, bool ascending);
    void SortOnSingle_Sort2Int(Useful_Classes_base::T2LongintSort which, bool ascending);
    void SortOnSingle_Sort2String(bool ascending);
    void SortOnStrings(bool ascending);
};

class TStringListWithStringAndMeanAndSD_rec : public TIndexCheckStringlist {
public:
    TStringListWithStringAndMeanAndSD_rec() : TIndexCheckStringlist(true) {}
    void FreeAndNilOne(int32_t index) override;
    int32_t AddOne(const rtl::String& s, const Useful_Classes_base::TStringAndMeanAndSD_rec& m);
    Useful_Classes_base::TStringAndMeanAndSD_rec GetOne(int32_t i) const;
    void SetOne(int32_t i, const Useful_Classes_base::TStringAndMeanAndSD_rec& m);
    // Mean descending, then sd ascending.
    void SortOnMeans();
};

class TStringListWithStringAndIntList : public TIndexCheckStringlist {
public:
    TStringListWithStringAndIntList() : TIndexCheckStringlist(true) {}
    void FreeAndNilOne(int32_t index) override;
    int32_t AddOne(const rtl::String& s, const Useful_Classes_base::TStringAndIntegerRec& m);
    Useful_Classes_base::TStringAndIntegerRec GetOne(int32_t i) const;
    void SetOne(int32_t i, const Useful_Classes_base::TStringAndIntegerRec& m);
    // These two read global_descending_sort as the last sort left it.
    void SortOnInts();
    void SortOnSubStrings();
};

class TStringListWithDate : public TIndexCheckStringlist {
public:
    TStringListWithDate() : TIndexCheckStringlist(true) {}
    void FreeAndNilOne(int32_t index) override;
    int32_t AddOne(const rtl::String& s, rtl::TDateTime m);
    rtl::TDateTime GetOne(int32_t i) const;
    void SetOne(int32_t i, rtl::TDateTime m);
    // By date, then string; descending when not ascending.
    void SortOnDates(bool ascending);
};

class TStringListWithLongintList : public TIndexCheckStringlist {
public:
    TStringListWithLongintList() : TIndexCheckStringlist(true) {}
    void FreeAndNilOne(int32_t index) override;
    // Found: m joins its list unless the list holds it already; else s is appended with a new
    // list holding m. The count of that list.
    int32_t AddOneOrAddToList(const rtl::String& s, int32_t m);
    // Found and its list holds m: that item's value increases by m; found without m: m joins
    // the list; not found: s is appended with a new list holding m. The count of that list.
    int32_t AddOrIncByOne(const rtl::String& s, int32_t m);
    // The held list (still owned by this list); null on a bad index.
    Useful_Classes_base::T1LongintList* GetOne(int32_t i) const;
};

class TStringListWith2LongintList : public TIndexCheckStringlist {
public:
    TStringListWith2LongintList() : TIndexCheckStringlist(true) {}
    void FreeAndNilOne(int32_t index) override;
    // Appends the pair to the list of s (a new entry when s is not found); that list's count.
    int32_t AddOrAddPair(const rtl::String& s, const Useful_Classes_base::T2_longint_rec& m);
    // The held list (still owned by this list); null on a bad index.
    Useful_Classes_base::T2LongintList* GetOne(int32_t i) const;
    // Sorts each held list on column 0 then 1 (t2_long0) or 1 then 0; the strings stay put.
    void SortListOn(Useful_Classes_base::T2LongintSort which);
};

// The object slot of each string holds a plain Int32 (rtl::TObjectSlot::FromInt).
class TStringListWithFreqPointers : public TIndexCheckStringlist {
public:
    TStringListWithFreqPointers() = default;
    // Empties the slot.
    void FreeAndNilOne(int32_t index) override;
    // global_descending_sort := True, then StringListCompare_Freq: values descending, then the
    // strings descending.
    void SortOnFreq();
};

class TStringTrueColumnAndColourHolder : public Useful_Classes_base::TUsefulBaseListObject {
public:
    // CreateBlank: zeros and an empty string.
    TStringTrueColumnAndColourHolder() = default;
    explicit TStringTrueColumnAndColourHolder(const basic_types::TStringTrueColumnAndColourRec& e)
        : data(e) {}
    basic_types::TStringTrueColumnAndColourRec data;
    // False when the stream ends inside the two integers or the stream string raises its read
    // error (which does not pass on).
    bool ReadFromStream(rtl::TStream& Stream) override;
    // False when writing raises.
    bool SaveToStream(rtl::TStream& Stream) override;
};

class TStringColumnAndColourList : public Useful_Classes_base::TUsefulBaseList {
public:
    TStringColumnAndColourList();
    int32_t AddOne(const basic_types::TStringTrueColumnAndColourRec& e);
    // '' / -1 / -1 / a zero-filled record on a bad index.
    rtl::String GetAString(int32_t i) const;
    int32_t GetATrueColumn(int32_t i) const;
    int32_t GetABackgroundColour(int32_t i) const;
    basic_types::TStringTrueColumnAndColourRec GetAStringColumnAndColour(int32_t i) const;
    // Nothing on a bad index.
    void SetAString(int32_t i, const rtl::String& s);
    void SetATrueColumn(int32_t i, int32_t n);
    void SetABackgroundColour(int32_t i, int32_t colour);
    void SetAStringColumnAndColour(int32_t i,
                                   const basic_types::TStringTrueColumnAndColourRec& rec);
    // The first item with that true column; -1 when none.
    int32_t IndexOfTrueColumn(int32_t truecol) const;

private:
    TStringTrueColumnAndColourHolder* Item(int32_t i) const;
};

// The comparisons of the custom sorts: the list and two indices; -1, 0 or 1, 0 for equal
// indices. "The string" is the list's own string, compared ordinally.
// Held list counts descending.
int StringListWithLongintListSortOn_ListCounts(rtl::TStringList& List, int32_t Index1,
                                               int32_t Index2);
// Value descending.
int StringListWithALongintSortOn_Freq(rtl::TStringList& List, int32_t Index1, int32_t Index2);
int StringListWithSingleSortOn_Freq(rtl::TStringList& List, int32_t Index1, int32_t Index2);
// Slot integer, then string, ascending; global_descending_sort reverses both.
int StringListCompare_Freq(rtl::TStringList& List, int32_t Index1, int32_t Index2);
// long0 descending, long1 ascending, string ascending (and the reverse roles for _Long1).
int StringListWithDoubleLongintListSortOn_Long0(rtl::TStringList& List, int32_t Index1,
                                                int32_t Index2);
int StringListWithDoubleLongintListSortOn_Long1(rtl::TStringList& List, int32_t Index1,
                                                int32_t Index2);
// Mean descending, sd ascending.
int StringListWithStringAndMeanAndSD_recDescending(rtl::TStringList& List, int32_t Index1,
                                                   int32_t Index2);
// rec.i ascending (descending when global_descending_sort), then rec.s ascending.
int StringListWithStringAndInteger_Sort_Int(rtl::TStringList& List, int32_t Index1, int32_t Index2);
// rec.s, then rec.i, ascending; global_descending_sort reverses both.
int StringListWithStringAndInteger_Sort_Substring(rtl::TStringList& List, int32_t Index1,
                                                  int32_t Index2);
// In the comparisons below global_descending_sort reverses every key, except where a comment
// says otherwise.
// int ascending, s descending.
int SListWIntAndSingleSortOn_Int(rtl::TStringList& List, int32_t Index1, int32_t Index2);
// s, then int, ascending.
int SListWIntAndSingleSortOn_Single_Sort2_Int(rtl::TStringList& List, int32_t Index1,
                                              int32_t Index2);
// s, then the string, ascending.
int SListWIntAndSingleSortOn_Single_Sort2_String(rtl::TStringList& List, int32_t Index1,
                                                 int32_t Index2);
// The string ascending, then s ascending (descending when global_descending_sort; the string
// is not reversed).
int SListWIntAndSingleSortOn_Strings(rtl::TStringList& List, int32_t Index1, int32_t Index2);
// The integer chosen by temp_Sort_which2 ascending, s descending.
int SListWIntsAndSingleSortOn_Int(rtl::TStringList& List, int32_t Index1, int32_t Index2);
// s, then the chosen integer, ascending.
int SListWIntsAndSingleSortOn_Single_Sort2Int(rtl::TStringList& List, int32_t Index1,
                                              int32_t Index2);
// s, then the string, ascending.
int SListWIntsAndSingleSortOn_Single_Sort2_String(rtl::TStringList& List, int32_t Index1,
                                                  int32_t Index2);
// The string ascending, s descending.
int SListWIntsAndSingleSortOn_Strings(rtl::TStringList& List, int32_t Index1, int32_t Index2);
// Date, then the string, ascending.
int SListSortOn_Date(rtl::TStringList& List, int32_t Index1, int32_t Index2);
// The string ascending (for any string list; no shortcut for equal indices).
int SListSortOn_Strings(rtl::TStringList& List, int32_t Index1, int32_t Index2);

} // namespace Useful_Classes_stringlist_sorts
