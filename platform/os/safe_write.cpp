#include "os/safe_write.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <utility>

#include "os/files.h"
#include "rtl/exceptions.h"

namespace os {

namespace {

constexpr size_t kDefaultChunk = 65536;
// The piece a copy reads and writes at a time.
constexpr size_t kCopyPiece = size_t{1} << 20;
// The attribute that holds a file's access ACL.
constexpr const char* kAccessAcl = "system.posix_acl_access";
const char16_t* const kTempMark = u".~sw";

std::string Native(const rtl::String& s) {
    return rtl::StringToUtf8(s);
}

rtl::String ErrorText(const rtl::String& what, const rtl::String& name, int code) {
    return what + u" \"" + name + u"\": " + rtl::Utf8ToString(std::strerror(code));
}

// The bytes a write call takes at most: the fault plan's chunk where one is set, else most.
size_t ChunkOr(size_t most) {
    return rtl::IoFaults().chunk > 0 ? rtl::IoFaults().chunk : most;
}

// Writes all of bytes, at most chunk bytes a call; false with errno.
bool WriteAll(int fd, std::string_view bytes, size_t chunk = ChunkOr(kDefaultChunk)) {
    size_t done = 0;
    while (done < bytes.size()) {
        const size_t n = std::min(chunk, bytes.size() - done);
        const int64_t w = rtl::IoWrite(fd, bytes.data() + done, n, -1);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (w == 0) {
            errno = ENOSPC;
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

// The folder that holds target, as a message names it.
rtl::String FolderOf(const rtl::String& target) {
    return ExtractFileDir(ExpandFileName(target));
}

// The step that failed when the temporary file beside target could not be made (code): the
// folder's, where a file at the name could still be written and the folder refuses a new one.
TSafeWriteStep CreateFailure(const std::string& target, int code) {
    struct stat st {};
    const bool refused = code == EACCES || code == EPERM;
    return refused && ::lstat(target.c_str(), &st) == 0 ? sw_folder : sw_create;
}

// The signals that end a program whose handler looks at a save's note: held back while a
// rename places a file, until its note says so, so that a handler never sees a file in place
// that its note does not mark placed. The caller's own mask is put back afterwards, also when
// the placing fails or raises, so that a signal it had blocked stays blocked.
class TStopSignalsHeld {
public:
    TStopSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            sigaddset(&held, s);
        held_ = ::pthread_sigmask(SIG_BLOCK, &held, &callers_) == 0;
    }
    ~TStopSignalsHeld() {
        const int e = errno;
        if (held_)
            ::pthread_sigmask(SIG_SETMASK, &callers_, nullptr);
        errno = e;
    }
    TStopSignalsHeld(const TStopSignalsHeld&) = delete;
    TStopSignalsHeld& operator=(const TStopSignalsHeld&) = delete;

private:
    sigset_t callers_;
    bool held_ = false;
};

// Puts the complete temporary file at target, replacing a file there or only where none is;
// false with errno on failure (an injected rename fault included). Once the rename has put the
// file in place, the note is marked placed and its name cleared before a stop signal that came
// meanwhile is handled; the fault plan's after_rename runs between the rename and the mark.
bool Place(const std::string& temp, const std::string& target, TPlacement placement,
           TTemporaryNote* note) {
    if (rtl::InjectedIoFault(rtl::io_rename))
        return false;
    const TStopSignalsHeld held;
    const bool placed = placement == place_replacing ? ::rename(temp.c_str(), target.c_str()) == 0
                                                     : PlaceNew(temp, target);
    if (rtl::IoFaults().after_rename) {
        const int e = errno;
        rtl::IoFaults().after_rename();
        errno = e;
    }
    if (placed && note != nullptr) {
        note->MarkPlaced();
        note->Clear();
    }
    return placed;
}

// The bytes of the access ACL of the open file fd, or with fd -1 of the entry at path itself (a
// link not followed); empty where it has none or its file system keeps none.
std::string AccessAcl(int fd, const char* path) {
    const auto get = [&](void* into, size_t size) {
        return fd >= 0 ? ::fgetxattr(fd, kAccessAcl, into, size)
                       : ::lgetxattr(path, kAccessAcl, into, size);
    };
    std::string acl;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = get(nullptr, 0);
        if (size <= 0)
            return {};
        acl.resize(static_cast<size_t>(size));
        const ssize_t got = get(acl.data(), acl.size());
        if (got >= 0) {
            acl.resize(static_cast<size_t>(got));
            return acl;
        }
        if (errno != ERANGE) // not one that grew meanwhile
            return {};
    }
    return {};
}

// Gives the temporary file fd what keep says, once its bytes are written and before it is put
// in place: the owner and group where the process may (a failure does not fail the save), then
// the permission bits, as a change of owner clears set-id bits, which the kept bits never have,
// then the access ACL, which a change of the bits would narrow. Where the ACL cannot be given,
// or its group was not, the group's bits go: under an ACL they are its mask, not the group's.
// A mode kept without an ACL takes away the one the kernel gave the file from its folder's
// default ACL, so that the file has the bits kept and no more; where that fails, the group's
// bits go too. Nothing for a file that keeps no mode: it has the mode the kernel made it with
// (and its folder's default ACL). The bits the file has, in bits; false with errno when they
// cannot be given.
bool GiveKeptMode(int fd, const TKeptMode& keep, uint32_t& bits) {
    if (keep.mode < 0)
        return true;
    mode_t given = static_cast<mode_t>(keep.mode) & 0777;
    if (keep.acl.empty() && ::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA &&
        errno != EOPNOTSUPP)
        given &= ~static_cast<mode_t>(070);
    bool groupGiven = true;
    if (keep.owner >= 0 || keep.group >= 0) {
        const auto uid = keep.owner >= 0 ? static_cast<uid_t>(keep.owner) : static_cast<uid_t>(-1);
        const auto gid = keep.group >= 0 ? static_cast<gid_t>(keep.group) : static_cast<gid_t>(-1);
        // Another's file may still keep its group, where the group is one of the process's.
        if (::fchown(fd, uid, gid) != 0 && keep.owner >= 0)
            ::fchown(fd, static_cast<uid_t>(-1), gid);
        struct stat st {};
        groupGiven = keep.group < 0 || (::fstat(fd, &st) == 0 && st.st_gid == gid);
        if (!groupGiven && keep.group_or_no_group_bits)
            given &= ~static_cast<mode_t>(070);
    }
    if (::fchmod(fd, given) != 0)
        return false;
    if (!keep.acl.empty() &&
        (!groupGiven || ::fsetxattr(fd, kAccessAcl, keep.acl.data(), keep.acl.size(), 0) != 0)) {
        given &= ~static_cast<mode_t>(070);
        if (::fchmod(fd, given) != 0)
            return false;
    }
    bits = given;
    return true;
}

// Gives the file fd the modification time of the file read (its access time left as it is).
bool GiveModificationTime(int fd, const TFileIdentity& read) {
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(read.mtime_sec);
    times[1].tv_nsec = static_cast<long>(read.mtime_nsec);
    return ::futimens(fd, times) == 0;
}

// The longest file name the system takes, in bytes.
constexpr size_t kNameMax = 255;
// What a temporary name adds to its stem: the leading "." and ".~sw" plus six random characters.
constexpr size_t kTempNameExtra = 1 + 4 + 6;

// The folder part of target and the pattern of a temporary name beside it: "." + the file's
// name + ".~sw" + "XXXXXX", the name cut (on a UTF-8 character boundary) so that the whole
// stays within the system's limit.
std::string TempPattern(const rtl::String& target) {
    std::string stem = Native(ExtractFileName(target));
    if (stem.size() + kTempNameExtra > kNameMax) {
        size_t cut = kNameMax - kTempNameExtra;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80)
            --cut;
        stem.resize(cut);
    }
    return Native(ExtractFilePath(target)) + "." + stem + Native(kTempMark) + "XXXXXX";
}

// Makes a new temporary file beside target, exclusively: O_EXCL refuses any name that exists, a
// symbolic link included. A file that will be given a kept mode is made only the user's own
// until then; one that keeps none is made as any new file is (0666, less what the umask and a
// folder's default ACL take, as the kernel applies them), so that its mode is a new file's
// without the process's umask ever being changed. The note, when given, holds each name tried
// from before the file is made. The file descriptor (-1 with errno on failure) and, in temp,
// the file's name.
int MakeTemporaryFile(const rtl::String& target, const TKeptMode& keep, std::string& temp,
                      TTemporaryNote* note) {
    const mode_t made = keep.mode >= 0 ? 0600 : 0666;
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    temp = TempPattern(target);
    const size_t at = temp.size() - 6;
    for (int attempt = 0; attempt < 100; ++attempt) {
        uint8_t random[6];
        ssize_t got = 0;
        while ((got = ::getrandom(random, sizeof random, 0)) < 0 && errno == EINTR) {
        }
        if (got != static_cast<ssize_t>(sizeof random))
            return -1;
        for (size_t i = 0; i < sizeof random; ++i)
            temp[at + i] = kLetters[random[i] % (sizeof kLetters - 1)];
        if (note != nullptr && !note->Set(temp)) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, made);
        if (fd >= 0)
            return fd;
        const int code = errno;
        if (note != nullptr)
            note->Clear();
        errno = code;
        if (code != EEXIST)
            return -1;
    }
    return -1;
}

// Removes the temporary file, then its name from the note.
void RemoveTemporaryFile(const std::string& temp, TTemporaryNote* note) {
    ::unlink(temp.c_str());
    if (note != nullptr)
        note->Clear();
}

// What a save does once its file is in place (its note marked so by Place): runs the fault
// plan's after_place.
void Placed() {
    if (rtl::IoFaults().after_place)
        rtl::IoFaults().after_place();
}

// Flushes the folder of target to disk, where it can (the file is in place by then: a failure,
// want of memory included, only leaves the rename to the system's own flush).
void SyncFolder(const rtl::String& target) noexcept {
    try {
        const rtl::String dir = ExtractFileDir(ExpandFileName(target));
        const int fd = ::open(Native(dir.empty() ? rtl::String(u".") : dir).c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    } catch (...) {
    }
}

// Why OpenRegularFile opened nothing.
enum TOpenRefusal : uint8_t {
    or_none,
    or_open,         // the system refused an open (code)
    or_stat,         // the file's status could not be taken (code)
    or_not_regular,  // no regular file (st)
    or_not_expected, // not the file expected (st)
};

// Whether st is a regular file, and the one expected when given.
TOpenRefusal Refusal(const struct stat& st, const TFileId* expected) {
    if (!S_ISREG(st.st_mode))
        return or_not_regular;
    if (expected != nullptr && (static_cast<uint64_t>(st.st_dev) != expected->device ||
                                static_cast<uint64_t>(st.st_ino) != expected->inode))
        return or_not_expected;
    return or_none;
}

// How long the kernel waits for a lease holder before it breaks the lease itself.
std::chrono::milliseconds LeaseBreakTime() {
    long seconds = 45;
    if (FILE* f = std::fopen("/proc/sys/fs/lease-break-time", "re")) {
        long v = 0;
        if (std::fscanf(f, "%ld", &v) == 1 && v >= 0)
            seconds = v;
        std::fclose(f);
    }
    return std::chrono::seconds(seconds);
}

// How long the opens go on past the lease break time: the kernel counts that time from the
// first open in its own ticks, so a lease it breaks is always waited out.
constexpr std::chrono::seconds kLeaseMargin{1};

// An open descriptor, closed when its owner goes.
class TDescriptor {
public:
    TDescriptor() = default;
    explicit TDescriptor(int fd) : fd_(fd) {}
    TDescriptor(TDescriptor&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    TDescriptor& operator=(TDescriptor&& o) noexcept {
        Reset(std::exchange(o.fd_, -1));
        return *this;
    }
    ~TDescriptor() { Reset(); }

    int Get() const { return fd_; }
    bool Open() const { return fd_ >= 0; }
    // Hands the descriptor on, no longer closing it.
    int Release() { return std::exchange(fd_, -1); }
    // Closes the descriptor held, if any, and holds fd instead; errno is kept.
    void Reset(int fd = -1) {
        if (fd_ >= 0) {
            const int e = errno;
            ::close(fd_);
            errno = e;
        }
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

// Opens name for reading, following links, once what it leads to is a regular file (the one
// expected, when given); fills st with its status. Nothing blocks on a FIFO or a device, while
// an open that another process's lease holds up waits for the lease to be broken. The file is
// first taken with O_PATH, which neither blocks nor breaks a lease, and checked; then that same
// file is opened through its descriptor's entry in DescriptorFolder. Where that folder is
// missing (no /proc), the name is opened without blocking, again while a lease break keeps it
// back, and what that gives is checked in turn: never by name with blocking, as the name may
// lead to a FIFO by then.
// Nothing open, with refusal (and code or st), when nothing was opened.
TDescriptor OpenRegularFile(const std::string& name, const TFileId* expected, struct stat& st,
                            TOpenRefusal& refusal, int& code) {
    const auto refuse = [&](TOpenRefusal why, int error) {
        refusal = why;
        code = error;
        return TDescriptor();
    };
    TDescriptor path(::open(name.c_str(), O_PATH | O_CLOEXEC));
    if (!path.Open())
        return refuse(or_open, errno);
    if (::fstat(path.Get(), &st) != 0)
        return refuse(or_stat, errno);
    if (const TOpenRefusal why = Refusal(st, expected); why != or_none)
        return refuse(why, 0);
    const std::string entry = DescriptorFolder.load() + std::to_string(path.Get());
    TDescriptor fd;
    do {
        fd.Reset(::open(entry.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    } while (!fd.Open() && errno == EINTR);
    const int reopenError = errno;
    path.Reset();
    if (fd.Open()) {
        // The same file; its status now, after a lease holder may have written to it.
        if (::fstat(fd.Get(), &st) != 0)
            return refuse(or_stat, errno);
        refusal = or_none;
        return fd;
    }
    if (reopenError != ENOENT)
        return refuse(or_open, reopenError);
    // The first open that a lease holds up starts the lease's break; the kernel ends the lease
    // itself once its break time has passed.
    std::chrono::steady_clock::time_point deadline{};
    int openError = 0;
    for (bool first = true;; first = false) {
        fd.Reset(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        openError = errno;
        if (fd.Open() || openError != EWOULDBLOCK)
            break;
        const auto now = std::chrono::steady_clock::now();
        if (first)
            deadline = now + LeaseBreakTime() + kLeaseMargin;
        else if (now > deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!fd.Open())
        return refuse(or_open, openError);
    if (::fstat(fd.Get(), &st) != 0)
        return refuse(or_stat, errno);
    if (const TOpenRefusal why = Refusal(st, expected); why != or_none)
        return refuse(why, 0);
    refusal = or_none;
    return fd;
}

} // namespace

bool MayReplace(const std::string& target, int& code) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0)
        return true; // nothing there: the temporary file's making says what else is wrong
    if (S_ISREG(st.st_mode)) {
        // A regular file at the name itself: asked as an open for writing would be answered.
        // An immutable or append-only file refuses the rename over it whatever the permissions:
        // asked of its flags too, since the kernel's access answer for one (EPERM) cannot be
        // told from a filter's.
        int refusal = 0;
        if (!MayAccess(target, W_OK, refusal)) {
            if (refusal == ENOENT)
                return true;
            code = refusal;
            return false;
        }
        if (FlaggedAgainstRemoval(target, false)) {
            code = EPERM;
            return false;
        }
        return true;
    }
    if (S_ISLNK(st.st_mode) && ::stat(target.c_str(), &st) != 0)
        return true; // a link to nothing
    code = 0;
    return !S_ISFIFO(st.st_mode) && !S_ISSOCK(st.st_mode) && !S_ISCHR(st.st_mode) &&
           !S_ISBLK(st.st_mode);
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
    id.owner = st.st_uid;
    id.group = st.st_gid;
    return id;
}

void TTemporaryNote::RemoveNamedFile() const noexcept {
    if (set_.load())
        ::unlink(name_);
}

std::string TTemporaryNote::Name() const {
    return set_.load() ? std::string(name_) : std::string();
}

bool TTemporaryNote::Set(const std::string& name) noexcept {
    set_.store(false);
    placed_.store(false);
    if (name.size() >= kRoom)
        return false;
    std::memcpy(name_, name.c_str(), name.size() + 1);
    set_.store(true);
    return true;
}

void TTemporaryNote::Clear() noexcept {
    set_.store(false);
}

std::atomic<const char*> DescriptorFolder{"/proc/self/fd/"};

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

TFileIdentity IdentityOfEntry(const rtl::String& name) {
    struct stat st {};
    if (name.empty() || ::lstat(Native(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return IdentityOfStat(st);
}

int OpenFileToRead(const rtl::String& name, TFileIdentity& identity, rtl::String& error,
                   const TFileId* expected, int* code) {
    identity = {};
    int failure = 0;
    const auto fail = [&](const rtl::String& text, int error_code) {
        error = text;
        if (code != nullptr)
            *code = error_code;
        return -1;
    };
    if (code != nullptr)
        *code = 0;
    struct stat st {};
    TOpenRefusal refusal = or_none;
    TDescriptor fd;
    if (name.empty()) {
        refusal = or_open;
        failure = ENOENT;
    } else {
        fd = OpenRegularFile(Native(name), expected, st, refusal, failure);
    }
    switch (refusal) {
    case or_none:
        break;
    case or_open:
        identity.exists = IdentityOf(name).exists;
        return fail(ErrorText(u"Cannot open file", name, failure), failure);
    case or_stat:
        return fail(ErrorText(u"Cannot read file", name, failure), failure);
    case or_not_regular:
        if (S_ISDIR(st.st_mode))
            return fail(ErrorText(u"Cannot read file", name, EISDIR), EISDIR);
        return fail(u"Cannot read file \"" + name + u"\": it is not a regular file", 0);
    case or_not_expected:
        identity = IdentityOfStat(st);
        return fail(u"Cannot read file \"" + name + u"\": it is no longer the file that was listed",
                    0);
    }
    identity = IdentityOfStat(st);
    identity.acl = AccessAcl(fd.Get(), nullptr);
    return fd.Release();
}

std::atomic<size_t> LargestCopyPiece{0};

bool ReadFileWithIdentity(const rtl::String& name, std::string& bytes, TFileIdentity& identity,
                          rtl::String& error, const TFileId* expected, int* code) {
    bytes.clear();
    const TDescriptor fd(OpenFileToRead(name, identity, error, expected, code));
    if (!fd.Open())
        return false;
    const auto fail = [&](const rtl::String& text, int error_code) {
        error = text;
        if (code != nullptr)
            *code = error_code;
        return false;
    };
    char buffer[kDefaultChunk];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int readError = errno;
            bytes.clear();
            return fail(ErrorText(u"Cannot read file", name, readError), readError);
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

namespace {

// The code an exception out of a file job stands for (ENOMEM for want of memory, else EIO),
// with its reason in error where that can still be made; for the handler of a call that answers
// a bool, which lets no exception out.
int CaughtFailure(const char16_t* what, const rtl::String& name, rtl::String& error) noexcept {
    int code = EIO;
    std::string reason;
    try {
        throw;
    } catch (const std::bad_alloc&) {
        code = ENOMEM;
    } catch (const std::exception& e) {
        try {
            reason = e.what();
        } catch (...) {
        }
    } catch (...) {
    }
    try {
        error = reason.empty() ? ErrorText(what, name, code)
                               : what + (u" \"" + name + u"\": ") + rtl::Utf8ToString(reason);
    } catch (...) {
    }
    return code;
}

// The error of a safe write of target refused by MayReplace with code.
rtl::String RefusalText(const rtl::String& target, int code) {
    return code != 0 ? ErrorText(u"Cannot replace", target, code)
                     : u"Cannot replace \"" + target + u"\": it is not a regular file";
}

// The steps of every whole-file write: makes the temporary file beside w.target, lets fill
// write its bytes (false with errno when writing failed), gives it w's mode and time, flushes,
// closes, checks and places it as w says. A replacement refuses what MayReplace refuses, before
// the temporary file is made and again just before it is placed. On any failure the temporary
// file is removed and the target left as it was; so too when an exception passes through.
bool WriteAndPlace(const TSafeWrite& w, const std::function<bool(int fd)>& fill, rtl::String& error,
                   TSafeWriteFailure* failure) {
    auto report = [&](TSafeWriteStep step, const char16_t* what, int code) {
        error = ErrorText(what, w.target, code);
        if (failure != nullptr)
            *failure = {step, code};
        return false;
    };
    auto refuse = [&](int code) {
        error = RefusalText(w.target, code);
        if (failure != nullptr)
            *failure = {sw_refused, code};
        return false;
    };
    if (w.target.empty()) {
        report(sw_create, u"", ENOENT);
        error = u"No file name";
        return false;
    }
    const std::string target = Native(w.target);
    int refusal = 0;
    if (w.placement == place_replacing && !MayReplace(target, refusal))
        return refuse(refusal);
    std::string temp;
    int fd = MakeTemporaryFile(w.target, w.mode, temp, w.note);
    if (fd < 0) {
        const int code = errno;
        if (CreateFailure(target, code) == sw_create)
            return report(sw_create, u"Cannot create a temporary file for", code);
        report(sw_folder, u"", code);
        error = u"Cannot create a temporary file for \"" + w.target + u"\" in its folder \"" +
                FolderOf(w.target) + u"\": " + rtl::Utf8ToString(std::strerror(code));
        return false;
    }
    try {
        auto fail = [&](TSafeWriteStep step, const char16_t* what, int code) {
            RemoveTemporaryFile(temp, w.note);
            return report(step, what, code);
        };
        uint32_t given = 0;
        if (!fill(fd) || !GiveKeptMode(fd, w.mode, given) ||
            (w.source_time && !GiveModificationTime(fd, w.as_read)) ||
            (w.sync && rtl::IoSync(fd) != 0)) {
            const int code = errno;
            rtl::IoClose(std::exchange(fd, -1));
            return fail(sw_write, u"Cannot write", code);
        }
        if (rtl::IoClose(std::exchange(fd, -1)) != 0 && errno != EINTR)
            return fail(sw_close, u"Cannot write", errno);

        if (rtl::IoFaults().before_check)
            rtl::IoFaults().before_check();
        if (!w.checked.empty() && !(IdentityOf(w.checked) == w.as_read))
            return fail(sw_check, u"The file changed since it was read:", EBUSY);
        if (w.placement == place_replacing && !MayReplace(target, refusal)) {
            RemoveTemporaryFile(temp, w.note);
            return refuse(refusal);
        }
        if (!Place(temp, target, w.placement, w.note))
            return fail(sw_place, u"Cannot put in place", errno);
    } catch (...) {
        if (fd >= 0)
            ::close(fd);
        RemoveTemporaryFile(temp, w.note);
        throw;
    }
    Placed();
    if (w.sync)
        SyncFolder(w.target);
    return true;
}

} // namespace

bool WriteFileSafely(const TSafeWrite& w, std::string_view bytes, rtl::String& error,
                     TSafeWriteFailure* failure) {
    try {
        return WriteAndPlace(
            w, [bytes](int fd) { return WriteAll(fd, bytes); }, error, failure);
    } catch (...) {
        const int code = CaughtFailure(u"Cannot write", w.target, error);
        if (failure != nullptr)
            *failure = {sw_write, code};
        return false;
    }
}

void RaiseSafeWriteFailure(const rtl::String& fileName, const TSafeWriteFailure& failure) {
    const rtl::String reason = rtl::Utf8ToString(std::strerror(failure.code));
    switch (failure.step) {
    case sw_create:
        throw rtl::EFCreateError(u"Cannot create file \"" + fileName + u"\". " + reason);
    case sw_close:
        throw rtl::EWriteError(u"Cannot close file \"" + fileName + u"\". " + reason);
    case sw_place:
        throw rtl::EFCreateError(u"Cannot create file \"" + fileName + u"\". " + reason);
    case sw_check:
        throw rtl::EFCreateError(u"Cannot create file \"" + fileName + u"\".");
    case sw_refused:
        throw rtl::EFCreateError(u"Cannot create file \"" + fileName + u"\". " +
                                 (failure.code != 0 ? reason : u"It is not a regular file"));
    case sw_folder:
        throw rtl::EFCreateError(u"Cannot create file \"" + fileName +
                                 u"\". No file can be made in its folder \"" + FolderOf(fileName) +
                                 u"\": " + reason);
    case sw_none:
    case sw_write:
        break;
    }
    throw rtl::EWriteError(u"Stream write error");
}

TKeptMode ModeToKeep(const rtl::String& name) {
    // The entry itself, a link not followed: the file a link leads to is not the one replaced.
    TFileIdentity now = IdentityOfEntry(name);
    if (!now.exists)
        return {};
    now.acl = AccessAcl(-1, Native(name).c_str());
    TKeptMode keep = ModeToCopy(now, true);
    // New bytes hold nothing of the old file's: its group keeps its bits where it cannot be
    // given, as the file's own group did.
    keep.group_or_no_group_bits = false;
    return keep;
}

TKeptMode ModeToCopy(const TFileIdentity& read, bool replacesIt) {
    // Set-id and sticky bits serve nothing on a file written anew, so they are never kept.
    TKeptMode keep(static_cast<int32_t>(read.mode & 0777));
    keep.owner = replacesIt ? static_cast<int64_t>(read.owner) : -1;
    keep.group = read.group;
    keep.group_or_no_group_bits = true;
    keep.acl = read.acl;
    return keep;
}

namespace {

// How the bytes of the file read from source (identity) are written to target: placed as
// placement says once source is still that file, with os::ModeToCopy of it (replacesIt when
// target is that very file, or the file moved) and, with keepTime, its modification time.
TSafeWrite WriteOfWhatWasRead(const rtl::String& source, const rtl::String& target,
                              TPlacement placement, const TFileIdentity& identity, bool replacesIt,
                              bool keepTime) {
    TSafeWrite w;
    w.target = target;
    w.placement = placement;
    w.checked = source;
    w.as_read = identity;
    w.mode = ModeToCopy(identity, replacesIt);
    w.source_time = keepTime;
    return w;
}

// Whether the entry at dest itself (a link not followed) is the file identity describes.
bool EntryIsFile(const rtl::String& dest, const TFileIdentity& identity) {
    const TFileIdentity entry = IdentityOfEntry(dest);
    return identity.exists && entry.exists && entry.device == identity.device &&
           entry.inode == identity.inode;
}

// Copies what is left of the open file from into the temporary file to, a piece at a time, each
// written as a safe write's bytes are; false with errno, and readError set where reading failed.
bool CopyInPieces(int from, int to, char* piece, size_t size, int& readError) {
    for (;;) {
        const ssize_t n = ::read(from, piece, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            readError = errno;
            return false;
        }
        if (n == 0)
            return true;
        if (!WriteAll(to, std::string_view(piece, static_cast<size_t>(n)), size))
            return false;
    }
}

bool CopyOpenedFile(const rtl::String& source, const rtl::String& dest, TPlacement placement,
                    bool keepTime, rtl::String& error, int* code, TCopyKind kind, TCopyMade* made) {
    // The file's own entry, in any spelling or a hard link, already holds its bytes: replacing
    // it by a copy would only give it to the process. A link is no copy: it is replaced. Asked
    // before the file is opened, as a file the process may not read is its own copy too.
    if (placement == place_replacing && EntryIsFile(dest, IdentityOf(source))) {
        if (code != nullptr)
            *code = 0;
        return true;
    }
    TFileIdentity identity;
    const TDescriptor from(OpenFileToRead(source, identity, error, nullptr, code));
    if (!from.Open())
        return false;
    if (placement == place_replacing && EntryIsFile(dest, identity))
        return true;
    const size_t size = ChunkOr(kCopyPiece);
    const std::unique_ptr<char[]> piece(new char[size]);
    for (size_t held = LargestCopyPiece.load(); held < size;)
        if (LargestCopyPiece.compare_exchange_weak(held, size))
            break;
    int readError = 0;
    TSafeWriteFailure failure;
    TFileId copy;
    const bool copied = WriteAndPlace(
        WriteOfWhatWasRead(source, dest, placement, identity, kind == copy_moved, keepTime),
        [&](int to) {
            struct stat st {};
            if (::fstat(to, &st) != 0)
                return false;
            copy = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
            return CopyInPieces(from.Get(), to, piece.get(), size, readError);
        },
        error, &failure);
    if (copied && made != nullptr)
        *made = {{identity.device, identity.inode}, copy};
    if (!copied && readError != 0) {
        error = ErrorText(u"Cannot read file", source, readError);
        failure.code = readError;
    }
    if (!copied && code != nullptr)
        *code = failure.code;
    return copied;
}

} // namespace

bool RewriteFile(const rtl::String& name, const std::function<bool(std::string& bytes)>& edit,
                 rtl::String& error) {
    try {
        // Only the regular file at the name itself, read as the entry seen: a link's target (as
        // root, anyone's file) is neither edited nor copied to the link's name.
        struct stat st {};
        if (name.empty() || ::lstat(Native(name).c_str(), &st) != 0) {
            error = ErrorText(u"Cannot open file", name, name.empty() ? ENOENT : errno);
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            error = u"Cannot rewrite file \"" + name + u"\": it is not itself a regular file";
            return false;
        }
        const TFileId entry{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
        std::string bytes;
        TFileIdentity identity;
        if (!ReadFileWithIdentity(name, bytes, identity, error, &entry))
            return false;
        if (edit && !edit(bytes))
            return false;
        return WriteFileSafely(
            WriteOfWhatWasRead(name, name, place_replacing, identity, true, false), bytes, error);
    } catch (...) {
        CaughtFailure(u"Cannot rewrite file", name, error);
        return false;
    }
}

bool CopyFileSafely(const rtl::String& source, const rtl::String& dest, TPlacement placement,
                    bool keepTime, rtl::String& error, int* code, TCopyKind kind, TCopyMade* made) {
    try {
        return CopyOpenedFile(source, dest, placement, keepTime, error, code, kind, made);
    } catch (...) {
        const int failure = CaughtFailure(u"Cannot copy file", source, error);
        if (code != nullptr)
            *code = failure;
        return false;
    }
}

bool CopyFileNoReplace(const rtl::String& source, const rtl::String& dest, rtl::String& error) {
    return CopyFileSafely(source, dest, place_new, false, error);
}

TSafeFileStream::TCreated TSafeFileStream::Create(const rtl::String& target, TPlacement placement,
                                                  const TKeptMode& mode, TTemporaryNote* note) {
    if (target.empty())
        throw rtl::EFCreateError(u"Cannot create file \"\". " +
                                 rtl::Utf8ToString(std::strerror(ENOENT)));
    int refusal = 0;
    if (placement == place_replacing && !MayReplace(Native(target), refusal))
        RaiseSafeWriteFailure(target, {sw_refused, refusal});
    TCreated c;
    c.fd = MakeTemporaryFile(target, mode, c.temp, note);
    int code = errno;
    struct stat st {};
    if (c.fd < 0)
        RaiseSafeWriteFailure(target, {CreateFailure(Native(target), code), code});
    if (::fstat(c.fd, &st) != 0) {
        code = errno;
        ::close(c.fd);
        RemoveTemporaryFile(c.temp, note);
        RaiseSafeWriteFailure(target, {sw_create, code});
    }
    c.kept = mode;
    c.device = st.st_dev;
    c.inode = st.st_ino;
    // A new file's mode is learnt from the file the kernel made; a kept one is given at Commit.
    c.mode = mode.mode >= 0 ? static_cast<uint32_t>(mode.mode) : st.st_mode & 0777;
    return c;
}

namespace {

// What a stream's new file keeps: a replacement that is given nothing keeps the replaced file's
// bits, owner and group, so that no replacing writer can leave the rule out.
TKeptMode StreamMode(const rtl::String& target, TPlacement placement, const TKeptMode& given) {
    return placement == place_replacing && given.mode < 0 ? ModeToKeep(target) : given;
}

} // namespace

TSafeFileStream::TSafeFileStream(const rtl::String& target, TPlacement placement, TKeptMode mode,
                                 TTemporaryNote* note)
    : TSafeFileStream(target, placement, note,
                      Create(target, placement, StreamMode(target, placement, mode), note)) {}

TSafeFileStream::TSafeFileStream(const rtl::String& target, TPlacement placement,
                                 TTemporaryNote* note, TCreated created)
    : rtl::TFileStream(target, TOpenFile{created.fd}), temp_(std::move(created.temp)),
      fd_(created.fd), kept_(created.kept), note_(note), placement_(placement),
      device_(created.device), inode_(created.inode), mode_(created.mode) {}

bool TSafeFileStream::SetMode(uint32_t bits) {
    if (temp_.empty() || ::fchmod(fd_, bits & 0777) != 0)
        return false;
    kept_.mode = static_cast<int32_t>(bits & 0777);
    mode_ = bits & 0777;
    return true;
}

void TSafeFileStream::CheckAtCommit(const rtl::String& checked, const TFileIdentity& as_read) {
    checked_ = checked;
    checkedAsRead_ = as_read;
}

TSafeFileStream::~TSafeFileStream() {
    Discard();
}

void TSafeFileStream::Failed(int code) {
    if (writeError_ == 0)
        writeError_ = code != 0 ? code : EIO;
}

// A write the system refused shows as a short count, with errno still the system's reason.
int32_t TSafeFileStream::Write(const void* buffer, int32_t count) {
    const int32_t n = rtl::TFileStream::Write(buffer, count);
    if (n < count)
        Failed(errno);
    return n;
}

int64_t TSafeFileStream::Seek(int64_t offset, rtl::TSeekOrigin origin) {
    try {
        return rtl::TFileStream::Seek(offset, origin);
    } catch (const rtl::EWriteError&) {
        Failed(errno);
        throw;
    }
}

void TSafeFileStream::Discard() {
    if (temp_.empty())
        return;
    RemoveTemporaryFile(temp_, note_);
    temp_.clear();
    try {
        Close();
    } catch (const rtl::Exception&) {
        // The file is gone: nothing of it is kept whatever the close says.
    }
}

void TSafeFileStream::Commit(bool sync) {
    if (temp_.empty())
        return;
    // Each step apart, so that errno is still the failed step's when it raises.
    try {
        Flush();
        // The bytes are written: the file gets what it keeps before it is placed (the
        // descriptor is the stream's until Close).
        if (!GiveKeptMode(fd_, kept_, mode_)) {
            Failed(errno);
            throw rtl::EWriteError(u"Stream write error");
        }
        if (sync)
            FlushToDisk();
        Close();
    } catch (...) {
        Failed(errno);
        Discard();
        throw;
    }
    if (rtl::IoFaults().before_check)
        rtl::IoFaults().before_check();
    if (!checked_.empty() && !(IdentityOf(checked_) == checkedAsRead_)) {
        Discard();
        RaiseSafeWriteFailure(FileName(), {sw_check, EBUSY});
    }
    const std::string target = Native(FileName());
    if (int refusal = 0; placement_ == place_replacing && !MayReplace(target, refusal)) {
        Discard();
        RaiseSafeWriteFailure(FileName(), {sw_refused, refusal});
    }
    if (!Place(temp_, target, placement_, note_)) {
        const int code = errno;
        Discard();
        RaiseSafeWriteFailure(FileName(), {sw_place, code});
    }
    temp_.clear();
    committed_ = true;
    Placed();
    if (sync)
        SyncFolder(FileName());
}

TFileIdentity TSafeFileStream::Committed() const {
    TFileIdentity id;
    if (committed_) {
        id.exists = true;
        id.device = device_;
        id.inode = inode_;
        id.mode = mode_;
    }
    return id;
}

rtl::String MakeTemporaryFolder(const rtl::String& beside) {
    std::string pattern = TempPattern(beside);
    if (beside.empty() || ::mkdtemp(pattern.data()) == nullptr)
        throw rtl::EFCreateError(ErrorText(u"Cannot create a temporary folder for", beside,
                                           beside.empty() ? ENOENT : errno));
    return rtl::Utf8ToString(pattern);
}

bool IsSafeWriteTemporaryName(const rtl::String& name) {
    return !name.empty() && name[0] == u'.' && name.find(kTempMark) != rtl::String::npos;
}

} // namespace os
