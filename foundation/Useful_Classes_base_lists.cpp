#include "foundation/Useful_Classes_base_lists.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "foundation/my_kpSmall.h"
#include "os/files.h"
#include "rtl/bytes.h"
#include "rtl/exceptions.h"

namespace Useful_Classes_base {

namespace {

const char16_t kInvalidCast[] = u"Invalid class typecast";

// The bytes of records that loading reads and saving writes in one stream transfer.
constexpr int32_t kRecordBlock = 65536;
// How many items ahead saving asks for an item's memory.
constexpr int32_t kPrefetchAhead = 16;

} // namespace

bool TUsefulBaseListObject::ReadFromStream(rtl::TStream&) {
    return true;
}

bool TUsefulBaseListObject::SaveToStream(rtl::TStream&) {
    return true;
}

TUsefulBaseList::TUsefulBaseList(TUsefulBaseListObjectClass AnEntriesClass)
    : EntriesClass(AnEntriesClass) {}

TUsefulBaseList::~TUsefulBaseList() {
    // Free the items while this class's Notify still runs.
    TUsefulBaseList::Clear();
}

void TUsefulBaseList::Notify(void* item, rtl::TListNotification action) {
    if (action == rtl::lnDeleted) {
        if (item == AnInstance) {
            AnInstance = nullptr;
        }
        delete static_cast<TUsefulBaseListObject*>(item);
    }
}

int32_t TUsefulBaseList::Add(std::unique_ptr<TUsefulBaseListObject> item) {
    const int32_t index = rtl::TList::Add(item.get());
    item.release();
    return index;
}

void TUsefulBaseList::Insert(int32_t index, std::unique_ptr<TUsefulBaseListObject> item) {
    rtl::TList::Insert(index, item.get());
    item.release();
}

TUsefulBaseListObject* TUsefulBaseList::Get(int32_t index) const {
    return static_cast<TUsefulBaseListObject*>(rtl::TList::Get(index));
}

void TUsefulBaseList::Put(int32_t index, std::unique_ptr<TUsefulBaseListObject> item) {
    rtl::TList::Put(index, item.get());
    item.release();
}

std::unique_ptr<TUsefulBaseListObject> TUsefulBaseList::Extract(TUsefulBaseListObject* item) {
    if (item == AnInstance) {
        AnInstance = nullptr;
    }
    return std::unique_ptr<TUsefulBaseListObject>(
        static_cast<TUsefulBaseListObject*>(rtl::TList::Extract(item)));
}

bool TUsefulBaseList::IndexAssignedOK(int32_t index) const {
    return index >= 0 && index < Count() && rtl::TList::Get(index) != nullptr;
}

void TUsefulBaseList::Clear() {
    ReduceTo(0);
    rtl::TList::Clear();
}

void TUsefulBaseList::ReduceTo(int32_t n) {
    for (int32_t index = Count() - 1; index >= n && index >= 0; --index) {
        if (rtl::TList::Get(index) != nullptr) {
            FreeAndNilOne(index);
        }
    }
    Pack();
}

int32_t TUsefulBaseList::ComparedValues(int32_t, int32_t) {
    return -1;
}

void TUsefulBaseList::FreeAndNilOne(int32_t index) {
    if (IndexAssignedOK(index)) {
        rtl::TList::Put(index, nullptr); // Notify frees it
    }
}

bool TUsefulBaseList::ReadCount(rtl::TStream& Stream, int32_t& n) {
    uint8_t b[4];
    if (Stream.Read(b, 4) != 4) {
        n = 0;
        return false;
    }
    n = rtl::GetInt32(b);
    return true;
}

bool TUsefulBaseList::CountFits(rtl::TStream& Stream, int32_t n) const {
    if (n <= 0) {
        return true;
    }
    if (EntriesClass.StoresNothing || fItemsStoreNothing) {
        return n <= MaxBodilessItemsOnLoad;
    }
    const int64_t size = Stream.Size();
    const int64_t pos = Stream.Position();
    if (size < 0 || pos < 0) {
        return n <= MaxBodilessItemsOnLoad; // a stream that cannot tell
    }
    return n <= size - pos; // every such item takes at least one byte
}

bool TUsefulBaseList::LoadTheInstances(rtl::TStream& Stream, int32_t n) {
    bool ok = true;
    if (n <= 0) {
        return ok;
    }
    if (EntriesClass.Create == nullptr) {
        return false;
    }
    // The count was checked against the bytes left: room for every item at once.
    if (static_cast<int64_t>(Count()) + n <= MaxListSize && Capacity() < Count() + n) {
        SetCapacity(Count() + n);
    }
    // A new item, appended; the one loading reads into.
    const auto append = [this] {
        my_kpSmall::MyYieldProcess();
        std::unique_ptr<TUsefulBaseListObject> item = EntriesClass.Create();
        TUsefulBaseListObject* const raw = item.get();
        Add(std::move(item));
        AnInstance = raw;
        return raw;
    };
    int32_t k = 0;
    const TRecordCodec* const codec = EntriesClass.Records;
    const int32_t size = codec != nullptr ? codec->LoadedSize() : 0;
    if (size > 0) {
        // The whole records the stream still holds, read a block at a time and set item by
        // item; a record cut short is read by its item as its own read would meet it.
        const int64_t end = Stream.Size();
        const int64_t at = Stream.Position();
        const int64_t left = end >= 0 && at >= 0 ? std::max<int64_t>(end - at, 0) : 0;
        const int64_t whole = std::min<int64_t>(n, left / size);
        const int32_t per_block = std::max<int32_t>(1, kRecordBlock / size);
        std::vector<uint8_t> block(static_cast<size_t>(std::min<int64_t>(whole, per_block)) *
                                   static_cast<size_t>(size));
        while (k < whole) {
            const auto items = static_cast<int32_t>(std::min<int64_t>(whole - k, per_block));
            const int32_t want = items * size;
            const int32_t got = std::max(Stream.Read(block.data(), want), 0);
            const int32_t read = got / size;
            for (int32_t j = 0; j < read; ++j, ++k) {
                codec->Load(*append(), block.data() + static_cast<size_t>(j) * size, size);
            }
            if (got < want) {
                rtl::TBytesStream cut(std::vector<uint8_t>(
                    block.begin() + static_cast<ptrdiff_t>(read) * size, block.begin() + got));
                ok = append()->ReadFromStream(cut);
                ++k;
                break;
            }
        }
    }
    for (; k < n; ++k) {
        TUsefulBaseListObject* const item = append();
        if (ok) {
            ok = item->ReadFromStream(Stream);
        }
    }
    return ok;
}

bool TUsefulBaseList::SaveTheInstances(rtl::TStream& Stream, int32_t n) {
    bool ok = true;
    const TRecordCodec* const codec = EntriesClass.Records;
    // Records of the items exactly of the class, gathered and written a block at a time; what
    // is gathered goes out before any other item writes itself and when anything raises.
    std::vector<uint8_t> block(codec != nullptr && n > 0 ? kRecordBlock : 0);
    int32_t used = 0;
    const auto write_out = [&] {
        if (used > 0 && ok) {
            ok = Stream.Write(block.data(), used) == used;
        }
        used = 0;
    };
    try {
        for (int32_t index = 0; index < n; ++index) {
            my_kpSmall::MyYieldProcess();
            // The slot is looked up after the yield, which may have changed the list.
            TUsefulBaseListObject* const item =
                index < Count() ? static_cast<TUsefulBaseListObject*>(List()[index]) : Get(index);
            if (item == nullptr) {
                write_out();
                ok = false; // an empty slot cannot be written in the count's place
                continue;
            }
            // The items lie all over the heap: ask for one a few places on.
            if (index + kPrefetchAhead < Count()) {
                __builtin_prefetch(List()[index + kPrefetchAhead]);
            }
            // An item exactly of a record class is of the class.
            const int32_t room = kRecordBlock - used;
            int32_t size = codec != nullptr ? codec->Store(*item, block.data() + used, room) : -1;
            if (size < 0 && EntriesClass.IsInstance != nullptr && !EntriesClass.IsInstance(item)) {
                throw rtl::EInvalidCast(kInvalidCast);
            }
            AnInstance = item;
            if (!ok) {
                continue;
            }
            if (size > room) {
                write_out(); // then into the empty block, if it fits there
                size = size <= kRecordBlock ? codec->Store(*item, block.data(), kRecordBlock) : -1;
            }
            if (size >= 0) {
                used += size;
            } else {
                write_out();
                ok = ok && item->SaveToStream(Stream);
            }
        }
    } catch (...) {
        write_out(); // what was saved before stays saved, as when each item writes itself
        throw;
    }
    write_out();
    return ok;
}

bool TUsefulBaseList::ReadFromStream(rtl::TStream& Stream) {
    int32_t n = 0;
    if (!ReadCount(Stream, n) || !CountFits(Stream, n)) {
        return false;
    }
    return LoadTheInstances(Stream, n);
}

bool TUsefulBaseList::SaveToStream(rtl::TStream& Stream) {
    uint8_t b[4];
    rtl::PutInt32(b, Count());
    if (Stream.Write(b, 4) != 4) {
        return false;
    }
    return SaveTheInstances(Stream, Count());
}

bool TUsefulBaseList::LoadFromFile(const rtl::String& aFilename) {
    rtl::TFileStream f(aFilename, rtl::fmOpenRead | rtl::fmShareDenyNone);
    return ReadFromStream(f);
}

bool TUsefulBaseList::SaveToFile(const rtl::String& aFilename) {
    return os::WriteFileReplacingWhen(aFilename,
                                      [this](rtl::TStream& f) { return SaveToStream(f); });
}

TUsefulBaseListSorts::TUsefulBaseListSorts(TUsefulBaseListObjectClass AnEntriesClass)
    : TUsefulBaseList(AnEntriesClass) {}

void TUsefulBaseListSorts::Clear() {
    TUsefulBaseList::Clear();
    sorted = false;
}

bool TUsefulBaseListSorts::ReadFromStream(rtl::TStream& Stream) {
    int32_t n = 0;
    if (!ReadCount(Stream, n)) {
        return false;
    }
    uint8_t flag = 0;
    if (Stream.Read(&flag, 1) != 1) {
        return false;
    }
    sorted = flag != 0;
    if (!CountFits(Stream, n)) {
        return false;
    }
    return LoadTheInstances(Stream, n);
}

bool TUsefulBaseListSorts::SaveToStream(rtl::TStream& Stream) {
    uint8_t b[5];
    rtl::PutInt32(b, Count());
    b[4] = sorted ? 1 : 0;
    if (Stream.Write(b, 4) != 4 || Stream.Write(b + 4, 1) != 1) {
        return false;
    }
    return SaveTheInstances(Stream, Count());
}

void TUsefulBaseListSorts::Sort(TUsefulSortCompare Compare) {
    rtl::TList::Sort(Compare);
    sorted = true;
}

void TUsefulBaseListSorts::RemoveDuplicates() {
    Pack(); // the comparisons read items, never empty slots
    int32_t i = 0;
    while (i < Count()) {
        int32_t j = i;
        while (j + 1 < Count() && ComparedValues(i, j + 1) == 0) {
            ++j;
        }
        for (int32_t k = i + 1; k <= j; ++k) {
            AnInstance = Get(k);
            rtl::TList::Put(k, nullptr);
        }
        i = j + 1;
    }
    Pack();
}

void TUsefulBaseListSorts::ReverseTheSort() {
    for (int32_t lo = 0, hi = Count() - 1; lo < hi; ++lo, --hi) {
        Exchange(lo, hi);
    }
}

} // namespace Useful_Classes_base
