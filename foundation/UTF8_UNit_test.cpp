#include "foundation/UTF8_UNit.h"

#include <gtest/gtest.h>

#include "foundation/my_kpSmall.h"

namespace {

using namespace UTF8_UNit;

TEST(UTF8LengthInChars, Forms) {
    struct Case {
        rtl::AnsiString s;
        int32_t chars;
    } cases[] = {
        {"", 0},
        {"\xC3\xA9"
         "A",
         2},
        {"A\xC3", 2},                        // a lone first byte at the end: the byte length
        {"\xE2\x82\xAC\xF0\x9F\x98\x80", 2}, // 3- and 4-byte forms
        {"\xF8\x80\x80\x80\x80"
         "A",
         2},                             // a 5-byte form counts one character
        {"\xFC\x80\x80\x80\x80\x80", 1}, // a 6-byte form
        {"AB\x80"
         "CD",
         5}, // a trailing byte first ends the walk
        {"A\xFE", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UTF8LengthInChars(c.s), c.chars) << c.s;
    }
}

TEST(CheckedUTF, DecidesOnTheFirstNonAsciiSequence) {
    struct Case {
        rtl::AnsiString s;
        bool ok;
        bool allASCII;
    } cases[] = {
        {"", true, true},
        {"plain text", true, true},
        {"A\xC3\xA9", true, false},
        {"A\xC3"
         "A",
         false, true},
        {"A\xE0\x80\x80", false, true}, // E0 needs a second byte of at least A0
        {"\xE0\xA0\x80", true, false},
        {"\xED\xA0\x80", true, false}, // an encoded surrogate passes
        {"\xF4\x8F\xBF\xBF", true, false},
        {"\xF4\x90\x80\x80", false, true},
        {"\xC1\x81", false, true},
        {"\xF8\x88\x80\x80\x80", false, true}, // five bytes are never valid
        {"\x80", false, true},
        {"\xC3\xA9\xFF\xFF", true, false}, // nothing after the first sequence is looked at
        {"A\xC3", false, true},            // runs past the end
    };
    for (const Case& c : cases) {
        bool all = !c.allASCII;
        EXPECT_EQ(CheckedUTF(c.s, all), c.ok) << c.s;
        EXPECT_EQ(all, c.allASCII) << c.s;
    }
}

TEST(CheckedUTF, YieldsBeforeEachByte) {
    int yields = 0;
    my_kpSmall::Global_YieldProcessProc = [&yields] { ++yields; };
    bool all = false;
    CheckedUTF("abc\xC3\xA9zz", all);
    my_kpSmall::Global_YieldProcessProc = nullptr;
    EXPECT_EQ(yields, 4);
}

TEST(IsValidUTF8Sequence, LengthsOutsideOneToFour) {
    const uint8_t b[] = {0x41, 0x80, 0x80, 0x80, 0x80};
    EXPECT_TRUE(IsValidUTF8Sequence(b, 1));
    EXPECT_FALSE(IsValidUTF8Sequence(b, 0));
    EXPECT_FALSE(IsValidUTF8Sequence(b, 5));
}

TEST(Signatures, MarksAndNil) {
    const uint8_t le[] = {0xFF, 0xFE};
    const uint8_t be[] = {0xFE, 0xFF};
    EXPECT_TRUE(IsUTF16LESigned(le));
    EXPECT_FALSE(IsUTF16LESigned(be));
    EXPECT_TRUE(IsUTF16BESigned(be));
    EXPECT_FALSE(IsUTF16BESigned(nullptr));
    EXPECT_FALSE(IsUTF16LESigned(nullptr));
    const uint8_t u8[] = {0xEF, 0xBB, 0xBF};
    EXPECT_TRUE(IsUTF8SignatureA(u8));
    EXPECT_FALSE(IsUTF8SignatureA(nullptr));
    EXPECT_TRUE(IsUTF8Signature(0xEF, 0xBB, 0xBF));
    EXPECT_FALSE(IsUTF8Signature(0xEF, 0xBB, 0xBE));
    EXPECT_EQ(UTF8SignatureAsUTF8String(), "\xEF\xBB\xBF");
    const char16_t raw[] = {0xBBEF, 0x41BF, 0};
    EXPECT_TRUE(IsUTF8SignatureW(raw));
    const char16_t shortRaw[] = {0xBBEF, 0};
    EXPECT_FALSE(IsUTF8SignatureW(shortRaw));
    EXPECT_FALSE(IsUTF8SignatureW(nullptr));
}

} // namespace
