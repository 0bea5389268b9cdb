/*
 * Reads and writes ZIP archives through libzip. A TZipArchive owns one zip_t in Impl, opened
 * read-only by Open or OpenDescriptor or for writing by Create, and released by Close or the
 * destructor. Reading goes through Entry for details and through CopyEntry, which streams an entry
 * in blocks to a sink under a process-wide size limit. CopyEntry reports failures through
 * OnFileSkip instead of throwing, and ExtractToString, ExtractToStream and ExtractFiles are sinks
 * over it. Writing goes through AddFiles, which adds matching files and records each one per entry
 * index in Impl::added, and Close, which writes the archive. StillAsAdded compares a file with its
 * entry afterwards.
 */
#include "zip/archive.h"

// libzip names its archive type "struct zip", which would clash with namespace zip.
#define zip libzip_archive
#include <zip.h>
#undef zip

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "os/files.h"
#include "os/safe_write.h"
#include "rtl/streams.h"

namespace zip {

namespace {

// Shared by the whole process and atomic, so SetMaxEntrySize may change it while another thread
// extracts. CopyEntry reads it once per entry.
std::atomic<int64_t> max_entry_size{kDefaultMaxEntrySize};

// 64 KiB, the size of the read buffer in CopyEntry and StillAsAdded, so each sink call gets at
// most 65536 bytes.
constexpr size_t kBlock = 64 * 1024;
constexpr uint8_t kOpsysDos = 0; // ZIP_OPSYS_DOS
constexpr uint8_t kOpsysUnix = 3;

std::string Utf8(const rtl::String& s) {
    return rtl::StringToUtf8(s);
}

// Backslashes become slashes so that both spellings compare equal, for example "a\\b.txt" becomes
// "a/b.txt".
rtl::String Slashed(rtl::String s) {
    std::replace(s.begin(), s.end(), u'\\', u'/');
    return s;
}

// ASCII letters folded to upper case, as entry names are compared.
char16_t Folded(char16_t c) {
    // Only a to z are changed, so letters outside ASCII must match exactly.
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

// "dir/a.txt" gives "a.txt", "dir/" gives an empty string, and a name without a slash is returned
// whole.
rtl::String LastPart(const rtl::String& path) {
    const size_t slash = path.find_last_of(u'/');
    return slash == rtl::String::npos ? path : path.substr(slash + 1);
}

// Whether an entry name stays inside the folder it is extracted to: relative, no drive, and
// no ".." component.
bool SafeEntryName(const rtl::String& name) {
    if (name.empty() || name[0] == u'/') {
        return false;
    }
    // A drive prefix such as "c:/x" or "c:x" is refused.
    if (name.size() >= 2 && name[1] == u':') {
        return false;
    }
    return !os::HasParentStep(name);
}

// Identifies a file-system entry by device and inode, whatever path reaches it.
struct TNode {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const TNode&) const = default;
};

// The device and inode of the entry at a name as the system spells it, or with follow of the
// file a link there leads to; false when there is none.
bool NodeAt(const std::string& name, bool follow, TNode& node) {
    struct stat st {};
    // lstat describes a symbolic link itself, while stat describes the file it leads to.
    if (name.empty() || (follow ? ::stat(name.c_str(), &st) : ::lstat(name.c_str(), &st)) != 0)
        return false;
    node = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return true;
}

int64_t Nanoseconds(const struct timespec& t) {
    // For example, tv_sec 2 and tv_nsec 5 give 2000000005.
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + static_cast<int64_t>(t.tv_nsec);
}

// The details of the file at name (a link followed) into file; false when there is none.
bool TakeDetails(const std::string& name, TAddedFile& file) {
    struct stat st {};
    if (name.empty() || ::stat(name.c_str(), &st) != 0)
        return false;
    file.Device = static_cast<uint64_t>(st.st_dev);
    file.Inode = static_cast<uint64_t>(st.st_ino);
    file.Size = static_cast<int64_t>(st.st_size);
    file.ModifiedNs = Nanoseconds(st.st_mtim);
    file.ChangedNs = Nanoseconds(st.st_ctim);
    return true;
}

// Turns the libzip error code into its message and always throws.
[[noreturn]] void RaiseOpenError(const rtl::String& fileName, int code) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, code);
    rtl::String why = rtl::Utf8ToString(zip_error_strerror(&ze));
    zip_error_fini(&ze);
    throw EZipError(u"Cannot open archive \"" + fileName + u"\". " + why);
}

// Returns 0.0 for times at or before the epoch and for values that cannot be encoded. tm_sec may
// be 60 on a leap second, so the seconds are cut to 59.
rtl::TDateTime ToDateTime(time_t t) {
    std::tm tm{};
    if (t <= 0 || localtime_r(&t, &tm) == nullptr) {
        return 0.0;
    }
    rtl::TDateTime date = 0.0, time = 0.0;
    if (!rtl::TryEncodeDate(static_cast<uint16_t>(tm.tm_year + 1900),
                            static_cast<uint16_t>(tm.tm_mon + 1), static_cast<uint16_t>(tm.tm_mday),
                            date) ||
        !rtl::TryEncodeTime(static_cast<uint16_t>(tm.tm_hour), static_cast<uint16_t>(tm.tm_min),
                            static_cast<uint16_t>(std::min(tm.tm_sec, 59)), 0, time)) {
        return 0.0;
    }
    return date + time;
}

// DOS hosts keep the low byte of the external attributes. Unix hosts carry the file mode in the
// high 16 bits. For example, mode 040755 marks a directory, and mode 0100444, a regular file with
// no write bit, gives faReadOnly plus faArchive. Other hosts start with no bits.
uint32_t DosAttributes(uint8_t opsys, uint32_t external, bool isFolder) {
    uint32_t attr = 0;
    if (opsys == kOpsysDos) {
        attr = external & 0xFF;
    } else if (opsys == kOpsysUnix) {
        const uint32_t mode = external >> 16;
        attr = external & 0xFF; // packers often keep the DOS bits too
        if ((mode & 0170000) == 0040000) {
            attr |= faDirectory;
        }
        if (mode != 0 && (mode & 0222) == 0) {
            attr |= faReadOnly;
        }
    }
    if (isFolder) {
        attr |= faDirectory;
    }
    if ((attr & faDirectory) == 0) {
        // Files from hosts other than DOS get faArchive, while DOS entries keep only their stored
        // bits.
        attr |= (opsys == kOpsysDos ? 0 : faArchive);
    }
    return attr;
}

} // namespace

// Checks that the recorded file still matches the entry at the same index. It opens the file with
// its recorded device and inode, computes the CRC-32 of its whole content, and stops as soon as it
// is longer than the entry. The result is true only when the byte count and the CRC both equal the
// entry's, and any exception or read error gives false.
bool StillAsAdded(const TAddedFile& file, const TZipEntry& entry) {
    try {
        if (!file.NodeKnown || entry.Index != file.Index)
            return false;
        os::TFileIdentity identity;
        rtl::String error;
        const os::TFileId packed{file.Device, file.Inode};
        const int fd = os::OpenFileToRead(file.FileName, identity, error, &packed);
        if (fd < 0)
            return false;
        // Closes fd on every return path out of the read loop.
        struct TClose {
            int fd;
            ~TClose() { ::close(fd); }
        } closer{fd};
        std::vector<char> block(kBlock);
        // zlib's crc32 with a null buffer gives the initial value.
        uLong crc = ::crc32(0L, Z_NULL, 0);
        int64_t total = 0;
        for (;;) {
            const ssize_t got = ::read(fd, block.data(), block.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return false;
            if (got == 0)
                break;
            total += got;
            // The file has grown past the entry, so it cannot match, and reading stops early.
            if (total > entry.UncompressedSize)
                return false;
            crc =
                ::crc32(crc, reinterpret_cast<const Bytef*>(block.data()), static_cast<uInt>(got));
        }
        return total == entry.UncompressedSize && static_cast<uint32_t>(crc) == entry.CRC;
    } catch (...) {
        return false;
    }
}

rtl::String CompressionMethodName(uint16_t method) {
    switch (method) {
    case 9:
        return u"Deflate64";
    case 14:
        return u"LZMA";
    case 93:
        return u"Zstandard";
    case 95:
        return u"XZ";
    case 98:
        return u"PPMd";
    default:
        // Any other method number is shown as digits, for example 7 gives "method 7".
        return u"method " + rtl::Utf8ToString(std::to_string(method));
    }
}

int64_t MaxEntrySize() {
    return max_entry_size.load();
}

void SetMaxEntrySize(int64_t bytes) {
    // Negative limits are stored as 0. With 0, CopyEntry refuses every entry with a nonzero stated
    // size, and only empty entries pass.
    max_entry_size.store(std::max<int64_t>(bytes, 0));
}

// writing separates archives made by Create from those opened for reading. Close and the writing
// methods depend on it.
struct TZipArchive::Impl {
    zip_t* archive = nullptr;
    bool writing = false;
    // Of a new archive, per entry index: the file AddFiles stored there.
    std::vector<TAddedFile> added;
};

TZipArchive::TZipArchive() : impl_(std::make_unique<Impl>()) {}

// zip_discard drops pending changes, so an archive made by Create must be closed with Close to be
// written.
TZipArchive::~TZipArchive() {
    if (impl_->archive != nullptr) {
        zip_discard(impl_->archive);
    }
}

void TZipArchive::Open(const rtl::String& fileName) {
    // Any archive already open is closed first, and an error there propagates before the new file
    // is opened.
    Close();
    int error = 0;
    zip_t* a = zip_open(Utf8(fileName).c_str(), ZIP_RDONLY, &error);
    if (a == nullptr) {
        RaiseOpenError(fileName, error);
    }
    impl_->archive = a;
    impl_->writing = false;
    fileName_ = fileName;
}

// On failure the descriptor is closed here, so the caller never closes it again. A negative fd is
// reported as ZIP_ER_OPEN.
void TZipArchive::OpenDescriptor(int fd, const rtl::String& fileName) {
    Close();
    int error = 0;
    // libzip reads through a copy of fd and closes fd itself once the archive is open.
    zip_t* a = fd < 0 ? nullptr : zip_fdopen(fd, 0, &error);
    if (a == nullptr) {
        if (fd >= 0) {
            ::close(fd);
        }
        RaiseOpenError(fileName, fd < 0 ? ZIP_ER_OPEN : error);
    }
    impl_->archive = a;
    impl_->writing = false;
    fileName_ = fileName;
}

void TZipArchive::Create(const rtl::String& fileName) {
    Close();
    int error = 0;
    // ZIP_TRUNCATE makes libzip ignore any entries the existing file holds. Nothing is written
    // until Close.
    zip_t* a = zip_open(Utf8(fileName).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (a == nullptr) {
        throw EZipError(u"Cannot create archive \"" + fileName + u"\".");
    }
    impl_->archive = a;
    impl_->writing = true;
    fileName_ = fileName;
}

void TZipArchive::Close() {
    zip_t* a = impl_->archive;
    if (a == nullptr) {
        return;
    }
    // The pointer is cleared before anything can throw, so the object is inactive even when
    // writing fails, and a second Close does nothing.
    impl_->archive = nullptr;
    impl_->added.clear();
    if (!impl_->writing) {
        zip_discard(a);
        return;
    }
    // libzip writes no file for an archive without entries; write the bare end record (and
    // the comment) so that the file exists as callers expect.
    const bool empty = zip_get_num_entries(a, 0) == 0;
    int commentLength = 0;
    const char* c = zip_get_archive_comment(a, &commentLength, ZIP_FL_ENC_RAW);
    const std::string comment = c == nullptr || commentLength <= 0
                                    ? std::string()
                                    : std::string(c, static_cast<size_t>(commentLength));
    if (empty) {
        // libzip would only remove the file.
        zip_discard(a);
        // The record is 22 bytes: four fixed bytes, zeros, and the comment length little-endian in
        // the last two. A 300-byte comment gives 0x2C and 0x01.
        std::string eocd = {0x50, 0x4B, 0x05, 0x06};
        eocd.resize(22, '\0');
        eocd[20] = static_cast<char>(comment.size() & 0xFF);
        eocd[21] = static_cast<char>(comment.size() >> 8);
        try {
            os::WriteFileReplacing(fileName_, eocd + comment);
        } catch (const rtl::Exception& e) {
            throw EZipError(u"Cannot write archive \"" + fileName_ + u"\". " + e.Message());
        }
        return;
    }
    if (zip_close(a) != 0) {
        // The message is taken before zip_discard frees a.
        rtl::String why = rtl::Utf8ToString(zip_strerror(a));
        zip_discard(a);
        throw EZipError(u"Cannot write archive \"" + fileName_ + u"\". " + why);
    }
}

bool TZipArchive::Active() const {
    return impl_->archive != nullptr;
}

int32_t TZipArchive::FileCount() const {
    if (impl_->archive == nullptr) {
        return 0;
    }
    const zip_int64_t n = zip_get_num_entries(impl_->archive, 0);
    // A negative count from libzip gives 0, and counts above INT32_MAX are cut to INT32_MAX.
    return n < 0 ? 0 : static_cast<int32_t>(std::min<zip_int64_t>(n, INT32_MAX));
}

// Throws EZipError for an index outside 0 to FileCount() - 1 or when libzip cannot stat the entry.
// Fields that libzip does not report as valid keep TZipEntry's defaults.
TZipEntry TZipArchive::Entry(int32_t index) const {
    if (index < 0 || index >= FileCount()) {
        throw EZipError(u"Entry index out of range");
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(impl_->archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS, &st) !=
        0) {
        throw EZipError(u"Cannot read the details of entry " +
                        rtl::Utf8ToString(std::to_string(index)));
    }
    TZipEntry e;
    e.Index = index;
    if ((st.valid & ZIP_STAT_NAME) != 0 && st.name != nullptr) {
        e.FileName = Slashed(rtl::Utf8ToString(st.name));
    }
    if ((st.valid & ZIP_STAT_SIZE) != 0) {
        e.UncompressedSize = static_cast<int64_t>(st.size);
    }
    if ((st.valid & ZIP_STAT_COMP_SIZE) != 0) {
        e.CompressedSize = static_cast<int64_t>(st.comp_size);
    }
    if ((st.valid & ZIP_STAT_MTIME) != 0) {
        e.DateTime = ToDateTime(st.mtime);
    }
    if ((st.valid & ZIP_STAT_CRC) != 0) {
        e.CRC = st.crc;
    }
    if ((st.valid & ZIP_STAT_COMP_METHOD) != 0) {
        e.Method = st.comp_method;
    }
    // Both start at 0, the DOS host with no bits.
    zip_uint8_t opsys = 0;
    zip_uint32_t external = 0;
    zip_file_get_external_attributes(impl_->archive, static_cast<zip_uint64_t>(index), 0, &opsys,
                                     &external);
    // A name ending in a slash marks a folder entry.
    const bool isFolder = !e.FileName.empty() && e.FileName.back() == u'/';
    e.Attr = DosAttributes(opsys, external, isFolder);
    return e;
}

// Compares names slashed and ASCII case-folded, so "DIR\\A.TXT" finds "dir/a.txt". The first match
// in index order wins. An empty name or a closed archive gives -1.
int32_t TZipArchive::IndexOf(const rtl::String& name) const {
    if (impl_->archive == nullptr || name.empty()) {
        return -1;
    }
    const rtl::String wanted = Slashed(name);
    const int32_t n = FileCount();
    for (int32_t i = 0; i < n; ++i) {
        const char* raw =
            zip_get_name(impl_->archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (raw == nullptr) {
            continue;
        }
        const rtl::String entry = Slashed(rtl::Utf8ToString(raw));
        if (entry.size() == wanted.size() &&
            std::equal(entry.begin(), entry.end(), wanted.begin(),
                       [](char16_t a, char16_t b) { return Folded(a) == Folded(b); })) {
            return i;
        }
    }
    return -1;
}

rtl::AnsiString TZipArchive::Comment() const {
    if (impl_->archive == nullptr) {
        return {};
    }
    int length = 0;
    const char* c = zip_get_archive_comment(impl_->archive, &length, ZIP_FL_ENC_RAW);
    // The bytes come back raw, with no encoding conversion.
    return c == nullptr || length <= 0 ? rtl::AnsiString()
                                       : rtl::AnsiString(c, static_cast<size_t>(length));
}

void TZipArchive::SetComment(const rtl::AnsiString& comment) {
    if (impl_->archive == nullptr || !impl_->writing) {
        throw EZipError(u"No new archive is open");
    }
    // The comment length is stored in 16 bits, so anything over 65535 bytes is refused.
    if (comment.size() > 0xFFFF ||
        zip_set_archive_comment(impl_->archive, comment.data(),
                                static_cast<zip_uint16_t>(comment.size())) != 0) {
        throw EZipError(u"Cannot set the archive comment");
    }
}

void TZipArchive::Skip(const rtl::String& name, TZipSkipReason reason) {
    // Without a handler, the skip is silent.
    if (OnFileSkip) {
        OnFileSkip(*this, name, reason);
    }
}

// Unlike IndexOf, a missing name throws instead of returning -1.
int32_t TZipArchive::RequireEntry(const rtl::String& name) const {
    const int32_t i = IndexOf(name);
    if (i < 0) {
        throw EZipError(u"File \"" + name + u"\" not found in archive \"" + fileName_ + u"\"");
    }
    return i;
}

// Returns true only when the whole entry reached sink and its byte count equals the stated size.
// On false the sink may already hold part of it, and OnFileSkip has been told why. An index out of
// range throws through Entry.
bool TZipArchive::CopyEntry(int32_t index, const std::function<void(const char*, size_t)>& sink) {
    const TZipEntry e = Entry(index);
    const int64_t limit = MaxEntrySize();
    if (e.UncompressedSize > limit) {
        Skip(e.FileName, srTooLarge);
        return false;
    }
    zip_file_t* f = zip_fopen_index(impl_->archive, static_cast<zip_uint64_t>(index), 0);
    if (f == nullptr) {
        const int code = zip_error_code_zip(zip_get_error(impl_->archive));
        // Password and encryption errors map to srEncrypted, an unsupported method to
        // srUnknownMethod, and every other open failure to srDamaged.
        const bool encrypted =
            code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP;
        Skip(e.FileName, encrypted                    ? srEncrypted
                         : code == ZIP_ER_COMPNOTSUPP ? srUnknownMethod
                                                      : srDamaged);
        return false;
    }
    std::vector<char> block(kBlock);
    int64_t total = 0;
    bool ok = true;
    TZipSkipReason reason = srDamaged;
    for (;;) {
        const zip_int64_t got = zip_fread(f, block.data(), block.size());
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0) {
            break;
        }
        total += got;
        // The stated size may lie; the bytes actually produced are held to the limit too.
        if (total > limit) {
            ok = false;
            reason = srTooLarge;
            break;
        }
        sink(block.data(), static_cast<size_t>(got));
    }
    zip_fclose(f);
    // Fewer bytes than stated also count as damage, with reason srDamaged.
    if (ok && total != e.UncompressedSize) {
        ok = false;
    }
    if (!ok) {
        Skip(e.FileName, reason);
    }
    return ok;
}

bool TZipArchive::ExtractToString(const rtl::String& name, rtl::AnsiString& bytes) {
    // bytes is cleared even when RequireEntry throws.
    bytes.clear();
    return ExtractToString(RequireEntry(name), bytes);
}

bool TZipArchive::ExtractToString(int32_t i, rtl::AnsiString& bytes) {
    bytes.clear();
    rtl::AnsiString out;
    // The entry is collected in out and moved into bytes only on success, so bytes stays empty
    // after a failure.
    if (!CopyEntry(i, [&out](const char* p, size_t n) { out.append(p, n); })) {
        return false;
    }
    bytes = std::move(out);
    return true;
}

bool TZipArchive::ExtractToStream(const rtl::String& name, rtl::TStream& stream) {
    const int32_t i = RequireEntry(name);
    // On failure the stream may keep the part already written.
    return CopyEntry(
        i, [&stream](const char* p, size_t n) { stream.WriteBuffer(p, static_cast<int32_t>(n)); });
}

// Extracts every non-folder entry whose last name part matches mask into folder, keeping the
// entry's relative path. Each failed entry is reported through Skip and passed over. Returns the
// number of files committed.
int32_t TZipArchive::ExtractFiles(const rtl::String& mask, const rtl::String& folder) {
    namespace fs = std::filesystem;
    int32_t written = 0;
    const fs::path root = fs::path(Utf8(folder)).lexically_normal();
    const int32_t n = FileCount();
    for (int32_t i = 0; i < n; ++i) {
        TZipEntry e;
        try {
            e = Entry(i);
        } catch (const EZipError&) {
            Skip(rtl::String(), srDamaged);
            continue;
        }
        const bool isFolder = !e.FileName.empty() && e.FileName.back() == u'/';
        if (isFolder || !os::MatchesFileMask(LastPart(e.FileName), mask)) {
            continue;
        }
        if (!SafeEntryName(e.FileName)) {
            Skip(e.FileName, srUnsafeName);
            continue;
        }
        // This is a second, lexical check after normalizing. rel starts with ".." when the target
        // leaves root, and it is empty when the target cannot be expressed relative to root at
        // all.
        const fs::path target = (root / fs::path(Utf8(e.FileName))).lexically_normal();
        const fs::path rel = target.lexically_relative(root);
        if (rel.empty() || *rel.begin() == "..") {
            Skip(e.FileName, srUnsafeName);
            continue;
        }
        std::error_code ec;
        // The error_code overload reports failure in ec instead of throwing.
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            Skip(e.FileName, srCannotWrite);
            continue;
        }
        // The entry goes block by block into a temporary file beside the target, which
        // replaces the target only once the whole entry was read, written and closed.
        std::unique_ptr<os::TSafeFileStream> out;
        try {
            out = std::make_unique<os::TSafeFileStream>(rtl::Utf8ToString(target.string()));
        } catch (const rtl::Exception&) {
            Skip(e.FileName, srCannotWrite);
            continue;
        }
        bool writeFailed = false;
        const bool copied = CopyEntry(i, [&](const char* p, size_t k) {
            // k is at most one block of CopyEntry.
            if (!writeFailed && out->Write(p, static_cast<int32_t>(k)) != static_cast<int32_t>(k))
                writeFailed = true;
        });
        if (!copied)
            continue; // out removes its temporary file
        if (writeFailed) {
            Skip(e.FileName, srCannotWrite);
            continue;
        }
        try {
            out->Commit();
        } catch (const rtl::Exception&) {
            Skip(e.FileName, srCannotWrite);
            continue;
        }
        ++written;
    }
    return written;
}

std::vector<TAddedFile> TZipArchive::AddedFiles() const {
    if (impl_->archive == nullptr || !impl_->writing)
        return {};
    // Returns a copy, which is empty unless an archive made by Create is open.
    return impl_->added;
}

int32_t TZipArchive::AddFiles(const rtl::String& mask, TStorePathMode mode,
                              std::vector<TAddedFile>* storedFiles) {
    namespace fs = std::filesystem;
    if (impl_->archive == nullptr || !impl_->writing) {
        throw EZipError(u"No new archive is open");
    }
    const rtl::String path = Slashed(mask);
    const size_t slash = path.find_last_of(u'/');
    const rtl::String dir = slash == rtl::String::npos ? u"." : path.substr(0, slash + 1);
    const rtl::String pattern = slash == rtl::String::npos ? path : path.substr(slash + 1);
    // A mask ending in a slash has no pattern and adds nothing.
    if (pattern.empty()) {
        return 0;
    }
    // What Close replaces is the entry at the archive's name itself (a link there, not the
    // file it leads to), known by its device and inode however the mask spells its folder. A
    // file is left out when its own entry is that one (a hard link of the old archive) or
    // leads to it.
    TNode own;
    const bool ownExists = NodeAt(Utf8(fileName_), false, own);
    const auto isOwn = [&](const fs::path& file) {
        // Both the entry at the path and the file it leads to are compared with the archive's own
        // identity.
        TNode node;
        return (NodeAt(file.string(), false, node) && node == own) ||
               (NodeAt(file.string(), true, node) && node == own);
    };
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(Utf8(dir)), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code fec;
        if (!it->is_regular_file(fec)) {
            continue;
        }
        if (!os::MatchesFileMask(rtl::Utf8ToString(it->path().filename().string()), pattern)) {
            continue;
        }
        if (ownExists && isOwn(it->path())) {
            continue;
        }
        files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    // BaseDir is used by spRelativePath, and an empty BaseDir means the current directory.
    const fs::path base =
        fs::absolute(fs::path(Utf8(BaseDir.empty() ? u"." : BaseDir)), ec).lexically_normal();
    int32_t added = 0;
    for (const fs::path& file : files) {
        const fs::path full = fs::absolute(file, ec).lexically_normal();
        std::string stored;
        // With base "/w", spRelativePath stores "/w/src/a.c" as "src/a.c" and falls back to "b.c"
        // for "/tmp/b.c", which lies outside base. spFullPath stores "/w/src/a.c" as "w/src/a.c".
        switch (mode) {
        case spNoPath:
            stored = file.filename().string();
            break;
        case spRelativePath: {
            const fs::path rel = full.lexically_relative(base);
            stored = (rel.empty() || *rel.begin() == "..") ? file.filename().string()
                                                           : rel.generic_string();
            break;
        }
        case spFullPath:
            stored = full.relative_path().generic_string();
            break;
        }
        const rtl::String shown = rtl::Utf8ToString(file.string());
        // The file's details are taken before libzip takes its size, which is what its entry
        // holds: a file that grows meanwhile then has more bytes in its entry than it had, and
        // never fewer.
        TAddedFile now;
        now.FileName = shown;
        // When stat fails, NodeKnown stays false, and StillAsAdded later returns false for this
        // file.
        now.NodeKnown = TakeDetails(file.string(), now);
        zip_source_t* src = zip_source_file(impl_->archive, file.c_str(), 0, -1);
        if (src == nullptr) {
            Skip(shown, srCannotRead);
            continue;
        }
        const zip_int64_t index =
            zip_file_add(impl_->archive, stored.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
        if (index < 0) {
            // The source is freed here only because the add failed.
            zip_source_free(src);
            Skip(shown, srCannotRead);
            continue;
        }
        // libzip gives the index of the entry the file replaced, when its name was taken.
        now.Index = static_cast<int32_t>(index);
        const size_t at = static_cast<size_t>(index);
        if (at >= impl_->added.size())
            impl_->added.resize(at + 1); // an entry no file holds yet has Index -1
        // storedFiles receives every file added, including one that a later file then replaces.
        if (storedFiles != nullptr)
            storedFiles->push_back(now);
        const TAddedFile before = std::exchange(impl_->added[at], std::move(now));
        const TAddedFile& after = impl_->added[at];
        // The earlier file at this index is reported as srReplaced unless both are known to be the
        // same device and inode. Adding the same file twice therefore stays silent.
        if (before.Index >= 0 && (!before.NodeKnown || !after.NodeKnown ||
                                  before.Device != after.Device || before.Inode != after.Inode))
            Skip(before.FileName, srReplaced);
        // PackLevel 0 stores the file uncompressed, and levels above 9 are cut to 9, so 12
        // deflates at 9.
        const int32_t level = std::clamp<int32_t>(PackLevel, 0, 9);
        zip_set_file_compression(impl_->archive, static_cast<zip_uint64_t>(index),
                                 level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 static_cast<zip_uint32_t>(level));
        ++added;
    }
    return added;
}

} // namespace zip
