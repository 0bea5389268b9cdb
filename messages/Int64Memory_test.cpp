/*
 * Tests GetGlobalMemory on both of its paths: the extended routine filling a 64- or 56-byte
 * record, and, with the routine withheld, the older status widened into 56 bytes or refused for
 * shorter records. The fixture resets the offered routine, the cached lookup and the record around
 * every case.
 */
#include "messages/Int64Memory.h"

#include <gtest/gtest.h>

namespace Int64Memory {
namespace {

// Each case starts with a fresh lookup and the extended routine offered, and leaves it so.
class GetGlobalMemoryTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // The lookup is forgotten after the routine is offered again, so the next call finds it; the
    // record goes back to its 64-byte length.
    static void Reset() {
        os::SetMemoryStatusExOffered(true);
        testing::ForgetMemoryStatusLookup();
        mem_status_rec = os::MemoryStatusEx{64};
    }
};

TEST_F(GetGlobalMemoryTest, ExtendedRoutineFillsTheWholeRecord) {
    ASSERT_EQ(mem_status_rec.dwLength, 64u);
    ASSERT_NE(GetGlobalMemory(), 0);
    EXPECT_EQ(mem_status_rec.dwLength, 64u);
    EXPECT_GT(mem_status_rec.ullTotalPhys, 0u);
    EXPECT_LE(mem_status_rec.ullAvailPhys, mem_status_rec.ullTotalPhys);
    EXPECT_LE(mem_status_rec.dwMemoryLoad, 100u);
    EXPECT_GE(mem_status_rec.ullTotalPageFile, mem_status_rec.ullTotalPhys);
    // A total above 0xFFFFFFFF is something the widened 32-bit path could never give.
    EXPECT_GT(mem_status_rec.ullTotalVirtual, 0xFFFFFFFFull);
    EXPECT_LE(mem_status_rec.ullAvailVirtual, mem_status_rec.ullTotalVirtual);
}

TEST_F(GetGlobalMemoryTest, A56ByteRecordHasItsLastEightBytesCleared) {
    mem_status_rec.dwLength = 56;
    mem_status_rec.ullAvailExtendedVirtual = 0xDEADBEEF;
    ASSERT_NE(GetGlobalMemory(), 0);
    EXPECT_EQ(mem_status_rec.dwLength, 56u);
    EXPECT_GT(mem_status_rec.ullTotalPhys, 0u);
    EXPECT_EQ(mem_status_rec.ullAvailExtendedVirtual, 0u);
}

TEST_F(GetGlobalMemoryTest, ExtendedRoutineRefusesAWrongLength) {
    // 40 is below the 56-byte minimum, and here the extended routine itself is expected to return
    // 0 and set the error.
    mem_status_rec.dwLength = 40;
    os::SetLastErrorCode(0);
    EXPECT_EQ(GetGlobalMemory(), 0);
    EXPECT_EQ(os::LastErrorCode(), os::ERROR_INVALID_PARAMETER);
}

TEST_F(GetGlobalMemoryTest, WithoutTheExtendedRoutineTheOlderStatusFillsLowHalves) {
    os::SetMemoryStatusExOffered(false);
    mem_status_rec.ullAvailExtendedVirtual = 77;
    ASSERT_NE(GetGlobalMemory(), 0);
    os::MemoryStatus old;
    os::GlobalMemoryStatus(&old);
    EXPECT_EQ(mem_status_rec.dwLength, 56u);
    EXPECT_EQ(mem_status_rec.ullAvailExtendedVirtual, 0u);
    EXPECT_EQ(mem_status_rec.ullTotalPhys, old.dwTotalPhys);
    EXPECT_EQ(mem_status_rec.ullTotalPageFile, old.dwTotalPageFile);
    EXPECT_EQ(mem_status_rec.ullTotalVirtual, old.dwTotalVirtual);
    // The value is copied from a 32-bit field, so it never exceeds 0xFFFFFFFF.
    EXPECT_LE(mem_status_rec.ullTotalVirtual, 0xFFFFFFFFull);

    // Looked up once: offering the routine now changes nothing until the lookup is forgotten.
    os::SetMemoryStatusExOffered(true);
    // Set back to 64 so that a result of 56 shows the cached absence of the routine sent this call
    // down the older path again.
    mem_status_rec.dwLength = 64;
    ASSERT_NE(GetGlobalMemory(), 0);
    EXPECT_EQ(mem_status_rec.dwLength, 56u);
}

TEST_F(GetGlobalMemoryTest, WithoutTheExtendedRoutineAShortRecordFails) {
    os::SetMemoryStatusExOffered(false);
    // 55 is one byte short of the older path's minimum; each failure must leave the length
    // untouched.
    for (uint32_t length : {55u, 32u, 0u}) {
        mem_status_rec.dwLength = length;
        os::SetLastErrorCode(0);
        EXPECT_EQ(GetGlobalMemory(), 0) << length;
        EXPECT_EQ(os::LastErrorCode(), os::ERROR_INVALID_PARAMETER);
        EXPECT_EQ(mem_status_rec.dwLength, length);
    }
}

} // namespace
} // namespace Int64Memory
