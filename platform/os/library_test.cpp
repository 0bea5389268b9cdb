/*
 * Loads the system math library, calls its cos through the address found, and checks the null
 * results for a missing library, routine and handle.
 */
#include "os/library.h"

#include <gtest/gtest.h>

TEST(Library, FindsARoutineOfASystemLibrary) {
    os::LibraryHandle h = os::LoadLibraryFile(u"libm.so.6");
    ASSERT_NE(h, nullptr);
    auto cosine = reinterpret_cast<double (*)(double)>(os::FindLibraryRoutine(h, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    // A name the library lacks gives nullptr without making the loaded library unusable.
    EXPECT_EQ(os::FindLibraryRoutine(h, "no_such_routine_here"), nullptr);
    EXPECT_TRUE(os::FreeLibraryHandle(h));
}

TEST(Library, MissingLibraryAndNullHandle) {
    EXPECT_EQ(os::LoadLibraryFile(u"libno-such-library.so"), nullptr);
    EXPECT_EQ(os::LoadLibraryFile(u""), nullptr);
    EXPECT_EQ(os::FindLibraryRoutine(nullptr, "cos"), nullptr);
    EXPECT_FALSE(os::FreeLibraryHandle(nullptr));
}
