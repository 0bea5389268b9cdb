#include "os/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <system_error>

#include "os/safe_write.h"
#include "rtl/encoding.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"

namespace os {

namespace {

namespace fs = std::filesystem;

std::string Native(const rtl::String& s) {
    return rtl::StringToUtf8(s);
}

// Index of the first character of the name part.
size_t NameStart(const rtl::String& s) {
    size_t slash = s.rfind(PathDelim);
    return slash == rtl::String::npos ? 0 : slash + 1;
}

size_t ExtensionDot(const rtl::String& s) {
    size_t dot = s.rfind(u'.');
    return dot == rtl::String::npos || dot < NameStart(s) ? rtl::String::npos : dot;
}

char16_t Folded(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool Match(std::u16string_view name, std::u16string_view mask) {
    size_t n = 0, m = 0, starM = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == u'*') {
            starM = m++;
            starN = n;
        } else if (m < mask.size() && (mask[m] == u'?' || Folded(mask[m]) == Folded(name[n]))) {
            ++m;
            ++n;
        } else if (starM != std::u16string_view::npos) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == u'*')
        ++m;
    return m == mask.size();
}

rtl::TDateTime FromTimespec(const struct timespec& ts) {
    struct tm local {};
    time_t t = ts.tv_sec;
    if (localtime_r(&t, &local) == nullptr)
        return 0;
    rtl::TDateTime date = 0, time = 0;
    if (!rtl::TryEncodeDate(static_cast<uint16_t>(local.tm_year + 1900),
                            static_cast<uint16_t>(local.tm_mon + 1),
                            static_cast<uint16_t>(local.tm_mday), date))
        return 0;
    int sec = local.tm_sec > 59 ? 59 : local.tm_sec; // a leap second
    rtl::TryEncodeTime(static_cast<uint16_t>(local.tm_hour), static_cast<uint16_t>(local.tm_min),
                       static_cast<uint16_t>(sec), static_cast<uint16_t>(ts.tv_nsec / 1000000),
                       time);
    return date < 0 ? date - time : date + time;
}

int32_t AttrOf(const struct stat& st, const rtl::String& name) {
    int32_t attr = 0;
    if (S_ISDIR(st.st_mode))
        attr |= faDirectory;
    else if (S_ISREG(st.st_mode))
        attr |= faArchive;
    else
        attr |= faSysFile;
    if (!name.empty() && name[0] == u'.')
        attr |= faHidden;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        attr |= faReadOnly;
    return attr;
}

bool StatOf(const rtl::String& name, struct stat& st) {
    return !name.empty() && stat(Native(name).c_str(), &st) == 0;
}

} // namespace

rtl::String ExtractFilePath(const rtl::String& fileName) {
    return fileName.substr(0, NameStart(fileName));
}

rtl::String ExtractFileDir(const rtl::String& fileName) {
    size_t start = NameStart(fileName);
    if (start == 0)
        return rtl::String();
    if (start == 1)
        return fileName.substr(0, 1);
    return fileName.substr(0, start - 1);
}

rtl::String ExtractFileName(const rtl::String& fileName) {
    return fileName.substr(NameStart(fileName));
}

rtl::String ExtractFileExt(const rtl::String& fileName) {
    size_t dot = ExtensionDot(fileName);
    return dot == rtl::String::npos ? rtl::String() : fileName.substr(dot);
}

rtl::String ExtractFileDrive(const rtl::String& fileName) {
    if (!IsUNCName(fileName))
        return rtl::String();
    // Up to the delimiter that ends the share name.
    int found = 0;
    for (size_t i = 2; i < fileName.size(); ++i) {
        if (fileName[i] == u'/' || fileName[i] == u'\\') {
            if (++found == 2)
                return fileName.substr(0, i);
        }
    }
    return fileName;
}

rtl::String ChangeFileExt(const rtl::String& fileName, const rtl::String& extension) {
    size_t dot = ExtensionDot(fileName);
    return (dot == rtl::String::npos ? fileName : fileName.substr(0, dot)) + extension;
}

bool HasParentStep(std::u16string_view path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(u'/', start);
        if (end == std::u16string_view::npos)
            end = path.size();
        if (path.substr(start, end - start) == u"..")
            return true;
        start = end + 1;
    }
    return false;
}

rtl::String IncludeTrailingPathDelimiter(const rtl::String& s) {
    if (!s.empty() && s.back() == PathDelim)
        return s;
    return s + PathDelim;
}

rtl::String ExcludeTrailingPathDelimiter(const rtl::String& s) {
    if (s.size() > 1 && s.back() == PathDelim)
        return s.substr(0, s.size() - 1);
    return s;
}

rtl::String ExpandFileName(const rtl::String& fileName) {
    if (fileName.empty())
        return fileName;
    std::error_code ec;
    fs::path abs = fs::absolute(fs::path(Native(fileName)), ec);
    if (ec)
        return fileName;
    return rtl::Utf8ToString(abs.lexically_normal().string());
}

bool IsUNCName(const rtl::String& fileName) {
    return fileName.size() >= 2 && (fileName[0] == u'/' || fileName[0] == u'\\') &&
           fileName[1] == fileName[0];
}

rtl::String ProgramFileName() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? rtl::String() : rtl::Utf8ToString(p.string());
}

rtl::String HomeFolder() {
    const char* home = getenv("HOME");
    std::string h = home != nullptr ? home : "";
    if (h.empty()) {
        struct passwd pw {};
        struct passwd* result = nullptr;
        char buf[4096];
        if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &result) == 0 && result != nullptr &&
            result->pw_dir != nullptr)
            h = result->pw_dir;
    }
    return h.empty() ? rtl::String() : ExcludeTrailingPathDelimiter(rtl::Utf8ToString(h));
}

int32_t FileGetAttr(const rtl::String& name) {
    struct stat st {};
    if (!StatOf(name, st))
        return INVALID_FILE_ATTRIBUTES;
    rtl::String n = ExtractFileName(ExcludeTrailingPathDelimiter(name));
    return AttrOf(st, n);
}

bool FileIdentity(const rtl::String& name, uint64_t& device, uint64_t& inode) {
    struct stat st {};
    if (!StatOf(name, st))
        return false;
    device = static_cast<uint64_t>(st.st_dev);
    inode = static_cast<uint64_t>(st.st_ino);
    return true;
}

bool EntryFileId(const rtl::String& name, TFileId& id, bool follow) {
    struct stat st {};
    if (name.empty() ||
        (follow ? ::stat(Native(name).c_str(), &st) : ::lstat(Native(name).c_str(), &st)) != 0)
        return false;
    id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return true;
}

rtl::String GetCurrentDir() {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::current_path(ec);
    return ec ? rtl::String() : rtl::Utf8ToString(p.string());
}

bool SetCurrentDir(const rtl::String& dir) {
    return !dir.empty() && chdir(Native(dir).c_str()) == 0;
}

int32_t FileSetAttr(const rtl::String& name, int32_t attr) {
    struct stat st {};
    if (!StatOf(name, st))
        return errno != 0 ? errno : ENOENT;
    mode_t mode = st.st_mode & 07777;
    if ((attr & faReadOnly) != 0)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    return chmod(Native(name).c_str(), mode) == 0 ? 0 : errno;
}

bool FileExists(const rtl::String& name) {
    struct stat st {};
    return StatOf(name, st) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const rtl::String& name) {
    struct stat st {};
    return StatOf(name, st) && S_ISDIR(st.st_mode);
}

int64_t FileSizeOf(const rtl::String& name) {
    struct stat st {};
    if (!StatOf(name, st) || S_ISDIR(st.st_mode))
        return -1;
    return static_cast<int64_t>(st.st_size);
}

bool FileAge(const rtl::String& name, rtl::TDateTime& dateTime) {
    struct stat st {};
    if (!StatOf(name, st))
        return false;
    dateTime = FromTimespec(st.st_mtim);
    return true;
}

bool FileAccessTime(const rtl::String& name, rtl::TDateTime& dateTime) {
    struct stat st {};
    if (!StatOf(name, st))
        return false;
    dateTime = FromTimespec(st.st_atim);
    return true;
}

bool FileSetDate(const rtl::String& name, rtl::TDateTime dateTime) {
    if (name.empty() || !std::isfinite(dateTime) || dateTime < rtl::MinDateTime ||
        dateTime > rtl::MaxDateTime)
        return false;
    uint16_t y, mo, d, h, mi, s, ms;
    rtl::DecodeDateTime(dateTime, y, mo, d, h, mi, s, ms);
    struct tm local {};
    local.tm_year = y - 1900;
    local.tm_mon = mo - 1;
    local.tm_mday = d;
    local.tm_hour = h;
    local.tm_min = mi;
    local.tm_sec = s;
    local.tm_isdst = -1;
    errno = 0;
    time_t t = mktime(&local);
    if (t == static_cast<time_t>(-1) && errno != 0)
        return false;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = t;
    times[1].tv_nsec = static_cast<long>(ms) * 1000000L;
    return utimensat(AT_FDCWD, Native(name).c_str(), times, 0) == 0;
}

bool CopyFileTo(const rtl::String& source, const rtl::String& dest, bool failIfExists,
                TCopyKind kind) {
    try {
        if (source.empty() || dest.empty() || !FileExists(source))
            return false;
        struct stat at {};
        if (::lstat(Native(dest).c_str(), &at) == 0 && (failIfExists || S_ISDIR(at.st_mode)))
            return false;
        // Written to a temporary file that then takes dest's name: dest is never opened, so a
        // link there is replaced, and what it leads to left as it was; a file copied onto its
        // own entry is already its copy.
        rtl::String error;
        return CopyFileSafely(source, dest, failIfExists ? place_new : place_replacing, true, error,
                              nullptr, kind);
    } catch (...) {
        return false;
    }
}

namespace {

// Whether the entry at name itself (a link not followed, where follow is false) is the file id.
bool EntryIs(const rtl::String& name, const TFileId& id, bool follow) {
    TFileId at;
    return EntryFileId(name, at, follow) && at == id;
}

} // namespace

bool MayAccess(const std::string& path, int mode, int& code) {
    // faccessat2 answers for the effective IDs. glibc's faccessat is not asked: where the kernel
    // lacks faccessat2 it answers from the mode bits alone (in a set-id process, or with
    // AT_SYMLINK_NOFOLLOW) or through the older call for the real IDs, whatever they are.
#ifdef SYS_faccessat2
    if (::syscall(SYS_faccessat2, AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0)
        return true;
    int refusal = errno;
#else
    int refusal = ENOSYS;
#endif
    // ENOSYS is a kernel's before 5.8; EPERM is an immutable file's answer, and also a seccomp
    // filter's that refuses faccessat2 (as container runtimes did before they knew it). The
    // older call, which those filters allow, answers for the real IDs: asked only where they are
    // the effective ones.
    if ((refusal == ENOSYS || refusal == EPERM) && ::getuid() == ::geteuid() &&
        ::getgid() == ::getegid()) {
        if (::syscall(SYS_faccessat, AT_FDCWD, path.c_str(), mode) == 0)
            return true;
        refusal = errno;
    }
    // Still no answer: the step itself decides (an immutable file refuses the rename, too).
    if (refusal == EPERM || refusal == ENOSYS)
        return true;
    code = refusal;
    return false;
}

bool FlaggedAgainstRemoval(const std::string& path, bool follow) {
    struct statx sx {};
    if (::statx(AT_FDCWD, path.c_str(), follow ? 0 : AT_SYMLINK_NOFOLLOW, 0, &sx) != 0)
        return false;
    constexpr uint64_t kFlags = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
    return (sx.stx_attributes & sx.stx_attributes_mask & kFlags) != 0;
}

bool MayDelete(const rtl::String& source) {
    const rtl::String path = ExtractFilePath(source);
    const std::string folder = path.empty() ? std::string(".") : Native(path);
    if (int code = 0; !MayAccess(folder, W_OK | X_OK, code))
        return false;
    // An immutable or append-only folder or entry refuses the unlink, root's too.
    if (FlaggedAgainstRemoval(folder, true) || FlaggedAgainstRemoval(Native(source), false))
        return false;
    struct stat dir {};
    struct stat entry {};
    if (::stat(folder.c_str(), &dir) != 0 || ::lstat(Native(source).c_str(), &entry) != 0)
        return false;
    const uid_t self = ::geteuid();
    return (dir.st_mode & S_ISVTX) == 0 || self == 0 || entry.st_uid == self || dir.st_uid == self;
}

bool MoveByCopy(const rtl::String& source, const rtl::String& dest, bool replacing) {
    try {
        TFileId at, entry, file;
        const bool existed = EntryFileId(dest, at);
        // A dest that is the source itself would lose its only copy to the delete.
        if (existed && ((EntryFileId(source, entry) && entry == at) ||
                        (EntryFileId(source, file, true) && file == at)))
            return false;
        // A source that could not be deleted is not copied: the move would leave two files.
        if (!MayDelete(source))
            return false;
        rtl::String error;
        TCopyMade made;
        if (!CopyFileSafely(source, dest, replacing ? place_replacing : place_new, true, error,
                            nullptr, copy_moved, &made))
            return false;
        if (DeleteFile(source))
            return true;
        // The copy goes again, but only where nothing was at dest before, and while the source
        // is still the file copied and dest the copy placed: a source gone meanwhile leaves the
        // copy, which then holds its bytes alone.
        if (!existed && EntryIs(source, made.source, true) && EntryIs(dest, made.copy, false))
            ::unlink(Native(dest).c_str());
        return false;
    } catch (...) {
        return false;
    }
}

bool MoveFileTo(const rtl::String& source, const rtl::String& dest) {
    try {
        if (source.empty() || dest.empty() || !FileExists(source))
            return false;
        struct stat st {};
        if (lstat(Native(dest).c_str(), &st) == 0)
            return false;
        if (rename(Native(source).c_str(), Native(dest).c_str()) == 0)
            return true;
        if (errno != EXDEV)
            return false;
        // Across file systems: a copy placed only where nothing has come to dest meanwhile.
        return MoveByCopy(source, dest, false);
    } catch (...) {
        return false;
    }
}

bool WriteFileReplacingWhen(const rtl::String& fileName,
                            const std::function<bool(rtl::TStream&)>& write) {
    rtl::TMemoryStream bytes;
    if (!write(bytes))
        return false;
    WriteFileReplacing(fileName, std::string_view(reinterpret_cast<const char*>(bytes.Memory()),
                                                  static_cast<size_t>(bytes.Size())));
    return true;
}

void WriteFileReplacing(const rtl::String& fileName,
                        const std::function<void(rtl::TStream&)>& write) {
    WriteFileReplacingWhen(fileName, [&write](rtl::TStream& f) {
        write(f);
        return true;
    });
}

void WriteFileReplacing(const rtl::String& fileName, std::string_view bytes) {
    TSafeWrite w;
    w.target = fileName;
    w.mode = ModeToKeep(fileName);
    // As a save straight into a file stream: no flush to disk, which would cost each save of
    // a list many times its writing.
    w.sync = false;
    rtl::String error;
    TSafeWriteFailure failure;
    if (!WriteFileSafely(w, bytes, error, &failure))
        RaiseSafeWriteFailure(fileName, failure);
}

bool RenameReplacing(const rtl::String& source, const rtl::String& dest) {
    return !source.empty() && !dest.empty() && rtl::IoRename(source, dest) == 0;
}

bool CanCreateNewFile(const rtl::String& name) {
    if (name.empty())
        return false;
    std::string n = Native(name);
    int fd = open(n.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    close(fd);
    unlink(n.c_str());
    return true;
}

bool DeleteFile(const rtl::String& name) {
    struct stat st {};
    if (name.empty() || lstat(Native(name).c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return unlink(Native(name).c_str()) == 0;
}

bool CreateDir(const rtl::String& name) {
    return !name.empty() && mkdir(Native(name).c_str(), 0777) == 0;
}

bool ForceDirectories(const rtl::String& name) {
    if (name.empty())
        return false;
    if (DirectoryExists(name))
        return true;
    std::error_code ec;
    fs::create_directories(fs::path(Native(ExcludeTrailingPathDelimiter(name))), ec);
    return !ec && DirectoryExists(name);
}

bool RemoveDir(const rtl::String& name) {
    return !name.empty() && rmdir(Native(name).c_str()) == 0;
}

void RaiseLastOSError() {
    rtl::RaiseLastOSError(errno);
}

bool MatchesFileMask(const rtl::String& name, const rtl::String& mask) {
    if (mask == u"*" || mask == u"*.*")
        return true;
    if (Match(name, mask))
        return true;
    if (mask.size() >= 2 && mask.compare(mask.size() - 2, 2, u".*") == 0 &&
        name.find(u'.') == rtl::String::npos)
        return Match(name, std::u16string_view(mask).substr(0, mask.size() - 2));
    return false;
}

namespace {

std::span<const uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// The name of a native path as a String, each byte that is not part of valid UTF-8 shown as
// \xNN.
rtl::String Escaped(std::string_view raw) {
    const rtl::TEncoding* const utf8 = rtl::TEncoding::UTF8();
    rtl::String out;
    size_t i = 0;
    while (i < raw.size()) {
        const auto c = static_cast<unsigned char>(raw[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The sequence the lead byte starts, decoded strictly ('' when it is not well formed).
        const size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        const rtl::String decoded =
            i + len <= raw.size() ? utf8->GetString(Bytes(raw.substr(i, len))) : rtl::String();
        if (!decoded.empty()) {
            out += decoded;
            i += len;
            continue;
        }
        static const char16_t kHex[] = u"0123456789abcdef";
        out += u"\\x";
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
        ++i;
    }
    return out;
}

rtl::String ErrorText(int error) {
    return rtl::Utf8ToString(std::strerror(error));
}

bool Resolved(const std::string& path, std::string& real) {
    char* r = ::realpath(path.c_str(), nullptr);
    if (r == nullptr)
        return false;
    real = r;
    std::free(r);
    return true;
}

// Whether the resolved path real lies inside the resolved folder within ('' for none).
bool Inside(const std::string& within, const std::string& real) {
    const std::string& w = within;
    if (w.empty())
        return false;
    return w == "/" || real == w ||
           (real.size() > w.size() && real.compare(0, w.size(), w) == 0 && real[w.size()] == '/');
}

TLeftOutEntry LeftOut(rtl::String path, bool folder, rtl::String why) {
    TLeftOutEntry e;
    e.path = std::move(path);
    e.folder = folder;
    e.why = std::move(why);
    return e;
}

TEntryKind KindOf(const struct stat& st) {
    if (S_ISREG(st.st_mode))
        return ek_regular;
    if (S_ISDIR(st.st_mode))
        return ek_folder;
    if (S_ISFIFO(st.st_mode))
        return ek_fifo;
    if (S_ISSOCK(st.st_mode))
        return ek_socket;
    if (S_ISLNK(st.st_mode))
        return ek_broken_link;
    return ek_device;
}

} // namespace

TFindEntriesWalk::TFindEntriesWalk(TFindEntriesOptions options) : options_(std::move(options)) {
    if (!options_.within.empty()) {
        bounded_ = true;
        if (!Resolved(Native(options_.within), within_))
            within_.clear();
    }
}

void TFindEntriesWalk::Report(TLeftOutEntry entry) {
    const std::string native = Native(entry.path);
    Report(native, std::move(entry));
}

void TFindEntriesWalk::Report(const std::string& native, TLeftOutEntry entry) {
    if (!options_.onLeftOut || !reported_.insert(native).second)
        return;
    options_.onLeftOut(entry);
}

std::vector<TSearchRec> FindEntries(const rtl::String& folder, const rtl::String& mask,
                                    int32_t attr, TFindEntriesWalk* walk, int* code) {
    std::vector<TSearchRec> found;
    if (code != nullptr)
        *code = 0;
    rtl::String dir = folder.empty() ? rtl::String(u".") : folder;
    // Reported without a trailing delimiter, so that a folder searched as "d" and as "d/" is
    // reported once.
    const rtl::String shownDir = ExcludeTrailingPathDelimiter(dir);
    const std::string nativeDir = Native(shownDir);
    if (walk != nullptr && walk->bounded_) {
        std::string real;
        if (!Resolved(nativeDir, real)) {
            const int error = errno;
            if (error != ENOENT && error != ENOTDIR)
                walk->Report(nativeDir,
                             LeftOut(shownDir, true,
                                     u"its place cannot be resolved (" + ErrorText(error) + u")"));
            return found;
        }
        if (!Inside(walk->within_, real)) {
            walk->Report(nativeDir, LeftOut(shownDir, true,
                                            u"it lies outside " + walk->options_.within + u" (at " +
                                                Escaped(real) + u")"));
            return found;
        }
    }
    DIR* d = nullptr;
    // Opened once at most, however often the walk's opening runs it.
    const auto open = [&d, &nativeDir] {
        if (d == nullptr)
            d = opendir(nativeDir.c_str());
        return d != nullptr ? 0 : errno;
    };
    const bool opening = walk != nullptr && walk->options_.opening;
    const int error = opening ? walk->options_.opening(shownDir, open) : open();
    if (d == nullptr) {
        if (code != nullptr)
            *code = error;
        // A walk that opens its folders itself answers for a want of descriptors.
        const bool itsOwn = opening && (error == EMFILE || error == ENFILE);
        if (walk != nullptr && error != ENOENT && error != ENOTDIR && !itsOwn)
            walk->Report(nativeDir, LeftOut(shownDir, true,
                                            u"it cannot be opened (" + ErrorText(error) + u")"));
        return found;
    }
    const int32_t exclude = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    const rtl::String prefix = IncludeTrailingPathDelimiter(dir);
    const rtl::TEncoding* const utf8 = rtl::TEncoding::UTF8();
    // The native prefix, then each entry's name in turn: one buffer for the whole listing.
    std::string nativeFull = Native(prefix);
    const size_t nativePrefixSize = nativeFull.size();
    while (struct dirent* e = readdir(d)) {
        const std::string_view raw(e->d_name);
        if (raw == "." || raw == "..")
            continue;
        // A name that is not valid UTF-8 (strict decoding gives '') has no String that names
        // it: it is matched with U+FFFD for its bad bytes, looked at through its own bytes, and
        // left out.
        rtl::String name = utf8->GetString(Bytes(raw));
        const bool badName = name.empty();
        if (badName)
            name = rtl::Utf8ToString(raw);
        if (!MatchesFileMask(name, mask))
            continue;
        nativeFull.resize(nativePrefixSize);
        nativeFull += raw;
        struct stat st {};
        struct stat lst {};
        if (lstat(nativeFull.c_str(), &lst) != 0) {
            const int error = errno;
            // An entry gone since it was listed is simply not there.
            const bool maybeFolder = e->d_type == DT_DIR || e->d_type == DT_UNKNOWN;
            const int32_t guessed =
                (maybeFolder ? faDirectory : 0) | (raw[0] == '.' ? faHidden : 0);
            if (walk != nullptr && error != ENOENT && (guessed & exclude) == 0)
                walk->Report(nativeFull,
                             LeftOut(prefix + Escaped(raw), maybeFolder,
                                     u"its details cannot be read (" + ErrorText(error) + u")"));
            continue;
        }
        // A broken link is reported as the link itself.
        const bool followed = S_ISLNK(lst.st_mode) && stat(nativeFull.c_str(), &st) == 0;
        if (!followed)
            st = lst;
        TSearchRec r;
        r.Attr = AttrOf(st, name);
        if (S_ISLNK(lst.st_mode))
            r.Attr |= faSymLink;
        if ((r.Attr & exclude) != 0)
            continue;
        if (walk != nullptr) {
            const bool isFolder = S_ISDIR(st.st_mode);
            if (badName) {
                walk->Report(nativeFull, LeftOut(prefix + Escaped(raw), isFolder,
                                                 u"its name is not valid UTF-8"));
                continue;
            }
            if (followed && walk->bounded_) {
                std::string real;
                if (!Resolved(nativeFull, real)) {
                    const int error = errno; // before the report's texts are built
                    walk->Report(nativeFull, LeftOut(prefix + name, isFolder,
                                                     u"its link cannot be resolved (" +
                                                         ErrorText(error) + u")"));
                    continue;
                }
                if (!Inside(walk->within_, real)) {
                    walk->Report(nativeFull, LeftOut(prefix + name, isFolder,
                                                     u"it leads outside " + walk->options_.within +
                                                         u" (to " + Escaped(real) + u")"));
                    continue;
                }
            }
        } else if (badName) {
            continue; // as before: it cannot be named, so it is not found
        }
        r.Name = std::move(name);
        r.Size = S_ISDIR(st.st_mode) ? 0 : static_cast<int64_t>(st.st_size);
        r.Time = FromTimespec(st.st_mtim);
        r.LastAccess = FromTimespec(st.st_atim);
        r.Kind = KindOf(st);
        r.Id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
        found.push_back(std::move(r));
    }
    closedir(d);
    std::sort(found.begin(), found.end(),
              [](const TSearchRec& a, const TSearchRec& b) { return a.Name < b.Name; });
    return found;
}

} // namespace os
