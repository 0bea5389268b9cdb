// A small host tool for the tests and benchmarks of the list data model: a word
// list whose entries hold a word and a frequency, derived from TQXSister as a
// tool's list is, saved to and loaded from a list file the way a tool does it.
//
// Entry data in a saved list: Int32 frequency, then the word as Int32 count of
// UTF-16 units and the units; each followed by the entry's private part.
#pragma once

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "foundation/Wdef.h"
#include "listdata/work_QX_base.h"
#include "os/files.h"
#include "rtl/bytes.h"
#include "rtl/streams.h"

namespace work_QX_base_testing {

using work_QX_base::TQXBaseListObject;
using work_QX_base::TQXSister;

constexpr int32_t kMaxTestWord = 5000;

class TTestEntry : public TQXBaseListObject {
public:
    TTestEntry(TQXSister* AParent, QXBaseHolderUnit::TQXBaseHolder* aGranny, rtl::String w = {},
               int32_t f = 0)
        : TQXBaseListObject(AParent, aGranny), word(std::move(w)), freq(f) {}
    ~TTestEntry() override {
        if (freed)
            ++*freed;
    }

    rtl::String word;
    int32_t freq = 0;
    int32_t* freed = nullptr;  // counts destructions when set
    bool fail_on_save = false; // SaveToStream reports failure
    int32_t conversions = 0;   // ConvertEntryToUnicode calls
    rtl::String tags;          // the word's tags, held as the prefix of column 1
    int32_t n_texts = 0;
    bool current_row = false; // the grid's current row

    rtl::String GetAPrefixAsString(int32_t TrueCol) override {
        return TrueCol == 1 ? tags : TQXBaseListObject::GetAPrefixAsString(TrueCol);
    }
    rtl::String MainWordPrefix() override { return tags; }
    int32_t MainNTexts() override { return n_texts; }
    bool IsCurrentGridRow() override { return current_row; }
    void SetCurrentGridRow(bool Value) override { current_row = Value; }

    rtl::String MainWordOnly() override { return word; }
    int32_t MainWordFrequency() override { return freq; }
    int32_t MainWordLength() override { return static_cast<int32_t>(word.size()); }
    void ConvertEntryToUnicode(int32_t) override { ++conversions; }
    rtl::String GetAWordAsString(int32_t RowNum, int32_t TrueCol) override {
        return TrueCol == 1 ? word : TQXBaseListObject::GetAWordAsString(RowNum, TrueCol);
    }
    void SetAWordAsString(int32_t, int32_t TrueCol, const rtl::String& Value) override {
        if (TrueCol == 1)
            word = Value;
    }
    bool SaveToStream(rtl::TStream& Stream) override {
        if (fail_on_save)
            return false;
        uint8_t head[8];
        rtl::PutInt32(head, freq);
        rtl::PutInt32(head + 4, static_cast<int32_t>(word.size()));
        Stream.WriteBuffer(head, 8);
        rtl::WriteUnits(Stream, word.data(), word.size());
        return true;
    }
    bool ReadFromStream(rtl::TStream& Stream) override {
        uint8_t head[8];
        if (Stream.Read(head, 8) != 8)
            return false;
        freq = rtl::GetInt32(head);
        const int32_t n = rtl::GetInt32(head + 4);
        if (n < 0 || n > kMaxTestWord || 2 * int64_t{n} > Stream.Size() - Stream.Position())
            return false;
        rtl::ReadUnits(Stream, word, n);
        return true;
    }
};

class TTestList : public TQXSister {
public:
    explicit TTestList(QXBaseHolderUnit::TQXBaseHolder* holder,
                       Wdef::TQuorvexList type = Wdef::lt_word_list)
        : TQXSister(
              holder,
              [](TQXSister* parent, QXBaseHolderUnit::TQXBaseHolder* granny) {
                  return std::make_unique<TTestEntry>(parent, granny);
              },
              Wdef::grid_concordance, type, 0) {}
    // The tool frees its entries.
    ~TTestList() override {
        for (int32_t i = 0; i < Count(); ++i)
            FreeEntry(i);
        Clear();
    }
    static std::unique_ptr<TTestList> New(QXBaseHolderUnit::TQXBaseHolder* holder,
                                          Wdef::TQuorvexList type = Wdef::lt_word_list) {
        return Create<TTestList>(holder, type);
    }

    int32_t sorts = 0;         // DoASort calls
    int32_t alph_settings = 0; // SetSortAlphAscending calls

    TTestEntry* Entry(int32_t i) const { return static_cast<TTestEntry*>(Get(i)); }
    // The entries' words in list order.
    std::vector<rtl::String> Words() const {
        std::vector<rtl::String> r;
        for (int32_t i = 0; i < Count(); ++i)
            r.push_back(Entry(i)->word);
        return r;
    }

    file_utils::TQXFileFormat TextFormat() override { return fTextFormat; }
    void DoASort(int32_t, int32_t, int32_t) override { ++sorts; }
    void SetSortAlphAscending() override { ++alph_settings; }

    // The base part, then each entry with its private part; the header's first
    // bytes are rewritten once the entries are out. An entry without a private
    // object gets a new one's part, without one being made for it.
    bool SaveToStream(rtl::TStream& Stream) override {
        if (!TQXSister::SaveToStream(Stream))
            return false;
        work_QX_base::TPrivateObj blank;
        for (int32_t i = 0; i < Count(); ++i) {
            TQXBaseListObject* e = Get(i);
            if (!e->SaveToStream(Stream))
                return false;
            const bool saved = e->PrivateObjExists()
                                   ? e->SavePrivateToStream(this, Stream, StoredListInfo->fdata)
                                   : blank.SaveToStream(this, Stream, StoredListInfo->fdata);
            if (!saved)
                return false;
        }
        return StoredListInfo->ResaveEntries(Stream);
    }
    // The base part, then as many entries as the header says. An entry keeps the
    // private part read only when it holds more than a new one would.
    bool ReadFromStream(rtl::TStream& Stream) override {
        if (!TQXSister::ReadFromStream(Stream))
            return false;
        const int32_t n = StoredListInfo->fdata.entries;
        // Every entry takes at least 8 bytes of its own.
        if (n < 0 || 8 * int64_t{n} > Stream.Size() - Stream.Position())
            return false;
        if (Capacity() < Count() + n)
            SetCapacity(Count() + n);
        auto part = std::make_unique<work_QX_base::TPrivateObj>();
        for (int32_t i = 0; i < n; ++i) {
            std::unique_ptr<TQXBaseListObject> e = EntriesClass()(this, Patroa);
            if (!e->ReadFromStream(Stream))
                return false;
            if (!part->ReadFromStream(this, Stream, StoredListInfo->fdata))
                return false;
            if (!part->SavesAsANewOne()) {
                e->privateobj = std::move(part);
                part = std::make_unique<work_QX_base::TPrivateObj>();
            }
            AddEntry(std::move(e));
        }
        return true;
    }

    // The list-file header of the word-list tool, then the list, written to a
    // temporary file of the same folder that replaces fileName only when all of it
    // was written.
    bool SaveToFile(const std::filesystem::path& fileName) {
        try {
            return os::WriteFileReplacingWhen(
                rtl::String(fileName.u16string()), [this](rtl::TStream& f) {
                    Wdef::TCheckSignature sig;
                    return Wdef::DiskSignatureISOKForToolAndList(sig, my_types_mini::tt_wordlist,
                                                                 ListType(), f, Wdef::writing) &&
                           SaveToStream(f);
                });
        } catch (const std::exception&) {
            return false;
        }
    }
    // A new list read from fileName; nil when the file is not a whole list of
    // this kind.
    static std::unique_ptr<TTestList> LoadFromFile(QXBaseHolderUnit::TQXBaseHolder* holder,
                                                   const std::filesystem::path& fileName,
                                                   Wdef::TQuorvexList type = Wdef::lt_word_list) {
        auto l = New(holder, type);
        try {
            rtl::TMemoryStream f;
            f.LoadFromFile(rtl::String(fileName.u16string()));
            Wdef::TCheckSignature sig;
            if (!Wdef::DiskSignatureISOKForToolAndList(sig, my_types_mini::tt_wordlist, type, f,
                                                       Wdef::reading) ||
                !l->ReadFromStream(f))
                return nullptr;
        } catch (const std::exception&) {
            return nullptr;
        }
        return l;
    }
};

// The host list with a sort that really reorders: by word, ascending or descending; the
// alphabetical sort is ascending. Its word comparison compares the words, so that the word
// searches find entries.
class TSortingTestList : public TTestList {
public:
    explicit TSortingTestList(QXBaseHolderUnit::TQXBaseHolder* h,
                              Wdef::TQuorvexList type = Wdef::lt_word_list)
        : TTestList(h, type) {
        CompareWordsFunct = work_base_elements::SortMethodOf(this, &TSortingTestList::CompareWords);
    }
    bool descending = false;

    void SetSortAlphAscending() override {
        TTestList::SetSortAlphAscending();
        descending = false;
    }
    void DoASort(int32_t a, int32_t b, int32_t c) override {
        TTestList::DoASort(a, b, c);
        std::vector<TQXBaseListObject*> v;
        for (int32_t i = 0; i < Count(); ++i)
            v.push_back(Get(i));
        std::stable_sort(v.begin(), v.end(), [this](TQXBaseListObject* x, TQXBaseListObject* y) {
            const rtl::String& p = static_cast<TTestEntry*>(x)->word;
            const rtl::String& q = static_cast<TTestEntry*>(y)->word;
            return descending ? q < p : p < q;
        });
        for (int32_t i = 0; i < Count(); ++i)
            Put(i, v[static_cast<size_t>(i)]);
    }
    int32_t CompareWords(void* p) {
        const rtl::String key(static_cast<const char16_t*>(base_compare_pointer));
        const rtl::String& w = static_cast<TTestEntry*>(p)->word;
        return w < key ? -1 : (key < w ? 1 : 0);
    }
};

// A sorting host list whose word comparison reads the key in the list's width, 8-bit or
// UTF-16, so that the word searches find entries in either.
class TEitherWidthList : public TSortingTestList {
public:
    explicit TEitherWidthList(QXBaseHolderUnit::TQXBaseHolder* h,
                              Wdef::TQuorvexList type = Wdef::lt_word_list)
        : TSortingTestList(h, type) {
        CompareWordsFunct = work_base_elements::SortMethodOf(this, &TEitherWidthList::Compare);
    }
    int32_t Compare(void* p) {
        const rtl::String key = PointerToString(base_compare_pointer);
        const rtl::String& w = static_cast<TTestEntry*>(p)->word;
        return w < key ? -1 : (key < w ? 1 : 0);
    }
};

// The index of the first entry of l holding w; -1 when none.
inline int32_t IndexOfWordIn(const TTestList& l, const rtl::String& w) {
    for (int32_t i = 0; i < l.Count(); ++i)
        if (l.Entry(i)->word == w)
            return i;
    return -1;
}

// Entry head of l lists a copy of entry e's word as a load leaves it: the copy is made for the
// head and e is marked joined elsewhere. The copy is returned.
inline TTestEntry* ListACopyOf(TTestList& l, TQXBaseListObject* head, TQXBaseListObject* e) {
    head->EnsurePrivateObjExists();
    auto copy = std::make_unique<TTestEntry>(&l, l.Patroa, static_cast<TTestEntry*>(e)->word, 1);
    TTestEntry* c = copy.get();
    head->AddPrivateJoinInstance(std::move(copy));
    e->EnsurePrivateObjExists();
    e->privateobj->fdetails.joined_elsewhere = true;
    return c;
}

// The same, the head and the entry named by their words.
inline void ListACopy(TTestList& l, const rtl::String& head, const rtl::String& w) {
    ListACopyOf(l, l.Get(IndexOfWordIn(l, head)), l.Get(IndexOfWordIn(l, w)));
}

} // namespace work_QX_base_testing
