/*
 * Table-driven check of TextIsUtf16. Le and Be turn UTF-16 text into bytes in either order, and
 * each case names its input and the expected answer, covering byte-order marks, scripts, binary
 * data and sizes.
 */
#include "intl/utf16test.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using intl::TextIsUtf16;

// Low byte first, as UTF-16LE stores each unit.
std::string Le(std::u16string_view s) {
    std::string out;
    for (char16_t c : s) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}

// High byte first, so Latin text puts its zero bytes at even offsets, and the zero-low count makes
// the function refuse it.
std::string Be(std::u16string_view s) {
    std::string out;
    for (char16_t c : s) {
        out.push_back(static_cast<char>(c >> 8));
        out.push_back(static_cast<char>(c & 0xFF));
    }
    return out;
}

TEST(Utf16Test, Cases) {
    const std::u16string arabic =
        u"\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064a\u0643\u0645 "
        u"\u0648\u0631\u062d\u0645\u0629 \u0627\u0644\u0644\u0647\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        bool expected;
    };
    // Embedded zero bytes are built with std::string(count, '\0') or an explicit length, because a
    // literal alone would end at the first NUL. The binary case has its 0000 unit second, not
    // last.
    const Case cases[] = {
        {"English UTF-16LE", Le(u"The cat sat on the mat.\r\n"), true},
        {"with byte-order mark", "\xFF\xFE" + Le(u"\u4e2d\u6587"), true},
        {"Arabic UTF-16LE", Le(arabic), true},
        {"trailing NUL unit", Le(u"Hello") + std::string(2, '\0'), true},
        {"8-bit text", "The cat sat on the mat.\r\n", false},
        {"UTF-8 text", "caf\xc3\xa9 au lait, na\xc3\xafve", false},
        {"UTF-8 mark then UTF-16 pattern", "\xEF\xBB\xBF" + std::string(1, '\0') + Le(u"abcdef"),
         false},
        {"UTF-8 mark alone", "\xEF\xBB\xBF\x41", false},
        {"big-endian mark", "\xFE\xFF" + Be(u"abc"), false},
        {"big-endian text", Be(u"The cat sat on the mat."), false},
        {"binary with NUL units", std::string("\x01\x02\x00\x00\x03\x04\x05\x06", 8), false},
        {"odd length", Le(u"abc") + "x", false},
        {"one byte", "a", false},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(TextIsUtf16(k.bytes.data(), k.bytes.size()), k.expected) << k.what;
    }
    // A null pointer and a zero length both answer false before any byte is read.
    EXPECT_FALSE(TextIsUtf16(nullptr, 4));
    EXPECT_FALSE(TextIsUtf16("", 0));
}

} // namespace
