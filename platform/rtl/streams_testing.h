// For tests of saves: makes every file-stream close fail while the guard lives.
#pragma once

#include <unistd.h>

#include <cerrno>

#include "rtl/streams.h"

namespace streams_testing {

// While it lives, each TFileStream close releases the file but reports an I/O error.
class FailingCloses {
public:
    FailingCloses() {
        rtl::FileCloseCall = [](int fd) {
            ::close(fd);
            errno = EIO;
            return -1;
        };
    }
    ~FailingCloses() { rtl::FileCloseCall = &::close; }
    FailingCloses(const FailingCloses&) = delete;
    FailingCloses& operator=(const FailingCloses&) = delete;
};

} // namespace streams_testing
