// The platform's string lists: the abstract TStrings and the list that holds its strings,
// TStringList.
//
// Behaviour callers rely on:
// - Each string has an object slot (TObjectSlot) that holds nothing, an object, a raw pointer
//   or an integer. A TStringList with OwnsObjects frees the objects in its slots when it drops
//   them (Delete, Clear, PutObject over another object, destruction); integers and raw
//   pointers are never freed. AddStrings and Assign copy the slots as they are: the objects
//   are shared, not copied, so a list that owns its objects must not be given another owner's.
// - A sorted list keeps its strings in CompareStrings order: the locale comparison of the user
//   default locale, ignoring case unless CaseSensitive (rtl::AnsiCompareText / AnsiCompareStr).
//   Adding to it follows Duplicates: dupIgnore keeps the string already there and returns its
//   index, dupAccept inserts before the equal strings, dupError raises EListError "String list
//   does not allow duplicates". Insert and Put on a sorted list raise EListError "Operation
//   not allowed on sorted list".
// - Find is a binary search: it returns whether s is in the list and, in index, where it is or
//   where it would go. With dupAccept it finds the first of the equal strings; otherwise any
//   one of them (the first one the search meets).
// - IndexOf of an unsorted list is a linear search through the virtual Get; of a sorted one,
//   Find.
// - Sort and CustomSort use the platform's quicksort (rtl/quicksort.h), which does not keep
//   the order of equal strings. CustomSort does nothing while Sorted is set; setting Sorted
//   sorts first. Changing CaseSensitive of a sorted list sorts it again.
// - Text puts LineBreak (CR LF by default) after every string, the last one too. Setting Text
//   clears the list and splits the text at CR, LF and CR LF when LineBreak is CR LF, otherwise
//   at LineBreak only; the text ends at its first NUL, and a final line break adds no empty
//   string.
// - DelimitedText joins the strings with Delimiter; a string holding the delimiter, QuoteChar,
//   or (unless StrictDelimiter) a blank or control character is quoted with QuoteChar, inner
//   quote characters doubled; a single empty string gives two quote characters. Setting it
//   splits at Delimiter and (unless StrictDelimiter) at blanks and control characters, skipping
//   the blanks around items; quoted items keep their blanks. CommaText is the same with ","
//   and the double quote, not strict.
// - Names, Values and ValueFromIndex read "name=value" strings (NameValueSeparator "="): the
//   name is what stands before the first separator ('' without one); IndexOfName compares
//   names with CompareStrings.
// - OnChanging and OnChange fire around each change, not while an update is open; BeginUpdate
//   of the outermost update fires OnChanging and EndUpdate of it OnChange.
// - LoadFromStream reads the rest of the stream. A byte-order mark (UTF-8, UTF-16LE, UTF-16BE)
//   decides the encoding; without one it is the list's DefaultEncoding (ANSI unless set; ANSI
//   also when it was cleared). The encoding used is kept (Encoding). SaveToStream writes the
//   encoding's preamble and then Text; without an encoding it uses Encoding, else
//   DefaultEncoding, else ANSI. A stream of 2 GiB or more, or one that gives fewer bytes than
//   its size, raises EReadError; bytes the encoding cannot read raise EEncodingError. Either
//   leaves the list and its Encoding as they were.
// - A bad index raises EListError "List index out of bounds (%d)".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "rtl/encoding.h"
#include "rtl/object.h"
#include "rtl/streams.h"
#include "rtl/strings.h"

namespace rtl {

// What a string's object slot holds. The platform keeps one pointer-sized value per string
// and callers keep either an object or an integer cast to a pointer there; this slot records
// which kind it holds, so an owning list never frees an integer and an integer is never read
// back through a pointer. An integer 0 and a null object both count as unassigned.
class TObjectSlot {
public:
    enum TKind : uint8_t { skEmpty, skObject, skPointer, skInteger };

    constexpr TObjectSlot() = default;
    constexpr TObjectSlot(std::nullptr_t) {}
    // An object (a null object gives the empty slot).
    TObjectSlot(TObject* object);
    static TObjectSlot FromPointer(void* pointer);
    static TObjectSlot FromInt(int32_t value);

    TKind Kind() const { return kind_; }
    // The object; null when the slot holds no object.
    TObject* AsObject() const;
    // The raw pointer; null when the slot holds no raw pointer.
    void* AsPointer() const;
    // The integer; 0 when the slot holds no integer.
    int32_t AsInt() const;
    // Whether the slot holds a non-null object or pointer or a non-zero integer.
    bool Assigned() const { return word_ != 0; }
    explicit operator bool() const { return Assigned(); }

    friend bool operator==(const TObjectSlot&, const TObjectSlot&) = default;

private:
    TKind kind_ = skEmpty;
    uintptr_t word_ = 0;
};

class TStrings : public TObject {
public:
    TStrings();
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;

    virtual int32_t Count() const = 0;
    virtual String Get(int32_t index) const = 0;
    virtual void Put(int32_t index, const String& s);
    // Base: every slot is empty, and storing does nothing.
    virtual TObjectSlot GetObject(int32_t index) const;
    virtual void PutObject(int32_t index, TObjectSlot object);
    // Base: the capacity is the count, and setting it does nothing.
    virtual int32_t Capacity() const;
    virtual void SetCapacity(int32_t newCapacity);

    String Strings(int32_t index) const { return Get(index); }
    void SetStrings(int32_t index, const String& s) { Put(index, s); }
    TObjectSlot Objects(int32_t index) const { return GetObject(index); }
    void SetObjects(int32_t index, TObjectSlot object) { PutObject(index, object); }

    // Appends s (or, in a sorted list, adds it in order); its index.
    virtual int32_t Add(const String& s);
    virtual int32_t AddObject(const String& s, TObjectSlot object);
    void Append(const String& s) { Add(s); }
    virtual void Insert(int32_t index, const String& s) = 0;
    virtual void InsertObject(int32_t index, const String& s, TObjectSlot object);
    virtual void Delete(int32_t index) = 0;
    virtual void Clear() = 0;
    // Swaps the strings and their objects.
    virtual void Exchange(int32_t index1, int32_t index2);
    // Adds each string of strings with its slot, in one update.
    virtual void AddStrings(const TStrings& strings);
    // The strings, slots, delimiters, separators and line break of source, in one update.
    virtual void Assign(const TStrings& source);

    // The index of the first string equal to s by CompareStrings; -1 when none.
    virtual int32_t IndexOf(const String& s) const;
    // The index of the first "name=value" string whose name equals name; -1 when none.
    virtual int32_t IndexOfName(const String& name) const;
    // <0, 0 or >0; the base compares with AnsiCompareText.
    virtual int CompareStrings(const String& s1, const String& s2) const;

    void BeginUpdate();
    void EndUpdate();

    String Text() const { return GetTextStr(); }
    void SetText(const String& value) { SetTextStr(value); }
    String DelimitedText() const;
    void SetDelimitedText(const String& value);
    String CommaText() const;
    void SetCommaText(const String& value);

    Char Delimiter() const { return delimiter_; }
    void SetDelimiter(Char c) { delimiter_ = c; }
    Char QuoteChar() const { return quoteChar_; }
    void SetQuoteChar(Char c) { quoteChar_ = c; }
    bool StrictDelimiter() const { return strictDelimiter_; }
    void SetStrictDelimiter(bool strict) { strictDelimiter_ = strict; }
    Char NameValueSeparator() const { return nameValueSeparator_; }
    void SetNameValueSeparator(Char c) { nameValueSeparator_ = c; }
    const String& LineBreak() const { return lineBreak_; }
    void SetLineBreak(const String& lineBreak) { lineBreak_ = lineBreak; }

    // The part before the first NameValueSeparator of string index; '' without one.
    String Names(int32_t index) const;
    // The part after the separator of the string named name; '' when none.
    String Values(const String& name) const;
    // Replaces the string named name (appending one when none) by name=value; an empty value
    // deletes the string instead.
    void SetValues(const String& name, const String& value);
    // The part after the first separator of string index; '' without one.
    String ValueFromIndex(int32_t index) const;
    // Replaces string index (appending one when index < 0) by its name, the separator and
    // value; an empty value deletes the string instead.
    void SetValueFromIndex(int32_t index, const String& value);

    // The encoding that loading assumes when the bytes have no byte-order mark, and that
    // saving uses when the list has none; null (ANSI) when cleared. A non-standard encoding
    // must outlive the list.
    const TEncoding* DefaultEncoding() const { return defaultEncoding_; }
    void SetDefaultEncoding(const TEncoding* encoding) { defaultEncoding_ = encoding; }
    // The encoding of the last load; null before one.
    const TEncoding* Encoding() const { return encoding_; }

    // The file opened for reading (others may read it too); then LoadFromStream.
    virtual void LoadFromFile(const String& fileName);
    virtual void LoadFromFile(const String& fileName, const TEncoding* encoding);
    // Replaces the strings with the text of the rest of stream. With encoding given, the bytes
    // are read in it (its own preamble skipped when present); null means: by byte-order mark.
    virtual void LoadFromStream(TStream& stream);
    virtual void LoadFromStream(TStream& stream, const TEncoding* encoding);
    // SaveToStream into a temporary file beside fileName, which then replaces it keeping its
    // mode (os::TSafeFileStream, os::ModeToKeep: a link at the name is replaced, never written
    // through), so a failed save leaves the old file as it was and no temporary file behind.
    // EFCreateError when the temporary file cannot be made or put in place, or the name holds a
    // file the process may not write, a FIFO, socket or device; EWriteError for a failed write
    // or close.
    virtual void SaveToFile(const String& fileName) const;
    virtual void SaveToFile(const String& fileName, const TEncoding* encoding) const;
    virtual void SaveToStream(TStream& stream) const;
    virtual void SaveToStream(TStream& stream, const TEncoding* encoding) const;

protected:
    virtual String GetTextStr() const;
    virtual void SetTextStr(const String& value);
    // Runs when the outermost update begins (true) and ends (false); the base does nothing.
    virtual void SetUpdateState(bool updating);
    int32_t UpdateCount() const { return updateCount_; }
    void SetEncoding(const TEncoding* encoding) { encoding_ = encoding; }
    // Raises EListError with msg, its "%d" replaced by data.
    [[noreturn]] void Error(const String& msg, int32_t data) const;

private:
    String DelimitedTextWith(Char delimiter, Char quote, bool strict) const;
    void SetDelimitedTextWith(const String& value, Char delimiter, Char quote, bool strict);

    Char delimiter_ = u',';
    Char quoteChar_ = u'"';
    Char nameValueSeparator_ = u'=';
    bool strictDelimiter_ = false;
    String lineBreak_ = u"\r\n";
    int32_t updateCount_ = 0;
    const TEncoding* encoding_ = nullptr;
    const TEncoding* defaultEncoding_;
};

enum TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };

class TStringList;

// A custom sort's comparison of the strings at index1 and index2: <0, 0 or >0; 0 for equal
// indices.
using TStringListSortCompare =
    std::function<int(TStringList& list, int32_t index1, int32_t index2)>;

class TStringList : public TStrings {
public:
    explicit TStringList(bool ownsObjects = false);
    ~TStringList() override;

    // Whether the list frees the objects in its slots (see the header comment).
    bool OwnsObjects;

    std::function<void(TObject* sender)> OnChange;
    std::function<void(TObject* sender)> OnChanging;

    int32_t Count() const override { return static_cast<int32_t>(items_.size()); }
    // The string at index, as StringRef gives it.
    String Get(int32_t index) const override { return StringRef(index); }
    // The string at index by reference, valid until the list changes; EListError on a bad
    // index. The custom sorts' comparisons read strings this way, without a copy: a subclass
    // that shows other strings than it stores overrides StringRef (Get follows it).
    virtual const String& StringRef(int32_t index) const {
        CheckIndex(index);
        return items_[static_cast<size_t>(index)].string;
    }
    void Put(int32_t index, const String& s) override;
    TObjectSlot GetObject(int32_t index) const override;
    void PutObject(int32_t index, TObjectSlot object) override;
    int32_t Capacity() const override { return capacity_; }
    // Raises EListError "List capacity out of bounds (%d)" below Count.
    void SetCapacity(int32_t newCapacity) override;

    int32_t Add(const String& s) override;
    // An object that the list owns and does not store (dupIgnore, dupError, a failure) is
    // freed.
    int32_t AddObject(const String& s, TObjectSlot object) override;
    // The list takes the object. One it does not store is freed; one it stores without owning
    // its objects is left to the caller to free, as the platform does.
    int32_t AddObject(const String& s, std::unique_ptr<TObject> object);
    void Insert(int32_t index, const String& s) override;
    void InsertObject(int32_t index, const String& s, TObjectSlot object) override;
    void Delete(int32_t index) override;
    void Clear() override;
    void Exchange(int32_t index1, int32_t index2) override;
    // Also copies Sorted, Duplicates and CaseSensitive from another TStringList.
    void Assign(const TStrings& source) override;

    virtual bool Find(const String& s, int32_t& index) const;
    int32_t IndexOf(const String& s) const override;
    // AnsiCompareStr when CaseSensitive, else AnsiCompareText.
    int CompareStrings(const String& s1, const String& s2) const override;

    virtual void Sort();
    virtual void CustomSort(const TStringListSortCompare& compare);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool caseSensitive);

protected:
    virtual void Changed();
    virtual void Changing();
    void SetUpdateState(bool updating) override;
    // Inserts without checks; an owned object that could not be stored is freed.
    virtual void InsertItem(int32_t index, const String& s, TObjectSlot object);
    // Swaps two items without checks or events.
    void ExchangeItems(int32_t index1, int32_t index2) {
        std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
    }

private:
    struct Item {
        String string;
        TObjectSlot object;
    };

    // Inline: the sorts' comparisons check every index they read.
    void CheckIndex(int32_t index) const {
        if (static_cast<uint32_t>(index) >= items_.size())
            IndexError(index);
    }
    [[noreturn]] void IndexError(int32_t index) const;
    void Grow();
    // Frees the object in slot when the list owns it.
    void Drop(TObjectSlot slot) const;
    bool Holds(const TObject* object) const;

    std::vector<Item> items_;
    int32_t capacity_ = 0;
    TDuplicates duplicates_ = dupIgnore;
    bool sorted_ = false;
    bool caseSensitive_ = false;
};

} // namespace rtl
