/*
 * Implements the stream classes. TStream builds whole-buffer reads and writes, copying, positions
 * and size on top of the virtual Read, Write and Seek. TFileStream keeps one buffer, which holds
 * either bytes read ahead (writing_ false) or bytes waiting to be written at start_ (writing_
 * true); it reads with pread and writes, syncs and closes writable files through the Io* calls.
 * TMemoryStream keeps its bytes in data_ with a position. A process-wide fault plan, active only
 * inside a TIoFaultScope, can fail an Io* call at a chosen step or call and can stop writes when a
 * byte budget runs out. Write failures stick in failed_ and surface from Flush, Close or SetSize.
 */
#include "rtl/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "os/files.h"
#include "rtl/exceptions.h"

namespace rtl {

namespace {

// The block size of CopyFrom.
constexpr int64_t kCopyBlock = 0xF000;
// The most bytes ReadBuffer and WriteBuffer hand to one Read or Write: any count of 32 bits
// is one call.
constexpr int64_t kBufferPiece = INT32_MAX;

String SystemReason(int error) {
    char buffer[256];
    // GNU strerror_r may return a static text instead of filling the buffer.
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return Utf8ToString(text);
}

// Builds the message from what, the quoted file name, and then the system's text for error, for
// example Cannot open file "a.txt". followed by the reason.
String FileMessage(const char16_t* what, const String& fileName, int error) {
    return String(what) + u" \"" + fileName + u"\". " + SystemReason(error);
}

} // namespace

// TStream

void TStream::ReadBuffer(void* buffer, int64_t count) {
    // A negative count is refused as a read error, and a count of 0 makes no Read call at all.
    if (count < 0)
        throw EReadError(u"Stream read error");
    auto* at = static_cast<uint8_t*>(buffer);
    for (int64_t left = count; left > 0;) {
        // Each piece is at most INT32_MAX bytes, so only a count above that takes more than one
        // Read; any short piece throws, so partial data never goes unnoticed.
        const auto n = static_cast<int32_t>(std::min(left, kBufferPiece));
        if (Read(at, n) != n)
            throw EReadError(u"Stream read error");
        at += n;
        left -= n;
    }
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
    // Mirrors ReadBuffer: a negative count throws, and each piece must be written whole.
    if (count < 0)
        throw EWriteError(u"Stream write error");
    const auto* at = static_cast<const uint8_t*>(buffer);
    for (int64_t left = count; left > 0;) {
        const auto n = static_cast<int32_t>(std::min(left, kBufferPiece));
        if (Write(at, n) != n)
            throw EWriteError(u"Stream write error");
        at += n;
        left -= n;
    }
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
    // A count of 0 means the whole source: it is rewound and its full size copied, so the source's
    // own position is ignored in that case only.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    if (count < 0)
        throw EReadError(u"Stream read error");
    // One block buffer is reused for every pass and sized to the smaller of count and kCopyBlock,
    // so a small copy allocates only what it needs.
    std::vector<uint8_t> block(static_cast<size_t>(std::min(count, kCopyBlock)));
    for (int64_t left = count; left > 0;) {
        const int32_t n = static_cast<int32_t>(std::min(left, kCopyBlock));
        // ReadBuffer throws on a short read, so a source shorter than count stops the copy with
        // EReadError after the blocks already written.
        source.ReadBuffer(block.data(), n);
        WriteBuffer(block.data(), n);
        left -= n;
    }
    // Returns the count asked for, or the source size when 0 was passed.
    return count;
}

int64_t TStream::Position() {
    return Seek(0, soCurrent);
}

void TStream::SetPosition(int64_t position) {
    Seek(position, soBeginning);
}

int64_t TStream::Size() {
    // Seeks to the end and back to the saved position; TFileStream replaces this with its own
    // Size.
    const int64_t position = Seek(0, soCurrent);
    const int64_t size = Seek(0, soEnd);
    Seek(position, soBeginning);
    return size;
}

// The base stream has no size to change, so this does nothing.
void TStream::SetSize(int64_t) {}

// TFileStream

TFileStream::TFileStream(const String& fileName, uint16_t mode) : fileName_(fileName) {
    const std::string path = StringToUtf8(fileName);
    // When all fmCreate bits are set, the access bits are ignored, and the file is opened for
    // reading and writing and truncated.
    const bool create = (mode & fmCreate) == fmCreate;
    int flags = O_CLOEXEC;
    if (create) {
        flags |= O_RDWR | O_CREAT | O_TRUNC;
    } else {
        // The low two bits choose the access; a value that matches none of the three modes is
        // refused as EINVAL before anything is opened.
        switch (mode & 3) {
        case fmOpenRead:
            flags |= O_RDONLY;
            break;
        case fmOpenWrite:
            flags |= O_WRONLY;
            break;
        case fmOpenReadWrite:
            flags |= O_RDWR;
            break;
        default:
            throw EFOpenError(FileMessage(u"Cannot open file", fileName, EINVAL));
        }
    }
    const char16_t* failure = create ? u"Cannot create file" : u"Cannot open file";
    // Throws the exception class that matches the attempt, so a caller can tell a failed create
    // from a failed open.
    auto raise = [&](int error) -> void {
        if (create)
            throw EFCreateError(FileMessage(failure, fileName, error));
        throw EFOpenError(FileMessage(failure, fileName, error));
    };
    writable_ = (flags & (O_WRONLY | O_RDWR)) != 0;
    // The 0666 permissions apply only when the file is created, less the process umask.
    fd_ = ::open(path.c_str(), flags, 0666);
    if (fd_ < 0)
        raise(errno);
    struct stat info {};
    if (FileStatCall(fd_, &info) != 0)
        return; // the size is asked for when it is wanted
    // Opening a directory for reading can succeed on Linux, so the directory is closed here and
    // reported as EISDIR through the same exceptions as a failed open.
    if (S_ISDIR(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        raise(EISDIR);
    }
    // Only a stream opened without write access caches its size; Size and ReadSeen rely on
    // readOnly_ to decide whether size_ can be used.
    readOnly_ = !writable_;
    size_ = info.st_size;
}

// Adopts an open descriptor, which Close or the destructor closes from here on.
TFileStream::TFileStream(const String& fileName, TOpenFile file)
    : fileName_(fileName), fd_(file.fd), writable_(true) {
    // writable_ stays set whatever the mode, so the fault plan counts the close as before.
    const int flags = ::fcntl(fd_, F_GETFL);
    struct stat info {};
    // Only a read-only descriptor whose status can be read gets a cached size; otherwise Size asks
    // the file each time.
    if (flags != -1 && (flags & O_ACCMODE) == O_RDONLY && FileStatCall(fd_, &info) == 0) {
        readOnly_ = true;
        size_ = info.st_size;
    }
}

// Close and status calls go through these pointers so they can be replaced; the system calls are
// the defaults.
int (*FileCloseCall)(int fd) = &::close;
int (*FileStatCall)(int fd, struct ::stat* info) = &::fstat;

namespace {

// The active fault plan and whether a TIoFaultScope is open; both are process-wide and shared by
// every stream.
TIoFaults plan;
bool planned = false;

} // namespace

TIoFaults& IoFaults() {
    return plan;
}

TIoFaultScope::TIoFaultScope(TIoFaults faults) {
    plan = std::move(faults);
    // The counters restart at zero in each scope, so the fail_* numbers count calls made inside
    // it.
    plan.steps = plan.writes = plan.syncs = plan.closes = plan.renames = 0;
    plan.bytes = 0;
    planned = true;
}

TIoFaultScope::~TIoFaultScope() {
    // Leaving the scope clears the plan and turns injection off.
    plan = {};
    planned = false;
}

// Counts the step overall and per kind, then fails when the overall count equals fail_step or this
// kind's count equals its fail_* number. Counters reach 1 on the first call, so a number of 0 or
// less never matches. For example, fail_write 2 lets the first write through and fails the second.
bool InjectedIoFault(TIoStep step) {
    if (!planned)
        return false;
    ++plan.steps;
    int32_t made = 0;
    int32_t fail = 0;
    switch (step) {
    case io_write:
        made = ++plan.writes;
        fail = plan.fail_write;
        break;
    case io_sync:
        made = ++plan.syncs;
        fail = plan.fail_sync;
        break;
    case io_close:
        made = ++plan.closes;
        fail = plan.fail_close;
        break;
    case io_rename:
        made = ++plan.renames;
        fail = plan.fail_rename;
        break;
    }
    if (plan.steps != plan.fail_step && made != fail)
        return false;
    // An injected write failure reports ENOSPC, and any other injected step reports EIO.
    errno = step == io_write ? ENOSPC : EIO;
    return true;
}

int64_t IoWrite(int fd, const void* buffer, size_t count, int64_t at) {
    if (InjectedIoFault(io_write))
        return -1;
    // With full_after at 0 or more, writes stop once that many bytes have gone through: with
    // full_after 10 and 8 bytes already written, a write of 5 puts down 2, and the next write
    // fails with ENOSPC.
    if (planned && plan.full_after >= 0) {
        const int64_t room = plan.full_after - plan.bytes;
        if (room <= 0 && count > 0) {
            errno = ENOSPC;
            return -1;
        }
        count = std::min(count, static_cast<size_t>(std::max<int64_t>(room, 0)));
    }
    const ssize_t n =
        at >= 0 ? ::pwrite(fd, buffer, count, static_cast<off_t>(at)) : ::write(fd, buffer, count);
    if (planned && n > 0)
        plan.bytes += n;
    return n;
}

int IoSync(int fd) {
    if (InjectedIoFault(io_sync))
        return -1;
    return ::fsync(fd);
}

int IoClose(int fd) {
    // An injected close failure still closes the descriptor, so nothing is left open, and then
    // reports EIO.
    if (InjectedIoFault(io_close)) {
        FileCloseCall(fd);
        errno = EIO;
        return -1;
    }
    return FileCloseCall(fd);
}

int IoRename(const String& from, const String& to) {
    if (InjectedIoFault(io_rename))
        return -1;
    return ::rename(StringToUtf8(from).c_str(), StringToUtf8(to).c_str());
}

TFileStream::~TFileStream() {
    if (fd_ >= 0) {
        WriteOut(); // nobody is left to hear of a failure: a save calls Flush or Close
        // Streams that were opened read-only close through FileCloseCall directly, outside the
        // fault plan.
        if (writable_)
            IoClose(fd_);
        else
            FileCloseCall(fd_);
    }
}

void TFileStream::Close() {
    if (fd_ < 0)
        return;
    // Pending bytes are written before the descriptor is given up, but their failure is reported
    // only after the close.
    const bool written = WriteOut();
    const int fd = fd_;
    const bool wrote = writable_;
    // The stream is marked closed before closing, so an exception below still leaves it closed and
    // a second Close returns at once.
    fd_ = -1;
    writable_ = false;
    readOnly_ = false;
    filled_ = 0;
    // Linux releases the file even when close is interrupted, so EINTR is no failure.
    const bool closed = (wrote ? IoClose(fd) : FileCloseCall(fd)) == 0 || errno == EINTR;
    // errno is kept here because building the exceptions below may change it.
    const int error = errno;
    // A failed write-out takes priority over a failed close in what is thrown.
    if (!written)
        throw EWriteError(u"Stream write error");
    if (!closed)
        throw EWriteError(FileMessage(u"Cannot close file", fileName_, error));
}

int32_t TFileStream::SystemWrite(const uint8_t* in, int32_t count, int64_t at) {
    int32_t done = 0;
    // Loops over partial writes, retrying on EINTR; the result falls short of count only when a
    // write returns 0 or fails.
    while (done < count) {
        const int64_t n = IoWrite(fd_, in + done, static_cast<size_t>(count - done), at + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<int32_t>(n);
    }
    return done;
}

int32_t TFileStream::SystemRead(uint8_t* out, int32_t count, int64_t at) {
    int32_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd_, out + done, static_cast<size_t>(count - done),
                                  static_cast<off_t>(at + done));
        // A short read at end of file ends the loop with the bytes got so far; EINTR is retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<int32_t>(n);
    }
    return done;
}

// Keeps the cached size of a read-only file in step with what reads find; only a read that got
// bytes past size_, or came up short before size_, calls fstat again. Example: with size_ 100, a
// read at 90 for 20 that gets 10 ends at 100 and changes nothing, while one that gets 20 ends at
// 110 and re-reads the size.
void TFileStream::ReadSeen(int64_t at, int32_t count, int32_t got) {
    if (!readOnly_)
        return;
    const int64_t end = at + got;
    const bool grown = got > 0 && end > size_;
    const bool cut = got < count && end < size_;
    if (!grown && !cut)
        return;
    struct stat info {};
    if (FileStatCall(fd_, &info) == 0)
        size_ = info.st_size;
    else
        size_ = cut ? end : std::max(size_, end); // what the read itself showed
}

// The buffer is marked empty before the write, so a failure leaves no bytes to retry; failed_ then
// stays set, and every later WriteOut, Write and Flush sees it.
bool TFileStream::WriteOut() {
    if (writing_) {
        const int32_t n = filled_;
        writing_ = false;
        filled_ = 0;
        if (n > 0 && SystemWrite(buffer_.data(), n, start_) != n)
            failed_ = true;
    }
    return !failed_;
}

void TFileStream::Flush() {
    if (!WriteOut())
        throw EWriteError(u"Stream write error");
}

void TFileStream::FlushToDisk() {
    // Pending bytes go out first and then fsync runs through IoSync, so the fault plan can fail
    // the sync too.
    Flush();
    if (IoSync(fd_) != 0)
        throw EWriteError(u"Stream write error");
}

int32_t TFileStream::Read(void* buffer, int32_t count) {
    // Pending writes go out first; if they fail, Read returns 0 instead of throwing.
    if (count <= 0 || (writing_ && !WriteOut()))
        return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    int32_t done = 0;
    while (done < count) {
        const int32_t left = count - done;
        // The buffer holds the bytes of [start_, start_ + filled_): with start_ 100, filled_ 50
        // and pos_ 120, up to 30 bytes are copied from offset 20.
        if (pos_ >= start_ && pos_ < start_ + filled_) {
            const auto at = static_cast<size_t>(pos_ - start_);
            const int32_t n = std::min<int32_t>(left, filled_ - static_cast<int32_t>(at));
            std::memcpy(out + done, buffer_.data() + at, static_cast<size_t>(n));
            done += n;
            pos_ += n;
        } else if (left >= kBufferSize) {
            const int32_t n = SystemRead(out + done, left, pos_);
            ReadSeen(pos_, left, n);
            done += n;
            pos_ += n;
            break;
        } else {
            if (buffer_.empty())
                buffer_.resize(kBufferSize);
            // Otherwise the buffer is refilled from pos_; an empty refill means end of file and
            // ends the loop with a short count.
            start_ = pos_;
            filled_ = SystemRead(buffer_.data(), kBufferSize, pos_);
            ReadSeen(start_, kBufferSize, filled_);
            if (filled_ == 0)
                break;
        }
    }
    return done;
}

int32_t TFileStream::Write(const void* buffer, int32_t count) {
    if (count <= 0 || failed_ || !writable_)
        return 0;
    const auto* in = static_cast<const uint8_t*>(buffer);
    // Appending needs pos_ to equal start_ + filled_; Seek, Read and SetSize all write the buffer
    // out before the position can leave it, so this holds while writing_ is set.
    if (writing_ && filled_ + int64_t{count} <= kBufferSize) {
        std::memcpy(buffer_.data() + filled_, in, static_cast<size_t>(count));
        filled_ += count;
        pos_ += count;
        return count;
    }
    // A buffer that cannot take count is written out first, and a failed write-out makes this
    // Write return 0.
    if (!WriteOut())
        return 0;
    // A write of a whole buffer or more bypasses the buffer; if it comes up short, failed_ is set,
    // so later writes return 0.
    if (count >= kBufferSize) {
        const int32_t n = SystemWrite(in, count, pos_);
        pos_ += n;
        filled_ = 0;
        if (n != count)
            failed_ = true;
        return n;
    }
    if (buffer_.empty())
        buffer_.resize(kBufferSize);
    writing_ = true; // any bytes read ahead are given up
    start_ = pos_;
    std::memcpy(buffer_.data(), in, static_cast<size_t>(count));
    filled_ = count;
    pos_ += count;
    return count;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    // soEnd counts from Size, which includes bytes still in the write buffer.
    const int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? pos_ : Size();
    int64_t target = 0;
    // A target that overflows or is negative returns -1 and leaves the position unchanged.
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        return -1;
    // Moving away while writing sends the pending bytes out first; seeking to the current position
    // writes nothing.
    if (writing_ && target != pos_ && !WriteOut())
        throw EWriteError(u"Stream write error");
    pos_ = target;
    return pos_;
}

int64_t TFileStream::Size() {
    struct stat info {};
    // Bytes waiting in the write buffer may lie past the file's end, so the size is at least
    // start_ + filled_: a 10-byte file with 5 bytes pending at 8 reports 13.
    const int64_t pending = writing_ ? start_ + filled_ : 0;
    // A read-only file answers from the cached size without a system call.
    if (readOnly_)
        return std::max(size_, pending);
    // If the status cannot be read, only the end of the pending bytes is known.
    if (FileStatCall(fd_, &info) != 0)
        return pending;
    return std::max(static_cast<int64_t>(info.st_size), pending);
}

void TFileStream::SetSize(int64_t newSize) {
    if (!WriteOut())
        throw EWriteError(u"Stream write error");
    // Drops read-ahead bytes, which may lie past the new end.
    filled_ = 0;
    // A negative size is reported as EINVAL without calling ftruncate.
    if (newSize < 0 || ::ftruncate(fd_, static_cast<off_t>(newSize)) != 0)
        throw EStreamError(
            FileMessage(u"Cannot set the size of file", fileName_, newSize < 0 ? EINVAL : errno));
    // The position moves to the new size whether the file shrank or grew.
    pos_ = newSize;
    size_ = newSize;
}

// TMemoryStream

int32_t TMemoryStream::Read(void* buffer, int32_t count) {
    const auto size = static_cast<int64_t>(data_.size());
    // A position before the start, or at or after the end, reads nothing.
    if (count <= 0 || position_ < 0 || position_ >= size)
        return 0;
    const int32_t n = static_cast<int32_t>(std::min<int64_t>(count, size - position_));
    std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

int32_t TMemoryStream::Write(const void* buffer, int32_t count) {
    if (count <= 0 || position_ < 0)
        return 0;
    int64_t end = 0;
    // A write whose end would overflow writes nothing.
    if (__builtin_add_overflow(position_, count, &end))
        return 0;
    if (end > static_cast<int64_t>(data_.size()))
        data_.resize(static_cast<size_t>(end)); // a gap after a seek past the end is zero
    std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
    position_ = end;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
    // Any target that does not overflow is accepted, negative ones included; Read and Write then
    // return 0 until the position is moved back.
    const int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? position_ : Size();
    int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target))
        return -1;
    position_ = target;
    return position_;
}

void TMemoryStream::SetSize(int64_t newSize) {
    // A negative size empties the stream, and a position past the new end is pulled back to it.
    newSize = std::max<int64_t>(newSize, 0);
    data_.resize(static_cast<size_t>(newSize));
    if (position_ > newSize)
        position_ = newSize;
}

void TMemoryStream::Clear() {
    data_.clear();
    // shrink_to_fit asks the vector to release its memory, not just to empty it.
    data_.shrink_to_fit();
    position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
    // Reads the whole source from its start, in pieces of 0x40000000 bytes, into a new vector, so
    // data_ is replaced only after every piece has been read; a short source throws and leaves
    // this stream as it was.
    stream.SetPosition(0);
    const int64_t size = stream.Size();
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int64_t>(size, 0)));
    for (int64_t done = 0; done < size;) {
        const int32_t n = static_cast<int32_t>(std::min<int64_t>(size - done, 0x40000000));
        stream.ReadBuffer(bytes.data() + done, n);
        done += n;
    }
    data_ = std::move(bytes);
    // The position is kept unless it now lies past the end.
    if (position_ > size)
        position_ = size;
}

void TMemoryStream::LoadFromFile(const String& fileName) {
    // Opened for reading only, so the file is never created or changed.
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToStream(TStream& stream) const {
    // Writes at the target stream's current position, not at its start, and leaves this stream's
    // position unchanged.
    const int64_t size = static_cast<int64_t>(data_.size());
    for (int64_t done = 0; done < size;) {
        const int32_t n = static_cast<int32_t>(std::min<int64_t>(size - done, 0x40000000));
        stream.WriteBuffer(data_.data() + done, n);
        done += n;
    }
}

// The bytes as they are, through a temporary file renamed over the name (a link there replaced,
// never written through), so that a failed save leaves the old file whole.
void TMemoryStream::SaveToFile(const String& fileName) const {
    os::WriteFileReplacing(fileName,
                           std::string_view(reinterpret_cast<const char*>(Memory()), data_.size()));
}

// TBytesStream, TStringStream

TBytesStream::TBytesStream(std::vector<uint8_t> bytes) {
    data_ = std::move(bytes);
}

TStringStream::TStringStream(const String& s) {
    // Each UTF-16 code unit becomes two bytes, low byte first: u"A" becomes 0x41, 0x00.
    data_.resize(s.size() * 2);
    for (size_t i = 0; i < s.size(); ++i) {
        data_[2 * i] = static_cast<uint8_t>(s[i] & 0xFF);
        data_[2 * i + 1] = static_cast<uint8_t>(s[i] >> 8);
    }
}

String TStringStream::DataString() const {
    // An odd trailing byte is dropped, since the length is data_.size() / 2.
    String s(data_.size() / 2, u'\0');
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char16_t>(data_[2 * i] | (data_[2 * i + 1] << 8));
    return s;
}

} // namespace rtl
