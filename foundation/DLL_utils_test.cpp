/*
 * Checks the three outcomes of FindLibraryFunction (routine found, routine missing, library
 * missing), each closed with CloseLibraryFunction; the first two need libm.so.6, the C math
 * library on Linux.
 */
#include "foundation/DLL_utils.h"

#include <gtest/gtest.h>

TEST(DLL_utils, FindAndCloseOnASystemLibrary) {
    DLL_utils::Tlibrary_rec r = DLL_utils::FindLibraryFunction(u"libm.so.6", u"sqrt");
    ASSERT_NE(r.Hinst, nullptr);
    ASSERT_NE(r.FPointer, nullptr);
    // Getting 3.0 back for 9.0 through the cast shows the pointer is the real sqrt, not just
    // non-null.
    EXPECT_DOUBLE_EQ(reinterpret_cast<double (*)(double)>(r.FPointer)(9.0), 3.0);
    EXPECT_TRUE(DLL_utils::CloseLibraryFunction(r));
    EXPECT_EQ(r.Hinst, nullptr);
    EXPECT_EQ(r.FPointer, nullptr);
}

TEST(DLL_utils, MissingRoutineKeepsTheLibrary) {
    DLL_utils::Tlibrary_rec r = DLL_utils::FindLibraryFunction(u"libm.so.6", u"no_such_fn");
    EXPECT_NE(r.Hinst, nullptr);
    EXPECT_EQ(r.FPointer, nullptr);
    EXPECT_TRUE(DLL_utils::CloseLibraryFunction(r));
}

TEST(DLL_utils, MissingLibraryGivesAZeroRecord) {
    DLL_utils::Tlibrary_rec r = DLL_utils::FindLibraryFunction(u"libnot-there.so", u"sqrt");
    EXPECT_EQ(r.Hinst, nullptr);
    EXPECT_EQ(r.FPointer, nullptr);
    // Freeing the null handle of a zero record reports failure.
    EXPECT_FALSE(DLL_utils::CloseLibraryFunction(r));
}
