/*
 * Tests the shared-memory list through a host whose items are texts: the exact bytes CopyToMemmap
 * lays out, move and load round trips, bounds checks that raise before writing, malformed blocks
 * that LoadFromMemmap must reject, and a block shared with a forked child. Each test names its
 * block with the process id, so test processes running at the same time use distinct objects. The
 * local TTextMemList swaps in a reader whose reported count can be forced through readResult,
 * which lets cases claim reads that do not match the bytes.
 */
#include "foundation/my_StreamMemLists.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "foundation/my_StreamMemLists_testing.h"
#include "rtl/bytes.h"
#include "rtl/exceptions.h"

namespace {

using my_StreamMemLists::TFlexibleSizeMap;

// The test host's list; readResult, when set, is what ReadHolderFromMap claims to have read (a
// hostile reader), and it reads at most 1000 bytes of an item whatever its header says.
class TTextMemList : public my_StreamMemLists_testing::TTextMemList {
public:
    using my_StreamMemLists_testing::TTextMemList::TTextMemList;
    // The item's header lies in the 4 bytes just before FPosition. The read is capped at 1000
    // bytes whatever the header says. When readResult is set, it is returned in place of the
    // header's count, so a case can report 0, a negative number, or more than the block holds.
    int32_t ReadHolderFromMap() override {
        ++reads;
        const int32_t n = memmap->GetMemL(memmap->FPosition - 4);
        // Clamping at 0 turns a negative header into an empty text instead of a negative
        // std::string length.
        std::string s(static_cast<size_t>(std::max(0, std::min(n, 1000))), '\0');
        memmap->ReadFromMemmap(s.data(), memmap->FPosition, static_cast<int32_t>(s.size()));
        AddText(s);
        return readResult ? *readResult : n;
    }

    std::optional<int32_t> readResult;
    // Cases compare this count to show that an item with a bad header was never handed to the
    // reader.
    int32_t reads = 0; // calls of ReadHolderFromMap
};

rtl::String UniqueName(const char* what) {
    return rtl::Utf8ToString(std::string(what) + "-" + std::to_string(::getpid()));
}

// Opens the name read-only and never creates it, so probing does not bring back an object that has
// been removed.
bool ObjectExists(const rtl::String& mapName) {
    const int fd = shm_open(os::SharedMemoryObjectName(u"wordbuf_compartilhar" + mapName).c_str(),
                            O_RDONLY, 0);
    if (fd >= 0) {
        close(fd);
    }
    return fd >= 0;
}

TEST(StreamMemList, NewListAndAnExactTwoItemBlock) {
    const rtl::String name = UniqueName("exact");
    {
        TTextMemList list(name);
        EXPECT_EQ(list.memmap->FSize, 4);
        // The object is FSize + 4: a new list asks for 4 usable bytes, which hold only the size
        // word, so the object is 8 bytes.
        EXPECT_EQ(list.memmap->MappedSize(), 8);
        EXPECT_EQ(list.memmap->GetMemL(0), 4);
        struct stat st {};
        const int fd = shm_open(os::SharedMemoryObjectName(u"wordbuf_compartilhar" + name).c_str(),
                                O_RDONLY, 0);
        ASSERT_GE(fd, 0);
        fstat(fd, &st);
        close(fd);
        EXPECT_EQ(st.st_mode & 0777, 0600u);

        EXPECT_TRUE(list.CopyToMemmap()) << "an empty list";
        EXPECT_TRUE(list.LoadFromMemmap());
        EXPECT_EQ(list.Count(), 0);

        list.AddText("ab");
        list.AddText("xyz");
        ASSERT_TRUE(list.CopyToMemmap());
        // Size word 17 = 4 + (4 + 2 for "ab") + (4 + 3 for "xyz"). The headers 2 and 3 follow in
        // little-endian order, and the items end exactly at offset 17.
        const std::vector<uint8_t> expected = {17,  0, 0, 0, 2, 0,   0,   0,  'a',
                                               'b', 3, 0, 0, 0, 'x', 'y', 'z'};
        ASSERT_EQ(list.memmap->FSize, 17);
        EXPECT_EQ(std::vector<uint8_t>(list.memmap->fBase, list.memmap->fBase + 17), expected);

        ASSERT_TRUE(list.MoveToMemmap());
        EXPECT_EQ(list.Count(), 0);
        EXPECT_TRUE(list.data_only_in_memmap);
        ASSERT_TRUE(list.LoadFromMemmap());
        EXPECT_FALSE(list.data_only_in_memmap);
        EXPECT_EQ(list.Texts(), (std::vector<std::string>{"ab", "xyz"}));
    }
    EXPECT_FALSE(ObjectExists(name)) << "the last holder removed the name";
}

// With failAt = 1, the second WriteHolderToMap call returns false.
TEST(StreamMemList, AFailedMoveKeepsTheItems) {
    TTextMemList list(UniqueName("move"));
    list.AddText("one");
    list.AddText("two");
    list.failAt = 1;
    EXPECT_FALSE(list.MoveToMemmap());
    EXPECT_EQ(list.Count(), 2);
    EXPECT_FALSE(list.data_only_in_memmap);
}

// FSize 10 makes a 14-byte object. A 15-byte write at 0, a write at -1, and SetMemL at 12 (bytes
// 12..15) all fall outside it. A read at 8 asking for 30 bytes copies min(10 - 8, 30) = 2, leaving
// FPosition at 8 + 2 = 10.
TEST(StreamMemList, AccessesOutsideTheBlockRaiseBeforeWriting) {
    TFlexibleSizeMap map(UniqueName("bounds"), 10);
    ASSERT_EQ(map.FSize, 10);
    uint8_t buffer[32] = {};
    std::memset(buffer, 0x5A, sizeof buffer);
    EXPECT_THROW(map.WriteToMemmap(buffer, 0, 15), rtl::EAccessViolation);
    EXPECT_THROW(map.WriteToMemmap(buffer, -1, 2), rtl::EAccessViolation);
    EXPECT_THROW(map.SetMemL(12, 1), rtl::EAccessViolation);
    EXPECT_EQ(map.GetMemL(0), 10) << "nothing was written";
    EXPECT_EQ(map.ReadFromMemmap(buffer, -1, 4), 0);
    EXPECT_EQ(map.ReadFromMemmap(buffer, 10, 4), 0);
    EXPECT_EQ(map.ReadFromMemmap(buffer, 2, -1), 0);
    EXPECT_EQ(map.ReadFromMemmap(buffer, 8, 30), 2);
    EXPECT_EQ(map.FPosition, 10);
}

// Checksize(32) gives a 36-byte object, so any size word above 32 or below 0 fails. "A header cut
// off" has S = 6, which leaves 2 bytes for a 4-byte header. In "a header past the block", S = 9
// leaves 1 byte after the header, but the header claims 2.
TEST(StreamMemList, HostileBlocksLoadAsFalse) {
    const rtl::String name = UniqueName("hostile");
    struct Case {
        const char* what;
        std::vector<uint8_t> block; // written from offset 0 of a 32-byte block
        std::optional<int32_t> readResult;
        bool ok;
        int32_t reads = -1; // the items handed to the host, when it matters
    } cases[] = {
        {"size word beyond the object", {200, 0, 0, 0}, {}, false},
        {"negative size word", {0xFF, 0xFF, 0xFF, 0xFF}, {}, false},
        {"a header cut off", {6, 0, 0, 0, 1, 0}, {}, false},
        {"an item read of 0", {9, 0, 0, 0, 1, 0, 0, 0, 'a'}, 0, false},
        {"an item read of -4", {9, 0, 0, 0, 1, 0, 0, 0, 'a'}, -4, false},
        {"an item read past the block", {9, 0, 0, 0, 1, 0, 0, 0, 'a'}, 6, false},
        {"a header past the block", {9, 0, 0, 0, 2, 0, 0, 0, 'a'}, {}, false, 0},
        {"a huge header", {9, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, 1, false, 0},
        {"a second header past the block",
         {14, 0, 0, 0, 1, 0, 0, 0, 'a', 2, 0, 0, 0, 'b'},
         {},
         false,
         1},
        {"a zero header ends the items", {13, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 0, 0, 0}, {}, true},
        {"two good items", {14, 0, 0, 0, 1, 0, 0, 0, 'a', 1, 0, 0, 0, 'b'}, {}, true},
    };
    for (const Case& c : cases) {
        // &c - cases is the case's index, which gives every case its own block.
        TTextMemList list(name + u"-" + rtl::Utf8ToString(std::to_string(&c - cases)));
        // The new list's block has FSize 4, so Checksize closes it and remaps it with 32 usable
        // bytes.
        list.memmap->Checksize(32);
        ASSERT_EQ(list.memmap->FSize, 32);
        std::vector<uint8_t> block = c.block;
        block.resize(32, 0);
        // All 32 bytes are written, so the zero padding acts as the end-of-items header after each
        // case's bytes.
        list.memmap->WriteToMemmap(block.data(), 0, 32);
        list.readResult = c.readResult;
        EXPECT_EQ(list.LoadFromMemmap(), c.ok) << c.what;
        if (c.reads >= 0) {
            EXPECT_EQ(list.reads, c.reads) << c.what;
        }
    }
}

TEST(StreamMemList, SharedAcrossProcesses) {
    const rtl::String name = UniqueName("fork");
    TTextMemList list(name);
    list.AddText("shared");
    list.AddText("bytes");
    ASSERT_TRUE(list.CopyToMemmap());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 0;
        {
            // The 100-byte item later needs more than the parent's block holds, so CopyToMemmap
            // must return false.
            TTextMemList other(name); // asks for 4 bytes, finds the parent's block
            if (other.memmap->FSize != list.memmap->FSize)
                code = 1;
            else if (!other.LoadFromMemmap() ||
                     other.Texts() != std::vector<std::string>{"shared", "bytes"})
                code = 2;
            // A block bigger than the one held: nothing written, False.
            other.AddText(std::string(100, 'x'));
            if (code == 0 && other.CopyToMemmap())
                code = 3;
        }
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(list.LoadFromMemmap());
    EXPECT_EQ(list.Texts(), (std::vector<std::string>{"shared", "bytes"}));
    // The parent still holds the block after the child has closed its own copy.
    EXPECT_TRUE(ObjectExists(name));
    list.memmap->Close();
    EXPECT_FALSE(ObjectExists(name));
}

} // namespace
