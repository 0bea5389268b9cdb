#include "foundation/WinGenOk.h"

#include <gtest/gtest.h>

#include <vector>

#include "rtl/strings.h"

namespace w = WinGenOk;

namespace {

std::vector<char16_t> Buffer(const rtl::String& s) {
    std::vector<char16_t> b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

rtl::String Text(const std::vector<char16_t>& b) {
    return rtl::String(b.data());
}

TEST(WinGenOkScrambler, TheDefaultKeyHasFourteenUnits) {
    EXPECT_EQ(rtl::String(w::nunca_muda_senhatory).size(), 14u);
    EXPECT_EQ(w::nunca_muda_senhatory, w::nunca_muda_senhatory_default);
}

TEST(WinGenOkScrambler, KnownBytesWithAShortKey) {
    // Key "AB": 'a' ^ 'A' = 0x20, 'b' ^ 'B' = 0x20, 'A' ^ 'A' = 0 (stays), 'c' ^ 'B' = 0x21,
    // '[' ^ 'A' = 0x1A (stays).
    auto b = Buffer(u"abAc[");
    w::IsItWordBufWithKey(b.data(), u"AB");
    EXPECT_EQ(Text(b), (rtl::String{0x20, 0x20, u'A', 0x21, u'['}));
    w::IsItWordBufWithKey(b.data(), u"AB");
    EXPECT_EQ(Text(b), u"abAc[");
}

TEST(WinGenOkScrambler, RoundTripsAndNeverWritesNulOr26) {
    const rtl::String texts[] = {u"The quick brown fox", u"Qx8\u00E7Ord\u00F1Lista7 and more",
                                 u"\u4E2D\u6587 \u0639\u0631\u0628\u064A",
                                 rtl::String(1, char16_t{26}) + u"a\x1A" + u"b",
                                 rtl::String(500, u'z')};
    for (const rtl::String& t : texts) {
        auto b = Buffer(t);
        w::IsItWordBufNuncaMuda(b.data());
        rtl::String scrambled(b.data(), t.size());
        for (size_t i = 0; i < t.size(); ++i) {
            EXPECT_NE(scrambled[i], 0);
            if (t[i] != 26) {
                EXPECT_NE(scrambled[i], 26);
            }
        }
        EXPECT_EQ(b.size(), t.size() + 1);
        w::IsItWordBufNuncaMuda(b.data());
        EXPECT_EQ(Text(b), t);
    }
}

TEST(WinGenOkScrambler, OlderFilesReadTheSame) {
    // An older writer turned a plain 26 into 26 ^ key unit; that value reads back unchanged.
    const char16_t key[] = u"AB";
    auto b = Buffer(rtl::String{char16_t(26 ^ u'A'), u'x'});
    w::IsItWordBufWithKey(b.data(), key);
    EXPECT_EQ(b[0], char16_t(26 ^ u'A'));
    EXPECT_EQ(b[1], char16_t(u'x' ^ u'B'));
}

TEST(WinGenOkScrambler, StagedKeyRestarts) {
    // Stage 2 with key "ABC": key units A B A B A for units 0..4.
    auto b = Buffer(u"aaaaa");
    w::StagedIsIt(b.data(), u"ABC", 2);
    EXPECT_EQ(Text(b), (rtl::String{0x20, 0x23, 0x20, 0x23, 0x20}));
    w::StagedIsIt(b.data(), u"ABC", 2);
    EXPECT_EQ(Text(b), u"aaaaa");
    // A stage longer than the key wraps the key within the stage.
    auto c = Buffer(u"aaaa");
    w::StagedIsIt(c.data(), u"AB", 10);
    EXPECT_EQ(Text(c), (rtl::String{0x20, 0x23, 0x20, 0x23}));
}

TEST(WinGenOkScrambler, NothingForMissingInput) {
    auto b = Buffer(u"abc");
    w::IsItWordBufWithKey(b.data(), u"");
    w::IsItWordBufWithKey(b.data(), nullptr);
    w::StagedIsIt(b.data(), u"AB", 0);
    w::StagedIsIt(b.data(), u"AB", -3);
    EXPECT_EQ(Text(b), u"abc");
    w::IsItWordBufNuncaMuda(nullptr);
    char16_t empty[] = {0};
    w::IsItWordBufNuncaMuda(empty);
    EXPECT_EQ(empty[0], 0);
}

} // namespace
