/*
 * Tests the intl casing functions against fixed expectations. It covers locale-sensitive simple
 * mappings, including the Turkic dotted and dotless i, and in-place mapping of UTF-16 and of 8-bit
 * text in a locale's code page. It also covers title-casing of one word, and full mappings and
 * case folding that may change length. Each test passes a locale id and checks the returned string
 * or the buffer after the call.
 */
#include "intl/casing.h"

#include "intl/locales.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace intl;

constexpr uint32_t kTurkish = 0x041F;
constexpr uint32_t kAzeriLatin = 0x042C;
constexpr uint32_t kGerman = 0x0407;

TEST(Casing, TurkicDottedAndDotlessI) {
    EXPECT_EQ(UpperCased(kTurkish, u"i"), u"\u0130");
    EXPECT_EQ(UpperCased(kAzeriLatin, u"i"), u"\u0130");
    EXPECT_EQ(UpperCased(LCID_EN_US, u"i"), u"I");
    EXPECT_EQ(LowerCased(kTurkish, u"I"), u"\u0131");
    EXPECT_EQ(LowerCased(LCID_EN_US, u"I"), u"i");
    EXPECT_EQ(LowerCased(kTurkish, u"\u0130"), u"i");
    EXPECT_EQ(UpperCased(kTurkish, u"\u0131"), u"I");
    // The plain mapping knows no locale.
    EXPECT_EQ(PlainUpperCased(u"i"), u"I");
}

TEST(Casing, InPlaceKeepsLength) {
    std::u16string s = u"stra\u00dfe \ufb01x \U00010428";
    ASSERT_TRUE(UpperCaseInPlace(kGerman, s.data(), s.size()));
    // ß and the ﬁ ligature keep their form in place, since their capitals need more units; the
    // supplementary letter, a surrogate pair, is mapped whole.
    EXPECT_EQ(s, u"STRA\u00dfE \ufb01X \U00010400");
    ASSERT_TRUE(LowerCaseInPlace(kGerman, s.data(), s.size()));
    EXPECT_EQ(s, u"stra\u00dfe \ufb01x \U00010428");

    // Only the given count is mapped; a lone surrogate is left alone.
    std::u16string part = u"abc\xD801";
    // A count of 2 maps only "ab"; the later plain call over the full size maps c but leaves the
    // trailing lone high surrogate unchanged.
    ASSERT_TRUE(UpperCaseInPlace(LCID_EN_US, part.data(), 2));
    EXPECT_EQ(part, u"ABc\xD801");
    PlainUpperCaseInPlace(part.data(), part.size());
    EXPECT_EQ(part, u"ABC\xD801");
}

TEST(Casing, UnknownLocaleFailsInPlaceAndMapsPlainlyInCopies) {
    std::u16string s = u"i";
    // An unknown locale makes the in-place call return false with s untouched, while the copying
    // call below falls back to the plain mapping.
    EXPECT_FALSE(UpperCaseInPlace(0x1234, s.data(), s.size()));
    EXPECT_EQ(s, u"i");
    EXPECT_EQ(UpperCased(0x1234, u"i"), u"I");
}

TEST(Casing, TitleCaseOfAWord) {
    EXPECT_EQ(TitleCasedWord(LCID_EN_US, u"hELLO"), u"Hello");
    EXPECT_EQ(TitleCasedWord(kTurkish, u"istanbul"), u"\u0130stanbul");
    // Leading punctuation is kept and the first letter after it takes the title form.
    EXPECT_EQ(TitleCasedWord(LCID_EN_US, u"(dog)"), u"(Dog)");
    EXPECT_EQ(TitleCasedWord(LCID_EN_US, u"\u01c6em"), u"\u01c5em"); // dz digraph: title form
    EXPECT_EQ(TitleCasedWord(LCID_EN_US, u""), u"");
}

TEST(Casing, FullMappingMayChangeLength) {
    EXPECT_EQ(FullUpperCased(kGerman, u"stra\u00dfe"), u"STRASSE");
    EXPECT_EQ(FullUpperCased(LCID_EN_US, u"\ufb01"), u"FI");
    EXPECT_EQ(FullUpperCased(kTurkish, u"i"), u"\u0130");
    // Outside Turkish, full lowercasing of U+0130 gives two units, i followed by a combining dot
    // above.
    EXPECT_EQ(FullLowerCased(LCID_EN_US, u"\u0130"), u"i\u0307");
    EXPECT_EQ(FullCaseFolded(u"Stra\u00dfe"), u"strasse");
}

} // namespace

namespace {

TEST(Casing, EightBitInTheLocaleCodePage) {
    struct Case {
        uint32_t lcid;
        bool upper;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {intl::LCID_EN_US, true, "caf\xe9 \xdf", "CAF\xc9 \xdf"}, // 1252: é, ß stays
        {0x0419, true, "\xe0\xe1\xe2 abc", "\xc0\xc1\xc2 ABC"},   // 1251: абв
        {0x041F, true, "i\xfd", "\xddI"},                         // 1254: i -> İ, ı -> I
        {0x041F, false, "I\xdd", "\xfdi"},
        {intl::LCID_EN_US, true, "i", "I"},
        {0x0411, true, "ab\x82\xa0\x82\x81z", "AB\x82\xa0\x82\x60Z"}, // 932: あ stays, ａ -> Ａ
    };
    // Each case is mapped in place in its locale's code page; on failure the lcid is printed in
    // hex.
    for (const auto& k : cases) {
        std::string s = k.in;
        ASSERT_TRUE(k.upper ? intl::UpperCaseInPlaceA(k.lcid, s.data(), s.size())
                            : intl::LowerCaseInPlaceA(k.lcid, s.data(), s.size()));
        EXPECT_EQ(s, k.out) << std::hex << k.lcid;
    }
    std::string s = "a";
    EXPECT_FALSE(intl::UpperCaseInPlaceA(0x1234, s.data(), s.size()));
    EXPECT_EQ(s, "a");
}

} // namespace
