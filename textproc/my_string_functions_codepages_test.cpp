/*
 * Checks the conversions against fixed byte results, the 255-unit limit and zero ending of the
 * buffer copies, that both 8-bit copies share one buffer, and the word-sum checksum.
 */
#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

#include <cstring>

#include "intl/codepages.h"
#include "intl/locales.h"

namespace {

namespace msf = my_string_functions;
using rtl::AnsiString;
using rtl::String;

constexpr uint32_t kRussian = 0x0419; // code page 1251

TEST(ConvertedFromString, ByLanguageByCodePageAndByDefault) {
    const String text = u"\u0416\u00E9?";
    // Page 1251 has a byte for U+0416 but not for U+00E9, so only the first character survives;
    // the US-English page is the reverse.
    EXPECT_EQ(msf::ConvertedFromString(kRussian, text.c_str()), "\xC6??");
    EXPECT_EQ(msf::ConvertedFromString(intl::LCID_EN_US, text.c_str()), "?\xE9?");
    EXPECT_EQ(msf::ConvertedFromString(1251, text.c_str()), "\xC6??");
    EXPECT_EQ(msf::ConvertedFromString(65001, text.c_str()), "\xD0\x96\xC3\xA9?");
    // The default-page case below holds only where the system page is 1252.
    ASSERT_EQ(intl::AnsiCodePage(), 1252u);
    EXPECT_EQ(msf::ConvertedFromString(text.c_str()), "?\xE9?");
    // The text ends at its first zero.
    const char16_t withZero[] = u"ab\0cd";
    EXPECT_EQ(msf::ConvertedFromString(withZero), "ab");
    EXPECT_EQ(msf::ConvertedFromString(nullptr), "");
    EXPECT_EQ(msf::ConvertedFromString(kRussian, nullptr), "");
    EXPECT_EQ(msf::ConvertedFromString(12345, text.c_str()), ""); // an unsupported page
}

TEST(BufferCopies, KeepAtMost255CharactersAndAZero) {
    const String long300(300, u'x');
    const char16_t* w = msf::GetCopyOfSTringEncodedASUnicode(long300, 0);
    EXPECT_EQ(std::u16string_view(w), String(255, u'x'));
    EXPECT_EQ(w[255], u'\0');
    // The buffer is cleared before each copy.
    w = msf::GetCopyOfSTringEncodedASUnicode(u"ab", 0);
    EXPECT_EQ(std::u16string_view(w), u"ab");
    for (int i = 2; i < 256; ++i) {
        ASSERT_EQ(w[i], u'\0') << i;
    }

    const char* a = msf::GetCopyOfSTringEncodedAsAnsi(u"\u0416a", kRussian);
    EXPECT_STREQ(a, "\xC6\x61");
    a = msf::GetCopyOfAnsiEncodedAsAnsi(AnsiString(300, 'y'), 1252);
    EXPECT_EQ(std::strlen(a), 255u);
    // Both 8-bit routines hand out the one buffer.
    const char* q = msf::GetCopyOfAnsiEncodedAsAnsi("q", 0);
    const char* r = msf::GetCopyOfSTringEncodedAsAnsi(u"r", 0);
    EXPECT_EQ(q, r);
    // a still points at the shared buffer, so it now reads the last text copied.
    EXPECT_STREQ(a, "r");
}

TEST(CheckSumOfABufferful, SumsWholeLittleEndianWords) {
    const unsigned char bytes[] = {1, 0, 0, 0, 2, 1, 0, 0, 0xFF};
    // Words 00000001 and 00000102 sum to 0x103; the ninth byte, 0xFF, is not a whole word and is
    // skipped, and three bytes hold no word at all.
    EXPECT_EQ(msf::CheckSumOfABufferful(bytes, 9), 0x103);
    EXPECT_EQ(msf::CheckSumOfABufferful(bytes, 3), 0);
    EXPECT_EQ(msf::CheckSumOfABufferful(nullptr, 8), 0);
}

} // namespace
