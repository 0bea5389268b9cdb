#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

namespace {

namespace msf = my_string_functions;

TEST(StrippedDoubleSpaces, CollapsesRunsOfBlanksOnly) {
    EXPECT_EQ(msf::StrippedDoubleSpaces(u"  a   b c  "), u" a b c ");
    EXPECT_EQ(msf::StrippedDoubleSpaces(u"a\t\tb"), u"a\t\tb");
    EXPECT_EQ(msf::StrippedDoubleSpaces(u""), u"");
}

TEST(WideTrimSpaceOnly, TrimsWhiteSpaceButNotOtherControls) {
    EXPECT_EQ(msf::WideTrimSpaceOnly(u" \t\r\n a b \u00A0\u3000"), u"a b");
    EXPECT_EQ(msf::WideTrimSpaceOnly(u"  \t "), u"");
    EXPECT_EQ(msf::WideTrimSpaceOnly(u"\x13word\x10"), u"\x13word\x10");
    EXPECT_EQ(msf::WideTrimSpaceOnly(u""), u"");
}

} // namespace
