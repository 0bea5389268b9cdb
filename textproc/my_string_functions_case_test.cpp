#include "textproc/my_string_functions_case.h"

#include <gtest/gtest.h>

#include <vector>

#include "intl/chartypes.h"
#include "intl/locales.h"

namespace my_string_functions {
namespace {

struct TitleCase {
    const char16_t* in;
    bool firstWordOnly;
    const char16_t* out;
};

TEST(TitleCasedString, Cases) {
    const TitleCase cases[] = {
        {u"the BIG dog", false, u"The Big Dog"},
        {u"the BIG dog", true, u"The big dog"},
        {u"hello (world)", false, u"Hello (world)"},
        {u"  two\tWORDS\r\nthree", false, u"  Two\tWords\r\nThree"},
        {u"(x) y", false, u"(x) Y"},
        {u"123abc def", false, u"123abc Def"},
        {u"ÉCOLE ÉTÉ", false, u"École Été"},
        {u"", false, u""},
        {u"...", false, u"..."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TitleCasedString(c.in, c.firstWordOnly), rtl::String(c.out))
            << (c.firstWordOnly ? 1 : 0);
    }
    EXPECT_EQ(TitleCasedString(u"a b"), u"A b");
}

TEST(GetStringTypeExNT2000, FillsFlagsForBothBufferKinds) {
    const char16_t wide[] = u"a1 ";
    std::vector<uint16_t> types(3);
    ASSERT_TRUE(GetStringTypeExNT2000(true, intl::LCID_EN_US, intl::CT_CTYPE1, wide, 3, types));
    EXPECT_TRUE(types[0] & intl::C1_LOWER);
    EXPECT_TRUE(types[1] & intl::C1_DIGIT);
    EXPECT_TRUE(types[2] & intl::C1_SPACE);

    const char narrow[] = "B.";
    std::vector<uint16_t> types8(2);
    ASSERT_TRUE(GetStringTypeExNT2000(false, intl::LCID_EN_US, intl::CT_CTYPE1, narrow, 2, types8));
    EXPECT_TRUE(types8[0] & intl::C1_UPPER);
    EXPECT_TRUE(types8[1] & intl::C1_PUNCT);
}

TEST(GetStringTypeExNT2000, RefusesBadArguments) {
    const char16_t wide[] = u"abc";
    std::vector<uint16_t> small(2);
    EXPECT_FALSE(GetStringTypeExNT2000(true, intl::LCID_EN_US, intl::CT_CTYPE1, wide, 3, small));
    EXPECT_FALSE(GetStringTypeExNT2000(true, intl::LCID_EN_US, intl::CT_CTYPE1, wide, -1, small));
    EXPECT_FALSE(GetStringTypeExNT2000(true, intl::LCID_EN_US, 0x40, wide, 2, small));
    EXPECT_FALSE(GetStringTypeExNT2000(true, intl::LCID_EN_US, intl::CT_CTYPE1, nullptr, 2, small));
}

} // namespace
} // namespace my_string_functions
