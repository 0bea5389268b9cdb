#include "os/safe_write.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "os/files.h"

namespace os {

namespace {

constexpr size_t kDefaultChunk = 65536;
const char16_t* const kTempMark = u".~sw";

TSafeWriteFaults faults;

std::string Native(const rtl::String& s) {
    return rtl::StringToUtf8(s);
}

rtl::String ErrorText(const rtl::String& what, const rtl::String& name, int code) {
    return what + u" \"" + name + u"\": " + rtl::Utf8ToString(std::strerror(code));
}

TFileIdentity IdentityOfStat(const struct stat& st) {
    TFileIdentity id;
    id.exists = true;
    id.size = st.st_size;
    id.mtime_sec = st.st_mtim.tv_sec;
    id.mtime_nsec = st.st_mtim.tv_nsec;
    id.inode = st.st_ino;
    id.device = st.st_dev;
    id.mode = st.st_mode & 07777;
    return id;
}

mode_t DefaultMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// One write call, or the injected failure.
ssize_t WriteOnce(int fd, const char* p, size_t n) {
    ++faults.writes;
    if (faults.fail_write > 0 && faults.writes == faults.fail_write) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, p, n);
}

bool WriteAll(int fd, std::string_view bytes) {
    const size_t chunk = faults.chunk > 0 ? faults.chunk : kDefaultChunk;
    size_t done = 0;
    while (done < bytes.size()) {
        const size_t n = std::min(chunk, bytes.size() - done);
        const ssize_t w = WriteOnce(fd, bytes.data() + done, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(w);
    }
    return true;
}

bool PlaceNew(const std::string& temp, const std::string& target) {
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // No atomic no-replace rename on this file system: a hard link fails as well when the
    // target exists.
    if (::link(temp.c_str(), target.c_str()) != 0)
        return false;
    ::unlink(temp.c_str());
    return true;
}

void SyncFolder(const rtl::String& target) {
    const rtl::String dir = ExtractFileDir(ExpandFileName(target));
    const int fd = ::open(Native(dir.empty() ? rtl::String(u".") : dir).c_str(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool operator==(const TFileIdentity& a, const TFileIdentity& b) {
    if (a.exists != b.exists)
        return false;
    return !a.exists ||
           (a.size == b.size && a.mtime_sec == b.mtime_sec && a.mtime_nsec == b.mtime_nsec &&
            a.inode == b.inode && a.device == b.device);
}

TFileIdentity IdentityOf(const rtl::String& name) {
    struct stat st {};
    if (name.empty() || ::stat(Native(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return IdentityOfStat(st);
}

bool ReadFileWithIdentity(const rtl::String& name, std::string& bytes, TFileIdentity& identity,
                          rtl::String& error) {
    bytes.clear();
    identity = {};
    const int fd = name.empty() ? -1 : ::open(Native(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrorText(u"Cannot open file", name, name.empty() ? ENOENT : errno);
        identity.exists = IdentityOf(name).exists;
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int code = errno != 0 ? errno : EISDIR;
        ::close(fd);
        error = ErrorText(u"Cannot read file", name, code);
        return false;
    }
    identity = IdentityOfStat(st);
    char buffer[kDefaultChunk];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int code = errno;
            ::close(fd);
            bytes.clear();
            error = ErrorText(u"Cannot read file", name, code);
            return false;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

bool WriteFileSafely(const TSafeWrite& w, std::string_view bytes, rtl::String& error) {
    if (w.target.empty()) {
        error = u"No file name";
        return false;
    }
    const rtl::String folder = ExtractFilePath(w.target);
    std::string pattern = Native(folder + u"." + ExtractFileName(w.target) + kTempMark) + "XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = ErrorText(u"Cannot create a temporary file for", w.target, errno);
        return false;
    }
    const std::string temp = pattern;
    auto fail = [&](const char16_t* what, int code) {
        ::unlink(temp.c_str());
        error = ErrorText(what, w.target, code);
        return false;
    };
    const mode_t mode = w.mode >= 0 ? static_cast<mode_t>(w.mode) : DefaultMode();
    if (!WriteAll(fd, bytes)) {
        const int code = errno;
        ::close(fd);
        return fail(u"Cannot write", code);
    }
    if (::fsync(fd) != 0 || ::fchmod(fd, mode) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(u"Cannot write", code);
    }
    if (::close(fd) != 0)
        return fail(u"Cannot write", errno);

    if (faults.before_check)
        faults.before_check();
    if (!w.checked.empty() && !(IdentityOf(w.checked) == w.as_read))
        return fail(u"The file changed since it was read:", EBUSY);
    const std::string target = Native(w.target);
    bool placed = false;
    if (faults.fail_rename) {
        errno = EIO;
    } else if (w.placement == place_replacing) {
        placed = ::rename(temp.c_str(), target.c_str()) == 0;
    } else {
        placed = PlaceNew(temp, target);
    }
    if (!placed)
        return fail(u"Cannot put in place", errno);
    SyncFolder(w.target);
    return true;
}

namespace {

// Reads source, lets edit change its bytes, and writes them to target as placement says once
// source is still the file read, with source's permission bits.
bool WriteWhatWasRead(const rtl::String& source, const rtl::String& target, TPlacement placement,
                      const std::function<bool(std::string& bytes)>& edit, rtl::String& error) {
    std::string bytes;
    TFileIdentity identity;
    if (!ReadFileWithIdentity(source, bytes, identity, error))
        return false;
    if (edit && !edit(bytes))
        return false;
    TSafeWrite w;
    w.target = target;
    w.placement = placement;
    w.checked = source;
    w.as_read = identity;
    w.mode = static_cast<int32_t>(identity.mode);
    return WriteFileSafely(w, bytes, error);
}

} // namespace

bool RewriteFile(const rtl::String& name, const std::function<bool(std::string& bytes)>& edit,
                 rtl::String& error) {
    return WriteWhatWasRead(name, name, place_replacing, edit, error);
}

bool CopyFileNoReplace(const rtl::String& source, const rtl::String& dest, rtl::String& error) {
    return WriteWhatWasRead(source, dest, place_new, nullptr, error);
}

TSafeWriteFaults& SafeWriteFaults() {
    return faults;
}

TSafeWriteFaultScope::TSafeWriteFaultScope(TSafeWriteFaults f) {
    faults = std::move(f);
    faults.writes = 0;
}

TSafeWriteFaultScope::~TSafeWriteFaultScope() {
    faults = {};
}

bool IsSafeWriteTemporaryName(const rtl::String& name) {
    return !name.empty() && name[0] == u'.' && name.find(kTempMark) != rtl::String::npos;
}

} // namespace os
