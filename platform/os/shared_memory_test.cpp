#include "os/shared_memory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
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
    ASSERT_EQ(flock(maker, LOCK_EX), 0); // as a maker holds it until sized
    std::thread sizing([maker] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(ftruncate(maker, 64), 0);
        EXPECT_EQ(flock(maker, LOCK_SH), 0);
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

// A forked process running body, its exit status body's answer, with a pipe each way. It is
// killed after 10 s, and by the destructor if still running, so no test waits for it for long.
class Partner {
public:
    explicit Partner(const std::function<int(Partner&)>& body) {
        int up[2], down[2];
        if (pipe(up) != 0 || pipe(down) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(up[0]);
            close(down[1]);
            in_ = down[0];
            out_ = up[1];
            alarm(10);
            _exit(body(*this));
        }
        close(up[1]);
        close(down[0]);
        in_ = up[0];
        out_ = down[1];
    }
    ~Partner() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
        close(in_);
        close(out_);
    }
    bool Started() const { return pid_ > 0; }
    // A byte to the other side; waiting for one (false when the other side is gone).
    bool Tell() { return write(out_, "x", 1) == 1; }
    bool Hear() {
        char c;
        return read(in_, &c, 1) == 1;
    }
    // The exit status, or -1 when the process did not exit by itself.
    int Wait() {
        int status = 0;
        const pid_t pid = pid_;
        pid_ = -1;
        if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
};

// What the maker hook does in a partner process, at each step of making an object.
std::function<void(bool locked)> partnerMakerStep;
void PartnerMakerHook(bool locked) {
    if (partnerMakerStep)
        partnerMakerStep(locked);
}

// Opens name in a partner as its maker, running step at each step of making it.
int OpenAsMaker(const rtl::String& name, size_t size, std::function<void(bool)> step) {
    partnerMakerStep = std::move(step);
    os::SharedMemoryMakerHook = PartnerMakerHook;
    os::TSharedMemory map;
    bool created = false;
    return map.Open(name, size, created) && created ? 0 : 1;
}

off_t ObjectSize(const rtl::String& name) {
    struct stat st {};
    const int fd = shm_open(os::SharedMemoryObjectName(name).c_str(), O_RDONLY, 0);
    if (fd < 0)
        return -1;
    const bool ok = fstat(fd, &st) == 0;
    close(fd);
    return ok ? st.st_size : -1;
}

// A maker that dies after creating its object and before sizing it (before or after taking
// its lock) leaves an empty object under the name; later opens remove it and make it afresh.
TEST(SharedMemory, AnObjectLeftUnsizedByADeadMakerIsMadeAfresh) {
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "died holding the lock" : "died before locking");
        const rtl::String name = UniqueName(locked ? "dead-locked" : "dead-unlocked");
        Partner maker([&](Partner&) {
            return OpenAsMaker(name, 4096, [locked](bool now) {
                if (now == locked)
                    _exit(3);
            });
        });
        ASSERT_TRUE(maker.Started());
        ASSERT_EQ(maker.Wait(), 3);
        ASSERT_EQ(ObjectSize(name), 0);
        for (int round = 0; round < 3; ++round) {
            os::TSharedMemory map;
            bool created = false;
            ASSERT_TRUE(map.Open(name, 4096, created)) << "round " << round;
            EXPECT_TRUE(created);
            EXPECT_EQ(map.Size(), 4096u);
            map.Data()[4095] = 1;
        }
        EXPECT_FALSE(ObjectExists(name));
    }
}

// A maker that takes long to size its object (a large one) is waited for, however long.
TEST(SharedMemory, APartnerWaitsForASlowMaker) {
    const rtl::String name = UniqueName("slow");
    Partner maker([&](Partner& self) {
        partnerMakerStep = [&self](bool locked) {
            if (locked) {
                self.Tell();
                std::this_thread::sleep_for(std::chrono::seconds(1));
            }
        };
        os::SharedMemoryMakerHook = PartnerMakerHook;
        os::TSharedMemory map;
        bool created = false;
        if (!map.Open(name, 4096, created) || !created)
            return 1;
        map.Data()[0] = 5;
        self.Tell();
        return self.Hear() && map.Data()[1] == 6 ? 0 : 2;
    });
    ASSERT_TRUE(maker.Started());
    ASSERT_TRUE(maker.Hear()); // the object is made and locked, not yet sized
    EXPECT_EQ(ObjectSize(name), 0);
    os::TSharedMemory map;
    bool created = true;
    ASSERT_TRUE(map.Open(name, 16, created));
    EXPECT_FALSE(created);
    ASSERT_EQ(map.Size(), 4096u);
    ASSERT_TRUE(maker.Hear());
    EXPECT_EQ(map.Data()[0], 5);
    map.Data()[1] = 6;
    ASSERT_TRUE(maker.Tell());
    EXPECT_EQ(maker.Wait(), 0);
}

// An opener that comes between a maker's create and its lock takes the empty object for a
// dead maker's and makes it afresh; the maker then finds its object no longer named, and opens
// the one that is instead of going on with its own: also when its own size cannot be had,
// where it must not remove the name of the object that is.
TEST(SharedMemory, AMakerOvertakenBeforeItsLockOpensTheNewObject) {
    struct statvfs vfs {};
    ASSERT_EQ(statvfs("/dev/shm", &vfs), 0);
    const size_t beyond = static_cast<size_t>(vfs.f_blocks) * vfs.f_frsize + (size_t{1} << 30);
    for (const size_t makerSize : {size_t{4096}, beyond}) {
        SCOPED_TRACE(makerSize);
        const rtl::String name = UniqueName("overtaken");
        Partner maker([&](Partner& self) {
            partnerMakerStep = [&self](bool locked) {
                if (!locked) {
                    self.Tell();
                    self.Hear();
                }
            };
            os::SharedMemoryMakerHook = PartnerMakerHook;
            os::TSharedMemory map;
            bool created = true;
            if (!map.Open(name, makerSize, created) || created || map.Size() != 64)
                return 1;
            return map.Data()[0] == 7 ? 0 : 2;
        });
        ASSERT_TRUE(maker.Started());
        ASSERT_TRUE(maker.Hear()); // the object is made, neither locked nor sized
        os::TSharedMemory map;
        bool created = false;
        ASSERT_TRUE(map.Open(name, 64, created));
        EXPECT_TRUE(created);
        ASSERT_EQ(map.Size(), 64u);
        map.Data()[0] = 7;
        ASSERT_TRUE(maker.Tell());
        EXPECT_EQ(maker.Wait(), 0);
        EXPECT_EQ(ObjectSize(name), 64);
        map.Close();
        EXPECT_FALSE(ObjectExists(name));
    }
}

// An unsized object that another opener holds while judging it is not removed under it: the
// removal waits until this opener holds it alone.
TEST(SharedMemory, AnUnsizedObjectIsRemovedOnlyByItsSoleHolder) {
    const rtl::String name = UniqueName("judged");
    const std::string objectName = os::SharedMemoryObjectName(name);
    const int dead = shm_open(objectName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(dead, 0); // a maker gone before sizing it
    struct stat made {};
    ASSERT_EQ(fstat(dead, &made), 0);
    const int judging = shm_open(objectName.c_str(), O_RDWR | O_CLOEXEC, 0);
    ASSERT_GE(judging, 0);
    ASSERT_EQ(flock(judging, LOCK_SH), 0);
    bool stillNamed = false;
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        struct stat now {};
        const int check = shm_open(objectName.c_str(), O_RDONLY | O_CLOEXEC, 0);
        stillNamed = check >= 0 && fstat(check, &now) == 0 && now.st_ino == made.st_ino;
        if (check >= 0)
            close(check);
        close(judging);
    });
    os::TSharedMemory map;
    bool created = false;
    const bool opened = map.Open(name, 64, created);
    other.join();
    close(dead);
    EXPECT_TRUE(stillNamed);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(created);
    EXPECT_EQ(map.Size(), 64u);
}

// A holder whose object lost its name from outside (a clean-up of the user's objects) does
// not remove, as the last holder of its own, the name of the newer object made since.
TEST(SharedMemory, ClosingAnObjectNoLongerNamedKeepsTheNewerOne) {
    const rtl::String name = UniqueName("renamed");
    os::TSharedMemory older, newer;
    bool created = false;
    ASSERT_TRUE(older.Open(name, 4096, created));
    ASSERT_EQ(shm_unlink(os::SharedMemoryObjectName(name).c_str()), 0);
    ASSERT_TRUE(newer.Open(name, 4096, created));
    EXPECT_TRUE(created);
    older.Close();
    EXPECT_TRUE(ObjectExists(name));
    newer.Close();
    EXPECT_FALSE(ObjectExists(name));
}

} // namespace
