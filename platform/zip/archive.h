// Zip archives over libzip: reading an archive's entries, their details and its comment,
// extracting entries to memory, a stream or a folder, and packing files into a new archive.
//
// Entry names use "/" between folders (a "\" stored by an old packer is read as "/"), and are
// found without regard to letter case. An entry larger than MaxEntrySize() is never extracted,
// and an entry whose name is absolute or holds a ".." component is never written to a folder.
// An entry that cannot be extracted (too large, damaged, encrypted, compressed with a method
// libzip cannot read here, unsafe name) fires OnFileSkip.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "rtl/dates.h"
#include "rtl/exceptions.h"
#include "rtl/object.h"
#include "rtl/strings.h"

namespace rtl {
class TStream;
}

namespace zip {

// A failure of the archive itself: it cannot be opened, read, written or has no such entry.
class EZipError : public rtl::Exception {
public:
    using Exception::Exception;
};

// The largest entry that extraction accepts, in bytes (a setting; 1 GiB by default). A value
// below 0 counts as 0.
constexpr int64_t kDefaultMaxEntrySize = int64_t{1} << 30;
int64_t MaxEntrySize();
void SetMaxEntrySize(int64_t bytes);

// How AddFiles stores a file's folder: not at all, relative to the archive's BaseDir (the
// name alone for a file outside it), or the whole path without its leading "/".
enum TStorePathMode : uint8_t { spNoPath, spRelativePath, spFullPath };

// DOS attribute bits as entries report them.
constexpr uint32_t faReadOnly = 0x01;
constexpr uint32_t faHidden = 0x02;
constexpr uint32_t faSysFile = 0x04;
constexpr uint32_t faDirectory = 0x10;
constexpr uint32_t faArchive = 0x20;

// The details of one entry.
struct TZipEntry {
    int32_t Index = -1;           // from 0
    rtl::String FileName;         // "/" between folders; a folder ends with "/"
    int64_t UncompressedSize = 0; // as the archive states it
    int64_t CompressedSize = 0;
    uint32_t Attr = 0;             // DOS attribute bits (faReadOnly, faDirectory, ...)
    rtl::TDateTime DateTime = 0.0; // the stored DOS date and time, as local time
    uint32_t CRC = 0;
    uint16_t Method = 0; // the compression method as stored (0 stored, 8 deflated, ...)
};

// A compression method as a message names it: the name of one libzip may lack ("Deflate64" for
// 9, "LZMA" for 14, "Zstandard" for 93, "XZ" for 95, "PPMd" for 98), else "method N".
rtl::String CompressionMethodName(uint16_t method);

// Why an entry was skipped. srEncrypted: the entry needs a password, which extraction never
// gives. srReplaced: a file added earlier whose entry a later, different file (by device and
// inode) stored under the same name replaced. srUnknownMethod: the entry is compressed with a
// method libzip cannot read here (its TZipEntry::Method says which).
enum TZipSkipReason : uint8_t {
    srTooLarge,
    srDamaged,
    srUnsafeName,
    srCannotWrite,
    srCannotRead,
    srEncrypted,
    srReplaced,
    srUnknownMethod
};

// A file that AddFiles stored in a new archive: the entry that holds it, the path AddFiles read
// it by (the mask's folder, with "\" taken as "/", and the name as the folder lists it), and
// what the file that path led to was when AddFiles took it: its device and inode, size, and
// modification and change times (nanoseconds since 1970).
struct TAddedFile {
    int32_t Index = -1; // -1: no file AddFiles stored
    rtl::String FileName;
    uint64_t Device = 0;
    uint64_t Inode = 0;
    int64_t Size = 0;
    int64_t ModifiedNs = 0;
    int64_t ChangedNs = 0;
    bool NodeKnown = false; // whether the file's details could be taken
};

// Whether file.FileName leads now to the file AddFiles took there (the same device and inode)
// and that file holds what entry, file's entry read from the written archive, states: its size
// and CRC-32, the file read once more in pieces. Times are not looked at: a write through a
// mapping moves none, and an unlink of another name of the file moves its change time. False
// when entry is not file's, the details could not be taken then, or the file cannot be read
// now; never raises.
bool StillAsAdded(const TAddedFile& file, const TZipEntry& entry);

class TZipArchive : public rtl::TObject {
public:
    TZipArchive();
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;
    // Closes the archive; a new archive that was not closed explicitly is discarded.
    ~TZipArchive() override;

    // Opens an existing archive read-only. Raises EZipError when it is missing or not a zip.
    void Open(const rtl::String& fileName);
    // Opens an existing archive read-only from fd, a descriptor open for reading, which the
    // archive takes over: it is closed with the archive, or at once when the open fails.
    // fileName is the name the archive goes by. Raises EZipError when it is not a zip.
    void OpenDescriptor(int fd, const rtl::String& fileName);
    // Starts a new archive, written at Close (an existing file of that name is replaced then).
    void Create(const rtl::String& fileName);
    // Writes a new archive and closes; raises EZipError when writing fails. Does nothing when
    // no archive is open.
    void Close();
    bool Active() const;
    const rtl::String& FileName() const { return fileName_; }

    // The entry count; 0 when no archive is open.
    int32_t FileCount() const;
    // The details of entry index (from 0). Raises EZipError for a bad index.
    TZipEntry Entry(int32_t index) const;
    // The index of the entry of that name ("/" or "\" between folders, any letter case); -1
    // when there is none.
    int32_t IndexOf(const rtl::String& name) const;

    // The archive comment's bytes as stored; SetComment replaces it in a new archive.
    rtl::AnsiString Comment() const;
    void SetComment(const rtl::AnsiString& comment);

    // Extracts the bytes of the entry of that name. Raises EZipError when there is no such
    // entry; false (bytes empty, OnFileSkip fired) when the entry is too large, damaged or
    // encrypted.
    bool ExtractToString(const rtl::String& name, rtl::AnsiString& bytes);
    // The same for the entry at index (from 0), whatever its name (two entries may share one, or
    // a damaged one have none). Raises EZipError for a bad index.
    bool ExtractToString(int32_t index, rtl::AnsiString& bytes);
    // The same, writing the bytes to stream at its position. A damaged entry may leave part of
    // its bytes written.
    bool ExtractToStream(const rtl::String& name, rtl::TStream& stream);
    // Extracts every entry whose name matches mask (a file mask: "*", "?", case-free, "*.*"
    // matching names without a dot too; tested against the name without its folders) into
    // folder, creating the entries' sub-folders. Each is written block by block to a
    // temporary file beside its target, which replaces the target only once complete, so an
    // entry that fails leaves an existing file as it was; a replaced file's permission bits,
    // owner and group are kept where the process may. Returns the number of files written.
    int32_t ExtractFiles(const rtl::String& mask, const rtl::String& folder);

    // The folder that spRelativePath stores paths relative to.
    rtl::String BaseDir;
    // The compression level of the files AddFiles adds: 0 stores them, 1 to 9 deflate them
    // from fastest to smallest (values outside are taken as the nearest).
    int32_t PackLevel = 6;
    // Adds to a new archive every file that mask names (a folder, then a file mask in the
    // last part: "/data/*.bmp"; a plain file name adds that file), except the entry at the
    // archive's name that Close replaces: a file there is left out in every spelling, through
    // a link and as a hard link; a link there is left out, and the file it leads to is packed.
    // A file stored under the name of an entry added before replaces that entry; when the two
    // are different files, OnFileSkip names the earlier one (srReplaced).
    // Returns the files added, and appends each to storedFiles when it is given. Raises
    // EZipError when no new archive is open.
    int32_t AddFiles(const rtl::String& mask, TStorePathMode mode,
                     std::vector<TAddedFile>* storedFiles = nullptr);
    // Of a new archive, per entry (element i for entry i): the file AddFiles stored there last,
    // which Close writes; empty when no new archive is open. Close forgets it, so a caller
    // that needs it takes it before.
    std::vector<TAddedFile> AddedFiles() const;

    // Fired for an entry that could not be extracted, a file that could not be added, and a
    // file added earlier whose entry a later file took.
    std::function<void(TZipArchive& sender, const rtl::String& fileName, TZipSkipReason reason)>
        OnFileSkip;

private:
    struct Impl;
    void Skip(const rtl::String& name, TZipSkipReason reason);
    // Copies entry index to sink in blocks; false when the entry is too large or damaged.
    bool CopyEntry(int32_t index, const std::function<void(const char*, size_t)>& sink);
    int32_t RequireEntry(const rtl::String& name) const;

    std::unique_ptr<Impl> impl_;
    rtl::String fileName_;
};

} // namespace zip
