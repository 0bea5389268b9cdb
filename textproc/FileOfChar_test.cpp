#include "textproc/FileOfChar.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(AddToFileOfChar, MarkOnceThenAppends) {
    const auto p =
        std::filesystem::temp_directory_path() / ("qx_foc_" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(p);
    const rtl::String name = rtl::Utf8ToString(p.string());
    FileOfChar::AddToFileOfChar(name, u"");
    FileOfChar::AddToFileOfChar(name, u"A");
    FileOfChar::AddToFileOfChar(name, u"\u0410");
    FileOfChar::AddToFileOfChar(u"", u"ignored");
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), std::string("\xFF\xFE"
                                    "A\0\x10\x04",
                                    6));
    std::filesystem::remove(p);
}

} // namespace
