// For tests: an inode flag (FS_IMMUTABLE_FL, FS_APPEND_FL) set on a file or folder while the
// object lives, where the system lets the test do so (root, on a file system with the flags);
// Made() tells whether it did.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace qx_testing {

class TInodeFlag {
public:
    TInodeFlag(const std::filesystem::path& path, int flag)
        : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK)), flag_(flag) {
        int flags = 0;
        made_ = fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0 &&
                (flags |= flag_, ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0);
    }
    ~TInodeFlag() {
        int flags = 0;
        if (made_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~flag_;
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        if (fd_ >= 0)
            ::close(fd_);
    }
    TInodeFlag(const TInodeFlag&) = delete;
    TInodeFlag& operator=(const TInodeFlag&) = delete;
    bool Made() const { return made_; }

private:
    int fd_;
    int flag_;
    bool made_ = false;
};

} // namespace qx_testing
