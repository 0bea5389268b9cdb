#include "os/shared_memory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "os/mutexes.h"

namespace os {

SharedMemoryMakerHookFn SharedMemoryMakerHook = nullptr;

namespace {

// Rounds of open-or-create. A round is spent only when the name changed under us or another
// opener was judging the same unsized object at once; waiting for a maker spends none.
constexpr int kAttempts = 1000;

int LockWaiting(int fd, int operation) {
    int r;
    do {
        r = flock(fd, operation);
    } while (r != 0 && errno == EINTR);
    return r;
}

// Whether the name still names the object open at fd (st is its status).
bool NamesObject(const std::string& objectName, const struct stat& st) {
    const int check = shm_open(objectName.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (check < 0)
        return false;
    struct stat now {};
    const bool same = fstat(check, &now) == 0 && now.st_ino == st.st_ino && now.st_dev == st.st_dev;
    ::close(check);
    return same;
}

bool NamesObject(const std::string& objectName, int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && NamesObject(objectName, st);
}

} // namespace

std::string SharedMemoryObjectName(const rtl::String& name) {
    return "/qx-" + std::to_string(getuid()) + "-" + EscapedObjectName(name);
}

TSharedMemory::~TSharedMemory() {
    Close();
}

// The name changes hands only under the exclusive lock of the object it names, after a check
// that it still names it: the maker's failure, the last holder's Close, and an opener removing
// an object whose maker died before sizing it. So while a process holds a lock on an object
// that the name was found to name, no other process can remove that name.
bool TSharedMemory::Open(const rtl::String& name, size_t size, bool& created) {
    Close();
    created = false;
    const std::string objectName = SharedMemoryObjectName(name);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        bool made = false;
        int fd = shm_open(objectName.c_str(), O_RDWR | O_CLOEXEC, 0);
        if (fd < 0 && errno == ENOENT) {
            fd = shm_open(objectName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0 && errno == EEXIST) {
                continue; // another process made it meanwhile
            }
            made = fd >= 0;
        }
        if (fd < 0) {
            return false;
        }
        if (made) {
            if (SharedMemoryMakerHook)
                SharedMemoryMakerHook(false);
            // Held exclusively until sized: openers wait for that, and one that finds the object
            // unsized after all knows that its maker is gone. Before this lock an opener may
            // already have taken the object for a dead maker's and removed it: start again then.
            if (LockWaiting(fd, LOCK_EX) != 0) {
                ::close(fd); // left unsized, for the next opener to remove
                return false;
            }
            if (!NamesObject(objectName, fd)) {
                ::close(fd);
                continue;
            }
            if (SharedMemoryMakerHook)
                SharedMemoryMakerHook(true);
            // The pages are reserved now, so that a full /dev/shm refuses the open here
            // rather than killing the process with SIGBUS at its first write beyond them.
            if (size == 0 || posix_fallocate(fd, 0, static_cast<off_t>(size)) != 0) {
                shm_unlink(objectName.c_str());
                ::close(fd);
                return false;
            }
        }
        // The maker's exclusive lock becomes a shared one here; an opener waits for the sizing.
        struct stat st {};
        if (LockWaiting(fd, LOCK_SH) != 0 || fstat(fd, &st) != 0 || st.st_uid != getuid() ||
            (st.st_mode & 0777) != 0600) {
            ::close(fd);
            return false;
        }
        // The last holder may have removed the name between our open and our lock: then the
        // name is free again (or names a newer object), and this one is on its way out.
        if (!NamesObject(objectName, st)) {
            ::close(fd);
            continue;
        }
        const size_t mapped = static_cast<size_t>(st.st_size);
        if (mapped == 0) {
            // Its maker died before sizing it, or has not locked it yet. Remove it only when no
            // one else holds it (another opener may be judging it too; a maker that locks
            // afterwards finds its name gone and starts again), then make it afresh.
            if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
                if (fstat(fd, &st) == 0 && st.st_size == 0 && NamesObject(objectName, st))
                    shm_unlink(objectName.c_str());
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ::close(fd);
            continue;
        }
        void* base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (base == MAP_FAILED) {
            ::close(fd);
            return false;
        }
        fd_ = fd;
        base_ = static_cast<uint8_t*>(base);
        size_ = mapped;
        objectName_ = objectName;
        created = made;
        return true;
    }
    return false;
}

void TSharedMemory::Close() {
    if (base_) {
        munmap(base_, size_);
        base_ = nullptr;
        size_ = 0;
    }
    if (fd_ >= 0) {
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0 && NamesObject(objectName_, fd_)) {
            shm_unlink(objectName_.c_str()); // no other holder is left
        }
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace os
