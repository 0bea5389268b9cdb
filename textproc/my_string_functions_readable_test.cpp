#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

#include "foundation/my_kpSmall.h"
#include "rtl/strings.h"

namespace {

using rtl::String;
namespace msf = my_string_functions;

std::string U8(const String& s) {
    return rtl::StringToUtf8(s);
}

TEST(ReadableToWorkString, ReadsEveryReadableForm) {
    struct Case {
        String readable;
        String work;
    };
    const Case cases[] = {
        {u"{chr(65)}{CHR($42)}{Chr(43h)}", u"ABC"},
        {u"{CHR(x44)}{CHR(X45)}", u"DE"},
        {u"a{CHR(9)}b", u"a\tb"},
        {u"{CHR(65601)}", u"A"}, // low 16 bits of 0x10041
        {u"#x41;#66", u"AB"},
        {u"#X41#$42#h43", u"ABC"},
        {u"#x41;;", u"A;"},
        {u"#65;", u"A;"},
        {u"#x13;", String(1, u'\x13')},
        {u"#x10;smith", u"\x10smith"},
        // A braced code without digits ends the braced pass; a code that does not read is
        // stepped over and the codes after it are still read.
        {u"{CHR()}{CHR(65)}", u"{CHR()}{CHR(65)}"},
        {u"{CHR(zz)}{CHR(65)}", u"{CHR(zz)}A"},
        // The first "#" that begins no code ends the hash pass, leaving later codes.
        {u"#zz#x41;", u"#zz#x41;"},
        {u"#x41;#zz#66", u"A#zz#66"},
        // A decoded "#" is read again with what follows it.
        {u"#35x41;", u"A"},
        {u"{CHR(35)}66", u"B"},
        {u"no codes", u"no codes"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(msf::QXFormattedReadableStringToWorkString(c.readable), c.work) << U8(c.readable);
    }
}

TEST(ReadableToWorkString, YieldsWhileConverting) {
    int yields = 0;
    my_kpSmall::Global_YieldProcessProc = [&yields] { ++yields; };
    msf::QXFormattedReadableStringToWorkString(u"{CHR(65)}#66");
    my_kpSmall::Global_YieldProcessProc = nullptr;
    EXPECT_GE(yields, 4); // two passes of each loop
}

TEST(WorkToReadableString, WritesOnlyTheBracedFormAndReadsBack) {
    EXPECT_EQ(msf::QXFormattedWorkStringToReadableString(u"a\tb", 32), u"a{CHR(9)}b");
    EXPECT_EQ(msf::QXFormattedWorkStringToReadableString(u"", 32), u"");
    EXPECT_EQ(msf::QXFormattedWorkStringToReadableString(u"AB", 66), u"{CHR(65)}B");
    // Every code unit but "#" survives the round trip with below at its widest, a written
    // "{CHR(" code included: the braced pass goes on after each character it puts in.
    String all;
    for (int c = 0; c < 65536; c += 7) {
        if (c != u'#') {
            all += static_cast<char16_t>(c);
        }
    }
    all += u"{CHR(65)}";
    const String readable = msf::QXFormattedWorkStringToReadableString(all, 65536);
    EXPECT_EQ(msf::QXFormattedReadableStringToWorkString(readable), all);
}

TEST(BracedNumberStrToDigitalformat, HexadecimalFormsBecomeDollarForms) {
    EXPECT_EQ(msf::BracedNumberStrToDigitalformat(u"x41"), u"$41");
    EXPECT_EQ(msf::BracedNumberStrToDigitalformat(u"$41"), u"$41");
    EXPECT_EQ(msf::BracedNumberStrToDigitalformat(u"41h"), u"$41");
    EXPECT_EQ(msf::BracedNumberStrToDigitalformat(u"65"), u"65");
    EXPECT_EQ(msf::BracedNumberStrToDigitalformat(u""), u"");
}

} // namespace
