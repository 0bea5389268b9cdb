/*
 * Checks that a long text is cut to 255 bytes and that a later short one clears every byte after
 * it.
 */
#include "foundation/Wdef_arrchar.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

TEST(WdefArrchar, CopiesAtMost255BytesAndClearsWhatWasThere) {
    Wdef::CopyAnsiStringToGlobalArrchar(std::string(300, 'x'));
    EXPECT_EQ(std::strlen(Wdef::Global_arrchar255.data()), 255u);
    EXPECT_EQ(Wdef::Global_arrchar255[255], '\0');

    // A four-byte text after the 300-byte one must leave bytes 4 onwards all zero.
    Wdef::CopyAnsiStringToGlobalArrchar("caf\xE9");
    EXPECT_STREQ(Wdef::Global_arrchar255.data(), "caf\xE9");
    for (size_t i = 4; i < Wdef::Global_arrchar255.size(); ++i) {
        ASSERT_EQ(Wdef::Global_arrchar255[i], '\0') << i;
    }
}

} // namespace
