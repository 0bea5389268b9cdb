#include "components/file_chunker.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "components/components_testing.h"
#include "os/files.h"
#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "os/volumes.h"
#include "rtl/exceptions.h"
#include "ui/component_registry.h"
#include "ui/forms.h"
#include "zip/archive.h"

namespace {

namespace fs = std::filesystem;
using file_chunker::TFileChunker;
using qx_testing::Bytes;
using qx_testing::PutLE;

TEST(FileChunkerRegistration, RegisteredOnSamples) {
    ui::TComponent owner(nullptr);
    components_testing::ExpectRegisteredOnSamples<TFileChunker>(&file_chunker::Register,
                                                                u"TFileChunker", &owner);
}

Bytes Seeded(size_t n, uint32_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        b[i] = static_cast<uint8_t>(seed >> 16);
    }
    return b;
}

// The wrap-around sum of the little-endian 32-bit words of the last block of at most 61,440
// bytes of a payload (its 1 to 3 trailing bytes left out).
uint32_t LastBlockSum(const uint8_t* payload, size_t size) {
    if (size == 0)
        return 0;
    const size_t last = size % 61440 == 0 ? 61440 : size % 61440;
    const uint8_t* p = payload + size - last;
    uint32_t sum = 0;
    for (size_t i = 0; i + 4 <= last; i += 4)
        sum += static_cast<uint32_t>(p[i]) | (static_cast<uint32_t>(p[i + 1]) << 8) |
               (static_cast<uint32_t>(p[i + 2]) << 16) | (static_cast<uint32_t>(p[i + 3]) << 24);
    return sum;
}

// Chunk 1 laid out field by field.
Bytes ChunkOne(const std::string& name, int32_t chunkSize, int32_t attr, double date, int32_t count,
               const uint8_t* payload, size_t size) {
    Bytes b{static_cast<uint8_t>(name.size())};
    for (const char c : name)
        b.push_back(static_cast<uint8_t>(c));
    PutLE(b, 0, 1); // ZipToo
    PutLE(b, 9, 2); // PackLevel
    PutLE(b, static_cast<uint32_t>(chunkSize), 4);
    PutLE(b, static_cast<uint32_t>(attr), 4);
    PutLE(b, std::bit_cast<uint64_t>(date), 8);
    PutLE(b, static_cast<uint32_t>(count), 4);
    PutLE(b, 0, 4); // index
    b.insert(b.end(), payload, payload + size);
    PutLE(b, LastBlockSum(payload, size), 4);
    return b;
}

class ChunkerTest : public qx_testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        fs::create_directories(Native("out"));
        fs::create_directories(Native("back"));
        chunker_.fDirCreating = Path("out");
        chunker_.fDirRestoring = Path("back");
    }
    void TearDown() override {
        os::DiskFreeQuery = &os::SystemDiskFree;
        TempFolderTest::TearDown();
    }
    std::string ChunkLeaf(int n, int of) const {
        return "out/chunk " + std::to_string(n) + " of " + std::to_string(of) + ".tmp";
    }
    int32_t Make(const std::string& leaf, const Bytes& content) {
        Write(leaf, content);
        chunker_.fSourcename = Path(leaf);
        return chunker_.MakeChunkFiles();
    }
    bool Restore(int of) {
        chunker_.fSourcename = Path(ChunkLeaf(1, of));
        return chunker_.RestoreAllChunks();
    }
    TFileChunker chunker_{nullptr};
    ui::TRecordingPresenter presenter_;
};

TEST_F(ChunkerTest, SizesOfTheChunksAndAByteExactFirstChunk) {
    const Bytes src = Seeded(3000000, 7);
    ASSERT_EQ(Make("abcdefghij", src), 3);
    EXPECT_EQ(fs::file_size(Native(ChunkLeaf(1, 3))), 1400000u);
    EXPECT_EQ(fs::file_size(Native(ChunkLeaf(2, 3))), 1400000u);
    EXPECT_EQ(fs::file_size(Native(ChunkLeaf(3, 3))), 200050u + 8u);
    EXPECT_EQ(chunker_.fFirstFileInSet, Path(ChunkLeaf(1, 3)));
    EXPECT_EQ(chunker_.ChunkerFilenames().Count(), 0);
    rtl::TDateTime date = 0;
    ASSERT_TRUE(os::FileAge(Path("abcdefghij"), date));
    EXPECT_EQ(Read(ChunkLeaf(1, 3)),
              ChunkOne("abcdefghij", 1400000, os::FileGetAttr(Path("abcdefghij")), date, 3,
                       src.data(), 1399958));
    const Bytes two = Read(ChunkLeaf(2, 3));
    EXPECT_EQ(Bytes(two.begin(), two.begin() + 4), (Bytes{1, 0, 0, 0}));
    EXPECT_TRUE(std::equal(two.begin() + 4, two.end() - 4, src.begin() + 1399958));

    struct Case {
        int64_t size;
        int32_t chunks;
    } cases[] = {{1400000 - 42, 1}, {1400000 - 42 + 1, 2}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        fs::remove_all(Native("out"));
        fs::create_directories(Native("out"));
        const Bytes s = Seeded(static_cast<size_t>(c.size), 3);
        ASSERT_EQ(Make("abcdefghij", s), c.chunks);
        if (c.chunks == 1) {
            const Bytes one = Read(ChunkLeaf(1, 1));
            EXPECT_EQ(one.size(), static_cast<size_t>(c.size) + 42);
            EXPECT_EQ(Bytes(one.end() - 4, one.end()),
                      c.size == 0 ? Bytes(4, 0) : Bytes(one.end() - 4, one.end()));
        }
    }
    chunker_.fChunksize = 42; // not above chunk 1's overhead: nothing written
    fs::remove_all(Native("out"));
    fs::create_directories(Native("out"));
    EXPECT_EQ(Make("abcdefghij", src), 0);
    EXPECT_TRUE(fs::is_empty(Native("out")));
    EXPECT_EQ(TFileChunker::ChunkCount(5, 8, 0), 0);
}

TEST_F(ChunkerTest, RoundTripKeepsBytesAttributesAndDate) {
    chunker_.fChunksize = 100000;
    const Bytes src = Seeded(250000, 11);
    Write("data.bin", src);
    ASSERT_TRUE(os::FileSetDate(Path("data.bin"), 40000.5));
    ASSERT_EQ(os::FileSetAttr(Path("data.bin"), os::faReadOnly), 0);
    chunker_.fSourcename = Path("data.bin");
    ASSERT_EQ(chunker_.MakeChunkFiles(), 3);
    std::vector<int32_t> restored;
    chunker_.fOnRestoreOne = [&](const rtl::String&, int32_t n, int32_t of) {
        EXPECT_EQ(of, 3);
        restored.push_back(n);
    };
    chunker_.fDeleteChunksAfterwards = true;
    ASSERT_TRUE(Restore(3));
    EXPECT_EQ(restored, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(chunker_.fRestoredName, Path("back/data.bin"));
    EXPECT_EQ(Read("back/data.bin"), src);
    EXPECT_NE(os::FileGetAttr(Path("back/data.bin")) & os::faReadOnly, 0);
    rtl::TDateTime date = 0;
    ASSERT_TRUE(os::FileAge(Path("back/data.bin"), date));
    EXPECT_NEAR(date, 40000.5, 1e-6);
    EXPECT_TRUE(fs::is_empty(Native("out")));
    EXPECT_EQ(chunker_.ChunkerFilenames().Count(), 3);
}

// A restore over a file keeps that file's permission bits, its owner's write bit then set as
// the stored attributes say (read-only or not), and the stored date.
TEST_F(ChunkerTest, ARestoreOverAFileKeepsItsBitsWithTheStoredAttributes) {
    chunker_.fChunksize = 100000;
    const struct {
        bool readOnly; // the source's attributes
        mode_t old;    // the file the restore replaces
        mode_t restored;
    } cases[] = {
        {false, 0640, 0640},
        {true, 0640, 0440},
        {false, 0400, 0600},
        {true, 0604, 0404},
    };
    const Bytes src = Seeded(150000, 5);
    for (const auto& c : cases) {
        char what[48];
        std::snprintf(what, sizeof what, "%s source over %04o",
                      c.readOnly ? "read-only" : "writable", c.old);
        SCOPED_TRACE(what);
        fs::remove_all(Native("out"));
        fs::create_directories(Native("out"));
        fs::remove(Native("back/data.bak"));
        Write("data.bin", src);
        ASSERT_TRUE(os::FileSetDate(Path("data.bin"), 40000.5));
        if (c.readOnly) {
            ASSERT_EQ(os::FileSetAttr(Path("data.bin"), os::faReadOnly), 0);
        }
        chunker_.fSourcename = Path("data.bin");
        ASSERT_EQ(chunker_.MakeChunkFiles(), 2);
        fs::remove(Native("data.bin"));
        fs::remove(Native("back/data.bin"));
        Write("back/data.bin", Bytes{'o', 'l', 'd'});
        ASSERT_EQ(::chmod(Native("back/data.bin").c_str(), c.old), 0);
        ASSERT_TRUE(Restore(2));
        EXPECT_EQ(Read("back/data.bin"), src);
        struct stat st {};
        ASSERT_EQ(::lstat(Native("back/data.bin").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.restored);
        EXPECT_EQ(os::FileGetAttr(Path("back/data.bin")) & os::faReadOnly,
                  c.readOnly ? os::faReadOnly : 0);
        rtl::TDateTime date = 0;
        ASSERT_TRUE(os::FileAge(Path("back/data.bin"), date));
        EXPECT_NEAR(date, 40000.5, 1e-6);
    }
}

// A restore over a file that may not be replaced is refused before the overwrite's backup: as
// nobody, over its own read-only file, the restore raises what the save raises and the backup
// keeps the older file.
TEST_F(ChunkerTest, ARestoreThatWillBeRefusedKeepsTheOlderBackup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run as nobody";
    chunker_.fChunksize = 100000;
    Write("data.bin", Seeded(150000, 3));
    chunker_.fSourcename = Path("data.bin");
    ASSERT_EQ(chunker_.MakeChunkFiles(), 2);
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    Write("back/data.bin", std::string("version two"));
    Write("back/data.bak", std::string("version one"));
    for (const char* name : {"back", "back/data.bin", "back/data.bak"})
        ASSERT_EQ(::chown(Native(name).c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(Native("back/data.bin").c_str(), 0444), 0);
    presenter_.Queue({u"Yes"});
    const int status = safe_write_testing::InChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            return 77;
        try {
            return Restore(2) ? 1 : 2;
        } catch (const rtl::EFCreateError& e) {
            return e.Message().find(u"Permission denied") != rtl::String::npos ? 0 : 3;
        } catch (...) {
            return 4;
        }
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_NE(WEXITSTATUS(status), 77) << "cannot run as nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read("back/data.bin"),
              Bytes({'v', 'e', 'r', 's', 'i', 'o', 'n', ' ', 't', 'w', 'o'}));
    EXPECT_EQ(Read("back/data.bak"),
              Bytes({'v', 'e', 'r', 's', 'i', 'o', 'n', ' ', 'o', 'n', 'e'}));
    EXPECT_EQ(safe_write_testing::FolderNames(Native("back")),
              (std::set<std::string>{"data.bak", "data.bin"}));
}

TEST_F(ChunkerTest, AlterationsAndDamagedChunks) {
    chunker_.fChunksize = 100000;
    const Bytes src = Seeded(250000, 5);
    ASSERT_EQ(Make("data.bin", src), 3);
    const Bytes chunks[] = {Read(ChunkLeaf(1, 3)), Read(ChunkLeaf(2, 3)), Read(ChunkLeaf(3, 3))};
    // An early byte of chunk 2 lies before its payload's last block: the checksum misses it.
    Bytes early = chunks[1];
    early[4 + 10] ^= 0xFF;
    Write(ChunkLeaf(2, 3), early);
    EXPECT_TRUE(Restore(3));
    EXPECT_NE(Read("back/data.bin"), src);
    fs::remove(Native("back/data.bin"));

    // Each damage stops the join: nothing is restored and no chunk goes, though
    // DeleteAfterRestore is set.
    Bytes late = chunks[1];
    late[late.size() - 100] ^= 0xFF;
    const struct {
        const char* what;
        Bytes one, two, three;
    } cases[] = {
        {"a byte of chunk 2's last block", chunks[0], late, chunks[2]},
        {"chunk 2 shorter than its overhead", chunks[0], Bytes{1, 0, 0}, chunks[2]},
        // Each passes its own checksum: only the index tells the parts are out of order.
        {"chunks 2 and 3 swapped by name", chunks[0], chunks[2], chunks[1]},
        {"chunk 1 under chunk 2's name", chunks[0], chunks[0], chunks[2]},
    };
    chunker_.fDeleteChunksAfterwards = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(ChunkLeaf(1, 3), c.one);
        Write(ChunkLeaf(2, 3), c.two);
        Write(ChunkLeaf(3, 3), c.three);
        EXPECT_FALSE(Restore(3));
        EXPECT_TRUE(fs::is_empty(Native("back")));
        EXPECT_EQ(Read(ChunkLeaf(1, 3)), c.one);
        EXPECT_EQ(Read(ChunkLeaf(2, 3)), c.two);
        EXPECT_EQ(Read(ChunkLeaf(3, 3)), c.three);
    }
    // A missing chunk raises the open error and leaves nothing behind.
    Write(ChunkLeaf(2, 3), chunks[1]);
    fs::remove(Native(ChunkLeaf(3, 3)));
    EXPECT_THROW(Restore(3), rtl::EFOpenError);
    EXPECT_TRUE(fs::is_empty(Native("back")));
}

// Chunks and the restored file are written whole: a write, close or rename that fails raises
// and leaves the file of that name as it was, with no temporary file beside it.
TEST_F(ChunkerTest, ChunksAndTheRestoredFileAreWrittenWhole) {
    chunker_.fChunksize = 1000;
    const Bytes one = Seeded(500, 2);
    Write("s.bin", one);
    chunker_.fSourcename = Path("s.bin");
    safe_write_testing::TSaveUnderFaults chunk(Native(ChunkLeaf(1, 1)), "older",
                                               [&] { return chunker_.MakeChunkFiles() == 1; });
    chunk.keeps_mode = false; // a chunk is a new file
    chunk.syncs = false;      // placed without a flush to disk, as the restored file is
    const std::string made = safe_write_testing::ExpectEveryFaultKeepsTheOldFile(chunk);
    ASSERT_FALSE(made.empty());
    Write(ChunkLeaf(1, 1), made);

    // The restore replaces the old file (once its backup is made) only when it is complete.
    safe_write_testing::TSaveUnderFaults restore(
        Native("back/s.bin"), "older", [&] { return Restore(1); },
        [&] { Write("back/s.bak", "older"); });
    restore.keeps_mode = false; // it gets the source's attributes
    restore.syncs = false;
    EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(restore),
              std::string(one.begin(), one.end()));
}

// A second set written into the folder of a first: a run that fails part-way must not leave its
// chunks beside the first set's, where later chunks carry nothing but their number and the mix
// would join into a file that is neither source.
class ChunkSetOverAnotherTest : public ChunkerTest {
protected:
    void SetUp() override {
        ChunkerTest::SetUp();
        chunker_.fChunksize = 1000;
        ASSERT_EQ(Make("a.bin", a_), 3);
        for (int k = 0; k < 3; ++k)
            older_[k] = Read(ChunkLeaf(k + 1, 3));
        Write("b.bin", b_);
    }
    void PutBackTheOlderSet() {
        fs::remove_all(Native("out"));
        fs::remove_all(Native("back"));
        fs::create_directories(Native("back"));
        for (int k = 0; k < 3; ++k)
            Write(ChunkLeaf(k + 1, 3), older_[k]);
    }
    // Whether the run of the second set failed (an exception) or stopped ("Copy failure").
    std::string RunFails() {
        chunker_.fSourcename = Path("b.bin");
        try {
            chunker_.MakeChunkFiles();
        } catch (const rtl::Exception& e) {
            return rtl::StringToUtf8(e.Message());
        }
        ADD_FAILURE() << "the run reported success";
        return {};
    }
    // Each chunk name of the folder holds the first set's chunk or nothing, and no other file
    // is there; a join from chunk 1 gives the first source or fails.
    void ExpectNoChunkOfTheRunStands() {
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(ChunkLeaf(k + 1, 3));
            if (Exists(ChunkLeaf(k + 1, 3))) {
                EXPECT_EQ(Read(ChunkLeaf(k + 1, 3)), older_[k]);
            }
        }
        for (const std::string& name : safe_write_testing::FolderNames(Native("out")))
            EXPECT_EQ(name.rfind("chunk ", 0), 0u) << name;
        if (!Exists(ChunkLeaf(1, 3)))
            return;
        bool joined = false;
        try {
            joined = Restore(3);
        } catch (const rtl::Exception&) {
        }
        if (joined) {
            EXPECT_EQ(Read("back/a.bin"), a_);
        }
        EXPECT_FALSE(Exists("back/b.bin"));
    }
    const Bytes a_ = Seeded(2500, 21);
    const Bytes b_ = Seeded(2500, 22);
    Bytes older_[3];
};

TEST_F(ChunkSetOverAnotherTest, AFailedRunRemovesTheChunksItPlaced) {
    // The disk full after 2,100 bytes: chunks 1 and 2 (1,000 bytes each) are placed, chunk 3
    // fails; the older chunk 3 stays, and the two placed are gone, so no mixed set joins.
    PutBackTheOlderSet();
    {
        rtl::TIoFaults full;
        full.full_after = 2100;
        rtl::TIoFaultScope scope(full);
        EXPECT_EQ(RunFails(), "Stream write error");
    }
    EXPECT_FALSE(Exists(ChunkLeaf(1, 3)));
    EXPECT_FALSE(Exists(ChunkLeaf(2, 3)));
    EXPECT_EQ(Read(ChunkLeaf(3, 3)), older_[2]);
    EXPECT_FALSE(Restore(3));
    EXPECT_TRUE(fs::is_empty(Native("back")));

    // Every step of the run failing in turn, and the disk full after a few byte counts.
    PutBackTheOlderSet();
    rtl::TIoFaults counted;
    {
        rtl::TIoFaultScope scope({});
        chunker_.fSourcename = Path("b.bin");
        ASSERT_EQ(chunker_.MakeChunkFiles(), 3);
        counted = rtl::IoFaults();
    }
    ASSERT_TRUE(Restore(3));
    ASSERT_EQ(Read("back/b.bin"), b_);
    for (const rtl::TIoFaults& plan :
         safe_write_testing::FaultPlans(counted, {0, 999, 1000, 1001, 2000, counted.bytes - 1})) {
        SCOPED_TRACE(safe_write_testing::FaultPlanText(plan, counted));
        PutBackTheOlderSet();
        {
            rtl::TIoFaultScope scope(plan);
            RunFails();
        }
        ExpectNoChunkOfTheRunStands();
    }
}

int g_free_queries = 0;

// Stopped at the disk prompt before chunk 3, the run removes chunks 1 and 2 where they still
// stand as it placed them, and leaves alone any other file at their names: one on a disk put in
// since, a chunk on the disk taken out, a chunk 3 it never wrote, and a file of the same device
// and inode with another size and time (as a file of another disk numbered alike has).
TEST_F(ChunkSetOverAnotherTest, AStopAtTheDiskPromptRemovesTheChunksItPlaced) {
    enum TDisks { same_disk, new_disk_with_a_chunk_1, new_empty_disk, chunk_1_rewritten };
    const Bytes rewritten = Seeded(300, 23);
    const struct {
        const char* what;
        bool hook;    // the new-disk hook stops (else "No room" is cancelled)
        TDisks disks; // what is in the drive after chunk 1, with the hook
    } cases[] = {
        {"the hook stops", true, same_disk},
        {"No room is cancelled", false, same_disk},
        {"another disk holding a chunk 1", true, new_disk_with_a_chunk_1},
        {"another disk, empty", true, new_empty_disk},
        {"chunk 1 rewritten in place", true, chunk_1_rewritten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutBackTheOlderSet();
        fs::remove_all(Native("out1"));
        chunker_.fWaitForNewDisk = c.hook;
        chunker_.fOnNewDiskNeeded = [&](int32_t n) {
            if (n == 2 && c.disks == chunk_1_rewritten) {
                Write(ChunkLeaf(1, 3), rewritten); // truncated and written: the same inode
            } else if (n == 2 && c.disks != same_disk) {
                fs::rename(Native("out"), Native("out1")); // the first disk taken out
                fs::create_directories(Native("out"));
                if (c.disks == new_disk_with_a_chunk_1)
                    Write(ChunkLeaf(1, 3), older_[0]);
            }
            if (n == 3)
                chunker_.Stop();
        };
        g_free_queries = 0;
        os::DiskFreeQuery = [](const rtl::String&) -> int64_t {
            return ++g_free_queries > 2 ? 10 : int64_t{1} << 30;
        };
        if (!c.hook) {
            presenter_.Queue({u"OK"});     // "Insert disk"
            presenter_.Queue({u"Cancel"}); // "No room"
        }
        EXPECT_EQ(RunFails(), "Copy failure");
        chunker_.fWaitForNewDisk = false; // the joins below ask for no disk
        const bool sameDisk = c.disks == same_disk || c.disks == chunk_1_rewritten;
        EXPECT_EQ(Exists(ChunkLeaf(1, 3)),
                  c.disks == new_disk_with_a_chunk_1 || c.disks == chunk_1_rewritten);
        EXPECT_FALSE(Exists(ChunkLeaf(2, 3)));
        EXPECT_EQ(Exists(ChunkLeaf(3, 3)), sameDisk);
        if (c.disks == chunk_1_rewritten) {
            EXPECT_EQ(Read(ChunkLeaf(1, 3)), rewritten);
            fs::remove(Native(ChunkLeaf(1, 3))); // neither set's chunk: the rest is checked below
        }
        ExpectNoChunkOfTheRunStands();
        if (!sameDisk) {
            // The disk taken out keeps what the run placed on it.
            EXPECT_TRUE(Exists("out1/chunk 1 of 3.tmp"));
            EXPECT_NE(Read("out1/chunk 1 of 3.tmp"), older_[0]);
            EXPECT_EQ(Read("out1/chunk 2 of 3.tmp"), older_[1]);
        }
    }
}

// Neither the restore nor ZipToo's packing writes through a link planted where they work.
TEST_F(ChunkerTest, LinksPlantedAtTheRestoredNamesAreNotFollowed) {
    chunker_.fChunksize = 1000;
    const Bytes src = Seeded(700, 4);
    ASSERT_EQ(Make("data.bin", src), 1);
    Write("victim", "theirs");
    const std::string pid = std::to_string(::getpid());
    fs::create_symlink(Native("victim"), Native("back/data.bin.~" + pid + ".tmp"));
    fs::create_symlink(Native("victim"), Native("back/data.bin"));
    ASSERT_TRUE(Restore(1));
    EXPECT_EQ(Read("victim"), Bytes({'t', 'h', 'e', 'i', 'r', 's'}));
    EXPECT_FALSE(fs::is_symlink(Native("back/data.bin")));
    EXPECT_EQ(Read("back/data.bin"), src);

    chunker_.fZiptoo = true;
    chunker_.fChunksize = 4000;
    chunker_.fDirWorking = Path("work");
    fs::create_directories(Native("work"));
    fs::create_symlink(Native("victim"), Native("work/data.bin.zip.~" + pid + ".tmp"));
    fs::remove(Native(ChunkLeaf(1, 1)));
    chunker_.fSourcename = Path("data.bin");
    ASSERT_EQ(chunker_.MakeChunkFiles(), 1);
    EXPECT_EQ(Read("victim"), Bytes({'t', 'h', 'e', 'i', 'r', 's'}));
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(Native("work")))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"data.bin.zip.~" + pid + ".tmp"});
}

TEST_F(ChunkerTest, HostileOrDamagedFirstChunks) {
    const uint8_t payload[] = {'h', 'i', '!', '!', 'x'};
    struct Case {
        std::string stored;
        int32_t count;
        bool ok;
        const char* restored;
    } cases[] = {
        {"../../evil.txt", 1, true, "back/evil.txt"},
        {"sub\\..\\x.txt", 1, true, "back/x.txt"},
        {"..", 1, false, nullptr},
        {std::string("..\0x.txt", 7), 1, false, nullptr},
        {"dir/.", 1, false, nullptr},
        {"", 1, false, nullptr},
        {"n.txt", 0, false, nullptr},
        {"n.txt", 1000001, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        fs::remove_all(Native("back"));
        fs::create_directories(Native("back"));
        Write(ChunkLeaf(1, c.count), ChunkOne(c.stored, 1000, 0x20, 1.0, c.count, payload, 5));
        chunker_.fSourcename = Path(ChunkLeaf(1, c.count));
        EXPECT_EQ(chunker_.RestoreAllChunks(), c.ok);
        if (c.ok)
            EXPECT_EQ(Read(c.restored), Bytes(payload, payload + 5));
        else
            EXPECT_TRUE(fs::is_empty(Native("back")));
        EXPECT_FALSE(Exists("evil.txt"));
    }
    const Bytes whole = ChunkOne("n.txt", 1000, 0x20, 1.0, 1, payload, 5);
    Write(ChunkLeaf(1, 1), Bytes(whole.begin(), whole.begin() + 20)); // a cut header
    fs::remove_all(Native("back"));
    fs::create_directories(Native("back"));
    EXPECT_FALSE(Restore(1));
    EXPECT_TRUE(fs::is_empty(Native("back")));
}

int g_queries = 0;

TEST_F(ChunkerTest, ScriptedSpaceAndAnswers) {
    Write("out/old.txt", "old");
    Write("out/keep/inner.txt", "inner");
    // No room at first; after the folder's files are deleted there is.
    g_queries = 0;
    os::DiskFreeQuery = [](const rtl::String&) -> int64_t {
        return ++g_queries > 2 ? 1 << 30 : 10;
    };
    presenter_.Queue({u"OK"}); // "Insert disk"
    presenter_.Queue({u"OK"}); // "No room": delete the folder's files
    presenter_.Queue({u"OK"}); // the deletion's own "Sure?"
    chunker_.fChunksize = 1000;
    ASSERT_EQ(Make("s.bin", Seeded(500, 1)), 1);
    ASSERT_GE(presenter_.Dialogs.size(), 2u);
    EXPECT_EQ(presenter_.Dialogs[0].Caption, u"Change Disk");
    EXPECT_EQ(presenter_.Dialogs[1].Caption, u"No room");
    EXPECT_EQ(presenter_.Dialogs[1].Text, u"Press OK to delete all files on " + Path("out") +
                                              u"\ror format it yourself before proceeding");
    EXPECT_FALSE(Exists("out/old.txt"));
    EXPECT_TRUE(Exists("out/keep/inner.txt"));
    EXPECT_TRUE(Exists(ChunkLeaf(1, 1)));

    // Cancel on "No room": nothing is written and the copy failure is raised.
    os::DiskFreeQuery = [](const rtl::String&) -> int64_t { return 10; };
    presenter_.Queue({u"OK"});
    presenter_.Queue({u"Cancel"});
    fs::remove(Native(ChunkLeaf(1, 1)));
    Write("s.bin", Seeded(500, 1));
    try {
        chunker_.MakeChunkFiles();
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), u"Copy failure");
    }
    EXPECT_FALSE(Exists(ChunkLeaf(1, 1)));
    EXPECT_TRUE(Exists("out/keep/inner.txt"));
}

TEST_F(ChunkerTest, ZipTooJoinsBackToTheArchive) {
    chunker_.fZiptoo = true;
    chunker_.fDirWorking = Path("out");
    chunker_.fChunksize = 300;
    const Bytes src = Seeded(2000, 9);
    const int32_t made = Make("z.bin", src);
    ASSERT_GE(made, 1);
    ASSERT_TRUE(Restore(made));
    // The archive was packed in a folder of its own, gone now.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(Native("out")))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left.size(), static_cast<size_t>(made));
    zip::TZipArchive z;
    z.Open(Path("back/z.bin"));
    ASSERT_EQ(z.FileCount(), 1);
    rtl::AnsiString bytes;
    ASSERT_TRUE(z.ExtractToString(u"z.bin", bytes));
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), src);
}

} // namespace
