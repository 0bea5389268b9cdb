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

namespace {

// Tries to open or create the object, about 1 ms apart while another process is sizing it.
constexpr int kAttempts = 200;

} // namespace

std::string SharedMemoryObjectName(const rtl::String& name) {
    return "/qx-" + std::to_string(getuid()) + "-" + EscapedObjectName(name);
}

TSharedMemory::~TSharedMemory() {
    Close();
}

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
            // The pages are reserved now, so that a full /dev/shm refuses the open here
            // rather than killing the process with SIGBUS at its first write beyond them.
            if (made && (size == 0 || posix_fallocate(fd, 0, static_cast<off_t>(size)) != 0)) {
                shm_unlink(objectName.c_str());
                ::close(fd);
                return false;
            }
        }
        if (fd < 0) {
            return false;
        }
        struct stat st {};
        if (flock(fd, LOCK_SH) != 0 || fstat(fd, &st) != 0 || st.st_uid != getuid() ||
            (st.st_mode & 0777) != 0600) {
            ::close(fd);
            return false;
        }
        // The last holder may have removed the name between our open and our lock: then the
        // name is free again (or names a newer object), and this one is on its way out.
        const int check = shm_open(objectName.c_str(), O_RDONLY | O_CLOEXEC, 0);
        struct stat now {};
        const bool same = check >= 0 && fstat(check, &now) == 0 && now.st_ino == st.st_ino &&
                          now.st_dev == st.st_dev;
        if (check >= 0) {
            ::close(check);
        }
        if (!same) {
            ::close(fd);
            continue;
        }
        const size_t mapped = static_cast<size_t>(st.st_size);
        if (mapped == 0) {
            // Made by another process that has not sized it yet: wait for it briefly.
            ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            shm_unlink(objectName_.c_str()); // no other holder is left
        }
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace os
