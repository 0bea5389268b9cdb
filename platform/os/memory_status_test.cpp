#include "os/memory_status.h"

#include <gtest/gtest.h>

#include <thread>

namespace os {
namespace {

// Checks the 32-bit record against the machine's real values, where the 64-bit address space
// always saturates.
TEST(MemoryStatus, OlderLayoutClampsAndReportsItsLength) {
    MemoryStatus s;
    GlobalMemoryStatus(&s);
    EXPECT_EQ(s.dwLength, 32u);
    EXPECT_GT(s.dwTotalPhys, 0u);
    EXPECT_LE(s.dwAvailPhys, s.dwTotalPhys);
    EXPECT_EQ(s.dwTotalVirtual, 0xFFFFFFFFu); // a 64-bit address space does not fit
}

TEST(MemoryStatus, ExtendedRoutineByLength) {
    MemoryStatusExRoutine ex = FindMemoryStatusExRoutine();
    ASSERT_NE(ex, nullptr);
    // Brace initialisation sets only dwLength, here 64, so every other field starts at zero.
    MemoryStatusEx s{64};
    s.ullAvailExtendedVirtual = 5;
    ASSERT_NE(ex(&s), 0);
    EXPECT_EQ(s.dwLength, 64u);
    EXPECT_EQ(s.ullAvailExtendedVirtual, 0u);
    EXPECT_GE(s.ullTotalPageFile, s.ullTotalPhys);

    // A 56-byte record is accepted, and its trailing field survives the call.
    MemoryStatusEx old{56};
    old.ullAvailExtendedVirtual = 5; // outside the 56 bytes: left alone
    ASSERT_NE(ex(&old), 0);
    EXPECT_EQ(old.ullAvailExtendedVirtual, 5u);

    SetLastErrorCode(0);
    // Any length other than 64 or 56 is refused before the record is touched, so its sizes stay 0.
    MemoryStatusEx bad{63};
    EXPECT_EQ(ex(&bad), 0);
    EXPECT_EQ(LastErrorCode(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(bad.ullTotalPhys, 0u);

    SetMemoryStatusExOffered(false);
    EXPECT_EQ(FindMemoryStatusExRoutine(), nullptr);
    SetMemoryStatusExOffered(true);
}

TEST(LastErrorCode, PerThread) {
    SetLastErrorCode(5);
    uint32_t seen = 1;
    // A fresh thread sees 0, not the 5 set here, and reading the code there leaves this thread's
    // value alone.
    std::thread([&] { seen = LastErrorCode(); }).join();
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(LastErrorCode(), 5u);
}

} // namespace
} // namespace os
