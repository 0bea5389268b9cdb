// The platform's streams: the abstract TStream, files, memory, bytes and strings.
//
// Behaviour callers rely on:
// - Read and Write return the byte count transferred and never raise for a short count (a
//   negative count transfers nothing); ReadBuffer and WriteBuffer raise EReadError "Stream read
//   error" / EWriteError "Stream write error" when the count falls short or is negative. Their
//   count is 64 bits: a count past what one Read or Write takes is moved in pieces.
// - Seek may go past the end: a read there gives 0 bytes; a write there extends the stream
//   (memory streams fill the gap with zero bytes).
// - CopyFrom(source, 0) copies the whole source from its start.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "rtl/object.h"
#include "rtl/strings.h"

namespace rtl {

enum TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

// File stream modes: one open mode or fmCreate, or-ed with a share mode (accepted, ignored).
constexpr uint16_t fmCreate = 0xFF00;
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
constexpr uint16_t fmShareCompat = 0x0000;
constexpr uint16_t fmShareExclusive = 0x0010;
constexpr uint16_t fmShareDenyWrite = 0x0020;
constexpr uint16_t fmShareDenyRead = 0x0030;
constexpr uint16_t fmShareDenyNone = 0x0040;

class TStream : public TObject {
public:
    virtual int32_t Read(void* buffer, int32_t count) = 0;
    virtual int32_t Write(const void* buffer, int32_t count) = 0;
    // The new position from the beginning, or -1 when the stream cannot move.
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;

    void ReadBuffer(void* buffer, int64_t count);
    void WriteBuffer(const void* buffer, int64_t count);
    // Copies count bytes from source's position (count 0: all of source, from its start);
    // returns the bytes copied. A source that runs short raises EReadError.
    int64_t CopyFrom(TStream& source, int64_t count);

    int64_t Position();
    void SetPosition(int64_t position);
    virtual int64_t Size();
    // Does nothing in a stream that cannot change its size.
    virtual void SetSize(int64_t newSize);
};

// A file opened or created by name (UTF-16; given to the system as UTF-8). Failures raise
// EFOpenError "Cannot open file \"<name>\". <reason>" or EFCreateError "Cannot create file
// \"<name>\". <reason>". fmCreate creates or empties the file and opens it for reading and
// writing. A folder cannot be opened.
//
// Reads and writes go through a buffer of kBufferSize bytes, so a field at a time costs no
// system call. Position, Size, Seek, reading after writing and the short counts behave as on
// an unbuffered file, with one difference: a small write is taken into the buffer, and a
// failure to write the buffer out shows at the next Seek that leaves it, at Flush (both raise
// EWriteError), or as a short count of a later Write. Once a write has failed, every later
// write gives 0 and Flush raises, so nothing written after a loss looks saved. The
// destructor writes out what was never flushed and swallows its error: a save calls Flush.
//
// A stream that can only read (opened by name with fmOpenRead, or given a descriptor open only
// for reading) keeps its file's size from the open and answers Size() without asking the
// system, so a reader that bounds each field by what remains makes no system call for it. It
// asks again only when a read finds bytes past that size or comes short of it: after the file
// grows, Size() gives the open's size until a read meets the new bytes; after a cut, the first
// read short of the old end makes it give the new size. Bytes already buffered stay as read.
class TFileStream : public TStream {
public:
    static constexpr int32_t kBufferSize = 65536;

    // A file already open, which the stream takes over (and closes). Its closes count as a
    // written file's in the fault plan, whatever its mode; one open only for reading makes a
    // stream that can only read (see above).
    struct TOpenFile {
        int fd;
    };

    TFileStream(const String& fileName, uint16_t mode);
    // The stream of an open file; fileName is the name its messages give.
    TFileStream(const String& fileName, TOpenFile file);
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;
    ~TFileStream() override;

    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override;
    // Truncates or extends the file; the position moves to newSize. Failure raises
    // EStreamError.
    void SetSize(int64_t newSize) override;
    // Writes out what the buffer holds; raises EWriteError "Stream write error" when that, or
    // an earlier buffered write, failed.
    void Flush();
    // Flush, then has the system write the file's bytes to the disk; raises EWriteError
    // "Stream write error" when either fails.
    void FlushToDisk();

    const String& FileName() const { return fileName_; }
    // Writes out the buffer and closes the file now, so a save learns whether its last bytes
    // reached the disk: a failed write-out raises as Flush does, a failed close EWriteError
    // "Cannot close file \"<name>\". <reason>". The stream can no longer be read or written.
    // The destructor closes a file not closed yet, ignoring errors.
    void Close();

private:
    // Writes out the buffered bytes; false when the system took fewer (the rest is lost and
    // the stream is marked failed).
    bool WriteOut();
    // The system's read or write of count bytes at file offset at; the bytes it moved.
    int32_t SystemRead(uint8_t* out, int32_t count, int64_t at);
    int32_t SystemWrite(const uint8_t* in, int32_t count, int64_t at);
    // A stream that can only read has read got of count bytes at file offset at; asks the
    // file's size again when that found bytes past the size kept or came short of it.
    void ReadSeen(int64_t at, int32_t count, int32_t got);

    String fileName_;
    int fd_ = -1;
    std::vector<uint8_t> buffer_;
    // The file is read and written at explicit offsets. Not writing: the buffer holds a copy
    // of the file's bytes [start_, start_ + filled_). Writing: it holds filled_ bytes still to
    // go at start_, and the position is their end.
    int64_t pos_ = 0;
    int64_t start_ = 0;
    int32_t filled_ = 0;
    bool writing_ = false;
    bool writable_ = false; // opened for writing (a stream given a descriptor counts as one)
    bool failed_ = false;
    bool readOnly_ = false; // can only read, and size_ holds the file's size as last asked
    int64_t size_ = 0;
};

// The system call that closes a file stream's file; tests replace it to make a close fail.
extern int (*FileCloseCall)(int fd);
// The system call that asks a file stream's file for its size (and, at an open, its kind);
// tests replace it to count the asks.
extern int (*FileStatCall)(int fd, struct ::stat* info);

// Fault injection for tests of saves: one plan for every write call, flush to disk, close of a
// file written and rename made by a file stream or by a safe write (os/safe_write.h), which every
// whole-file save goes through. While a TIoFaultScope lives, the steps are counted, each kind apart
// and all kinds together, so a test can count the steps of an undisturbed save and then make each
// of them fail in turn. Outside a scope nothing is counted and nothing fails.
enum TIoStep : uint8_t { io_write, io_sync, io_close, io_rename };
struct TIoFaults {
    int32_t fail_step = 0;   // the n-th step of any kind (from 1) fails; 0 for none
    int32_t fail_write = 0;  // the n-th write call fails with ENOSPC
    int32_t fail_sync = 0;   // the n-th flush to disk fails with EIO
    int32_t fail_close = 0;  // the n-th close fails with EIO (the file is released)
    int32_t fail_rename = 0; // the n-th rename (placing a file) fails with EIO
    // The disk takes this many bytes in all, then reports it is full (ENOSPC); -1 for no limit.
    int64_t full_after = -1;
    size_t chunk = 0;                   // bytes per write call of a safe write; 0 its default
    std::function<void()> before_check; // a safe write runs it when its temporary file is complete
    std::function<void()> after_place;  // and once that file is in place, before it returns
    // A safe write runs it as soon as its rename returned, before it marks its note placed.
    std::function<void()> after_rename;
    // What was made so far while the scope lives.
    int32_t steps = 0;
    int32_t writes = 0;
    int32_t syncs = 0;
    int32_t closes = 0;
    int32_t renames = 0;
    int64_t bytes = 0; // bytes written
};
// The plan in force (all zero outside a scope).
TIoFaults& IoFaults();
// Installs a plan, with its counts reset, for the life of the scope; clears it at the end.
class TIoFaultScope {
public:
    explicit TIoFaultScope(TIoFaults faults);
    ~TIoFaultScope();
    TIoFaultScope(const TIoFaultScope&) = delete;
    TIoFaultScope& operator=(const TIoFaultScope&) = delete;
};
// Counts one step of the kind; true, with errno set, when the plan makes it fail.
bool InjectedIoFault(TIoStep step);
// The system calls that writes go through, each one step of the plan: a write of count bytes
// (at a file offset, or at the file position when at is negative; the bytes written or -1), a
// flush to disk, a close (through FileCloseCall; the file is released even when it fails) and
// a rename that replaces the target. Each returns as the system call does, errno set on
// failure.
int64_t IoWrite(int fd, const void* buffer, size_t count, int64_t at);
int IoSync(int fd);
int IoClose(int fd);
int IoRename(const String& from, const String& to);

// A stream over a growable block of memory.
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;

    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    // Any position is accepted, also before the start (reads and writes there do nothing).
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override { return static_cast<int64_t>(data_.size()); }
    // New bytes are zero; a position beyond the new size moves to the end.
    void SetSize(int64_t newSize) override;

    // The bytes (null while empty).
    uint8_t* Memory() { return data_.empty() ? nullptr : data_.data(); }
    const uint8_t* Memory() const { return data_.empty() ? nullptr : data_.data(); }
    void Clear();
    // Replaces the content with all of stream (read from its start); the position is kept.
    void LoadFromStream(TStream& stream);
    void LoadFromFile(const String& fileName);
    // Writes the whole content to stream at its position.
    void SaveToStream(TStream& stream) const;
    // Writes the content as fileName anew through os::WriteFileReplacing: a temporary file beside
    // it replaces it keeping its mode (a link at the name replaced, never written through), so a
    // failed save leaves the old file as it was. EFCreateError when the temporary file cannot be
    // made or put in place, or the name holds a file the process may not write, a FIFO, socket or
    // device; EWriteError for a failed write or close.
    void SaveToFile(const String& fileName) const;

protected:
    std::vector<uint8_t> data_;
    int64_t position_ = 0;
};

// A memory stream that starts with the given bytes.
class TBytesStream : public TMemoryStream {
public:
    TBytesStream() = default;
    explicit TBytesStream(std::vector<uint8_t> bytes);

    // A copy of the content.
    std::vector<uint8_t> Bytes() const { return data_; }
};

// A memory stream for text held as UTF-16LE bytes: the String constructor stores the units of
// the string little-endian, DataString reads the content back the same way (an odd last byte
// is left out).
class TStringStream : public TBytesStream {
public:
    TStringStream() = default;
    explicit TStringStream(const String& s);

    String DataString() const;
};

} // namespace rtl
