/*
 * Checks that the byte-order mark is written once, by the first call, that later calls only
 * append, and that an empty file name writes nothing.
 */
#include "textproc/FileOfChar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "os/temp_folder_testing.h"

namespace {

TEST(AddToFileOfChar, MarkOnceThenAppends) {
    const qx_testing::TempFolder folder("qx_foc_");
    const auto p = folder.Dir() / "chars.txt";
    const rtl::String name = rtl::Utf8ToString(p.string());
    FileOfChar::AddToFileOfChar(name, u"");
    FileOfChar::AddToFileOfChar(name, u"A");
    FileOfChar::AddToFileOfChar(name, u"\u0410");
    FileOfChar::AddToFileOfChar(u"", u"ignored");
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // The first call has empty text and creates the file with FF FE alone; "A" adds 41 00, U+0410
    // adds 10 04, and the call with no name adds nothing: 6 bytes.
    EXPECT_EQ(ss.str(), std::string("\xFF\xFE"
                                    "A\0\x10\x04",
                                    6));
}

} // namespace
