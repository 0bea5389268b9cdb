/*
 * Checks that a successful call counts the NUL in size, and that a buffer one unit short fails
 * with ERANGE and reports the same size.
 */
#include "os/user_session.h"

#include <array>
#include <cerrno>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

TEST(UserSession, NameSizeCountsTheNulAndASmallBufferAsksForMore) {
    if (getpwuid(geteuid()) == nullptr) {
        GTEST_SKIP() << "the process's user has no entry";
    }
    std::array<char16_t, 1024> buffer{};
    uint32_t size = buffer.size();
    ASSERT_TRUE(os::GetCurrentUserName(buffer.data(), size));
    ASSERT_GE(size, 2u);
    EXPECT_EQ(buffer[size - 1], 0);
    EXPECT_NE(buffer[size - 2], 0);

    const uint32_t needed = size;
    // needed is at least 2, so small is at least 1.
    uint32_t small = needed - 1;
    errno = 0;
    EXPECT_FALSE(os::GetCurrentUserName(buffer.data(), small));
    EXPECT_EQ(errno, ERANGE);
    EXPECT_EQ(small, needed);
}
