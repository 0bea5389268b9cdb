#include "os/shared_memory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

rtl::String UniqueName(const char* what) {
    return rtl::Utf8ToString(std::string("shm-test-") + what + "-" + std::to_string(getpid()));
}

bool ObjectExists(const rtl::String& name) {
    const int fd = shm_open(os::SharedMemoryObjectName(name).c_str(), O_RDONLY, 0);
    if (fd >= 0)
        close(fd);
    return fd >= 0;
}

// An object the shared-memory folder cannot hold is refused at the open, and its name removed,
// instead of a mapping whose first write beyond the memory kills the process.
TEST(SharedMemory, AnObjectBeyondTheMemoryIsRefusedAtTheOpen) {
    struct statvfs vfs {};
    ASSERT_EQ(statvfs("/dev/shm", &vfs), 0);
    const size_t whole = static_cast<size_t>(vfs.f_blocks) * vfs.f_frsize;
    const rtl::String name = UniqueName("big");
    os::TSharedMemory map;
    bool created = true;
    EXPECT_FALSE(map.Open(name, whole + (size_t{1} << 30), created));
    EXPECT_FALSE(created);
    EXPECT_FALSE(map.IsOpen());
    EXPECT_FALSE(ObjectExists(name));

    ASSERT_TRUE(map.Open(name, 4096, created));
    EXPECT_TRUE(created);
    EXPECT_EQ(map.Size(), 4096u);
    map.Data()[4095] = 1;
}

// A second program that opens the object between its creation and its sizing waits for the
// size rather than failing.
TEST(SharedMemory, AnObjectNotSizedYetIsWaitedFor) {
    const rtl::String name = UniqueName("sizing");
    const std::string objectName = os::SharedMemoryObjectName(name);
    const int maker = shm_open(objectName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(maker, 0);
    std::thread sizing([maker] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(ftruncate(maker, 64), 0);
    });
    os::TSharedMemory map;
    bool created = true;
    const bool opened = map.Open(name, 16, created);
    sizing.join();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(created);
    EXPECT_EQ(map.Size(), 64u);
    map.Close();
    close(maker);
    shm_unlink(objectName.c_str());
}

} // namespace
