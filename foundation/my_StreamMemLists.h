// Lists of records handed between the suite's programs (or kept outside the heap) through a
// named block of shared memory (os::TSharedMemory). Block layout, little-endian: at 0 an Int32
// S (4 plus the items' total size, so the items end at S), then the items, each a positive
// Int32 header followed by its bytes; a header of 0 or less ends them. The object is S + 4
// bytes long.
//
// Every access is checked against the block: an access outside it raises rtl::EAccessViolation
// before anything is written (HandleException is asked first; it can only tell whether the
// offset lies inside the usable size).
#pragma once

#include <cstdint>
#include <memory>

#include "os/shared_memory.h"
#include "rtl/lists.h"
#include "rtl/object.h"
#include "rtl/strings.h"

namespace my_StreamMemLists {

class TMemoryMapFile : public rtl::TObject {
public:
    // Opens the block of that name, or creates it with size_wanted usable bytes.
    TMemoryMapFile(const rtl::String& name, int32_t size_wanted);
    ~TMemoryMapFile() override;

    // Whether the faulting access at offset may be retried: offset < FSize. (Memory here is
    // always committed, so a retry never helps; an access outside the block raises.)
    virtual bool HandleException(void* addr, int32_t offset);

    // Opens the block of that name when it exists, taking its stored size when that fits the
    // object (0 <= size <= object - 4; else FSize 0); otherwise creates it size + 4 bytes long
    // with the size word size. A negative size creates nothing.
    void SetupMap(const rtl::String& name, int32_t size);
    void Close();
    // SetupMap(fMapname, size) when no block is open.
    void Remap(int32_t size);
    uint8_t* ConvertPointer(int32_t offset) const { return FOffset + offset; }
    void SetMemL(int32_t offset, int32_t value);
    int32_t GetMemL(int32_t offset);
    // The object's size in bytes (FSize + 4 when this process made it); 0 when closed.
    int32_t MappedSize() const { return static_cast<int32_t>(map_.Size()); }
    bool IsOpen() const { return map_.IsOpen(); }

    rtl::String fMapname;
    int32_t FSize = 0; // the usable size in bytes
    uint8_t* fBase = nullptr;
    uint8_t* FOffset = nullptr;
    int32_t FMapHandle = 0; // 1 while open

protected:
    // Raises rtl::EAccessViolation (after consulting HandleException) unless the count bytes
    // at offset lie inside the object.
    void CheckAccess(int32_t offset, int32_t count);

private:
    os::TSharedMemory map_;
};

class TFlexibleSizeMap : public TMemoryMapFile {
public:
    // The block named "wordbuf_compartilhar" + name.
    TFlexibleSizeMap(const rtl::String& name, int32_t size);

    // Close and Remap(wanted) when FSize is not wanted. When another process still holds the
    // block, the one found is the existing one and FSize is its stored size.
    void Checksize(int32_t wanted);
    uint8_t* PositionPtr() const { return FOffset + FPosition; }
    // Copies min(FSize - index, Count) bytes from index; 0 for Count < 0, index < 0 or
    // index >= FSize. FPosition := index + the bytes copied.
    int32_t ReadFromMemmap(void* Buffer, int32_t index, int32_t Count);
    // Copies Count bytes to index; FPosition := index + Count. Outside the block:
    // rtl::EAccessViolation, nothing written.
    void WriteToMemmap(const void* Buffer, int32_t index, int32_t Count);

    int32_t FPosition = 0;
};

class TMyStreamMemList : public rtl::TList {
public:
    explicit TMyStreamMemList(const rtl::String& name);
    ~TMyStreamMemList() override;

    // The bytes item i takes in the block, its 4-byte header included.
    virtual int32_t SizeofHolderData(int32_t i) = 0;
    // Writes item i at memmap->FPosition: a positive Int32 header, then its bytes; False stops
    // the copy.
    virtual bool WriteHolderToMap(int32_t i) = 0;
    // Called with memmap->FPosition just after an item's header: reads one item into the list;
    // the bytes read after the header.
    virtual int32_t ReadHolderFromMap() = 0;

    // Sizes the block for the items and writes them. False, writing nothing, when the block
    // found is smaller than the items need (another process holds a smaller one).
    bool CopyToMemmap();
    // CopyToMemmap; on success the list is emptied and data_only_in_memmap := True, on failure
    // the items stay and data_only_in_memmap := False.
    bool MoveToMemmap();
    // Empties the list and reads the block's items. False when the size word does not fit the
    // object, a header is cut off or claims more than the bytes left after it (the item is then
    // not handed to ReadHolderFromMap), or an item read is not 1 to the bytes left after its
    // header.
    bool LoadFromMemmap();

    bool data_only_in_memmap = false;
    std::unique_ptr<TFlexibleSizeMap> memmap;
};

} // namespace my_StreamMemLists
