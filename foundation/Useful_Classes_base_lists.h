// The owning streamable lists: items are TUsefulBaseListObject holders that write and read
// their own records; the lists own them and free whatever they drop.
//
// Stream forms (little-endian):
// - TUsefulBaseList: Int32 item count, then each item's own layout, item 0 first.
// - TUsefulBaseListSorts and every list derived from it: Int32 item count, one byte holding
//   `sorted` (0 or 1), then the items.
// Reading appends to what the list holds. A stored count larger than the bytes that remain in
// the stream (items that store nothing: larger than MaxBodilessItemsOnLoad) is refused before
// any item is created; a stream that ends inside an item leaves the items of the count appended,
// those after the failing one zero-filled, and reads as False.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <typeinfo>

#include "rtl/lists.h"
#include "rtl/streams.h"
#include "rtl/strings.h"

namespace Useful_Classes_base {

// A streamable item. Its stream form is empty unless a class overrides both operations.
class TUsefulBaseListObject : public rtl::TObject {
public:
    // True in a class whose stream form is empty (bounds how many a stored count may create).
    static constexpr bool kStoresNothing = false;

    TUsefulBaseListObject() = default;

    virtual bool ReadFromStream(rtl::TStream& Stream);
    virtual bool SaveToStream(rtl::TStream& Stream);
};

// The stream form of an item class whose items store one record of plain bytes, so that a
// list can move many items' records in one stream transfer. The bytes are exactly those the
// item's own ReadFromStream and SaveToStream move.
struct TRecordCodec {
    // The bytes every item made by the class's Create reads (0: items read themselves).
    int32_t (*LoadedSize)() = nullptr;
    // Sets a new item of the class from size = LoadedSize() bytes.
    void (*Load)(TUsefulBaseListObject& item, const uint8_t* in, int32_t size) = nullptr;
    // For an item exactly of the class: the size of its record, written at out when it takes
    // at most room bytes. -1 for any other item (one of a derived class writes itself).
    int32_t (*Store)(const TUsefulBaseListObject& item, uint8_t* out, int32_t room) = nullptr;
};

// A holder class T takes part in record transfers when it has either a fixed record size
// (static kRecordSize, LoadRecord(in), StoreRecord(out)) or sizes of its own
// (static LoadedRecordSize(), SavedRecordSize(), LoadRecord(in, size), StoreRecord(out)).
template <class T>
concept FixedRecordHolder = requires(T& t, const T& c, const uint8_t* in, uint8_t* out) {
    { T::kRecordSize } -> std::convertible_to<int32_t>;
    t.LoadRecord(in);
    c.StoreRecord(out);
};
template <class T>
concept SizedRecordHolder = requires(T& t, const T& c, const uint8_t* in, uint8_t* out) {
    { T::LoadedRecordSize() } -> std::convertible_to<int32_t>;
    { c.SavedRecordSize() } -> std::convertible_to<int32_t>;
    t.LoadRecord(in, int32_t{0});
    c.StoreRecord(out);
};

// The codec of a record holder class T.
template <class T> struct TRecordCodecFor {
    static int32_t LoadedSize() {
        if constexpr (FixedRecordHolder<T>) {
            return T::kRecordSize;
        } else {
            return T::LoadedRecordSize();
        }
    }
    static void Load(TUsefulBaseListObject& item, const uint8_t* in, int32_t size) {
        if constexpr (FixedRecordHolder<T>) {
            static_cast<T&>(item).LoadRecord(in);
        } else {
            static_cast<T&>(item).LoadRecord(in, size);
        }
    }
    static int32_t Store(const TUsefulBaseListObject& item, uint8_t* out, int32_t room) {
        if (typeid(item) != typeid(T)) {
            return -1;
        }
        const T& t = static_cast<const T&>(item);
        int32_t size = 0;
        if constexpr (FixedRecordHolder<T>) {
            size = T::kRecordSize;
        } else {
            size = t.SavedRecordSize();
        }
        if (size >= 0 && size <= room) {
            t.StoreRecord(out);
        }
        return size;
    }
};

template <class T> const TRecordCodec* RecordCodecOf() {
    if constexpr (FixedRecordHolder<T> || SizedRecordHolder<T>) {
        static const TRecordCodec codec{&TRecordCodecFor<T>::LoadedSize, &TRecordCodecFor<T>::Load,
                                        &TRecordCodecFor<T>::Store};
        return &codec;
    } else {
        return nullptr;
    }
}

// The item class of a list: makes a zero-filled item when loading and tells whether an item is
// of the class (or derived from it) when saving.
struct TUsefulBaseListObjectClass {
    std::unique_ptr<TUsefulBaseListObject> (*Create)() = nullptr;
    bool (*IsInstance)(const TUsefulBaseListObject* item) = nullptr;
    bool StoresNothing = false;
    // Set when Create makes items whose stream form is one record (see TRecordCodec).
    const TRecordCodec* Records = nullptr;
};

template <class T> TUsefulBaseListObjectClass ClassOf() {
    return {
        []() -> std::unique_ptr<TUsefulBaseListObject> { return std::make_unique<T>(); },
        [](const TUsefulBaseListObject* item) { return dynamic_cast<const T*>(item) != nullptr; },
        T::kStoresNothing, RecordCodecOf<T>()};
}

// How many items of a class that stores nothing one stored count may create: such a count is
// not backed by any bytes, so a few bytes of a damaged stream must not build more objects than
// a moment's work.
constexpr int32_t MaxBodilessItemsOnLoad = 100000;

// A plain three-way comparison of two items (as stored in the list) for Sort.
using TUsefulSortCompare = rtl::TListSortCompare;

class TUsefulBaseList : public rtl::TList {
public:
    explicit TUsefulBaseList(TUsefulBaseListObjectClass AnEntriesClass);
    ~TUsefulBaseList() override;

    // The class that loading creates and saving expects.
    TUsefulBaseListObjectClass EntriesClass;
    // The item most recently created or visited by loading, saving or duplicate removal; not an
    // owner.
    TUsefulBaseListObject* AnInstance = nullptr;

    // The list takes the item (null leaves an empty slot). Returns its index.
    int32_t Add(std::unique_ptr<TUsefulBaseListObject> item);
    void Insert(int32_t index, std::unique_ptr<TUsefulBaseListObject> item);
    // The item at index, null for an empty slot; a bad index raises EListError.
    TUsefulBaseListObject* Get(int32_t index) const;
    // Frees the item it replaces.
    void Put(int32_t index, std::unique_ptr<TUsefulBaseListObject> item);
    // Takes the item out without freeing it.
    std::unique_ptr<TUsefulBaseListObject> Extract(TUsefulBaseListObject* item);

    // 0 <= index < Count and the slot holds an item.
    bool IndexAssignedOK(int32_t index) const;
    // ReduceTo(0), then the platform clearing (count and capacity 0).
    void Clear() override;
    // Frees the items from Count-1 down to n, then removes every empty slot of the list (also
    // those below n, which moves the items above them down).
    void ReduceTo(int32_t n);

    // Three-way comparison of items i and j; -1 here (no two items are ever equal).
    virtual int32_t ComparedValues(int32_t i, int32_t j);
    // Frees the item at index and leaves an empty slot; nothing on a bad index or empty slot.
    virtual void FreeAndNilOne(int32_t index);
    virtual bool ReadFromStream(rtl::TStream& Stream);
    virtual bool SaveToStream(rtl::TStream& Stream);

    // Creates n items of EntriesClass, appends them and reads each (after the first failure
    // the rest stay zero-filled and unread). True when every read succeeded (also for n <= 0).
    // Items of a record class read their records many at a time.
    bool LoadTheInstances(rtl::TStream& Stream, int32_t n);
    // Saves items 0 .. n-1 (none after the first failure). An item not of EntriesClass raises
    // EInvalidCast; an empty slot makes the result False. Items exactly of a record class are
    // written many records at a time.
    bool SaveTheInstances(rtl::TStream& Stream, int32_t n);

    // Reads the file (others may read and write it meanwhile) through ReadFromStream. A file
    // that cannot be opened raises.
    bool LoadFromFile(const rtl::String& aFilename);
    // Writes the file anew through SaveToStream: into a temporary file beside it that replaces
    // the old one only when the save succeeded, so a failed save leaves the old file as it was.
    // A file that cannot be created raises, and so does one whose close fails
    // (rtl::EWriteError).
    bool SaveToFile(const rtl::String& aFilename);

protected:
    void Notify(void* item, rtl::TListNotification action) override;
    // Reads the Int32 count; False when fewer than four bytes are left.
    static bool ReadCount(rtl::TStream& Stream, int32_t& n);
    // False when n items cannot be in what remains of the stream.
    bool CountFits(rtl::TStream& Stream, int32_t n) const;
    // Rows that store nothing (a width of 0) count as bodiless whatever EntriesClass says.
    bool fItemsStoreNothing = false;
};

class TUsefulBaseListSorts : public TUsefulBaseList {
public:
    explicit TUsefulBaseListSorts(TUsefulBaseListObjectClass AnEntriesClass);

    // True after Sort (or a stream that stores True), False at creation and after Clear.
    bool sorted = false;

    void Clear() override;
    bool ReadFromStream(rtl::TStream& Stream) override;
    bool SaveToStream(rtl::TStream& Stream) override;

    // The platform's quicksort with Compare (equal items keep no particular order); then
    // sorted := True.
    void Sort(TUsefulSortCompare Compare);
    // Keeps only the first item of each run of items that ComparedValues finds equal to that
    // first item (meant for a list sorted on the same comparison); sorted is kept.
    void RemoveDuplicates();
    // Reverses the order of the items; sorted is kept.
    void ReverseTheSort();

protected:
    // Where the last binary search of a subclass stopped; the typed lists insert in order by it.
    int32_t nearest = 0;
};

} // namespace Useful_Classes_base
