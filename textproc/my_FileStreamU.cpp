/*
 * Reads and writes counted texts on binary streams and pulls single entries out of zip archives.
 * Each counted form puts its length first: one byte for short strings, a 16-bit count for ANSI
 * texts, and a 32-bit count for wide texts and pointers. Wide units are read as little-endian.
 * ReadCounted is the common reader and refuses any count larger than the bytes left before it
 * allocates. Zip entries are decoded from the system ANSI code page, and OpenedAZipFileToTempDir
 * writes the text into a per-user folder that PrivateTempFolder creates or checks for owner-only
 * use.
 */
#include "textproc/my_FileStreamU.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/GeneralRuntime1Const.h"
#include "intl/codepages.h"
#include "os/safe_write.h"
#include "rtl/bytes.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "textproc/zip_utils.h"
#include "zip/archive.h"

namespace my_FileStreamU {

// Set by every ReadUnknownLengthPointerMaxSize call before its checks, so after a refused read it
// holds the refused count, which may be negative.
int32_t temp_pointer_chars_allocated = 0;

namespace {

// The character limit used by ReadUnknownLengthPointer.
constexpr int32_t kDefaultPointerMaxSize = 50000;
// The cap for a one-byte length. Longer strings are cut to this many bytes on writing.
constexpr size_t kMaxShortString = 255;
// The cap for a 16-bit count. Longer ANSI texts are cut on writing.
constexpr size_t kMaxAnsiCounted = 65535;
constexpr const char16_t* kTempZipName = u"tempzip.txt";

// The bytes left after the stream's position; 0 when the stream cannot tell.
int64_t Remaining(rtl::TStream& stream) {
    const int64_t pos = stream.Position();
    const int64_t size = stream.Size();
    // Returning 0 when position or size is unknown makes every positive count be refused.
    return (pos < 0 || size < pos) ? 0 : size - pos;
}

[[noreturn]] void RefuseCount(int64_t count, const char16_t* routine) {
    throw rtl::EReadError(GeneralRuntime1Const::_QXFileReadError(),
                          {static_cast<int64_t>(count), rtl::String(routine)});
}

// Reads count units of C into a new NUL-terminated text.
template <class C>
std::unique_ptr<C[], Pointer_UTILS::TextFree> ReadCounted(rtl::TStream& stream, int64_t count,
                                                          const char16_t* routine) {
    // The check runs before allocating, so a corrupt count cannot ask for a huge buffer. For
    // example, 10 wide units need 20 bytes left.
    if (count < 0 || count * static_cast<int64_t>(sizeof(C)) > Remaining(stream)) {
        RefuseCount(count, routine);
    }
    auto text = [count] {
        if constexpr (sizeof(C) == 1) {
            return Pointer_UTILS::AllocPAnsichar(static_cast<uint32_t>(count + 1));
        } else {
            return Pointer_UTILS::AllocPChar(static_cast<uint32_t>(count + 1));
        }
    }();
    if (count > 0) {
        stream.ReadBuffer(text.get(),
                          static_cast<int32_t>(count * static_cast<int64_t>(sizeof(C))));
    }
    // Converting in place is sound because unit i is rebuilt only from bytes 2i and 2i+1, the very
    // bytes it occupies.
    if constexpr (sizeof(C) == 2) {
        // The units are stored little-endian.
        auto* bytes = reinterpret_cast<uint8_t*>(text.get());
        for (int64_t i = 0; i < count; ++i) {
            text[i] = static_cast<char16_t>(rtl::GetUInt16(bytes + 2 * i));
        }
    }
    return text;
}

// The bytes of entry entryNumber (from 1) in bytes, by its place rather than its name, which
// an earlier entry may share; false when the entry was skipped.
bool ExtractEntry(zip::TZipArchive& z, int32_t entryNumber, rtl::AnsiString& bytes) {
    // entryNumber counts from 1 while the archive counts from 0.
    return z.ExtractToString(entryNumber - 1, bytes);
}

rtl::String AnsiText(const rtl::AnsiString& bytes) {
    // Entry bytes are taken to be in the system ANSI code page.
    return intl::CodePageToUnicode(intl::ResolvedCodePage(intl::CP_ACP), bytes);
}

} // namespace

rtl::String PrivateTempFolderName() {
    // The numeric user id keeps each user's folder apart.
    return GeneralRuntime1Const::my_temp_path + u"qx8-" +
           rtl::Utf8ToString(std::to_string(getuid())) + u"/";
}

rtl::String PrivateTempFolder() {
    const rtl::String folder = PrivateTempFolderName();
    // Without the final "/", so that lstat sees a link itself rather than what it points to.
    const std::string path = rtl::StringToUtf8(folder.substr(0, folder.size() - 1));
    // EEXIST is accepted so that an existing folder is reused. The checks that follow decide
    // whether it may be.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        throw rtl::EFCreateError(u"Cannot create folder \"" + folder + u"\". " +
                                 rtl::Utf8ToString(std::strerror(errno)));
    }
    struct stat st {};
    // lstat does not follow links, so a link, a non-folder or a folder owned by someone else is
    // refused.
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) {
        throw rtl::EFCreateError(u"Cannot use folder \"" + folder +
                                 u"\". It is not the user's own.");
    }
    // Any group or other permission bits are removed by setting the mode back to owner-only.
    if ((st.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0) {
        throw rtl::EFCreateError(u"Cannot make folder \"" + folder + u"\" private.");
    }
    return folder;
}

bool TMyFileStream::WriteAShortString(const rtl::AnsiString& s) {
    return WriteShortString(*this, s);
}

bool WriteShortString(rtl::TStream& stream, const rtl::AnsiString& s) {
    // A 300-byte string writes a length byte of 255 followed by its first 255 bytes.
    const size_t n = std::min(s.size(), kMaxShortString);
    uint8_t buf[1 + kMaxShortString];
    buf[0] = static_cast<uint8_t>(n);
    std::memcpy(buf + 1, s.data(), n);
    stream.WriteBuffer(buf, static_cast<int32_t>(n + 1));
    return true;
}

rtl::AnsiString ReadShortString(rtl::TStream& stream) {
    const uint8_t n = rtl::ReadUInt8(stream);
    // The length byte is at most 255, which fits buf, and it is checked against the bytes left
    // before reading.
    if (n > Remaining(stream)) {
        throw rtl::EReadError(u"Stream read error");
    }
    char buf[kMaxShortString];
    stream.ReadBuffer(buf, n);
    return rtl::AnsiString(buf, n);
}

void StreamWritePchar(rtl::TStream& stream, const char16_t* p) {
    // nullptr is written as a count of 0. The limit keeps 2n bytes within int32.
    const size_t n = p == nullptr ? 0 : std::char_traits<char16_t>::length(p);
    if (n > static_cast<size_t>(INT32_MAX / 2)) {
        throw rtl::EWriteError(u"Stream write error");
    }
    rtl::WriteInt32(stream, static_cast<int32_t>(n));
    rtl::WriteUnits(stream, p, n);
}

Pointer_UTILS::TOwnedPChar StreamReadPchar(rtl::TStream& stream) {
    const int32_t n = rtl::ReadInt32(stream);
    return ReadCounted<char16_t>(stream, n, u"StreamReadPchar");
}

void StreamWritePAnsichar(rtl::TStream& stream, const char* p) {
    // nullptr gives a count of 0. Texts over 65535 bytes are cut to fit the 16-bit count.
    const size_t n = p == nullptr ? 0 : std::min(std::strlen(p), kMaxAnsiCounted);
    rtl::WriteUInt16(stream, static_cast<uint16_t>(n));
    if (n > 0) {
        stream.WriteBuffer(p, static_cast<int32_t>(n));
    }
}

Pointer_UTILS::TOwnedPAnsichar StreamReadPAnsichar(rtl::TStream& stream) {
    const uint16_t n = rtl::ReadUInt16(stream);
    // An unsigned 16-bit count is never negative, so only the remaining-bytes check can refuse it.
    return ReadCounted<char>(stream, n, u"StreamReadPAnsichar");
}

bool WriteKnownLengthPointer(rtl::TStream& stream, const void* p, bool wide, int32_t len) {
    // A negative count would be refused on reading: it is written as 0.
    if (p == nullptr || len < 0) {
        len = 0;
    }
    uint8_t count[4];
    rtl::PutInt32(count, len);
    // The count goes out before the body, so a body write that fails later leaves a count with too
    // few bytes after it.
    if (stream.Write(count, 4) != 4) {
        return false;
    }
    if (len <= 0) {
        return true;
    }
    if (wide) {
        // 2 * len must still fit int32 for the Write call.
        if (len > INT32_MAX / 2) {
            return false;
        }
        const auto* units = static_cast<const char16_t*>(p);
        std::vector<uint8_t> bytes(2 * static_cast<size_t>(len));
        for (int32_t i = 0; i < len; ++i) {
            // Each unit is written low byte first, matching how ReadCounted reads it back.
            rtl::PutUInt16(bytes.data() + 2 * i, units[i]);
        }
        return stream.Write(bytes.data(), 2 * len) == 2 * len;
    }
    return stream.Write(p, len) == len;
}

bool WriteUnknownLengthPointer(rtl::TStream& stream, const void* p, bool wide) {
    size_t n = 0;
    if (p != nullptr) {
        n = wide ? std::char_traits<char16_t>::length(static_cast<const char16_t*>(p))
                 : std::strlen(static_cast<const char*>(p));
    }
    // A length beyond int32 gives false before anything is written.
    if (n > static_cast<size_t>(INT32_MAX)) {
        return false;
    }
    return WriteKnownLengthPointer(stream, p, wide, static_cast<int32_t>(n));
}

Pointer_UTILS::TOwnedText ReadUnknownLengthPointerMaxSize(rtl::TStream& stream, bool wide,
                                                          int32_t maxSize) {
    const int32_t n = rtl::ReadInt32(stream);
    temp_pointer_chars_allocated = n;
    const int64_t bytes = static_cast<int64_t>(n) * (wide ? 2 : 1);
    // Refused when negative, over maxSize, or longer than the stream. With the default limit, n =
    // 50001 raises even when enough bytes remain.
    if (n < 0 || n > maxSize || bytes > Remaining(stream)) {
        throw rtl::Exception(GeneralRuntime1Const::_QXFileReadError(),
                             {n, rtl::String(u"ReadUnknownLengthPointer")});
    }
    // Both branches hand the typed buffer over to one TOwnedText type.
    if (wide) {
        return Pointer_UTILS::TOwnedText(
            ReadCounted<char16_t>(stream, n, u"ReadUnknownLengthPointer").release());
    }
    return Pointer_UTILS::TOwnedText(
        ReadCounted<char>(stream, n, u"ReadUnknownLengthPointer").release());
}

Pointer_UTILS::TOwnedText ReadUnknownLengthPointer(rtl::TStream& stream, bool wide) {
    return ReadUnknownLengthPointerMaxSize(stream, wide, kDefaultPointerMaxSize);
}

// The entry is chosen by its position in the archive.
rtl::String ContentsOfFileWithinZipFile(const rtl::String& zipName, int32_t entryNumber) {
    zip::TZipArchive z;
    z.Open(zipName);
    rtl::AnsiString bytes;
    ExtractEntry(z, entryNumber, bytes);
    z.Close();
    return AnsiText(bytes);
}

rtl::String ContentsOfFileWithinZipFile(const rtl::String& path) {
    // The path is split at the marker into the zip file's name and the entry name inside it, and
    // the entry is looked up by that name.
    const rtl::String& marker = zip_utils::global_current_zip_ext_slash;
    zip::TZipArchive z;
    z.Open(zip_utils::ZipFileFullFileName(path, marker));
    rtl::AnsiString bytes;
    z.ExtractToString(zip_utils::ZipFileWantedFileNameWithin(path, marker), bytes);
    z.Close();
    return AnsiText(bytes);
}

rtl::String OpenedAZipFileToTempDir(const rtl::String& zipName, int32_t entryNumber) {
    zip::TZipArchive z;
    z.Open(zipName);
    // An out-of-range entry number gives an empty name and writes no file.
    if (entryNumber < 1 || entryNumber > z.FileCount()) {
        return {};
    }
    rtl::AnsiString bytes;
    if (!ExtractEntry(z, entryNumber, bytes)) {
        return {};
    }
    z.Close();
    const rtl::String text = AnsiText(bytes);
    // The name is fixed, so each call replaces the text of the call before.
    const rtl::String name = PrivateTempFolder() + kTempZipName;
    // Written to a temporary file that replaces the old one once closed: a write or close that
    // fails raises and leaves the old file as it was, never a file cut short under its name.
    os::TSafeFileStream out(name);
    const uint8_t mark[2] = {0xFF, 0xFE};
    // The UTF-16LE byte-order mark goes first.
    out.WriteBuffer(mark, 2);
    // Writes go in blocks of 524288 units; 1200000 units are written as 524288, 524288 and 151424.
    constexpr size_t kBlock = size_t{1} << 19;
    for (size_t at = 0; at < text.size(); at += kBlock) {
        rtl::WriteUnits(out, text.data() + at, std::min(kBlock, text.size() - at));
    }
    out.Commit();
    return name;
}

} // namespace my_FileStreamU
