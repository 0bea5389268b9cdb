/*
 * Keeps a list's holder data in a named memory map whose first four bytes hold a size word.
 * TMemoryMapFile opens or creates the map four bytes larger than asked and records FSize. It
 * checks each access against the mapped size before 32-bit reads and writes. TFlexibleSizeMap
 * remaps when a different size is wanted and copies byte ranges in and out while tracking
 * FPosition. TMyStreamMemList sizes the map for all holders, then writes the size word and each
 * holder from offset 4. It reads the holders back item by item and gives up when a size word or
 * item header claims more bytes than the map holds.
 */
#include "foundation/my_StreamMemLists.h"

#include <cstring>

#include "rtl/bytes.h"
#include "rtl/exceptions.h"

namespace my_StreamMemLists {

TMemoryMapFile::TMemoryMapFile(const rtl::String& name, int32_t size_wanted) : fMapname(name) {
    SetupMap(name, size_wanted);
}

TMemoryMapFile::~TMemoryMapFile() {
    Close();
}

bool TMemoryMapFile::HandleException(void*, int32_t offset) {
    return offset < FSize;
}

// A negative size opens nothing and leaves the object without a base pointer.
void TMemoryMapFile::SetupMap(const rtl::String& name, int32_t size) {
    if (size < 0) {
        return;
    }
    bool created = false;
    if (!map_.Open(name, static_cast<size_t>(size) + 4, created)) {
        return;
    }
    fBase = map_.Data();
    FOffset = fBase;
    FMapHandle = 1;
    if (created) {
        // A new map records its size in the first word. An existing map's stored size is accepted
        // only when it is non-negative and fits the mapping less the four-byte word; otherwise
        // FSize becomes 0. E.g. a stored 100 in a 64-byte mapping gives 0.
        rtl::PutInt32(fBase, size);
        FSize = size;
    } else {
        const int32_t stored = rtl::GetInt32(fBase);
        FSize = stored >= 0 && static_cast<int64_t>(stored) <= MappedSize() - 4 ? stored : 0;
    }
}

void TMemoryMapFile::Close() {
    map_.Close();
    // Also runs before each remap, so FSize stays 0 when the new setup fails.
    FMapHandle = 0;
    fBase = nullptr;
    FOffset = nullptr;
    FSize = 0;
}

void TMemoryMapFile::Remap(int32_t size) {
    // Only a map that is not open is set up again, under the name given at construction.
    if (!IsOpen()) {
        SetupMap(fMapname, size);
    }
}

void TMemoryMapFile::CheckAccess(int32_t offset, int32_t count) {
    // The sum is taken in 64 bits; e.g. offset 2147483647 with count 4 gives 2147483651, which is
    // past any mapping, so the call throws instead of wrapping.
    if (IsOpen() && offset >= 0 && count >= 0 &&
        static_cast<int64_t>(offset) + count <= MappedSize()) {
        return;
    }
    HandleException(FOffset ? FOffset + offset : nullptr, offset);
    // An out-of-range access, or any access while closed, throws EAccessViolation naming the
    // offset and the map.
    throw rtl::EAccessViolation(u"Access violation at offset " +
                                rtl::Utf8ToString(std::to_string(offset)) + u" of " + fMapname);
}

void TMemoryMapFile::SetMemL(int32_t offset, int32_t value) {
    CheckAccess(offset, 4);
    rtl::PutInt32(ConvertPointer(offset), value);
}

int32_t TMemoryMapFile::GetMemL(int32_t offset) {
    CheckAccess(offset, 4);
    return rtl::GetInt32(ConvertPointer(offset));
}

// The map name is the fixed prefix followed by the given name, so lists built with the same name
// open the same map name.
TFlexibleSizeMap::TFlexibleSizeMap(const rtl::String& name, int32_t size)
    : TMemoryMapFile(u"wordbuf_compartilhar" + name, size) {}

void TFlexibleSizeMap::Checksize(int32_t wanted) {
    // A size change closes the map and reopens it at the wanted size; when a map of that name
    // already exists, FSize comes from its stored word instead.
    if (FSize != wanted) {
        Close();
        Remap(wanted);
    }
}

int32_t TFlexibleSizeMap::ReadFromMemmap(void* Buffer, int32_t index, int32_t Count) {
    FPosition = index;
    // FPosition is set to index even when nothing is read. Reads are clipped to FSize; e.g. FSize
    // 10, index 8, Count 5 copies 2 bytes.
    if (Count < 0 || index < 0 || FSize - index < 1) {
        return 0;
    }
    const int32_t n = std::min(FSize - index, Count);
    CheckAccess(index, n);
    std::memcpy(Buffer, ConvertPointer(index), static_cast<size_t>(n));
    FPosition += n;
    return n;
}

void TFlexibleSizeMap::WriteToMemmap(const void* Buffer, int32_t index, int32_t Count) {
    FPosition = index;
    // Writes are not clipped to FSize; only the mapped size bounds them, and CheckAccess throws
    // past it.
    CheckAccess(index, Count);
    std::memcpy(ConvertPointer(index), Buffer, static_cast<size_t>(Count));
    FPosition += Count;
}

TMyStreamMemList::TMyStreamMemList(const rtl::String& name)
    : memmap(std::make_unique<TFlexibleSizeMap>(name, 4)) {}

TMyStreamMemList::~TMyStreamMemList() = default;

bool TMyStreamMemList::CopyToMemmap() {
    // Starts at 4 for the size word; stops once the total passes INT32_MAX − 4, since the mapping
    // adds 4 more bytes to the size.
    int64_t total = 4;
    for (int32_t i = 0; i < Count(); ++i) {
        total += SizeofHolderData(i);
        if (total > INT32_MAX - 4) {
            return false;
        }
    }
    const int32_t S = static_cast<int32_t>(total);
    memmap->Checksize(S);
    // After a failed remap FSize is 0, so this also catches a map that could not be made at this
    // size.
    if (memmap->FSize < S) {
        return false;
    }
    // Written here so the word equals S even when a map was reopened with a larger stored size.
    memmap->SetMemL(0, S);
    memmap->FPosition = 4;
    bool ok = true;
    // Holders are written from offset 4 in list order; the first failure ends the loop and is
    // returned.
    for (int32_t i = 0; i < Count() && ok; ++i) {
        ok = WriteHolderToMap(i);
    }
    return ok;
}

bool TMyStreamMemList::MoveToMemmap() {
    const bool ok = CopyToMemmap();
    if (ok) {
        // The list is emptied only after a full copy; on failure it keeps its items and the flag
        // is cleared.
        Clear();
    }
    data_only_in_memmap = ok;
    return ok;
}

bool TMyStreamMemList::LoadFromMemmap() {
    // Cleared before any check, so earlier items never mix with loaded ones.
    Clear();
    data_only_in_memmap = false;
    if (memmap->FSize < 4) {
        return false;
    }
    const int32_t S = memmap->GetMemL(0);
    // The size word must fit the object as it is: the block is never remade at a size read
    // from it.
    if (S < 4 || static_cast<int64_t>(S) > memmap->MappedSize() - 4) {
        return false;
    }
    // FSize is narrowed to the stored size, so the item loop stops at the written data rather than
    // the end of the mapping.
    memmap->FSize = S;
    int32_t pos = 4;
    while (memmap->FSize > pos) {
        if (pos + 4 > memmap->FSize) {
            return false; // a header cut off
        }
        // Each item is a four-byte header followed by what ReadHolderFromMap consumes; e.g. with S
        // 16, a header of 8 at offset 4 and n 8 move pos to 16, which ends the loop.
        const int32_t header = memmap->GetMemL(pos);
        // A zero or negative header ends the data with success.
        if (header <= 0) {
            break;
        }
        // The header claims its item's bytes: more than are left is no item to hand on.
        if (header > memmap->FSize - pos - 4) {
            return false;
        }
        memmap->FPosition = pos + 4;
        const int32_t n = ReadHolderFromMap();
        // The reader's count must also fit what is left, or pos could move past the data.
        if (n < 1 || n > memmap->FSize - pos - 4) {
            return false;
        }
        pos += n + 4;
    }
    return true;
}

} // namespace my_StreamMemLists
