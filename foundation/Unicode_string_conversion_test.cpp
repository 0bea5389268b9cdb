/*
 * Exercises the conversions through tables of cases: ConvertedStringToUnicode over marked,
 * unmarked and malformed bytes, and agreement of its string and pointer overloads. It also checks
 * AnsiConvertedToString through code pages and a locale, EnsurePrecomposed folding and raising,
 * and TQXPlainStringList taking its encoding from the loaded bytes.
 */
#include "foundation/Unicode_string_conversion.h"

#include <gtest/gtest.h>

#include "intl/codepages.h"
#include "rtl/encoding.h"
#include "rtl/exceptions.h"
#include "rtl/streams.h"

namespace {

using Unicode_string_conversion::ConvertedStringToUnicode;

// Takes plain ints, so byte values above 0x7F need no casts inside the brace lists below.
std::vector<uint8_t> Bytes(std::initializer_list<int> b) {
    std::vector<uint8_t> v;
    for (int x : b) {
        v.push_back(static_cast<uint8_t>(x));
    }
    return v;
}

// Malformed cases expect one U+FFFD per byte. That is the ASCII fallback, because the UTF-8 pass
// yields nothing for them. The odd byte after a UTF-16LE pair is dropped, and the vector's length
// keeps an embedded NUL.
TEST(ConvertedStringToUnicode, ByteSequences) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::u16string expected;
    } cases[] = {
        {"empty", {}, u""},
        {"UTF-8 mark", Bytes({0xEF, 0xBB, 0xBF, 0x41}), u"A"},
        {"mark alone", Bytes({0xEF, 0xBB, 0xBF}), u""},
        {"UTF-16LE mark", Bytes({0xFF, 0xFE, 0x41, 0x00}), u"A"},
        {"UTF-16LE odd last byte", Bytes({0xFF, 0xFE, 0x41, 0x00, 0x42}), u"A"},
        {"UTF-16BE mark", Bytes({0xFE, 0xFF, 0x00, 0x41, 0x04, 0x10}), u"A\u0410"},
        {"UTF-8 unmarked", Bytes({0x63, 0x61, 0x66, 0xC3, 0xA9}), u"caf\u00E9"},
        {"4-byte form", Bytes({0xF0, 0x9F, 0x98, 0x80}), u"\U0001F600"},
        {"embedded NUL", Bytes({0x41, 0x00, 0x42}), std::u16string(u"A\0B", 3)},
        // Not UTF-8 and unmarked: ASCII, each high byte becoming U+FFFD.
        {"1252 bytes", Bytes({0x63, 0x61, 0x66, 0xE9}), u"caf\uFFFD"},
        {"1251 bytes", Bytes({0xCF, 0xF0, 0xE8}), u"\uFFFD\uFFFD\uFFFD"},
        {"overlong", Bytes({0x41, 0xC0, 0x81}), u"A\uFFFD\uFFFD"},
        {"overlong 3-byte", Bytes({0xE0, 0x80, 0xAF}), u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", Bytes({0xED, 0xA0, 0x80}), u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", Bytes({0xF4, 0x90, 0x80, 0x80}), u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"5-byte form", Bytes({0xF8, 0x88, 0x80, 0x80, 0x80}), std::u16string(5, u'\uFFFD')},
        {"truncated", Bytes({0x41, 0xC3}), u"A\uFFFD"},
    };
    for (const Case& c : cases) {
        // Preset to a non-empty value, so each case, the empty one included, also shows the result
        // is overwritten.
        std::u16string out = u"stale";
        ConvertedStringToUnicode(c.bytes, out);
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST(ConvertedStringToUnicode, StringAndPointerFormsAgree) {
    std::u16string a, b;
    ConvertedStringToUnicode(rtl::AnsiString("\xEF\xBB\xBF\xC3\xA9"), a);
    // The pointer form measures with strlen. The literal holds no NUL, so both forms see the same
    // five bytes.
    ConvertedStringToUnicode("\xEF\xBB\xBF\xC3\xA9", b);
    EXPECT_EQ(a, u"\u00E9");
    EXPECT_EQ(b, a);
    // The cast picks the const char* overload over the AnsiString one.
    ConvertedStringToUnicode(static_cast<const char*>(nullptr), b);
    EXPECT_EQ(b, u"");
}

TEST(AnsiConvertedToString, CodePagesAndLocales) {
    using Unicode_string_conversion::AnsiConvertedToString;
    // 1252 maps E9 to U+00E9 and 80 to the euro sign.
    EXPECT_EQ(AnsiConvertedToString(1252, "caf\xE9\x80", 5), u"caf\u00E9\u20AC");
    EXPECT_EQ(AnsiConvertedToString(1251, "\xCF\xF0\xE8", 3), u"\u041F\u0440\u0438");
    // The length, not the NUL, bounds the text: 2 gives "ab".
    EXPECT_EQ(AnsiConvertedToString(1252, "abc", 2), u"ab");
    EXPECT_EQ(AnsiConvertedToString(1252, nullptr, 3), u"");
    EXPECT_EQ(AnsiConvertedToString(1252, "abc", 0), u"");
    // The locale's ANSI code page must decode these bytes as the 1251 case above does.
    EXPECT_EQ(AnsiConvertedToString(uint32_t{0x0419}, "\xCF\xF0\xE8"), u"\u041F\u0440\u0438");
    // The no-locale form uses the system code page, so the test stops unless that page is 1252.
    ASSERT_EQ(intl::AnsiCodePage(), 1252u);
    EXPECT_EQ(AnsiConvertedToString("\xE9"), u"\u00E9");
    EXPECT_EQ(AnsiConvertedToString(static_cast<const char*>(nullptr)), u"");
}

TEST(EnsurePrecomposed, FoldsAndRefusesGrowth) {
    using Unicode_string_conversion::EnsurePrecomposed;
    EXPECT_EQ(EnsurePrecomposed(u""), u"");
    EXPECT_EQ(EnsurePrecomposed(u"e\u0301te\u0301"), u"\u00E9t\u00E9");
    EXPECT_EQ(EnsurePrecomposed(u"plain"), u"plain");
    // U+0958 is a composition exclusion: it becomes two units, more than the buffer holds.
    try {
        EnsurePrecomposed(u"\u0958");
        FAIL() << "no error";
    } catch (const rtl::EOSError& e) {
        EXPECT_EQ(e.ErrorCode, 122);
    }
}

} // namespace

namespace {

using Unicode_string_conversion::TQXPlainStringList;

TEST(TQXPlainStringList, EncodingComesFromTheFile) {
    TQXPlainStringList list;
    // The constructor cleared the default encoding.
    EXPECT_EQ(list.DefaultEncoding(), nullptr);
    // Encoding is still nullptr before any load, so there is nothing to convert.
    EXPECT_FALSE(Unicode_string_conversion::ConvertedStringlistToUnicode(list)); // no load yet
    struct Case {
        std::vector<uint8_t> bytes;
        const rtl::TEncoding* encoding;
        bool converted;
    } cases[] = {
        {Bytes({0xEF, 0xBB, 0xBF, 0xC3, 0xA9, 0x0D, 0x0A}), rtl::TEncoding::UTF8(), true},
        {Bytes({0xFF, 0xFE, 0xE9, 0x00}), rtl::TEncoding::Unicode(), false},
        {Bytes({0xE9}), rtl::TEncoding::ANSI(), true},
    };
    // One list is reused. Each LoadFromStream replaces its text and its Encoding.
    for (const Case& c : cases) {
        rtl::TBytesStream s(c.bytes);
        list.LoadFromStream(s);
        // The encoding follows the mark. Unmarked E9 gets ANSI, the platform default.
        EXPECT_EQ(list.Encoding(), c.encoding);
        // Only the UTF-16LE load is left alone. The others are round-tripped and must keep the
        // same text.
        EXPECT_EQ(Unicode_string_conversion::ConvertedStringlistToUnicode(list), c.converted);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Get(0), u"\u00E9");
    }
}

} // namespace
